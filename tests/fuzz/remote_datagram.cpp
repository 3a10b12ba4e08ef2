// The phone remote's datagrams, through the fast tick's receive path: ended, parsed, the
// touches and text zones served.
#include <cstdint>
#include <cstring>

#include "core/timers.h"
#include "remote/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t n = size < REMOTE_MESSAGE_SIZE ? size : REMOTE_MESSAGE_SIZE;
  std::memset(Stylopad_message, 0, sizeof Stylopad_message);
  std::memcpy(Stylopad_message, data, n);
  remote_take_datagram(static_cast<int>(n));
  return 0;
}
