#pragma once
// Memory and channel wizards over the range wizard_from_mem..wizard_to_mem (or the whole cue list
// while wizard_amplitude_is_global is set). Run by the confirmed wizard requests.

// wizard_action_mem: 0 rebuild the numbering, 1 insert a gap, 2 delete, 3 move, 4 inspect,
// 5 restore deleted memories, 6 reset the times. A renumbering that would lose a memory (past
// 999.9, or onto a memory after the range) changes nothing and returns -1 with a status message.
int do_wizard_mem();
// wizard_action over every existing memory of the range: 0 set, 1 add, 2 reduce, 3 replace,
// 4 swap; then the stage buffer shows the stage memory again.
int do_wizard_ch();

int wizard_store_channel_in();  // the selection becomes the source list
int wizard_store_channel_out(); // the selection becomes the target list
int clear_wizard_store_ch_in();
int clear_wizard_store_ch_out();
int wizard_detect_unused_channels(int first, int last); // selects the channels at 0 in every memory
int wizard_calcul_nbre_de_mem();                        // existing memories of the range
// "On ALL the memories": the range becomes the lowest to the highest existing memory (kept
// when there is none).
void wizard_use_all_memories();
// The wizard window's range box at its own origin; paints and takes its clicks (main thread).
int wizard_calcul_nbre_de_mem_deleted(); // deleted memories of the range
