// GL back end: placeholder until the batched renderer lands.
#include "platform/gfx/gfx_internal.h"

namespace gfx::detail {
bool gl_open(int, int, bool, const char*, std::string& error) {
  error = "no GL back end in this build";
  return false;
}
void gl_close() {}
void gl_render(const DrawList&, int, int) {}
void gl_swap() {}
bool gl_read_pixels(int, int, int, int, std::vector<uint8_t>&) { return false; }
} // namespace gfx::detail
