// The command keyboard: keys as the keyboard driver, the pad, MIDI or the remote put them into
// the key buffer, three bytes each (scancode, character, modifier bits), run by the dispatcher
// over a few display and view settings the first byte chooses; then one pass of the console.
#include <cstdint>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "core/typed_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::program_folder();
  fuzz::Bytes in{data, size};
  const uint8_t setup = in.u8();
  dmx_view = setup & 1;
  index_blind = (setup & 2) != 0;
  ClassicalChannelView = (setup & 4) == 0;
  Channel_View_MODE[0] = (setup & 8) != 0;
  generate_channel_view_list_from_patched_circuits();
  while (in.left() > 0) {
    const int scancode = in.u8(), character = in.u8(), bits = in.u8();
    int shifts = 0;
    if (bits & 1) shifts |= KB_SHIFT_FLAG;
    if (bits & 2) shifts |= KB_CTRL_FLAG;
    if (bits & 4) shifts |= KB_ALT_FLAG;
    if (bits & 8) shifts |= KB_NUMLOCK_FLAG;
    if (bits & 0x40) window_simulate_keypress(scancode << 8 | character, shifts);
    else window_feed_key(scancode << 8 | character, shifts, (bits & 0x10) != 0);
    commandes_clavier();
  }
  fuzz::run_console_once();
  return 0;
}
