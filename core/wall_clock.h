#pragma once
// The wall-clock text the status line and the quick save quote.

// Formats the local time into tmp_time (core/tables/storage.h) as "%02uh %02umin %02usec"
// (timer thread, tenth-of-a-second tick).
void get_current_time();
