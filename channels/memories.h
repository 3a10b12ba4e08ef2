#pragma once
// Memory store and navigation: create, record, copy, delete and call memories; the searches for
// the memory before the stage and the next preset. Runs in the fast input tick or the MIDI
// callback; the engine tick reads the buffers and positions without a lock.

#include "core/memory_index.h"

void refresh_mem_onstage(int m);
void refresh_mem_onpreset(int m);
void refresh_stage();
void record_memory(int m);
void record_memory_plus_faders(int m);
void overrecord_memory_plus_faders(int m);
void create_memory(int m);
void create_memory_plus_faders(int m);
void delete_memory(int m);
void snap_mem_to_copy();
void copy_mem_in(int m);
void call_mem_onstage();
void call_mem_onpreset();
void Get_channels_from_memory(int m);

// The first existing memory of from..9999, or -1 (the flags are searched a row at a time).
int next_existing_memory(int from);
void detect_mem_before_one();
void detect_mem_preset();
void detect_mem_preset_previous();
void detect_next_preset();

void affect_time_entry_to_mem(int slot, int m);
void affect_time_from_chrono_to_mem(int m);

// The first whole memory N.0 from the preset's number up to 999 that does not exist (0 when all
// do): what a create with nothing typed takes.
int first_free_whole_memory_from_preset();

// A deleted memory brought back (the confirmed restore): it exists again, and the memory before
// and the preset are searched again. An index outside 0..9999 is refused with a status message.
void resurrect_memory(int m);
// The memory list's exclusion bar: the memory is skipped by the sequence, or taken again.
void toggle_memory_exclusion(int m);
