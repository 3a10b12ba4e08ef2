// Catch-up toggles and the MIDI-out switch, driven by a synthetic mouse and read back from the
// recording back end.
#include <gtest/gtest.h>

#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"

namespace {
using Widget = int (*)(int, int, int, int, int);

// Ties one toggle's click handler to its painter, so that the hit test and the drawing are checked
// against the same offsets.
struct Shape {
    const char* name;
    Widget click, paint;
    int cx, cy, radius;     // toggle circle from (x + dx, y + dy)
    int x0, x1, y0, y1;     // hit box from (x + dx, y + dy), x strict, y inclusive
};

// The first two rows share one click handler and differ only in the painter. The hit box is listed
// apart from the circle because it can't always be worked out from it: "vertical" has its centre
// at 5 with radius 4, yet its box starts at -1.
const Shape shapes[] = {
    {"vertical_dmx", raccrochage_midi_logical_vertical_dmx, raccrochage_midi_visuel_vertical_dmx, 10, 5, 6, 4, 16, -1, 11},
    {"vertical_dmx_inverted", raccrochage_midi_logical_vertical_dmx, raccrochage_midi_visuel_vertical_dmx_inverted, 10,
     5, 6, 4, 16, -1, 11},
    {"vertical", raccrochage_midi_logical_vertical, raccrochage_midi_visuel_vertical, 10, 5, 4, 6, 14, -1, 9},
    {"horizontal_audio", raccrochage_midi_logical_horizontal_audio, raccrochage_midi_visuel_horizontal_audio, 10, 15, 3,
     7, 13, 12, 18},
    {"horizontal", raccrochage_midi_logical_horizontal, raccrochage_midi_visuel_horizontal, 10, 15, 6, 4, 16, 9, 21},
    {"horizontal_little", raccrochage_midi_logical_horizontal_little, raccrochage_midi_visuel_horizontal_little, 10, 15,
     4, 7, 14, 11, 18},
    {"circulaire", raccrochage_midi_logical_circulaire, raccrochage_midi_visuel_circulaire, 0, 15, 6, 4, 16, 9, 21},
};

constexpr int X = 100, Y = 50, DX = 45, DY = 255, ID = 42;

struct CatchUp : ::testing::Test {
    // Starts with no click pending: the button is up and mouse_released is 1. The table reset
    // matters too, since the paint tests count on ID being off at first.
    void SetUp() override {
        gfx::use_recorder();
        reset_midi_assignment_tables();
        mouse_button = 0;
        mouse_released = 1;
    }
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
        mouse_released = 1;
        reset_midi_assignment_tables();
    }
    // Makes a fresh click at a fixed position. mouse_released must go back to 0 here, because a
    // handler that accepts a click sets it to 1 and then ignores the button.
    static void press_at(int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        mouse_released = 0;
    }
    // The result points into the recorded list, so fetch it again after each recorder_clear. It is
    // null when nothing of that kind was drawn.
    static const gfx::DrawCmd* first(gfx::Kind k) {
        for (const auto& c : gfx::recorded().cmds)
            if (c.kind == k) return &c;
        return nullptr;
    }
    // Gives the place in drawing order, so two kinds can be compared for which one covers the
    // other; -1 means the kind was not drawn.
    static int index_of(gfx::Kind k) {
        const auto& cmds = gfx::recorded().cmds;
        for (size_t i = 0; i < cmds.size(); i++)
            if (cmds[i].kind == k) return static_cast<int>(i);
        return -1;
    }
};
} // namespace

TEST_F(CatchUp, HitBoxesAreStrictInXAndInclusiveInY) {
    for (const Shape& s : shapes) {
        // For vertical_dmx the base is (145, 305), so the middle is (155, 310). The points below
        // then expect x 150 to 160 and y 304 to 316 to flip, while 149, 161, 303 and 317 miss.
        const int bx = X + DX, by = Y + DY, mid_x = bx + (s.x0 + s.x1) / 2, mid_y = by + (s.y0 + s.y1) / 2;
        struct Point {
            int x, y;
            bool flips;
        } points[] = {
            {bx + s.x0, mid_y, false},    {bx + s.x0 + 1, mid_y, true}, {bx + s.x1 - 1, mid_y, true},
            {bx + s.x1, mid_y, false},    {mid_x, by + s.y0, true},     {mid_x, by + s.y0 - 1, false},
            {mid_x, by + s.y1, true},     {mid_x, by + s.y1 + 1, false},
        };
        for (const Point& p : points) {
            // Switching off before each point makes a flip read as true, whatever the previous
            // point did.
            is_raccrochage_midi_remote[ID] = false;
            press_at(p.x, p.y);
            s.click(X, Y, ID, DX, DY);
            EXPECT_EQ(is_raccrochage_midi_remote[ID], p.flips) << s.name << " at " << p.x << "," << p.y;
            EXPECT_EQ(mouse_released, p.flips ? 1 : 0) << s.name << ": a flip consumes the click";
        }
        // The last point above is a miss, so the toggle is off here. The first call turns it on
        // and uses up the click; a second flip would turn it off again.
        press_at(mid_x, mid_y);
        s.click(X, Y, ID, DX, DY);
        s.click(X, Y, ID, DX, DY);
        EXPECT_TRUE(is_raccrochage_midi_remote[ID]) << s.name << ": one click, one flip";
        // Re-arms the click but lifts the button, leaving the missing button as the only reason to
        // do nothing.
        mouse_released = 0;
        mouse_button = 0;
        s.click(X, Y, ID, DX, DY);
        EXPECT_TRUE(is_raccrochage_midi_remote[ID]) << s.name << ": no button, nothing";
        // The cursor is still inside the box and the click is armed, so only the two ids just
        // outside the table can stop the handler. mouse_released staying 0 shows that neither call
        // took the click.
        mouse_button = 1;
        s.click(X, Y, -1, DX, DY);
        s.click(X, Y, NB_MIDI_CONTROLS, DX, DY);
        EXPECT_EQ(mouse_released, 0) << s.name << ": no control outside the table";
    }
}

TEST_F(CatchUp, OffDrawsOnlyTheCircle) {
    for (const Shape& s : shapes) {
        gfx::recorder_clear();
        // A non-zero position shows that the marker is held back by the off state and not by a
        // value of 0.
        val_raccrochage_midi[ID] = 90;
        s.paint(X, Y, ID, DX, DY);
        const auto& cmds = gfx::recorded().cmds;
        ASSERT_EQ(cmds.size(), 1u) << s.name;
        EXPECT_EQ(cmds[0].kind, gfx::Kind::CircleOutline) << s.name;
        EXPECT_EQ(cmds[0].x, X + DX + s.cx) << s.name;
        EXPECT_EQ(cmds[0].y, Y + DY + s.cy) << s.name;
        EXPECT_EQ(cmds[0].w, s.radius) << s.name;
        EXPECT_EQ(cmds[0].color, CouleurLigne) << s.name;
    }
}

TEST_F(CatchUp, OnDrawsThePhysicalPosition) {
    is_raccrochage_midi_remote[ID] = true;
    // With Y + DY = 305, the dmx marker moves two pixels per step, so 127 gives 305 - 254 = 51.
    // The inverted one counts down from Y to 304, and the plain vertical moves one pixel per step,
    // so 100 gives 205.
    struct Case {
        Widget paint;
        int v;
        float marker_y; // the horizontal line of the vertical members
    } vertical[] = {
        {raccrochage_midi_visuel_vertical_dmx, 0, Y + DY},
        {raccrochage_midi_visuel_vertical_dmx, 127, Y + DY - 254},
        {raccrochage_midi_visuel_vertical_dmx_inverted, 127, Y + 254},
        {raccrochage_midi_visuel_vertical, 100, Y + DY - 100},
    };
    for (const auto& c : vertical) {
        gfx::recorder_clear();
        val_raccrochage_midi[ID] = c.v;
        c.paint(X, Y, ID, DX, DY);
        const gfx::DrawCmd* line = first(gfx::Kind::Line);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->y, c.marker_y) << c.v;
        EXPECT_EQ(line->x, X);
        // The marker ends at 155, the x of the circle's centre.
        EXPECT_EQ(line->x2, X + DX + 10);
        EXPECT_EQ(line->width, epaisseur_ligne_fader);
        EXPECT_LT(index_of(gfx::Kind::Circle), index_of(gfx::Kind::Line)) << "filled before the lines";
        EXPECT_EQ(first(gfx::Kind::Circle)->color, CouleurFader);
    }

    gfx::recorder_clear();
    val_raccrochage_midi[ID] = 64;
    // A DX of 127 gives one pixel per step, so value 64 puts the marker at x = 164. It runs down
    // to y = 78, the height of the circle's centre.
    raccrochage_midi_visuel_horizontal(X, Y, ID, 127, 13);
    const gfx::DrawCmd* line = first(gfx::Kind::Line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x, X + 64);
    EXPECT_EQ(line->y, Y);
    EXPECT_EQ(line->y2, Y + 13 + 15);
    const gfx::DrawCmd* shade = first(gfx::Kind::LineGradient);
    ASSERT_NE(shade, nullptr);
    // The shade stops at the circle's left edge: centre 10 less radius 6 gives 4. The audio shape
    // below has radius 3, hence 7.
    EXPECT_EQ(shade->x2, X + 127 + 4);
    EXPECT_EQ(shade->color2, CouleurFond);
    EXPECT_GT(index_of(gfx::Kind::Circle), index_of(gfx::Kind::LineGradient)) << "the circle covers the line ends";

    // Without this clear, first() would return the gradient of the previous painter. The value 64
    // and the on state carry over.
    gfx::recorder_clear();
    raccrochage_midi_visuel_horizontal_audio(X, Y, ID, 127, 13);
    EXPECT_EQ(first(gfx::Kind::LineGradient)->x2, X + 127 + 7);
    EXPECT_EQ(first(gfx::Kind::LineGradient)->color2, CouleurConfig);
}

TEST_F(CatchUp, MidiOutSwitch) {
    gfx::recorder_clear();
    button_midi_out_visu(200, 300, ID);
    EXPECT_EQ(gfx::count_kind(gfx::recorded(), gfx::Kind::Circle), 0);
    const gfx::DrawCmd* ring = first(gfx::Kind::CircleOutline);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->w, 10);
    EXPECT_EQ(ring->color, CouleurLigne.WithAlpha(0.5f));

    // Both axes are strict here, so 191 to 209 flips and 190 or 210 does not. The area is a
    // square: (209, 309) flips although it lies about 12.7 pixels from the centre, beyond the
    // ring's radius of 10.
    struct Case {
        int x, y;
        bool flips;
    } cases[] = {{200, 300, true}, {209, 309, true}, {210, 300, false}, {191, 291, true}, {190, 300, false},
                 {200, 310, false}};
    for (const auto& c : cases) {
        midi_send_out[ID] = false;
        press_at(c.x, c.y);
        button_midi_out_core(200, 300, ID);
        EXPECT_EQ(midi_send_out[ID], c.flips) << c.x << "," << c.y;
    }
    midi_send_out[ID] = true;
    gfx::recorder_clear();
    button_midi_out_visu(200, 300, ID);
    EXPECT_EQ(first(gfx::Kind::Circle)->color, CouleurBlind);
}
