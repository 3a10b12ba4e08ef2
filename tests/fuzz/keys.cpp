// The command keyboard: keys as the keyboard driver, the pad, MIDI or the remote put them into
// the key buffer, three bytes each (scancode, character, modifier bits), run by the dispatcher
// over a few display and view settings the first byte chooses; then one pass of the console.
//
// Each input starts with the windows as the show reset leaves them (none open, origins reset):
// the windows earlier inputs opened would pile up (twenty of them painted for each input) and an
// input found to crash would not crash alone. The rest of what keys change stays.
#include <cstdint>

#include "core/tables/channels.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "commands/keyboard.h"
#include "core/typed_entry.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

namespace {
struct Windows {
  bool shown[LAST_WINDOW_ID - FIRST_WINDOW_ID + 1];
};

Windows windows_now() {
  Windows w{};
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++) w.shown[id - FIRST_WINDOW_ID] = window_row_shown(*window_row(id));
  return w;
}

void put_back_windows() {
  static const Windows after_reset = [] {
    fuzz::take_show_images();
    return windows_now();
  }();
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    window_row_store_shown(*window_row(id), after_reset.shown[id - FIRST_WINDOW_ID]);
  reset_window_positions(); // the focus too
  reset_window_opened_indexes();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::program_folder();
  put_back_windows();
  fuzz::Bytes in{data, size};
  const uint8_t setup = in.u8();
  dmx_view = setup & 1;
  index_blind = (setup & 2) != 0;
  ClassicalChannelView = (setup & 4) == 0;
  Channel_View_MODE[0] = (setup & 8) != 0; // view 0's list follows the patch, as the reset built it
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
