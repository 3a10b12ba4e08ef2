// The wave window under a synthetic mouse: its pass painting draws, clicking takes the press.
#include "motion/window_fixture.h"

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "motion/wave.h"
#include "motion/wave_fixture.h"
#include "windows/motion/windows.h"

namespace {
// Presses at fixed offsets of the wave window through its clicking pass and reads back slots,
// brushes, damper targets and MIDI levels. Painting is used only where texts and outlines are
// checked. The wave state is global, so it is reset before and after each test, the tempo
// included.
class WaveWindow : public MotionWindow {
  protected:
    void SetUp() override {
        focus(WINDOW_WAVE);
        reset_wave_for_test();
        dmx_view = 0;
        // The four controls with MIDI ids: decay 2114, time step 2115, damper mode 2116 and cursor
        // 2117.
        for (int id = 2114; id <= 2117; id++) midi_send_out[id] = index_send_midi_out[id] = false;
    }
    void TearDown() override {
        set_wave_tempo(100);
        reset_wave_for_test();
        for (int id = 2114; id <= 2117; id++) midi_send_out[id] = index_send_midi_out[id] = false;
        MotionWindow::TearDown();
    }
    // A press at a point of the window, let go after the pass.
    static void at(int dx, int dy) {
        press(wave_click, X0 + dx, Y0 + dy);
        release();
    }
    // Slots are 10 pixels apart from x = 15; the 3 puts the press inside the slot, so slot 3 is
    // pressed at 48.
    static int slot_x(int s) { return 15 + 10 * s + 3; }
    static constexpr Pass wave_paint = painting<wave_pass, WINDOW_WAVE>, wave_click = clicking<wave_pass, WINDOW_WAVE>;
};
} // namespace

TEST_F(WaveWindow, SlotBarsTakeAChannelOrATarget) {
    // With F1 and something typed, the press is for the channel: it is consumed and the entry
    // emptied even when 0 or 512 is refused and the old 7 stays. In the other cases it sets the
    // slot's target, and an entry typed without F1 is left alone.
    struct { const char* what; bool dock; const char* typed; int channel; bool emptied; } cases[] = {
        {"F1 and 40", true, "40", 40, true},
        {"F1 and 511", true, "511", 511, true},
        {"F1 and 512 refused", true, "512", 7, true},
        {"F1 and 0 refused", true, "0", 7, true},
        {"F1, nothing typed: a target", true, "", 7, true},
        {"typed without F1: a target", false, "40", 7, false},
    };
    for (auto c : cases) {
        SetUp();
        channel_slots[0][3] = 7;
        index_do_dock = c.dock;
        type(c.typed);
        // The bar runs from 255 at y = 80 to 0 at y = 105, about 10 per pixel, so 5 pixels down
        // gives 204.
        press(wave_click, X0 + slot_x(3), Y0 + 85); // 5 px below the bar's top
        EXPECT_EQ(channel_slots[0][3], c.channel) << c.what;
        EXPECT_EQ(numeric_postext == 0, c.emptied) << c.what;
        const bool took_channel = c.dock && c.typed[0] != 0;
        EXPECT_EQ(mouse_released == 1, took_channel) << c.what;
        EXPECT_EQ(Wave_Dampered[3].gettarget(), took_channel ? 0 : 204) << c.what;
        release();
    }
    // F4 stays armed: a drag across the bars clears channel after channel.
    channel_slots[0][4] = channel_slots[0][5] = 9;
    index_main_clear = true;
    press(wave_click, X0 + slot_x(4), Y0 + 80);
    // The held button goes on to the next slot. Clearing a channel does not replace the target:
    // each slot also takes the one under the pointer, 255 at the top and 0 at the bottom.
    hold(wave_click, X0 + slot_x(5), Y0 + 105);
    release();
    EXPECT_EQ(channel_slots[0][4], 0);
    EXPECT_EQ(channel_slots[0][5], 0);
    EXPECT_EQ(Wave_Dampered[4].gettarget(), 255);
    EXPECT_EQ(Wave_Dampered[5].gettarget(), 0);
    EXPECT_TRUE(index_main_clear);
}

TEST_F(WaveWindow, TempoInOneToSixThousand) {
    // A tempo outside 1..6000, or none typed, leaves 100 in place and the press unconsumed.
    struct { const char* typed; int bpm; bool consumed; } cases[] = {{"0", 100, false}, {"6001", 100, false},
                                                                     {"", 100, false},  {"600", 600, true},
                                                                     {"6000", 6000, true}, {"1", 1, true}};
    for (auto c : cases) {
        set_wave_tempo(100);
        type(c.typed);
        press(wave_click, X0 + 315, Y0 + 130);
        EXPECT_EQ(BPM_WAVE_RATE, c.bpm) << c.typed;
        EXPECT_EQ(mouse_released == 1, c.consumed) << c.typed;
        // The tick rate must follow the tempo by whole-number division: 600 gives 119318, 6000
        // gives 11931.
        EXPECT_EQ(ticker_wave_rate, 71590860 / c.bpm) << c.typed;
        release();
    }
}

TEST_F(WaveWindow, CursorStripPlayAndSeek) {
    // The cursor is (x - 15) / 10 and the MIDI level (x - 15) / 2, both cut to whole numbers: x =
    // 266 gives 25 and 125.
    struct { int x; int cursor, midi; } cases[] = {{15, 0, 0}, {24, 0, 4}, {25, 1, 5}, {266, 25, 125}};
    // The brush's lead is its first slot, so a full value there must appear as target 255 exactly
    // at the cursor.
    brush_slots[0][0] = 1.0f;
    for (auto c : cases) {
        press(wave_click, X0 + c.x, Y0 + 124);
        EXPECT_EQ(waver_control, c.cursor) << c.x;
        EXPECT_EQ(midi_levels[2117], c.midi) << c.x;
        EXPECT_EQ(Wave_Dampered[c.cursor].gettarget(), 255) << "the brush is laid at the new cursor";
        // The press is not consumed, so the cursor can follow a held button.
        EXPECT_EQ(mouse_released, 0);
        release();
    }
    at(300, 90);
    EXPECT_TRUE(wave_play_state);
    at(300, 90);
    EXPECT_FALSE(wave_play_state);
    // The cursor was left at 25 by the loop; this button takes it back to 0.
    at(330, 90);
    EXPECT_EQ(waver_control, 0);
}

TEST_F(WaveWindow, ClearsWithF4) {
    buffer_wave[30] = 99;
    Wave_Dampered[2].set_target_val(80);
    at(230, 25); // "Buffer" without F4: nothing
    EXPECT_EQ(buffer_wave[30], 99);
    index_main_clear = true;
    at(230, 25);
    EXPECT_EQ(buffer_wave[30], 0);
    EXPECT_EQ(Wave_Dampered[2].gettarget(), 0);
    // Unlike on the slot bars, F4 ends after this one use.
    EXPECT_FALSE(index_main_clear);

    // F4 on a channel preset box empties the selected preset, not the clicked one.
    channel_slots[0][1] = 5;
    channel_slots[2][1] = 6;
    index_main_clear = true;
    at(320, 55); // preset 3
    EXPECT_EQ(channel_slots[0][1], 0);
    EXPECT_EQ(channel_slots[2][1], 6);
    EXPECT_EQ(wave_channel_preset_selected, 0);
    // The same press again, now that F4 has ended, selects the preset.
    at(320, 55);
    EXPECT_EQ(wave_channel_preset_selected, 2);

    // F4 on brush button 3 while brush 1 is selected empties brush 1 and keeps it selected.
    brush_slots[0][4] = 0.7f;
    brush_slots[2][4] = 0.3f;
    index_main_clear = true;
    at(320, 211);
    EXPECT_EQ(brush_slots[0][4], 0.0f);
    EXPECT_EQ(brush_slots[2][4], 0.3f);
    EXPECT_EQ(brush_selected, 0);
    EXPECT_FALSE(index_main_clear);
    at(320, 211);
    EXPECT_EQ(brush_selected, 2);
}

TEST_F(WaveWindow, AffectArmsTheDockMode) {
    at(305, 25);
    EXPECT_TRUE(index_affect_wave_to_dock);
    EXPECT_TRUE(index_do_dock);
    at(305, 25);
    EXPECT_FALSE(index_affect_wave_to_dock);
    EXPECT_FALSE(index_do_dock);
}

TEST_F(WaveWindow, DampersAndTheirMidiOut) {
    // Each press goes one mode further and round to 0 after 2, and every slot's damper must
    // follow.
    for (int expected : {1, 2, 0}) {
        at(317, 245);
        for (const SmoothData& d : Wave_Dampered) EXPECT_EQ(d.getdampermode(), expected);
    }
    // The slider starts at x = 200, so this is 64 of 127.
    press(wave_click, X0 + 264, Y0 + 261); // decay at 64 / 127
    EXPECT_EQ(mouse_released, 0) << "the slider follows the held button";
    release();
    for (const SmoothData& d : Wave_Dampered) EXPECT_FLOAT_EQ(d.getdecay(), 64 / 127.0f);
    EXPECT_EQ(midi_levels[2114], 64);
    EXPECT_TRUE(index_send_midi_out[2114]);
    at(327, 281); // time step at its top
    for (const SmoothData& d : Wave_Dampered) EXPECT_FLOAT_EQ(d.getdt(), 0.1f);
    EXPECT_EQ(midi_levels[2115], 127);
    // Had this press counted, the MIDI level would have dropped from 127.
    at(200, 281); // the slider's left edge is left out
    EXPECT_EQ(midi_levels[2115], 127);

    // One button switches the output of decay, time step and cursor together; the damper mode is
    // not among them.
    at(24, 279);
    EXPECT_TRUE(midi_send_out[2114]);
    EXPECT_TRUE(midi_send_out[2115]);
    EXPECT_TRUE(midi_send_out[2117]);
    EXPECT_FALSE(midi_send_out[2116]);
}

TEST_F(WaveWindow, BrushEditor) {
    // F1 and a typed value: percent, or 0..255 in the DMX view; the brush is laid at once.
    waver_control = 10;
    // Brush slot i is laid at cursor + i - lead. With cursor and lead both at 10, slot 10 falls on
    // wave slot 10.
    lead_brush_reading[0] = 10;
    // 101 percent and 256 are refused, so the value of the case before stays, but the entry is
    // emptied all the same.
    struct { int view; const char* typed; float value; } cases[] = {
        {0, "50", 0.5f}, {0, "101", 0.5f}, {1, "255", 1.0f}, {1, "256", 1.0f}};
    for (auto c : cases) {
        dmx_view = c.view;
        index_do_dock = true;
        type(c.typed);
        at(slot_x(10), 214); // anywhere down the column
        EXPECT_FLOAT_EQ(brush_slots[0][10], c.value) << c.typed;
        EXPECT_EQ(numeric_postext, 0) << c.typed;
        EXPECT_EQ(Wave_Dampered[10].gettarget(), static_cast<int>(c.value * 255)) << c.typed;
    }
    index_do_dock = false;
    // A value drawn in the box changes the profile, not the slots, until the next laying.
    at(slot_x(11), 175);
    EXPECT_FLOAT_EQ(brush_slots[0][11], 0.8f);
    EXPECT_EQ(Wave_Dampered[11].gettarget(), 0);
    at(slot_x(12), 213); // a new lead lays the brush
    EXPECT_EQ(lead_brush_reading[0], 12);
    EXPECT_EQ(previous_lead_brush_reading[0], 12);
    // Brush slot 11 with its lead at 12 falls one before the cursor, 10 + 11 - 12 = 9, and 0.8 of
    // 255 is 204.
    EXPECT_EQ(Wave_Dampered[9].gettarget(), static_cast<int>(0.8f * 255));
}

TEST_F(WaveWindow, MidiLearnOnTheFourControls) {
    // 999 stands for no assignment, so the ones found below were made by these clicks.
    for (int id = 2114; id <= 2117; id++) miditable[0][id] = miditable[1][id] = miditable[2][id] = 999;
    struct { int dx, dy, id; } controls[] = {{264, 261, 2114}, {264, 281, 2115}, {317, 245, 2116}, {100, 124, 2117}};
    for (auto c : controls) {
        arm_learn(4, 1, c.id - 2100);
        at(c.dx, c.dy);
        EXPECT_TRUE(assigned(c.id, 4, 1, c.id - 2100)) << c.id;
    }
    EXPECT_EQ(Wave_Dampered[0].getdampermode(), 0) << "the mode did not change";
    EXPECT_FLOAT_EQ(Wave_Dampered[0].getdecay(), 1.0f);
    // The cursor is still where the reset puts it; the press at x = 100 would have moved it to 8.
    EXPECT_EQ(waver_control, 16);

    Midi_Faders_Affectation_Type = 1;
    const gfx::DrawList& l = paint_at(wave_paint, X0 + 264, Y0 + 261);
    EXPECT_STREQ(string_last_midi_id, "Wave Decay is Ch: 1 Pitch: 14 Type: Ctrl Change");
    EXPECT_TRUE(outlined_at(l, X0 + 200, Y0 + 254, CouleurBlind));
    paint_at(wave_paint, X0 + 264, Y0 + 281);
    EXPECT_STREQ(string_last_midi_id, "Wave DT is Ch: 1 Pitch: 15 Type: Ctrl Change");
    // Row 0 of miditable holds the message type: 1 reads as "Key On", the 4 learned above as "Ctrl
    // Change".
    miditable[0][2116] = 1;
    paint_at(wave_paint, X0 + 317, Y0 + 245);
    EXPECT_STREQ(string_last_midi_id, "WAVE Damper Mode is Ch: 1 Pitch: 16 Type: Key On");
}
