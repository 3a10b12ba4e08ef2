#pragma once
// The commands of the command keys: levels, selection by number and by step, the channel
// check, GO and the cue list, memory times, window switching and snapshots, the video keys,
// and the patch variants the same keys have while the patch window is open.
// Threads: the fast input tick (the dispatcher); key_unselect_ch() also in the mouse callback
// (a right press on the stage plan). No lock: like every command, they write the selection and
// the buffers the engine tick reads and the main thread paints.
#include "commands/keyboard.h"

extern int idchannel, iddim;                 // the channel or dimmer last typed to the channel and patch keys
extern int previous_ch_selected;             // first end of the last range
extern int index_to_navigate_between_window; // stack slot reached by Page Up / Page Down
extern int pos_focus_window;                 // window worked on by Ctrl+Page Up / Page Down

void key_affectation(const KeyMods& m); // Enter
void key_add_ch(const KeyMods& m);
void key_minus_ch(const KeyMods& m);
void key_thruth(const KeyMods& m);      // Tab
void key_unselect_ch(const KeyMods& m); // Escape's clear
// The Unselect command with the modifiers held now: the typed entry and the channel selection
// emptied, the plan's selection with them while the plan window has the focus, a pending
// confirmation cancelled.
void key_unselect_ch();
void key_up(const KeyMods& m);
void key_down(const KeyMods& m);
void key_left(const KeyMods& m);
void key_right(const KeyMods& m);
void select_channel_minus();
void select_channel_plus();
void check_channel_minus();
void check_channel_plus();
void key_full(const KeyMods& m);
void key_at_zero(const KeyMods& m);
void key_select_all(const KeyMods& m);
void key_select_inv();
void key_go(const KeyMods& m);
void key_backward(const KeyMods& m);
void key_forward(const KeyMods& m);
void key_time_in(const KeyMods& m);     // K
void key_time_out(const KeyMods& m);    // J
void key_time_in_out(const KeyMods& m); // L
void key_switch_window_up(const KeyMods& m);
void key_switch_window_down(const KeyMods& m);
void key_printscreen(const KeyMods& m);
void key_presetvideo(int preset); // 0..4, only while the video window is open
void key_roi(int region);         // 0..11, likewise
void blackout();                  // plain F12

// The level a typed entry gives: percent display p -> the smallest level not below 255 p / 100,
// 0-255 display the integer; always 0..255, an empty entry 0.
int typed_level();
