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

// Parses the typed entry as a time into time_minutes, time_secondes and time_centiemes
// ("12.50" 12 s 50, "1..30.25" 1 min 30 s 25, ".25" 25 hundredths), reports it and empties it.
void read_time_string_entry();
