/*
 * Turns universes, polls and poll replies into Art-Net datagrams, and sorts received datagrams
 * back into those three kinds. The builders fill a zeroed packed struct, so a field left unset
 * goes out as zero, then copy it whole into the caller's buffer. The parser works on the raw bytes
 * and copies no levels, so its result is tied to the receive buffer.
 */
#include "dmx/artnet_packets.h"

#include <cstring>

const char ARTNET_ID[8] = {'A', 'r', 't', '-', 'N', 'e', 't', 0};

namespace {
template <typename P> void put_header(P& p, uint16_t opcode) {
    memcpy(p.id, ARTNET_ID, sizeof p.id);
    p.opcode_lo = opcode & 0xff;
    p.opcode_hi = opcode >> 8;
}
// Clears the whole field, then copies at most size - 1 characters, so a longer text is cut and the
// last byte stays zero.
void put_text(char* field, size_t size, const char* text) {
    memset(field, 0, size);
    memcpy(field, text, strnlen(text, size - 1));
}
} // namespace

void build_artdmx(uint8_t out[530], int universe, const uint8_t* slots) {
    ArtDmxPacket p{};
    put_header(p, ARTNET_OP_DMX);
    p.protver_hi = 0;
    p.protver_lo = ARTNET_PROTOCOL_VERSION;
    // Universe 300 goes out as 44 and 1, which parse_artnet adds up again as 44 + 256 * 1.
    p.universe_lo = universe & 0xff;
    p.universe_hi = (universe >> 8) & 0xff;
    // 0x0200 is 512, high byte first, unlike the opcode and the universe.
    p.length_hi = 0x02;
    p.length_lo = 0x00;
    memcpy(p.data, slots, sizeof p.data);
    memcpy(out, &p, sizeof p);
}

void build_artpoll(uint8_t out[14]) {
    ArtPollPacket p{};
    put_header(p, ARTNET_OP_POLL);
    p.protver_lo = ARTNET_PROTOCOL_VERSION;
    p.talk_to_me = 1;
    memcpy(out, &p, sizeof p);
}

void build_artpollreply(uint8_t out[240], uint32_t node_addr, int port) {
    ArtPollReplyPacket p{};
    put_header(p, ARTNET_OP_POLLREPLY);
    p.ip[0] = (node_addr >> 24) & 0xff;
    p.ip[1] = (node_addr >> 16) & 0xff;
    p.ip[2] = (node_addr >> 8) & 0xff;
    p.ip[3] = node_addr & 0xff;
    p.port_lo = port & 0xff;
    p.port_hi = (port >> 8) & 0xff;
    p.version_lo = 14;
    p.oem_lo = 255;
    put_text(p.short_name, sizeof p.short_name, "Ombrelux");
    put_text(p.long_name, sizeof p.long_name, "a PC Lighting Application ");
    put_text(p.node_report, sizeof p.node_report, "Is everything ok ?");
    p.num_ports_lo = 4;
    p.style = 1; // a console
    p.last = 255;
    memcpy(out, &p, sizeof p);
}

ArtnetParsed parse_artnet(const uint8_t* buf, int len) {
    ArtnetParsed r;
    // Ten bytes cover the ID and the opcode read next.
    if (!buf || len < 10 || memcmp(buf, ARTNET_ID, 8) != 0) return r;
    const uint16_t opcode = static_cast<uint16_t>(buf[8] | (buf[9] << 8));
    switch (opcode) {
    case ARTNET_OP_DMX: {
        if (len < ARTDMX_HEADER_SIZE) return r;
        const int length = (buf[16] << 8) | buf[17];
        // Length is even, 2..512, and the data must be all there.
        if (length < 2 || length > 512 || (length & 1) || ARTDMX_HEADER_SIZE + length > len) return r;
        r.kind = ArtnetKind::Dmx;
        r.universe = buf[14] + 256 * buf[15];
        r.length = length;
        // Points into buf: usable only while the caller keeps that buffer unchanged.
        r.data = buf + ARTDMX_HEADER_SIZE;
        return r;
    }
    case ARTNET_OP_POLL:
        if (len >= static_cast<int>(sizeof(ArtPollPacket))) r.kind = ArtnetKind::Poll;
        return r;
    case ARTNET_OP_POLLREPLY:
        if (len >= ARTPOLLREPLY_MIN_SIZE) r.kind = ArtnetKind::PollReply;
        return r;
    default: return r;
    }
}
