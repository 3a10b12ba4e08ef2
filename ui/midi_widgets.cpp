// The catch-up toggles drawn beside every control MIDI can catch up, with the controller's
// physical position while catch-up is on, and the per-control MIDI-out switch. Each shape is a
// row of one table (toggle circle, hit box, how the position is drawn) read by its painter and
// its click part. Painters on the main thread; click parts in the callers' window logic.
#include <cmath>

#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"

namespace {
bool is_control(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }

enum class Marker { vertical_dmx, vertical_dmx_inverted, vertical, horizontal, wheel };

struct CatchUpShape {
    // Toggle circle centre, from (x + dx, y + dy), and radius.
    int cx, cy, radius;
    // Hit box from (x + dx, y + dy): strict on x, inclusive on y.
    int x0, x1, y0, y1;
    Marker marker;
    int line_end;           // horizontal markers: the line ends at x + dx + line_end
    const gfx::Rgba* shade; // horizontal markers: the line's colour at its end
};

// The circle comes after the position lines of the horizontal markers (it covers their ends),
// before them for the vertical and wheel ones.
bool circle_last(Marker m) { return m == Marker::horizontal; }

const CatchUpShape kVerticalDmx{10, 5, 6, 4, 16, -1, 11, Marker::vertical_dmx, 0, nullptr};
const CatchUpShape kVerticalDmxInverted{10, 5, 6, 4, 16, -1, 11, Marker::vertical_dmx_inverted, 0, nullptr};
const CatchUpShape kVertical{10, 5, 4, 6, 14, -1, 9, Marker::vertical, 0, nullptr};
const CatchUpShape kHorizontalAudio{10, 15, 3, 7, 13, 12, 18, Marker::horizontal, 7, &CouleurConfig};
const CatchUpShape kHorizontal{10, 15, 6, 4, 16, 9, 21, Marker::horizontal, 4, &CouleurFond};
const CatchUpShape kHorizontalLittle{10, 15, 4, 7, 14, 11, 18, Marker::horizontal, 6, &CouleurFond};
const CatchUpShape kWheel{0, 15, 6, 4, 16, 9, 21, Marker::wheel, 0, nullptr};

constexpr float WHEEL_RADIANS_PER_STEP = 0.04946708661f; // 2 x 3.14116 / 127
constexpr float WHEEL_RADIUS = 125;

void click(const CatchUpShape& s, int x, int y, int id, int dx, int dy) {
    if (!is_control(id) || mouse_button != 1 || mouse_released != 0) return;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const int bx = x + dx, by = y + dy;
    if (mx > bx + s.x0 && mx < bx + s.x1 && my >= by + s.y0 && my <= by + s.y1) {
        is_raccrochage_midi_remote[id] = !is_raccrochage_midi_remote[id];
        take_click();
    }
}

void draw_position(const CatchUpShape& s, int x, int y, int dx, int dy, int v) {
    const float w = epaisseur_ligne_fader;
    const float foot_x = x + dx + 10, foot_y = y + dy;
    switch (s.marker) {
    case Marker::vertical_dmx:
    case Marker::vertical_dmx_inverted:
    case Marker::vertical: {
        const float h = s.marker == Marker::vertical_dmx            ? y + dy - 2 * v
                        : s.marker == Marker::vertical_dmx_inverted ? y + 2 * v
                                                                    : y + dy - v;
        const gfx::Rgba foot = s.marker == Marker::vertical ? CouleurLigne.WithAlpha(0) : CouleurFond;
        gfx::line(x, h, foot_x, h, CouleurLigne, w);
        gfx::line_gradient(foot_x, foot_y, foot_x, h, foot, CouleurLigne, w);
        break;
    }
    case Marker::horizontal: {
        const float row = y + dy + 15;
        gfx::line(x + v, y, x + v, row, CouleurLigne, w);
        gfx::line_gradient(x + v, row, x + dx + s.line_end, row, CouleurLigne, *s.shade, w);
        break;
    }
    case Marker::wheel: {
        const float a = v * WHEEL_RADIANS_PER_STEP;
        const float px = xtrichro_window + std::cos(a) * WHEEL_RADIUS;
        const float py = ytrichro_window + std::sin(a) * WHEEL_RADIUS;
        const float row = y + dy + 15;
        gfx::circle_fill(px, py, 10, CouleurFond);
        gfx::line_gradient(x + dx - 6, row, px, row, CouleurFond, CouleurLigne, w);
        gfx::line_gradient(px, row, px, py, CouleurLigne, CouleurFond, w);
        break;
    }
    }
}

void paint(const CatchUpShape& s, int x, int y, int id, int dx, int dy) {
    if (!is_control(id)) return;
    const float cx = x + dx + s.cx, cy = y + dy + s.cy;
    if (is_raccrochage_midi_remote[id]) {
        const int v = val_raccrochage_midi[id];
        if (!circle_last(s.marker)) gfx::circle_fill(cx, cy, s.radius, CouleurFader);
        draw_position(s, x, y, dx, dy, v);
        if (circle_last(s.marker)) gfx::circle_fill(cx, cy, s.radius, CouleurFader);
    }
    gfx::circle_outline(cx, cy, s.radius, CouleurLigne, epaisseur_ligne_fader);
}
} // namespace

int raccrochage_midi_logical_vertical_dmx(int x, int y, int id, int dx, int dy) {
    click(kVerticalDmx, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_vertical_dmx(int x, int y, int id, int dx, int dy) {
    paint(kVerticalDmx, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_vertical_dmx_inverted(int x, int y, int id, int dx, int dy) {
    paint(kVerticalDmxInverted, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_logical_vertical(int x, int y, int id, int dx, int dy) {
    click(kVertical, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_vertical(int x, int y, int id, int dx, int dy) {
    paint(kVertical, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_logical_horizontal_audio(int x, int y, int id, int dx, int dy) {
    click(kHorizontalAudio, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_horizontal_audio(int x, int y, int id, int dx, int dy) {
    paint(kHorizontalAudio, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_logical_horizontal(int x, int y, int id, int dx, int dy) {
    click(kHorizontal, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_horizontal(int x, int y, int id, int dx, int dy) {
    paint(kHorizontal, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_logical_horizontal_little(int x, int y, int id, int dx, int dy) {
    click(kHorizontalLittle, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_horizontal_little(int x, int y, int id, int dx, int dy) {
    paint(kHorizontalLittle, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_logical_circulaire(int x, int y, int id, int dx, int dy) {
    click(kWheel, x, y, id, dx, dy);
    return 0;
}
int raccrochage_midi_visuel_circulaire(int x, int y, int id, int dx, int dy) {
    paint(kWheel, x, y, id, dx, dy);
    return 0;
}

int button_midi_out_visu(int x, int y, int id) {
    if (!is_control(id)) return 0;
    if (midi_send_out[id]) gfx::circle_fill(x, y, 10, CouleurBlind);
    gfx::circle_outline(x, y, 10, CouleurLigne.WithAlpha(0.5f), epaisseur_ligne_fader);
    return 0;
}

int button_midi_out_core(int x, int y, int id) {
    if (!is_control(id)) return 0;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (mx > x - 10 && mx < x + 10 && my > y - 10 && my < y + 10) {
        midi_send_out[id] = !midi_send_out[id];
        take_click();
    }
    return 0;
}
