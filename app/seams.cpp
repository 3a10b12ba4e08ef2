// The seams filled: every upward call of the console is listed here. Main thread, before the
// first tick; calling it again changes nothing.
#include "app/seams.h"

#include "app/timers.h"
#include "app/title_screen.h"
#include "channels/neighbours.h"
#include "commands/arduino_inputs.h"
#include "commands/banger_actions.h"
#include "commands/banger_event.h"
#include "commands/confirmation.h"
#include "commands/confirmed_operations.h"
#include "commands/key_commands.h"
#include "commands/keyboard.h"
#include "commands/midi_dispatch.h"
#include "control/arduino.h"
#include "control/midi_input.h"
#include "core/command_hook.h"
#include "core/confirmation_requests.h"
#include "core/messages.h"
#include "core/show_events.h"
#include "core/tables/storage.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "faders/faders.h"
#include "platform/gfx/gfx.h"
#include "windows/shell/main_menu.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/storage/save_window.h"

void connect_seams() {
    // Nothing runs yet: the functions are only stored, and a call made through command_hook before
    // this point would not reach them.
    command_hook.command_button_clicked = command_button_clicked;
    command_hook.confirmation_window = fenetre_confirm;
    command_hook.title_screen = show_title;
    command_hook.reset_window_positions = reset_window_positions;
    command_hook.keyboard_mapping = do_keyboard_conf;
    command_hook.set_engine_rate = set_engine_rate;
    command_hook.set_dmxin_rate = set_dmxin_rate;
    // The lambda takes no argument and returns nothing, whatever key_unselect_ch() itself
    // declares.
    command_hook.unselect_channels = [] { key_unselect_ch(); };
    set_request_flags_clear(clear_request_flags);
    midi_control_action = do_midi_job;
    // The designators must stay in the order the struct declares its members, here as in the two
    // tables below.
    arduino_input_actions = {.digital = arduino_do_digital_in_ombrelux,
                             .analog = arduino_do_analog_in_ombrelux};
    banger_events = {
        .run = Bang_event, .undo = Bang_event_back, .before_launch = back_up_fader_if_a_fader_inside};
    // The drawing kit logs the pictures it refuses itself.
    gfx::set_log([](const char* line) { write_text_to_log_file(line); });
    // The struct is assigned whole: a member left out of the braces falls back to its default, so
    // a neighbour added to the struct needs its line here too.
    cue_list_neighbours = {
        .gridder_prepare_cross = gridder_prepare_cross,
        .fire_memory_banger = do_send_bang,
        .refresh_memory_banger = refresh_banger_wx,
        .launch_banger = launch_banger,
        .set_chaser_tempo_unit = set_chaser_tempo_unit,
        .fader_set_level = fader_set_level,
    };
    // A loader or a reset never calls a window: the windows follow the show's events.
    on_show_event(ShowEvent::after_reset, [](int part) {
        // A reset of another part, the channels for example, leaves the windows where they are.
        if (part != part_windows) return;
        reset_window_positions();
        reset_window_opened_indexes();
    });
    // One number tells either the part loaded or a SHOW_ value, so part_windows and these
    // constants must all differ: with two equal, the earlier branch would win. SHOW_CUES_IMPORTED,
    // for example, fails the first three tests and adds WINDOW_SEQUENCE; a part with no branch
    // here changes no window.
    on_show_event(ShowEvent::after_load, [](int what) {
        if (what == part_windows)
            write_window_indexes_from_list_of_windows();
        else if (what == SHOW_WHOLE)
            initiate_windows();
        else if (what == SHOW_NAMED)
            show_report_once();
        else if (what == SHOW_CUES_IMPORTED)
            add_a_window(WINDOW_SEQUENCE);
    });
}
