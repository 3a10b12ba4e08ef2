#pragma once
// A short pause of the calling thread, on its own clock: a start-up or shut-down step that gives
// another thread of ours time to move on. Never a wait on an outside party, whose waits are
// bounded where they are asked.
void wait_ms(int ms); // 0 or less: returns at once
