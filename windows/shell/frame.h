#pragma once
// One paint pass of the main thread: background, channel space, status area, the open
// windows back to front with their handles, the channel menu bar, the typed entry, the pointer.
// The main loop then ends the frame with gfx::refresh(), which renders and swaps.

void main_actions_on_screen();
void Boxes();                             // the frame painter
void RetourInfos(int x, int y);           // the status panel, at (680, 40)
void show_windows_list_id(int x, int y);  // the open-window list, at (1100, 50)
void DoMouse();                           // the pointer

// The painters of the frame's own dialogs: the numeric pad's (windows/shell/numeric_pad.h has its logic),
// the main menu's in windows/shell/main_menu.h, the confirmation's in commands/confirmation.h.
void visual_numeric_pad(int x, int y);
void FunctionBoxChannel(int x, int y, int w, int h, int gap);

// The template window 927.
void my_window_Box(int x, int y);
void do_logical_my_window_Box(int x, int y);
