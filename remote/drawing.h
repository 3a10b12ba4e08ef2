#pragma once
// What the page drawing and the continuous feedback share: the device's fonts, picture
// commands, display units, the fader bar colours and the draw zones' grids. Called from the
// thread that draws or refreshes (timer, main or MIDI); they only read the tables.

struct RemoteColour {
    float r, g, b;
};

// The device's font entry as the commands name it.
const char* remote_font(int entry);
// "model <model><n> image <base>/<picture>".
void remote_send_picture(const char* model, int n, const char* picture);
// A level 0..255 in the display unit: percent (truncated) or as it is.
int remote_shown_level(int level);
// trunc(v x 127) of a 0..1 setting; 0 for a value that is not a number.
int remote_times_127(float v);
// The current page, or -1 when RemoxaPageis is damaged.
int remote_page();
// Geometry read from a show is held where no product of it overflows: size factors 0..64,
// positions and tracker offsets within +-100000.
int remote_factor(int r);
int remote_coordinate(int v);

// Fader f (0..47) and its used dock d, from a slider or button target 1..48; false when the
// target or the cached dock is out of range.
bool remote_fader_and_dock(int target, int* f, int* d);
// A fader-level slider's bar: dark green when locked, else by what its used dock holds.
RemoteColour remote_fader_bar_colour(int f, int d);
// The value text of a fader-level slider: the level in display units, " *" after it when the
// used dock is in the fader's LFO loop.
void remote_send_fader_value(int slot, int f, int d);

// A draw zone's preset and its grid: kind 2 the selected preset, kind 3 the zone's target 1..6.
struct RemoteDrawGrid {
    int preset, cols, rows;
};
bool remote_draw_grid(int kind, int target, RemoteDrawGrid* grid);
// "DrawAera" (kind 2) or "DrawSelAera" (kind 3): the protocol's model names, spelled so.
const char* remote_draw_cells_model(int kind);
// Black for an empty cell, cyan growing with its level.
void remote_send_draw_cell_colour(int zone, int kind, int preset, int cell);
// The colour of every cell, rows outer, columns inner.
void remote_send_draw_cell_colours(int zone, int kind, const RemoteDrawGrid& grid);
// The cursor quad on the preset's last touched cell of a zone at builder (x, y), factor r.
void remote_send_draw_cursor(int zone, int x, int y, int r, const RemoteDrawGrid& grid);

// The button refresh; forced, every button with a state sends it (the end of a full page send).
void remote_refresh_buttons(bool forced);

// A memory zone's link marker (the memory runs on into the next one).
void remote_send_link_marker(int zone, int x, int y, int r);
// The first existing memory after the preset, -1 when there is none.
int remote_memory_after_preset();
