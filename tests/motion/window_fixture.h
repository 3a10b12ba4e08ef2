#pragma once
// A motion window driven by a synthetic mouse on the recording back end: a frame is painted or
// a press is handed to the window's logic at a screen point, and the tables, the modes and the
// recorded primitives are read back. The window sits at (X0, Y0) with the focus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/tables/control.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

class MotionWindow : public ::testing::Test {
  protected:
    static constexpr int X0 = 100, Y0 = 200;
    using Pass = int (*)(int, int);

    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // Sizes apart, so that a test can tell the renderers from each other.
        ASSERT_TRUE(gfx::text_load(neuro, font, 12, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitchiffre, font, 10, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitpetitchiffre, font, 8, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(minichiffre, font, 7, gfx::Rgba::WHITE));
    }
    // No button, no mode, nothing typed, learn off, the window `id` focused (0: none).
    static void rest(int id) {
        window_focus_id = id;
        mouse_button = 0;
        mouse_released = 1;
        reset_index_actions();
        index_ask_confirm = false;
        reset_numeric_entry();
        Midi_Faders_Affectation_Type = 0;
        Midi_Faders_Affectation_Mode = 0;
        index_midi_affectation_autoclose = true;
        index_midi_auto_desaffect = 0;
    }
    void focus(int id) {
        gfx::use_recorder();
        rest(id);
    }
    void TearDown() override {
        ui_mouse_override(false);
        rest(0);
    }

    // One frame of the painter with the mouse at (x, y) and no button.
    static const gfx::DrawList& paint_at(Pass painter, int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 0;
        gfx::recorder_clear();
        painter(X0, Y0);
        return gfx::recorded();
    }
    static const gfx::DrawList& paint(Pass painter) { return paint_at(painter, 5000, 5000); }
    // A one-pass window's painting and clicking, as the painter and the logic handed a frame or a press.
    template <void (*F)(Panel&), int Id> static int painting(int x, int y) {
        Panel p = panel_pass(Id, x, y, PassMode::painting);
        F(p);
        return 0;
    }
    template <void (*F)(Panel&), int Id> static int clicking(int x, int y) {
        Panel p = panel_pass(Id, x, y, PassMode::clicking);
        F(p);
        return 0;
    }
    // A fresh press at (x, y) handed to the pass (logic or painter); the button stays down.
    static void press(Pass pass, int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        mouse_released = 0;
        gfx::recorder_clear();
        pass(X0, Y0);
    }
    // The button still held, the pointer moved to (x, y): the same press, one more pass.
    static void hold(Pass pass, int x, int y) {
        ui_mouse_override(true, x, y);
        gfx::recorder_clear();
        pass(X0, Y0);
    }
    static void release() {
        mouse_button = 0;
        mouse_released = 1;
    }
    static void type(const char* text) { set_typed_entry_text(text); }

    // The centre of the smallest recorded outline around a text `label` (a title drawn on the
    // frame alone loses to the same word drawn in a button).
    static gfx::Point centre_of(const gfx::DrawList& l, const std::string& label) {
        const gfx::DrawCmd* best = nullptr;
        for (const gfx::DrawCmd& t : l.cmds) {
            if (t.kind != gfx::Kind::Text || l.text(t) != label) continue;
            for (const gfx::DrawCmd& r : l.cmds)
                if (r.kind == gfx::Kind::RectOutline && t.x > r.x && t.x < r.x + r.w && t.y > r.y &&
                    t.y < r.y + r.h + 2 && (!best || r.w * r.h < best->w * best->h))
                    best = &r;
        }
        if (!best) {
            ADD_FAILURE() << "no box around " << label;
            return {-1000, -1000};
        }
        return {best->x + best->w / 2, best->y + best->h / 2};
    }
    static void click(Pass pass, gfx::Point p) {
        press(pass, static_cast<int>(p.x), static_cast<int>(p.y));
        release();
    }
    // An outline of colour c recorded with its top-left corner at (x, y).
    static bool outlined_at(const gfx::DrawList& l, float x, float y, gfx::Rgba c) {
        for (const gfx::DrawCmd& r : l.cmds)
            if (r.kind == gfx::Kind::RectOutline && r.x == x && r.y == y && r.color == c) return true;
        return false;
    }
    // MIDI learn armed with a valid last signal.
    static void arm_learn(int type = 4, int channel = 2, int pitch = 33) {
        Midi_Faders_Affectation_Type = 1;
        istyp = type;
        ischan = channel;
        ispitch = pitch;
    }
    static bool assigned(int id, int type, int channel, int pitch) {
        return miditable[0][id] == type && miditable[1][id] == channel && miditable[2][id] == pitch;
    }
    static void unassign(int first, int last) {
        for (int id = first; id <= last; id++) miditable[0][id] = miditable[1][id] = miditable[2][id] = 999;
    }
};
