// The window table: one row per window id 900..927, in id order. Painters run in the main
// thread, logic and drags in the fast input tick, the open and close effects under the window
// stack's lock in whichever context opens or closes the window.
#include "windows/shell/window_table.h"

#include <algorithm>
#include <cmath>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "control/midi_clock.h"
#include "windows/control/midi_clock_window.h"
#include "core/tables/control.h"
#include "core/patch.h"
#include "windows/patch/patch_window.h"
#include "core/tables/core.h"
#include "windows/dmx/artnet_windows.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "windows/motion/window_parts.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "core/tables/storage.h"
#include "windows/storage/config_window.h"
#include "windows/storage/save_window.h"
#include "core/command_hook.h"
#include "core/confirmation_requests.h"
#include "windows/shell/frame.h"
#include "windows/shell/main_menu.h"
#include "windows/shell/numeric_pad.h"
#include "core/tables/ui.h"
#include "core/messages.h"
#include "windows/remote/builder.h"
#include "windows/plan/plan_window.h"
#include "windows/motion/windows.h"
#include "windows/media/windows.h"

namespace {

// The scroll is scaled and cut to whole pixels before it is subtracted, so a larger scroll moves
// the strip further left: with XFader 0, a scroll of 10 and a factor of 2.5, it starts at x = -25.
// XFader itself is untouched.
int fader_panel_x() { return XFader - static_cast<int>(scroll_faderspace * facteur_scroll_fader_space); }
// The flag multiplies as 0 or 1: 670 wide without the grid player, 930 with it. The row's size and
// its pass both call this, so the hit box and the drawn frame change width together.
int sequence_width() { return 670 + 260 * show_gridplayer_in_seq; }

// Opening and closing the patch window both run this, so the override ends whichever way the
// window changes state.
void patch_check_off() {
    index_patch_overide = false;
    reset_check_grada_overide_dimmers();
}

// The position in the array matters: window_row finds a row by id minus FIRST_WINDOW_ID.
// Designated initialisers must follow the field order of WindowRow, and a field left out keeps its
// default there. The lambdas capture nothing, which lets them convert to plain function pointers.
// The on_open and on_close effects run with the window stack's lock held, so they must not call a
// stack operation such as add_a_window, which would ask for that lock again.
constexpr WindowRow rows[] = {
    {.id = WINDOW_SAVE_REPORT,
     .x = &report_SL_X,
     .y = &report_SL_Y,
     .w = 350,
     .h = 160,
     .paint = [](int x, int y) { Show_report_save_load(x, y); },
     .shown_atomic = &index_show_save_load_report,
     .reads = READS_NONE},
    {.id = WINDOW_DRAW,
     .x = &x_Wdraw,
     .y = &y_Wdraw,
     .size = draw_window_size,
     .pass = draw_pass,
     .shown = &index_draw_window,
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_DRAW},
    {.id = WINDOW_COLOUR_MIXER,
     .x = &xtrichro_window,
     .y = &ytrichro_window,
     .left = -158,
     .top = -206,
     .size =
         [] {
             // The gel list widens the box to the right only, because left stays at -158: without
             // the list it spans x-158 to x+157, and with it the right edge moves out by
             // gel_size_window.
             return WindowSize{315 + (show_gel_list ? gel_size_window : 0), 550};
         },
     .pass = colour_mixer_pass,
     .handle_dx = -138,
     .handle_dy = -181,
     .drag_dx = 100,
     .drag_dy = 180,
     .after_drag =
         [] {
             // The origin is the centre of the hue ring, hence the negative left and top. The
             // cursor is stored in screen pixels, so it must be worked out again from the kept
             // angle after each move: angle 0 puts it 125 right of the new origin.
             const int vx = static_cast<int>(std::cos(angle_snap) * 125),
                       vy = static_cast<int>(std::sin(angle_snap) * 125);
             position_curseur_hue_x = static_cast<float>(xtrichro_window + vx);
             position_curseur_hue_y = static_cast<float>(ytrichro_window + vy);
         },
     .shown = &index_trichro_window,
     .in_layout = true,
     .snapshot_slot = 3,
     .on_open = [] { index_affect_color_to_dock = false; },
     .on_close = [] { index_affect_color_to_dock = false; },
     .reset_x = 600,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_NUMERIC_PAD,
     .x = &xnum_window,
     .y = &ynum_window,
     .w = 480,
     .h = 300,
     .pass = numeric_pad_pass,
     .handle_dx = 405,
     .drag_dx = -450,
     .after_drag = rafraichissement_padwheel,
     .shown = &index_visual_pad,
     .in_layout = true,
     .snapshot_slot = 4,
     .reset_x = 300,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_VIDEO,
     .x = &videoX,
     .y = &videoY,
     .size =
         [] {
             // The box follows the video frame, with 35 added across and 460 down: a 320 x 240
             // frame gives 355 x 700.
             return WindowSize{frame_video_x + 35, frame_video_y + 460};
         },
     .pass = video_pass,
     .shown = &index_video_window,
     .in_layout = true,
     .snapshot_slot = 5,
     .on_close = [] { index_affect_video_tracking_to_dock = false; },
     .reset_x = 600,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_ARTPOLL_REPLIES,
     .x = &artpoll_replyX,
     .y = &artpoll_replyY,
     .w = 500,
     .h = 400,
     .paint = [](int x, int y) { show_artpoll_reply(x, y); },
     .handle_dx = 435,
     .drag_dx = -470,
     .shown_atomic = &index_show_artpoll_reply_content,
     .open_sets_shown = false, // the poll raises it
     .in_layout = true,
     .snapshot_slot = 6,
     .reads = READS_NONE},
    {.id = WINDOW_FADERS,
     .x = &XFader,
     .y = &YFader,
     .hit = [](int mx, int my) { return mx < LargeurEspaceFaderSize && my > YFader - 80; },
     .pass =
         [](Panel& p) {
             // row_pass builds the panel at XFader; replacing x before faders_pass runs makes
             // painting and clicking use the same scrolled position. If only one of them were
             // shifted, presses would land on the wrong fader.
             p.x = fader_panel_x(); // the strip, scrolled
             faders_pass(p);
         },
     .handle = false,
     .movable = false, // it moves by its own logic
     .shown = &index_show_faders,
     .in_layout = true,
     .snapshot_slot = 7,
     .reset_y = 500},
    {.id = WINDOW_PATCH,
     .x = &xpatch_window,
     .y = &ypatch_window,
     .size =
         [] {
             // The curve menu adds 320 to the width; the size is asked for again at each hit test,
             // so the added part takes presses as soon as the flag is set.
             return WindowSize{index_menu_curve ? 770 : 450, 600};
         },
     .pass = patch_pass,
     .shown = &index_patch_window,
     .in_layout = true,
     .snapshot_slot = 8,
     .on_open =
         [] {
             // Both opening and closing switch curve editing off, so the window does not come up
             // in that mode after being closed in it.
             index_enable_curve_editing = false;
             patch_check_off();
         },
     .on_close =
         [] {
             // Closing does more than opening: besides the same two resets it drops the dimmer
             // selection and clears the affect flag, so neither is carried over to the next
             // opening.
             index_enable_curve_editing = false;
             patch_unselect_all_dimmers();
             patch_check_off();
             index_patch_affect_is_done = false;
         },
     .reset_x = 500,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_TIME,
     .x = &xtime_window,
     .y = &ytime_window,
     .w = 370,
     .h = 300,
     .pass = time_window_pass,
     .after_drag =
         [] {
             // The offsets must be written first, since the two cursor lines read them. The dial's
             // centre is 150 right of and below the origin, with a radius of 100: angle 0 gives a
             // cursor at x+250, y+150.
             vtimex = std::cos(angle_timesnap) * 100;
             vtimey = std::sin(angle_timesnap) * 100;
             position_curseur_time_x = xtime_window + vtimex + 150;
             position_curseur_time_y = ytime_window + vtimey + 150;
         },
     .shown = &index_time,
     .in_layout = true,
     .snapshot_slot = 9,
     .on_close = [] { index_affect_time = false; },
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_CLOCK},
    {.id = WINDOW_SEQUENCE,
     .x = &xseq_window,
     .y = &yseq_window,
     .size =
         [] {
             // This must stay the same pair of values that the pass receives, or the hit box would
             // no longer match the drawn window.
             return WindowSize{sequence_width(), hauteur_globale_sequenciel};
         },
     .pass = [](Panel& p) { sequence_window_pass(p, sequence_width(), hauteur_globale_sequenciel); },
     .shown = &index_window_sequentiel,
     .in_layout = true,
     .snapshot_slot = 10,
     .reset_x = 500,
     .reset_y = 200,
     .reads = READS_SEQUENCE | READS_GRIDS | READS_CUE_TEXTS},
    {.id = WINDOW_WAVE,
     .x = &position_x_wave_menus,
     .y = &position_y_wave_menus,
     .size = wave_window_size,
     .pass = wave_pass,
     .shown = &index_wave_menu_window,
     .on_open = [] { index_affect_wave_to_dock = false; },
     .on_close = [] { index_affect_wave_to_dock = false; },
     .reads = READS_WAVE},
    {.id = WINDOW_CONFIRM,
     .x = &XConfirm,
     .y = &YConfirm,
     .w = 400,
     .h = 100,
     // painter and clicks, in commands/ (the command hook)
     .paint =
         [](int, int) {
             // The hook is a pointer that may be unset, in which case nothing is painted. It takes
             // no position, so the row's origin is not handed on.
             if (command_hook.confirmation_window) command_hook.confirmation_window();
         },
     .shown_atomic = &index_ask_confirm,
     .open_sets_shown = false, // the request raises it
     .on_close =
         [] {
             // The focus is taken from previous_window_focus_id and not from the new front window,
             // so the answer to a request returns the user to where they were.
             reset_indexs_confirmation();
             window_focus_id = previous_window_focus_id;
         },
     .reset_x = 300,
     .reset_y = 300},
    {.id = WINDOW_PLAN,
     .x = &x_plot,
     .y = &y_plot,
     .size =
         [] {
             // Both sizes are read at each call, so a resized plan has the right hit box without
             // any further update.
             return WindowSize{plot_window_x_size, plot_window_y_size};
         },
     .pass = plan_window_pass,
     .shown = &index_plot_window,
     .in_layout = true,
     .snapshot_slot = 16,
     .on_open = [] { refresh_shape_factors(shape_selected_type); },
     .on_close =
         [] {
             // Both modes end with the window, so that neither is still on once the plan can no
             // longer be seen.
             index_plot_send_to_mode = false;
             index_editing_theatre_plan = false;
         },
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_CHANNELS | READS_FADERS},
    {.id = WINDOW_ECHO,
     .x = &x_echo,
     .y = &y_echo,
     .size = echo_window_size,
     .pass = echo_pass,
     .shown = &index_show_echo_window,
     .in_layout = true,
     .snapshot_slot = 20,
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_ECHO},
    {.id = WINDOW_FIXTURE_LIST,
     .x = &Xlistproj,
     .y = &Ylistproj,
     .w = FIXTURE_LIST_SIZE.w,
     .h = FIXTURE_LIST_SIZE.h,
     .pass = fixture_list_pass,
     .shown = &index_list_projecteurs,
     .in_layout = true,
     .snapshot_slot = 2,
     .reset_x = 300,
     .reset_y = 200,
     .reads = READS_CHANNELS | READS_FADERS},
    {.id = WINDOW_SAVE,
     .x = &xsave_window,
     .y = &ysave_window,
     .w = 420,
     .h = 520,
     .pass = save_window_pass,
     .shown = &index_menu_save,
     .in_layout = true,
     .snapshot_slot = 12,
     .on_open =
         [] {
             // The folders are read again at each opening, so the lists show the files present at
             // that moment. This happens under the window stack's lock: a slow disk holds up every
             // other opening, closing or raising meanwhile.
             scan_importfolder("");
             scan_savesfolder();
             select_every_show_part();
         },
     .reads = READS_NONE},
    {.id = WINDOW_MAIN_MENU,
     .x = &x_mainmenu,
     .y = &y_mainmenu,
     .w = 365,
     .h = 200,
     .strict_left = true,
     .pass = main_menu_pass,
     .shown = &index_show_main_menu,
     .in_layout = true,
     .snapshot_slot = 17,
     .reset_x = 300,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_BANGERS,
     .x = &X_banger,
     .y = &Y_banger,
     .w = 610,
     .h = 300,
     .pass = banger_pass,
     .shown = &index_show_banger_window,
     .in_layout = true,
     .snapshot_slot = 11,
     .on_close =
         [] {
             // The three over_ values go back to 0 with the window, so no event, action or family
             // stays picked after it closes.
             over_banger_event = 0;
             over_banger_action = 0;
             over_family = 0;
             mouse_level_for_event = 0; // the wheel starts again from 0
             mouse_level_for_banger = 0;
         },
     .reads = READS_NONE},
    {.id = WINDOW_ALARM,
     .x = &XAlarm,
     .y = &YAlarm,
     .w = 300,
     .h = 110,
     .pass = alarm_pass,
     .reads = READS_NONE}, // no shown flag
    {.id = WINDOW_AUDIO,
     .x = &XAudio,
     .y = &YAudio,
     .size =
         [] {
             // Each visible player adds 120 below a fixed 150: two players give a height of 390,
             // four give 630.
             return WindowSize{600, 150 + 120 * index_nbre_players_visibles};
         },
     .pass = audio_pass,
     .shown = &index_show_audio_window,
     .in_layout = true,
     .snapshot_slot = 21,
     .on_open = reset_audio_indexs_to_dock,
     .on_close = reset_audio_indexs_to_dock,
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_MEDIA},
    {.id = WINDOW_CONFIG,
     .x = &window_cfgX,
     .y = &window_cfgY,
     .w = 830,
     .h = 290 + 40,
     .paint = [](int, int) { config_general_menu(); }, // the pages take their clicks while painted
     .handle_dy = 20,
     .after_drag = rafraichissement_clockwheel,
     .shown = &index_show_config_window,
     .in_layout = true,
     .snapshot_slot = 22,
     .on_open = open_config_window,
     .on_close = close_config_window,
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_WIZARD,
     .x = &Xwizard,
     .y = &Ywizard,
     .w = 480,
     .h = 420,
     .pass = wizard_pass,
     .handle_dy = 20,
     .shown = &index_show_wizard_window,
     .in_layout = true,
     .snapshot_slot = 23,
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_NONE},
    {.id = WINDOW_MINIFADERS,
     .x = &xMinifaders,
     .y = &yMinifaders,
     .left = -10,
     .top = -50,
     .w = 710,
     .h = 450,
     .pass = minifaders_pass,
     .handle_dx = 10,
     .handle_dy = -30,
     .drag_dx = -50,
     .drag_dy = 25,
     .shown = &index_show_minifaders,
     .in_layout = true,
     .snapshot_slot = 14,
     .reset_x = 600,
     .reset_y = 200,
     .reads = READS_CHASERS | READS_FADERS | READS_GRIDS | READS_DOCK_TEXTS},
    {.id = WINDOW_CHASERS,
     .x = &Xchasers,
     .y = &Ychasers,
     .size = chaser_window_size,
     .pass = chaser_pass,
     .handle_dy = 20,
     .drag_dy = -20,
     .shown = &index_window_chasers,
     .in_layout = true,
     .snapshot_slot = 15,
     .on_open = [] { index_affect_chaser_to_dock = false; },
     .on_close = [] { index_affect_chaser_to_dock = false; },
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_CHASERS},
    {.id = WINDOW_MOVER,
     .x = &xmover_window,
     .y = &ymover_window,
     .top = -40,
     .w = MOVER_WINDOW_SIZE.w,
     .h = MOVER_WINDOW_SIZE.h,
     .pass = mover_pass,
     .handle_dy = -20,
     .drag_dy = 20,
     .shown = &index_show_mover_window,
     .in_layout = true,
     .snapshot_slot = 18,
     .on_open = [] { index_mouse_is_tracking = false; },
     .on_close = [] { index_mouse_is_tracking = false; },
     .reset_x = 100,
     .reset_y = 200,
     .reads = READS_MOTION},
    {.id = WINDOW_REMOTE_BUILDER,
     .x = &X_gui_Remoxa,
     .y = &Y_gui_Remoxa,
     .size =
         [] {
             // The builder's size comes from variables, so it is read through a function; w and h
             // in a constant row could not follow them.
             return WindowSize{largeurRemoxa, hauteurRemoxa};
         },
     .pass = builder_pass,
     .handle_dy = 20,
     .shown = &index_window_gui_Remoxa,
     .in_layout = true,
     .snapshot_slot = 19,
     .reset_x = 20,
     .reset_y = 20,
     .reads = READS_NONE},
    {.id = WINDOW_GRIDS,
     .x = &grider_window_x,
     .y = &grider_window_y,
     .size =
         [] {
             return WindowSize{largeurGrider, hauteurGrider};
         },
     .pass = grid_window_pass,
     .handle_dy = 20,
     .shown = &index_grider_window,
     .in_layout = true,
     .snapshot_slot = 13,
     .on_close = [] { index_do_affect_grid_to_fader = false; },
     .reset_x = 200,
     .reset_y = 200,
     .reads = READS_GRIDS},
    {.id = WINDOW_TEMPLATE,
     .x = &my_window_x,
     .y = &my_window_y,
     .w = largeur_my_window,
     .h = hauteur_my_window,
     .pass = my_window_pass,
     .handle_dy = 20,
     .shown = &index_my_window,
     .in_layout = true,
     .reads = READS_NONE},
};
// Ids 900 to 927 need 28 rows. A row forgotten or added without moving LAST_WINDOW_ID stops the
// build, where window_row could otherwise read past the array.
static_assert(std::size(rows) == LAST_WINDOW_ID - FIRST_WINDOW_ID + 1, "one row per window id");

// The count alone would let two swapped rows through, and each id would then open the other's
// window. This is evaluated while compiling, by the assertion further down, and costs nothing at
// run time.
constexpr bool rows_in_id_order() {
    for (size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].id != FIRST_WINDOW_ID + static_cast<int>(i)) return false;
    return true;
}

} // namespace

const WindowRow* window_row(int id) {
    // The range test must come before the indexing. Id 0, meaning no window, and 928 both give
    // nullptr, while 903 gives rows[3]. Callers have to test the result; a row that is returned
    // stays valid for the whole run.
    if (id < FIRST_WINDOW_ID || id > LAST_WINDOW_ID) return nullptr;
    return &rows[id - FIRST_WINDOW_ID];
}

// A row's logic does not count here: a window that had only click logic would be treated as
// unpainted.
bool window_row_painted(const WindowRow& r) { return r.paint || r.pass; }

namespace {
// The row's pass in that mode, or the painter or logic of a window not yet made one pass.
void row_pass(const WindowRow& r, PassMode mode, void (*apart)(int x, int y)) {
    // A pass wins over a separate painter or logic, so setting both on a row leaves the separate
    // one uncalled. The origin pointers are followed without a test, so every row with something
    // to run must set x and y.
    if (r.pass) {
        Panel p = panel_pass(r.id, *r.x, *r.y, mode);
        // The mode travels inside the panel: the same function draws in one call and takes presses
        // in the other.
        r.pass(p);
    } else if (apart) {
        apart(*r.x, *r.y);
    }
}
} // namespace

void window_row_paint(const WindowRow& r) { row_pass(r, PassMode::painting, r.paint); }
// A row with a painter but no pass and no logic, such as the configuration window, gets nothing
// from this call.
void window_row_click(const WindowRow& r) { row_pass(r, PassMode::clicking, r.logic); }

// A size function takes precedence over w and h, which are then ignored. It is called afresh each
// time, so the result can differ between two calls when the window's state changes.
static WindowSize row_size(const WindowRow& r) { return r.size ? r.size() : WindowSize{r.w, r.h}; }

WindowSize window_size(int id) {
    const WindowRow* r = window_row(id);
    return r ? row_size(*r) : WindowSize{0, 0};
}

// Only geometry is tested: a closed window can be hit too, so the caller must look at open windows
// only and settle which one is in front.
bool window_row_hit(const WindowRow& r, int mx, int my) {
    // With its own test, a row's left, top and size play no part. For the fader panel with YFader
    // at 500, a press at y 421 hits and one at 420 does not.
    if (r.hit) return r.hit(mx, my);
    const WindowSize s = row_size(r);
    const int x0 = *r.x + r.left, y0 = *r.y + r.top;
    // Both edges count, so a box of width w covers w + 1 columns unless the left is strict. The
    // main menu at x 300, 365 wide, is hit from 301 to 665.
    const bool in_x = (r.strict_left ? mx > x0 : mx >= x0) && mx <= x0 + s.w;
    return in_x && my >= y0 && my <= y0 + s.h;
}

// A row without either flag, such as the alarm, reads as not shown even while it is open; ask
// window_is_open for the stack's own answer.
bool window_row_shown(const WindowRow& r) {
    if (r.shown) return *r.shown;
    if (r.shown_atomic) return *r.shown_atomic;
    return false;
}

void window_row_store_shown(const WindowRow& r, bool shown) {
    if (r.shown) *r.shown = shown;
    if (r.shown_atomic) *r.shown_atomic = shown;
}

void window_row_set_shown(const WindowRow& r, bool shown) {
    // Closing clears the flag of any row, but opening leaves it alone for the ArtPoll and
    // confirmation windows, whose flags are raised elsewhere.
    if (!shown || r.open_sets_shown) window_row_store_shown(r, shown);
}

static_assert(rows_in_id_order(), "rows sit at id - FIRST_WINDOW_ID");

namespace {
// The shift that brings v into lo..hi; the low bound wins on a screen too small for both.
int shift_into(int v, int lo, int hi) {
    int d = 0;
    // The upper bound is skipped when the range is empty: with lo 5 and hi 3, a v of 10 stays put
    // and a v of 2 moves up by 3. In a normal range of 5 to 1234, a v of 1300 gives -66.
    if (hi >= lo && v > hi) d = hi - v;
    // The low bound is tested on the shifted value, after the high one, so it has the last word.
    if (v + d < lo) d = lo - v;
    return d;
}
} // namespace

bool keep_handle_within_reach(const WindowRow& r) {
    // The fader panel has no handle and is left where it is.
    if (!r.handle || !r.x || !r.y) return false;
    // The handle is what gets checked, not the origin or the box, so a window may still hang
    // partly off the screen as long as it can be grabbed.
    const int hx = *r.x + r.handle_dx, hy = *r.y + r.handle_dy;
    const int w = ui_screen_width(), h = ui_screen_height();
    // a press at y <= hauteur_ChannelMenu is the bar's, and the bar is painted over the windows
    const int top = hauteur_ChannelMenu + 1 + HANDLE_MARKS_ABOVE;
    // On a screen 1280 wide the handle must lie between 5 and 1234. A colour mixer at x 100 has
    // its handle at -38, so it is moved 43 right, to 143. A width of 0 or less sets no right
    // limit, but the left one still holds.
    const int dx = shift_into(hx, HANDLE_MARKS_LEFT, w > 0 ? w - 1 - HANDLE_MARKS_RIGHT : INT_MAX);
    // On a screen 800 high the lowest handle position is 794: a window at y 790 with the default
    // offset of 25 has its handle at 815 and moves up 21, to 769.
    const int dy = shift_into(hy, top, h > 0 ? h - 1 - HANDLE_MARKS_BELOW : INT_MAX);
    // Leaving here keeps after_drag from running for a window that did not move.
    if (dx == 0 && dy == 0) return false;
    *r.x += dx;
    *r.y += dy;
    // This has to follow the two additions, because the callbacks compute their cursors from the
    // origin's new value.
    if (r.after_drag) r.after_drag(); // what follows the origin (the hue and wheel cursors)
    return true;
}

void keep_handles_within_reach() {
    // Closed windows are shifted as well, so they are already within reach when opened. Running it
    // again on the same screen moves nothing.
    for (const WindowRow& r : rows) keep_handle_within_reach(r);
}
