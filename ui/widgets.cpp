// Widget painters: rectangles with line width 1, icons in CouleurLigne, the MIDI-learn outline.
#include "ui/widgets.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/midi_assign.h"
#include "core/command_hook.h"
#include "core/screen_changes.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"

namespace {
// Draws the small controls in immediate mode and answers pointer tests for them. Position and
// state arrive as arguments with each call, though some command buttons also read shared globals.
// Pointer reads go through ui_mouse_x() and ui_mouse_y(), so the variables below can redirect
// hover and click tests alike. Drawing order is layering: a later fill or outline lands on top of
// an earlier one. The painters take no click; the command button's click is passed on through a
// hook.
bool g_override = false;
int g_ox = 0, g_oy = 0;

// The side and corner radius of the media buttons. The icon offsets and the learn hit test use
// literal numbers laid out for a side of 20, so a new size means changing those too.
constexpr float kButton = 20, kRound = 4;

void box(int x, int y, float w, float h, float r, Rgba c) { gfx::rect_fill(x, y, w, h, c, r); }
void outline(int x, int y, float w, float h, float r, Rgba c) { gfx::rect_outline(x, y, w, h, c, r, 1); }
void ln(float x1, float y1, float x2, float y2) { gfx::line(x1, y1, x2, y2, CouleurLigne, 1); }

void right_triangle(int x, int y) {
    ln(x + 6, y + 4, x + 6, y + 16);
    ln(x + 6, y + 4, x + 16, y + 10);
    ln(x + 16, y + 10, x + 6, y + 16);
}

void left_triangle(int x, int y) {
    ln(x + 16, y + 4, x + 16, y + 16);
    ln(x + 16, y + 4, x + 6, y + 10);
    ln(x + 6, y + 10, x + 16, y + 16);
}

// While MIDI learn is armed, the control under the mouse is outlined in CouleurBlind.
void midi_learn_outline(int x, int y) {
    // The test is strict on all four sides: for a button at x = 100, pointer columns 101 to 119
    // count, 100 and 120 do not.
    if (Midi_Faders_Affectation_Type != 0 && widget_hit(x, y, 20, 20))
        outline(x, y, kButton, kButton, kRound, CouleurBlind);
}

void on_fill(int x, int y, bool on) {
    if (on) box(x, y, kButton, kButton, kRound, CouleurFader);
}

// The faint fill of the arrows, boxes and bars, then the warning fill when on.
void faint(int x, int y, float w, float h, float r, bool on) {
    // The faint layer is laid down in both states, so the warning colour blends over it when on.
    box(x, y, w, h, r, CouleurFond.WithAlpha(0.4f));
    if (on) box(x, y, w, h, r, CouleurBlind);
}
} // namespace

int ui_mouse_x() { return g_override ? g_ox : window_mouse_x(); }
int ui_mouse_y() { return g_override ? g_oy : window_mouse_y(); }
// While on, hit tests through ControlBox::over() see (x, y) instead of the window's pointer;
// confine() still acts on the real mouse range. Switching it off makes the next read return the
// window's position again, whatever x and y were passed.
void ui_mouse_override(bool on, int x, int y) {
    g_override = on;
    g_ox = x;
    g_oy = y;
}

void ControlBox::fill(gfx::Rgba c, float roundness) const { gfx::rect_fill(x, y, w, h, c, roundness); }
void ControlBox::outline(gfx::Rgba c, float roundness, float width) const {
    gfx::rect_outline(x, y, w, h, c, roundness, width);
}

bool ControlBox::over() const { return contains(ui_mouse_x(), ui_mouse_y()); }

void ControlBox::confine() const {
    // The range must match contains(): an edge whose bit is clear is moved one pixel inward. With
    // x = 70 and w = 60, open edges give 71 to 129, while Edges::sides gives 70 to 130.
    window_set_mouse_range(x + ((edges & Edges::left) ? 0 : 1), y + ((edges & Edges::top) ? 0 : 1),
                           x + w - ((edges & Edges::right) ? 0 : 1),
                           y + h - ((edges & Edges::bottom) ? 0 : 1));
}

// Without printf: the patch and gel lists print hundreds of numbers a frame, and each snprintf
// went through the C library's whole format machinery.
void print_int(const gfx::TextRenderer& font, int v, float x, float y) { print_int(font, {}, v, x, y); }

void print_int(const gfx::TextRenderer& font, std::string_view before, int v, float x, float y) {
    char text[48];
    // The prefix is cut at 48 - 16 = 32 bytes, which keeps at least 16 for the number. A 32-bit
    // int needs at most 11 ("-2147483648"), so the conversion below always fits and its error code
    // is not read.
    const size_t n = std::min(before.size(), sizeof text - 16);
    if (n) std::memcpy(text, before.data(), n); // an empty view may hold no pointer
    const auto end = std::to_chars(text + n, text + sizeof text, v).ptr;
    // to_chars writes no terminator, so the length must come from the end pointer.
    font.Print(std::string_view(text, static_cast<size_t>(end - text)), x, y);
}

void print_fixed(const gfx::TextRenderer& font, double v, int decimals, float x, float y) {
    char text[64];
    // A value too long for the 64 bytes makes to_chars report an error, and then nothing is
    // printed rather than a cut number. 1.5 with 2 decimals prints "1.50".
    const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc()) font.Print(std::string_view(text, static_cast<size_t>(r.ptr - text)), x, y);
}

bool widget_hit(int x, int y, int w, int h) { return ControlBox{x, y, w, h}.over(); }

void faint_box_view(const ControlBox& b, float roundness) {
    gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFond.WithAlpha(0.4f), roundness);
}

// This only reports the click; it stays fresh until the caller takes it, so another control tested
// before then can still see the same press.
bool widget_clicked(int x, int y, int w, int h) { return fresh_click() && widget_hit(x, y, w, h); }

void play_button_view(int x, int y, bool on) {
    // The fill goes first so that the border and icon stay on top of it; the learn outline goes
    // last, over the normal border.
    on_fill(x, y, on);
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    right_triangle(x, y);
    midi_learn_outline(x, y);
}

namespace {
// The seek buttons' frame around their icon, drawn first.
void seek_frame(int x, int y, bool on) {
    // The seek painters call this after drawing their icon, so when on, the fill lands over both
    // this border and the icon's lines.
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    on_fill(x, y, on);
    midi_learn_outline(x, y);
}
} // namespace

void seek_button_view(int x, int y, bool on) {
    left_triangle(x, y);
    ln(x + 4, y + 4, x + 4, y + 16);
    seek_frame(x, y, on);
}

void seek_end_button_view(int x, int y, bool on) {
    ln(x + 4, y + 4, x + 4, y + 16); // the start's icon mirrored: triangle pointing at the bar
    ln(x + 4, y + 4, x + 14, y + 10);
    ln(x + 14, y + 10, x + 4, y + 16);
    ln(x + 16, y + 4, x + 16, y + 16);
    seek_frame(x, y, on);
}

void seek_cue_in_button_view(int x, int y, bool on) {
    ln(x + 4, y + 4, x + 4, y + 16); // "[" with the triangle pointing back at it
    ln(x + 4, y + 4, x + 7, y + 4);
    ln(x + 4, y + 16, x + 7, y + 16);
    ln(x + 16, y + 4, x + 16, y + 16);
    ln(x + 16, y + 4, x + 9, y + 10);
    ln(x + 9, y + 10, x + 16, y + 16);
    seek_frame(x, y, on);
}

void loop_button_view(int x, int y, bool on) {
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    // The on state fills just the inner disc, not the whole button as on_fill() does.
    if (on) gfx::circle_fill(x + 10, y + 10, 5, CouleurFader);
    gfx::circle_outline(x + 10, y + 10, 5, CouleurLigne, 1);
    midi_learn_outline(x, y);
}

void playstop_button_view(int x, int y, bool playing) {
    if (playing) box(x, y, kButton, kButton, kRound, CouleurBlind);
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    // Four bars 2 pixels apart; the last, at x + 10, coincides with the upright side of the
    // triangle, whose tip touches the button's right edge at x + 20.
    for (int bx : {4, 6, 8, 10}) ln(x + bx, y + 4, x + bx, y + 16);
    ln(x + 10, y + 4, x + 10, y + 16);
    ln(x + 10, y + 4, x + 20, y + 10);
    ln(x + 20, y + 10, x + 10, y + 16);
    midi_learn_outline(x, y);
}

void autolaunch_button_view(int x, int y, bool on) {
    on_fill(x, y, on);
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    ln(x + 5, y + 15, x + 15, y + 5);
    ln(x + 10, y + 5, x + 15, y + 5);
    ln(x + 15, y + 10, x + 15, y + 5);
    midi_learn_outline(x, y);
}

void bouton_text_view(int x, int y, std::string_view label, bool on) {
    on_fill(x, y, on);
    outline(x, y, kButton, kButton, kRound, CouleurLigne);
    petitpetitchiffre.Print(label, x + 3, y + 14);
    midi_learn_outline(x, y);
}

void next_button_view(int x, int y, bool on) {
    // Unlike the media buttons above, the arrows have no border and no MIDI-learn outline.
    faint(x, y, kButton, kButton, kRound, on);
    right_triangle(x, y);
}

void previous_button_view(int x, int y, bool on) {
    faint(x, y, kButton, kButton, kRound, on);
    left_triangle(x, y);
}

void case_moins_view(int x, int y, bool on) {
    faint(x, y, 15, 15, 2, on);
    petitchiffre.Print("-", x + 3, y + 10);
}

void case_plus_view(int x, int y, bool on) {
    faint(x, y, 15, 15, 2, on);
    petitchiffre.Print("+", x + 3, y + 10);
}

void toggling_bar_view(int x, int y, bool, std::string_view label) {
    box(x, y, 70, 20, kRound, CouleurFond.WithAlpha(0.4f));
    petitpetitchiffre.Print(label, x, y + 12);
}

void pulse_bar_view(int x, int y, std::string_view label) {
    box(x, y, 30, 20, kRound, CouleurFond.WithAlpha(0.4f));
    petitpetitchiffre.Print(label, x, y + 12);
}

int command_button_logical(int x, int y, int, std::string_view, std::string_view, int midi_id, int command) {
    // With no hook installed the click does nothing and 0 is returned. Hit box, focus and learn
    // state are not tested here: the hook receives just the position, MIDI id and command, and its
    // result is returned unchanged.
    if (!command_hook.command_button_clicked) return 0;
    return command_hook.command_button_clicked(x, y, midi_id, command);
}

// Layers, from the bottom: a faint base, the look chosen by MIDI id, the learn outline, then the
// label, which therefore stays readable over any fill.
void command_button_view(int x, int y, int state, std::string_view label, std::string_view, int midi_id) {
    constexpr float w = 65, h = 20, r = 5;
    // Only state 1 counts as on. State 2 has a meaning for id 1625 alone, which tests the state
    // itself; elsewhere it draws as off.
    const bool on = state == 1;
    // read only where a button blinks: a frame that reads the phase is recorded again every tick
    const auto blink = [] { return static_cast<float>(alpha_blinker); };
    box(x, y, w, h, r, CouleurFond.WithAlpha(0.5f));
    switch (midi_id) {
    case 754: // Blind
        // blink() sits behind the test so that an off button does not read the phase and the frame
        // need not be recorded again each tick.
        if (on) box(x, y, w, h, r, CouleurSurvol.WithAlpha(blink()));
        outline(x, y, w, h, r, CouleurBlind);
        break;
    case 1335: // Freeze
    case 1541: // Exclude
        if (on) box(x, y, w, h, r, CouleurBlind.WithAlpha(blink()));
        outline(x, y, w, h, r, CouleurBlind);
        break;
    case MIDI_MUTE:
        if (on) box(x, y, w, h, r, CouleurFader.WithAlpha(blink()));
        outline(x, y, w, h, r, CouleurLigne);
        // The half-transparent second outline tints the first instead of replacing it.
        outline(x, y, w, h, r, CouleurBleuProcedure.WithAlpha(0.5f));
        break;
    case 1333: // direct channel
        if (on) box(x, y, w, h, r, CouleurFader);
        // Independent of `on`: this fill covers the on colour, and also shows when the state is 0.
        if (multiple_direct_chan) box(x, y, w, h, r, CouleurBlind);
        outline(x, y, w, h, r, CouleurFader);
        break;
    case 1334: // channel views
        if (on) box(x, y, w, h, r, CouleurFader);
        outline(x, y, w, h, r, CouleurFader);
        break;
    case 1542: // hipass: follows the mode, whatever the state argument
        if (index_do_hipass) box(x, y, w, h, r, CouleurFader.WithAlpha(blink()));
        outline(x, y, w, h, r, CouleurFader);
        break;
    case 1592: // fader group
        if (on) box(x, y, w, h, r, CouleurYellowFgroup);
        outline(x, y, w, h, r, CouleurFader);
        break;
    case 1593: // MIDI out of the faders: one frame of flash per request
        if (do_light_midi_send_on_faders) {
            box(x, y, w, h, r, CouleurFader);
            // Painting consumes the request, so a second button with this id painted in the same
            // frame would not flash.
            do_light_midi_send_on_faders = 0;
            screen_changed(); // the next frame shows it out
        }
        outline(x, y, w, h, r, CouleurLigne);
        outline(x, y, w, h, r, CouleurBleuProcedure.WithAlpha(0.5f));
        break;
    case 1625: // MIDI learn
        if (state == 1) {
            // This layer stays steady while the coloured one above it varies with the phase, so
            // the button pulses between two colours.
            box(x, y, w, h, r, CouleurLigne);
            box(x, y, w, h, r, CouleurBleuProcedure.WithAlpha(blink()));
        } else if (state == 2) {
            box(x, y, w, h, r, CouleurLigne);
            box(x, y, w, h, r, CouleurBlind.WithAlpha(blink()));
        } else {
            outline(x, y, w, h, r, CouleurLigne);
            outline(x, y, w, h, r, CouleurBleuProcedure.WithAlpha(0.5f));
        }
        break;
    case 2047: // template window
        if (on) box(x, y, w, h, r, CouleurFader);
        outline(x, y, w, h, r, CouleurLigne);
        outline(x, y, w, h, r, CouleurBleuProcedure.WithAlpha(blink()));
        // The outline blinks in both states, so the phase is read whenever this button is painted,
        // even when off.
        break;
    default:
        if (on) box(x, y, w, h, r, CouleurFader);
        outline(x, y, w, h, r, CouleurLigne.WithAlpha(0.8f));
        break;
    }
    // Read once, so that both comparisons below use the same value.
    const int focus = window_focus_id;
    // With focus 0 the pointer must also be over no window; focus 916 needs no such test. Id 1625
    // is left out: the learn button is not itself offered for assignment.
    if (((focus == 0 && !index_over_A_window) || focus == 916) && Midi_Faders_Affectation_Type != 0 &&
        midi_id != 1625 && widget_hit(x, y, 60, 20)) {
        const std::string text(label); // the control's label as a terminated text
        show_type_midi(midi_id, text.c_str());
        outline(x, y, w, h, r, CouleurBlind);
    }
    // a label that would not keep its 5-pixel margin clear of the outline on the right ("MY WINDOW",
    // "Remoxa Builder") is drawn smaller, from the same place
    gfx::print_fitted({&petitpetitchiffre, &minichiffre}, label, x + 5, y + 12, w - 2 * 5 - 1);
}
