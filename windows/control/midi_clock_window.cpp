// The MIDI clock's wheel and the clock part of the MIDI options page: painters with their
// clicks, main thread (configuration window 920).
#include "windows/control/midi_clock_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "control/midi_assign.h"
#include "control/midi_clock.h"
#include "core/names.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "platform/gfx/gfx.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"

namespace {
constexpr double TWO_PI = 6.283185307;

// Any non-zero type counts as armed; type 1 is told apart only where midi_clock_part assigns a
// preset.
bool learn_armed() { return Midi_Faders_Affectation_Type != 0; }
bool fresh_click_in_config() { return fresh_click() && window_focus_id == WINDOW_CONFIG; }
// Both bounds are strict: a pointer exactly on an edge is outside, so two boxes that share an edge
// never both match.
bool mouse_inside(float x0, float y0, float x1, float y1) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}
// Zero stands for an empty entry as well as a typed 0, which is why the callers act only on
// results above 0.
int typed_number() { return numeric_postext > 0 ? std::atoi(numeric) : 0; }

void describe_assignment(const char* what, int id) {
    snprintf(string_last_midi_id, sizeof string_last_midi_id, "%s is Ch: %d Pitch: %d Typ: %s", what,
             miditable[1][id], miditable[2][id], midi_type_name(miditable[0][id]));
}

void value_box(float x, float y, float w, float h) {
    gfx::rect_fill(x, y, w, h, CouleurFond.WithAlpha(0.5f), 4.5f);
    gfx::rect_outline(x, y, w, h, CouleurLigne.WithAlpha(0.3f), 4.5f);
}
} // namespace

// Places the cursor again from the last snapped angle after the window has moved. The 770 is the
// options page's CLOCK_DX of 570 plus the 200 that midi_clock_part adds for the wheel, so moving
// the wheel there means changing the offset here too.
void rafraichissement_clockwheel() {
    clock_vx = std::cos(angle_snap_clock) * rayon_wheel_level;
    clock_vy = std::sin(angle_snap_clock) * rayon_wheel_level;
    position_curseur_clock_x = window_cfgX + 770 + clock_vx;
    position_curseur_clock_y = window_cfgY + 115 + clock_vy;
}

// Draws first and handles the click afterwards, so a cursor moved by a click appears at the next
// paint. a0 is the angle that stands for level 0.
int clock_wheel(int x, int y, int r, float a0) {
    const float w = epaisseur_ligne_fader;
    gfx::circle_outline(x, y, r + 5, CouleurLigne, w);
    gfx::circle_outline(x, y, r - 5, CouleurLigne, w);
    gfx::circle_fill(position_curseur_clock_x, position_curseur_clock_y, 5, CouleurBlind);
    print_int(petitpetitchiffre, midi_levels[MIDI_CLOCK_WHEEL_ID], x - 5, y + 12);

    const float box_x = x + r + 10, box_y = y - r;
    gfx::rect_fill(box_x, box_y, 15, 15,
                   clocklevel_absolutemode ? CouleurFader : CouleurFond.WithAlpha(0.5f));
    petitchiffre.Print(clocklevel_absolutemode ? "A" : "R", box_x + 4, box_y + 11);
    const float out_x = x + r + 10, out_y = y + r + 10;
    // 0.7071 is the cosine of 45 degrees: the line leaves the ring at its lower right and stops
    // short of the output dot.
    gfx::line(x + r * 0.7071f, y + r * 0.7071f, out_x - 5, out_y - 5, CouleurLigne);
    if (midi_send_out[MIDI_CLOCK_WHEEL_ID]) gfx::circle_fill(out_x, out_y, 7, CouleurBlind);
    gfx::circle_outline(out_x, out_y, 7, CouleurLigne, w);

    const bool over_wheel = mouse_inside(x - r - 5, y - r - 5, x + r + 5, y + r + 5);
    if (learn_armed() && over_wheel) gfx::circle_outline(x, y, r + 5, CouleurBlind, w);

    if (!fresh_click_in_config()) return 0;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // Every point of the ring under the pointer applies, in order (each is one step in
    // relative mode), as the wheel always did.
    for (float a = a0; a < a0 + static_cast<float>(TWO_PI); a += 0.01f) {
        const float px = x + std::cos(a) * r, py = y + std::sin(a) * r;
        // The tolerance is a square of 5 pixels each way. With r = 50, a step of 0.01 radian moves
        // 0.5 pixel, so about twenty consecutive angles match one click and the last of them
        // leaves its angle and cursor behind.
        if (!(std::fabs(mx - px) < 5 && std::fabs(my - py) < 5)) continue;
        angle_snap_clock = a;
        position_curseur_clock_x = px;
        position_curseur_clock_y = py;
        // The turn from a0 is scaled to 0..127: a quarter turn gives 32, and the last steps before
        // the full circle give 127 because a stays below a0 + TWO_PI.
        set_midi_value_with_feedback(MIDI_CLOCK_WHEEL_ID, static_cast<int>((a - a0) / TWO_PI * 128));
        // The level is read back from midi_levels after the set, so the clock works from the table
        // and not from the computed value.
        do_clock_level_modification(midi_levels[MIDI_CLOCK_WHEEL_ID]);
    }
    if (learn_armed()) {
        describe_assignment("CLOCK LEVEL WHEEL", MIDI_CLOCK_WHEEL_ID);
        if (over_wheel) {
            attribute_midi_solo_affectation(MIDI_CLOCK_WHEEL_ID, Midi_Faders_Affectation_Mode);
            take_click();
        }
    }
    // The box begins 5 pixels to the right of the square tested by over_wheel, so one click cannot
    // hit both.
    if (mouse_inside(box_x, box_y, box_x + 15, box_y + 15)) {
        clocklevel_absolutemode = !clocklevel_absolutemode;
        take_click();
    }
    // This is the square around the output dot, 7 pixels each way from its centre, so its corners
    // count although the dot is round.
    if (mouse_inside(x + r + 3, y + r + 3, x + r + 17, y + r + 17)) {
        midi_send_out[MIDI_CLOCK_WHEEL_ID] = !midi_send_out[MIDI_CLOCK_WHEEL_ID];
        take_click();
    }
    return 0;
}

int midi_clock_part(int x, int y) {
    petitchiffre.Print("MIDI CLOCK SIGNAL:", x, y);

    // The signal switch.
    gfx::rect_fill(x, y + 15, 50, 20, index_midi_clock_on ? CouleurFader : CouleurFond.WithAlpha(0.5f), 4.5f);
    gfx::rect_outline(x, y + 15, 50, 20, CouleurLigne.WithAlpha(0.3f), 4.5f);
    petitchiffre.Print(index_midi_clock_on ? "/ON" : "/Off", x + 5, y + 28);
    petitchiffre.Print("MIDI CLOCK", x + 70, y + 28);

    // Tempo and step.
    value_box(x, y + 45, 60, 20);
    print_int(petitchiffre, midi_BPM, x + 5, y + 58);
    petitchiffre.Print("BPM", x + 70, y + 58);
    value_box(x + 120, y + 45, 30, 20);
    print_int(petitchiffre, relativ_encoder_midi_clock_value, x + 125, y + 58);
    petitchiffre.Print("Clock+", x + 160, y + 58);

    // Presets, 4 x 4.
    for (int row = 0; row < 4; row++) {
        // The click loop below rebuilds this geometry from k alone, so both must change together.
        // For k = 6, row 1 and column 2 put the box at x + 130, y + 105.
        for (int col = 0; col < 4; col++) {
            const int k = row * 4 + col;
            const float bx = x + col * 65, by = y + 75 + row * 30;
            value_box(bx, by, 60, 20);
            print_int(petitchiffre, bpm_personnal[k], x + 5 + col * 65, y + 90 + row * 30);
            if (learn_armed() && mouse_inside(bx, by, bx + 60, by + 20))
                gfx::rect_outline(bx, by, 60, 20, CouleurBlind, 4.5f, epaisseur_ligne_fader);
        }
    }

    // Called before the click test because the wheel tests and takes its own clicks.
    clock_wheel(x + 200, y + 20, rayon_wheel_level, angle_correction_wheel);

    if (!fresh_click_in_config()) return 0;
    if (mouse_inside(x, y + 15, x + 50, y + 35)) {
        index_midi_clock_on = !index_midi_clock_on;
        take_click();
    } else if (mouse_inside(x, y + 45, x + 60, y + 65)) {
        gfx::rect_outline(x, y + 45, 60, 20, CouleurLigne, 4.5f);
        // With no positive number typed the click is left untaken here, while the step box below
        // takes it either way.
        if (typed_number() > 0) {
            // The number has to be used before reset_numeric_entry empties the entry it is read
            // from.
            set_midi_clock_tempo(typed_number());
            reset_numeric_entry();
            take_click();
        }
    } else if (mouse_inside(x + 120, y + 45, x + 150, y + 65)) {
        if (typed_number() > 0) {
            relativ_encoder_midi_clock_value = typed_number();
            reset_numeric_entry();
        }
        take_click();
    }
    for (int k = 0; k < NB_BPM_PRESETS; k++) {
        const float bx = x + (k % 4) * 65, by = y + 75 + (k / 4) * 30;
        if (!mouse_inside(bx, by, bx + 60, by + 20)) continue;
        // Preset controls have consecutive ids, so preset k is the first id plus k.
        const int id = MIDI_CLOCK_PRESET_FIRST_ID + k;
        if (learn_armed()) {
            describe_assignment("CLOCK LOAD", id);
            // Type 1 assigns this control alone; the other armed types go through
            // attribute_midi_to_control.
            if (Midi_Faders_Affectation_Type == 1)
                attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
            else
                attribute_midi_to_control(id, 2, Midi_Faders_Affectation_Mode);
        } else {
            // A typed number is stored in the preset without changing the tempo. With nothing
            // typed the preset is loaded, unless it holds 0, which counts as empty.
            if (typed_number() > 0)
                bpm_personnal[k] = typed_number();
            else if (bpm_personnal[k] > 0)
                set_midi_clock_tempo(bpm_personnal[k]);
            reset_numeric_entry();
        }
        take_click();
    }
    return 0;
}
