#pragma once
// The left panels of the plan window 912 by mode, each a painter (main thread) and a click
// handler logical_<painter> (fast input tick, under the plan lock), called by the window with the
// same origin. They return 0.

// BACKGROUND (mode 0): the plan menu, with the plans folder list at (x - 5, y + 80).
int menu_plan(int x, int y);
int logical_menu_plan(int x, int y);
// The plans folder list; its clicks are taken by the window painter (main thread), right after
// menu_plan, since choosing a picture decodes it.
int deroule_repertoire_plans(int x, int y, const char* title);
int logical_deroule_repertoire_plans(int x, int y);

// SHAPES (mode 1).
int plot_shape_list(int x, int y);
int logical_plot_shape_list(int x, int y);
int shape_edition(int x, int y);
int logical_shape_edition(int x, int y);

// SYMBOLS (mode 2).
int plot_symbol_list(int x, int y);
int logical_plot_symbol_list(int x, int y);
int plot_symbol_edition(int x, int y);
int logical_plot_symbol_edition(int x, int y);
int symbol_edition_options(int x, int y);
int logical_symbol_edition_options(int x, int y);

// The menu bar along the top of the window (x = window x + 230, y = window y + 10).
int plot_menu_bar(int x, int y);
int logical_plot_menu_bare(int x, int y);
// The menu bar's MIDI controls: 1605..1608 as a click on that layer's top box, 1609 the layer
// mode; any other id does nothing. MIDI callback, under the plan lock.
int plot_menu_bar_midi(int id);

// Painters of the LEGEND mode (main thread): the two lists at the legend origin, and the legend
// menu, whose clicks it handles itself.
void plot_draw_legend(int x, int y);
void plot_legend_menu(int x, int y);
