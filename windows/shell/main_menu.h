#pragma once
// The main menu (window 916, "MENUS") and the command buttons of the console: every 65 x 20
// button of this menu, of the channel menu bar and of the plan's menu bar is run by
// command_button_logical with a command number and a MIDI control id.
// Threads: the menu's clicking pass in the fast input tick, its painting in the main thread; the help
// page is started on a thread of its own.

#include <string>

extern bool index_call_help; // lit while the help page is being started

constexpr int COMMAND_BUTTON_W = 65, COMMAND_BUTTON_H = 20;

// A command button clicked (command_button_logical in ui/widgets.h reaches it through the command
// hook): in MIDI learn it assigns the MIDI id, else it runs the command.
int command_button_clicked(int x, int y, int midi_id, int command);
// The action of a command number (0..44, 100..114; others do nothing), without the click rules.
void run_menu_command(int command);

struct Panel;
void main_menu_pass(Panel& p); // window 916, one pass (ui/panel.h); clicks only with its focus

// Shared by the keys and the menu.
void open_or_close_banger_window(); // on opening the lists start from the wheel position
void open_or_close_audio_window();  // and a pending audio-to-dock choice is dropped
void midi_learn_cycle();            // off, one control, a series of 8, off

// The help page: its address from user/config_help.txt (a path in the run folder or an
// http(s) address), opened with xdg-open, never through a shell and never waited for.
// False when no address is set or the opener could not be started.
bool open_help_page();
// The address as the setting gives it: a path (of the run folder when relative) as a
// percent-encoded file address; empty when the setting is missing, or an address it gives is
// refused (an option of the opener, another scheme, control bytes or blanks).
std::string help_page_address();
