#pragma once
// The channels' windows and painted areas, as the frame painter and the click dispatcher call
// them: the channel scroller, the classical grid and the channel views, the channel menu bar,
// the time window (908), the sequence window (909), the fixture list (914) and the wizard (921).
// Painters run in the main thread, click logics in the fast input tick.
#include "ui/widgets.h" // WindowSize

// The main screen's parts, one pass each with the screen's focus (ui/panel.h).
struct Panel;
// The channel menu bar at its origin (ChannelXMenu, ChannelYMenu).
void channel_menu_bar_pass(Panel& p);
// The scroller at (ChScrollX, ChScrollY).
void channel_scroller_pass(Panel& p);
// The channel space at (XChannels, 0): the classical grid, or the unfolded views with their titles
// in the order the layout gives. A press is its own only where no window is (index_over_channelspace).
void channel_space_pass(Panel& p);
// Its parts, at a Panel whose y is 0 (y given in screen pixels): the grid with its rows
// `row_pitch` apart, a view's grid and a view's title bar.
void classical_grid_pass(const Panel& p, int row_pitch, int scroll);
void channel_view_pass(const Panel& p, int y, int view);
void channel_view_title_pass(const Panel& p, int y, int view);
// The time window 908, one pass (ui/panel.h).
void time_window_pass(Panel& p);
// The sequence window 909 at its width and height, one pass.
void sequence_window_pass(Panel& p, int w, int h);
void wizard_pass(Panel& p); // the wizard window 921, one pass (ui/panel.h)
// The sequence window's crossfaders block, on the window's panel.
void crossfaders_pass(const Panel& p);
// The large chronometer in front of every window, right-aligned in a 240-pixel line.
int show_foreground_chrono(int x, int y);
// The time wheel's dial labels for a unit (0 minutes, 1 seconds, 2 hundredths).
int print_time_reperes(int x, int y, int unit);

constexpr WindowSize FIXTURE_LIST_SIZE{350, 600}; // window 914

// The fixture list 914, one pass (ui/panel.h).
void fixture_list_pass(Panel& p);
// The editor drawn under the fixture list, on a panel at the list's origin + (10, 470), for
// last_ch_selected.
void channel_macros_pass(const Panel& p);

// The wizard's range box ("On ALL the memories", From, To), at the Panel's origin.
void Box_mem_to_mem(Panel& p);
