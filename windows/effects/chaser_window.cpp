// The chaser window 923, one pass (painting: main thread; clicking: fast input tick): the
// selected chaser's transport, way, modes, presets, begin, end and timeline rulers and its shown
// track rows. Each control is one box below, drawn and clicked in the one call.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/memory_index.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"

using gfx::Rgba;

namespace {

// Draws the editor of the selected chaser and takes its clicks through the same calls, the panel
// telling a painting pass from a clicking one. chaser_pass bounds the selection once and hands
// that index to the head, the controls, the rulers with their track rows and the Launchpad part.
// Plain buttons come from one table that ties a zone to an action, and the painters find their
// zones there. With learn armed, a press on a MIDI control binds it instead of acting. Clearing
// and storing only record a target and raise a request with the confirmation flag.
int selected() {
    const int c = chaser_selected;
    return c < 0 || c >= NB_CHASERS ? 0 : c;
}
// A count outside 1 to NB_CHASERS is read as the whole table rather than the nearest limit: 0
// gives NB_CHASERS. The steppers therefore have a chaser to wrap to.
int chasers_in_use() {
    return core_user_define_nb_chasers < 1 || core_user_define_nb_chasers > NB_CHASERS
               ? NB_CHASERS
               : core_user_define_nb_chasers;
}
int tracks_in_use() {
    const int n = core_user_define_nb_tracks_per_chasers;
    return n < 1 || n > NB_CHASER_TRACKS ? NB_CHASER_TRACKS : n;
}
// Unlike the two counts above, this one goes to the nearest limit: 0 gives 1 row and a number too
// large gives NB_CHASER_TRACKS.
int shown_tracks() {
    return nbre_track_visualisables < 1                  ? 1
           : nbre_track_visualisables > NB_CHASER_TRACKS ? NB_CHASER_TRACKS
                                                         : nbre_track_visualisables;
}
// Bounds the scroll position for reading and leaves the stored value alone. track_row_pass
// subtracts it to get the row on screen, which also decides the Launchpad row.
int first_shown_track(int c) {
    const int t = position_affichage_track_num[c];
    return t < 0 ? 0 : t > NB_CHASER_TRACKS - 1 ? NB_CHASER_TRACKS - 1 : t;
}
int step_of(int c) {
    const int s = chaser_step_is[c];
    return s < 0 ? 0 : s > NB_CHASER_STEPS - 1 ? NB_CHASER_STEPS - 1 : s;
}

// A step as the feedback of the rulers sends it: trunc(step / 36 x 127).
void ruler_feedback(int id, int step) {
    // Dividing by 36.0 keeps the fraction, where an integer division would give 0 for steps 0 to
    // 35. Step 18 sends 63 (63.5 cut) and step 35 sends 123, so the rulers do not reach 127.
    set_midi_value_with_feedback(id, static_cast<int>(step / 36.0 * 127.0), Feedback::always);
}

// ---- window buttons: zone, MIDI id (-1 none), label, what a click does ----
void previous_chaser(int c) {
    // Wraps within the chasers in use, not the whole table: from chaser 0 with 8 in use it goes to
    // index 7. The MIDI refresh follows the change, since the same controls now stand for another
    // chaser.
    chaser_selected = c > 0 ? c - 1 : chasers_in_use() - 1;
    refresh_chaser_midi_out();
}
void next_chaser(int c) {
    chaser_selected = c + 1 < chasers_in_use() ? c + 1 : 0;
    refresh_chaser_midi_out();
}
void toggle_edit(int) { index_enable_edit_chaser = !index_enable_edit_chaser; }
void play(int c) {
    chaser_is_playing[c] = chaser_is_playing[c] ? 0 : 1;
    if (chaser_is_playing[c]) chaser_step_is[c] = step_of(c); // a run-out chaser resumes at its end
}
void seek(int c) { chaser_seek_at_beg(c); }
void loop(int c) {
    chaser_is_in_loop[c] = chaser_is_in_loop[c] ? 0 : 1;
    status_printf(chaser_is_in_loop[c] ? ">> LOOP ON Chaser %d" : ">> LOOP OFF Chaser %d", c + 1);
}
void forward(int c) {
    chaser_way[c] = 0;
    status_printf(">> FORWARD WAY Chaser %d", c + 1);
}
void backward(int c) {
    chaser_way[c] = 1;
    status_printf(">> BACKWARD WAY Chaser %d", c + 1);
}
void ping_pong(int c) {
    chaser_aller_retour[c] = chaser_aller_retour[c] ? 0 : 1;
    status_printf(">> ALLER-RETOUR WAY Chaser %d", c + 1);
}
void time_unit_typed(int c) {
    const float v = typed_entry_float();
    // A typed value below the minimum is raised to MIN_CHASER_TIME_UNIT before it is stored.
    time_unit[c] = v < MIN_CHASER_TIME_UNIT ? MIN_CHASER_TIME_UNIT : v;
    reset_numeric_entry();
}
void time_mode(int c) { chaser_time_mode[c] = chaser_time_mode[c] ? 0 : 1; }
void slave(int c) { index_slave_chaser_to_accelerometre[c] = index_slave_chaser_to_accelerometre[c] ? 0 : 1; }
void launchpad_mode(int) { launchpad_chaser_mode = !launchpad_chaser_mode; }
void midi_refresh(int) {
    refresh_midi_chasers = !refresh_midi_chasers;
    set_refresh_mode_for_chaser(refresh_midi_chasers);
}
void all_on(int c) { chaser_select_all_track(c); }
void inverse(int c) { chaser_select_inv_track(c); }
void all_off(int c) { chaser_select_off_all_track(c); }
// The chosen operator works as a toggle: pressing it again stores 0. fade_in, stay and fade_out
// wrap this call because the table's actions receive a chaser index, not an operator.
void operator_is(int op) { chaser_operator_is = chaser_operator_is == op ? 0 : op; }
void fade_in(int) { operator_is(STEP_FADE_IN); }
void stay(int) { operator_is(STEP_STAY); }
void fade_out(int) { operator_is(STEP_FADE_OUT); }
void affect_to_dock(int) {
    if (!index_affect_chaser_to_dock) {
        reset_index_actions();
        reset_indexs_confirmation();
        // Set after the two resets, so that clearing the other modes cannot take these flags down
        // again.
        index_affect_chaser_to_dock = true;
        index_do_dock = true;
    } else {
        reset_index_actions();
    }
}
void view_up(int c) {
    if (position_affichage_track_num[c] > 0) position_affichage_track_num[c]--;
}
void view_down(int c) {
    // Stops where the last track in use reaches the bottom row: with 24 tracks and 6 rows the
    // first row goes no further than index 18. When the rows hold the tracks in use, the limit is
    // 0 or less and nothing scrolls.
    if (position_affichage_track_num[c] < tracks_in_use() - shown_tracks()) position_affichage_track_num[c]++;
}
void launchpad_minus(int c) {
    if (chaser_step_launchpad[c] > 0) chaser_step_launchpad[c]--;
}
void launchpad_plus(int c) {
    // The pads cover 8 columns, so the first one stops at NB_CHASER_STEPS - 8; with 36 steps that
    // is 28, showing columns 28 to 35.
    if (chaser_step_launchpad[c] < NB_CHASER_STEPS - 8) chaser_step_launchpad[c]++;
}

// One press zone with its MIDI identity and its action. The drawing has its own coordinates in the
// look functions, so moving a button means changing both places.
struct Button {
    ControlBox zone;
    int midi_id;
    const char* label;
    // Also the key by which button_of finds the row, so an action must not appear in two rows.
    // Actions that concern no chaser ignore the argument.
    void (*act)(int c);
};
const Button buttons[] = {
    {ControlBox::span(208, 232, 13, 37), MIDI_CHASER_PREVIOUS, "Previous CHASER", previous_chaser},
    {ControlBox::span(288, 312, 13, 37), MIDI_CHASER_NEXT, "Next CHASER", next_chaser},
    {ControlBox::span(560, 610, 10, 30), -1, nullptr, toggle_edit},
    {ControlBox::span(10, 30, 50, 70), MIDI_CHASER_PLAY, "Play Selected CHASER", play},
    {ControlBox::span(40, 60, 50, 70), MIDI_CHASER_SEEK, "Seek to Beg Selected CHASER", seek},
    {ControlBox::span(70, 90, 50, 70), MIDI_CHASER_LOOP, "Loop Selected CHASER", loop},
    {ControlBox::span(110, 130, 50, 70), MIDI_CHASER_FORWARD, "Chaser Forward WAY", forward},
    {ControlBox::span(140, 160, 50, 70), MIDI_CHASER_BACKWARD, "Chaser Backward WAY", backward},
    {ControlBox::span(170, 190, 50, 70), MIDI_CHASER_PINGPONG, "Chaser ALLER-RETOUR WAY", ping_pong},
    {ControlBox::span(245, 295, 50, 70), -1, nullptr, time_unit_typed},
    {ControlBox::span(305, 335, 50, 70), MIDI_CHASER_TIME_MODE, "Chaser Time TYPE", time_mode},
    {ControlBox::span(345, 385, 50, 70), -1, nullptr, slave},
    {ControlBox::span(410, 450, 50, 70), -1, nullptr, launchpad_mode},
    {ControlBox::span(520, 560, 50, 70), -1, nullptr, midi_refresh},
    {ControlBox::span(10, 30, 80, 100), MIDI_CHASER_ALL_ON, "Chaser ON/OFF ALL tracks", all_on},
    {ControlBox::span(40, 60, 80, 100), MIDI_CHASER_INVERSE, "Chaser ON/OFF Inversed Tracks", inverse},
    {ControlBox::span(70, 90, 80, 100), MIDI_CHASER_ALL_OFF, "Chaser ALL OFF Tracks", all_off},
    {ControlBox::span(245, 285, 80, 100), MIDI_CHASER_OPERATOR, "Chaser Set Position FADE IN", fade_in},
    {ControlBox::span(295, 335, 80, 100), MIDI_CHASER_OPERATOR + 1, "Chaser Set Position STAY", stay},
    {ControlBox::span(345, 385, 80, 100), MIDI_CHASER_OPERATOR + 2, "Chaser Set Position FADE OUT", fade_out},
    {ControlBox::span(430, 540, 80, 100), -1, nullptr, affect_to_dock},
    {ControlBox::span(588, 612, 48, 72), MIDI_CHASER_VIEW_UP, "View Track UP", view_up},
    {ControlBox::span(588, 612, 78, 102), MIDI_CHASER_VIEW_DOWN, "View Track DOWN", view_down},
    {ControlBox::span(458, 482, 48, 72), MIDI_CHASER_PAD_MINUS, "Launchpad Ctrl Pos Minus", launchpad_minus},
    {ControlBox::span(488, 512, 48, 72), MIDI_CHASER_PAD_PLUS, "Launchpad Ctrl Pos Plus", launchpad_plus},
};
// A function with no row falls through to the first entry, whose action steps to the previous
// chaser, so a new action needs its row before table_button uses it.
const Button& button_of(void (*act)(int)) {
    for (const Button& b : buttons)
        if (b.act == act) return b;
    return buttons[0];
}

constexpr ControlBox name_zone = ControlBox::span(330, 515, 10, 40);
// Presets stand 30 pixels apart and are 20 wide: p = 2 gives x 170 to 190. track_controls draws
// them with the same 110 + 30 k.
ControlBox preset_zone(int p) { return ControlBox::span(110 + 30 * p, 130 + 30 * p, 80, 100); }
// The rulers: 36 columns of 12 pixels from x 175.
constexpr int RULER_X = 175, COLUMN = 12;
// The right edge is 175 + 36 x 12 = 607; the three ruler zones and the painted grid share it, so a
// new column width or step count touches them together.
constexpr ControlBox begin_zone = ControlBox::span(175, 607, 115, 127);
constexpr ControlBox end_zone = ControlBox::span(175, 607, 127, 139);
constexpr ControlBox timeline_zone = ControlBox::span(175, 607, 145, 155);
// ox is the window's origin on the screen: with the origin at 100 and the pointer at 300, (300 -
// 100 - 175) / 12 gives column 2. The result may lie outside the steps, so the caller must bound
// it.
int column_at(int ox) { return (ui_mouse_x() - ox - RULER_X) / COLUMN; }

// Track rows, from the row origin (window x + 5, window y + 165 + 40 i).
constexpr int ROW_X = 5, ROW_Y = 165, ROW_STEP = 40;
constexpr ControlBox on_box = ControlBox::span(0, 20, 0, 20);
// One pixel stands for one level: x 30 is level 0 and x 157 is level 127.
constexpr ControlBox level_slider = ControlBox::span(30, 157, 0, 10, Edges::sides);
constexpr ControlBox level_midi_out = ControlBox::span(175, 185, 17, 27, Edges::sides);
// 170 here plus the row origin's 5 gives 175, which lines the cells up with the ruler columns.
ControlBox step_cell(int s) { return ControlBox::span(170 + 12 * s, 182 + 12 * s, 0, 12); }

// The assignment of a control, shown on any click on it.
void show_assignment(int id, const char* label) {
    if (id >= 0 && label) show_type_midi(id, label);
}

// A Launchpad pad of a step cell, or -1: rows below chaser_midi_rows, the 8 columns from
// chaser_step_launchpad, as the pads show them.
int launchpad_pad(int c, int row, int s) {
    // The limit of 8 rows holds even if chaser_midi_rows is larger, which keeps a pad within the
    // 64 ids from MIDI_CHASER_PADS. With first column 4, step 6 in row 2 is column 2 and pad 8 x 2
    // + 2 = 18 from that base.
    if (!launchpad_chaser_mode || row < 0 || row >= chaser_midi_rows || row >= 8) return -1;
    const int col = s - chaser_step_launchpad[c];
    if (col < 0 || col > 7) return -1;
    return MIDI_CHASER_PADS + 8 * row + col;
}

// Asks for one track operation of the confirmation dialog.
void ask_track(unsigned char& flag, int c, int t) {
    // The target is a copy apart from chaser_selected, so changing the shown chaser before the
    // answer leaves it as it was.
    chaser_selected_for_record = c;
    track_selected_for_record = t;
    flag = 1;
    index_ask_confirm = true;
}

void copy_typed_name(char* to) {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    // Zeroing the whole field and copying at most CHASER_NAME_SIZE - 1 characters keeps the name
    // terminated. An empty entry therefore erases the name, and the destination must be a full
    // CHASER_NAME_SIZE field.
    std::memset(to, 0, CHASER_NAME_SIZE);
    std::memcpy(to, typed, strnlen(typed, CHASER_NAME_SIZE - 1));
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
}

// ---- painting ----
std::string_view name_text(const char* name) { return {name, strnlen(name, CHASER_NAME_SIZE)}; }

// Gives momentary buttons such as seek, all, inv and off their pressed look, since no stored state
// tells the painter that they are down.
bool held_on(const Panel& p, const ControlBox& z) { return p.focused && p.clicked(z); }
Rgba learn_or(const Panel& p, const ControlBox& z, Rgba otherwise) {
    return p.learning && p.focused && p.over(z) ? CouleurBlind : otherwise;
}

void icon_box(int x, int y, int w, bool on, Rgba lit, const ControlBox& z, const Panel& p) {
    if (on) gfx::rect_fill(x, y, w, 20, lit, 4);
    gfx::rect_outline(x, y, w, 20, p.learning && p.over(z) ? CouleurBlind : CouleurLigne, 4, 1);
}
void lines(int x, int y, std::initializer_list<int> xy) {
    const int* p = xy.begin();
    // Takes the offsets four at a time as x1, y1, x2, y2; a group short of four numbers is
    // dropped.
    for (size_t i = 0; i + 3 < xy.size(); i += 4)
        gfx::line(x + p[i], y + p[i + 1], x + p[i + 2], y + p[i + 3], CouleurLigne);
}

void paint_view_buttons(int x, int y, std::initializer_list<gfx::Point> centres, const ControlBox* zones,
                        std::initializer_list<gfx::Point> triangles, const Panel& p) {
    int i = 0;
    // zones must hold one entry per centre in the same order, and unlike the centres they are
    // counted from the window origin: 580 + 20 puts a circle at 600, the middle of its zone 588 to
    // 612.
    for (gfx::Point c : centres) {
        const bool learn_here = p.focused && p.learning && p.over(zones[i]);
        gfx::circle_outline(x + c.x, y + c.y, 12, learn_here ? CouleurBlind : CouleurLigne);
        i++;
    }
    const gfx::Point* t = triangles.begin();
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const gfx::Point p[3] = {
            {x + t[k].x, y + t[k].y}, {x + t[k + 1].x, y + t[k + 1].y}, {x + t[k + 2].x, y + t[k + 2].y}};
        gfx::polygon_fill(p, CouleurLigne);
    }
}

// The index is the number of extra decimals, 0 to 3, and the caller must bound it. One space less
// for each added decimal keeps the text at the same length.
const char* const time_unit_formats[4] = {"T.Unit:       %.1f", "T.Unit:      %.2f", "T.Unit:     %.3f",
                                          "T.Unit:    %.4f"};

// Icon painters: on is the lit state; the learn outline follows the pointer over the icon's zone.
void set_forward_sens_view(int x, int y, bool on, const Panel& p) {
    icon_box(x, y, 20, on, CouleurFader, button_of(forward).zone, p);
    lines(x, y, {4, 10, 18, 10, 12, 7, 18, 10, 12, 13, 18, 10});
}
void set_backward_sens_view(int x, int y, bool on, const Panel& p) {
    icon_box(x, y, 20, on, CouleurFader, button_of(backward).zone, p);
    lines(x, y, {18, 10, 4, 10, 4, 10, 10, 7, 4, 10, 10, 13});
}
void set_back_and_forward_sens_view(int x, int y, bool on, const Panel& p) {
    icon_box(x, y, 20, on, CouleurFader, button_of(ping_pong).zone, p);
    lines(x, y, {18, 10, 2, 10, 18, 10, 15, 7, 18, 10, 15, 13, 2, 10, 6, 7, 2, 10, 6, 13});
}
void bouton_track_up(int x, int y, bool on, const Panel& p) {
    // The lit colours match those of the step cells in track_row_pass: fade in, stay and fade out
    // must keep the same colour in both places.
    icon_box(x, y, 40, on, CouleurFader, button_of(fade_in).zone, p);
    lines(x, y, {0, 20, 40, 5});
}
void bouton_track_stay(int x, int y, bool on, const Panel& p) {
    icon_box(x, y, 40, on, CouleurGreen, button_of(stay).zone, p);
    lines(x, y, {0, 5, 40, 5});
}
void bouton_track_down(int x, int y, bool on, const Panel& p) {
    icon_box(x, y, 40, on, CouleurRed, button_of(fade_out).zone, p);
    lines(x, y, {0, 5, 40, 20});
}

// Used where the picture is painted elsewhere in one go: the arrow pairs come from
// paint_view_buttons and their table rows then add just the clicks.
struct NoLook {
    void operator()(ControlState) const {}
};

// A switch 20 high lit while on: its fill, its outline and its label at (tx, ty).
void lit_switch(int x, int y, int w, bool on, float roundness, const gfx::TextRenderer& font,
                const char* label, int tx, int ty) {
    if (on) gfx::rect_fill(x, y, w, 20, CouleurFader, roundness);
    gfx::rect_outline(x, y, w, 20, CouleurLigne, roundness, 1);
    font.Print(label, tx, ty);
}

// A row of the buttons table as a kit button: a press shows its assignment, then assigns the
// last MIDI signal in learn or acts on chaser c.
template <class Look>
void table_button(const Panel& p, int c, void (*act)(int), Look&& look, bool enabled = true) {
    const Button& b = button_of(act);
    p.button(b.zone, enabled, look, [&] {
        show_assignment(b.midi_id, b.label);
        // Learn binds a control that has an id and skips its action. A button without an id, such
        // as the time unit, still acts while learn is armed.
        if (b.midi_id >= 0 && p.learning) {
            attribute_midi_solo_affectation(b.midi_id, Midi_Faders_Affectation_Mode);
            return;
        }
        b.act(c);
    });
}

// A track control's assignment shown (its label from format and n); true when learn is armed and
// the press assigned the last MIDI signal to it.
bool track_control_learnt(const Panel& p, int id, const char* format, int n) {
    char label[48];
    std::snprintf(label, sizeof label, format, n);
    show_type_midi(id, label);
    if (!p.learning) return false;
    attribute_midi_to_control(id, Midi_Faders_Affectation_Type, Midi_Faders_Affectation_Mode);
    return true;
}

// The track's on box: it switches the track; in edit mode with Store, Modify, Report or Clear it
// asks for that operation on the track, in typing mode it names the track.
void track_on_clicked(const Panel& p, int c, int t) {
    const int on_id = MIDI_CHASER_TRACK_ON + t;
    if (track_control_learnt(p, on_id, "Chaser Track ON %d", t + 1)) return;
    // Adding the flags counts the armed modes. The branches below ask for exactly one, so with
    // Store and Clear both armed the press requests nothing.
    const int modes = index_do_dock + index_do_modify + index_do_report + index_main_clear;
    // While typing is on, a press does not switch the track, so naming it leaves its on state
    // alone. Outside edit mode such a press changes nothing on the track.
    if (modes == 0 && !index_type) {
        track_is_on[c][t] = track_is_on[c][t] ? 0 : 1;
        // The on state is 0 or 1, so the product is 0 or 127, the two ends of a MIDI value.
        set_midi_value_with_feedback(on_id, track_is_on[c][t] * 127, Feedback::none);
        midi_send_out[on_id] = true;
    }
    if (!index_enable_edit_chaser) return;
    if (modes == 1 && index_do_dock)
        ask_track(index_do_dock_track, c, t);
    else if (modes == 1 && index_do_modify)
        ask_track(index_do_modify_track, c, t);
    else if (modes == 1 && index_do_report)
        ask_track(index_do_report_track, c, t);
    else if (modes == 1 && index_main_clear)
        ask_track(index_do_clear_track, c, t);
    else if (modes == 0 && index_type)
        copy_typed_name(chaser_track_name[c][t]);
}

// The level slider is a drag: the click is left held and the level follows the pointer.
void track_level_drag(const Panel& p, int c, int t) {
    if (!p.clicking() || !fresh_click() || !p.over(level_slider)) return;
    const int level_id = MIDI_CHASER_TRACK_LEVEL + t;
    if (track_control_learnt(p, level_id, "Chaser Track LEVEL %d", t + 1)) {
        // Consuming the click binds once per press; otherwise the held button would repeat it at
        // the next tick.
        take_click();
    } else {
        // Confining the pointer to the slider keeps it over the zone, so a held drag carries on at
        // the next tick. A pointer at p.x + 94 gives 94 - 30 = 64.
        p.place(level_slider).confine();
        int v = ui_mouse_x() - p.x - 30;
        v = v < 0 ? 0 : v > 127 ? 127 : v;
        track_level[c][t] = v;
        set_midi_value_with_feedback(level_id, v);
    }
}

// A step cell under a fresh press: a Launchpad pad shows its assignment and in learn takes it;
// in edit mode the cell takes the chosen operator, or is cleared when it holds it.
void step_cell_clicks(const Panel& p, int c, int t, int row) {
    // Testing fresh_click in the condition ends the loop once a cell has taken the press, so one
    // press changes one cell.
    for (int s = 0; s < NB_CHASER_STEPS && fresh_click(); s++) {
        if (!p.over(step_cell(s))) continue;
        const int pad = launchpad_pad(c, row, s);
        if (pad >= 0) {
            char label[48];
            // The step in the label is the pad's column, not the chaser's step: pad 18 in row 2
            // gives 18 - 16 + 1 = 3.
            std::snprintf(label, sizeof label, "Step %d Chaser Row %d", pad - MIDI_CHASER_PADS - 8 * row + 1,
                          row + 1);
            show_type_midi(pad, label);
            if (p.learning) {
                attribute_midi_to_control(pad, Midi_Faders_Affectation_Type, Midi_Faders_Affectation_Mode);
                take_click();
                break;
            }
        }
        if (!index_enable_edit_chaser) break;
        take_click();
        int& op = chaser_step_operation[c][t][s];
        // A cell already holding the chosen operator goes to STEP_OFF, and other content is
        // replaced directly: with fade in chosen, stay becomes fade in and a second press clears
        // it.
        op = op == chaser_operator_is ? STEP_OFF : chaser_operator_is;
        refresh_launchpad_on_chaser();
    }
}

// One track row of chaser c, from the row origin (window + 5, + 165 + 40 i).
void track_row_pass(const Panel& p, int c, int t) {
    if (t < 0 || t >= NB_CHASER_TRACKS) return;
    const int x = p.x, y = p.y;
    const int row = t - first_shown_track(c);
    const auto on_look = [&](ControlState s) {
        if (track_is_on[c][t]) gfx::rect_fill(x, y, 20, 20, CouleurGreen, 4);
        gfx::rect_outline(x, y, 20, 20, p.learning && s.over ? CouleurBlind : CouleurLigne, 4, 1);
        if (index_inspekt && s.over) {
            i_m_over_a_track = true;
            for (int ch = 1; ch < NB_CHANNEL_ROWS; ch++)
                over_track_show_channel[ch] = TrackContains[c][t][ch];
        }
        print_int(petitchiffre, t + 1, x + 5, y + 13);
        petitpetitchiffregris.Print(name_text(chaser_track_name[c][t]), x + 30, y + 22);
        if (TrackTypeIs[c][t] == 1) {
            char mem[32];
            std::snprintf(mem, sizeof mem, "Mem. %s", memory_number(TrackHasMem[c][t]).text);
            petitpetitchiffrerouge.Print(mem, x + 30, y + 32);
        }
    };
    p.button(on_box, true, on_look, [&] { track_on_clicked(p, c, t); });
    track_level_drag(p, c, t);
    const int level_id = MIDI_CHASER_TRACK_LEVEL + t;
    p.draw([&] {
        // Only the bar is bounded, to stay inside its 127 pixel frame; the number printed below is
        // the stored level.
        const int level = track_level[c][t] < 0 ? 0 : track_level[c][t] > 127 ? 127 : track_level[c][t];
        gfx::rect_fill(x + 30, y, level, 10, CouleurFader);
        gfx::rect_outline(x + 30, y, 127, 10, p.learning && p.over(level_slider) ? CouleurRed : CouleurLigne,
                          0, 1);
        print_int(petitpetitchiffre, track_level[c][t], x + 190, y + 25);
        char joint[64];
        std::snprintf(joint, sizeof joint, "Time-Joint:B:%d E:%d R:%d", joint_begin_step[c][t] + 1,
                      joint_end_step[c][t] + 1, count_steps_for_fades[c][t]);
        petitpetitchiffregris.Print(joint, x + 240, y + 25);
    });
    // the level's MIDI out switch: drawn as a circle around its box's centre
    p.button(
        level_midi_out, true,
        [&](ControlState) {
            if (midi_send_out[level_id]) gfx::circle_fill(x + 180, y + 22, 5, CouleurBlind);
            gfx::circle_outline(x + 180, y + 22, 5, CouleurLigne);
        },
        [level_id] { midi_send_out[level_id] = !midi_send_out[level_id]; });
    if (p.painting())
        raccrochage_midi_visuel_horizontal_little(x + 30, y, level_id, 127, 10);
    else if (fresh_click())
        raccrochage_midi_logical_horizontal_little(x + 30, y, level_id, 127, 10);
    // The cells are tested by step_cell_clicks instead of as panel buttons, so a clicking pass
    // ends here and the drawing below belongs to painting.
    if (p.clicking()) {
        step_cell_clicks(p, c, t, row);
        return;
    }
    for (int s = 0; s < NB_CHASER_STEPS; s++) {
        const ControlBox cell = step_cell(s);
        Rgba fill = CouleurLigne.WithAlpha(0.2f);
        switch (chaser_step_operation[c][t][s]) {
        case STEP_FADE_IN: fill = CouleurFader; break;
        case STEP_STAY: fill = CouleurGreen; break;
        case STEP_FADE_OUT: fill = CouleurRed; break;
        default: break;
        }
        p.fill(cell, fill);
        p.outline(cell, CouleurFond, 0, 1);
        // Outlines the 8 column window that the pads currently drive, drawn last so the cell's own
        // border does not cover it.
        if (launchpad_pad(c, row, s) >= 0) p.outline(cell, p.learning ? CouleurBlind : CouleurLigne, 0, 1);
    }
}

// The name: in edit mode a typed text names the chaser, Clear asks to clear the whole chaser.
void name_clicked(int c) {
    // Typing is tested first, so with both typing and Clear armed the press names the chaser and
    // asks for no clearing.
    if (index_enable_edit_chaser && index_type) {
        copy_typed_name(chaser_name[c]);
    } else if (index_enable_edit_chaser && index_main_clear) {
        chaser_selected_for_record = c;
        index_do_clear_chaser = 1;
        index_ask_confirm = true;
    }
}

// The title, the chaser steppers, its number and name, and "edit".
void head_pass(const Panel& p, int c) {
    const int x = p.x, y = p.y;
    p.print(neuro, "CHASERS", 100, 30);
    table_button(p, c, previous_chaser, [&](ControlState) {
        gfx::circle_outline(x + 220, y + 25, 12, learn_or(p, button_of(previous_chaser).zone, CouleurLigne));
    });
    // This look also paints both signs and the chaser number, including the minus that belongs to
    // the previous stepper.
    table_button(p, c, next_chaser, [&](ControlState) {
        gfx::circle_outline(x + 300, y + 25, 12, learn_or(p, button_of(next_chaser).zone, CouleurLigne));
        petitchiffre.Print("-", x + 217, y + 28);
        petitchiffre.Print("+", x + 295, y + 28);
        print_int(neuro, c + 1, x + 250, y + 32);
    });
    p.button(
        name_zone, true,
        [&](ControlState) {
            gfx::rect_fill(x + 330, y + 10, 185, 30, CouleurSurvol, 7.5f);
            petitchiffre.Print(name_text(chaser_name[c]), x + 335, y + 30);
        },
        [c] { name_clicked(c); });
    table_button(p, c, toggle_edit, [&](ControlState) {
        lit_switch(x + 560, y + 10, 50, index_enable_edit_chaser, 7.5f, petitchiffre, "edit", x + 570,
                   y + 22);
    });
}

// A preset: loaded, or stored or cleared in edit mode after a question.
void preset_clicked(const Panel& p, int c, int k) {
    char label[64];
    std::snprintf(label, sizeof label, "Chaser Track Preset %d in Chaser %d", k + 1, c + 1);
    show_type_midi(MIDI_CHASER_PRESET + k, label);
    if (p.learning) {
        attribute_midi_solo_affectation(MIDI_CHASER_PRESET + k, Midi_Faders_Affectation_Mode);
        return;
    }
    // Loading needs neither edit mode nor a confirmation. Storing and clearing need both, and with
    // the two modes armed together nothing happens.
    if (!index_do_dock && !index_main_clear) {
        chaser_load_from_preset(c, k);
    } else if (index_enable_edit_chaser && (index_do_dock != index_main_clear)) {
        chaser_selected_for_record = c;
        chaser_preset_selected_for_record = k;
        (index_do_dock ? index_do_store_chaser_preset : index_do_clear_chaser_preset) = 1;
        index_ask_confirm = true;
    }
}

// Transport and way buttons, and the chaser's state in words.
void transport_controls(const Panel& p, int c) {
    const int x = p.x, y = p.y;
    table_button(p, c, play, [&](ControlState) { play_button_view(x + 10, y + 50, chaser_is_playing[c]); });
    table_button(p, c, seek,
                 [&](ControlState) { seek_button_view(x + 40, y + 50, held_on(p, button_of(seek).zone)); });
    table_button(p, c, loop, [&](ControlState) { loop_button_view(x + 70, y + 50, chaser_is_in_loop[c]); });
    table_button(p, c, forward,
                 [&](ControlState) { set_forward_sens_view(x + 110, y + 50, chaser_way[c] == 0, p); });
    table_button(p, c, backward,
                 [&](ControlState) { set_backward_sens_view(x + 140, y + 50, chaser_way[c] == 1, p); });
    table_button(p, c, ping_pong, [&](ControlState) {
        set_back_and_forward_sens_view(x + 170, y + 50, chaser_aller_retour[c], p);
    });

    p.draw([&] {
        char text[96];
        const int fader = view_chaser_affected_to_fader[c][0], dock = view_chaser_affected_to_fader[c][1];
        std::snprintf(text, sizeof text, "Last Affect: Fader %d Dock %d", fader + 1, dock + 1);
        petitpetitchiffregris.Print(text, x + 5, y + 120);
        std::snprintf(text, sizeof text, "Step Is: %d   Evolution: %.2f", chaser_step_is[c] + 1,
                      index_progression_chaser_step[c]);
        petitpetitchiffregris.Print(text, x + 5, y + 137);
        std::snprintf(text, sizeof text, "Chaser LFO Slaviness: %.2f", chaser_slaviness[c]);
        petitpetitchiffregris.Print(text, x + 5, y + 150);
    });
}

// Affect, track and preset buttons, the time unit and the step operators.
void track_controls(const Panel& p, int c) {
    const int x = p.x, y = p.y;
    table_button(p, c, affect_to_dock, [&](ControlState) {
        lit_switch(x + 430, y + 80, 110, index_affect_chaser_to_dock, 7.5f, petitchiffre, "Affect To Dock",
                   x + 440, y + 95);
    });
    table_button(p, c, all_on, [&](ControlState) {
        bouton_text_view(x + 10, y + 80, "all", held_on(p, button_of(all_on).zone));
    });
    table_button(p, c, inverse, [&](ControlState) {
        bouton_text_view(x + 40, y + 80, "inv", held_on(p, button_of(inverse).zone));
    });
    table_button(p, c, all_off, [&](ControlState) {
        bouton_text_view(x + 70, y + 80, "off", held_on(p, button_of(all_off).zone));
    });
    for (int k = 0; k < NB_CHASER_PRESETS; k++) {
        const auto look = [&](ControlState) {
            char text[16];
            std::snprintf(text, sizeof text, "P%d", k + 1);
            bouton_text_view(x + 110 + 30 * k, y + 80, text, held_on(p, preset_zone(k)));
        };
        p.button(preset_zone(k), true, look, [&] { preset_clicked(p, c, k); });
    }
    table_button(p, c, slave, [&](ControlState) {
        lit_switch(x + 345, y + 50, 40, index_slave_chaser_to_accelerometre[c], 5, petitpetitchiffre, "Slave",
                   x + 350, y + 65);
    });
    table_button(p, c, time_unit_typed, [&](ControlState s) {
        if (s.over) gfx::rect_fill(x + 245, y + 50, 50, 20, CouleurBleuProcedure.WithAlpha(0.4f), 5);
        gfx::rect_outline(x + 245, y + 50, 50, 20, CouleurLigne, 5, 1);
        const int digits = index_affichage_digit_time_unit < 0   ? 0
                           : index_affichage_digit_time_unit > 3 ? 3
                                                                 : index_affichage_digit_time_unit;
        char text[96];
        // Shows the effective value, not the typed one: a unit of 0.5 with a slaviness of 2 reads
        // 1.0.
        std::snprintf(text, sizeof text, time_unit_formats[digits], time_unit[c] * chaser_slaviness[c]);
        petitpetitchiffre.Print(text, x + 200, y + 64);
    });
    table_button(p, c, time_mode, [&](ControlState) {
        if (chaser_time_mode[c]) {
            gfx::rect_fill(x + 305, y + 50, 30, 20, CouleurFader, 5);
            petitpetitchiffre.Print("TJoin", x + 306, y + 65);
        } else {
            petitpetitchiffre.Print("T.Std", x + 305, y + 65);
        }
        gfx::rect_outline(x + 305, y + 50, 30, 20, CouleurLigne, 5, 1);
    });
    table_button(p, c, fade_in, [&](ControlState) {
        bouton_track_up(x + 245, y + 80, chaser_operator_is == STEP_FADE_IN, p);
    });
    table_button(p, c, stay, [&](ControlState) {
        bouton_track_stay(x + 295, y + 80, chaser_operator_is == STEP_STAY, p);
    });
    table_button(p, c, fade_out, [&](ControlState) {
        bouton_track_down(x + 345, y + 80, chaser_operator_is == STEP_FADE_OUT, p);
    });
}

void controls_pass(const Panel& p, int c) {
    transport_controls(p, c);
    track_controls(p, c);
}

// The rulers are drags: they leave the click held and act at every tick.
void ruler_drags(const Panel& p, int c) {
    struct Ruler {
        const ControlBox& zone;
        int id;
        const char* label;
    };
    const Ruler rulers[] = {{begin_zone, MIDI_CHASER_BEGIN, "Chaser Set BEGIN POINT"},
                            {end_zone, MIDI_CHASER_END, "Chaser Set END POINT"},
                            {timeline_zone, MIDI_CHASER_TIMELINE, "Chaser Set TIMELINE POSITION"}};
    for (const Ruler& r : rulers) {
        if (!fresh_click() || !p.over(r.zone)) continue;
        show_type_midi(r.id, r.label);
        if (p.learning) {
            attribute_midi_solo_affectation(r.id, Midi_Faders_Affectation_Mode);
            take_click();
            continue;
        }
        p.place(r.zone).confine();
        int s = column_at(p.x);
        s = s < 0 ? 0 : s > NB_CHASER_STEPS - 1 ? NB_CHASER_STEPS - 1 : s;
        if (r.id == MIDI_CHASER_BEGIN) {
            // The begin stays before the end: with the end at 10 and the pointer on 14, it stops
            // at 9. An end at 0 would give -1, which the next line lifts to 0.
            if (s >= chaser_end_step_is[c]) s = chaser_end_step_is[c] - 1;
            if (s < 0) s = 0;
            chaser_begin_step_is[c] = s;
        } else if (r.id == MIDI_CHASER_END) {
            // The mirror rule: with the begin at 5 and the pointer on 3, the end stops at 6. If
            // the begin is on the last step, the end shares that step.
            if (s <= chaser_begin_step_is[c]) s = chaser_begin_step_is[c] + 1;
            if (s > NB_CHASER_STEPS - 1) s = NB_CHASER_STEPS - 1;
            chaser_end_step_is[c] = s;
        } else {
            // The playhead may be put outside the begin and end points. Both calculations come
            // after the step is stored because they receive the chaser and not the new step.
            chaser_step_is[c] = s;
            chaser_calcul_step(c, 0);
            chaser_calcul_time_joint(c);
            status_printf("Chaser %d Time Line move to step %d", c + 1, s + 1);
        }
        // Sends the step after the limits were applied, so the controller follows the point that
        // was stored, not the pointer.
        ruler_feedback(r.id, s);
    }
}

// The begin and end ruler, the view arrows, the shown track rows and the timeline with its
// playhead down the n rows.
void rulers_pass(const Panel& p, int c, int n) {
    const int x = p.x, y = p.y;
    p.draw([&] {
        const int begin = chaser_begin_step_is[c], end = chaser_end_step_is[c];
        const bool learn_begin = p.learning && p.over(begin_zone), learn_end = p.learning && p.over(end_zone);
        gfx::rect_fill(x + 175 + 12 * begin, y + 115, 12, 12, CouleurFader);
        if (learn_begin) gfx::rect_outline(x + 175 + 12 * begin, y + 115, 12, 12, CouleurRed, 0, 2);
        // The end marker is already red, so a red outline alone would not show in learn; its fill
        // turns to the background colour as well.
        gfx::rect_fill(x + 175 + 12 * end, y + 127, 12, 12, learn_end ? CouleurFond : CouleurRed);
        if (learn_end) gfx::rect_outline(x + 175 + 12 * end, y + 127, 12, 12, CouleurRed, 0, 2);
    });
    if (p.clicking()) ruler_drags(p, c);

    const ControlBox view_zones[2] = {button_of(view_up).zone, button_of(view_down).zone};
    p.draw([&] {
        paint_view_buttons(x + 580, y + 35, {{20, 25}, {20, 55}}, view_zones,
                           {{12, 30}, {28, 30}, {20, 16}, {12, 49}, {28, 49}, {20, 63}}, p);
        for (int s = 0; s < NB_CHASER_STEPS; s++) {
            const float sx = x + 175 + 12 * s;
            gfx::line(sx, y + 135, sx, y + 115, CouleurLigne.WithAlpha(0.2f));
            // Odd numbers print on the upper line and even ones on the lower, which leaves
            // two-digit numbers room in 12 pixel columns.
            print_int(petitpetitchiffre, s + 1, sx, y + (s % 2 == 0 ? 123 : 135));
        }
        gfx::line(x + 10, y + 125, x + 590, y + 125, CouleurLigne.WithAlpha(0.3f));
    });
    table_button(p, c, view_up, NoLook{});
    table_button(p, c, view_down, NoLook{});
    const int first = first_shown_track(c);
    // The second test ends the list at the last track of the table, so a view scrolled near the
    // end draws fewer rows. Row i = 2 starts at 165 + 80 = 245.
    for (int i = 0; i < n && first + i < NB_CHASER_TRACKS; i++)
        track_row_pass(panel_part(p, ROW_X, ROW_Y + ROW_STEP * i), c, first + i);

    p.draw([&] {
        gfx::rect_fill(x + 175, y + 145, 432, 10, CouleurLigne.WithAlpha(0.2f));
        if (p.learning && p.over(timeline_zone))
            gfx::rect_outline(x + 175, y + 145, 432, 10, CouleurBlind, 0, 1);
        const int step = chaser_step_is[c];
        const float progress = index_progression_chaser_step[c];
        const bool backward_way = chaser_way[c] == 1;
        // Forward runs from the left edge of the step's column, backward from its right edge: at
        // step 3 and progress 0.5, both give 217 (175 + 36 + 6, or 187 + 36 - 6).
        const int head = backward_way ? static_cast<int>(187 + 12 * step - 12 * progress)
                                      : static_cast<int>(175 + 12 * step + 12 * progress);
        const float bottom = y + 145 + 40 * n;
        gfx::line(x + head, bottom, x + head, y + 115, CouleurFader);
        gfx::line(x + head + 1, bottom, x + head + 1, y + 115, CouleurFader);
        // The cursor is 12 wide and touches the playhead with one side. At step 3 and progress 0.5
        // it starts at 217 going forward and at 205 going backward, where 205 + 12 meets the line.
        const float cursor = 175 + 12 * step + 12 * progress * (backward_way ? -1 : 1);
        gfx::rect_fill(x + cursor, y + 145, 12, 10, CouleurLigne.WithAlpha(0.3f));
    });
}

// The Launchpad mode and its position arrows (shown and pressed in that mode only), and the MIDI
// refresh switch.
void launchpad_pass(const Panel& p, int c) {
    const int x = p.x, y = p.y;
    table_button(p, c, launchpad_mode, [&](ControlState) {
        lit_switch(x + 410, y + 50, 40, launchpad_chaser_mode, 5, petitpetitchiffre, "LchPad", x + 411,
                   y + 65);
        if (launchpad_chaser_mode) {
            const ControlBox lp_zones[2] = {button_of(launchpad_minus).zone, button_of(launchpad_plus).zone};
            paint_view_buttons(x + 450, y + 35, {{20, 25}, {50, 25}}, lp_zones,
                               {{12, 25}, {24, 20}, {24, 30}, {45, 20}, {45, 30}, {56, 25}}, p);
        }
    });
    // The zones are switched off with the mode, since the look above draws the arrows in that mode
    // only.
    table_button(p, c, launchpad_minus, NoLook{}, launchpad_chaser_mode);
    table_button(p, c, launchpad_plus, NoLook{}, launchpad_chaser_mode);
    table_button(p, c, midi_refresh, [&](ControlState) {
        gfx::rect_fill(x + 520, y + 50, 40, 20, CouleurSurvol.WithAlpha(refresh_midi_chasers ? 1.0f : 0.0f),
                       5);
        gfx::rect_outline(x + 520, y + 50, 40, 20, CouleurLigne, 5, 1);
        petitpetitchiffre.Print("Refresh", x + 520, y + 58);
        petitpetitchiffre.Print("Midi", x + 527, y + 67);
    });
}

} // namespace

// 160 pixels of head and rulers plus 40 per track row: six rows give a height of 400. The 40 must
// match ROW_STEP.
WindowSize chaser_window_size() { return {620, 160 + 40 * nbre_track_visualisables}; }

void chaser_pass(Panel& p) {
    const int c = selected();
    const WindowSize size = chaser_window_size();
    const ControlBox frame{0, 0, size.w, size.h};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    head_pass(p, c);
    controls_pass(p, c);
    rulers_pass(p, c, shown_tracks());
    launchpad_pass(p, c);
}
