// The MIDI tab of the configuration window: three page buttons and the pages "MIDI DEVICES"
// (the system's MIDI ports, connected to the console or not), "OPTIONS / PRESETS" (input
// options, Launchpad colours, the change-reaction editor, the MIDI clock) and "MIDI AFFECT"
// (learn settings, the typed learn signal, the learn button's own assignment, the history).
// Main thread, in the paint pass (the tables' lock held). Each part has a painter and a click
// logic reading one geometry, relative to the origin the configuration window gives.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "control/launchpad.h"
#include "windows/control/midi_pages.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "control/midi_clock.h"
#include "windows/control/midi_clock_window.h"
#include "core/names.h"
#include "platform/gfx/gfx.h"
#include "platform/midi/midi_port.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {
// Takes the page's origin and a box relative to it, so a logic function and its painter can share
// the same ControlBox.
bool clicked(int x, int y, ControlBox b) {
    return window_has_focus(WINDOW_CONFIG) && fresh_click() && b.over(x, y);
}
// Compares squared distances, which needs no square root. The rim itself is outside: with r = 12,
// a point 12 pixels to the right gives 144 < 144, which is false.
bool over_circle(int cx, int cy, int r) {
    const int dx = ui_mouse_x() - cx, dy = ui_mouse_y() - cy;
    return dx * dx + dy * dy < r * r;
}
void print(const gfx::TextRenderer& font, std::string_view text, int x, int y) { font.Print(text, x, y); }
// Stops at the field's size, so a text that fills its field without a closing zero is not read
// past its end.
std::string_view text_of(const char* s, size_t size) { return {s, strnlen(s, size)}; }

// The typed entry as an integer, emptied; false when nothing was typed.
bool take_typed_integer(int* n) {
    // When nothing is typed *n keeps its value, so callers must look at the result before using
    // it. On success the entry is emptied whatever the number is, and range checks are left to the
    // caller.
    if (!typed_entry_is_present()) return false;
    *n = typed_integer();
    reset_numeric_entry();
    return true;
}

// ---- page buttons ----
constexpr const char* page_names[3] = {"MIDI DEVICES", "OPTIONS / PRESETS", "MIDI AFFECT"};
constexpr ControlBox page_button(int i) { return {150 * i, 1, 140, 35}; }

// ---- devices ----
constexpr ControlBox device_panel(bool out) { return {out ? 420 : 15, 40, 400, 240}; }
constexpr int DEVICE_ROWS = 16;
// Rows 0..7 in a first column, 8..15 200 pixels to the right, 30 apart.
constexpr ControlBox device_row(bool out, int r) {
    // Row 9 of the outputs, for example, is in the second column and second line: x = 420 + 5 +
    // 200 = 625 and y = 40 + 30 + 30 = 100.
    const ControlBox p = device_panel(out);
    return {p.x + 5 + 200 * (r / 8), p.y + 30 + 30 * (r % 8), 190, 25};
}
constexpr ControlBox rescan_button{720, 0, 70, 25};

// The ports behind the rows, read again on a click and otherwise twice a second (opening a
// helper client at every frame would load the sound server).
std::vector<midi_port::PortName> g_inputs, g_outputs;
// Starts at the clock's epoch, so the first paint normally finds the list older than its limit and
// reads the ports.
std::chrono::steady_clock::time_point g_listed{};

// Copies the ports into the fixed tables the painter reads. No port is skipped, so slot i is
// ports[i], and midi_list_and_choose_devices relies on this when it uses a slot number as an index
// into g_inputs or g_outputs.
void fill_slots(const std::vector<midi_port::PortName>& ports, bool inputs,
                char (*names)[MIDI_DEVICE_NAME_SIZE], bool* connected, int* count) {
    *count = 0;
    for (const auto& p : ports) {
        // Ports beyond the last slot are left out, which keeps the writes below within the tables.
        if (*count >= MIDI_DEVICE_SLOTS) break;
        // A name is cut to 32 characters within its field.
        std::snprintf(names[*count], MIDI_DEVICE_NAME_SIZE, "%.32s", p.name.c_str());
        // The direction matters: an input row shows whether the port feeds the console, an output
        // row whether the console feeds the port.
        connected[*count] = inputs ? p.feeds_console : p.fed_by_console;
        ++*count;
    }
}

void list_ports() {
    g_inputs.clear();
    g_outputs.clear();
    for (auto& p : midi_port::list_ports()) {
        // The console's own ports are left out, so it cannot be offered a connection to itself.
        if (p.own) continue;
        // These are two separate tests because a port that is both source and sink belongs in both
        // lists.
        if (p.source) g_inputs.push_back(p);
        if (p.sink) g_outputs.push_back(p);
    }
}
} // namespace

// The rows are the system's ports in the order it lists them; a row clicked since the last
// listing has its connection to the console changed against a fresh list. A connection made or
// broken shows in the system's list only once the sound server has run its next cycle, which a
// busy machine delays: the row takes what was done at once.
int midi_list_and_choose_devices() {
    list_ports();
    for (int s = 0; s < MIDI_DEVICE_SLOTS; s++) {
        // The order of the conditions matters: the size test guards the index against a row that
        // has gone since the last listing, and the flag is flipped only when the connection call
        // reports success.
        if (do_connect_in[s] && s < (int)g_inputs.size() &&
            midi_port::set_console_connection(g_inputs[s].name, true, !g_inputs[s].feeds_console))
            g_inputs[s].feeds_console = !g_inputs[s].feeds_console;
        if (do_connect_out[s] && s < (int)g_outputs.size() &&
            midi_port::set_console_connection(g_outputs[s].name, false, !g_outputs[s].fed_by_console))
            g_outputs[s].fed_by_console = !g_outputs[s].fed_by_console;
        // Requests are cleared whether they succeeded or not, so a failed one is not tried again
        // at the next listing.
        do_connect_in[s] = do_connect_out[s] = 0;
    }
    // Filled after the flips above, so the tables carry the new connection state to the painter at
    // once.
    fill_slots(g_inputs, true, tableau_peripheriques_in, midi_in_is_connected, &compt_midi_in);
    fill_slots(g_outputs, false, tableau_peripheriques_out, midi_out_is_connected, &compt_midi_out);
    // Restarts the half-second wait of devices_paint, so a listing caused by a click delays the
    // next periodic one.
    g_listed = std::chrono::steady_clock::now();
    return 0;
}

namespace {
void devices_logic(int x, int y) {
    for (int out = 0; out < 2; out++) {
        const int count = out ? compt_midi_out : compt_midi_in;
        // The painter draws no rows in this case either, so there is nothing to click.
        if (count > DEVICE_ROWS) continue;
        for (int r = 0; r < count; r++) {
            if (!clicked(x, y, device_row(out, r))) continue;
            (out ? do_connect_out : do_connect_in)[r] = 1;
            take_click();
            // Carries out the request just marked and rebuilds both lists. The loop must end here,
            // because count and the rows it was walking may have changed.
            midi_list_and_choose_devices();
            return;
        }
    }
    if (clicked(x, y, rescan_button)) {
        take_click();
        // The window pass holds the tables' lock, which the MIDI thread takes for each event:
        // closing the client here would wait for that thread forever. The main loop reopens it
        // outside the lock; the page lists the ports again meanwhile.
        request_midi_restart();
        midi_list_and_choose_devices();
    }
}

void devices_paint(int x, int y) {
    // As the check is in the painter, this periodic refresh runs only while the devices page is
    // being drawn.
    if (std::chrono::steady_clock::now() - g_listed > std::chrono::milliseconds(500))
        midi_list_and_choose_devices();
    for (int out = 0; out < 2; out++) {
        const ControlBox p = device_panel(out);
        gfx::rect_fill(x + p.x, y + p.y, p.w, p.h, CouleurFond, 5);
        const Rgba title = out ? CouleurBlind.WithAlpha(0.5f) : CouleurBleuProcedure;
        gfx::rect_fill(x + p.x + p.w - 80, y + p.y, 80, 20, title, 5);
        print(petitchiffre, out ? "OUTPUT" : "INPUT", x + p.x + p.w - 70, y + p.y + 14);
        const int count = out ? compt_midi_out : compt_midi_in;
        if (count > DEVICE_ROWS) continue; // more slots than rows: the list is not drawn
        for (int r = 0; r < count; r++) {
            const ControlBox b = device_row(out, r);
            if (b.over(x, y)) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurSurvol, 4);
            const bool connected = out ? midi_out_is_connected[r] : midi_in_is_connected[r];
            if (connected)
                gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, out ? CouleurBlind : CouleurLevel, 4, 2);
            const char* name = out ? tableau_peripheriques_out[r] : tableau_peripheriques_in[r];
            print(petitchiffre, text_of(name, MIDI_DEVICE_NAME_SIZE), x + b.x + 5, y + b.y + 16);
        }
    }
    gfx::rect_outline(x + rescan_button.x, y + rescan_button.y, rescan_button.w, rescan_button.h,
                      CouleurLigne, 5);
    if (rescan_button.over(x, y))
        gfx::rect_fill(x + rescan_button.x, y + rescan_button.y, 70, 25, CouleurSurvol, 5);
    print(petitchiffre, "Rescan", x + rescan_button.x + 12, y + rescan_button.y + 16);
}

// ---- options ----
struct Option {
    const char* label;
    // These are plain function pointers: the lambdas in the table capture nothing and work
    // directly on the global settings, whatever their type (bool, int or atomic).
    bool (*on)();
    void (*flip)();
};
// The position in this table is the row on screen. options_logic and options_paint both walk it
// with a fixed 8, so adding an entry means changing those loops as well.
const Option options[8] = {
    {"Key-On Vel 0 = Key-Off", [] { return cheat_key_off; }, [] { cheat_key_off = !cheat_key_off; }},
    {"Key-Off = Key-On Vel 0", [] { return cheat_key_off_to_key_on; },
     [] { cheat_key_off_to_key_on = !cheat_key_off_to_key_on; }},
    {"Auto-Desaffectation", [] { return index_midi_auto_desaffect != 0; },
     [] { index_midi_auto_desaffect = index_midi_auto_desaffect ? 0 : 1; }},
    {"Auto-demute", [] { return index_midi_auto_demute; },
     [] { index_midi_auto_demute = !index_midi_auto_demute; }},
    {"Mute on LFO", [] { return index_midi_mute_on_lfo != 0; },
     [] { index_midi_mute_on_lfo = index_midi_mute_on_lfo ? 0 : 1; }},
    {"Auto-mute Cuelist Speed", [] { return index_auto_mute_cuelist_speed; },
     [] { index_auto_mute_cuelist_speed = !index_auto_mute_cuelist_speed; }},
    {"To LAUNCHPAD", [] { return enable_launchpad.load(); },
     [] {
         // The pages run in the window pass, which holds the tables' lock the tick's refresh of
         // the record of lights takes: the reset is serialised with it already.
         enable_launchpad = !enable_launchpad;
         // The flag is set before the reset, and switching the option off does nothing more than
         // clear the flag.
         if (enable_launchpad) reset_launchpad();
     }},
    {"Midi THRU", [] { return index_midi_global_thruth; },
     [] { index_midi_global_thruth = !index_midi_global_thruth; }},
};
// Boxes are 30 apart, so option 7 spans y 255 to 275. The label baseline in options_paint, 57 + 30
// * i, is 12 below the top of its box.
constexpr ControlBox option_box(int i) { return {20, 45 + 30 * i, 55, 20}; }
// Each part's logic and painter must be given the same offsets, or clicks miss what is drawn.
// CLOCK_DX is also contained in the 770 of rafraichissement_clockwheel.
constexpr int LAUNCHPAD_DX = 230, LAUNCHPAD_DY = 60, REACTION_DX = 355, REACTION_DY = 70, CLOCK_DX = 570,
              CLOCK_DY = 55;

void options_logic(int x, int y) {
    for (int i = 0; i < 8; i++) {
        if (!clicked(x, y, option_box(i))) continue;
        options[i].flip();
        take_click();
        return;
    }
}

void options_paint(int x, int y) {
    print(petitpetitchiffrerouge, text_of(my_midi_original_string, MIDI_TEXT_SIZE), x + 470, y + 17);
    print(petitpetitchiffre, text_of(my_midi_string, MIDI_TEXT_SIZE), x + 500, y + 32);
    for (int i = 0; i < 8; i++) {
        const ControlBox b = option_box(i);
        if (options[i].on()) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurFader, 5);
        gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, b.over(x, y) ? CouleurSurvol : CouleurLigne, 5);
        print(petitchiffre, options[i].label, x + 80, y + 57 + 30 * i);
    }
}

// ---- Launchpad colours ----
constexpr ControlBox colour_box(int i) { return {45, 30 + 25 * i, 40, 20}; }
// The last of the six colour boxes ends at y 175, so this box sits 10 pixels below them.
constexpr ControlBox rows_box{45, 185, 40, 20};

// ---- change-reaction editor ----
constexpr int REACTIONS = 7;
// The index is the value stored in midi_change_vel_type, so reordering the names would change the
// meaning of stored settings.
constexpr const char* reaction_names[REACTIONS] = {"Normal 0-127",   "Inversed 127-0", "Toggle mode",
                                                   "KOn Vel0 =KOff", "KOff =KOn Vel0", "Pad To Trigger",
                                                   "CC Vel0 =Koff"};
constexpr int REACTION_ROWS = 10;
// The negative y puts this box above the editor's origin, in line with its title and clear of the
// rows.
constexpr ControlBox reaction_channel_box{110, -30, 80, 20};
constexpr ControlBox reaction_row(int r) { return {5, 20 * r, 140, 15}; }
constexpr int REACTION_SCROLL_X = 170, REACTION_MINUS_Y = 25, REACTION_PLUS_Y = 185, SCROLL_R = 12;

// Null means the row gets no coloured background; that covers reaction 0 and any value outside the
// known ones.
const Rgba* reaction_fill(int reaction) {
    switch (reaction) {
    case 1: return &CouleurLock;
    case 2: return &CouleurSurvol;
    case 3: return &CouleurYellow;
    case 4: return &CouleurSelection;
    case 5:
    case 6: return &CouleurBleuProcedure;
    default: return nullptr;
    }
}
// The clamped value is safe as a table index; the stored selection stays as it is until the
// channel box is clicked.
int edited_channel() { return std::clamp(change_vel_midichan_selected, 0, NB_MIDI_CHANNELS - 1); }

void reaction_logic(int x, int y) {
    // The scroll buttons act at every frame the button is held, focus or not.
    if (mouse_button == 1) {
        if (over_circle(x + REACTION_SCROLL_X, y + REACTION_MINUS_Y, SCROLL_R) && line_midi_changesignal > 0)
            line_midi_changesignal--;
        // The first row may scroll as far as the last pitch, and the rows below it are then blank.
        if (over_circle(x + REACTION_SCROLL_X, y + REACTION_PLUS_Y, SCROLL_R) &&
            line_midi_changesignal < NB_MIDI_PITCHES - 1)
            line_midi_changesignal++;
    }
    // Runs even when no button is held, so a position set elsewhere is brought into range before
    // it is used as a pitch index here and in reaction_paint.
    line_midi_changesignal = std::clamp(line_midi_changesignal, 0, NB_MIDI_PITCHES - 1);
    if (!fresh_click()) return;
    if (reaction_channel_box.over(x, y)) {
        // Steps through the channels and returns to 0 after the last one.
        change_vel_midichan_selected = edited_channel() < NB_MIDI_CHANNELS - 1 ? edited_channel() + 1 : 0;
        take_click();
        return;
    }
    for (int r = 0; r < REACTION_ROWS; r++) {
        const int pitch = line_midi_changesignal + r;
        const ControlBox b = reaction_row(r);
        // Only the first 110 of the 140 pixels drawn for a row react to a click, and rows past the
        // last pitch do not react.
        if (pitch >= NB_MIDI_PITCHES || !ControlBox{b.x, b.y, 110, b.h}.over(x, y)) continue;
        int& reaction = midi_change_vel_type[edited_channel()][pitch];
        // Goes 0, 1, up to 6 and back to 0. A stored value outside that range also goes to 0, so a
        // click repairs it.
        reaction = reaction >= 0 && reaction < REACTIONS - 1 ? reaction + 1 : 0;
        take_click();
        return;
    }
}

void reaction_paint(int x, int y) {
    print(neuromoyen, "Change Reaction :", x, y - 15);
    std::snprintf(string_midichan, sizeof string_midichan, "Midi Ch: %d", edited_channel());
    const ControlBox c = reaction_channel_box;
    gfx::rect_outline(x + c.x, y + c.y, c.w, c.h, c.over(x, y) ? CouleurSurvol : CouleurLigne, 4);
    print(petitchiffre, text_of(string_midichan, sizeof string_midichan), x + c.x + 5, y + c.y + 14);
    gfx::rect_fill(x, y, 190, 210, CouleurFond.WithAlpha(0.5f), 5);
    char text[48];
    for (int r = 0; r < REACTION_ROWS; r++) {
        const int pitch = line_midi_changesignal + r;
        if (pitch >= NB_MIDI_PITCHES) continue; // past the last pitch: blank
        const ControlBox b = reaction_row(r);
        const int reaction = midi_change_vel_type[edited_channel()][pitch];
        if (const Rgba* fill = reaction_fill(reaction)) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, *fill, 2);
        // A value outside the names is shown as "-" instead of being used as an index.
        std::snprintf(text, sizeof text, "%d: %s", pitch,
                      reaction >= 0 && reaction < REACTIONS ? reaction_names[reaction] : "-");
        print(petitchiffre, text, x + b.x + 3, y + b.y + 12);
    }
    for (int k = 0; k < 2; k++) {
        const int cy = y + (k ? REACTION_PLUS_Y : REACTION_MINUS_Y);
        // Uses the same test as reaction_logic, so the button is lit exactly in the frames when it
        // is held.
        if (mouse_button == 1 && over_circle(x + REACTION_SCROLL_X, cy, SCROLL_R))
            gfx::circle_fill(x + REACTION_SCROLL_X, cy, SCROLL_R, CouleurBlind);
        gfx::circle_outline(x + REACTION_SCROLL_X, cy, SCROLL_R, CouleurLigne);
        print(neuro, k ? "+" : "-", x + REACTION_SCROLL_X - 4, cy + 5);
    }
}

// ---- MIDI AFFECT ----
constexpr ControlBox fake_channel_box{90, 158, 70, 20}, fake_pitch_box{170, 158, 90, 20},
    fake_type_box{90, 198, 120, 20};
// Toggle 1 is at y 75, toggle 2 at 100 and toggle 3 at 125. Index 0 would give y 50, inside the
// serial way box.
constexpr ControlBox learn_toggle(int i) { return {10, 50 + 25 * i, 60, 15}; } // i = 1..3
constexpr ControlBox serial_way_box{10, 40, 60, 25};
// The column of miditable with the learn button's own assignment: row 0 is the type, row 1 the
// channel and row 2 the pitch.
constexpr int LEARN_BUTTON = 1625;
constexpr ControlBox learn_type_box{170, 243, 100, 20}, learn_channel_box{300, 243, 80, 20},
    learn_pitch_box{390, 243, 90, 20};
constexpr int HISTORY_DX = 575, HISTORY_DY = 10;

// One chain of alternatives, so a click changes at most one setting. A click on a field with
// nothing typed changes nothing but is still taken.
void affect_logic(int x, int y) {
    int n = 0;
    if (clicked(x, y, fake_channel_box)) {
        if (take_typed_integer(&n)) {
            fakemidichan = n;
            // A channel out of range falls back to 0 with a message: typing 16 gives 0. The pitch
            // field below falls back to 1 instead.
            if (n < 0 || n >= NB_MIDI_CHANNELS) {
                fakemidichan = 0;
                status_printf("A midi channel is from 0 to 15");
            }
        }
        take_click();
    } else if (clicked(x, y, fake_pitch_box)) {
        if (take_typed_integer(&n)) {
            fakemidipitch = n;
            if (n < 0 || n >= NB_MIDI_PITCHES) {
                fakemidipitch = 1;
                status_printf("A midi pitch is from 0 to 127");
            }
        }
        take_click();
    } else if (clicked(x, y, fake_type_box)) {
        // Goes from key on to key off to control change and back; any other stored type becomes
        // key on.
        fakemiditype = fakemiditype == MIDI_EVENT_KEY_ON    ? MIDI_EVENT_KEY_OFF
                       : fakemiditype == MIDI_EVENT_KEY_OFF ? MIDI_EVENT_CTRL_CHANGE
                                                            : MIDI_EVENT_KEY_ON;
        take_click();
    } else if (clicked(x, y, learn_toggle(1))) {
        index_midi_affectation_autoclose = !index_midi_affectation_autoclose;
        take_click();
    } else if (clicked(x, y, learn_toggle(2))) {
        // Toggles 2 and 3 share this one variable, so at most one of them is on. From mode 2 this
        // click gives 0 and not 1, so a second click is needed to reach mode 1.
        Midi_Faders_Affectation_Mode = Midi_Faders_Affectation_Mode == 0 ? 1 : 0;
        take_click();
    } else if (clicked(x, y, learn_toggle(3))) {
        // Unlike the toggle above, this one goes straight to its own mode from either 0 or 1.
        Midi_Faders_Affectation_Mode = Midi_Faders_Affectation_Mode == 2 ? 0 : 2;
        take_click();
    } else if (clicked(x, y, serial_way_box)) {
        toggle_numerical_midi_way = !toggle_numerical_midi_way;
        take_click();
    } else if (clicked(x, y, learn_type_box)) {
        // The reference makes the assignment below write into the table. This cycle has four
        // steps, as it includes the note type that the fake signal's cycle leaves out.
        int& type = miditable[0][LEARN_BUTTON];
        type = type == MIDI_EVENT_NOTE      ? MIDI_EVENT_KEY_ON
               : type == MIDI_EVENT_KEY_ON  ? MIDI_EVENT_KEY_OFF
               : type == MIDI_EVENT_KEY_OFF ? MIDI_EVENT_CTRL_CHANGE
                                            : MIDI_EVENT_NOTE;
        take_click();
    } else if (clicked(x, y, learn_channel_box) || clicked(x, y, learn_pitch_box)) {
        // One branch serves both fields, so the box under the pointer is tested again to choose
        // the limit and the table row.
        const bool channel = learn_channel_box.over(x, y);
        // A number past the field's range stays typed.
        if (typed_entry_is_present()) {
            n = typed_integer();
            if (n >= 0 && n <= (channel ? NB_MIDI_CHANNELS - 1 : NB_MIDI_PITCHES - 1)) {
                miditable[channel ? 1 : 2][LEARN_BUTTON] = n;
                reset_numeric_entry();
            }
        }
        take_click();
    }
}

void toggle_paint(int x, int y, ControlBox b, bool on) {
    if (on) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurFader, 4);
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, b.over(x, y) ? CouleurSurvol : CouleurLigne, 4);
}
void field_paint(int x, int y, ControlBox b, const char* text) {
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, b.over(x, y) ? CouleurSurvol : CouleurLigne, 4);
    print(petitchiffre, text, x + b.x + 5, y + b.y + 14);
}

void affect_paint(int x, int y) {
    char text[48];
    print(neuromoyen, "Numerical Serial Way", x + 90, y + 55);
    // Never drawn as on: both positions are valid choices, and the text inside tells which one is
    // active.
    toggle_paint(x, y, serial_way_box, false);
    print(petitchiffre, toggle_numerical_midi_way ? "Chan." : "Pitch", x + serial_way_box.x + 12,
          y + serial_way_box.y + 17);
    const char* toggle_labels[3] = {"Midi Affectation Auto-Close (recommanded)", "Clear !",
                                    "Fake Midi Input:"};
    // The three entries belong to learn_toggle(1) to learn_toggle(3), hence the i - 1 in the loop.
    const bool toggle_on[3] = {index_midi_affectation_autoclose, Midi_Faders_Affectation_Mode == 1,
                               Midi_Faders_Affectation_Mode == 2};
    for (int i = 1; i <= 3; i++) {
        toggle_paint(x, y, learn_toggle(i), toggle_on[i - 1]);
        print(petitchiffre, toggle_labels[i - 1], x + 90, y + 60 + 25 * i);
    }
    std::snprintf(text, sizeof text, "CH: %d", fakemidichan);
    field_paint(x, y, fake_channel_box, text);
    std::snprintf(text, sizeof text, "PITCH: %d", fakemidipitch);
    field_paint(x, y, fake_pitch_box, text);
    std::snprintf(text, sizeof text, "TYPE: %s", midi_type_name(fakemiditype, "-"));
    field_paint(x, y, fake_type_box, text);

    print(petitchiffre, "MIDI AFFECT Button:", x + 20, y + 255);
    field_paint(x, y, learn_type_box, midi_type_name(miditable[0][LEARN_BUTTON], "-"));
    std::snprintf(text, sizeof text, "CH.: %d", miditable[1][LEARN_BUTTON]);
    field_paint(x, y, learn_channel_box, text);
    std::snprintf(text, sizeof text, "Pitch: %d", miditable[2][LEARN_BUTTON]);
    field_paint(x, y, learn_pitch_box, text);
    print(petitchiffre, text_of(string_last_midi_id, MIDI_ID_TEXT_SIZE), x + 250, y + 55);
}

// ---- history ----
constexpr int HISTORY_LINES_SHOWN = 23, HISTORY_PLUS_Y = 100, HISTORY_MINUS_Y = 210, HISTORY_SCROLL_X = 220;
// Clamped at each use, so a stored position out of range cannot index outside the history tables.
int history_position() { return std::clamp(position_midi_historic, 0, MIDI_HISTORY_LINES - 1); }
constexpr ControlBox history_line(int l) {
    return {-30, 20 + 10 * l, 240, 10};
} // line l = 1..23 above its baseline

void history_logic(int x, int y) {
    if (!window_has_focus(WINDOW_CONFIG) || !fresh_click()) return;
    if (over_circle(x + HISTORY_SCROLL_X, y + HISTORY_PLUS_Y, SCROLL_R)) {
        // Starts from the clamped position, so one click on a position out of range already gives
        // a valid one.
        position_midi_historic = std::min(history_position() + 1, MIDI_HISTORY_LINES - 1);
        take_click();
        return;
    }
    if (over_circle(x + HISTORY_SCROLL_X, y + HISTORY_MINUS_Y, SCROLL_R)) {
        position_midi_historic = std::max(history_position() - 1, 0);
        take_click();
        return;
    }
    const int position = history_position();
    // Lists the entries before the current position, newest index first, and stops before entry 0:
    // position 5 gives 4, 3, 2, 1. history_paint uses the same condition, so a line can be clicked
    // only where it is drawn.
    for (int l = 1; l <= HISTORY_LINES_SHOWN && position - l > 0; l++) {
        if (!history_line(l).over(x, y)) continue;
        const int* signal = midi_historic_data[position - l];
        // Picking a line copies its type, channel and pitch into the current signal and rewrites
        // my_midi_string, the text options_paint also prints.
        istyp = signal[0];
        ischan = signal[1];
        ispitch = signal[2];
        std::snprintf(my_midi_string, sizeof my_midi_string, "Type: %s Ch: %d Pitch: %d",
                      midi_type_name(istyp, "-"), ischan, ispitch);
        take_click();
        return;
    }
}

void history_paint(int x, int y) {
    gfx::rect_fill(x - 30, y, 275, 275, CouleurFond.WithAlpha(0.5f), 7.5f);
    const int position = history_position();
    print(petitchiffre, ">>", x - 25, y + 20);
    // The current position has its own line at the top, marked ">>", and is not one of the lines
    // that can be clicked.
    print(petitchiffre, text_of(midi_historic[position], MIDI_TEXT_SIZE), x, y + 20);
    char number[12];
    for (int l = 1; l <= HISTORY_LINES_SHOWN && position - l > 0; l++) {
        const ControlBox b = history_line(l);
        if (b.over(x, y)) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurSurvol, 2);
        std::snprintf(number, sizeof number, "%d", position - l);
        print(petitpetitchiffre, number, x - 25, y + 30 + 10 * l);
        print(petitpetitchiffre, text_of(midi_historic[position - l], MIDI_TEXT_SIZE), x, y + 30 + 10 * l);
    }
    for (int k = 0; k < 2; k++) {
        // The plus button, towards higher positions, is the upper one here, while in the reaction
        // editor the minus is on top.
        const int cy = y + (k ? HISTORY_MINUS_Y : HISTORY_PLUS_Y);
        gfx::circle_outline(x + HISTORY_SCROLL_X, cy, SCROLL_R, CouleurLigne);
        print(neuro, k ? "-" : "+", x + HISTORY_SCROLL_X - 4, cy + 5);
    }
}

void colours_logic(int x, int y) {
    if (clicked(x, y, rows_box)) {
        int n = 0;
        // A number out of range is brought to the nearest limit and not refused: 12 gives 8 and 0
        // gives 1.
        if (take_typed_integer(&n)) chaser_midi_rows = std::clamp(n, 1, 8);
        take_click();
    }
    for (int i = 0; i < 6; i++) {
        if (!clicked(x, y, colour_box(i))) continue;
        int n = 0;
        // take_typed_integer has already emptied the entry, so a number above 127 is dropped and
        // the colour stays as it was.
        if (take_typed_integer(&n) && n >= 0 && n <= 127) {
            launchpad_color[i] = n;
            // Called after the new value is stored, and only when a value was accepted.
            refresh_launchpad_color_callibration();
        }
        take_click();
    }
}

void colours_paint(int x, int y) {
    char text[16];
    print(neuromoyen, "Launchpad", x, y);
    print(petitchiffre, "Colors", x, y + 15);
    for (int i = 0; i < 6; i++) {
        const ControlBox b = colour_box(i);
        // Labels count from 1 while launchpad_color counts from 0.
        std::snprintf(text, sizeof text, "Col.%d", i + 1);
        print(petitchiffre, text, x, y + b.y + 14);
        gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurFond.WithAlpha(0.5f), 5);
        if (b.over(x, y)) gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLigne, 5);
        std::snprintf(text, sizeof text, "%d", launchpad_color[i]);
        print(petitchiffre, text, x + b.x + 10, y + b.y + 14);
    }
    print(petitchiffre, "Chaser:", x, y + rows_box.y + 5);
    print(petitchiffre, "Rows", x, y + rows_box.y + 17);
    gfx::rect_fill(x + rows_box.x, y + rows_box.y, rows_box.w, rows_box.h, CouleurFond.WithAlpha(0.5f), 5);
    if (rows_box.over(x, y))
        gfx::rect_outline(x + rows_box.x, y + rows_box.y, rows_box.w, rows_box.h, CouleurLigne, 5);
    std::snprintf(text, sizeof text, "%d", chaser_midi_rows);
    print(petitchiffre, text, x + rows_box.x + 10, y + rows_box.y + 14);
}

// The three parts get the offsets that options_page_paint uses. The clock is missing here because
// midi_clock_part handles its clicks while painting.
void options_page_logic(int x, int y) {
    options_logic(x, y);
    colours_logic(x + LAUNCHPAD_DX, y + LAUNCHPAD_DY);
    reaction_logic(x + REACTION_DX, y + REACTION_DY);
}
void options_page_paint(int x, int y) {
    options_paint(x, y);
    colours_paint(x + LAUNCHPAD_DX, y + LAUNCHPAD_DY);
    reaction_paint(x + REACTION_DX, y + REACTION_DY);
    midi_clock_part(x + CLOCK_DX, y + CLOCK_DY); // the clock part takes its own clicks
}
// Both parts see the same click; their boxes lie in different areas of the page, the history
// starting from HISTORY_DX.
void affect_page_logic(int x, int y) {
    affect_logic(x, y);
    history_logic(x + HISTORY_DX, y + HISTORY_DY);
}
void affect_page_paint(int x, int y) {
    affect_paint(x, y);
    history_paint(x + HISTORY_DX, y + HISTORY_DY);
}
// Added by midi_config_logic and midi_config_paint alike; midipage_devices uses the origin it is
// given without it.
constexpr int DEVICES_DY = 10;
} // namespace

// Logic runs before the painter, so a click is visible in the same frame. The other combined
// functions below keep this order.
int midi_historic_part(int x, int y) {
    history_logic(x, y);
    history_paint(x, y);
    return 0;
}
int midi_change_signal(int x, int y) {
    reaction_logic(x, y);
    reaction_paint(x, y);
    return 0;
}
int midi_launchpad_colors(int x, int y) {
    colours_logic(x, y);
    colours_paint(x, y);
    return 0;
}

// The last two arguments are ignored, here and in the other page functions that take four.
int midipage_devices(int x, int y, int, int) {
    devices_logic(x, y);
    devices_paint(x, y);
    return 0;
}

int midipage_preset_and_options(int x, int y, int, int) {
    options_page_logic(x, y);
    options_page_paint(x, y);
    return 0;
}

int midipage_affectation(int x, int y, int, int) {
    affect_page_logic(x, y);
    affect_page_paint(x, y);
    return 0;
}

void midi_config_logic(int x, int y) {
    for (int i = 0; i < 3; i++) {
        if (!clicked(x, y, page_button(i))) continue;
        // Returns right after the switch, so the click that chose a page is not also offered to
        // that page's controls.
        midi_page = i;
        take_click();
        return;
    }
    // With any other midi_page value, only the three page buttons stay active; midi_config_paint
    // treats it the same way.
    switch (midi_page) {
    case 0: devices_logic(x, y + DEVICES_DY); break;
    case 1: options_page_logic(x, y); break;
    case 2: affect_page_logic(x, y); break;
    default: break;
    }
}

void midi_config_paint(int x, int y) {
    for (int i = 0; i < 3; i++) {
        const ControlBox b = page_button(i);
        // The button under the pointer is only drawn more opaque; the outline on the next line
        // marks the open page.
        gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurFond.WithAlpha(b.over(x, y) ? 0.5f : 0.2f), 5);
        if (midi_page == i) gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLigne, 5);
        print(petitchiffre, page_names[i], x + b.x + 10, y + b.y + 22);
    }
    switch (midi_page) {
    case 0: devices_paint(x, y + DEVICES_DY); break;
    case 1: options_page_paint(x, y); break;
    case 2: affect_page_paint(x, y); break;
    default: break;
    }
}

// As logic comes first, a click on a page button already shows the new page in this frame.
int do_midi_config(int x, int y, int, int) {
    midi_config_logic(x, y);
    midi_config_paint(x, y);
    return 0;
}
