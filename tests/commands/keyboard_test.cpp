// The command keyboard through its buffer: a table of key sequences (scancode, character and
// the modifiers held at key-down) run by the real dispatcher, each checked on the tables it
// changes; then the buffer itself from several threads at once.
#include "ui/keyboard_fixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "channels/channel_views.h"
#include "channels/cue_fixture.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "ui/display_strings.h"
#include "commands/key_commands.h"
#include "commands/keyboard.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"

namespace {

using uitest::press;
using uitest::typed;

// Returning std::string makes EXPECT_EQ compare the text, not two addresses.
std::string status() { return string_Last_Order; }

// Raises selection flags directly, without going through a key. It leaves flags already set and
// does not touch last_ch_selected, so a case that depends on the last channel must set that
// itself.
void select(std::initializer_list<int> channels) {
  for (int c : channels) Selected_Channel[c] = true;
}

// One row of the table, run in the order of its fields: given prepares the console, keys is
// pressed through the dispatcher, then checks the result. The callables take no arguments, so rows
// communicate through the global tables alone.
struct KeyCase {
  const char* what;
  std::function<void()> given;
  // Key names separated by spaces and pressed from left to right; a held modifier is joined with a
  // plus, as in "ctrl+RIGHT".
  const char* keys;
  // May press more keys after its first checks; these continue from the state the row's keys left
  // behind.
  std::function<void()> then;
};

// Fills the given slot of rows that need no preparation. The runner calls given unconditionally,
// and calling an empty std::function would throw.
void nothing() {}

const KeyCase key_cases[] = {
    // ---- the typed entry ----
    {"1 2 Backspace 5 leaves 15 and blanks", nothing, "1 2 BACKSPACE 5",
     [] {
       EXPECT_EQ(typed(), "15");
       // Reads the full width of 24 characters, so a digit left behind by Backspace would show: 2
       // characters of "15" and 22 blanks.
       EXPECT_EQ(std::string(numeric, 24), "15" + std::string(22, ' '));
       EXPECT_EQ(std::string(string_numeric_entry), "<< 15" + std::string(22, ' '));
     }},
    {"Backspace on an empty entry keeps position 0", nothing, "BACKSPACE BACKSPACE",
     [] { EXPECT_EQ(numeric_postext, 0); }},
    {"the 25th character replaces the 24th, position 24 stays the terminator", nothing,
     "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 9",
     [] {
       // The position stops at 24 however many digits follow, and each further digit lands on
       // index 23. That is why the last key, 9, shows up behind 23 ones.
       EXPECT_EQ(numeric_postext, 24);
       EXPECT_EQ(numeric[24], '\0');
       EXPECT_EQ(typed(), std::string(23, '1') + "9");
     }},
    {"comma, the AZERTY comma key and the keypad decimal all type a point", nothing, "1 COMMA 2 M 3 DEL_PAD 4",
     [] { EXPECT_EQ(typed(), "1.2.3.4"); }},
    {"keypad digits type like the top row", nothing, "7_PAD 0_PAD", [] { EXPECT_EQ(typed(), "70"); }},
    // ---- selection ----
    {"5 + selects 5, then 9 Tab selects 5..9", nothing, "5 PLUS_PAD 9 TAB",
     [] {
       // The loop runs past both ends of the range, so 4 and 10 are proved unselected as well as 5
       // to 9 selected.
       for (int c = 1; c <= 12; c++) EXPECT_EQ(Selected_Channel[c], c >= 5 && c <= 9) << c;
       EXPECT_EQ(last_ch_selected, 9);
       EXPECT_EQ(status(), ">> Selected from Ch 5 to Ch 9");
       // A selection that succeeds consumes the entry; compare the refused 600 below, which stays
       // typed.
       EXPECT_EQ(numeric_postext, 0);
     }},
    {"Tab with nothing typed does nothing", [] { select({3}); }, "TAB",
     [] {
       EXPECT_TRUE(Selected_Channel[3]);
       EXPECT_EQ(status(), "");
     }},
    {"= adds, ) removes", nothing, "4 EQUALS 6 EQUALS 4 MINUS",
     [] {
       // Removing 4 must leave 6 alone: these keys edit the current selection instead of replacing
       // it.
       EXPECT_FALSE(Selected_Channel[4]);
       EXPECT_TRUE(Selected_Channel[6]);
     }},
    {"after a level, 7 + starts a new selection", [] { select({1, 2}); }, "5 0 ENTER 7 PLUS_PAD",
     [] {
       // Without a level in between, the plus would add 7 to channels 1 and 2. The 50 Enter before
       // it makes the next plus start afresh, so channel 1 drops out.
       EXPECT_FALSE(Selected_Channel[1]);
       EXPECT_TRUE(Selected_Channel[7]);
     }},
    {"a channel out of 1..512 is ignored and stays typed", nothing, "6 0 0 PLUS_PAD",
     [] { EXPECT_EQ(typed(), "600"); }},
    {"with views, a channel in no shown view is refused",
     [] {
       // View 1 is shown and routes just channels 10 and 11. The count is refreshed after the
       // routing is written, since it is derived from those entries.
       ClassicalChannelView = false;
       Channel_View_MODE[1] = true;
       Channel_View_ROUTING[1][0] = 10;
       Channel_View_ROUTING[1][1] = 11;
       count_number_of_channels_in_view(1);
     },
     "5 PLUS_PAD 1 0 PLUS_PAD",
     [] {
       EXPECT_FALSE(Selected_Channel[5]);
       EXPECT_TRUE(Selected_Channel[10]);
       // The refusal of 5 is still the last message here, although 10 was accepted after it.
       EXPECT_EQ(status(), "This Channel is not in an activ View");
       Channel_View_ROUTING[1][0] = Channel_View_ROUTING[1][1] = 0;
       count_number_of_channels_in_view(1);
     }},
    {"Y selects the lit channels, U inverts among them",
     [] {
       // Channels 3 and 4 are lit from the sequence buffer. Channel 4 is also selected beforehand
       // and must stay so, while 9 is selected but dark and must be dropped by Y.
       bufferSequenciel[3] = bufferSequenciel[4] = 100;
       select({4, 9});
     },
     "Y",
     [] {
       EXPECT_TRUE(Selected_Channel[3] && Selected_Channel[4]);
       EXPECT_FALSE(Selected_Channel[9]);
       EXPECT_EQ(status(), ">> Selected All lighting channels ");
       // Both lit channels are selected at this point, so inverting among them leaves neither.
       press("U");
       EXPECT_FALSE(Selected_Channel[3] || Selected_Channel[4]);
     }},
    {"Escape clears the selection, the entry and typing mode", [] { select({8}); }, "4 F5 ESC",
     [] {
       EXPECT_FALSE(Selected_Channel[8]);
       EXPECT_FALSE(index_type);
       EXPECT_EQ(numeric_postext, 0);
     }},
    // ---- levels ----
    {"percent: 50 Enter gives 128 and says 50", [] { select({1, 2}); }, "5 0 ENTER",
     [] {
       // 50 percent of 255 is 127.5, stored as 128. The message repeats the typed 50, not the
       // stored level.
       EXPECT_EQ(bufferSaisie[1], 128);
       EXPECT_EQ(bufferSaisie[2], 128);
       EXPECT_EQ(status(), ">> Selection AT 50");
       EXPECT_TRUE(index_level_attribue);
       EXPECT_EQ(numeric_postext, 0);
     }},
    {"percent: 100 gives 255, 1 gives 3, 20 gives 51, 50.5 gives 129", [] { select({1}); }, "1 0 0 ENTER",
     [] {
       EXPECT_EQ(bufferSaisie[1], 255);
       // The first element names std::pair so that the type of the list can be deduced; the others
       // convert to it. The exact products are 2.55, 51 and 128.775, stored as 3, 51 and 129.
       for (auto [keys, level] : {std::pair{"1 ENTER", 3}, {"2 0 ENTER", 51}, {"5 0 COMMA 5 ENTER", 129}}) {
         // Selected again on each pass, so that the next level has a target whatever the previous
         // Enter did to the selection.
         select({1});
         press(keys);
         EXPECT_EQ(bufferSaisie[1], level) << keys;
       }
     }},
    {"Enter with nothing typed gives 0", [] { select({1}); bufferSaisie[1] = 90; }, "ENTER",
     [] { EXPECT_EQ(bufferSaisie[1], 0); }},
    {"Enter with nothing selected does nothing", nothing, "4 ENTER",
     [] {
       // With no target the command stops before it consumes the entry or writes a message.
       EXPECT_EQ(typed(), "4");
       EXPECT_EQ(status(), "");
     }},
    {"24 nines give full in percent", [] { select({1}); }, "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 ENTER",
     [] { EXPECT_EQ(bufferSaisie[1], 255); }},
    {"24 nines give 255 in 0-255 display", [] { select({1}); dmx_view = 1; },
     "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 ENTER",
     [] {
       // The entry is full and its value is far beyond what an int can hold, so it has to be
       // limited before it becomes a level. The message shows the limited value too.
       EXPECT_EQ(bufferSaisie[1], 255);
       EXPECT_EQ(status(), ">> Selection AT 255");
     }},
    {"0-255 display: 200 Enter gives 200, in blind to the preset",
     [] {
       // In this display the typed number is the level itself, so 200 stays 200 instead of being
       // scaled as a percentage. With blind on, it must land in bufferBlind and leave the stage
       // buffer at 0.
       select({1});
       dmx_view = 1;
       index_blind = true;
     },
     "2 0 0 ENTER",
     [] {
       EXPECT_EQ(bufferBlind[1], 200);
       EXPECT_EQ(bufferSaisie[1], 0);
     }},
    {"I and O: full and zero", [] { select({5}); }, "I",
     [] {
       EXPECT_EQ(bufferSaisie[5], 255);
       EXPECT_EQ(status(), ">> Selection AT FULL");
       // Selected again so that O has a target; the 255 just written makes the drop to 0 visible.
       select({5});
       press("O");
       EXPECT_EQ(bufferSaisie[5], 0);
       EXPECT_EQ(status(), ">> Selection AT ZERO");
     }},
    {"hipass: a channel no fader lights is left alone",
     [] {
       select({3});
       index_do_hipass = true;
       // 0 stands for no fader. Other values are the fader's index plus one, as the next case
       // shows.
       highest_level_comes_from_fader[3] = 0;
     },
     "5 0 ENTER UP", [] { EXPECT_EQ(bufferSaisie[3], 0); }},
    {"hipass: the level goes to the channel dock of the fader that lights it",
     [] {
       select({3});
       index_do_hipass = true;
       // The path to the target: value 2 leads to fader index 1, dock_used_by_fader_is gives its
       // dock 0, and that dock holds channels. The 50 percent therefore ends up in
       // FaderDockContains[1][0][3].
       highest_level_comes_from_fader[3] = 2; // fader 1 (0-based)
       dock_used_by_fader_is[1] = 0;
       DockTypeIs[1][0] = DOCK_CHANNELS;
       FaderDockContains[1][0][3] = 0;
     },
     "5 0 ENTER",
     [] {
       EXPECT_EQ(FaderDockContains[1][0][3], 128);
       // The level goes to the dock instead of the stage buffer, not to both.
       EXPECT_EQ(bufferSaisie[3], 0);
       index_do_hipass = false;
       FaderDockContains[1][0][3] = 0;
     }},
    // ---- steps ----
    {"percent step 1: up from 0 gives 3, 6, 8, 11", [] { select({1}); }, "UP",
     [] {
       // The levels match whole percents rounded up: 2.55 gives 3, 5.1 gives 6, 7.65 gives 8 and
       // 10.2 gives 11. Adding a fixed 3 each time would give 9 at the third step.
       EXPECT_EQ(bufferSaisie[1], 3);
       for (int want : {6, 8, 11}) {
         press("UP");
         EXPECT_EQ(bufferSaisie[1], want);
       }
     }},
    {"percent step 1: down from 3 and from 2 gives 0", [] { select({1, 2}); bufferSaisie[1] = 3; bufferSaisie[2] = 2; },
     "DOWN",
     [] {
       // 3 is the level of 1 percent, so one step down reaches 0. Level 2 lies between two steps
       // and must stop at 0 too, not go below it.
       EXPECT_EQ(bufferSaisie[1], 0);
       EXPECT_EQ(bufferSaisie[2], 0);
     }},
    {"percent step 1: up on 253 and 254 gives 255, never further",
     [] {
       select({1, 2, 3});
       // 253 is the level of 99 percent (252.45 rounded up), 254 lies between two steps and 255 is
       // already full. Two presses check that the limit holds when reached and when pressed again.
       bufferSaisie[1] = 253;
       bufferSaisie[2] = 254;
       bufferSaisie[3] = 255;
     },
     "UP UP",
     [] {
       EXPECT_EQ(bufferSaisie[1], 255);
       EXPECT_EQ(bufferSaisie[2], 255);
       EXPECT_EQ(bufferSaisie[3], 255);
     }},
    {"0-255 step 1: down on 1 gives 0 on stage and in blind, up on 255 stays",
     [] {
       dmx_view = 1;
       select({1, 2});
       bufferSaisie[1] = 1;
       bufferSaisie[2] = 255;
     },
     "DOWN UP",
     [] {
       EXPECT_EQ(bufferSaisie[1], 1); // down then up
       EXPECT_EQ(bufferSaisie[2], 255);
       // Channel 1 is still selected, so the same key now acts on the blind buffer; its 1 must
       // stop at 0.
       index_blind = true;
       bufferBlind[1] = 1;
       press("DOWN");
       EXPECT_EQ(bufferBlind[1], 0);
     }},
    {"during a GO the steps go to the typed correction",
     [] {
       select({4});
       bufferSaisie[4] = 40;
       // While this flag is up the fade is at work on the levels, so the keys must not write to
       // bufferSaisie: it keeps its 40 and the two presses add up to a correction of 2.
       index_crossfading = true;
     },
     "UP UP",
     [] {
       EXPECT_EQ(bufferSaisie[4], 40);
       EXPECT_EQ(channel_level_mofification_while_crossfade[4], 2);
       index_crossfading = false;
     }},
    // ---- the channel check ----
    {"Ctrl+Right moves the check from 10 to 11", [] { select({10}); bufferSaisie[10] = 255; }, "ctrl+RIGHT",
     [] {
       // The level travels with the selection: the channel left behind goes to 0 and the next one
       // takes its 255.
       EXPECT_EQ(bufferSaisie[10], 0);
       EXPECT_EQ(bufferSaisie[11], 255);
       EXPECT_TRUE(Selected_Channel[11]);
       EXPECT_FALSE(Selected_Channel[10]);
       EXPECT_EQ(last_ch_selected, 11);
     }},
    {"Ctrl+Right on 512 moves nothing", [] { select({512}); bufferSaisie[512] = 255; }, "ctrl+RIGHT",
     [] {
       // 512 is the last channel. A move that first cleared the old channel would lose both the
       // selection and the level here.
       EXPECT_TRUE(Selected_Channel[512]);
       EXPECT_EQ(bufferSaisie[512], 255);
     }},
    {"Left steps the selection down", [] { select({20}); }, "LEFT",
     [] {
       EXPECT_TRUE(Selected_Channel[19]);
       EXPECT_FALSE(Selected_Channel[20]);
     }},
    // ---- GO ----
    {"Space is GO", [] { make_memory(10, 200); put_on_stage(0); }, "SPACE",
     [] { EXPECT_TRUE(index_go); }},
    {"Shift+Space is the double GO to the memory after the preset",
     [] {
       // Memories are indexed in tenths, so 10 is memory 1.0 and 20 is memory 2.0. With 0 on
       // stage, 10 is the preset, and the double GO has to skip over it.
       make_memory(10, 200);
       make_memory(20, 100);
       put_on_stage(0);
     },
     "shift+SPACE",
     [] {
       EXPECT_TRUE(index_go);
       EXPECT_EQ(position_preset, 20);
     }},
    {"Ctrl+Space is GO BACK: from rest a fade to the memory before, during a GO its return",
     [] {
       make_memory(10, 200);
       make_memory(20, 100);
       put_on_stage(10);
     },
     "ctrl+SPACE",
     [] {
       // The same chord depends on whether a fade runs. At rest it presets the earlier memory and
       // starts a GO; pressed again during that GO, it swaps index_go for index_go_back.
       EXPECT_EQ(position_preset, mem_before_one);
       EXPECT_TRUE(index_go);
       press("ctrl+SPACE");
       EXPECT_TRUE(index_go_back);
       EXPECT_FALSE(index_go);
     }},
    {"Ctrl+X puts the preset on stage",
     [] {
       make_memory(10, 200);
       make_memory(20, 100);
       put_on_stage(0);
     },
     "ctrl+X",
     [] {
       // The preset, 10, moves to the stage and the memory after it, 20, becomes the new preset.
       EXPECT_EQ(position_onstage, 10);
       EXPECT_EQ(position_preset, 20);
       EXPECT_TRUE(someone_changed_in_sequences);
     }},
    // ---- K J L ----
    {"K with nothing typed toggles the in-time flag", [] { index_type_of_time_to_affect[1] = false; }, "K",
     [] {
       // Since no digits are typed, K has no time to set and flips the flag instead; the second
       // press flips it back.
       EXPECT_TRUE(index_type_of_time_to_affect[1]);
       press("K");
       EXPECT_FALSE(index_type_of_time_to_affect[1]);
     }},
    {"Shift+L with 2 typed: the preset's delay in and delay out",
     [] {
       make_memory(10, 200);
       put_on_stage(0);
     },
     "2 shift+L",
     [] {
       // One typed number fills two columns of the preset's times, 0 for delay in and 2 for delay
       // out. The row is 10 because that memory is the preset while 0 is on stage.
       EXPECT_FLOAT_EQ(Times_Memoires[10][0], 2.0f);
       EXPECT_FLOAT_EQ(Times_Memoires[10][2], 2.0f);
     }},
    // ---- modes and windows ----
    {"F1 with the time window focused arms STORE and the time, F1 again disarms", [] { window_focus_id = 908; }, "F1",
     [] {
       EXPECT_TRUE(index_do_dock);
       EXPECT_TRUE(index_affect_time);
       // The second press has to lower both flags, as the first one raised both.
       press("F1");
       EXPECT_FALSE(index_do_dock);
       EXPECT_FALSE(index_affect_time);
     }},
    {"F2 switches STORE off and MODIFY on", nothing, "F1 F2",
     [] {
       // The two modes exclude each other, so F2 must lower what F1 raised.
       EXPECT_FALSE(index_do_dock);
       EXPECT_TRUE(index_do_modify);
     }},
    {"Shift+F1 asks to create a memory, alone", [] { index_do_delete_mem = true; }, "shift+F1",
     [] {
       // The delete request set beforehand has to go: one confirmation is asked, and it must
       // answer a single request.
       EXPECT_TRUE(index_do_create_mem);
       EXPECT_FALSE(index_do_delete_mem);
       EXPECT_TRUE(index_ask_confirm);
     }},
    {"P opens the pad, Shift+P the patch", nothing, "P shift+P",
     [] {
       EXPECT_TRUE(index_visual_pad);
       EXPECT_TRUE(index_patch_window);
       EXPECT_TRUE(window_is_open(WINDOW_NUMERIC_PAD) && window_is_open(WINDOW_PATCH));
       // Both windows stay open, and the one opened last takes the focus.
       EXPECT_EQ(window_focus_id, WINDOW_PATCH);
     }},
    {"Ctrl+Page Up from the faders opens the patch", [] { add_a_window(WINDOW_FADERS); }, "ctrl+PGUP",
     [] {
       // The patch replaces the faders window instead of opening beside it.
       EXPECT_FALSE(window_is_open(WINDOW_FADERS));
       EXPECT_TRUE(window_is_open(WINDOW_PATCH));
       EXPECT_EQ(window_focus_id, WINDOW_PATCH);
     }},
    // ---- Num Lock and the video keys ----
    {"with Num Lock on, X and Z step the cue list and never toggle regions 7 and 6",
     [] {
       // The video window must be open, or the region keys would do nothing and the checks on
       // regions 7 and 6 would prove nothing.
       index_video_window = true;
       tracking_dock_selected = 0;
       tracking_spaces_on_off[0][0] = tracking_spaces_on_off[0][6] = tracking_spaces_on_off[0][7] = false;
       std::strcpy(string_time_left_is, "1.0");
     },
     "numlock+X numlock+Z",
     [] {
       EXPECT_FALSE(tracking_spaces_on_off[0][7]);
       EXPECT_FALSE(tracking_spaces_on_off[0][6]);
       // The emptied text is the trace that stepping the cue list did run.
       EXPECT_EQ(string_time_left_is[0], '\0');
       // The same X without Num Lock toggles region 7, which shows that Num Lock was what held it
       // back before.
       press("X A");
       EXPECT_TRUE(tracking_spaces_on_off[0][7]);
       EXPECT_TRUE(tracking_spaces_on_off[0][0]);
       tracking_spaces_on_off[0][7] = tracking_spaces_on_off[0][0] = false;
       index_video_window = false;
     }},
    {"the video keys do nothing while the video window is closed",
     [] { tracking_spaces_on_off[0][0] = false; tracking_dock_selected = 0; }, "A T",
     [] {
       EXPECT_FALSE(tracking_spaces_on_off[0][0]);
       EXPECT_EQ(tracking_dock_selected, 0);
     }},
    // ---- typing mode ----
    {"typing mode: 1 2 then F5 empties, then A types the AZERTY A", nothing, "1 2 F5 Q",
     [] {
       // The key in the Q position gives A on an AZERTY layout. The 12 typed before F5 is gone, so
       // the text starts with that letter.
       EXPECT_TRUE(index_type);
       EXPECT_EQ(typed(), "A");
     }},
    {"typing mode: letters and Space only type", [] { select({1}); }, "F5 I SPACE O",
     [] {
       EXPECT_EQ(typed(), "I O");
       EXPECT_EQ(bufferSaisie[1], 0);
       EXPECT_FALSE(index_go);
     }},
    {"typing mode: Shift+P, Ctrl+Q and Ctrl+W still run", nothing, "F5 shift+P ctrl+Q ctrl+W",
     [] {
       // Keys held with Shift or Ctrl pass through typing mode to their commands and leave no
       // character in the text.
       EXPECT_EQ(typed(), "");
       EXPECT_TRUE(index_patch_window);
       EXPECT_TRUE(index_show_audio_window);
       EXPECT_TRUE(index_do_reload_mem);
     }},
    {"typing mode: Enter gives no level", [] { select({1}); }, "F5 5 ENTER",
     [] { EXPECT_EQ(bufferSaisie[1], 0); }},
    // ---- user keys ----
    {"a key whose character is a user key runs its command, then the user command",
     [] { mapping_temporaire[1] = '*'; }, "7 ASTERISK",
     [] {
       EXPECT_TRUE(Selected_Channel[7]);
       EXPECT_EQ(std::string(string_key_id), "Ch +");
     }},
    {"an injected key never runs a user command", [] { mapping_temporaire[1] = '*'; }, "7",
     [] {
       // A key value holds the scancode above the low 8 bits and the character in them. The
       // character matches the user key here, so the mark of an injected key is what keeps the
       // command from running.
       window_simulate_keypress(KEY_ASTERISK << 8 | '*');
       // Injecting puts the key in the buffer; nothing happens until the dispatcher reads it.
       uitest::dispatch_waiting_keys();
       EXPECT_FALSE(Selected_Channel[7]);
       EXPECT_EQ(typed(), "7");
     }},
    {"injected keys run the same commands", [] { select({2}); }, "",
     [] {
       // The character byte is 0, so these commands have to be recognised by scancode alone. 40
       // percent of 255 is exactly 102.
       for (int k : {KEY_4, KEY_0, KEY_ENTER}) window_simulate_keypress(k << 8);
       uitest::dispatch_waiting_keys();
       EXPECT_EQ(bufferSaisie[2], 102);
     }},
    // ---- patch variants ----
    {"with the patch open, Shift+ keys build the patch text and Shift+Enter patches",
     [] {
       index_patch_window = true;
       select({3});
       // Set by hand because select does not do it; the patch text names this channel.
       last_ch_selected = 3;
     },
     "5 shift+PLUS_PAD 8 shift+PLUS_PAD shift+ENTER",
     [] {
       EXPECT_EQ(Patch[5], 3);
       EXPECT_EQ(Patch[8], 3);
       EXPECT_EQ(std::string(string_monitor_patch), "D.5+D.8+ To Ch:3");
       EXPECT_TRUE(index_patch_affect_is_done);
       // Patching ends with both selections emptied, dimmers and channels, and the last channel
       // back at 0.
       EXPECT_EQ(Dimmers_selected[5], 0);
       EXPECT_FALSE(Selected_Channel[3]);
       EXPECT_EQ(last_ch_selected, 0);
       Patch[5] = 5;
       Patch[8] = 8;
     }},
    {"with the patch open, Shift+Tab ranges dimmers and Shift+Escape empties them",
     [] {
       index_patch_window = true;
       // Start of the range: a typed 7 with Shift+Tab then takes dimmers 4 to 7, and the loop also
       // looks at 3 and 8.
       last_dim_selected = 4;
     },
     "7 shift+TAB",
     [] {
       for (int d = 3; d <= 8; d++) EXPECT_EQ(Dimmers_selected[d], d >= 4 && d <= 7) << d;
       press("shift+ESC");
       EXPECT_EQ(Dimmers_selected[5], 0);
     }},
    // ---- blackout, quit, saves and memories ----
    {"F12 blacks out the stage", [] { select({1}); bufferSaisie[1] = 200; bufferSaisie[2] = 50; }, "F12",
     [] {
       // Channel 2 was lit but not selected; it goes to 0 too, so the blackout does not depend on
       // the selection.
       EXPECT_EQ(bufferSaisie[1], 0);
       EXPECT_EQ(bufferSaisie[2], 0);
       EXPECT_FALSE(Selected_Channel[1]);
       EXPECT_EQ(status(), ">> Black Out done for On Stage channels");
     }},
    {"Shift+F12 only asks: the show parts and the report stay",
     [] { std::fill(std::begin(specify_who_to_save_load), std::end(specify_who_to_save_load), true); }, "shift+F12",
     [] {
       EXPECT_TRUE(index_do_quit_without_save);
       EXPECT_TRUE(index_ask_confirm);
       // Checked after the request and again after Escape, since neither asking nor cancelling may
       // change which parts are chosen.
       for (int p = 0; p < 12; p++) EXPECT_TRUE(specify_who_to_save_load[p]) << p;
       press("ESC");
       EXPECT_FALSE(index_ask_confirm);
       EXPECT_FALSE(index_do_quit_without_save);
       for (int p = 0; p < 12; p++) EXPECT_TRUE(specify_who_to_save_load[p]) << p;
     }},
    {"Ctrl+S only requests the quick save", nothing, "ctrl+S",
     [] {
       // The key raises flags; the check looks at the request, not at a written file.
       EXPECT_TRUE(index_do_quick_save);
       EXPECT_TRUE(index_save_global_is);
     }},
    {"Ctrl+S while a save runs does nothing", [] { index_is_saving = true; }, "ctrl+S",
     [] {
       EXPECT_FALSE(index_do_quick_save);
       index_is_saving = false;
     }},
    {"Ctrl+G with 24 nines is refused before any table is read", [] { select({1}); },
     "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 ctrl+G",
     [] { EXPECT_EQ(status(), "a Mem can't be > to 1000"); }},
    {"Ctrl+G of a memory that does not exist says so", [] { select({1}); }, "4 2 ctrl+G",
     [] { EXPECT_EQ(status(), "Get Sel. channel from 42.0: mem doesn't exist"); }},
    {"Ctrl+G takes the selected channels' levels from the memory",
     [] {
       // Memory 42.0 has index 420, and the command takes channel 1's level, 77, from it.
       select({1});
       make_memory(420, 77);
     },
     "4 2 ctrl+G", [] { EXPECT_EQ(bufferSaisie[1], 77); }},
    {"Shift+W with 24 nines raises no request", nothing, "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 shift+W",
     [] {
       // Both flags must stay down: a confirmation without a valid memory number would have
       // nothing to restore.
       EXPECT_FALSE(index_do_resurrect_mem);
       EXPECT_FALSE(index_ask_confirm);
     }},
    {"Shift+W with 3 asks to restore memory 3.0", nothing, "3 shift+W",
     [] {
       // The typed 3 becomes index 30, in tenths.
       EXPECT_EQ(mem_to_resurrect, 30);
       EXPECT_TRUE(index_do_resurrect_mem && index_ask_confirm);
     }},
    {"Shift+Delete asks, Enter deletes the memory",
     [] {
       make_memory(10, 200);
       make_memory(20, 100);
       put_on_stage(10);
     },
     "shift+DEL",
     [] {
       EXPECT_TRUE(index_do_delete_mem && index_ask_confirm);
       // With a confirmation open, Enter answers it instead of giving a level, and both flags go
       // down together.
       press("ENTER");
       EXPECT_FALSE(index_ask_confirm);
       EXPECT_FALSE(index_do_delete_mem);
     }},
    {"Insert cycles MIDI learn, Escape ends it", nothing, "INSERT INSERT",
     [] {
       // The value runs 0, 1, 2 and back to 0 on the third Insert. The last pair checks that
       // Escape ends it from 1.
       EXPECT_EQ(Midi_Faders_Affectation_Type, 2);
       press("INSERT");
       EXPECT_EQ(Midi_Faders_Affectation_Type, 0);
       press("INSERT ESC");
       EXPECT_EQ(Midi_Faders_Affectation_Type, 0);
     }},
    {"key names on the mapping page", nothing, "ENTER",
     [] {
       EXPECT_EQ(std::string(string_key_id), "ENTER");
       // Character keys are named by their AZERTY letter, so the Q position shows A and the
       // semicolon position shows M; keys without a letter keep their own name.
       for (auto [keys, name] : {std::pair{"Q", "A"}, {"SEMICOLON", "M"}, {"MINUS_PAD", "MINUS_PAD"},
                                 {"PGUP", "PGUP"}, {"ESC", "ESC"}}) {
         press(keys);
         EXPECT_EQ(std::string(string_key_id), name) << keys;
       }
       EXPECT_EQ(scan_key_is, KEY_ESC);
     }},
};

// Adds nothing to the fixture; it gives these tests their own suite name.
class KeySequences : public uitest::Keyboard {};

TEST_F(KeySequences, EachCaseOnAFreshConsole) {
  // A failed EXPECT does not stop the loop, so later rows still run, and the trace adds the row's
  // title to the failure.
  for (const KeyCase& c : key_cases) {
    SCOPED_TRACE(c.what);
    // The rows share one test, so the reset has to be done by hand. Tearing down first pairs with
    // the framework's own SetUp, and the last SetUp pairs with its final TearDown.
    TearDown();
    SetUp();
    c.given();
    press(c.keys);
    c.then();
  }
}

TEST_F(KeySequences, UserKeyCodesOutOfRangeAreNotStoredAndLoadedOnesAreChecked) {
  for (int code : {0, 255, 1000, -3}) {
    mapping_temporaire[0] = code;
    // Checks the codes already in the table: these four become 999, while a valid 42 below is
    // kept.
    init_kbd_custom();
    EXPECT_EQ(mapping_temporaire[0], 999) << code;
  }
  mapping_temporaire[0] = 42;
  init_kbd_custom();
  EXPECT_EQ(mapping_temporaire[0], 42);
}

TEST_F(KeySequences, TheMappingPageShowsTheLastKeyAndTakesATypedCodePerUserCommand) {
  press("ENTER");
  do_keyboard_conf(100, 100);
  // 13 is the character code of Enter and 67 its scancode, both from the key just pressed.
  EXPECT_NE(gfx::find_text(drawn(), "Asc= 13 Allg= 67 KEY= ENTER "), nullptr);
  EXPECT_NE(gfx::find_text(drawn(), "THRU"), nullptr);
  // The rows run in order on the same mapping, so a refused entry shows as the previous value: 300
  // and 0 both leave the 42 of the first row.
  struct Case {
    const char* typed;
    int stored;
  } cases[] = {{"42", 42}, {"300", 42}, {"0", 42}, {"254", 254}, {"999", 999}, {"1", 1}};
  for (const Case& c : cases) {
    set_typed_entry_text(c.typed);
    // The page is drawn at 100, 100 and its rows are 30 apart; row 3 is reached at y 227 and
    // corresponds to mapping_temporaire[3].
    ui_mouse_override(true, 100 + 60 + 25, 100 + 25 + 30 * 3 + 12); // the box of THRU
    mouse_button = 1;
    // Makes the click new for this pass. The page sets it to 1 once it has handled the click, and
    // a value left at 1 would mark the next click as already handled.
    mouse_released = 0;
    do_keyboard_conf(100, 100);
    EXPECT_EQ(mapping_temporaire[3], c.stored) << c.typed;
    EXPECT_EQ(mouse_released, 1);
    // The entry is emptied after a refused code as well as after a stored one.
    EXPECT_EQ(numeric_postext, 0);
  }
  mouse_button = 0;
}

TEST(KeyBuffer, KeysFromManyThreadsAreAllKeptInOrderPerThread) {
  window_clear_keybuf();
  // Four equal shares fill the buffer exactly, so no key may be dropped. A share must not exceed
  // 256, because the counter travels in the low 8 bits.
  constexpr int per_thread = KEY_BUFFER_SIZE / 4;
  std::vector<std::thread> threads;
  // The index is captured by value, since the loop variable changes while the threads run. Each
  // key carries the thread number plus one in its upper part and the counter below.
  for (int t = 0; t < 4; t++)
    threads.emplace_back([t] {
      for (int i = 0; i < per_thread; i++) window_simulate_keypress((t + 1) << 8 | i);
    });
  // Reading starts after the joins, so the count covers the keys of all four threads.
  for (auto& th : threads) th.join();
  int next[4] = {};
  KeyEvent e;
  int n = 0;
  while (window_read_key_event(&e)) {
    const int t = (e.key >> 8) - 1;
    // An ASSERT, because t is used as an index into next on the following line.
    ASSERT_TRUE(t >= 0 && t < 4);
    // Threads may interleave freely, but the keys of one thread must come out counting up from 0
    // without gaps.
    EXPECT_EQ(e.key & 0xFF, next[t]++);
    EXPECT_TRUE(e.injected);
    n++;
  }
  EXPECT_EQ(n, KEY_BUFFER_SIZE);
  window_simulate_keypress(KEY_A << 8);
  // One key already waits, so this overfills the buffer. If the oldest key were dropped instead, A
  // would no longer be the first one read.
  for (int i = 0; i < KEY_BUFFER_SIZE + 5; i++) window_feed_key(KEY_B << 8, 0);
  EXPECT_EQ(window_readkey(), KEY_A << 8); // a full buffer drops the newest
  window_clear_keybuf();
  EXPECT_FALSE(window_keypressed());
}

TEST(KeyBuffer, EachKeyKeepsTheModifiersItWentDownWith) {
  window_clear_keybuf();
  // The third argument marks the left Shift key, which the event reports separately from the Shift
  // flag.
  window_feed_key(KEY_F1 << 8, KB_SHIFT_FLAG, true);
  window_feed_key(KEY_F1 << 8, 0);
  KeyEvent e;
  ASSERT_TRUE(window_read_key_event(&e));
  // The second press, without Shift, was fed before this read. The flag is still there because the
  // modifiers are stored with each event, not looked up when it is read.
  EXPECT_EQ(e.shifts, KB_SHIFT_FLAG);
  EXPECT_TRUE(e.left_shift);
  EXPECT_FALSE(e.injected);
  ASSERT_TRUE(window_read_key_event(&e));
  EXPECT_EQ(e.shifts, 0);
  // Injected keys can carry modifiers too, passed as the second argument.
  window_simulate_keypress(KEY_LEFT << 8, KB_CTRL_FLAG);
  ASSERT_TRUE(window_read_key_event(&e));
  EXPECT_EQ(e.shifts, KB_CTRL_FLAG);
}

} // namespace
