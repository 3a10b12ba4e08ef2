#pragma once
// Durations as the console shows them: whole minutes and the remaining seconds, "%d..%.2f".

// Writes the text of t seconds into string_conversion_timeis (75.5 -> "1..15.50"); returns 0.
int affichage_time_format(float t);
// The same into a caller's buffer.
void format_duration(char* out, int size, float t);
