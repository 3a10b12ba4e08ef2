// USB Pro input bytes as the serial port delivers them, through the message framing: the
// messages found are taken one after another until the bytes run out.
#include <cstdint>
#include <cstring>

#include "dmx/enttec_pro.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in{data, size};
  auto from_memory = [](void* ctx, uint8_t* out, size_t n) {
    auto* b = static_cast<fuzz::Bytes*>(ctx);
    if (b->left() < n) {
      b->skip(n);
      return false;
    }
    std::memcpy(out, b->here(), n);
    b->skip(n);
    return true;
  };
  uint8_t frame[ENTTEC_PRO_MAX_DATA];
  while (in.left() > 0)
    enttec_pro_read_message(ENTTEC_PRO_LABEL_RECEIVED_DMX, frame, sizeof frame, from_memory, &in);
  return 0;
}
