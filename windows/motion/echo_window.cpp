// The echo window (913): the 24 preset buttons, the five commands, the fader and strip position
// fields, Affect To Dock, the level/ground switch, the three physics sliders with their MIDI-out
// switches, and the 15-channel strip where levels and grounds are drawn by hand.
// One pass (ui/panel.h): painting in the main thread, clicking in the fast input tick (the engine
// tick's thread), on the one geometry below.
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

// ---- the window's controls: each drawn when painting, taking its press when clicking ----

void button_look(const Panel& p, int bx, int by, int w, int h, bool lit, const char* label,
                 float roundness = 4) {
    if (lit) p.fill({bx, by, w, h}, CouleurFader, roundness);
    p.outline({bx, by, w, h}, CouleurLigne, roundness);
    p.print(petitchiffre, label, bx + 5, by + h - 5);
}

// A press for the window's controls: focused, and no strip drag going on.
bool items_enabled(const Panel& p) { return p.focused && mouse_button == 1 && !dragging_channel_in_echo; }

void presets(const Panel& p, int e) {
    char number[16];
    for (int i = 0; i < NB_ECHO_PRESETS; i++) {
        const ControlBox b = preset_box(i);
        const auto look = [&](ControlState) {
            std::snprintf(number, sizeof number, "%d", i + 1);
            button_look(p, b.x, b.y, 30, 15, i == e, number);
        };
        p.button(b, items_enabled(p), look, [&] {
            // The 24th preset has no MIDI id: it takes no part in learn and is selected as usual.
            if (p.learning && MIDI_FIRST_PRESET + i <= MIDI_LAST_PRESET) {
                learn_preset(i);
            } else if (index_main_clear) {
                if (index_enable_edit_echo) {
                    index_selected_echo_for_manipulation = i;
                    index_ask_clear_echo_preset = true;
                    index_ask_confirm = true;
                }
            } else {
                echo_selected = i;
            }
        });
    }
}

void read_outs(const Panel& p, int e) {
    p.draw([&] {
        const int i = std::clamp(echo_over_channel, 0, ECHO_CHANNELS - 1);
        print_int(neuro, i + 1, p.x + 625, p.y + 55);
        char text[48];
        const float level = echo_levels[e][0][i], ground = echo_levels[e][1][i];
        std::snprintf(text, sizeof text, "Level %.2f - %d", level, shown_level(level));
        print(petitchiffre, text, p.x + 500, p.y + 45);
        std::snprintf(text, sizeof text, "Ground %.2f - %d", ground, shown_level(ground));
        print(petitchiffre, text, p.x + 500, p.y + 70);
    });
    p.outline(STRIP_POSITION, CouleurLigne);
    p.print_int(petitchiffre, strip_position(e) + 1, 620, 80);
}

// A typed number into the strip position or the fader field; a press without one does nothing
// there. Before the commands: the fader field's top edge is the last command's bottom one.
void typed_fields(const Panel& p, int e) {
    if (!p.clicking() || !items_enabled(p) || numeric_postext == 0 || !fresh_click()) return;
    if (p.over(STRIP_POSITION)) {
        echo_grid_channel_position[e] = std::clamp(typed_integer() - 1, 0, LAST_STRIP_POSITION);
    } else if (p.over(FADER_FIELD)) {
        echo_pointing_fader_num[e] = std::clamp(typed_integer(), 1, ECHO_NB_FADERS);
    } else {
        return;
    }
    reset_numeric_entry();
    take_click();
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

// Under learn a control with an id takes the last MIDI signal instead of acting.
void learn_solo(int id) { attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode); }

void commands(const Panel& p, int e) {
    const bool lit[NB_COMMANDS] = {echo_is_echo_mode[e], false, do_bounce[e], false, false};
    for (int i = 0; i < NB_COMMANDS; i++)
        p.button(
            command_box(i), items_enabled(p),
            [&](ControlState) { button_look(p, 10, 50 + 30 * i, 115, 20, lit[i], command_names[i], 7); },
            [&] {
                if (p.learning)
                    learn_solo(MIDI_FIRST_COMMAND + i);
                else
                    run_command(i, e);
            });
    p.print(petitchiffre, "FADER", 10, 218);
    p.outline(FADER_FIELD, CouleurLigne);
    p.print_int(neuro, echo_pointing_fader_num[e], FADER_FIELD.x + 10, FADER_FIELD.y + 24);
    p.button(
        AFFECT, items_enabled(p),
        [&](ControlState) {
            button_look(p, AFFECT.x, AFFECT.y, AFFECT.w, AFFECT.h, index_affect_echo_to_dock,
                        "Affect To Dock");
        },
        [] { toggle_affect_to_dock(index_affect_echo_to_dock); });
    p.button(
        EDIT, items_enabled(p),
        [&](ControlState) { button_look(p, EDIT.x, EDIT.y, EDIT.w, EDIT.h, index_enable_edit_echo, "edit"); },
        [] { index_enable_edit_echo = !index_enable_edit_echo; });
    const bool grounds = echo_channel_manipulate_mode[e];
    const auto level_ground_look = [&](ControlState) {
        p.fill(LEVEL_GROUND, grounds ? CouleurLevel : CouleurFader, 4);
        button_look(p, LEVEL_GROUND.x, LEVEL_GROUND.y, LEVEL_GROUND.w, LEVEL_GROUND.h, false,
                    grounds ? "CH.GRND" : "CH.LEVEL");
    };
    p.button(LEVEL_GROUND, items_enabled(p), level_ground_look, [&] {
        if (p.learning) {
            learn_solo(MIDI_LEVEL_GROUND);
        } else if (index_main_clear && index_enable_edit_echo) {
            if (grounds)
                clear_ground_levels(e);
            else
                clear_echo_levels(e);
            index_main_clear = false;
        } else {
            echo_channel_manipulate_mode[e] = !grounds;
        }
    });
}

void sliders(const Panel& p, int e) {
    char text[32];
    for (int k = 0; k < 3; k++) {
        const ControlBox b = slider_box(k);
        const float v = unit(echo_global_params[e][k]);
        p.draw([&] {
            print(petitchiffre, slider_label(e, k, text, sizeof text), p.x + b.x, p.y + 250);
            print_int(petitchiffre, static_cast<int>(v * 127), p.x + b.x + 105, p.y + 250);
            gfx::rect_fill(p.x + b.x, p.y + b.y, v * 127, b.h, CouleurFader);
            gfx::rect_outline(p.x + b.x, p.y + b.y, 127, b.h, CouleurLigne);
        });
        if (p.clicking() && items_enabled(p) && fresh_click() && p.over(b)) {
            if (p.learning) {
                learn_solo(MIDI_FIRST_SLIDER + k);
                take_click();
            } else { // follows the pointer while the button is held: the press stays pending
                const float set = std::clamp(ui_mouse_x() - (p.x + b.x), 0, 127) / 127.0f;
                echo_global_params[e][k] = set;
                set_midi_value_with_feedback(MIDI_FIRST_SLIDER + k, static_cast<int>(set * 127),
                                             Feedback::always);
            }
        }
        bool& out = midi_send_out[MIDI_FIRST_SLIDER + k];
        p.button(
            midi_out_box(k), items_enabled(p),
            [&](ControlState) {
                const int cx = p.x + 295 + 180 * k, cy = p.y + 267;
                if (out) gfx::circle_fill(cx, cy, 5, CouleurBlind);
                gfx::circle_outline(cx, cy, 5, CouleurLigne);
            },
            [&] { out = !out; });
    }
}

// The 15-channel strip, from its own origin: levels or grounds drawn by hand while the button
// is held (across columns, whatever the window's controls do), the arrows step the position.
void strip(const Panel& p) {
    const int e = selected(), position = strip_position(e);
    p.outline({0, 0, 500, STRIP_HEIGHT}, CouleurLigne);
    for (const ControlBox* arrow : {&PREVIOUS, &NEXT}) {
        const int ax = arrow == &PREVIOUS ? 0 : 475;
        p.draw([&] {
            const int sx = p.x + ax;
            gfx::rect_outline(sx, p.y, 25, STRIP_HEIGHT, CouleurLigne);
            const float tip = arrow == &PREVIOUS ? sx + 6 : sx + 19,
                        back = arrow == &PREVIOUS ? sx + 19 : sx + 6;
            const gfx::Point triangle[3] = {{tip, p.y + 63.5f}, {back, p.y + 53.5f}, {back, p.y + 73.5f}};
            gfx::polygon_fill(triangle, CouleurLigne);
            if (p.focused && p.over(*arrow)) gfx::rect_outline(sx, p.y, 25, STRIP_HEIGHT, CouleurFader, 0, 2);
        });
    }
    bool drawn_by_hand = false;
    for (int k = 0; k < 15; k++) {
        const int i = position + k;
        p.draw([&] {
            const int cx = p.x + 25 + 30 * k, y = p.y;
            const float ground = unit(echo_levels[e][1][i]);
            gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - ground), 30, STRIP_HEIGHT * ground,
                           CouleurLevel.WithAlpha(0.5f));
            gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - unit(snap_echo_to_recall[e][i])), 30, 6,
                           CouleurBlind.WithAlpha(0.5f));
            gfx::rect_fill(cx, y + STRIP_HEIGHT * (1 - unit(echo_levels[e][0][i])), 30, 6, CouleurFader);
            gfx::line(cx, y, cx, y + STRIP_HEIGHT, CouleurLigne.WithAlpha(0.3f));
            print_int(petitpetitchiffre, i + 1, cx + 2, y + 10);
            if (p.focused && p.over(column_box(k))) echo_over_channel = i;
        });
        if (!p.clicking() || drawn_by_hand || !p.focused || mouse_button != 1 || !index_enable_edit_echo ||
            !p.over(column_box(k)))
            continue;
        drawn_by_hand = true; // the first column under the pointer
        dragging_channel_in_echo = true;
        const float v =
            1 - std::clamp(ui_mouse_y() - p.y, 0, STRIP_HEIGHT) / static_cast<float>(STRIP_HEIGHT);
        if (echo_channel_manipulate_mode[e]) {
            echo_levels[e][1][i] = v; // a ground moves no peak
        } else {
            echo_levels[e][0][i] = v;
            tmp_falling_from_level[e][i] = v;
        }
        record_channel_ch_state_in_an_echo(e, i);
    }
    if (!p.clicking() || drawn_by_hand || dragging_channel_in_echo || !p.focused || !fresh_click()) return;
    for (const ControlBox* arrow : {&PREVIOUS, &NEXT}) {
        if (!p.over(*arrow)) continue;
        const bool previous = arrow == &PREVIOUS;
        if (p.learning)
            learn_solo(previous ? MIDI_PREVIOUS : MIDI_NEXT);
        else if (previous && echo_grid_channel_position[e] > 0)
            echo_grid_channel_position[e] = position - 1;
        else if (!previous && position < LAST_STRIP_POSITION)
            echo_grid_channel_position[e] = position + 1;
        take_click();
        return;
    }
}

} // namespace

void echo_pass(Panel& p) {
    const int e = selected();
    p.draw([&] { motion_window_frame(WINDOW_ECHO, echo_window_size(), p.x, p.y, "ECHO", 30); });
    presets(p, e);
    read_outs(p, e);
    typed_fields(p, e);
    commands(p, e);
    sliders(p, e);
    Panel strip_panel = p;
    strip_panel.x += STRIP_X;
    strip_panel.y += STRIP_Y;
    strip(strip_panel);
    p.draw([&] { paint_learn(p.x, p.y, e); });
}
