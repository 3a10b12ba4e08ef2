#pragma once
// Arduino link on a serial port: requests, output frames, input frames and their actions,
// and the Arduino configuration page. Only device 0 exists.
#include "control/tables.h"

int arduino_init(int device);         // opens the port; the outcome in string_Arduino_status
int arduino_close(int device);
void ticker_arduino();                // timer callback, ARDUINO_RATE a second
int arduino_merge_and_do_data_out();
int arduino_read();
int new_arduino_decode_array_method(const char* received); // a receive buffer of ARDUINO_BUFFER_SIZE bytes
int arduino_do_digital_in_ombrelux();
int arduino_do_analog_in_ombrelux();
int do_arduino_draw_input();
void do_arduino_config(int x, int y);
// The filters of inputs 0..62 take their stored settings (after a show load).
void apply_kalman_params();
