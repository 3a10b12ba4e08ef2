#pragma once
// The configuration window (920): seven tabs over one panel, and the pages built here. Every
// painter also takes its own clicks, in the main thread, while the window has the focus.
// Pages take the panel's origin; width and height are the panel's (830 x 290) and unused.

constexpr int CONFIG_WINDOW_W = 830, CONFIG_PANEL_H = 290, CONFIG_TABS_H = 40;
extern char string_title_panel_config[36]; // the panel title, written every frame
constexpr int NB_CONFIG_PAGES = 7;         // 1 DMX, 2 MIDI, 3 network, 4 screen, 5 Arduino, 6 general, 7 core

int config_general_menu(); // the window at (window_cfgX, window_cfgY)
int do_panel_config(int x, int y);
void reset_indexes_conf();   // the page flags, a pending DMX-in dock assignment, MIDI learn
void reset_config_indexes(); // the page flags only
void remember_config_page(); // config_page_is = the page the panel shows (kept when none)
int shown_config_page();     // that page, 0 when no flag is set
void open_config_window();   // window stack: opening shows page config_page_is
void close_config_window();

int do_main_config(int x, int y, int w, int h); // general page
int do_core_config(int x, int y, int w, int h); // core page
// The screen, DMX and network pages.
int do_screen_config(int x, int y, int w, int h);
int do_dmx_config(int x, int y, int w, int h);
int do_network_config(int x, int y, int w, int h);
int affect_dmx_in(int x, int y);      // the DMX page's "DmxIn>Dock" button at its corner
int Box_artnet_udpport(int x, int y); // the network page's port fields at their reference point

// The screen page's state (for this run only) and its window position record.
extern bool index_specify_size, index_set_pos, receive_from_trichro;
extern int index_color_user_selected; // 0..11
extern char descriptif_colors_user_conf[32];
extern int XGConfig, YGConfig; // a spare pair the record carries, 670, 250
int store_window_positions();  // live origins into windows_position
int reload_window_positions(); // and back: the windows move at once
void receive_user_colour();    // every frame of the screen page
