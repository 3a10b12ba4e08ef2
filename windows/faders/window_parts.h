#pragma once
// Pieces the faders window, its panels and the grand master share: the boxes that paint and
// click read alike, the click protocol, MIDI learn and the assignment text of a control.
// Painters on the main thread, logic in the fast input tick.
#include "core/tables/ui.h" // the click protocol
#include "ui/panel.h"
#include "windows/motion/window_parts.h"

namespace fader_window {

// A panel at an offset from another's origin: a part of a window at its own origin.
Panel moved(const Panel& p, int dx, int dy);

// The faders window's parts from their own origins: fader f's LFO and loop panel (8 pixels left
// of its column; painting also takes the flash button's press) and its damper panel, and the
// scroll bar at yb.
void lfo_panel_pass(const Panel& l, int f);
void damper_panel_pass(const Panel& d, int f);
void scroll_bar_pass(const Panel& p, int yb);

// A press still pending over b placed at (ox, oy).
bool pressed(const ControlBox& b, int ox, int oy);

// A level as the window shows it: percent truncated (255 is 100, 128 is 50) or 0..255.
int shown_level(int level);

// The assignment of control id into string_last_midi_id through fmt (channel, pitch, type
// word): types 0, 1, 2 and 4 name the word, another keeps the previous word, or writes
// other_type when it is given.
void midi_text(const char* fmt, int id, const char* other_type = nullptr);
// In learn mode the last received message goes to control id (a series of 8 in learn type 2).
void learn(int id);
void learn_solo(int id);

} // namespace fader_window
