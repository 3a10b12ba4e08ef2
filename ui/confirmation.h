#pragma once
// The confirmation dialog's resets, called when its window closes and by the window stack.

// Clears every confirmation request flag and the typed entry.
void reset_indexs_confirmation();
// Disarms the action modes and every dock-arming flag.
void reset_index_actions();
