// The wave window (910): buffer clear, Affect To Dock, the 26 slot bars, play and seek, the
// tempo, the cursor strip, the channel presets, the dampers' mode, decay and time step with
// their MIDI-out switch, the brush editor and the brush buttons. One pass of the painter draws
// each widget and then takes its click (main thread), holding the wave lock against the timer
// thread; a consumed click fails every later test.
#include "windows/motion/windows.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "motion/wave.h"
#include "windows/motion/window_parts.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

namespace {

constexpr int SLOT_X = 15, SLOT_STEP = 10, SLOT_W = 6;
constexpr int LAST_SLOT_CHANNEL = 511; // channel 512 cannot be routed to a slot

constexpr ControlBox BUFFER{200, 15, 60, 20};
constexpr ControlBox AFFECT{275, 10, 60, 30};
constexpr ControlBox slot_box(int s) { return {SLOT_X + SLOT_STEP * s, 80, SLOT_W, 25, Edges::closed}; }
constexpr ControlBox PLAY{290, 80, 20, 20};
constexpr ControlBox SEEK{320, 80, 20, 20};
constexpr ControlBox TEMPO{290, 120, 50, 20};
constexpr ControlBox STRIP{15, 120, 251, 8, Edges::closed};
constexpr ControlBox channel_preset_box(int i) { return {285 + 15 * i, 50, 10, 10}; }
constexpr ControlBox MODE{307, 240, 20, 10};
constexpr int SLIDER_RIGHT = 327, SLIDER_SPAN = 127;
constexpr ControlBox damper_slider_box(int k) {
    return {201, 255 + 20 * k, 126, 12, Edges::sides};
} // 0 decay, 1 delta
constexpr int MIDI_OUT_X = 20, MIDI_OUT_Y = 275, MIDI_OUT_REACH = 10;
constexpr ControlBox brush_value_box(int s) {
    return {SLOT_X + SLOT_STEP * s, 170, SLOT_W, 25, Edges::closed};
}
constexpr ControlBox brush_lead_box(int s) { return {SLOT_X + SLOT_STEP * s, 210, SLOT_W, 6, Edges::closed}; }
constexpr ControlBox brush_column(int s) { return {SLOT_X + SLOT_STEP * s, 170, SLOT_W, 46, Edges::closed}; }
constexpr ControlBox brush_button_box(int i) { return {285 + 15 * i, 206, 10, 10}; }
bool pending() { return window_has_focus(WINDOW_WAVE) && fresh_click(); }
bool on(const ControlBox& b, int x, int y) { return pending() && b.over(x, y); }

// The tables as the window may index them: the indexes file and MIDI keep them in range, a
// damaged show may not.
int preset() { return std::clamp(wave_channel_preset_selected, 0, NB_WAVE_CHANNEL_PRESETS - 1); }
int brush() { return std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1); }
int shown_level(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * (dmx_view == 1 ? 255 : 100)); }

void frame(int x, int y, const ControlBox& b, const gfx::Rgba* fill = nullptr) {
    if (fill) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, *fill);
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLigne);
}

// ---- MIDI learn on the four controls with an id ----

// The assignment of a hovered control, in the window's own words.
void describe(int id, const char* name) {
    show_type_midi(id, name); // the short view beside the pointer
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, "%s is Ch: %d Pitch: %d Type: %s", name,
                  miditable[1][id], miditable[2][id], midi_type_name(miditable[0][id]));
}

// Under learn: the hovered control is outlined and described, and a click assigns it. Returns
// true when the click went to the assignment.
bool learn(int x, int y, const ControlBox& b, int id, const char* name) {
    if (!midi_learn_armed() || !window_has_focus(WINDOW_WAVE) || !b.over(x, y)) return false;
    gfx::rect_outline(x + b.x - 1, y + b.y - 1, b.w + 2, b.h + 2, CouleurBlind, 0, 2);
    if (name)
        describe(id, name);
    else
        show_type_midi(id, "Wave Cursor");
    if (!pending()) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}

// ---- widgets, in the order they are drawn and tested ----

void buffer_and_affect(int x, int y) {
    frame(x, y, BUFFER, &CouleurBleu2);
    print(petitchiffre, "Buffer", x + 210, y + 28);
    if (index_main_clear && on(BUFFER, x, y)) {
        clear_wave_buffer();
        clear_wave_slots();
        index_main_clear = false;
        take_click();
    }
    const gfx::Rgba armed = CouleurBlind.WithAlpha(alpha_blinker);
    frame(x, y, AFFECT, index_affect_wave_to_dock ? &armed : nullptr);
    print(petitchiffre, "Affect", x + 285, y + 23);
    print(petitchiffre, "To Dock", x + 282, y + 33);
    if (on(AFFECT, x, y)) {
        index_affect_wave_to_dock = !index_affect_wave_to_dock;
        index_do_dock = index_affect_wave_to_dock;
        take_click();
    }
}

void slot_bars(int x, int y) {
    print(petitchiffre, "WAVE", x + 15, y + 60);
    for (int s = 0; s < NB_WAVE_SLOTS; s++) {
        const ControlBox b = slot_box(s);
        const float level = std::clamp(Wave_Dampered[s].getvalue_dampered(), 0.0f, 1.0f);
        gfx::rect_fill(x + b.x, y + b.y + b.h - level * b.h, b.w, level * b.h, CouleurFader);
        frame(x, y, b);
        int& channel = channel_slots[preset()][s];
        if (b.over(x, y)) {
            print_int(petitpetitchiffre, channel, x + b.x, y + 70);
            gfx::line(x + b.x + 3, y + 72, x + b.x + 3, y + b.y, CouleurLigne);
        }
        if (!on(b, x, y)) continue;
        if (index_do_dock && numeric_postext > 0) {
            const int typed = typed_integer();
            if (typed >= 1 && typed <= LAST_SLOT_CHANNEL) channel = typed;
            reset_numeric_entry();
            take_click();
            continue;
        }
        const double from_top = (ui_mouse_y() - (y + b.y)) / static_cast<double>(b.h);
        Wave_Dampered[s].set_target_val(std::clamp(static_cast<int>((1 - from_top) * 255), 0, 255));
        if (index_main_clear) channel = 0; // F4 stays armed: a drag clears slot after slot
    }
}

// Returns the typed tempo to install once the pass is over, 0 for none.
int play_seek_and_tempo(int x, int y) {
    play_button_view(x + PLAY.x, y + PLAY.y, wave_play_state);
    if (on(PLAY, x, y)) {
        wave_play_state = !wave_play_state;
        take_click();
    }
    seek_button_view(x + SEEK.x, y + SEEK.y,
                     window_has_focus(WINDOW_WAVE) && mouse_button == 1 && SEEK.over(x, y));
    if (on(SEEK, x, y)) {
        seek_to_beg_wave();
        take_click();
    }
    frame(x, y, TEMPO);
    print_int(petitchiffre, BPM_WAVE_RATE, x + 300, y + 135);
    print(petitpetitchiffre, "BPM", x + 325, y + 143);
    if (!on(TEMPO, x, y) || numeric_postext == 0) return 0;
    const int typed = typed_integer();
    if (typed < 1 || typed > 6000) return 0; // refused, and the click goes on
    reset_numeric_entry();
    take_click();
    return typed;
}

void cursor_strip(int x, int y) {
    gfx::rect_outline(x + STRIP.x, y + STRIP.y, 256, 8, CouleurLigne);
    const int cursor = std::clamp(waver_control, 0, NB_WAVE_SLOTS - 1);
    gfx::rect_fill(x + STRIP.x + SLOT_STEP * cursor, y + STRIP.y, 6, 10, CouleurFader);
    if (learn(x, y, STRIP, MIDI_WAVE_CURSOR, nullptr) || !on(STRIP, x, y)) return;
    window_set_mouse_range(x + STRIP.x, y + STRIP.y, x + STRIP.x + STRIP.w, y + STRIP.y + STRIP.h);
    const int along = ui_mouse_x() - (x + STRIP.x);
    waver_control = std::clamp(along / SLOT_STEP, 0, NB_WAVE_SLOTS - 1);
    set_midi_value_with_feedback(MIDI_WAVE_CURSOR, std::clamp(along / 2, 0, 127), Feedback::always);
    wave_calculations();
}

void channel_presets(int x, int y) {
    for (int i = 0; i < NB_WAVE_CHANNEL_PRESETS; i++) {
        const ControlBox b = channel_preset_box(i);
        frame(x, y, b, i == preset() ? &CouleurFader : nullptr);
        if (!on(b, x, y)) continue;
        if (index_main_clear) {
            std::fill(std::begin(channel_slots[preset()]), std::end(channel_slots[preset()]), 0);
            index_main_clear = false;
        } else {
            wave_channel_preset_selected = i;
        }
        take_click();
    }
}

void dampers(int x, int y) {
    frame(x, y, MODE);
    print_int(petitpetitchiffre, Wave_Dampered[0].getdampermode(), x + 316, y + 248);
    if (!learn(x, y, MODE, MIDI_WAVE_MODE, "WAVE Damper Mode") && on(MODE, x, y)) {
        const int mode = Wave_Dampered[0].getdampermode() + 1;
        for (SmoothData& d : Wave_Dampered) d.set_damper_mode(mode); // 3 comes back as 0
        take_click();
    }
    const char* const labels[2] = {"Decay", "Delta"};
    const char* const names[2] = {"Wave Decay", "Wave DT"};
    for (int k = 0; k < 2; k++) {
        const ControlBox b = damper_slider_box(k);
        const float setting = k == 0 ? Wave_Dampered[0].getdecay() : Wave_Dampered[0].getdt() * 10;
        gfx::rect_fill(x + 200, y + b.y, std::clamp(setting, 0.0f, 1.0f) * SLIDER_SPAN, b.h, CouleurFader);
        gfx::rect_outline(x + 200, y + b.y, SLIDER_SPAN, b.h, CouleurLigne);
        print(petitpetitchiffre, labels[k], x + 205, y + b.y + 9);
        print_int(petitpetitchiffre, static_cast<int>(setting * SLIDER_SPAN * (k == 0 ? 1 : 10)), x + 235,
                  y + b.y + 9);
        if (learn(x, y, b, MIDI_WAVE_DECAY + k, names[k]) || !on(b, x, y)) continue;
        window_set_mouse_range(x + b.x, y + b.y + 1, x + b.x + b.w, y + b.y + b.h - 1);
        const int px = std::clamp(ui_mouse_x(), x + b.x, x + SLIDER_RIGHT);
        const float value = 1 - static_cast<float>(x + SLIDER_RIGHT - px) / SLIDER_SPAN;
        for (SmoothData& d : Wave_Dampered) {
            if (k == 0)
                d.set_damper_decay(value);
            else
                d.set_damper_dt(value / 10);
        }
        set_midi_value_with_feedback(MIDI_WAVE_DECAY + k, px - (x + 200), Feedback::always);
    }
    const bool out_on = midi_send_out[MIDI_WAVE_DECAY];
    if (out_on) gfx::circle_fill(x + MIDI_OUT_X, y + MIDI_OUT_Y, 5, CouleurBlind);
    gfx::circle_outline(x + MIDI_OUT_X, y + MIDI_OUT_Y, 5, CouleurLigne);
    const int dx = ui_mouse_x() - (x + MIDI_OUT_X), dy = ui_mouse_y() - (y + MIDI_OUT_Y);
    if (pending() && dx * dx + dy * dy < MIDI_OUT_REACH * MIDI_OUT_REACH) {
        midi_send_out[MIDI_WAVE_DECAY] = !out_on;
        midi_send_out[MIDI_WAVE_DT] = midi_send_out[MIDI_WAVE_CURSOR] = !out_on;
        take_click();
    }
}

// A typed value into a brush element: percent or 0..255 as levels are shown; out of range, the
// entry is emptied all the same.
void typed_brush_value(float& value) {
    const int typed = typed_integer();
    const int top = dmx_view == 1 ? 255 : 100;
    if (typed >= 0 && typed <= top) {
        value = static_cast<float>(typed) / top;
        set_new_values_in_wave();
    }
    reset_numeric_entry();
}

void brush_editor(int x, int y) {
    print(petitchiffre, "BRUSH", x + 15, y + 150);
    const int b = brush();
    for (int s = 0; s < NB_WAVE_SLOTS; s++) {
        const ControlBox value_box = brush_value_box(s), lead_box = brush_lead_box(s);
        float& value = brush_slots[b][s];
        const float v = std::clamp(value, 0.0f, 1.0f);
        gfx::rect_fill(x + value_box.x, y + value_box.y + value_box.h - v * value_box.h, value_box.w,
                       v * value_box.h, CouleurBlind.WithAlpha(0.5f));
        frame(x, y, value_box);
        frame(x, y, lead_box, lead_brush_reading[b] == s ? &CouleurFader : nullptr);
        if (value_box.over(x, y)) print_int(petitpetitchiffre, shown_level(value), x + value_box.x, y + 160);
        if (index_do_dock && numeric_postext > 0 && on(brush_column(s), x, y)) {
            typed_brush_value(value);
            take_click();
        } else if (on(value_box, x, y)) {
            const float from_top = (ui_mouse_y() - (y + value_box.y)) / static_cast<float>(value_box.h);
            value = std::clamp(1 - from_top, 0.0f, 1.0f); // laid at the next laying
        } else if (on(lead_box, x, y)) {
            lead_brush_reading[b] = s;
            if (previous_lead_brush_reading[b] != s) {
                set_new_values_in_wave();
                previous_lead_brush_reading[b] = s;
            }
        }
    }
    const gfx::Rgba selected = CouleurBlind.WithAlpha(0.5f);
    for (int i = 0; i < NB_WAVE_BRUSHES; i++) {
        const ControlBox button = brush_button_box(i);
        frame(x, y, button, i == b ? &selected : nullptr);
        if (!on(button, x, y)) continue;
        if (index_main_clear) {
            clear_wave_brush(b); // the selected brush, not the clicked one
            index_main_clear = false;
        } else {
            brush_selected = i; // laid at the next laying
        }
        take_click();
    }
}

} // namespace

int fenetre_wave_menus(int x, int y) {
    int new_tempo = 0;
    {
        std::lock_guard lock(wave_lock());
        motion_window_frame(WINDOW_WAVE, wave_window_size(), x, y, "WAVE", 32);
        buffer_and_affect(x, y);
        slot_bars(x, y);
        new_tempo = play_seek_and_tempo(x, y);
        cursor_strip(x, y);
        channel_presets(x, y);
        dampers(x, y);
        brush_editor(x, y);
    }
    // Outside the lock: the timer layer must never wait on a beat that waits on it.
    if (new_tempo != 0) set_wave_tempo(new_tempo);
    return 0;
}

// The painter takes the clicks.
int do_logical_fenetre_wave_menus(int, int) { return 0; }
