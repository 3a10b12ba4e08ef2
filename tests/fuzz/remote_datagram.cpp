// The phone remote's datagrams, through the fast tick's receive path: ended, parsed, the
// touches and text zones served. The first page holds one element of every slider kind, button family
// and zone kind, so that the touches reach every action with whatever targets a show can hold.
#include <cstdint>
#include <cstring>

#include "app/timers.h"
#include "remote/remote.h"

namespace {
// Elements side by side in a 500 x 500 builder area; targets run past their tables' ends.
void build_page() {
  RemoxaPageis = 0;
  Remoxa_nbre_de_sliders[0] = 13;
  for (int s = 1; s <= 13; s++) {
    Remoxa_pos_slider[0][s][0] = 10 * s;
    Remoxa_pos_slider[0][s][1] = 0;
    ratio_Remoxa_slider[0][s] = 1 + s % 4;
    Remoxa_orientation_slider[0][s] = s % 2;
    Remoxa_affectation_slider_type_is[0][s] = s - 1;
    Remoxa_affectation_slider_value_is[0][s] = (s * 37) % 60 - 5;
  }
  Remoxa_nbre_de_boutons[0] = 40;
  for (int b = 1; b <= 40; b++) {
    Remoxa_pos_bouton[0][b][0] = 16 * (b % 20);
    Remoxa_pos_bouton[0][b][1] = 150 + 16 * (b / 20);
    ratio_Remoxa_button[0][b] = 1;
    Remoxa_affectation_bouton_type_is[0][b] = b % 8;
    Remoxa_affectation_bouton_action_is[0][b] = b % 34;
    Remoxa_affectation_bouton_value_is[0][b] = (b * 29) % 140 - 5;
  }
  Remoxa_nbre_de_tracking_zone[0] = 4;
  for (int z = 1; z <= 4; z++) {
    Remoxa_pos_trackzone[0][z][0] = 70 * z;
    Remoxa_pos_trackzone[0][z][1] = 250;
    ratio_Remoxa_trackzone[0][z] = z % 5;
    Remoxa_trackzone_type_is[0][z] = z % 4;
    Remoxa_trackzone_affectation_is[0][z] = z * 3 - 2;
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool built = (build_page(), true);
  (void)built;
  RemoxaPageis = 0; // a navigation button may have left it
  const size_t n = size < REMOTE_MESSAGE_SIZE ? size : REMOTE_MESSAGE_SIZE;
  std::memset(Stylopad_message, 0, sizeof Stylopad_message);
  std::memcpy(Stylopad_message, data, n);
  remote_take_datagram(static_cast<int>(n));
  return 0;
}
