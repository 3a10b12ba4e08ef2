// The echo window (913): the 24 preset buttons, the five commands, the fader and strip position
// fields, Affect To Dock, the level/ground switch, the three physics sliders with their MIDI-out
// switches, and the 15-channel strip (Echo_Aera) where levels and grounds are drawn by hand.
// echo_window paints (main thread); do_logical_echo_window takes the clicks (fast input tick,
// the engine tick's thread). Both read the one geometry below.
#include "windows/motion/windows.h"
#include <algorithm>
#include <cstdio>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "motion/echo.h"
#include "windows/motion/window_parts.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

namespace {

constexpr int MIDI_FIRST_PRESET = 1663, MIDI_LAST_PRESET = 1685; // presets 1..23; the 24th has no id
constexpr int MIDI_FIRST_COMMAND = 1686, MIDI_PREVIOUS = 1691, MIDI_NEXT = 1692, MIDI_FIRST_SLIDER = 1693,
              MIDI_LEVEL_GROUND = 1696;
constexpr int PRESET_COLUMNS = 8, NB_COMMANDS = 5;
constexpr int LAST_STRIP_POSITION = ECHO_CHANNELS - 15; // 497: channels 498..512 shown
constexpr int STRIP_X = 155, STRIP_Y = 95, STRIP_HEIGHT = 127;

// Window boxes, ends included.
constexpr ControlBox EDIT{610, 10, 50, 20, Edges::closed};
constexpr ControlBox preset_box(int p) {
    return {180 + 40 * (p % PRESET_COLUMNS), 10 + 25 * (p / PRESET_COLUMNS), 30, 20, Edges::closed};
}
constexpr ControlBox STRIP_POSITION{615, 65, 40, 20, Edges::closed};
constexpr ControlBox command_box(int i) {
    return {30, 50 + 30 * i, 115, 30, Edges::closed};
} // drawn from x + 10
constexpr ControlBox FADER_FIELD{70, 200, 45, 35, Edges::closed};
constexpr ControlBox AFFECT{10, 245, 110, 20, Edges::closed};
constexpr ControlBox LEVEL_GROUND{500, 10, 70, 20, Edges::closed};
constexpr ControlBox slider_box(int k) { return {155 + 180 * k, 255, 130, 10, Edges::closed}; }
constexpr ControlBox midi_out_box(int k) { return {290 + 180 * k, 260, 10, 15, Edges::closed}; }
// Strip boxes, from the strip origin.
constexpr ControlBox column_box(int k) { return {25 + 30 * k, -5, 30, 140, Edges::closed}; }
constexpr ControlBox PREVIOUS{1, 1, 23, 125, Edges::closed};
constexpr ControlBox NEXT{476, 1, 23, 125, Edges::closed};

const char* const command_names[NB_COMMANDS] = {"ECHO FADER", "SNAP FADER", "BOUNCE !", "SNAP-KILL-BOUNCE",
                                                "GET BACK FADER"};
bool on(const ControlBox& b, int x, int y) { return mouse_released == 0 && b.over(x, y); }

// The selection and the strip position as indexes: a damaged show or a banger may hold others.
int selected() { return std::clamp(echo_selected, 0, NB_ECHO_PRESETS - 1); }
int strip_position(int e) { return std::clamp(echo_grid_channel_position[e], 0, LAST_STRIP_POSITION); }
int fader_of(int e) { return echo_pointing_fader_num[e] - 1; } // the operations refuse one outside 0..47
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }
int shown_level(float v) { return static_cast<int>(unit(v) * (dmx_view == 1 ? 255 : 100)); }

const char* slider_label(int e, int k, char* text, int size) {
    const char* const formats[3] = {"Gravity:     %.2f", "Mass:        %.2f", "Energy: %.2f"};
    std::snprintf(text, size, formats[k], echo_global_params[e][k]);
    return text;
}

// ---- MIDI learn ----

bool learned_solo(const ControlBox& b, int id, int x, int y) {
    if (!midi_learn_armed() || !on(b, x, y)) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}

// A preset button learns one id, or in the series kind the clicked id and the seven after it,
// cut at the last preset's: the ids beyond are the commands', which keep their assignments.
void learn_preset(int preset) {
    constexpr int BEYOND = MIDI_LAST_PRESET + 1, REACH = 7;
    int kept[REACH][MIDI_TABLE_ROWS];
    unsigned char kept_lights[REACH];
    for (int i = 0; i < REACH; i++) {
        for (int f = 0; f < MIDI_TABLE_ROWS; f++) kept[i][f] = miditable[f][BEYOND + i];
        kept_lights[i] = midi_launchpad_state[BEYOND + i];
    }
    const int id = MIDI_FIRST_PRESET + preset, kind = Midi_Faders_Affectation_Type;
    attribute_midi_to_control(id, kind, Midi_Faders_Affectation_Mode);
    const int last = kind == 2 ? id + REACH : id;
    for (int other = BEYOND; other <= last; other++) {
        for (int f = 0; f < MIDI_TABLE_ROWS; f++) miditable[f][other] = kept[other - BEYOND][f];
        midi_launchpad_state[other] = kept_lights[other - BEYOND];
    }
}

// A learnable control of the window under the pointer while learn is armed: outlined, with its
// assignment described.
struct Learnable {
    ControlBox box;
    int id;
    char label[32];
    bool strip = false; // measured from the strip origin
};
int learnables(int e, Learnable out[40]) {
    int n = 0;
    for (int p = 0; MIDI_FIRST_PRESET + p <= MIDI_LAST_PRESET; p++) {
        out[n] = {preset_box(p), MIDI_FIRST_PRESET + p, ""};
        std::snprintf(out[n++].label, sizeof out[0].label, "Echo Preset %d", p + 1);
    }
    for (int i = 0; i < NB_COMMANDS; i++) {
        out[n] = {command_box(i), MIDI_FIRST_COMMAND + i, ""};
        std::snprintf(out[n++].label, sizeof out[0].label, "%s", command_names[i]);
    }
    for (int k = 0; k < 3; k++) {
        out[n] = {slider_box(k), MIDI_FIRST_SLIDER + k, ""};
        slider_label(e, k, out[n++].label, sizeof out[0].label);
    }
    out[n++] = {LEVEL_GROUND, MIDI_LEVEL_GROUND, "", false};
    std::snprintf(out[n - 1].label, sizeof out[0].label, "%s",
                  echo_channel_manipulate_mode[e] ? "CH.GROUND" : "CH.LEVEL");
    out[n++] = {PREVIOUS, MIDI_PREVIOUS, "Echo Previous Chan", true};
    out[n++] = {NEXT, MIDI_NEXT, "Echo next Chan", true};
    return n;
}

void paint_learn(int x, int y, int e) {
    if (!midi_learn_armed() || !window_has_focus(WINDOW_ECHO)) return;
    Learnable rows[40];
    const int n = learnables(e, rows);
    for (int i = 0; i < n; i++) {
        const int ox = rows[i].strip ? x + STRIP_X : x, oy = rows[i].strip ? y + STRIP_Y : y;
        if (!rows[i].box.over(ox, oy)) continue;
        const ControlBox& b = rows[i].box;
        gfx::rect_outline(ox + b.x, oy + b.y, b.w, b.h, CouleurBlind, 0, 2);
        show_type_midi(rows[i].id, rows[i].label);
        return;
    }
}

// ---- painter pieces ----

void button(int x, int y, int bx, int by, int w, int h, bool lit, const char* label, float roundness = 4) {
    if (lit) gfx::rect_fill(x + bx, y + by, w, h, CouleurFader, roundness);
    gfx::rect_outline(x + bx, y + by, w, h, CouleurLigne, roundness);
    print(petitchiffre, label, x + bx + 5, y + by + h - 5);
}

void paint_presets(int x, int y, int e) {
    char number[8];
    for (int p = 0; p < NB_ECHO_PRESETS; p++) {
        const ControlBox b = preset_box(p);
        std::snprintf(number, sizeof number, "%d", p + 1);
        button(x, y, b.x, b.y, 30, 15, p == e, number);
    }
}

void paint_read_outs(int x, int y, int e) {
    const int i = std::clamp(echo_over_channel, 0, ECHO_CHANNELS - 1);
    print_int(neuro, i + 1, x + 625, y + 55);
    char text[48];
    const float level = echo_levels[e][0][i], ground = echo_levels[e][1][i];
    std::snprintf(text, sizeof text, "Level %.2f - %d", level, shown_level(level));
    print(petitchiffre, text, x + 500, y + 45);
    std::snprintf(text, sizeof text, "Ground %.2f - %d", ground, shown_level(ground));
    print(petitchiffre, text, x + 500, y + 70);
    gfx::rect_outline(x + STRIP_POSITION.x, y + STRIP_POSITION.y, STRIP_POSITION.w, STRIP_POSITION.h,
                      CouleurLigne);
    print_int(petitchiffre, strip_position(e) + 1, x + 620, y + 80);
}

void paint_commands(int x, int y, int e) {
    const bool lit[NB_COMMANDS] = {echo_is_echo_mode[e], false, do_bounce[e], false, false};
    for (int i = 0; i < NB_COMMANDS; i++) button(x, y, 10, 50 + 30 * i, 115, 20, lit[i], command_names[i], 7);
    print(petitchiffre, "FADER", x + 10, y + 218);
    gfx::rect_outline(x + FADER_FIELD.x, y + FADER_FIELD.y, FADER_FIELD.w, FADER_FIELD.h, CouleurLigne);
    print_int(neuro, echo_pointing_fader_num[e], x + FADER_FIELD.x + 10, y + FADER_FIELD.y + 24);
    button(x, y, AFFECT.x, AFFECT.y, AFFECT.w, AFFECT.h, index_affect_echo_to_dock, "Affect To Dock");
    button(x, y, EDIT.x, EDIT.y, EDIT.w, EDIT.h, index_enable_edit_echo, "edit");
    const bool grounds = echo_channel_manipulate_mode[e];
    gfx::rect_fill(x + LEVEL_GROUND.x, y + LEVEL_GROUND.y, LEVEL_GROUND.w, LEVEL_GROUND.h,
                   grounds ? CouleurLevel : CouleurFader, 4);
    button(x, y, LEVEL_GROUND.x, LEVEL_GROUND.y, LEVEL_GROUND.w, LEVEL_GROUND.h, false,
           grounds ? "CH.GRND" : "CH.LEVEL");
}

void paint_sliders(int x, int y, int e) {
    char text[32];
    for (int k = 0; k < 3; k++) {
        const ControlBox b = slider_box(k);
        const float v = unit(echo_global_params[e][k]);
        print(petitchiffre, slider_label(e, k, text, sizeof text), x + b.x, y + 250);
        print_int(petitchiffre, static_cast<int>(v * 127), x + b.x + 105, y + 250);
        gfx::rect_fill(x + b.x, y + b.y, v * 127, b.h, CouleurFader);
        gfx::rect_outline(x + b.x, y + b.y, 127, b.h, CouleurLigne);
        const int cx = x + 295 + 180 * k, cy = y + 267;
        if (midi_send_out[MIDI_FIRST_SLIDER + k]) gfx::circle_fill(cx, cy, 5, CouleurBlind);
        gfx::circle_outline(cx, cy, 5, CouleurLigne);
    }
}

// ---- click pieces: each returns true when it took the click ----

bool preset_clicked(int x, int y) {
    for (int p = 0; p < NB_ECHO_PRESETS; p++) {
        if (!on(preset_box(p), x, y)) continue;
        // The 24th preset has no MIDI id: it takes no part in learn and is selected as usual.
        if (midi_learn_armed() && MIDI_FIRST_PRESET + p <= MIDI_LAST_PRESET) {
            learn_preset(p);
        } else if (index_main_clear) {
            if (index_enable_edit_echo) {
                index_selected_echo_for_manipulation = p;
                index_ask_clear_echo_preset = true;
                index_ask_confirm = true;
            }
        } else {
            echo_selected = p;
        }
        take_click();
        return true;
    }
    return false;
}

void run_command(int i, int e) {
    switch (i) {
    case 0:
        echo_is_echo_mode[e] = !echo_is_echo_mode[e];
        do_bounce[e] = echo_is_echo_mode[e]; // follow on starts the preset, off stops it
        break;
    case 1: snap_fader_state(e, fader_of(e)); break;
    case 2: bounce(e); break;
    case 3: snap_kill_and_bounce(e, fader_of(e)); break;
    default: recall_fader_state_echo(fader_of(e)); break;
    }
}

bool typed_fields(int x, int y, int e) {
    if (numeric_postext == 0) return false; // a click without a typed number does nothing
    if (on(STRIP_POSITION, x, y)) {
        echo_grid_channel_position[e] = std::clamp(typed_integer() - 1, 0, LAST_STRIP_POSITION);
    } else if (on(FADER_FIELD, x, y)) {
        echo_pointing_fader_num[e] = std::clamp(typed_integer(), 1, ECHO_NB_FADERS);
    } else {
        return false;
    }
    reset_numeric_entry();
    take_click();
    return true;
}

void window_items(int x, int y) {
    const int e = selected();
    if (on(EDIT, x, y)) {
        index_enable_edit_echo = !index_enable_edit_echo;
        take_click();
        return;
    }
    if (preset_clicked(x, y) || typed_fields(x, y, e)) return;
    for (int i = 0; i < NB_COMMANDS; i++) {
        if (learned_solo(command_box(i), MIDI_FIRST_COMMAND + i, x, y)) return;
        if (!on(command_box(i), x, y)) continue;
        run_command(i, e);
        take_click();
        return;
    }
    if (on(AFFECT, x, y)) {
        toggle_affect_to_dock(index_affect_echo_to_dock);
        take_click();
        return;
    }
    if (learned_solo(LEVEL_GROUND, MIDI_LEVEL_GROUND, x, y)) return;
    if (on(LEVEL_GROUND, x, y)) {
        if (index_main_clear && index_enable_edit_echo) {
            if (echo_channel_manipulate_mode[e])
                clear_ground_levels(e);
            else
                clear_echo_levels(e);
            index_main_clear = false;
        } else {
            echo_channel_manipulate_mode[e] = !echo_channel_manipulate_mode[e];
        }
        take_click();
        return;
    }
    for (int k = 0; k < 3; k++) {
        const ControlBox b = slider_box(k);
        if (learned_solo(b, MIDI_FIRST_SLIDER + k, x, y)) return;
        if (!on(b, x, y)) continue;
        // Follows the pointer while the button is held: the click stays pending.
        const float v = std::clamp(ui_mouse_x() - (x + b.x), 0, 127) / 127.0f;
        echo_global_params[e][k] = v;
        set_midi_value_with_feedback(MIDI_FIRST_SLIDER + k, static_cast<int>(v * 127), Feedback::always);
    }
    for (int k = 0; k < 3; k++) {
        if (!on(midi_out_box(k), x, y)) continue;
        midi_send_out[MIDI_FIRST_SLIDER + k] = !midi_send_out[MIDI_FIRST_SLIDER + k];
        take_click();
        return;
    }
}

} // namespace

int Echo_Aera(int x, int y) {
    const int e = selected(), position = strip_position(e);
    gfx::rect_outline(x, y, 500, STRIP_HEIGHT, CouleurLigne);
    for (const ControlBox* arrow : {&PREVIOUS, &NEXT}) {
        const int ax = arrow == &PREVIOUS ? x : x + 475;
        gfx::rect_outline(ax, y, 25, STRIP_HEIGHT, CouleurLigne);
        const float tip = arrow == &PREVIOUS ? ax + 6 : ax + 19, back = arrow == &PREVIOUS ? ax + 19 : ax + 6;
        const gfx::Point triangle[3] = {{tip, y + 63.5f}, {back, y + 53.5f}, {back, y + 73.5f}};
        gfx::polygon_fill(triangle, CouleurLigne);
        if (window_has_focus(WINDOW_ECHO) && arrow->over(x, y))
            gfx::rect_outline(ax, y, 25, STRIP_HEIGHT, CouleurFader, 0, 2);
    }
    for (int k = 0; k < 15; k++) {
        const int i = position + k, cx = x + 25 + 30 * k;
        const float ground = unit(echo_levels[e][1][i]);
        gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - ground), 30, STRIP_HEIGHT * ground,
                       CouleurLevel.WithAlpha(0.5f));
        gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - unit(snap_echo_to_recall[e][i])), 30, 6,
                       CouleurBlind.WithAlpha(0.5f));
        gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - unit(echo_levels[e][0][i])), 30, 6, CouleurFader);
        gfx::line(cx, y, cx, y + STRIP_HEIGHT, CouleurLigne.WithAlpha(0.3f));
        print_int(petitpetitchiffre, i + 1, cx + 2, y + 10);
        if (window_has_focus(WINDOW_ECHO) && column_box(k).over(x, y)) echo_over_channel = i;
    }
    return 0;
}

int do_logical_Echo_Aera(int x, int y) {
    if (!window_has_focus(WINDOW_ECHO) || mouse_button != 1) return 0;
    const int e = selected(), position = strip_position(e);
    for (int k = 0; k < 15; k++) {
        if (!index_enable_edit_echo || !column_box(k).over(x, y)) continue;
        const int i = position + k;
        dragging_channel_in_echo = true;
        const float v = 1 - std::clamp(ui_mouse_y() - y, 0, STRIP_HEIGHT) / static_cast<float>(STRIP_HEIGHT);
        if (echo_channel_manipulate_mode[e]) {
            echo_levels[e][1][i] = v; // a ground moves no peak
        } else {
            echo_levels[e][0][i] = v;
            tmp_falling_from_level[e][i] = v;
        }
        record_channel_ch_state_in_an_echo(e, i);
        return 0; // the drag goes on while the button is held, across columns
    }
    if (dragging_channel_in_echo || mouse_released != 0) return 0;
    if (learned_solo(PREVIOUS, MIDI_PREVIOUS, x, y) || learned_solo(NEXT, MIDI_NEXT, x, y)) return 0;
    if (on(PREVIOUS, x, y)) {
        if (echo_grid_channel_position[e] > 0) echo_grid_channel_position[e] = position - 1;
        take_click();
    } else if (on(NEXT, x, y)) {
        if (position < LAST_STRIP_POSITION) echo_grid_channel_position[e] = position + 1;
        take_click();
    }
    return 0;
}

int echo_window(int x, int y) {
    const int e = selected();
    motion_window_frame(WINDOW_ECHO, echo_window_size(), x, y, "ECHO", 30);
    paint_presets(x, y, e);
    paint_read_outs(x, y, e);
    paint_commands(x, y, e);
    paint_sliders(x, y, e);
    Echo_Aera(x + STRIP_X, y + STRIP_Y);
    paint_learn(x, y, e);
    return 0;
}

// The window's controls ignore the mouse while a strip drag lasts; the strip's logic runs always.
int do_logical_echo_window(int x, int y) {
    if (window_has_focus(WINDOW_ECHO) && mouse_button == 1 && !dragging_channel_in_echo) window_items(x, y);
    do_logical_Echo_Aera(x + STRIP_X, y + STRIP_Y);
    return 0;
}
