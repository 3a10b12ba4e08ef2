#pragma once
// The texts of times, speeds and levels (core/display_texts.h) formatted ten times a second by
// do_sprintf_job (timer thread), for the painters (main thread).
#include "core/display_texts.h"

// The tenth-of-a-second refresh of every text above (string_mem_onstage and string_mem_preset
// excepted: the tenth tick writes those with the other status texts).
void do_sprintf_job();

// A fader dock's time t scaled by the fader's speed: t*64/s below 64, t at 64, t*3/(s-62) above.
// Speed 0 gives +infinity for t > 0.
float dock_scaled_time(float t, int speed);
