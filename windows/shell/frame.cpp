// The paint pass and the fixed status area.
#include "windows/shell/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/tables/channels.h"
#include "channels/channel_views.h"
#include "windows/channels/windows.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/ticks.h"
#include "windows/dmx/artnet_windows.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "core/tables/storage.h"
#include "ui/display_strings.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "core/messages.h"
#include "core/screen_changes.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

namespace {

// Texts written by other threads are read within their buffer, terminator or not.
template <size_t N> void print_buffer(const gfx::TextRenderer& r, const char (&buf)[N], float x, float y) {
    r.Print(std::string_view(buf, strnlen(buf, N)), x, y);
}

// What the next pass records again, and which parts of the last frame read what every tick
// changes (main thread only).
struct Plan {
    bool record_all = true, ticked = false, for_input = true;
    uint64_t changed = READS_ANY; // the groups of tables told changed
};
Plan g_plan;
// The open windows as a pass paints them, back to front: ids, origins and sizes. While they stand
// as the last pass painted them, the opaque backgrounds that hid a part whole hide it still.
struct Placed {
    int id, x, y, w, h;
    constexpr bool operator==(const Placed&) const = default;
};
std::vector<Placed> g_placed_before, g_placed;
bool g_windows_stand = false;
// Parts kept for being hidden whole, to be looked at once the frame is drawn.
std::vector<int> g_kept_hidden;
const char* kept_parts_check() {
    static const char* v = std::getenv("OMBRELUX_CHECK_KEPT_PARTS");
    return v;
}
// Parts that reading none of the tables changed would have kept, recorded to check it, with the
// groups changed.
struct Checked {
    int key;
    uint64_t changed;
};
std::vector<Checked> g_checked;
constexpr int PART_KEYS = LAST_WINDOW_ID + 1;
bool g_part_blinks[PART_KEYS] = {};
// A part whose blink changed nothing the screen shows (it lies under windows in front), with the
// boxes its blink changed: while nothing else of it changes and those boxes stay under what is
// drawn after it, its blink wakes no pass and it is not recorded again for the blink. Parts of
// this pass that read the blink, and those recorded again for the blink alone, to be looked at
// once the frame is drawn.
struct UnseenBlink {
    bool unseen = false;
    std::vector<gfx::PixelBox> boxes;
    float phase = -1, phase_before = -1; // the blink phase at its last two recordings
};
UnseenBlink g_blink[PART_KEYS];
std::vector<int> g_blinking, g_blink_redrawn;

bool within(const gfx::PixelBox& b, const std::vector<gfx::PixelBox>& boxes) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const gfx::PixelBox& o) {
        return o.x0 <= b.x0 && o.y0 <= b.y0 && b.x1 <= o.x1 && b.y1 <= o.y1;
    });
}

// After the frame is drawn: the part's blink is still unseen. What of it changed unseen may be a
// blinking element in a new place: its box joins the blink's.
bool blink_still_unseen(int key) {
    static std::vector<gfx::PixelBox> changes; // main thread only
    constexpr size_t MAX_BOXES = 16;           // past this the blink is looked at again
    UnseenBlink& b = g_blink[key];
    if (!b.unseen || gfx::part_changed_visibly(key)) return false;
    gfx::part_changes(key, changes);
    for (const gfx::PixelBox& c : changes)
        if (!within(c, b.boxes)) b.boxes.push_back(c);
    return b.boxes.size() <= MAX_BOXES &&
           std::all_of(b.boxes.begin(), b.boxes.end(),
                       [&](const gfx::PixelBox& c) { return gfx::covered_after_part(key, c); });
}
bool g_frame_blinks = false;

// The painter of one window at its origin, then its handle (none for the fader panel).
// Windows whose owners have not landed their painters are skipped.
void paint_window(int id) {
    const WindowRow* r = window_row(id);
    if (!r || !window_row_painted(*r)) return;
    frame_part(id, [r, id] {
        window_row_paint(*r);
        window_handle(id, PassMode::painting);
    });
}

void typed_entry_box() {
    if (numeric_postext <= 0 && !index_type) return;
    gfx::rect_fill(670, 27, 380, 40, CouleurFader.WithAlpha(index_type ? 1.0f : 0.0f), 15);
    const float w = 14.0f * numeric_postext + 50;
    gfx::rect_fill(670, 32, w, 30, CouleurFond, 7.5f);
    gfx::rect_fill(670, 32, w, 30, CouleurLigne.WithAlpha(0.1f), 7.5f);
    gfx::rect_outline(670, 32, w, 30, CouleurFader, 7.5f, 1);
    print_buffer(neuro, string_numeric_entry, 680, 55);
}

} // namespace

void RetourInfos(int x, int y) {
    print_buffer(neuro, string_numeric_entry, x, y + 15);
    print_buffer(petitchiffre, string_last_ch, x, y + 30);
    print_buffer(petitchiffre, string_last_copy_mem, x + 170, y + 30);
    gfx::rect_fill(x + 290, y + 15, 30, 20, Rgba(r_pick / 255.0f, v_pick / 255.0f, b_pick / 255.0f));
    gfx::rect_fill(x + 325, y + 15, 30, 20, Rgba(my_red / 255.0f, my_green / 255.0f, my_blue / 255.0f));
    print_buffer(petitpetitchiffre, string_dock_col_sel, x + 293, y + 30);
    print_buffer(petitchiffre, string_secondary_feeback, x, y + 45);
    print_buffer(petitchiffrerouge, string_display_dmx_params, x, y + 60);
    petitchiffre.Print(">>MIDI IN:", x, y + 75);
    print_buffer(petitchiffre, my_midi_string, x + 70, y + 75);
    petitchiffre.Print("Time Is:", x, y + 90);
    print_buffer(petitchiffre, tmp_time, x + 60, y + 90);
    std::snprintf(visu_chrono_str, sizeof visu_chrono_str, "Chrono: %d..%d.%d", time_minutes, time_secondes,
                  time_centiemes);
    std::snprintf(visu_big_chrono, sizeof visu_big_chrono, "%d..%d", time_minutes, time_secondes);
    print_buffer(petitchiffre, visu_chrono_str, x + 170, y + 90);
    char status[STATUS_LINE_SIZE + 1];
    status_line_copy(status);
    print_buffer(petitchiffrerouge, status, x, y + 105);
    artnet_universe_lights(x, y + 120);
}

void show_windows_list_id(int x, int y) {
    char t[16];
    petitpetitchiffre.Print("Nb.W.:", x, y);
    std::snprintf(t, sizeof t, "%d", nbre_fenetre_actives);
    petitpetitchiffre.Print(t, x + 35, y);
    int32_t stack[NB_WINDOW_SLOTS];
    window_stack_copy(stack);
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i) {
        if (stack[i] <= 0 || stack[i] >= max_window_identity_is) continue;
        std::snprintf(t, sizeof t, "%d", stack[i]);
        petitpetitchiffre.Print(t, x, y + 10 + 10 * i);
    }
}

static void channel_space() {
    main_screen_pass(channel_scroller_pass, ChScrollX, ChScrollY);
    const int top = ChannelYMenu + hauteur_ChannelMenu;
    if (ClassicalChannelView)
        gfx::clip_set(0, top, ui_screen_width(), ui_screen_height());
    else
        gfx::clip_set(XChannels, top, XChannels + 600, ui_screen_height());
    main_screen_pass(channel_space_pass, XChannels, 0);
    gfx::clip_clear();
}

void plan_next_frame(bool record_all, bool ticked, bool for_input, uint64_t changed) {
    g_plan = {record_all, ticked, for_input, for_input ? READS_ANY : changed};
}

namespace {
uint64_t declared_reads(int key) {
    switch (key) {
    case PART_STATUS: // the clocks and the last channel's texts; the grand master, the stack's list
        return READS_CLOCK | READS_STATUS_TEXTS | READS_DOCK_TEXTS;
    case PART_MENU_BAR:
    case PART_TYPED_ENTRY:
    case PART_POINTER: // the typed text, the mouse, the MIDI learn's text
        return READS_NONE;
    default:
        if (const WindowRow* r = window_row(key)) return r->reads;
        return READS_ANY;
    }
}
} // namespace

// Whatever a part declares, it reads what no watched table holds.
uint64_t frame_part_reads(int key) { return READS_OTHER | declared_reads(key); }

bool frame_blinks() {
    // A part kept because the windows in front hid it whole, and that now shows (what hid it drew
    // otherwise this time): the next pass records it.
    for (const int key : g_kept_hidden)
        if (!gfx::part_hidden(key)) {
            screen_changed();
            break;
        }
    g_kept_hidden.clear();
    static std::vector<gfx::PixelBox> changes; // main thread only
    static bool told[PART_KEYS] = {};
    for (const Checked& c : g_checked) {
        gfx::part_changes(c.key, changes);
        if (changes.empty() || told[c.key]) continue;
        told[c.key] = true;
        char line[160];
        std::snprintf(line, sizeof line,
                      "Kept part check: part %d (reads %#llx) drew otherwise after a change of %#llx", c.key,
                      static_cast<unsigned long long>(frame_part_reads(c.key)),
                      static_cast<unsigned long long>(c.changed));
        write_text_to_log_file(line);
        // a path: the line is also added there, for a run of tests in copies of the run folder
        if (std::strchr(kept_parts_check(), '/'))
            if (FILE* f = std::fopen(kept_parts_check(), "a")) {
                std::fprintf(f, "%s\n", line);
                std::fclose(f);
            }
    }
    g_checked.clear();
    for (const int key : g_blinking) {
        UnseenBlink& b = g_blink[key];
        if (std::find(g_blink_redrawn.begin(), g_blink_redrawn.end(), key) != g_blink_redrawn.end()) {
            // recorded again for the blink alone: what changed is what the blink changes (with
            // the phase as it was, nothing changed tells nothing)
            gfx::part_changes(key, b.boxes);
            if (gfx::part_changed_visibly(key))
                b.unseen = false;
            else if (!b.boxes.empty() || b.phase != b.phase_before)
                b.unseen = true;
        } else {
            b.unseen = blink_still_unseen(key);
        }
    }
    g_blink_redrawn.clear();
    const bool seen =
        std::any_of(g_blinking.begin(), g_blinking.end(), [](int key) { return !g_blink[key].unseen; });
    g_blinking.clear();
    return seen || g_frame_blinks;
}

void frame_part(int key, void (*painter)()) {
    const bool known = key >= 0 && key < PART_KEYS;
    // A change of the show does not record again a part the last frame hid whole under the windows
    // in front, while they stand: none of it can show (input records everything).
    const bool hidden =
        known && g_plan.record_all && !g_plan.for_input && g_windows_stand && gfx::part_hidden(key);
    // Nor one that reads none of the tables told changed (its commands are those of the last pass).
    const bool unread = known && g_plan.record_all && !g_plan.for_input && g_windows_stand &&
                        (g_plan.changed & frame_part_reads(key)) == 0;
    const bool due_for_blink = g_plan.ticked && g_part_blinks[key] && !g_blink[key].unseen;
    // OMBRELUX_CHECK_KEPT_PARTS: such a part is recorded anyway, and the log tells if it differs
    static const bool check_kept = kept_parts_check() != nullptr;
    const bool checked = check_kept && unread && !hidden && !due_for_blink && !g_part_blinks[key];
    const bool keep = known && !checked && (hidden || ((!g_plan.record_all || unread) && !due_for_blink));
    if (checked) g_checked.push_back({key, g_plan.changed});
    if (!gfx::part_begin(key, keep)) {
        if (known && g_part_blinks[key]) g_blinking.push_back(key);
        if (hidden) g_kept_hidden.push_back(key);
        return;
    }
    read_what_every_tick_changes = false;
    painter();
    gfx::part_end();
    if (!known) {
        g_frame_blinks = g_frame_blinks || read_what_every_tick_changes;
        return;
    }
    g_part_blinks[key] = read_what_every_tick_changes;
    g_blink[key].phase_before = g_blink[key].phase;
    g_blink[key].phase = alpha_blinker.shown; // read as the painters do not: it is not shown
    if (!read_what_every_tick_changes) {
        g_blink[key].unseen = false;
        return;
    }
    g_blinking.push_back(key);
    if (!g_plan.record_all || unread) g_blink_redrawn.push_back(key);
}

static void status_area() {
    RetourInfos(680, 40);
    main_screen_pass(grand_master_pass, GRAND_MASTER_X, GRAND_MASTER_Y);
    show_windows_list_id(1100, 50);
    char t[16];
    petitchiffre.Print(versionis, 680, 195);
    petitchiffre.Print("Focus: ", 680, 220);
    std::snprintf(t, sizeof t, "%d", window_focus_id.load());
    petitchiffre.Print(t, 720, 220);
    petitchiffre.Print("Over Window: ", 680, 230);
    std::snprintf(t, sizeof t, "%d", index_over_A_window ? 1 : 0);
    petitchiffre.Print(t, 770, 230);
    petitchiffre.Print("Debug: ", 760, 220);
    print_buffer(petitchiffre, string_debug, 800, 220);

    gfx::rect_fill(680, 240, 270, 40, CouleurBlind.WithAlpha(0.5f), 5);
    gfx::rect_outline(680, 240, 270, 40, CouleurLigne, 5, 1);
    petitchiffre.Print("Last_save / SAVE:", 685, 255);
    print_buffer(petitchiffre, my_show_is_coming_from, 685, 270);

    // A latch that is off reads no blink: its box is transparent whatever the phase.
    gfx::rect_fill(970, 240, 55, 15, CouleurBlind.WithAlpha(index_false_shift ? 1.0f * alpha_blinker : 0.0f));
    gfx::rect_outline(970, 240, 55, 15, CouleurLigne.WithAlpha(0.5f), 0, 1);
    petitchiffre.Print("F-Shift", 975, 252);
    gfx::rect_fill(970, 265, 55, 15,
                   CouleurBlind.WithAlpha(index_false_control ? 1.0f * alpha_blinker : 0.0f));
    gfx::rect_outline(970, 265, 55, 15, CouleurLigne.WithAlpha(0.5f), 0, 1);
    petitchiffre.Print("F-Ctrl", 980, 277);
}

void (*main_part_painter(int key))() {
    switch (key) {
    case PART_CHANNELS: return channel_space;
    case PART_STATUS: return status_area;
    case PART_MENU_BAR: return [] { main_screen_pass(channel_menu_bar_pass, ChannelXMenu, ChannelYMenu); };
    case PART_TYPED_ENTRY: return typed_entry_box;
    case PART_POINTER: return DoMouse;
    default: return nullptr;
    }
}

// The windows of this pass as they stand, and whether they stand as in the last one.
void place_windows(const int32_t (&stack)[NB_WINDOW_SLOTS]) {
    g_placed.clear();
    for (int i = NB_WINDOW_SLOTS_USED; i >= 0; --i) {
        const WindowRow* r =
            stack[i] >= FIRST_WINDOW_ID && stack[i] <= LAST_WINDOW_ID ? window_row(stack[i]) : nullptr;
        if (!r || !window_row_painted(*r)) continue;
        const WindowSize size = window_size(stack[i]);
        g_placed.push_back({stack[i], *r->x, *r->y, size.w, size.h});
    }
    g_placed.push_back({0, gfx::screen_width(), gfx::screen_height(), 0, 0});
    g_windows_stand = g_placed == g_placed_before;
    std::swap(g_placed, g_placed_before);
}

void Boxes() {
    // Back to front: entry 0, the focused window, is painted last, on top.
    int32_t stack[NB_WINDOW_SLOTS];
    window_stack_copy(stack);
    place_windows(stack);

    frame_part(PART_CHANNELS, main_part_painter(PART_CHANNELS));
    let_waiting_ticks_through();
    frame_part(PART_STATUS, main_part_painter(PART_STATUS));
    for (int i = NB_WINDOW_SLOTS_USED; i >= 0; --i)
        if (stack[i] >= FIRST_WINDOW_ID && stack[i] <= LAST_WINDOW_ID) {
            paint_window(stack[i]);
            gfx::read_input_between(); // a key typed meanwhile waits for one painter at most
            let_waiting_ticks_through();
        }

    frame_part(PART_MENU_BAR, main_part_painter(PART_MENU_BAR)); // over the windows
    frame_part(PART_TYPED_ENTRY, main_part_painter(PART_TYPED_ENTRY));
}

void DoMouse() {
    const float mx = static_cast<float>(ui_mouse_x()), my = static_cast<float>(ui_mouse_y());
    const Rgba orange(1.0f, 127 / 255.0f, 0), dark_red(125 / 255.0f, 0, 0);
    const gfx::Point a{mx - 1, my - 1}, b{mx + 20, my + 30}, c{mx + 30, my + 10};
    gfx::triangle_shaded(a, orange, b, dark_red, c, dark_red);
    gfx::line(a.x, a.y, b.x, b.y, CouleurLigne, 2);
    gfx::line(b.x, b.y, c.x, c.y, CouleurLigne, 2);
    gfx::line(c.x, c.y, a.x, a.y, CouleurLigne, 2);
    if (Midi_Faders_Affectation_Type != 0) print_buffer(neuromoyen, string_shortview_midi, mx - 20, my + 40);
}

void main_actions_on_screen() {
    g_frame_blinks = false;
    g_blinking.clear();
    g_checked.clear();
    g_blink_redrawn.clear();
    gfx::canvas_fill(CouleurFond);
    if (!index_writing_curve) Boxes();
    if (core_do_calculations[3] == 1) trichro_back_buffer(157, 275, 125, 15);
    frame_part(PART_POINTER, main_part_painter(PART_POINTER));
    g_plan = Plan{}; // a plan serves one pass
                     // previous_ch_selected follows last_ch_selected here once the channel grid keeps it.
}
