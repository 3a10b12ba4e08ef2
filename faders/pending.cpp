// Fader operations whose engines and windows come later: they do nothing yet, so that the
// engine, start-up and storage can call them.
#include "faders/colour.h"
#include "faders/docks.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "faders/windows.h"

int do_lfos() { return 0; }
int prepare_lfos(int, int) { return 0; }
int do_autolaunch() { return 0; }

void fader_write_and_settle(int, int) {}
int fader_level_by_hand(int, int) { return 0; }
int fader_dock_previous(int) { return 0; }
int fader_dock_next(int) { return 0; }
int fader_dock_from_band(int, int) { return 0; }
int dock_of_band(int) { return 0; }
int fader_set_lfo_speed(int, int) { return 0; }
int fader_lfo_toggle(int, int) { return 0; }
int fader_saw_toggle(int) { return 0; }
bool fader_lfo_start(int, int) { return false; }
bool fader_saw_start(int) { return false; }
int fader_toggle_step_backward(int) { return 0; }
int fader_toggle_step_forward(int) { return 0; }
int fader_toggle_ping_pong(int) { return 0; }
int fader_toggle_played_dock_loop(int) { return 0; }
int fader_toggle_all_docks_loop(int) { return 0; }
int fader_stop_position_command(int) { return 0; }
int fader_flash_from_value(int, int) { return 0; }
int fader_next_blend_mode(int) { return 0; }
int fader_group_mode_toggle() { return 0; }
int faders_midi_out_toggle() { return 0; }
int fader_autolaunch_toggle(int) { return 0; }
int fader_damper_toggle(int) { return 0; }
int fader_damper_decay(int, int) { return 0; }
int fader_damper_next_mode(int) { return 0; }
int fader_damper_time_step(int, int) { return 0; }
int fader_lock_toggle(int) { return 0; }
int fader_set_lock(int, bool) { return 0; }
int faders_all_at_zero(int) { return 0; }


int refresh_minifader_state_view_core(int) { return 0; }
int do_action_on_selected_minifaders(int) { return 0; }


int grand_master(int, int) { return 0; }
int do_logical_grand_master(int, int, int) { return 0; }
int FaderSpace(int, int, int, int) { return 0; }
int do_logical_FaderSpace(int, int, int, int, int) { return 0; }
int mini_faders_panel_visu(int, int, int) { return 0; }
int mini_faders_panel_core(int, int, int) { return 0; }
int Interface_Trichromie(int, int, int, int) { return 0; }
int do_logical_Interface_Trichromie(int, int, int, int) { return 0; }
int trichro_back_buffer(int, int, int, int) { return 0; }
