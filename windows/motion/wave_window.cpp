// The wave window (910): buffer clear, Affect To Dock, the 26 slot bars, play and seek, the
// tempo, the cursor strip, the channel presets, the dampers' mode, decay and time step with
// their MIDI-out switch, the brush editor and the brush buttons. One pass (ui/panel.h): painting
// in the main thread, clicking in the fast input tick, each holding the wave lock against the
// timer thread; a consumed click fails every later test.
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
// A fresh press for the window: only the clicking pass takes one.
bool pending(const Panel& p) { return p.clicking() && p.focused && fresh_click(); }
bool on(const Panel& p, const ControlBox& b) { return pending(p) && p.over(b); }

// The tables as the window may index them: the indexes file and MIDI keep them in range, a
// damaged show may not.
int preset() { return std::clamp(wave_channel_preset_selected, 0, NB_WAVE_CHANNEL_PRESETS - 1); }
int brush() { return std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1); }
int shown_level(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * (dmx_view == 1 ? 255 : 100)); }

void frame(const Panel& p, const ControlBox& b, const gfx::Rgba* fill = nullptr) {
    if (fill) p.fill(b, *fill);
    p.outline(b, CouleurLigne);
}

// ---- MIDI learn on the four controls with an id ----

// The assignment of a hovered control, in the window's own words.
void describe(int id, const char* name) {
    show_type_midi(id, name); // the short view beside the pointer
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, "%s is Ch: %d Pitch: %d Type: %s", name,
                  miditable[1][id], miditable[2][id], midi_type_name(miditable[0][id]));
}

// Under learn: painting, the hovered control is outlined and described; clicking, a press
// assigns it. True when the press went to the assignment.
bool learn(const Panel& p, const ControlBox& b, int id, const char* name) {
    if (!p.learning || !p.focused || !p.over(b)) return false;
    p.outline({b.x - 1, b.y - 1, b.w + 2, b.h + 2}, CouleurBlind, 0, 2);
    p.draw([&] {
        if (name)
            describe(id, name);
        else
            show_type_midi(id, "Wave Cursor");
    });
    if (!pending(p)) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}

// ---- widgets, in the order they are drawn and tested ----

void buffer_and_affect(const Panel& p) {
    p.button(
        BUFFER, p.focused && index_main_clear,
        [&](ControlState) {
            frame(p, BUFFER, &CouleurBleu2);
            p.print(petitchiffre, "Buffer", 210, 28);
        },
        [] {
            clear_wave_buffer();
            clear_wave_slots();
            index_main_clear = false;
        });
    p.button(
        AFFECT, p.focused,
        [&](ControlState) {
            const gfx::Rgba armed = CouleurBlind.WithAlpha(alpha_blinker);
            frame(p, AFFECT, index_affect_wave_to_dock ? &armed : nullptr);
            p.print(petitchiffre, "Affect", 285, 23);
            p.print(petitchiffre, "To Dock", 282, 33);
        },
        [] {
            index_affect_wave_to_dock = !index_affect_wave_to_dock;
            index_do_dock = index_affect_wave_to_dock;
        });
}

void slot_bars(const Panel& p) {
    p.print(petitchiffre, "WAVE", 15, 60);
    for (int s = 0; s < NB_WAVE_SLOTS; s++) {
        const ControlBox b = slot_box(s);
        int& channel = channel_slots[preset()][s];
        p.draw([&] {
            const float level = std::clamp(Wave_Dampered[s].getvalue_dampered(), 0.0f, 1.0f);
            gfx::rect_fill(p.x + b.x, p.y + b.y + b.h - level * b.h, b.w, level * b.h, CouleurFader);
            frame(p, b);
            if (!p.over(b)) return;
            print_int(petitpetitchiffre, channel, p.x + b.x, p.y + 70);
            gfx::line(p.x + b.x + 3, p.y + 72, p.x + b.x + 3, p.y + b.y, CouleurLigne);
        });
        if (!on(p, b)) continue;
        if (index_do_dock && numeric_postext > 0) {
            const int typed = typed_integer();
            if (typed >= 1 && typed <= LAST_SLOT_CHANNEL) channel = typed;
            reset_numeric_entry();
            take_click();
            continue;
        }
        const double from_top = (ui_mouse_y() - (p.y + b.y)) / static_cast<double>(b.h);
        Wave_Dampered[s].set_target_val(std::clamp(static_cast<int>((1 - from_top) * 255), 0, 255));
        if (index_main_clear) channel = 0; // F4 stays armed: a drag clears slot after slot
    }
}

// Returns the typed tempo to install once the pass is over, 0 for none.
int play_seek_and_tempo(const Panel& p) {
    p.button(
        PLAY, p.focused, [&](ControlState) { play_button_view(p.x + PLAY.x, p.y + PLAY.y, wave_play_state); },
        [] { wave_play_state = !wave_play_state; });
    p.button(
        SEEK, p.focused,
        [&](ControlState s) {
            seek_button_view(p.x + SEEK.x, p.y + SEEK.y, p.focused && mouse_button == 1 && s.over);
        },
        seek_to_beg_wave);
    frame(p, TEMPO);
    p.print_int(petitchiffre, BPM_WAVE_RATE, 300, 135);
    p.print(petitpetitchiffre, "BPM", 325, 143);
    if (!on(p, TEMPO) || numeric_postext == 0) return 0;
    const int typed = typed_integer();
    if (typed < 1 || typed > 6000) return 0; // refused, and the click goes on
    reset_numeric_entry();
    take_click();
    return typed;
}

void cursor_strip(const Panel& p) {
    p.outline({STRIP.x, STRIP.y, 256, 8}, CouleurLigne);
    const int cursor = std::clamp(waver_control, 0, NB_WAVE_SLOTS - 1);
    p.fill({STRIP.x + SLOT_STEP * cursor, STRIP.y, 6, 10}, CouleurFader);
    if (learn(p, STRIP, MIDI_WAVE_CURSOR, nullptr) || !on(p, STRIP)) return;
    const ControlBox s = p.place(STRIP);
    window_set_mouse_range(s.x, s.y, s.x + s.w, s.y + s.h);
    const int along = ui_mouse_x() - s.x;
    waver_control = std::clamp(along / SLOT_STEP, 0, NB_WAVE_SLOTS - 1);
    set_midi_value_with_feedback(MIDI_WAVE_CURSOR, std::clamp(along / 2, 0, 127), Feedback::always);
    wave_calculations();
}

void channel_presets(const Panel& p) {
    for (int i = 0; i < NB_WAVE_CHANNEL_PRESETS; i++) {
        const ControlBox b = channel_preset_box(i);
        p.button(
            b, p.focused, [&](ControlState) { frame(p, b, i == preset() ? &CouleurFader : nullptr); },
            [i] {
                if (index_main_clear) {
                    std::fill(std::begin(channel_slots[preset()]), std::end(channel_slots[preset()]), 0);
                    index_main_clear = false;
                } else {
                    wave_channel_preset_selected = i;
                }
            });
    }
}

void damper_sliders(const Panel& p) {
    const char* const labels[2] = {"Decay", "Delta"};
    const char* const names[2] = {"Wave Decay", "Wave DT"};
    for (int k = 0; k < 2; k++) {
        const ControlBox b = damper_slider_box(k);
        const float setting = k == 0 ? Wave_Dampered[0].getdecay() : Wave_Dampered[0].getdt() * 10;
        p.draw([&] {
            gfx::rect_fill(p.x + 200, p.y + b.y, std::clamp(setting, 0.0f, 1.0f) * SLIDER_SPAN, b.h,
                           CouleurFader);
        });
        p.outline({200, b.y, SLIDER_SPAN, b.h}, CouleurLigne);
        p.print(petitpetitchiffre, labels[k], 205, b.y + 9);
        p.print_int(petitpetitchiffre, static_cast<int>(setting * SLIDER_SPAN * (k == 0 ? 1 : 10)), 235,
                    b.y + 9);
        if (learn(p, b, MIDI_WAVE_DECAY + k, names[k]) || !on(p, b)) continue;
        const ControlBox s = p.place(b);
        window_set_mouse_range(s.x, s.y + 1, s.x + s.w, s.y + s.h - 1);
        const int px = std::clamp(ui_mouse_x(), s.x, p.x + SLIDER_RIGHT);
        const float value = 1 - static_cast<float>(p.x + SLIDER_RIGHT - px) / SLIDER_SPAN;
        for (SmoothData& d : Wave_Dampered) {
            if (k == 0)
                d.set_damper_decay(value);
            else
                d.set_damper_dt(value / 10);
        }
        set_midi_value_with_feedback(MIDI_WAVE_DECAY + k, px - (p.x + 200), Feedback::always);
    }
}

void dampers(const Panel& p) {
    frame(p, MODE);
    p.print_int(petitpetitchiffre, Wave_Dampered[0].getdampermode(), 316, 248);
    if (!learn(p, MODE, MIDI_WAVE_MODE, "WAVE Damper Mode") && on(p, MODE)) {
        const int mode = Wave_Dampered[0].getdampermode() + 1;
        for (SmoothData& d : Wave_Dampered) d.set_damper_mode(mode); // 3 comes back as 0
        take_click();
    }
    damper_sliders(p);
    const bool out_on = midi_send_out[MIDI_WAVE_DECAY];
    p.draw([&] {
        if (out_on) gfx::circle_fill(p.x + MIDI_OUT_X, p.y + MIDI_OUT_Y, 5, CouleurBlind);
        gfx::circle_outline(p.x + MIDI_OUT_X, p.y + MIDI_OUT_Y, 5, CouleurLigne);
    });
    const int dx = ui_mouse_x() - (p.x + MIDI_OUT_X), dy = ui_mouse_y() - (p.y + MIDI_OUT_Y);
    if (pending(p) && dx * dx + dy * dy < MIDI_OUT_REACH * MIDI_OUT_REACH) {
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

// One slot of the brush: its value bar, drawn by hand or typed into, and its lead box.
void brush_slot(const Panel& p, int b, int s) {
    const ControlBox value_box = brush_value_box(s), lead_box = brush_lead_box(s);
    float& value = brush_slots[b][s];
    p.draw([&] {
        const float v = std::clamp(value, 0.0f, 1.0f);
        gfx::rect_fill(p.x + value_box.x, p.y + value_box.y + value_box.h - v * value_box.h, value_box.w,
                       v * value_box.h, CouleurBlind.WithAlpha(0.5f));
        frame(p, value_box);
        frame(p, lead_box, lead_brush_reading[b] == s ? &CouleurFader : nullptr);
        if (p.over(value_box)) print_int(petitpetitchiffre, shown_level(value), p.x + value_box.x, p.y + 160);
    });
    if (index_do_dock && numeric_postext > 0 && on(p, brush_column(s))) {
        typed_brush_value(value);
        take_click();
    } else if (on(p, value_box)) {
        const float from_top = (ui_mouse_y() - (p.y + value_box.y)) / static_cast<float>(value_box.h);
        value = std::clamp(1 - from_top, 0.0f, 1.0f); // laid at the next laying
    } else if (on(p, lead_box)) {
        lead_brush_reading[b] = s;
        if (previous_lead_brush_reading[b] != s) {
            set_new_values_in_wave();
            previous_lead_brush_reading[b] = s;
        }
    }
}

void brush_editor(const Panel& p) {
    p.print(petitchiffre, "BRUSH", 15, 150);
    const int b = brush();
    for (int s = 0; s < NB_WAVE_SLOTS; s++) brush_slot(p, b, s);
    const gfx::Rgba selected = CouleurBlind.WithAlpha(0.5f);
    for (int i = 0; i < NB_WAVE_BRUSHES; i++) {
        const ControlBox button = brush_button_box(i);
        p.button(
            button, p.focused, [&](ControlState) { frame(p, button, i == b ? &selected : nullptr); },
            [i, b] {
                if (index_main_clear) {
                    clear_wave_brush(b); // the selected brush, not the clicked one
                    index_main_clear = false;
                } else {
                    brush_selected = i; // laid at the next laying
                }
            });
    }
}

} // namespace

void wave_pass(Panel& p) {
    int new_tempo = 0;
    {
        std::lock_guard lock(wave_lock());
        p.draw([&] { motion_window_frame(WINDOW_WAVE, wave_window_size(), p.x, p.y, "WAVE", 32); });
        buffer_and_affect(p);
        slot_bars(p);
        new_tempo = play_seek_and_tempo(p);
        cursor_strip(p);
        channel_presets(p);
        dampers(p);
        brush_editor(p);
    }
    // Outside the lock: the timer layer must never wait on a beat that waits on it.
    if (new_tempo != 0) set_wave_tempo(new_tempo);
}
