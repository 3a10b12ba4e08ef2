#pragma once
// The context of one window's pass: the window's origin and id, whether it has the focus, whether
// MIDI learn is armed, and what the pass is for. A window is one function run twice: painting
// (main thread, it draws and takes no click) and clicking (fast input tick, it takes the click
// and draws nothing), so a click reaches the engine within a tick whatever the screen costs and
// nothing draws from the tick. The kit's controls below build one box and, in the one call, draw
// it or take its click; a window's own drawing goes through the Panel too, a no-op when clicking.
#include <algorithm>
#include <string_view>
#include <type_traits>

#include "core/tables/ui.h"
#include "ui/widgets.h"

// For the helpers of a window that run outside a pass: MIDI learn is armed (a clicked control
// takes the last MIDI signal), and window `id` has the focus.
bool midi_learn_armed();
bool window_has_focus(int id);

enum class PassMode : unsigned char { painting, clicking };

struct Panel {
    int x, y;      // the window's origin, screen pixels
    int id;        // its window id, 900..927
    bool focused;  // the window has the focus
    bool learning; // MIDI learn is armed: a control clicked takes the last MIDI signal
    PassMode mode = PassMode::painting;

    bool painting() const { return mode == PassMode::painting; }
    bool clicking() const { return mode == PassMode::clicking; }

    // A box given from the origin, in screen pixels.
    ControlBox place(const ControlBox& b) const { return b.at(x, y); }
    // The pointer in a box given from the origin.
    bool over(const ControlBox& b) const { return b.over(x, y); }
    // A fresh left click in a box given from the origin (the caller takes it).
    bool clicked(const ControlBox& b) const { return fresh_click() && over(b); }

    // Drawing at panel coordinates; nothing when clicking.
    void fill(const ControlBox& b, gfx::Rgba c, float roundness = 0) const;
    void outline(const ControlBox& b, gfx::Rgba c, float roundness = 0, float width = 1) const;
    void print(const gfx::TextRenderer& font, std::string_view text, int dx, int dy) const;
    void print_int(const gfx::TextRenderer& font, int v, int dx, int dy) const;
    // Any other drawing, run only when painting.
    template <class Draw> void draw(Draw&& d) const {
        if (painting()) d();
    }

    // The kit's button: one box from the origin. Painting, `look(state)` draws it (over: the
    // pointer in the box); clicking, a fresh click in it, when `enabled`, is taken (one press,
    // one action) and `act` runs. True when this pass took the click.
    template <class Look, class Act = NoAction>
    bool button(const ControlBox& b, bool enabled, Look&& look, Act&& act = {}) const {
        const bool in = over(b);
        if (painting()) {
            look(ControlState{in, false});
            return false;
        }
        const bool taken = enabled && in && fresh_click();
        if (taken) {
            take_click();
            act();
        }
        return taken;
    }
    // A button that flips `on`; its look reads `on` when painting.
    template <class Look> bool toggle(const ControlBox& b, bool& on, Look&& look) const {
        return button(b, true, look, [&on] { on = !on; });
    }
    // The kit's number field: a box that shows a number and, clicked, takes the typed entry.
    // Painting, `look(state)` draws the box and its value. Clicking, a fresh click in it, when
    // `enabled`, runs `take()`, which reads the entry into the value: one returning bool may
    // refuse the entry (false), and the click is then left as it was. True when taken.
    template <class Look, class Take>
    bool number_field(const ControlBox& b, bool enabled, Look&& look, Take&& take) const {
        const bool in = over(b);
        if (painting()) {
            look(ControlState{in, false});
            return false;
        }
        if (!enabled || !in || !fresh_click()) return false;
        if constexpr (std::is_same_v<decltype(take()), bool>) {
            if (!take()) return false;
        } else {
            take();
        }
        take_click();
        return true;
    }
    // A vertical slider: while the left button is fresh in `b` the value follows the pointer,
    // `bottom_dy` from the origin being 0, clamped to 0..max. The press is left for a drag.
    // Painting, `look(state)` draws it. True when the value was set.
    template <class Look>
    bool slider(const ControlBox& b, int& value, int bottom_dy, int max, Look&& look) const {
        const bool in = over(b);
        if (painting()) {
            look(ControlState{in, false});
            return false;
        }
        if (!in || !fresh_click()) return false;
        value = std::clamp(y + bottom_dy - ui_mouse_y(), 0, max);
        return true;
    }
};

// The pass of window `id` at (x, y), read from the focus and the learn state now.
Panel panel_pass(int id, int x, int y, PassMode mode = PassMode::painting);

// ---- a part of a window ----
// The panel of a part placed at (dx, dy) from p's origin: the same window, focus, learn and mode.
inline Panel panel_part(const Panel& p, int dx, int dy) {
    return {p.x + dx, p.y + dy, p.id, p.focused, p.learning, p.mode};
}
