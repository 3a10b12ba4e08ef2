#pragma once
// What the frames' damage came from, for a measure: after each refresh the changed commands that
// show (gfx::change_notes) are counted by window and element; a log line each names the window,
// the element (its kind, its place from the window's origin, its text) and how many frames it
// changed in. Main thread only.
#include <cstddef>

void damage_log_on(bool on); // the notes are taken from the drawing kit while on
bool damage_log_is_on();
void damage_log_take(); // after each gfx::refresh()
// Writes the counted elements, most often changed first (at most `lines`), then forgets them.
void damage_log_write(void (*write)(const char* line), size_t lines = 12);
// The name of a part of the frame: a window's, or the grid's, the status area's...
const char* frame_part_name(int key);
