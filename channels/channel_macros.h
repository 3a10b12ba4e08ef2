#pragma once
// Channel macros: a change of a channel's output level fires an action elsewhere in the console.
// Evaluated once per engine tick (timer thread) against the previous tick's merged levels.

void do_channels_macro();
void do_the_macro_of_the_channel(int ch, int macro);
void reset_temp_state_for_channel_macros_launch();

// Labels shown by the macro editor.
extern const char* const channel_macro_reaction_label[9];
extern const char* const channel_macro_action_label[18];
