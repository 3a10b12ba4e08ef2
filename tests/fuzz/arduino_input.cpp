// Arduino input frames into the decoder, as the link's read delivers them. The first two bytes
// stand for the pin and input counts of the Arduino settings (themselves read from a file);
// the rest is what one read delivered, at most 127 bytes, into a receive buffer that still
// holds the previous read's bytes.
#include <cstdint>
#include <cstring>

#include "control/arduino.h"
#include "core/tables/control.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in{data, size};
  arduino_max_digital = static_cast<int8_t>(in.u8());
  arduino_max_analog = static_cast<int8_t>(in.u8());
  const size_t n = in.left() < ARDUINO_BUFFER_SIZE - 1 ? in.left() : ARDUINO_BUFFER_SIZE - 1;
  std::memcpy(input_str_arduino, in.here(), n);
  new_arduino_decode_array_method(input_str_arduino, static_cast<int>(n));
  return 0;
}
