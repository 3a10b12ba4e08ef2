// Banger events with every family, action and value a show's banger files may hold, run and
// undone, on window, chaser, grid, echo, wave and remote settings out of range as a show or the
// configuration may leave them.
#include <cstdint>

#include "commands/banger_event.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
// Small values mostly, and now and then any 32-bit one.
int value(fuzz::Bytes& in) {
  const uint8_t kind = in.u8();
  if (kind < 200) return static_cast<int8_t>(in.u8());
  return static_cast<int32_t>(in.u16() | (static_cast<uint32_t>(in.u16()) << 16));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::program_folder();
  fuzz::Bytes in{data, size};
  core_user_define_nb_faders = static_cast<int8_t>(in.u8());
  core_user_define_nb_docks = static_cast<int8_t>(in.u8());
  core_user_define_nb_chasers = static_cast<int8_t>(in.u8()) * 2;
  core_user_define_nb_tracks_per_chasers = static_cast<int8_t>(in.u8());
  const int f = in.u8() % NB_FADERS;
  dock_used_by_fader_is[f] = static_cast<int8_t>(in.u8());
  const int d = in.u8() % NB_DOCKS;
  DockTypeIs[f][d] = in.u8() % 20;
  ChaserAffectedToDck[f][d] = value(in);
  remember_state_of_banged_fader[f][2] = value(in);
  before_bang_FaderCurves[f] = value(in);
  chaser_selected = value(in);
  index_grider_selected[in.u8() % NB_GRID_PLAYERS] = value(in);
  index_grider_step_is[in.u8() % NB_GRID_PLAYERS] = value(in);
  echo_selected = value(in);
  echo_pointing_fader_num[in.u8() % NB_ECHO_PRESETS] = value(in);
  brush_selected = value(in);
  RemoxaPageis = value(in);
  previous_preset_color = value(in);
  previous_preset_video = value(in);
  // Then events: banger row, event, family, action, Val 1, Val 2; each run, then undone.
  while (in.left() > 0) {
    const int b = in.u8() % NB_BANGERS, e = in.u8() % NB_BANGER_EVENTS;
    bangers_type[b][e] = static_cast<int8_t>(in.u8()) % 22;
    bangers_action[b][e] = value(in);
    bangers_params[b][e][0] = value(in);
    bangers_params[b][e][1] = value(in);
    Bang_event(b, e);
    Bang_event_back(b, e);
  }
  return 0;
}
