#pragma once
// The tables the ticks write that painters read: the engine tick and the tenth tick compare them
// after they ran and tell the paint loop when one it shows changed (core/screen_changes.h).
// Timer thread; a test reads them to check that each table a tick writes is watched.
#include "core/screen_changes.h"

// The tables the engine tick writes that painters read. Found by comparing every byte of the
// tables across ticks of every engine (tests/core/screen_changes_test.cpp): a table an engine
// starts writing is added here. The largest outputs (the chasers' buffers, the docks' contents,
// the echo's levels and working rows, the chasers' joints: 600 KB) are left out: they change only
// with a small state watched here (a chaser's time, a grid player's crossfade) or while an echo
// bounces, which tells a change at every tick; comparing them every tick would cost without
// telling more.
WatchedTables& engine_tables();

// The engines' own outputs that only their tick writes within a tick: compared after the
// ticks that ran the engine or left it unsettled; a tick that passes it over writes none of them.
struct EngineOutputs {
    WatchedTables echo, wave, grid, mover, draw, faders;
};
EngineOutputs& engine_outputs();
bool engine_outputs_cover(const void* p); // any of them holds p

// The tables the tenth tick writes that painters read.
WatchedTables& tenth_tables();
