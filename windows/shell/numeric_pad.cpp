// The numeric pad and level wheel 903, one pass (its clicking and the wheel job: fast input tick;
// its painting: main thread). One table of keys serves the painter, the click and MIDI learn; a key does not
// act itself, it puts its keystroke into the keyboard buffer for the dispatcher.
#include "windows/shell/numeric_pad.h"

#include <cmath>
#include <cstdio>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "windows/media/media_midi_info.h"
#include "platform/gfx/gfx.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "faders/docks.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"

// The cursor of the level wheel: its angle, its offset from the ring centre and its place on the
// screen. place_cursor sets all five together; level_wheel draws from the last two. They are
// screen coordinates, not offsets from the window, so a changed window origin needs
// rafraichissement_padwheel before the dot sits on the ring again.
float angle_snap_pad = 0, pad_vx = 0, pad_vy = 0, position_curseur_pad_x = 0, position_curseur_pad_y = 0;

namespace {

constexpr float TWO_PI = 6.2831853f;
// Shared by numeric_pad_pass, which draws and tests the ring, and rafraichissement_padwheel, which
// places the cursor: both must use the same centre or the dot leaves the ring.
constexpr int WHEEL_DX = 270, WHEEL_DY = 35; // ring centre from the window origin
constexpr float KEY_ROUNDNESS = 7.5f;

// One key of the pad. The press is tested against hit and the outline drawn from drawn, so the two
// may differ; scancode is what the key types, midi_id the control it stands for in MIDI learn.
struct PadKey {
    ControlBox hit;   // from the origin, open edges; the bottom row's reaches 10 below its drawing
    ControlBox drawn; // from the origin
    const char* label;
    int scancode;
    int midi_id;
    const char* learn_text; // channel, pitch, type
    bool check = false;     // CHECK - / +: the arrow runs with Ctrl
    bool small_label = false;
};

// Keys are 60 wide on a pitch of 70, which leaves gaps of 10. DIGIT(5, 1, 1) gives a box at (80,
// 86), the label "5", KEY_5 and MIDI id 675. The digit must be written as a literal, since it is
// both quoted and pasted into the KEY_ name.
#define DIGIT(d, col, row)                                                                                   \
    {                                                                                                        \
        {10 + 70 * (col), 16 + 70 * (row), 60, 60}, {10 + 70 * (col), 16 + 70 * (row), 60, 60}, #d, KEY_##d, \
            670 + (d), "NumPad " #d " is Ch: %d Pitch: %d Typ: %s"                                           \
    }

// span takes left, right, top, bottom, while the drawn boxes are x, y, width, height: for the key
// "0", 226 to 296 is pressed and 226 to 286 is drawn.
const PadKey pad_keys[] = {
    DIGIT(1, 0, 0),
    DIGIT(2, 1, 0),
    DIGIT(3, 2, 0),
    DIGIT(4, 0, 1),
    DIGIT(5, 1, 1),
    DIGIT(6, 2, 1),
    DIGIT(7, 0, 2),
    DIGIT(8, 1, 2),
    DIGIT(9, 2, 2),
    {ControlBox::span(10, 70, 226, 296),
     {10, 226, 60, 60},
     "0",
     KEY_0,
     670,
     "NumPad 0 is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(80, 140, 226, 296),
     {80, 226, 60, 60},
     ".",
     KEY_COMMA,
     680,
     "NumPad DOT is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(150, 210, 226, 296),
     {150, 226, 60, 60},
     "C",
     KEY_ESC,
     681,
     "NumPad ESC is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(220, 320, 86, 146),
     {220, 86, 100, 60},
     "up",
     KEY_UP,
     668,
     "NumPad UP is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(220, 320, 156, 216),
     {220, 156, 100, 60},
     "down",
     KEY_DOWN,
     669,
     "NumPad DOWN is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(220, 320, 226, 296),
     {220, 226, 100, 60},
     "AT",
     KEY_ENTER,
     665,
     "NumPad ENTER is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(330, 390, 86, 146),
     {330, 86, 60, 60},
     "+",
     KEY_PLUS_PAD,
     666,
     "NumPad PLUS is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(330, 390, 156, 216),
     {330, 156, 60, 60},
     "-",
     KEY_MINUS_PAD,
     667,
     "NumPad MINUS is Ch: %d Pitch: %d Typ: %s"},
    {ControlBox::span(330, 390, 230, 250),
     {330, 230, 60, 20},
     "AT FULL",
     KEY_I,
     1827,
     "NumPad AT FULL is Ch: %d Pitch: %d Typ: %s",
     false,
     true},
    {ControlBox::span(330, 390, 265, 285),
     {330, 265, 60, 20},
     "AT ZERO",
     KEY_O,
     1828,
     "NumPad AT ZERO is Ch: %d Pitch: %d Typ: %s",
     false,
     true},
    {ControlBox::span(330, 385, 15, 35),
     {330, 15, 55, 20},
     "CHECK -",
     KEY_LEFT,
     1825,
     "NumPad CHECK MINUS is Ch: %d Pitch: %d Typ: %s",
     true,
     true},
    {ControlBox::span(330, 385, 45, 65),
     {330, 45, 55, 20},
     "CHECK +",
     KEY_RIGHT,
     1826,
     "NumPad CHECK PLUS is Ch: %d Pitch: %d Typ: %s",
     true,
     true},
};
#undef DIGIT

struct ColumnButton {
    const char* label;
    const char* shortcut;
    int shortcut_dx;
    int scancode; // 0: acts itself
    int midi_id;  // 0: none
    const char* learn_text;
};

// The order counts: function_column tells COPY by its index 3 and treats another row without a
// scancode as PASTE. A row inserted above COPY means changing that index too.
const ColumnButton column[] = {
    {"  ALL", " Y", 40, KEY_Y, 682, "NumPad ALL is Ch: %d Pitch: %d Typ: %s"},
    {"  INV", " U", 40, KEY_U, 683, "NumPad INV is Ch: %d Pitch: %d Typ: %s"},
    {" THRU", "Tab", 40, KEY_TAB, 684, "NumPad Thru is Ch: %d Pitch: %d Typ: %s"},
    {"  COPY", " Ctrl-C", 20, 0, 0, nullptr},
    {"  PASTE", " Ctrl-V", 20, 0, 0, nullptr},
};

bool learning() { return Midi_Faders_Affectation_Type != 0; }

// Takes left, right, top, bottom rather than a width and height; a pointer exactly on an edge is
// outside.
bool inside_strict(int x0, int x1, int y0, int y1) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

// In MIDI learn a key assigns the last MIDI message to its control; otherwise it types.
void key_clicked(int midi_id, const char* learn_text, int scancode, bool check) {
    // Learn comes first, so a key pressed while learning is on assigns its control and types
    // nothing, CHECK keys included.
    if (learning()) {
        media_midi_info(learn_text, 0, midi_id, false);
        attribute_midi_solo_affectation(midi_id, Midi_Faders_Affectation_Mode);
    } else if (check) {
        // Ctrl rides on this one key: a latch left set would turn the next AT into a time entry.
        index_false_shift = false;
        window_simulate_keypress(scancode << 8, KB_CTRL_FLAG);
    } else {
        // The scancode goes above the low eight bits, which stay zero: the keystroke carries a key
        // and no character.
        window_simulate_keypress(scancode << 8);
    }
    // Uses up the press in each of the three cases, so that numeric_pad_pass finds no fresh click
    // left for the wheel.
    take_click();
}

// Angles are in radians from the right of the ring; as y grows downwards on the screen, a growing
// angle turns clockwise. With r = 50, angle 0 puts the cursor at (cx + 50, cy) and a quarter turn
// at (cx, cy + 50).
void place_cursor(float angle, int cx, int cy, int r) {
    angle_snap_pad = angle;
    pad_vx = r * std::cos(angle);
    pad_vy = r * std::sin(angle);
    position_curseur_pad_x = cx + pad_vx;
    position_curseur_pad_y = cy + pad_vy;
}

void learn_outline(int x, int y, int w, int h, float roundness) {
    if (learning() && widget_hit(x, y, w, h)) gfx::rect_outline(x, y, w, h, CouleurBlind, roundness, 2);
}

} // namespace

// The press on the wheel and its two small switches, in screen coordinates; a0 is the angle of
// value 0. It does not test the mouse button itself, so the caller must have checked for a fresh
// click.
void level_wheel_core(int cx, int cy, int r, float a0) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // Walks once round the ring in steps of 0.01 radian and compares each point with the pointer.
    // The walk goes on after a match, so the last matching angle leaves the final cursor and
    // value.
    for (float a = a0; a < a0 + TWO_PI; a += 0.01f) {
        const float px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (!(std::fabs(mx - px) < 5 && std::fabs(my - py) < 5)) continue;
        place_cursor(a, cx, cy, r);
        // A full turn is 128 steps, cut down to a whole number: 1.6 radians past a0 gives 1.6 /
        // 6.283 * 128 = 32.6, so 32.
        const int v = static_cast<int>((a - a0) / TWO_PI * 128);
        set_midi_value_with_feedback(MIDI_LEVEL_WHEEL, v);
        do_wheel_level_job(v);
    }
    if (learning()) {
        media_midi_info("LEVELWHEEL FADER is Ch: %d Pitch: %d Typ: %s", 0, MIDI_LEVEL_WHEEL, false);
        // For learning, the whole square around the ring counts, its inside too, not just the band
        // that sets a level.
        if (inside_strict(cx - r - 5, cx + r + 5, cy - r - 5, cy + r + 5)) {
            attribute_midi_solo_affectation(MIDI_LEVEL_WHEEL, Midi_Faders_Affectation_Mode);
            take_click();
        }
    }
    // The same 15 x 15 square that level_wheel paints with "A" or "R"; move both together.
    if (inside_strict(cx + r + 10, cx + r + 25, cy - r, cy - r + 15)) {
        wheellevel_absolutemode = wheellevel_absolutemode == 0 ? 1 : 0;
        take_click();
    }
    // The square around the MIDI out circle, whose centre is at (cx + r + 10, cy + r + 10) with
    // radius 7: hence 3 to 17.
    if (inside_strict(cx + r + 3, cx + r + 17, cy + r + 3, cy + r + 17)) {
        midi_send_out[MIDI_LEVEL_WHEEL] = !midi_send_out[MIDI_LEVEL_WHEEL];
        take_click();
    }
}

// Applies a wheel value of 0..127; others are ignored. In relative mode the value only gives a
// direction: below 64 types the up arrow, above 64 the down arrow, and 64 nothing. In absolute
// mode it becomes the level of the selected channels.
void do_wheel_level_job(int v) {
    if (v < 0 || v > 127) return;
    if (wheellevel_absolutemode == 0) {
        if (v < 64)
            window_simulate_keypress(KEY_UP << 8);
        else if (v > 64)
            window_simulate_keypress(KEY_DOWN << 8);
        return;
    }
    if (wheellevel_absolutemode != 1) return;
    // Stretches 0..127 over 0..255, cutting fractions: 64 gives 128 and 127 gives exactly 255, so
    // the result fits the byte it is stored in.
    const int level = static_cast<int>(v / 127.0 * 255);
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        if (index_do_hipass) {
            // A channel for which no dock level is returned is passed over. While index_do_hipass
            // is on, neither the blind nor the live buffer is written.
            if (unsigned char* l = hipass_dock_level(c)) *l = static_cast<unsigned char>(level);
        } else {
            (index_blind ? bufferBlind : bufferSaisie)[c] = static_cast<uint8_t>(level);
        }
    }
    // Recorded even when no channel is selected.
    absolute_level_wheel = level;
    index_level_attribue = true;
}

// Puts the cursor where the stored MIDI value says, the reverse of the sum in level_wheel_core: 32
// is a quarter turn past the correction angle, 64 half a turn. It only moves the cursor; no level
// is applied and no key typed.
void rafraichissement_padwheel() {
    const int v = midi_levels[MIDI_LEVEL_WHEEL];
    place_cursor(angle_correction_wheel + v * TWO_PI / 128, xnum_window + WHEEL_DX, ynum_window + WHEEL_DY,
                 rayon_wheel_level);
}

// Paints the wheel and changes no state. The two circles, at r + 5 and r - 5, show the band around
// the ring where a press is taken. The cursor comes from the stored position, not from cx and cy.
void level_wheel(int cx, int cy, int r) {
    gfx::circle_outline(cx, cy, r + 5, CouleurLigne, 1);
    gfx::circle_outline(cx, cy, r - 5, CouleurLigne, 1);
    gfx::circle_fill(position_curseur_pad_x, position_curseur_pad_y, 5, CouleurBlind);
    const int v = midi_levels[MIDI_LEVEL_WHEEL];
    char text[16];
    // The upper number is a percentage, cut down: 64 shows 50 and 127 shows 100. The lower one is
    // the raw MIDI value.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(v / 127.0 * 100));
    petitpetitchiffrerouge.Print(text, cx - 5, cy + 2);
    std::snprintf(text, sizeof text, "%d", v);
    petitpetitchiffre.Print(text, cx - 5, cy + 12);
    if (learning() && widget_hit(cx - r - 5, cy - r - 5, 2 * r + 10, 2 * r + 10)) {
        if (mouse_button == 1 && mouse_released == 0) gfx::circle_fill(cx, cy, r + 5, CouleurBlind);
        gfx::circle_outline(cx, cy, r + 5, CouleurBlind, 2);
    }
    const bool absolute = wheellevel_absolutemode == 1;
    gfx::rect_fill(cx + r + 10, cy - r, 15, 15, absolute ? CouleurSurvol : CouleurLock, 3);
    gfx::rect_outline(cx + r + 10, cy - r, 15, 15, CouleurLigne, 3, 1);
    petitchiffre.Print(absolute ? "A" : "R", cx + r + 13, cy - r + 12);
    gfx::line(cx + r, cy + r - 3, cx + r + 7, cy + r + 7, CouleurLigne, 1);
    if (midi_send_out[MIDI_LEVEL_WHEEL]) gfx::circle_fill(cx + r + 10, cy + r + 10, 7, CouleurBlind);
    gfx::circle_outline(cx + r + 10, cy + r + 10, 7, CouleurLigne, 1);
}

namespace {

// The channel-function column: ALL, INV, THRU type their keys, COPY and PASTE act; the boxes
// take a press on their edges too.
void function_column(const Panel& p, int dx, int dy, int w, int h, int gap) {
    for (int i = 0; i < static_cast<int>(std::size(column)); i++) {
        const ColumnButton& b = column[i];
        // With the values numeric_pad_pass gives, a row comes every 45 pixels from 85: COPY, at
        // index 3, starts at 220.
        const int by = dy + (h + gap) * i;
        const auto look = [&](ControlState) {
            const int sx = p.x + dx, sy = p.y + by;
            gfx::rect_outline(sx, sy, w, h, CouleurLigne, 10, 1);
            if (b.midi_id != 0) learn_outline(sx, sy, w, h, 10);
            petitchiffre.Print(b.label, sx + 5, sy + 15);
            petitpetitchiffre.Print(b.shortcut, sx + b.shortcut_dx, sy + 25);
        };
        // The lambdas refer to this turn's by and i, so they must not be kept beyond the
        // iteration.
        p.button({dx, by, w, h, Edges::closed}, true, look, [&] {
            if (b.scancode != 0)
                key_clicked(b.midi_id, b.learn_text, b.scancode, false);
            else if (i == 3)
                channel_copy();
            else
                channel_paste();
        });
    }
}

void pad_key(const Panel& p, const PadKey& k) {
    const auto look = [&](ControlState) {
        const ControlBox d = p.place(k.drawn);
        gfx::rect_outline(d.x, d.y, d.w, d.h, CouleurLigne, KEY_ROUNDNESS, 1);
        // A CHECK key, 55 wide, leaves its label 55 - 10 - 1 = 44 pixels; an AT FULL key, 60 wide,
        // leaves 49.
        if (k.small_label) // a smaller face where the label would not keep its 5-pixel margin clear of
                           // the outline on the right ("CHECK +" crossed it)
            gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, k.label, d.x + 5, d.y + 14,
                              d.w - 2 * 5 - 1);
        else
            doom.Print(k.label, d.x + (d.w - doom.Width(k.label)) / 2, d.y + 38); // centred: "down" is wide
        // Follows the drawn box, so the strip of 10 pixels under the bottom row takes a press
        // without showing this outline.
        learn_outline(d.x, d.y, d.w, d.h, KEY_ROUNDNESS);
    };
    p.button(k.hit, true, look, [&k] { key_clicked(k.midi_id, k.learn_text, k.scancode, k.check); });
}

} // namespace

// Painting and clicking walk the same calls, which keeps what is drawn and what is pressed in
// step. The order matters when clicking: keys first, then the wheel if the press is still fresh,
// then the function column.
void numeric_pad_pass(Panel& p) {
    const ControlBox frame{0, 0, 480, 300};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    for (const PadKey& k : pad_keys) pad_key(p, k);
    // The wheel functions work in screen coordinates, unlike the boxes given to the panel, so the
    // window origin is added here.
    const int cx = p.x + WHEEL_DX, cy = p.y + WHEEL_DY;
    if (p.painting())
        level_wheel(cx, cy, rayon_wheel_level);
    else if (fresh_click()) // no key took the press
        level_wheel_core(cx, cy, rayon_wheel_level, angle_correction_wheel);
    // Five rows of 30 with gaps of 15 run from 85 to 295, just inside the frame's height of 300; a
    // sixth would not fit.
    function_column(p, 405, 85, 60, 30, 15);
}
