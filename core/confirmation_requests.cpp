// Asking for a confirmed operation: the question text and the resets of the request flags and
// action modes that every window close and action key share. Any context.
#include "core/confirmation_requests.h"

#include "core/action_modes.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/ui.h"

// Holds the confirmation question and puts pending requests and armed modes back to rest. The
// request flags themselves belong to a table elsewhere, reached through a function pointer that
// set_request_flags_clear stores. The two resets overlap in the action modes and some arming
// flags, but neither replaces the other.
char string_confirmation[CONFIRMATION_TEXT_SIZE] = "";

namespace {
void (*clear_request_flags)() = nullptr; // the operations' table, once start-up handed it over

void action_modes_off() {
    index_do_dock = false;
    index_do_modify = false;
    index_do_report = false;
    index_main_clear = false;
}
} // namespace

void set_request_flags_clear(void (*clear_all_request_flags)()) {
    clear_request_flags = clear_all_request_flags;
}

// Leaves pending request flags, grid parameters and the question text as they are.
void reset_index_actions() {
    action_modes_off();
    index_affect_chaser_to_dock = false;
    index_affect_color_to_dock = false;
    index_affect_time = false;
    index_do_affect_net_to_dock = false;
    index_affect_dmxin = false;
    index_affect_video_tracking_to_dock = false;
    index_affect_audio_to_dock = false;
    index_do_fgroup = false;
    index_affect_to_dock_mover = false;
    index_direct_chan = false;
    multiple_direct_chan = false;
    index_affect_draw_to_dock = false;
    index_affect_echo_to_dock = false;
    index_affect_wave_to_dock = false;
}

void reset_indexs_confirmation() {
    // Before start-up has stored the function, the request flags stay as they are and the rest is
    // still reset.
    if (clear_request_flags) clear_request_flags();
    action_modes_off();
    // Of the arming flags cleared by reset_index_actions, five are cleared here; chaser, time,
    // audio and the others are not touched directly.
    index_do_affect_net_to_dock = false;
    index_affect_video_tracking_to_dock = false;
    index_affect_dmxin = false;
    index_affect_color_to_dock = false;
    index_affect_wave_to_dock = false;
    index_do_build_view = false;
    index_false_shift = false;
    index_false_control = false;
    grid_to_clear = step_grid_to_clear = index_for_grid_stepto = 0;
    destination_grid_for_copy = destination_step_for_copy = 0;
    index_grid_tostep_or_not = false;
    from_gridstep_to = 0;
    gridplayer_to_affect_is = -1;
    index_mem_to_be_affected_by_gpl = 0;
    channel_view_is = 0;
    string_confirmation[0] = '\0';
}
