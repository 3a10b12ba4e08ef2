// Banger events on windows, the alarm, the cue list, the remote, the chronometer, channels,
// other bangers, MIDI catch-up, the Arduino link and emulated keys; the undo of windows and alarm.
#include "effects/banger_fixture.h"

#include "core/tables/control.h"
#include "commands/banger_actions.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "platform/window/keys.h"
#include "core/tables/remote.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"
#include "commands/banger_event.h"

namespace {
// These event type numbers are the first argument of run_cases and set_event. A row for run_cases
// holds a name, the action, Val 1, Val 2, a setup, a check and the expected text; nullptr stands
// where a row has no setup, check or text. The setup and check are lambdas or functions that work
// on the console's global state, so a row shows the whole path from starting state to event to
// result.
constexpr int WINDOWS = 3, ALARM = 4, SEQUENCES = 6, REMOXA = 9, CHRONO = 10, SET_CHANNEL = 11;
constexpr int SET_BANGER = 12, CATCH_UP = 13, HARDWARE = 15, KEYBOARD = 16;

// Used directly as the setup of rows that expect a window to open, so that a window left open by
// an earlier row cannot make the check pass. Actions 0 and 19 rely on it too: they expect a count
// of zero open windows after an event that does nothing.
void close_all_windows() { reset_window_opened_indexes(); }
} // namespace

// In this forward direction any non-zero Val 2 tried here opens the window: 2 gives the same "/ON"
// as 1. Val 1 counts from 1 and the selection from 0, so banger 12 selects index 11 and chaser 128
// index 127.
TEST_F(BangerEvents, WindowsOpenCloseAndTheirSettings) {
    // A number out of range is handled in two ways. Banger 128 and chaser 129 leave the selection
    // as it was, while colour preset 9 falls back to index 0. The window's own text is still
    // written in these rows. Opening on a colour or tracking preset first stores the current
    // selection (5 or 4 here), which the undo needs later. The draw preset follows Val 1 only when
    // the window opens.
    run_cases(WINDOWS, {
        {"sequences", 1, 0, 1, close_all_windows, [] { EXPECT_TRUE(window_is_open(909)); }, "Sequences Window /ON"},
        {"Val 2 = 2 opens too", 1, 0, 2, close_all_windows, [] { EXPECT_TRUE(window_is_open(909)); }, "Sequences Window /ON"},
        {"closed", 1, 0, 0, [] { add_a_window(909); }, [] { EXPECT_FALSE(window_is_open(909)); }, "Sequences Window /OFF"},
        {"fader space, fader 14", 2, 14, 1, [] { scroll_faderspace = 0; },
         [] { EXPECT_TRUE(window_is_open(906)); EXPECT_EQ(scroll_faderspace, 236.0f); },
         "Faders space/ seeing Fader Dock 14 /ON"},
        {"fader space, fader 49: no scroll", 2, 49, 0, [] { scroll_faderspace = 5; },
         [] { EXPECT_EQ(scroll_faderspace, 5.0f); }, "Faders space/ seeing Fader 49 /OFF"},
        {"banger 12", 4, 12, 1, [] {}, [] { EXPECT_EQ(index_banger_selected, 11); EXPECT_TRUE(window_is_open(917)); },
         "Banger Window/ ON"},
        {"banger 128 is none", 4, 128, 1, [] { index_banger_selected = 3; }, [] { EXPECT_EQ(index_banger_selected, 3); },
         "Banger Window/ ON"},
        {"colour preset 3", 9, 3, 1, [] { dock_color_selected = 5; },
         [] { EXPECT_EQ(dock_color_selected, 2); EXPECT_EQ(previous_preset_color, 5); EXPECT_TRUE(window_is_open(902)); },
         "Trichrowindow/ ColorPreset 3 /ON"},
        {"colour preset 9 is preset 1", 9, 9, 0, [] { dock_color_selected = 5; }, [] { EXPECT_EQ(dock_color_selected, 0); },
         "Trichowindow/ ColorPreset 9 /OFF"},
        {"tracking preset 2", 10, 2, 1, [] { tracking_dock_selected = 4; },
         [] { EXPECT_EQ(tracking_dock_selected, 1); EXPECT_EQ(previous_preset_video, 4); },
         "Tracking Video/ Tracking Dock 2 /ON"},
        {"chaser 128", 11, 128, 1, [] {}, [] { EXPECT_EQ(chaser_selected, 127); EXPECT_TRUE(window_is_open(923)); },
         "Chaser Window /ON / Ch.Sel: 128"},
        {"chaser 129: no chaser", 11, 129, 1, [] { chaser_selected = 4; }, [] { EXPECT_EQ(chaser_selected, 4); },
         "Chaser Window /ON / Ch.Sel: 129"},
        {"draw preset shown when opening", 13, 6, 1, [] {}, [] { EXPECT_EQ(draw_preset_selected, 5); }, "Draw Window /ON"},
        {"draw preset untouched when closing", 13, 6, 0, [] { draw_preset_selected = 1; },
         [] { EXPECT_EQ(draw_preset_selected, 1); }, "Draw Window /OFF"},
        {"echo 24", 14, 24, 1, [] {}, [] { EXPECT_EQ(echo_selected, 23); }, "Echo Window /ON"},
        {"remote builder", 18, 0, 1, [] {}, [] { EXPECT_TRUE(window_is_open(925)); }, "Remoxa Window /ON"},
        {"action 0", 0, 0, 1, close_all_windows, [] { EXPECT_EQ(check_nbre_opened_windows(), 0); }, nullptr},
        {"action 19", 19, 0, 1, close_all_windows, [] { EXPECT_EQ(check_nbre_opened_windows(), 0); }, nullptr},
    });
}

// The undo is not an inversion: Val 2 = 1 opens the window, any other closes it, so a window the
// event opened with 1 or closed with 0 stays as the event left it.
TEST_F(BangerEvents, WindowsUndoSetsTheWindowAsValTwoSays) {
    // The closing true makes run_cases run the undo of each event instead of the event. The colour
    // and tracking rows go back to the stored previous preset and not to Val 1: the event names
    // colour preset 3, yet the selection returns to 6. Their windows still follow Val 2, so the
    // tracking window ends closed with Val 2 = 0. Any value but 1 closes, as the numeric pad row
    // shows with 3.
    run_cases(WINDOWS, {
        {"opened by 1: stays open", 1, 0, 1, [] { add_a_window(909); }, [] { EXPECT_TRUE(window_is_open(909)); },
         "BACK: Sequences Window /ON"},
        {"Val 2 = 1 opens a closed one", 1, 0, 1, close_all_windows, [] { EXPECT_TRUE(window_is_open(909)); },
         "BACK: Sequences Window /ON"},
        {"Val 2 = 2 opened: closed back", 1, 0, 2, [] { add_a_window(909); }, [] { EXPECT_FALSE(window_is_open(909)); },
         "BACK: Sequences Window /OFF"},
        {"closed by 0: stays closed", 1, 0, 0, close_all_windows, [] { EXPECT_FALSE(window_is_open(909)); },
         "BACK: Sequences Window /OFF"},
        {"configuration, opened by 1: stays open", 17, 0, 1, [] { add_a_window(920); },
         [] { EXPECT_TRUE(window_is_open(920)); }, "BACK: CFG Window /ON"},
        {"faders", 2, 7, 1, [] { add_a_window(906); scroll_faderspace = 127; },
         [] { EXPECT_TRUE(window_is_open(906)); EXPECT_EQ(scroll_faderspace, 127.0f); },
         "BACK: Faders space/ seeing Fader 7 /ON"},
        {"faders closed", 2, 7, 0, [] { add_a_window(906); }, [] { EXPECT_FALSE(window_is_open(906)); },
         "BACK :Faders space/ seeing Fader Dock 7 /OFF"},
        {"colour preset back", 9, 3, 1, [] { previous_preset_color = 6; dock_color_selected = 2; },
         [] { EXPECT_EQ(dock_color_selected, 6); EXPECT_TRUE(window_is_open(902)); },
         "BACK: Trichowindow/ ColorPreset 6 /ON"},
        {"tracking preset back", 10, 2, 0, [] { previous_preset_video = 3; tracking_dock_selected = 1; },
         [] { EXPECT_EQ(tracking_dock_selected, 3); EXPECT_FALSE(window_is_open(904)); },
         "BACK: Tracking Video/ Tracking Dock 3 /OFF"},
        {"mover opened back", 15, 0, 1, close_all_windows, [] { EXPECT_TRUE(window_is_open(924)); },
         "BACK: Mover Window /ON"},
        {"mover closed back", 15, 0, 0, [] { add_a_window(924); }, [] { EXPECT_FALSE(window_is_open(924)); },
         "BACK: Mover Window /OFF"},
        {"numeric pad", 16, 0, 3, [] { add_a_window(903); }, nullptr, "BACK: NumPadWindow /OFF"},
    }, true);
}

// The alarm differs from the windows in two ways: Val 2 = 2 does nothing instead of opening, and
// the undo is a real inversion, closing what 1 opened and opening what 0 closed.
TEST_F(BangerEvents, AlarmAndItsUndo) {
    auto alarm_text = [] {
        // The text holds percent signs on purpose. It must reach string_THE_alarm as plain data:
        // used as a format string, its %s would read a missing argument and its %n would write
        // through one. The "%s" format here stores it unchanged, and sizeof bounds the copy to the
        // row of the table.
        std::snprintf(string_alarm[0], sizeof string_alarm[0], "%s", "50% off, %s %n");
        close_all_windows();
    };
    // The "off" row carries 77 in Val 1 to show that closing does not depend on which alarm is
    // named. The last row must stay last, because the check after this list reads the text it
    // leaves behind.
    run_cases(ALARM, {
        {"on", 0, 0, 1, alarm_text,
         [] {
             EXPECT_STREQ(string_THE_alarm, "50% off, %s %n");
             EXPECT_EQ(index_alarm_from_banger_num, 0);
             EXPECT_TRUE(window_is_open(918));
         },
         "Alarm /ON"},
        {"off", 77, 0, 0, [] { add_a_window(918); }, [] { EXPECT_FALSE(window_is_open(918)); }, "Alarm /OFF"},
        {"Val 2 = 2", 0, 0, 2, close_all_windows, [] { EXPECT_FALSE(window_is_open(918)); }, nullptr},
    });
    // Val 2 = 2 gives no text of its own, so the last order still ends in "previous text". This
    // has to be read before the undo list below runs, since its rows write their own texts.
    EXPECT_STREQ(string_Last_Order, ">>Banged Bang.1 : Ev.1 / previous text");
    run_cases(ALARM, {
        {"on: closed back", 0, 0, 1, [] { add_a_window(918); }, [] { EXPECT_FALSE(window_is_open(918)); }, "BACK: Alarm /OFF"},
        {"off: opened back", 0, 0, 0, close_all_windows, [] { EXPECT_TRUE(window_is_open(918)); }, "BACK: Alarm /ON"},
    }, true);
    // an alarm text of 24 characters and no terminator is taken as 24 characters
    fresh_console();
    // Fills the whole row, the place of the terminator included, so a copy that looks for a zero
    // byte would run on into whatever follows.
    std::memset(string_alarm[0], 'x', sizeof string_alarm[0]);
    set_event(ALARM, 0, 0, 1);
    Bang_event(0, 0);
    // strlen stops at 24 only if the copy took no more than the row and added its own terminator,
    // so string_THE_alarm has to have room for 25 bytes.
    EXPECT_EQ(std::strlen(string_THE_alarm), 24u);
}

// The actions that load a memory build its number as Val 1 x 10 + Val 2, so 5 and 3 give memory
// 53, shown as 5.3. Val 2 has to be a single digit, otherwise different pairs would reach the same
// memory.
TEST_F(BangerEvents, SequenceEvents) {
    // Shared setup with two existing memories, 53 and 60, and nothing at 54. The gap gives the
    // "doesn't exist" rows their target and makes 60 the next memory after 53. The reload rows
    // call it from a lambda that captures it, so a row's setup must be able to hold a capturing
    // lambda and not just a plain function pointer.
    auto memories = [] {
        MemoiresExistantes[53] = true;
        MemoiresExistantes[60] = true;
        // Channel 4 at 88 is the trace value: finding 88 in bufferSaisie or bufferBlind proves
        // that the levels were copied from the memory, not just that the position moved.
        Memoires[53][4] = 88;
        // Loading memory 53 into the preset has to bring this ratio along into
        // ratio_X1X2_together; the negative value shows that the sign survives.
        ratio_cross_manuel[53] = -40;
    };
    // The rows with Val 2 = 13 and -7 are chosen so that the sum would still give an existing
    // memory: 4 x 10 + 13 and 6 x 10 - 7 are both 53. They fail if the digit check is dropped and
    // only the result is tested. A speed of 128 is refused with a text and keeps 64. Links go on
    // with Val 1 = 7 but ignore -1, and blind needs exactly 1. Reloading the stage overwrites the
    // edited level 1 with the stored 88.
    run_cases(SEQUENCES, {
        {"memory 5.3 on stage", 0, 5, 3, memories,
         [] {
             // Loading on stage also moves the preset on to the next existing memory, so
             // position_preset goes to 60 and skips the empty numbers from 54 to 59.
             EXPECT_EQ(position_onstage, 53);
             EXPECT_EQ(bufferSaisie[4], 88);
             EXPECT_EQ(position_preset, 60);
             EXPECT_EQ(memoire_asked_in_bang, 53);
         },
         "load onstage mem 5.3"},
        {"memory 5.4 missing", 0, 5, 4, memories, [] { EXPECT_NE(position_onstage, 54); }, "mem 5.4 doesn't exist !"},
        {"memory 5.3 in preset", 1, 5, 3, memories,
         [] { EXPECT_EQ(position_preset, 53); EXPECT_EQ(bufferBlind[4], 88); EXPECT_EQ(ratio_X1X2_together, -40); },
         "load in preset mem 5.3"},
        {"missing in preset", 1, 5, 4, memories, nullptr, "Mem 5.4 doesn't exist !"},
        {"Val 2 = 10 asks no memory", 0, 4, 13, memories, [] { EXPECT_NE(position_onstage, 53); }, nullptr},
        {"Val 2 = -1 asks no memory", 0, 6, -7, memories, [] { EXPECT_NE(position_onstage, 53); }, nullptr},
        // 429496735 x 10 + 3 wraps to 53 in 32 bits
        {"a huge Val 1 never wraps onto a memory", 0, 429496735, 3, memories, [] { EXPECT_NE(position_onstage, 53); },
         nullptr},
        {"speed", 2, 90, 0, [] {}, [] { EXPECT_EQ(crossfade_speed, 90); }, "set speed at 90 "},
        {"speed 128", 2, 128, 0, [] { crossfade_speed = 64; }, [] { EXPECT_EQ(crossfade_speed, 64); }, "speed not good !!! "},
        {"links on", 3, 7, 0, [] { index_link_is_on = false; }, [] { EXPECT_TRUE(index_link_is_on); }, "Link on "},
        {"links, Val 1 = -1", 3, -1, 0, [] { index_link_is_on = false; }, [] { EXPECT_FALSE(index_link_is_on); }, nullptr},
        {"bangers off", 4, 0, 0, [] {}, [] { EXPECT_FALSE(index_banger_is_on); }, "Banger off "},
        {"reload the stage", 5, 0, 0, [=] { memories(); position_onstage = 53; bufferSaisie[4] = 1; },
         [] { EXPECT_EQ(bufferSaisie[4], 88); }, "Stage reloaded "},
        {"reload the preset", 6, 0, 0, [=] { memories(); position_preset = 53; },
         [] { EXPECT_EQ(bufferBlind[4], 88); }, "Preset reloaded "},
        {"blind", 8, 0, 1, [] {}, [] { EXPECT_TRUE(index_blind); }, nullptr},
        {"blind, Val 2 = 2", 8, 0, 2, [] {}, [] { EXPECT_FALSE(index_blind); }, nullptr},
    });
}

// The GO event starts the cue list and launches the preset memory's banger, as a GO key does.
TEST_F(BangerEvents, GoEventFiresThePresetBanger) {
    set_event(SEQUENCES, 7, 0, 0);
    // The banger comes from the memory in preset, not from the one on stage, so the position and
    // the banger number must both be set before the event fires.
    position_preset = 60;
    // The number stored with a memory counts from 1, so 5 starts the banger at index 4.
    Banger_Memoire[60] = 5;
    // The GO has to start from a stopped cue list, because the same event pauses one that is
    // already running.
    index_go = false;
    Bang_event(0, 0);
    EXPECT_TRUE(index_go);
    // In bang_is_sended, 0 means the banger is running and 1 means it is finished or stopped.
    EXPECT_EQ(bang_is_sended[4], 0) << "banger 5 runs";
    Bang_event(0, 0); // a GO while one runs pauses it: no banger
    EXPECT_TRUE(index_pause);
    // Both flags are global, so they are cleared here to keep a running or paused cue list out of
    // the tests that follow.
    index_go = index_pause = false;
}

// Remote pages are shown as 1 to 8 and stored as 0 to 7. Going back from 0 gives 7 and going on
// from 7 gives 0, while a direct call to page 9 is ignored.
TEST_F(BangerEvents, RemoteEvents) {
    // A stored page of 40 must come back inside the table after one step, here at index 1. The
    // orientation is kept per page and cycles through 0, 1 and 2. Each step also resets the key
    // panel size: orientation 1 is 240 wide and 160 high, orientation 0 is 160 wide.
    run_cases(REMOXA, {
        {"page 3", 0, 3, 0, [] {}, [] { EXPECT_EQ(RemoxaPageis, 2); }, "Called Remoxa page 3"},
        {"page 9", 0, 9, 0, [] { RemoxaPageis = 1; }, [] { EXPECT_EQ(RemoxaPageis, 1); }, nullptr},
        {"page - from 1", 1, 0, 0, [] { RemoxaPageis = 0; }, [] { EXPECT_EQ(RemoxaPageis, 7); }, "Called Remoxa Page -"},
        {"page + from 8", 2, 0, 0, [] { RemoxaPageis = 7; }, [] { EXPECT_EQ(RemoxaPageis, 0); }, "Called Remoxa Page +"},
        {"page + from a page off the table", 2, 0, 0, [] { RemoxaPageis = 40; }, [] { EXPECT_EQ(RemoxaPageis, 1); },
         "Called Remoxa Page +"},
        {"refresh", 3, 0, 0, nullptr, nullptr, "Refreshed Remoxa Page"},
        {"orientation", 4, 0, 0, [] { RemoxaPageis = 2; Remoxa_preset_orientation[2] = 0; },
         [] { EXPECT_EQ(Remoxa_preset_orientation[2], 1); EXPECT_EQ(L_tablier_Remoxa, 240); EXPECT_EQ(H_tablier_Remoxa, 160); },
         "Toggled orientation Remoxa Page"},
        {"orientation 2 wraps to 0", 4, 0, 0, [] { RemoxaPageis = 2; Remoxa_preset_orientation[2] = 2; },
         [] { EXPECT_EQ(Remoxa_preset_orientation[2], 0); EXPECT_EQ(L_tablier_Remoxa, 160); }, "Toggled orientation Remoxa Page"},
    });
}

// The chronometer takes its argument from Val 1 and leaves Val 2 at 0. Play and pause accept only
// 1 and 0, so 2 changes nothing and gives no text. Page 2 is taken and stored as it is, with no
// shift to a zero-based index, and page 3 is refused.
TEST_F(BangerEvents, ChronoEvents) {
    run_cases(CHRONO, {
        {"clear", 0, 0, 0, [] { actual_tickers_chrono = 500; }, [] { EXPECT_EQ(actual_tickers_chrono, 0); }, "Reseted Chrono"},
        {"play", 1, 1, 0, [] {}, [] { EXPECT_TRUE(index_play_chrono); }, "Played Chrono"},
        {"pause", 1, 0, 0, [] { index_play_chrono = true; }, [] { EXPECT_FALSE(index_play_chrono); }, "Paused Chrono"},
        {"play, Val 1 = 2", 1, 2, 0, nullptr, nullptr, nullptr},
        {"page", 2, 2, 0, [] {}, [] { EXPECT_EQ(time_wheel_datatype_is, 2); }, "Setted Chrono Page 2"},
        {"page 3", 2, 3, 0, nullptr, nullptr, nullptr},
    });
}

// Actions 0 to 2 read Val 2 as a percentage and 3 to 5 as a level out of 255. 50 % is 127.5 and
// rounds up to 128. The level buffers are indexed by the channel number itself, so channel 512 is
// entry 512, whereas macro 4 is entry 3.
TEST_F(BangerEvents, ChannelEvents) {
    // Results are held between 0 and 255: 200 + 128 stops at 255 and 100 - 128 at 0. The huge
    // level has to be limited before the addition, since 2147483647 + 200 does not fit in an int.
    // In blind the event writes bufferBlind and leaves the stage alone. The range actions include
    // both ends, 10 and 12 but not 13, and a range from 10 to 5 touches nothing although its text
    // is written.
    run_cases(SET_CHANNEL, {
        {"at 0 %", 0, 10, 0, [] { bufferSaisie[10] = 50; }, [] { EXPECT_EQ(bufferSaisie[10], 0); }, "SetChan 10 at 0/100"},
        {"at 50 %", 0, 10, 50, [] {}, [] { EXPECT_EQ(bufferSaisie[10], 128); EXPECT_EQ(bang_the_chan_is, 10); },
         "SetChan 10 at 50/100"},
        {"at 100 %", 0, 512, 100, [] {}, [] { EXPECT_EQ(bufferSaisie[512], 255); }, "SetChan 512 at 100/100"},
        {"at 300 %", 0, 10, 300, [] {}, [] { EXPECT_EQ(bufferSaisie[10], 255); }, "SetChan 10 at 300/100"},
        {"in blind, the preset", 0, 10, 50, [] { index_blind = true; },
         [] { EXPECT_EQ(bufferBlind[10], 128); EXPECT_EQ(bufferSaisie[10], 0); }, "SetChan 10 at 50/100"},
        {"+ never passes 255", 1, 10, 50, [] { bufferSaisie[10] = 200; }, [] { EXPECT_EQ(bufferSaisie[10], 255); },
         "SetChan 10 + 50/100"},
        {"- never goes below 0", 2, 10, 50, [] { bufferSaisie[10] = 100; }, [] { EXPECT_EQ(bufferSaisie[10], 0); },
         "SetChan 10 - 50/100"},
        {"at 300/255", 3, 10, 300, [] {}, [] { EXPECT_EQ(bufferSaisie[10], 255); }, "SetChan 10 at 300/255"},
        {"+ a huge level", 4, 10, 2'147'483'647, [] { bufferSaisie[10] = 200; }, [] { EXPECT_EQ(bufferSaisie[10], 255); },
         "SetChan 10 + 2147483647/255"},
        {"- 20/255", 5, 10, 20, [] { bufferSaisie[10] = 30; }, [] { EXPECT_EQ(bufferSaisie[10], 10); }, "SetChan 10 - 20/255"},
        {"a negative Val 2 does nothing", 3, 10, -5, [] { bufferSaisie[10] = 30; }, [] { EXPECT_EQ(bufferSaisie[10], 30); },
         nullptr},
        {"channel 513", 3, 513, 5, nullptr, nullptr, nullptr},
        {"macro on", 6, 10, 4, [] {}, [] { EXPECT_TRUE(macro_channel_on[10][3]); }, "SetChan 10 - Macro 4 ON"},
        {"macro 5", 6, 10, 5, nullptr, nullptr, nullptr},
        {"macro off", 7, 10, 1, [] { macro_channel_on[10][0] = true; }, [] { EXPECT_FALSE(macro_channel_on[10][0]); },
         "SetChan 10 - Macro 1 OFF"},
        {"from 10 to 12, macro 2", 9, 10, 12, [] {},
         [] { EXPECT_TRUE(macro_channel_on[10][1] && macro_channel_on[12][1]); EXPECT_FALSE(macro_channel_on[13][1]); },
         "SetFrom 10 To 12 Chan - Macro2 ON"},
        {"from 10 to 5 changes nothing", 9, 10, 5, [] {}, [] { EXPECT_FALSE(macro_channel_on[10][1]); },
         "SetFrom 10 To 5 Chan - Macro2 ON"},
        {"from 1 to 512, macro 4 off", 15, 1, 512, [] { macro_channel_on[300][3] = true; },
         [] { EXPECT_FALSE(macro_channel_on[300][3]); }, "SetFrom 1 To 512 Chan - Macro4 OFF"},
    });
}

// Val 1 names the target, so banger 7 is index 6. In the longer set_event calls the fifth argument
// is the index of the banger that gets the event, which gives banger 7 something to undo.
TEST_F(BangerEvents, OtherBangers) {
    // Stopping with action 0 leaves the fader at 9, while action 1 rolls back even a banger that
    // is not running: fader 3 returns from 255 to the remembered 40. Loop on also launches the
    // banger and clears its loop ticker, and loop off also stops it. Banger 128 must leave the
    // last entry, 127, untouched.
    run_cases(SET_BANGER, {
        {"launch", 0, 7, 1, [] {}, [] { EXPECT_EQ(bang_is_sended[6], 0); EXPECT_EQ(start_time_for_banger[6], 1000); }, nullptr},
        {"stop without undo", 0, 7, 0,
         [] { launch_banger(6); set_event(1, 11, 3, 100, 6); Fader[2] = 9; },
         [] { EXPECT_EQ(bang_is_sended[6], 1); EXPECT_EQ(Fader[2], 9); }, "SetBanger 7 OFF"},
        {"roll back a banger that is not running", 1, 7, 1,
         [] { set_event(1, 11, 3, 100, 6); remember_state_of_banged_fader[2][1] = 40; Fader[2] = 255; },
         [] { EXPECT_EQ(Fader[2], 40); EXPECT_EQ(bang_is_sended[6], 1); EXPECT_EQ(event_sended[6][0], 1); }, "BACK:Set Fader 3"},
        {"loop on", 2, 7, 1, [] { ticker_loop_banger[6] = 55; },
         [] { EXPECT_EQ(do_loop_banger[6], 1); EXPECT_EQ(ticker_loop_banger[6], 0); EXPECT_EQ(bang_is_sended[6], 0); }, nullptr},
        {"loop off", 3, 7, 1, [] { do_loop_banger[6] = 1; launch_banger(6); },
         [] { EXPECT_EQ(do_loop_banger[6], 0); EXPECT_EQ(bang_is_sended[6], 1); }, nullptr},
        {"banger 128 is none", 0, 128, 1, [] {}, [] { EXPECT_EQ(bang_is_sended[127], 1); }, nullptr},
        {"Val 2 = 2", 2, 7, 2, [] {}, [] { EXPECT_EQ(do_loop_banger[6], 0); }, nullptr},
    });
}

// A banger that launches itself restarts from now and its events fire again.
TEST_F(BangerEvents, ABangerThatRestartsItself) {
    // The first event sets fader 3 to 50 %, which gives the 128 checked below.
    set_event(1, 11, 3, 50, 0, 0);
    // The second event targets banger 1, the very one that holds it, and is delayed by 0.5f, so
    // the first event has fired well before the restart.
    set_event(SET_BANGER, 0, 1, 1, 0, 1, 0.5f);
    launch_banger(0);
    actual_time = 1001;
    do_bang(0);
    EXPECT_EQ(Fader[2], 128);
    // The fader is cleared so that the 128 at the end can only come from the second run.
    Fader[2] = 0;
    actual_time = 1026;
    do_bang(0);
    // The restart takes the current time as the new start. Keeping the old start would make the
    // delayed event due again straight away.
    EXPECT_EQ(start_time_for_banger[0], 1026);
    EXPECT_EQ(event_sended[0][0], 0) << "the first event fires again";
    actual_time = 1027;
    // The restart only clears the sent marks; it takes this next pass for the first event to fire
    // again.
    do_bang(0);
    EXPECT_EQ(Fader[2], 128);
}

// Each action turns Val 1 into an index in is_raccrochage_midi_remote, and Val 2 sets or clears
// that entry. A Val 2 of 2 does neither.
TEST_F(BangerEvents, MidiCatchUp) {
    // The audio controls lie side by side, so the limits matter. Level 2 is 617, and counting on
    // from there player 5 would land on 620, next to pan 2 at 621, so it has to be refused. The
    // pan and pitch rows also check the other group's entry, which catches the two being swapped.
    // Fader 49 and cue list 4 would likewise run one entry past their groups.
    run_cases(CATCH_UP, {
        {"all", 0, 0, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[0] && is_raccrochage_midi_remote[3071]); EXPECT_TRUE(index_midi_mute); }, nullptr},
        {"grand master", 1, 0, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[615]); }, nullptr},
        {"fader 48", 2, 48, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[47]); }, nullptr},
        {"fader 49", 2, 49, 1, [] {}, [] { EXPECT_FALSE(is_raccrochage_midi_remote[48]); }, nullptr},
        {"LFO of fader 1", 3, 1, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[196]); }, nullptr},
        {"cue-list speed", 4, 3, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[493]); }, nullptr},
        {"cue list 4 is none", 4, 4, 1, [] {}, [] { EXPECT_FALSE(is_raccrochage_midi_remote[494]); }, nullptr},
        {"colour wheel off", 5, 0, 0, [] { is_raccrochage_midi_remote[497] = true; }, [] { EXPECT_FALSE(is_raccrochage_midi_remote[497]); }, nullptr},
        {"audio level 2", 7, 2, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[617]); }, nullptr},
        {"audio pan 2 is the pan control", 8, 2, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[621]); EXPECT_FALSE(is_raccrochage_midi_remote[625]); }, nullptr},
        {"audio pitch 4 is the pitch control", 9, 4, 1, [] {}, [] { EXPECT_TRUE(is_raccrochage_midi_remote[627]); EXPECT_FALSE(is_raccrochage_midi_remote[623]); }, nullptr},
        {"audio player 5", 7, 5, 1, [] {}, [] { EXPECT_FALSE(is_raccrochage_midi_remote[620]); }, nullptr},
        {"Val 2 = 2", 1, 0, 2, [] {}, [] { EXPECT_FALSE(is_raccrochage_midi_remote[615]); }, nullptr},
    });
    // The "all" row switches this global flag on, and leaving it on would carry over into later
    // tests.
    index_midi_mute = false;
}

// The port is in Val 1 with Val 2 as its switch, but the baud rate is in Val 2. A rate of 1000 is
// refused and the earlier 9600 stays. Analog inputs count from 1 up to 62, stored at index 61.
TEST_F(BangerEvents, HardwareEvents) {
    run_cases(HARDWARE, {
        {"Arduino port", 0, 6, 1, [] {}, [] { EXPECT_EQ(arduino_com0, 6); }, "Arduino COM 6 /On"},
        {"Arduino off", 0, 6, 0, [] { arduino_device_0_is_ignited = true; }, [] { EXPECT_FALSE(arduino_device_0_is_ignited); },
         "Arduino COM 6 /Off"},
        {"baud rate", 1, 0, 57600, [] {}, [] { EXPECT_EQ(arduino_baud_rate0, 57600); }, "Arduino BaudRate 57600"},
        {"baud rate 1000", 1, 0, 1000, [] { arduino_baud_rate0 = 9600; }, [] { EXPECT_EQ(arduino_baud_rate0, 9600); }, nullptr},
        {"analog input 62", 2, 62, 1, [] {}, [] { EXPECT_TRUE(ventilate_analog_data[61]); }, "Arduino Analog 62 ON"},
        {"analog input 63", 2, 63, 1, [] {}, [] { EXPECT_FALSE(ventilate_analog_data[62]); }, nullptr},
        {"rescan MIDI", 3, 0, 0, nullptr, nullptr, "Midi Rescan done !"},
    });
}

// The actions are named after the letters of an AZERTY keyboard but return the key in the same
// place on a QWERTY one: A gives KEY_Q, Z gives KEY_W and M gives KEY_SEMICOLON.
TEST_F(BangerEvents, EmulatedKeys) {
    // The table samples the ends of each run: 28 to 37 are the digits 0 to 9 and 41 to 52 are F1
    // to F12. The latches 38 and 39 send no key and give 0, as do 63 and -1, which lie outside the
    // list.
    struct { int action, scancode; } keys[] = {
        {0, KEY_Q},   {1, KEY_B},      {11, KEY_L},  {12, KEY_SEMICOLON}, {13, KEY_N},    {15, KEY_P},
        {16, KEY_A},  {17, KEY_R},     {21, KEY_V},  {22, KEY_Z},         {23, KEY_X},    {24, KEY_Y},
        {25, KEY_W},  {26, KEY_SPACE}, {27, KEY_COMMA}, {28, KEY_0},      {37, KEY_9},    {38, 0},
        {39, 0},      {40, KEY_ESC},   {41, KEY_F1}, {52, KEY_F12},       {53, KEY_ENTER}, {54, KEY_BACKSPACE},
        {55, KEY_TAB}, {56, KEY_PLUS_PAD}, {57, KEY_MINUS_PAD}, {58, KEY_LEFT}, {61, KEY_DOWN}, {62, KEY_DEL},
        {63, 0},      {-1, 0},
    };
    for (auto k : keys) EXPECT_EQ(banger_emulated_scancode(k.action), k.scancode) << k.action;
    // These three repeat table entries as plain numbers. If the key constants were renumbered, the
    // loop above would still pass and only these would fail.
    EXPECT_EQ(banger_emulated_scancode(0), 17) << "Kbd A";
    EXPECT_EQ(banger_emulated_scancode(25), 23) << "Kbd Z";
    EXPECT_EQ(banger_emulated_scancode(12), 105) << "Kbd M";

    // The two latches exclude each other: pressing one clears the other. The Ctrl row starts with
    // both on and ends with both off, so the event flips its own latch rather than just setting
    // it.
    run_cases(KEYBOARD, {
        {"Shift latch", 38, 0, 0, [] { index_false_control = true; },
         [] { EXPECT_TRUE(index_false_shift); EXPECT_FALSE(index_false_control); }, nullptr},
        {"Ctrl latch", 39, 0, 0, [] { index_false_shift = true; index_false_control = true; },
         [] { EXPECT_FALSE(index_false_control); EXPECT_FALSE(index_false_shift); }, nullptr},
    });
    // A latch left on would act as a held modifier for whatever runs next.
    index_false_shift = index_false_control = false;
}
