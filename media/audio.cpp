#include "media/audio.h"

#include "faders/tables.h"

void reset_audio_indexs_to_dock() {
    index_affect_audio_to_dock = false;
    player_to_affect_to_dock = 999;
    audio_type_for_dock_affectation_is = 999;
}
