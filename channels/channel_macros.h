#pragma once
// Channel macros: a change of a channel's output level fires an action elsewhere in the console.
// Evaluated once per engine tick (timer thread) against the previous tick's merged levels.

void do_channels_macro();
void do_the_macro_of_the_channel(int ch, int macro);
void reset_temp_state_for_channel_macros_launch();

// Labels shown by the macro editor.
extern const char* const channel_macro_reaction_label[9];
extern const char* const channel_macro_action_label[18];

// The macro editor's fields: a click on one edits it (the threshold and the argument from the
// typed entry, which is emptied only when the value is accepted).
enum ChannelMacroField {
    MACRO_FIELD_TRIGGER,   // next trigger, 8 wraps to 0
    MACRO_FIELD_THRESHOLD, // percent 0..100 or level 0..255 by the display unit; a target channel for Follow
    MACRO_FIELD_ACTION,    // next action, 17 wraps to 0
    MACRO_FIELD_ARGUMENT,  // within the action's range
    MACRO_FIELD_ON_OFF,
};
void channel_macro_edit(int ch, int macro, ChannelMacroField field);
// The threshold as the editor shows it: in percent for a comparing trigger in percent display.
int channel_macro_shown_threshold(int ch, int macro);
