#pragma once
// The MIDI clock's painters with their clicks (main thread, configuration window 920).
int clock_wheel(int x, int y, int r, float a0);
void rafraichissement_clockwheel(); // wheel cursor from the configuration window's position
int midi_clock_part(int x, int y);
