#pragma once
// The Art-Net packets the console builds and reads, as packed structs with their sizes checked.
// Building and judging packets never touches a socket (dmx/artnet.cpp does the sending).
#include <cstddef>
#include <cstdint>

constexpr uint16_t ARTNET_OP_DMX = 0x5000;
constexpr uint16_t ARTNET_OP_POLL = 0x2000;
constexpr uint16_t ARTNET_OP_POLLREPLY = 0x2100;
constexpr uint8_t ARTNET_PROTOCOL_VERSION = 14;
extern const char ARTNET_ID[8]; // "Art-Net" and a zero byte

#pragma pack(push, 1)
struct ArtDmxPacket {
    char id[8];
    uint8_t opcode_lo, opcode_hi;
    uint8_t protver_hi, protver_lo;
    uint8_t sequence;
    uint8_t physical;
    uint8_t universe_lo, universe_hi;
    uint8_t length_hi, length_lo;
    uint8_t data[512];
};
struct ArtPollPacket {
    char id[8];
    uint8_t opcode_lo, opcode_hi;
    uint8_t protver_hi, protver_lo;
    uint8_t talk_to_me;
    uint8_t priority;
};
struct ArtPollReplyPacket {
    char id[8];
    uint8_t opcode_lo, opcode_hi;
    uint8_t ip[4];
    uint8_t port_lo, port_hi;
    uint8_t version_hi, version_lo;
    uint8_t net_switch, sub_switch;
    uint8_t oem_hi, oem_lo;
    uint8_t ubea_version;
    uint8_t status1;
    uint8_t esta_man[2];
    char short_name[18];
    char long_name[64];
    char node_report[64];
    uint8_t num_ports_hi, num_ports_lo;
    uint8_t port_types[4];
    uint8_t good_input[4];
    uint8_t good_output[4];
    uint8_t sw_in[4];
    uint8_t sw_out[4];
    uint8_t sw_video, sw_macro, sw_remote;
    uint8_t spare[3];
    uint8_t style;
    uint8_t mac[6];
    uint8_t filler[32];
    uint8_t last;
};
#pragma pack(pop)
static_assert(sizeof(ArtDmxPacket) == 530);
static_assert(sizeof(ArtPollPacket) == 14);
static_assert(sizeof(ArtPollReplyPacket) == 240);
static_assert(offsetof(ArtPollReplyPacket, short_name) == 26);
static_assert(offsetof(ArtPollReplyPacket, num_ports_hi) == 172);
static_assert(offsetof(ArtPollReplyPacket, style) == 200);

constexpr int ARTDMX_HEADER_SIZE = 18;
constexpr int ARTPOLLREPLY_MIN_SIZE = 207; // the oldest replies stop after the MAC address

// slots: the 512 levels of DMX slots 1..512.
void build_artdmx(uint8_t out[530], int universe, const uint8_t* slots);
void build_artpoll(uint8_t out[14]);
// node_addr: this node's IPv4 address (host order); port: the Art-Net port it answers on.
void build_artpollreply(uint8_t out[240], uint32_t node_addr, int port);

// What a received datagram is, judged by its own header. kind is None for anything that is not
// a well-formed packet of the three (short, wrong ID, unknown opcode, bad ArtDmx length).
enum class ArtnetKind { None, Dmx, Poll, PollReply };
struct ArtnetParsed {
    ArtnetKind kind = ArtnetKind::None;
    int universe = 0;              // ArtDmx: low byte + 256 * high byte
    int length = 0;                // ArtDmx: slots carried, even, 2..512
    const uint8_t* data = nullptr; // ArtDmx: slot 1
};
ArtnetParsed parse_artnet(const uint8_t* buf, int len);
