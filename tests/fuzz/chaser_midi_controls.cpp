// The chasers' MIDI controls: control ids around 974..1114 with any value, on a selected chaser
// and window settings as a show or the configuration may leave them (out of range included).
#include <cstdint>

#include "control/launchpad.h"
#include "core/tables/control.h"
#include "effects/chaser_midi.h"
#include "core/tables/effects.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in{data, size};
  // What the show's indexes and the configuration may hold.
  chaser_selected = static_cast<int8_t>(in.u8()) * 2;
  chaser_midi_rows = static_cast<int8_t>(in.u8());
  nbre_track_visualisables = static_cast<int8_t>(in.u8());
  core_user_define_nb_chasers = static_cast<int8_t>(in.u8()) * 2;
  core_user_define_nb_tracks_per_chasers = static_cast<int8_t>(in.u8());
  chaser_operator_is = static_cast<int8_t>(in.u8());
  launchpad_chaser_mode = in.u8() & 1;
  index_enable_edit_chaser = in.u8() & 1;
  const int c = chaser_selected >= 0 && chaser_selected < NB_CHASERS ? chaser_selected : 0;
  chaser_step_launchpad[c] = static_cast<int8_t>(in.u8());
  position_affichage_track_num[c] = static_cast<int8_t>(in.u8());
  chaser_step_is[c] = static_cast<int8_t>(in.u8());
  chaser_begin_step_is[c] = static_cast<int8_t>(in.u8());
  chaser_end_step_is[c] = static_cast<int8_t>(in.u8());
  // Then controls: an id from 960 on and a value, signed, as a matcher could pass them.
  while (in.left() > 0) {
    const int id = 960 + in.u8() % 170;
    const int value = static_cast<int8_t>(in.u8()) * 2;
    chaser_midi_action(id, value);
  }
  refresh_chaser_midi_out();
  refresh_chaser_window_timeline_for_midi_out();
  refresh_chaser_launchpad_lights();
  refresh_launchpad_on_chaser();
  return 0;
}
