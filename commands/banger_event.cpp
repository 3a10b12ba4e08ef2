// The frames of a banger event and of its undo: read the event, run its family, report.
// Runs wherever Bang_event and Bang_event_back are called (see commands/banger_actions.h).
#include <cstdarg>
#include <cstdio>

#include "commands/banger_actions.h"
#include "commands/banger_event.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "core/status.h"

void banger_event_text(const char* fmt, ...) {
    char text[BANGER_EVENT_TEXT_SIZE];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    // one copy into the shared text, so the status line never takes half of it
    for (int i = 0; i < BANGER_EVENT_TEXT_SIZE; i++) {
        string_event[i] = text[i];
        if (text[i] == 0) break;
    }
}

namespace {

using Family = void (*)(const BangerEventValues&);

// Index = family; 0 is the empty event.
constexpr Family forward[NB_BANGER_FAMILIES] = {
    nullptr,       bang_faders,      bang_send_midi,  bang_windows,    bang_alarm,
    bang_audio,    bang_sequences,   bang_chasers,    bang_minifaders, bang_remote,
    bang_chrono,   bang_set_channel, bang_set_banger, bang_midi_mute,  bang_gridplayer,
    bang_hardware, bang_keyboard,    bang_draw,       bang_echo,       bang_wave,
};
constexpr Family back[] = {
    nullptr, bang_back_faders, bang_back_send_midi, bang_back_windows, bang_back_alarm, bang_back_audio,
};
constexpr int NB_FAMILIES_WITH_UNDO = sizeof back / sizeof back[0];

bool event_in_table(int b, int e) { return b >= 0 && b < NB_BANGERS && e >= 0 && e < NB_BANGER_EVENTS; }

BangerEventValues values_of(int b, int e) {
    return {b, e, bangers_action[b][e], bangers_params[b][e][0], bangers_params[b][e][1]};
}

} // namespace

int Bang_event(int b, int e) {
    if (!event_in_table(b, e)) return 0;
    const int family = bangers_type[b][e];
    if (family > 0 && family < NB_BANGER_FAMILIES) forward[family](values_of(b, e));
    // the event text is an argument, never the format: it may hold an alarm text or a file name
    status_printf(">>Banged Bang.%d : Ev.%d / %s", b + 1, e + 1, string_event);
    return 0;
}

int Bang_event_back(int b, int e) {
    if (!event_in_table(b, e)) return 0;
    const int family = bangers_type[b][e];
    if (family > 0 && family < NB_FAMILIES_WITH_UNDO) back[family](values_of(b, e));
    return 0;
}
