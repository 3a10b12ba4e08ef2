#pragma once
// What the board's inputs do after each exchange: digital pins act on their edges, analog
// inputs on their changes (timer thread, inside ticker_arduino, holding the tables' lock).
int arduino_do_digital_in_ombrelux();
int arduino_do_analog_in_ombrelux();
int do_arduino_draw_input();
