#pragma once
// The time window's engine: the time wheel's cursor, the chronometer and the tap tempo. Runs in
// the fast input tick, the tenth-of-a-second tick and the MIDI callback.

void refresh_time_cursor();          // the cursor on its circle at time_angle
void set_time_cursor_to_time_type(); // the angle kept for the unit being edited
void Chrono_PlayPause();
void Chrono_Reset();
void toggle_tap_tempo_recording(); // the R button
void set_new_time_in_tap_tempo();  // one tap
void send_tap_tempo_to_chaser();   // the S button: the typed chaser 1..127, else the selected one
