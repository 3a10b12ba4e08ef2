// Pieces shared by the page drawing and the continuous feedback (see drawing.h).
#include "remote/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "remote/link.h"
#include "remote/remote.h"

// An entry outside 0..REMOTE_FONT_NAMES-1 gives an empty string, never a null pointer, so the
// result can go straight into a %s.
const char* remote_font(int entry) {
    return entry >= 0 && entry < REMOTE_FONT_NAMES ? iphone_fonts[entry] : "";
}

void remote_send_picture(const char* model, int n, const char* picture) {
    remote_sendf("model %s%d image %s/%s", model, n, Remoxa_picture_base, picture);
}

int remote_shown_level(int level) { return dmx_view == 0 ? level_to_percent(level) : level; }

// The limits are applied before the cast because converting an out-of-range double to int is
// undefined. 0.5 gives 63.5 and so 63; an infinity gives 0, like a value that is not a number.
int remote_times_127(float v) {
    const double scaled = static_cast<double>(v) * 127.0;
    if (!std::isfinite(scaled)) return 0;
    if (scaled > 1e9) return 1000000000;
    if (scaled < -1e9) return -1000000000;
    return static_cast<int>(scaled);
}

int remote_factor(int r) { return std::clamp(r, 0, 64); }
int remote_coordinate(int v) { return std::clamp(v, -100000, 100000); }

int remote_page() { return RemoxaPageis >= 0 && RemoxaPageis < NB_REMOTE_PAGES ? RemoxaPageis : -1; }

// Either pointer may be null when the caller needs only the check or one result. Nothing is
// written unless both tests pass: target 5 with a cached dock of 2 gives f = 4 and d = 2.
bool remote_fader_and_dock(int target, int* f, int* d) {
    if (target < 1 || target > NB_FADERS) return false;
    const int dock = dock_used_by_fader_is[target - 1];
    if (dock < 0 || dock >= NB_DOCKS) return false;
    if (f) *f = target - 1;
    if (d) *d = dock;
    return true;
}

RemoteColour remote_fader_bar_colour(int f, int d) {
    if (FaderLocked[f]) return {0.0f, 0.4f, 0.2f};
    switch (DockTypeIs[f][d]) {
    case DOCK_AUDIO_VOLUME:
    case DOCK_AUDIO_PAN:
    case DOCK_AUDIO_PITCH: return {0.0f, 0.0f, 0.6f};
    case DOCK_CHASER: return {0.0f, 0.8f, 0.0f};
    case DOCK_GRID_PLAYER: return {1.0f, 0.0f, 0.0f};
    case DOCK_FADER_GROUP: return {0.8f, 0.8f, 0.0f};
    case DOCK_MOVER: return {0.5f, 0.0f, 0.7f};
    case DOCK_DRAW: return {0.0f, 1.0f, 0.9f};
    case DOCK_ECHO: return {0.2f, 0.6f, 1.0f};
    default: return {0.9f, 0.5f, 0.0f};
    }
}

void remote_send_fader_value(int n, int f, int d) {
    if (is_dock_for_lfo_selected[f][d])
        remote_sendf("model tlev%d text %d *", n, remote_shown_level(Fader[f]));
    else
        remote_sendf("model tlev%d text %d", n, remote_shown_level(Fader[f]));
}

bool remote_draw_grid(int kind, int target, RemoteDrawGrid* grid) {
    // Kind 2 ignores the target; any other kind takes it as a number from 1.
    const int p = kind == 2 ? draw_preset_selected : target - 1;
    if (p < 0 || p >= NB_DRAW_PRESETS) return false;
    const int cols = draw_preset_parameters[p][0], rows = draw_preset_parameters[p][1];
    // A damaged grid size would divide by zero or walk past the 500 cells.
    if (cols < 1 || rows < 1 || cols * rows > DRAW_CELLS) return false;
    *grid = {p, cols, rows};
    return true;
}

const char* remote_draw_cells_model(int kind) { return kind == 3 ? "DrawSelAera" : "DrawAera"; }

void remote_send_draw_cell_colour(int n, int kind, int preset, int cell) {
    const float level = draw_preset_levels[preset][cell];
    remote_sendf("model %s%dOffstet%d color 0. %.1f %.1f", remote_draw_cells_model(kind), n, cell, level,
                 0.8 * level);
}

void remote_send_draw_cell_colours(int n, int kind, const RemoteDrawGrid& grid) {
    // Cells are numbered row by row, so one counter covers them. remote_draw_grid has already held
    // the product within DRAW_CELLS.
    for (int c = 0; c < grid.rows * grid.cols; c++) remote_send_draw_cell_colour(n, kind, grid.preset, c);
}

// The grid must come from a successful remote_draw_grid, since both counts are divisors here. Cell
// sizes are truncated: a side of 240 over 7 columns gives 34, so the last column ends 2 short of
// the edge.
void remote_send_draw_cursor(int n, int x, int y, int r, const RemoteDrawGrid& grid) {
    const int side = largeur_trackzone * remote_factor(r);
    const int cw = side / grid.cols, ch = side / grid.rows;
    const int X0 = 2 * remote_coordinate(x) + remote_coordinate(draw_centre_x[grid.preset]) * cw;
    const int Y0 = 2 * remote_coordinate(y) + remote_coordinate(draw_centre_y[grid.preset]) * ch;
    const int X1 = X0 + cw, Y1 = Y0 + ch;
    remote_sendf("model DrawAera%dCurseur xyz %d %d -0.5 %d %d -0.5 %d %d -0.5 %d %d -0.5", n, X0, Y0, X0, Y1,
                 X1, Y1, X1, Y0);
}

// Only printable characters without the space pass, as the base is sent inside a command whose
// words are separated by spaces. The length must also leave room for the terminator.
bool remote_picture_base_ok(const char* base) {
    const size_t length = std::strlen(base);
    if (length == 0 || length >= REMOTE_PICTURE_BASE_SIZE) return false;
    for (size_t i = 0; i < length; i++)
        if (base[i] <= ' ' || base[i] > '~') return false;
    return true;
}
