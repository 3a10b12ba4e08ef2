// Art-Net datagrams as the input socket hands them to the node: an ArtDmx stored, an ArtPoll
// answered, an ArtPollReply listed during a poll; and the main loop's poll-reply reader.
#include <cstdint>
#include <cstring>

#include "dmx/artnet.h"
#include "core/tables/dmx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr uint32_t loopback = 0x7f000001;
  const size_t n = size < ARTDMX_SIZE ? size : ARTDMX_SIZE;
  for (bool polling : {false, true}) {
    index_art_polling = polling;
    std::memset(artnet_message, 0, ARTDMX_SIZE);
    std::memcpy(artnet_message, data, n);
    ReceiveArtDmx(static_cast<int>(size > 0x7fffffff ? 0x7fffffff : size), loopback, 6454, loopback);
  }
  const size_t r = size < ARTPOLLREPLY_RECEIVE_SIZE ? size : ARTPOLLREPLY_RECEIVE_SIZE;
  std::memset(artpollreply_message, 0, ARTPOLLREPLY_RECEIVE_SIZE);
  std::memcpy(artpollreply_message, data, r);
  AnalyseArtPollReply(static_cast<int>(r));
  index_art_polling = false;
  return 0;
}
