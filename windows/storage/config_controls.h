#pragma once
// The value boxes of the configuration pages: drawn, hovered and clicked from one row, so the
// box that is drawn is the box that is hit. Main thread, inside the window's paint pass.
#include <string>

#include "core/tables/ui.h"
#include "ui/widgets.h" // ControlBox, its offsets from the panel origin

// The box filled CouleurFond at alpha; outlined `hover` while the window has the focus and the
// pointer lies strictly inside. True on a fresh click inside (the caller consumes it).
bool config_box(int px, int py, const ControlBox& b, Rgba hover = CouleurLevel, float alpha = 0.5f);
// The box filled for the frame of the click.
void config_flash(int px, int py, const ControlBox& b, Rgba c);
// A label or value in petitchiffre at panel offset (dx, dy).
void config_text(int px, int py, int dx, int dy, const std::string& text);
// A heading with its underline from dx to end_dx at uy.
void config_heading(int px, int py, int dx, int dy, const char* text, int end_dx, int uy);
inline const char* on_off(bool on) { return on ? "/On" : "/Off"; }
