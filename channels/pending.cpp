// Operations whose bodies come in the next commits; they do nothing yet.
#include "channels/memories.h"
#include "channels/crossfade.h"
#include "channels/channel_views.h"
#include "channels/channel_macros.h"
#include "channels/time_format.h"
#include "channels/tables.h"
#include <cstdio>

void do_channels_macro() {  }
void do_the_macro_of_the_channel(int, int) {  }
void reset_temp_state_for_channel_macros_launch() {  }
const char* const channel_macro_reaction_label[9] = {};
const char* const channel_macro_action_label[18] = {};
