/*
 * Checks the Art-Net packet builders byte for byte, then the parser that sorts datagrams by kind.
 * The expected packets are spelled out by hand, so a builder's mistake cannot repeat itself in the
 * expectation. The parser is then fed builder output, whole, cut short or with a few bytes
 * changed.
 */
#include <gtest/gtest.h>

#include "dmx/artnet_packets.h"
#include "dmx_test_util.h"

namespace {
// The opcode goes low byte first and its low byte is 0 here, so 0x50 stands for opcode 0x5000.
std::vector<uint8_t> header(uint8_t op_hi) {
  return {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, op_hi};
}
// Copies the text without its final zero and never grows v: at plus the text's length must stay
// within v.size().
void put(std::vector<uint8_t>& v, size_t at, const char* text) {
  memcpy(&v[at], text, strlen(text));
}
} // namespace

TEST(ArtnetPackets, ArtDmxHeaderAndSlots) {
  uint8_t slots[512];
  // The values wrap at 256 but neighbours always differ, so slots shifted by one would show.
  for (int i = 0; i < 512; i++) slots[i] = static_cast<uint8_t>(i * 7 + 1);
  uint8_t out[530];
  // The filler exposes header bytes the builder leaves unwritten.
  memset(out, 0xAA, sizeof out);
  build_artdmx(out, 3, slots);
  std::vector<uint8_t> want = header(0x50);
  // Protocol version 14 and the length (0x0200 = 512) go high byte first, the universe low byte
  // first.
  want.insert(want.end(), {0, 14, 0, 0, 3, 0, 0x02, 0x00});
  want.insert(want.end(), slots, slots + 512);
  EXPECT_EQ(bytes_of(out, 530), want);

  memset(slots, 255, sizeof slots); // a full universe reaches slot 512 too
  build_artdmx(out, 0, slots);
  for (int i = 18; i < 530; i++) ASSERT_EQ(out[i], 255) << i;
}

TEST(ArtnetPackets, ArtPollBytes) {
  uint8_t out[14];
  build_artpoll(out);
  std::vector<uint8_t> want = header(0x20);
  want.insert(want.end(), {0, 14, 1, 0});
  EXPECT_EQ(bytes_of(out, 14), want);
}

TEST(ArtnetPackets, ArtPollReplyBytes) {
  uint8_t out[240];
  memset(out, 0xAA, sizeof out);
  build_artpollreply(out, 0x7F000002, 6454);
  // With out prefilled, the zeros here require the builder to clear every byte not set below.
  std::vector<uint8_t> want(240, 0);
  auto h = header(0x21);
  std::copy(h.begin(), h.end(), want.begin());
  want[10] = 127; want[11] = 0; want[12] = 0; want[13] = 2; // this node
  // 6454 is 0x1936, sent low byte first, unlike the address before it.
  want[14] = 0x36; want[15] = 0x19;
  want[17] = 14;
  want[21] = 255;
  put(want, 26, "Ombrelux");
  put(want, 44, "a PC Lighting Application ");
  put(want, 108, "Is everything ok ?");
  want[173] = 4;
  want[200] = 1;
  want[239] = 255;
  EXPECT_EQ(bytes_of(out, 240), want);
}

// Every malformed datagram is judged None; the well-formed ones by their opcode.
TEST(ArtnetPackets, JudgedByTheirOwnHeader) {
  uint8_t slots[512] = {};
  uint8_t dmx[530];
  build_artdmx(dmx, 2, slots);
  // Edits are made on the full 530 bytes before the cut, and the length field still says 512
  // unless edited.
  auto with = [&](std::vector<std::pair<int, uint8_t>> edits, int len) {
    std::vector<uint8_t> v(dmx, dmx + 530);
    for (auto [at, b] : edits) v[static_cast<size_t>(at)] = b;
    v.resize(static_cast<size_t>(len));
    return v;
  };
  uint8_t poll[14];
  build_artpoll(poll);
  uint8_t reply[240];
  build_artpollreply(reply, 0, 6454);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ArtnetKind kind;
    int length;
  } cases[] = {
      {"full ArtDmx", with({}, 530), ArtnetKind::Dmx, 512},
      {"ArtDmx of 24 slots", with({{16, 0}, {17, 24}}, 18 + 24), ArtnetKind::Dmx, 24},
      {"empty", {}, ArtnetKind::None, 0},
      {"shorter than the ID", with({}, 5), ArtnetKind::None, 0},
      {"header cut", with({}, 17), ArtnetKind::None, 0},
      {"wrong ID", with({{3, 'X'}}, 530), ArtnetKind::None, 0},
      {"ID without its zero", with({{7, '!'}}, 530), ArtnetKind::None, 0},
      {"unknown opcode", with({{9, 0x51}}, 530), ArtnetKind::None, 0},
      {"opcode bytes swapped", with({{8, 0x50}, {9, 0x00}}, 530), ArtnetKind::None, 0},
      {"Length odd", with({{16, 0}, {17, 25}}, 530), ArtnetKind::None, 0},
      {"Length zero", with({{16, 0}, {17, 0}}, 530), ArtnetKind::None, 0},
      {"Length above 512", with({{16, 0x02}, {17, 0x02}}, 530), ArtnetKind::None, 0},
      {"Length beyond the data", with({}, 18 + 100), ArtnetKind::None, 0},
      {"ArtPoll", bytes_of(poll, 14), ArtnetKind::Poll, 0},
      {"ArtPoll cut", bytes_of(poll, 12), ArtnetKind::None, 0},
      {"ArtPollReply", bytes_of(reply, 240), ArtnetKind::PollReply, 0},
      {"ArtPollReply cut", bytes_of(reply, 100), ArtnetKind::None, 0},
  };
  for (const auto& c : cases) {
    // An empty vector's data() may be null, so the parser must check the size before reading.
    ArtnetParsed p = parse_artnet(c.bytes.data(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(p.kind, c.kind) << c.what;
    // The zero lengths in the other rows are placeholders, never compared.
    if (c.kind == ArtnetKind::Dmx) {
      EXPECT_EQ(p.length, c.length) << c.what;
      EXPECT_EQ(p.universe, 2) << c.what;
    }
  }
}
