#pragma once
// The channels' windows and painted areas, as the frame painter and the click dispatcher call
// them: the channel scroller, the classical grid and the channel views, the channel menu bar,
// the time window (908), the sequence window (909), the fixture list (914) and the wizard (921).
// Painters run in the main thread, click logics in the fast input tick.
#include "ui/widgets.h" // WindowSize

int ChannelScroller(int x, int y);
int do_logical_ChannelScroller(int x, int y);
int ClassicalChannelSpace(int x, int row_pitch, int scroll);
int do_logical_ClassicalChannelSpace(int x, int row_pitch, int scroll);
int Draw_Channel_Preset_Title(int x, int y, int view);
int do_logical_Draw_Channel_Preset_Title(int x, int y, int view);
int Draw_Channel_Preset_View(int x, int y, int view);
int do_logical_Draw_Channel_Preset_View(int x, int y, int view);
struct Panel;
// The channel menu bar, one pass at its origin (ChannelXMenu, ChannelYMenu), the screen's focus.
void channel_menu_bar_pass(Panel& p);
int Time_Window(int x, int y, int r);
int do_logical_Time_Window(int x, int y, int r);
int Sequenciel_Window(int x, int y, int w, int h);
int do_logical_Sequenciel_Window(int x, int y, int w, int h);
int liste_projecteurs(int x, int y);
int do_logical_liste_projecteurs(int x, int y);
int fenetre_wizard(int x, int y);
// The sequence window's crossfaders block, at the window's x and its y - 25.
int x1_x2(int x, int y);
int do_logical_x1_x2(int x, int y);
// The large chronometer in front of every window, right-aligned in a 240-pixel line.
int show_foreground_chrono(int x, int y);
// The time wheel's dial labels for a unit (0 minutes, 1 seconds, 2 hundredths).
int print_time_reperes(int x, int y, int unit);

// Routes a click on the channel space (no window focused) to the grid, or to the view titles
// and grids in the order the frame painter lays them out.
int logical_channelspace();
constexpr WindowSize FIXTURE_LIST_SIZE{350, 600}; // window 914

// The editor drawn under the fixture list at its origin + (10, 470), for last_ch_selected.
int Channel_macros_visu(int x, int y);
int Channel_macros_core(int x, int y);

// The memory wizard window 921.
void Box_mem_to_mem(int bx, int by);
