#pragma once
// The small widget painters other windows place, and widget_button(): a box drawn, hit-tested and
// clicked in one call. The painters only draw (through the kit); their clicks are handled by the
// logic of the window that places them, with widget_button() or widget_hit below.
#include <cstdint>
#include <string_view>

#include "core/tables/ui.h" // the click protocol

// A window's size in pixels, as its own painter and the window table read it.
struct WindowSize {
    int w, h;
};

// Mouse position as painters see it (the window layer's, or a test's override).
int ui_mouse_x();
int ui_mouse_y();
void ui_mouse_override(bool on, int x = 0, int y = 0);

// Which edges of a box count as inside it: one bit per edge, set when a pointer on that edge is
// in the box; on a clear edge the pointer must lie strictly inside. Every hit box of the windows
// says its edges with these bits.
namespace Edges {
constexpr uint8_t open = 0, left = 1, right = 2, top = 4, bottom = 8;
constexpr uint8_t sides = left | right, ends = top | bottom, closed = sides | ends;
} // namespace Edges

// A control's box: in screen pixels, or from a window origin until placed with at(). The same
// box serves the hit test and the drawing.
struct ControlBox {
    int x, y, w, h;
    uint8_t edges = Edges::open;
    // The box x1..x2 by y1..y2, given by its ends.
    static constexpr ControlBox span(int x1, int x2, int y1, int y2, uint8_t edges = Edges::open) {
        return {x1, y1, x2 - x1, y2 - y1, edges};
    }
    constexpr ControlBox at(int ox, int oy) const { return {x + ox, y + oy, w, h, edges}; }
    constexpr bool contains(int px, int py) const {
        const int x1 = x + w, y1 = y + h;
        return ((edges & Edges::left) ? px >= x : px > x) && ((edges & Edges::right) ? px <= x1 : px < x1) &&
               ((edges & Edges::top) ? py >= y : py > y) && ((edges & Edges::bottom) ? py <= y1 : py < y1);
    }
    // The box drawn where it lies (place it first with at()), outline one pixel wide by default.
    void fill(gfx::Rgba c, float roundness = 0) const;
    void outline(gfx::Rgba c, float roundness = 0, float width = 1) const;
    bool over() const;                                            // the pointer (ui_mouse_x/y) in the box
    bool over(int ox, int oy) const { return at(ox, oy).over(); } // the box from that origin
    // Keeps the pointer on the box's inside points while a drag holds the button; the release
    // frees it.
    void confine() const;
};

// Strictly inside (x, y, w, h): the widgets' hover and click test.
bool widget_hit(int x, int y, int w, int h);
// A fresh left click strictly inside: the window logic then takes it (take_click).
bool widget_clicked(int x, int y, int w, int h);

// What a control's look is told of this pass.
struct ControlState {
    bool over;    // the pointer in the box
    bool clicked; // this pass took the click
};
struct NoAction {
    void operator()() const {}
};

// One control in one call, as a button: the box serves the hit test and the look. A fresh click
// in the box, when `enabled`, is taken (one press, one action) and `act` runs; then `look(state)`
// draws the control, so the frame of the click shows what it did. True when clicked; the caller
// may act then instead of passing `act` (its look then shows the state before the click).
// The thread of the caller: painters of one-pass windows (main thread) or click logic.
template <class Look, class Act = NoAction>
bool widget_button(const ControlBox& box, bool enabled, Look&& look, Act&& act = {}) {
    const bool over = box.over();
    const bool clicked = enabled && over && fresh_click();
    if (clicked) {
        take_click();
        act();
    }
    look(ControlState{over, clicked});
    return clicked;
}

// An integer as "%d" at a baseline point: the kit's integer label; after a fixed text ("Gr. %d").
void print_int(const gfx::TextRenderer& font, int v, float x, float y);
void print_int(const gfx::TextRenderer& font, std::string_view before, int v, float x, float y);
// A number with so many decimals, as "%.2f" prints it.
void print_fixed(const gfx::TextRenderer& font, double v, int decimals, float x, float y);

// The usual look: the faint box (CouleurFond at 0.4) of the given roundness.
void faint_box_view(const ControlBox& box, float roundness);

// 20 x 20 media buttons, roundness 4.
void play_button_view(int x, int y, bool on);
void seek_button_view(int x, int y, bool on);        // to the start: bar and left triangle
void seek_end_button_view(int x, int y, bool on);    // to the end: right triangle and bar
void seek_cue_in_button_view(int x, int y, bool on); // to the cue in: bracket and triangle
void loop_button_view(int x, int y, bool on);
void playstop_button_view(int x, int y, bool playing);
void autolaunch_button_view(int x, int y, bool on);
void bouton_text_view(int x, int y, std::string_view label, bool on);
void next_button_view(int x, int y, bool on);
void previous_button_view(int x, int y, bool on);
// 15 x 15 minus and plus boxes, roundness 2.
void case_moins_view(int x, int y, bool on);
void case_plus_view(int x, int y, bool on);
// Labelled bars (the on state is not drawn).
void toggling_bar_view(int x, int y, bool on, std::string_view label);
void pulse_bar_view(int x, int y, std::string_view label);

// The 65 x 20 command button of the menus; its look depends on the MIDI id. The shortcut is
// not drawn.
void command_button_view(int x, int y, int state, std::string_view label, std::string_view shortcut,
                         int midi_id);
// Its click: a fresh click inside the 65 x 20 box, with the focus 0, 916 or 912, runs the command
// (100 "SeeLevels", 101 "SeeFaders", 110 Blind, ...) or, while MIDI learn is armed, assigns the
// MIDI id. Fast input tick.
int command_button_logical(int x, int y, int state, std::string_view label, std::string_view shortcut,
                           int midi_id, int command);
