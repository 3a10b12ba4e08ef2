/*
 * Shifts window-relative drawing by the panel's origin, drops it outside a painting pass, and
 * samples the focus and learn state once in panel_pass, so both stay fixed in the Panel for the
 * whole pass.
 */
#include "ui/panel.h"

#include "core/tables/control.h"

void Panel::fill(const ControlBox& b, gfx::Rgba c, float roundness) const {
    if (!painting()) return;
    gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, c, roundness);
}

void Panel::outline(const ControlBox& b, gfx::Rgba c, float roundness, float width) const {
    if (!painting()) return;
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, c, roundness, width);
}

void Panel::print(const gfx::TextRenderer& font, std::string_view text, int dx, int dy) const {
    if (!painting()) return;
    font.Print(text, static_cast<float>(x + dx), static_cast<float>(y + dy));
}

// The body needs the leading :: to reach the free function; the plain name would find this member
// first.
void Panel::print_int(const gfx::TextRenderer& font, int v, int dx, int dy) const {
    if (!painting()) return;
    ::print_int(font, v, static_cast<float>(x + dx), static_cast<float>(y + dy));
}

bool midi_learn_armed() { return Midi_Faders_Affectation_Type != 0; }
bool window_has_focus(int id) { return window_focus_id == id; }

Panel panel_pass(int id, int x, int y, PassMode mode) {
    return {x, y, id, window_has_focus(id), midi_learn_armed(), mode};
}
