#pragma once
// The sequence window's stepping commands, run in the fast input tick or the MIDI callback.

void sequence_stage_minus();  // the memory before goes on stage (a running fade is only stopped)
void sequence_stage_plus();   // the preset goes on stage (likewise)
void sequence_preset_minus(); // the previous memory, excluded or not, becomes the preset
void sequence_preset_plus();  // the next memory becomes the preset
void sequence_goto_typed();   // the typed memory becomes the preset when it exists
