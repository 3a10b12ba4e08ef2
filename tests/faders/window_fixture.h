#pragma once
// The faders' windows under a synthetic mouse on the recording back end: the console at rest,
// a window focused, a press handed to its logic at a screen point (held over several passes or
// released), a frame recorded and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/tables/control.h"
#include "fader_tick_fixture.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

class FaderWindow : public FaderTicks {
protected:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // Sizes apart, so that a test can tell the renderers from each other.
        int size = 8;
        for (gfx::TextRenderer* r : {&neuro, &doom, &doomrouge, &neuromoyen, &petitchiffre, &petitchiffrerouge,
                                     &petitpetitchiffre, &petitpetitchiffregris, &minichiffregris, &petitpetitchiffrerouge,
                                     &petitdoomblanc, &petitdoomInspekt, &minichiffre})
            ASSERT_TRUE(gfx::text_load(*r, font, size++, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        FaderTicks::SetUp();
        gfx::use_recorder();
        rest(0);
        dmx_view = 0;
        for (int k = 0; k < 3; k++)
            for (int id = 0; id < NB_MIDI_CONTROLS; id++) miditable[k][id] = 999;
        std::memset(midi_levels, 0, sizeof midi_levels);
        string_last_midi_id[0] = '\0';
    }
    void TearDown() override {
        ui_mouse_override(false);
        rest(0);
        FaderTicks::TearDown();
    }
    // No button, no mode, nothing typed, learn off, window `id` focused (0: none).
    static void rest(int id) {
        window_focus_id = id;
        mouse_button = 0;
        mouse_released = 1;
        reset_indexs_confirmation();
        reset_index_actions();
        index_ask_confirm = false;
        reset_numeric_entry();
        index_type = false;
        Midi_Faders_Affectation_Type = 0;
        Midi_Faders_Affectation_Mode = 0;
        index_midi_affectation_autoclose = false; // learn stays armed over several clicks
        index_midi_auto_desaffect = 0;
    }
    template <class Pass> static void press(Pass pass, int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        mouse_released = 0;
        pass();
    }
    // The button still held, the pointer moved: the same press, one more pass if unconsumed.
    template <class Pass> static void hold(Pass pass, int x, int y) {
        ui_mouse_override(true, x, y);
        if (mouse_released == 0) pass();
    }
    static void release() {
        mouse_button = 0;
        mouse_released = 1;
    }
    template <class Pass> static void click(Pass pass, int x, int y) {
        press(pass, x, y);
        release();
    }
    template <class Paint> static const gfx::DrawList& paint_at(Paint paint, int x, int y) {
        ui_mouse_override(true, x, y);
        gfx::recorder_clear();
        paint();
        return gfx::recorded();
    }
    static void type(const char* text) { set_typed_entry_text(text); }
    static void arm_learn(int type = 4, int channel = 2, int pitch = 33) {
        Midi_Faders_Affectation_Type = 1;
        istyp = type;
        ischan = channel;
        ispitch = pitch;
    }
    static bool assigned(int id) { return miditable[0][id] == 4 && miditable[1][id] == 2 && miditable[2][id] == 33; }
    static bool same_colour(gfx::Rgba a, gfx::Rgba b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
               std::fabs(a.a - b.a) < 1e-3f;
    }
    // A text recorded with its baseline starting at (x, y).
    static bool text_at(const gfx::DrawList& l, const std::string& text, float x, float y) {
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind == gfx::Kind::Text && l.text(c) == text && c.x == x && c.y == y) return true;
        return false;
    }
    static bool consumed() { return mouse_released == 1; }
    static std::string status() { return string_Last_Order; }
    // Rectangles recorded at exactly (x, y, w, h).
    static const gfx::DrawCmd* rect_at(const gfx::DrawList& l, gfx::Kind k, float x, float y, float w, float h) {
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind == k && c.x == x && c.y == y && c.w == w && c.h == h) return &c;
        return nullptr;
    }
};
