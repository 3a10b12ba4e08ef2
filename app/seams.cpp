// The seams filled: every upward call of the console is listed here. Main thread, before the
// first tick; calling it again changes nothing.
#include "app/seams.h"

#include "app/startup.h"
#include "channels/neighbours.h"
#include "commands/banger_actions.h"
#include "commands/banger_event.h"
#include "commands/confirmation.h"
#include "commands/confirmed_operations.h"
#include "core/command_hook.h"
#include "core/confirmation_requests.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "faders/faders.h"
#include "windows/shell/main_menu.h"

void connect_seams() {
    command_hook.command_button_clicked = command_button_clicked;
    command_hook.confirmation_window = fenetre_confirm;
    command_hook.title_screen = show_title;
    set_request_flags_clear(clear_request_flags);
    banger_events = {.run = Bang_event, .undo = Bang_event_back, .before_launch = back_up_fader_if_a_fader_inside};
    cue_list_neighbours = {
        .gridder_prepare_cross = gridder_prepare_cross,
        .fire_memory_banger = do_send_bang,
        .refresh_memory_banger = refresh_banger_wx,
        .launch_banger = launch_banger,
        .set_chaser_tempo_unit = set_chaser_tempo_unit,
        .fader_set_level = fader_set_level,
    };
}
