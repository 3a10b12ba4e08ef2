#pragma once
// The per-tick level merge into DmxBlock: cue list, fader docks scaled by level and curve,
// blend modes, highest takes precedence, grand master, freeze, GO/PAUSE signal channels,
// patch, dimmer curves and dimmer check. Runs only inside the engine tick (timer thread).

void Merger();
// Its three parts, in that order: the cue list's row, the faders' rows and their blend, then
// the grand master, freeze, signal channels, patch and curves into DmxBlock.
void merge_faders();
void merge_output();
// No fader would write anything but what its last run wrote, given the same fader levels: no
// lock master, no flash pressed or released, no fader blending into the cue list's row, and
// every selected dock of a kind that keeps what is recorded (channels, colour, empty) or copies
// a memory.
bool faders_quiet();
void calculs_etats_faders_et_contenus(); // flash, lock masters, dock fill and fader scaling
void Merger_Faders();                    // blend of the fader rows into bufferFaders / bufferSequenciel

// One dock's channel row refilled from its source (kind DockTypeIs[f][d]); the audio, direct
// channel and stored kinds are left as they are.
void fill_dock_from_source(int f, int d);
