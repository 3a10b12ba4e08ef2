// The numeric pad and level wheel 903 by synthetic mouse: each key clicked where the painter
// drew it puts its scancode into the key buffer and the dispatcher runs it; the ring in both
// modes; MIDI learn assigns only; the cursor follows the window.
#include <cmath>
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "ui/keyboard_fixture.h"
#include "ui/labels.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "windows/shell/numeric_pad.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

namespace {

constexpr int X = 300, Y = 200;

class Pad : public uitest::Keyboard {
 protected:
  void SetUp() override {
    uitest::Keyboard::SetUp();
    xnum_window = X;
    ynum_window = Y;
    window_focus_id = WINDOW_NUMERIC_PAD;
    wheellevel_absolutemode = 0;
    midi_levels[MIDI_LEVEL_WHEEL] = 0;
    midi_send_out[MIDI_LEVEL_WHEEL] = false;
    istyp = 4;
    ischan = 2;
    ispitch = 33;
  }
  void TearDown() override {
    Midi_Faders_Affectation_Type = 0;
    uitest::Keyboard::TearDown();
  }
  // A fresh press at (x, y) through the window's own row, as the click dispatch calls it.
  static void click(float x, float y) {
    ui_mouse_override(true, static_cast<int>(x), static_cast<int>(y));
    mouse_button = 1;
    mouse_released = 0;
    const WindowRow* r = window_row(WINDOW_NUMERIC_PAD);
    window_row_click(*r);
  }
  // Where the painter printed a label.
  gfx::DrawCmd label(const char* text) {
    gfx::recorder_clear();
    const WindowRow* r = window_row(WINDOW_NUMERIC_PAD);
    window_row_paint(*r);
    const gfx::DrawCmd* c = gfx::find_text(drawn(), text);
    EXPECT_NE(c, nullptr) << text;
    return c ? *c : gfx::DrawCmd{};
  }
  void click_label(const char* text) {
    const gfx::DrawCmd c = label(text);
    click(c.x + 1, c.y - 1);
  }
  static int next_key() {
    KeyEvent e;
    return window_read_key_event(&e) ? e.key : -1;
  }
};

TEST_F(Pad, EveryKeyPutsItsScancodeAndOneClickOneKey) {
  const struct {
    const char* label;
    int scancode;
  } keys[] = {{"1", KEY_1}, {"5", KEY_5}, {"9", KEY_9}, {"0", KEY_0}, {".", KEY_COMMA},
              {"C", KEY_ESC}, {"up", KEY_UP}, {"down", KEY_DOWN}, {"AT", KEY_ENTER},
              {"+", KEY_PLUS_PAD}, {"-", KEY_MINUS_PAD}, {"AT FULL", KEY_I}, {"AT ZERO", KEY_O},
              {"  ALL", KEY_Y}, {"  INV", KEY_U}, {" THRU", KEY_TAB}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.label);
    click_label(k.label);
    EXPECT_EQ(mouse_released, 1);
    EXPECT_EQ(next_key(), k.scancode << 8);
    EXPECT_FALSE(window_keypressed());
    const WindowRow* r = window_row(WINDOW_NUMERIC_PAD);
    window_row_click(*r); // the same press again: already used
    EXPECT_FALSE(window_keypressed());
  }
}

TEST_F(Pad, EveryLabelEndsInsideItsKey) {
  gfx::recorder_clear();
  const WindowRow* r = window_row(WINDOW_NUMERIC_PAD);
  window_row_paint(*r);
  EXPECT_NE(gfx::find_text(drawn(), "down"), nullptr);
  EXPECT_EQ(uitest::labels_past_their_boxes(drawn()), std::vector<std::string>{});
  // The labels the pad places itself keep clear of their keys' outlines ("CHECK +" crossed its
  // 55-pixel key's), from the same place.
  EXPECT_EQ(uitest::labels_near_their_outlines(drawn(), 3, {"CHECK +", "CHECK -", "AT FULL", "AT ZERO"}),
            std::vector<std::string>{});
  for (const char* check : {"CHECK +", "CHECK -"}) {
    const gfx::DrawCmd* t = gfx::find_text(drawn(), check);
    ASSERT_NE(t, nullptr) << check;
    EXPECT_EQ(t->x, X + 330 + 5) << check;
  }
}

TEST_F(Pad, SevenThenAtGivesTheTypedLevelAsTheKeysWould) {
  Selected_Channel[4] = Selected_Channel[5] = true;
  click_label("7");
  click_label("AT");
  uitest::dispatch_waiting_keys();
  EXPECT_EQ(bufferSaisie[4], 18); // 7 % of full, rounded up
  EXPECT_EQ(bufferSaisie[5], 18);
}

TEST_F(Pad, CheckPlusMovesTheCheckAndLeavesNoLatchBehind) {
  Selected_Channel[10] = true;
  bufferSaisie[10] = 255;
  click_label("CHECK +");
  uitest::dispatch_waiting_keys();
  EXPECT_EQ(bufferSaisie[11], 255);
  EXPECT_EQ(bufferSaisie[10], 0);
  EXPECT_FALSE(index_false_control);
  Selected_Channel[11] = true;
  click_label("5");
  click_label("AT");
  uitest::dispatch_waiting_keys();
  EXPECT_EQ(bufferSaisie[11], 13); // a level, not a time entry
}

TEST_F(Pad, CopyAndPasteActAlsoInLearnMode) {
  Midi_Faders_Affectation_Type = 1;
  Selected_Channel[6] = true;
  bufferSequenciel[6] = 90;
  click_label("  COPY");
  EXPECT_TRUE(SelectedForCopyPaste[6]);
  EXPECT_EQ(bufferCopyPaste[6], 90);
  click_label("  PASTE");
  EXPECT_EQ(bufferSaisie[6], 90);
  EXPECT_FALSE(window_keypressed());
}

TEST_F(Pad, LearnModeAssignsTheKeyAndTypesNothing) {
  Midi_Faders_Affectation_Type = 1;
  Midi_Faders_Affectation_Mode = 0;
  index_midi_affectation_autoclose = false;
  index_midi_auto_desaffect = 0;
  miditable[0][677] = 4;
  click_label("7");
  EXPECT_FALSE(window_keypressed());
  EXPECT_EQ(miditable[1][677], 2);
  EXPECT_EQ(miditable[2][677], 33);
  EXPECT_EQ(std::string(string_last_midi_id).rfind("NumPad 7 is Ch: ", 0), 0u) << string_last_midi_id;
  EXPECT_EQ(std::string(thetypinfo), "Ctrl Change");
  EXPECT_EQ(mouse_released, 1);
}

TEST_F(Pad, WheelJobInBothModes) {
  do_wheel_level_job(64);
  EXPECT_FALSE(window_keypressed()); // the middle sends nothing
  do_wheel_level_job(10);
  do_wheel_level_job(100);
  EXPECT_EQ(next_key(), KEY_UP << 8);
  EXPECT_EQ(next_key(), KEY_DOWN << 8);

  wheellevel_absolutemode = 1;
  Selected_Channel[3] = true;
  for (auto [v, level] : {std::pair{127, 255}, {64, 128}, {0, 0}}) {
    do_wheel_level_job(v);
    EXPECT_EQ(bufferSaisie[3], level) << v;
    EXPECT_EQ(absolute_level_wheel, level);
  }
  index_blind = true;
  do_wheel_level_job(127);
  EXPECT_EQ(bufferBlind[3], 255);
  EXPECT_EQ(bufferSaisie[3], 0);
  index_blind = false;
  do_wheel_level_job(500); // out of the MIDI range: nothing
  EXPECT_EQ(bufferSaisie[3], 0);
}

TEST_F(Pad, HipassWheelWritesTheChannelDockOfTheLightingFaderOnly) {
  wheellevel_absolutemode = 1;
  index_do_hipass = true;
  Selected_Channel[3] = Selected_Channel[4] = Selected_Channel[5] = true;
  highest_level_comes_from_fader[3] = 1; // fader 0, a channel dock
  highest_level_comes_from_fader[4] = 2; // fader 1, another kind of dock
  highest_level_comes_from_fader[5] = 0; // no fader known
  dock_used_by_fader_is[0] = dock_used_by_fader_is[1] = 0;
  DockTypeIs[0][0] = DOCK_CHANNELS;
  DockTypeIs[1][0] = DOCK_COLOR;
  FaderDockContains[1][0][4] = 7;
  do_wheel_level_job(127);
  EXPECT_EQ(FaderDockContains[0][0][3], 255);
  EXPECT_EQ(FaderDockContains[1][0][4], 7);
  EXPECT_EQ(bufferSaisie[5], 0);
  index_do_hipass = false;
  FaderDockContains[0][0][3] = FaderDockContains[1][0][4] = 0;
}

TEST_F(Pad, HoldingOnTheRingTurnsTheWheelAtEveryPass) {
  const float a = angle_correction_wheel + 3.14159265f / 2; // a quarter turn: value 32
  const float cx = X + 270, cy = Y + 35, r = rayon_wheel_level;
  click(cx + r * std::cos(a), cy + r * std::sin(a));
  EXPECT_EQ(mouse_released, 0); // a continuous control
  // Every 0.01-rad step within 5 px of the pointer runs, the last one sets the value.
  EXPECT_GE(midi_levels[MIDI_LEVEL_WHEEL], 32);
  EXPECT_LE(midi_levels[MIDI_LEVEL_WHEEL], 40);
  int ups = 0;
  for (int k; (k = next_key()) != -1;) ups += k == KEY_UP << 8;
  EXPECT_GT(ups, 1); // one per matching 0.01-rad step
  const WindowRow* row = window_row(WINDOW_NUMERIC_PAD);
  window_row_click(*row);
  EXPECT_TRUE(window_keypressed()); // the next pass turns it again
  window_clear_keybuf();
}

TEST_F(Pad, ModeAndMidiOutSwitches) {
  const int cx = X + 270, cy = Y + 35, r = rayon_wheel_level;
  click(cx + r + 17, cy - r + 7);
  EXPECT_EQ(wheellevel_absolutemode, 1);
  click(cx + r + 10, cy + r + 10);
  EXPECT_TRUE(midi_send_out[MIDI_LEVEL_WHEEL]);
  EXPECT_TRUE(label("A").font >= 0); // the mode box reads A in absolute mode
  midi_send_out[MIDI_LEVEL_WHEEL] = false;
}

TEST_F(Pad, TheCursorFollowsTheWindowAtTheValuesAngle) {
  midi_levels[MIDI_LEVEL_WHEEL] = 64;
  xnum_window = 500;
  ynum_window = 100;
  window_row(WINDOW_NUMERIC_PAD)->after_drag();
  const float a = angle_correction_wheel + 3.14159265f; // half a turn
  EXPECT_NEAR(position_curseur_pad_x, 500 + 270 + 20 * std::cos(a), 0.01);
  EXPECT_NEAR(position_curseur_pad_y, 100 + 35 + 20 * std::sin(a), 0.01);
}

} // namespace
