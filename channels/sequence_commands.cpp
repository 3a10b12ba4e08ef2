// The sequence window's stepping commands (also reached from MIDI and the keyboard): the stage
// and the preset one memory back or forth, and GOTO the typed memory.
#include "channels/sequence_commands.h"

#include "channels/crossfade.h"
#include "channels/neighbours.h"
#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"

static bool any_fade() { return index_go || index_go_back || index_pause; }

static void stop_fades() {
    index_go = false;
    index_go_back = false;
    index_pause = false;
}

// A new stage: an automatic fade is only stopped, the stage memory then stays where it was.
static void stage_to(int m) {
    if (any_fade())
        stop_fades();
    else if (memory_index_is_valid(m))
        position_onstage = m;
    refresh_mem_onstage(position_onstage);
    detect_mem_before_one();
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    niveauX1 = 255;
    niveauX2 = 0;
    refresh_memory_banger();
    refresh_integrated_gridplayer1();
    someone_changed_in_sequences = true;
}

void sequence_stage_minus() { stage_to(mem_before_one); }
void sequence_stage_plus() { stage_to(position_preset); }

static void preset_step(void (*search)()) {
    stop_fades();
    search();
    refresh_mem_onpreset(position_preset);
    niveauX2 = 0;
    someone_changed_in_sequences = true;
}

void sequence_preset_minus() { preset_step(detect_mem_preset_previous); }
void sequence_preset_plus() { preset_step(detect_next_preset); }

void sequence_goto_typed() {
    if (!typed_entry_is_present()) return;
    int m = typed_memory_index();
    if (!memory_index_is_valid(m) || !MemoiresExistantes[m]) return; // the entry stays for a retry
    position_preset = m;
    refresh_mem_onpreset(m);
    reset_typed_entry();
    someone_changed_in_sequences = true;
}
