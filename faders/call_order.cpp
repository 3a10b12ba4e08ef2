// The action key of a fader (MIDI control 556 + f): the armed action mode applied to the dock the
// fader plays, mostly by raising the matching confirmation request. Runs in the MIDI callback.
#include "faders/faders.h"

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

static void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

// The store-mode cascade, in the order the faders window tests it.
static bool store_request(int f, int d) {
    if (index_direct_chan)
        ask(index_do_record_direct_ch);
    else if (index_do_fgroup)
        ask(index_do_affect_fgroup);
    else if (index_affect_time) {
        show_im_recording_a_time[0] = true;
        DoTimeToDock(f, d);
        status_printf(">>Time affected to Master %d Dock %d", f + 1, d + 1);
        index_affect_time = false;
    } else if (index_affect_color_to_dock)
        ask(index_do_affect_color_on_faders);
    else if (index_affect_chaser_to_dock) {
        index_do_affect_fx = 1;
        index_ask_confirm = true;
    } else if (gridplayer_to_affect_is >= 0)
        ask(index_do_affect_grid_to_fader);
    else if (index_affect_video_tracking_to_dock)
        ask(index_do_video_to_dock);
    else if (index_affect_audio_to_dock) {
        if (player_to_affect_to_dock >= 0 && player_to_affect_to_dock <= 3) ask(index_do_audio_to_dock);
    } else if (index_affect_to_dock_mover)
        ask(index_do_affect_mover);
    else if (index_affect_draw_to_dock) {
        draw_preset_selected_for_order = draw_preset_selected;
        ask(index_do_draw_affect_to_dock);
    } else if (index_affect_echo_to_dock)
        ask(index_do_affect_echo_to_dock);
    else if (index_affect_wave_to_dock)
        index_ask_confirm = true; // the arming flag is the request
    else if (index_affect_dmxin)
        ask(index_do_dmx_to_dock);
    else if (index_do_affect_net_to_dock)
        ask(index_do_artnet_to_dock);
    else
        return false;
    return true;
}

int do_midi_call_order(int f) {
    if (f < 0 || f >= NB_FADERS) return 0;
    const int d = detect_dock_used(f);
    fader_selected_for_record = f;
    dock_selected_for_record = d;
    if (index_do_dock) {
        if (!store_request(f, d)) ask(index_do_record_on_faders);
    } else if (index_do_modify) {
        ask(index_do_modify_on_faders);
    } else if (index_do_report) {
        ask(index_do_report_on_faders);
    } else if (index_main_clear) {
        ask(index_do_clear_dock);
    } else if (index_type) {
        typed_entry_text(DockName[f][d]); // what was typed, as text, at most 24 characters
        index_type = false;
        reset_numeric_entry();
        status_printf(">>On Master %d GIVED A NAME FOR DOCK %d ", f + 1, d + 1);
    }
    light_midi_do_order[f] = 1.0f;
    minifaders_selected[f] = minifaders_selected[f] ? 0 : 1;
    return 0;
}
