#pragma once
// A console fresh from a show reset, for the banger events: each case sets what it needs, fires
// one event of banger 1 (or undoes it) and reads back the tables, the event text and the status
// line. The MIDI that leaves is recorded (no port needed).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "control/midi_client.h"
#include "control/midi_wire.h"
#include "storage/show/show_reset.h"
#include "core/smooth_data.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/status.h"
#include "commands/banger_event.h"

inline std::vector<MidiBytes>& sent_midi() {
    static std::vector<MidiBytes> sent;
    return sent;
}

// One event, its setting and what must hold after it; text nullptr: the previous text stays.
struct EventCase {
    const char* name;
    int action, v1, v2;
    std::function<void()> before;
    std::function<void()> after;
    const char* text;
};

constexpr const char* PREVIOUS_EVENT_TEXT = "previous text";

// The console as a show reset leaves it, with the engine's clock at tick 1000.
inline void fresh_banger_console() {
    reset_show();
    reset_all_bangers();
    // kept through a show reset: the dampers stay as the operator left them
    std::memset(fader_damper_is_on, 0, sizeof fader_damper_is_on);
    for (SmoothData& d : Fader_dampered) d.set_damper_mode(0);
    reset_crossfade_state();
    index_blind = false;
    actual_time = 1000;
    BPS_RATE = 50;
    dmx_view = 0;
    core_user_define_nb_faders = NB_FADERS;
    core_user_define_nb_docks = NB_DOCKS;
    core_user_define_nb_chasers = NB_CHASERS;
    core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    default_time_of_the_bang = 1.0f;
    sent_midi().clear();
    std::snprintf(string_event, sizeof string_event, "%s", PREVIOUS_EVENT_TEXT);
}

inline void set_event(int family, int action, int v1, int v2, int b = 0, int e = 0, float delay = 0.0f) {
    bangers_type[b][e] = family;
    bangers_action[b][e] = action;
    bangers_params[b][e][0] = v1;
    bangers_params[b][e][1] = v2;
    bangers_delay[b][e] = delay;
}

// Each case from `fresh`: forward (or undo) as event 1 of banger 1, then its checks.
inline void run_event_cases(int family, const std::vector<EventCase>& cases, bool undo, void (*fresh)()) {
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        std::snprintf(string_event, sizeof string_event, "%s", PREVIOUS_EVENT_TEXT);
        set_event(family, c.action, c.v1, c.v2);
        if (c.before) c.before();
        if (undo) Bang_event_back(0, 0);
        else Bang_event(0, 0);
        if (c.after) c.after();
        const std::string text = c.text ? c.text : PREVIOUS_EVENT_TEXT;
        EXPECT_EQ(std::string(string_event), text);
        if (!undo) {
            EXPECT_EQ(std::string(string_Last_Order), ">>Banged Bang.1 : Ev.1 / " + text);
        }
    }
}

inline MidiBytes midi_bytes(uint8_t a, uint8_t b, uint8_t c) { return MidiBytes{{a, b, c}, 3}; }
inline MidiBytes midi_bytes(uint8_t a, uint8_t b) { return MidiBytes{{a, b, 0}, 2}; }
inline MidiBytes midi_bytes(uint8_t a) { return MidiBytes{{a, 0, 0}, 1}; }

// What a show reset changes that other tests read as the program starts.
struct StartValues {
    int tracks_shown = nbre_track_visualisables;
    void restore() const { nbre_track_visualisables = tracks_shown; }
};

class BangerEvents : public ::testing::Test {
protected:
    StartValues at_start;
    void SetUp() override {
        fresh_console();
        set_midi_send_tap([](const MidiBytes& m) { sent_midi().push_back(m); });
    }
    void TearDown() override {
        set_midi_send_tap(nullptr);
        fresh_console();
        at_start.restore();
    }
    static void fresh_console() { fresh_banger_console(); }
    static void run_cases(int family, const std::vector<EventCase>& cases, bool undo = false) {
        run_event_cases(family, cases, undo, fresh_banger_console);
    }
};
