#pragma once
// The Arduino page inside the configuration window 920, main thread.
// The painter, the click logic, and the two as the configuration window calls them every frame.
void arduino_config_paint(int x, int y);
void arduino_config_logic(int x, int y);
void do_arduino_config(int x, int y);
