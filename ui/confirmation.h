#pragma once
// The confirmation dialog's resets, called when its window closes and by the window stack.

constexpr int CONFIRMATION_TEXT_SIZE = 128;
extern char string_confirmation[CONFIRMATION_TEXT_SIZE]; // the question shown

// Clears the request flags, the action modes, the network/video/DMX-in/colour/wave arming,
// the virtual Shift and Ctrl latches, the grid parameters (gridplayer_to_affect_is to -1),
// the memory and channel view parameters, and empties string_confirmation. Leaves
// index_ask_confirm alone.
void reset_indexs_confirmation();
// Disarms the four action modes and the fourteen dock-arming flags.
void reset_index_actions();
