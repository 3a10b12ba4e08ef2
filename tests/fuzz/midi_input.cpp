// MIDI input: raw messages as the MIDI library hands them over (each chunk's first byte gives
// its length), and events as the decoder passes them to the matcher.
#include <cstdint>

#include "control/midi_client.h"
#include "control/midi_input.h"
#include "core/tables/control.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in{data, size};
  while (in.left() > 0) {
    const uint8_t kind = in.u8();
    if (kind & 0x80) {
      // an event: type, channel, pitch, value as the decoder would give them, signed
      const int type = static_cast<int8_t>(in.u8()), channel = static_cast<int8_t>(in.u8());
      const int pitch = static_cast<int8_t>(in.u8()), value = static_cast<int8_t>(in.u8());
      EvAquire(type & 0xff, channel, pitch, value);
    } else {
      const size_t n = 1 + (kind & 0x0f);
      const size_t take = n < in.left() ? n : in.left();
      midi_receive_message(in.here(), static_cast<int>(take));
      in.skip(take);
    }
  }
  return 0;
}
