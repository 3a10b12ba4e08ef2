#include "dmx/artnet.h"

#include <cerrno>
#include <cstdio>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "dmx/artnet_packets.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "platform/net/datagram_socket.h"
#include "platform/net/udp.h"
#include "core/messages.h"
#include "core/report.h"
#include "core/screen_changes.h"
#include "core/status.h"
#include "core/text_format.h"

namespace {
// The output socket is replaced from the main thread while the engine tick sends on it;
// the input socket is read from the fast tick and the main loop while pages reopen it.
std::mutex out_mutex;
std::mutex in_mutex;
std::mutex poll_list_mutex;
std::unique_ptr<DatagramSocket> out_socket; // nullptr while the output is closed; sockartnet its number
uint32_t out_dest_addr = 0;                 // the destination parsed at the last open
// The port at the last open: a port typed on the network page waits for its confirmed
// re-opening, and the page changes the global at once.
int out_dest_port = ARTNET_PORT;
DatagramNetwork* in_net = &system_udp(); // the input's network: the last one opened on
int in_if_index = 0;                     // interface kept by the input, 0 = every one
ArtnetIdentity identity_from_tables();
// What the poll reply gives as ours: the tables' until an input is opened with another.
ArtnetIdentity (*in_identity)() = identity_from_tables;
// The local port our output sends from (0 = not known yet): sent to this computer or broadcast
// on its network, our own frames come back to our input and must not be taken as a peer's.
std::atomic<int> own_out_port{0};

// After a send (out_mutex held): the port the system gave the output socket.
void learn_own_out_port() {
    if (own_out_port.load(std::memory_order_relaxed) != 0) return;
    uint32_t addr = 0;
    int port = 0;
    if (out_socket && out_socket->local_address(&addr, &port))
        own_out_port.store(port, std::memory_order_relaxed);
}

// in_mutex held.
bool sent_by_our_output(uint32_t from_addr, int from_port) {
    const int own = own_out_port.load(std::memory_order_relaxed);
    return own != 0 && from_port == own && in_net->interface_of(from_addr) != 0;
}

// The output's sends that fail (no route, a full send buffer, ...) and their end, each told once
// on the status line and in the log: never a line a frame. The end is told once sends have worked
// for a second of engine ticks, so that a route that comes and goes is one trouble, not a line
// each time. Guarded by out_mutex.
struct SendTrouble {
    bool failing = false; // told as failing, its end not told yet
    uint32_t addr = 0;    // the destination told failing
    int port = 0;
    long lost = 0;          // frames lost since
    int working_since = -1; // actual_time of the first send that worked again, -1 none
};
SendTrouble out_trouble;

// After a send on the output socket (out_mutex held): the line to tell, "" when nothing is to be
// told. A closed output sends nothing and says nothing.
std::string judge_out_send(int sent, int err) {
    if (!out_socket) return "";
    SendTrouble& t = out_trouble;
    char where[40];
    char line[STATUS_LINE_SIZE] = "";
    if (sent < 0) {
        t.working_since = -1;
        if (t.failing && t.addr == out_dest_addr && t.port == out_dest_port) {
            t.lost++;
            return "";
        }
        t = {true, out_dest_addr, out_dest_port, 1, -1};
        udp_format_ipv4(out_dest_addr, where, sizeof where);
        snprintf(line, sizeof line, ">>Art-Net: frames to %s /port: %d are lost: %s", where, out_dest_port,
                 strerror(err));
    } else if (t.failing) {
        const int now = actual_time.load(std::memory_order_relaxed);
        if (t.working_since < 0) t.working_since = now;
        if (now - t.working_since < BPS_RATE) return "";
        t.failing = false;
        udp_format_ipv4(out_dest_addr, where, sizeof where);
        snprintf(line, sizeof line, ">>Art-Net: frames reach %s /port: %d again (%ld lost)", where,
                 out_dest_port, t.lost);
    }
    return line;
}

// The status line, the log and stderr (known where no screen shows it), with out_mutex released:
// the log is a file.
void tell_out_send(const std::string& line) {
    if (line.empty()) return;
    status_printf("%s", line.c_str());
    write_text_to_log_file(line);
    fprintf(stderr, "%s\n", line.c_str());
}

// One datagram to the output destination.
void send_out(const void* data, size_t size) {
    std::string told;
    {
        std::lock_guard<std::mutex> lock(out_mutex);
        if (!out_socket) return; // a closed output sends nothing and says nothing
        int err = 0;
        const int sent = out_socket->send(out_dest_addr, out_dest_port, data, size, 0, &err);
        learn_own_out_port();
        told = judge_out_send(sent, err);
    }
    tell_out_send(told);
}

const char ARTNET_CONF_LINE1[] =
    "#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \xc3\xa0 15)";
const char ARTNET_CONF_LINE3[] =
    "#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast X.X.X.X";

// This node's address for its ArtPollReply: the chosen input address, else the chosen output
// address, else the one the poll came in on.
uint32_t own_address(const ArtnetIdentity& id, uint32_t arrival) {
    if (id.input_addr != 0) return id.input_addr;
    if (id.output_addr != 0) return id.output_addr;
    return arrival;
}

// Read at each answer: the routing box and the network page change them at once.
ArtnetIdentity identity_from_tables() {
    ArtnetIdentity id;
    if (!udp_parse_ipv4(IP_artnet_IN, &id.input_addr)) id.input_addr = 0;
    if (!udp_parse_ipv4(IP_artnet_OUT, &id.output_addr)) id.output_addr = 0;
    id.port = clientport_artnet;
    return id;
}

void dmx_status(const char* text) {
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "%s", text);
}

void copy_text(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src); }
} // namespace

int load_artnet_conf() {
    FILE* f = open_settings_file("user/config_artnet.txt");
    if (!f) {
        printf("\nPb \xc3\xa0 ouverture de config_artnet.txt\n");
        return 1;
    }
    char line[512];
    if (!fgets(line, sizeof line, f)) {
        printf("\nErreur lors de la lecture de la premi\xc3\xa8re ligne de commentaires\n");
        fclose(f);
        return 1;
    }
    int broadcast = index_broadcast, universe = Univers;
    int got = fscanf(f, "%d %d /", &broadcast, &universe);
    if (!fgets(line, sizeof line, f)) line[0] = 0; // line 3, a comment
    char address[17] = "";
    int got_address = fscanf(f, "%16s", address);
    fclose(f);
    if (got != 2 || got_address != 1) {
        report_printf(true, "! config_artnet.txt: bad line");
        return 1;
    }
    if (universe < 0 || universe > 15) {
        report_printf(true, "! config_artnet.txt: universe %d not in 0..15", universe);
        universe = universe < 0 ? 0 : 15;
    }
    index_broadcast = broadcast != 0 ? 1 : 0;
    Univers = universe;
    copy_text(ip_artnet, sizeof ip_artnet, address);
    return 0;
}

bool save_artnet_conf() {
    char path[600];
    snprintf(path, sizeof path, "%suser/config_artnet.txt", mondirectory);
    FILE* f = fopen(path, "w");
    if (!f) return false;
    fputs(ARTNET_CONF_LINE1, f);
    fprintf(f, "\n%d %d", index_broadcast, Univers);
    fprintf(f, "\n%s", ARTNET_CONF_LINE3);
    fprintf(f, "\n%s", ip_artnet);
    bool ok = !ferror(f);
    if (fclose(f) != 0) ok = false;
    return ok;
}

void init_artnet_variables() {
    // The opcode bytes are compared in dmx/artnet_packets.cpp; nothing to split here.
    index_do_light_diode_artnet = false;
    incoming_universe = 0;
}

void clear_ip_artnet() {
    for (auto& line : IP_detected_dmxOUT) copy_text(line, sizeof line, "-");
}

void detection_reseaux() {
    clear_ip_artnet();
    uint32_t addrs[NB_DETECTED_ADDRESSES];
    int n = net_list_ipv4(addrs, nullptr, NB_DETECTED_ADDRESSES);
    for (int i = 0; i < n; i++)
        udp_format_ipv4(addrs[i], IP_detected_dmxOUT[i], sizeof IP_detected_dmxOUT[i]);
}

void detection_mise_en_place_carte_reseaux() {
    net_hostname(hostnamebuffer, sizeof hostnamebuffer);
    detection_reseaux();
}

ArtnetOutputSettings artnet_output_settings() {
    ArtnetOutputSettings o;
    o.address = ip_artnet;
    o.port = clientport_artnet;
    o.broadcast = index_broadcast == 1;
    o.universe = Univers;
    o.local_address = IP_artnet_OUT;
    return o;
}

ArtnetInputSettings artnet_input_settings() {
    ArtnetInputSettings in;
    in.address = IP_artnet_IN;
    in.port = serveurport_artnet;
    in.identity = identity_from_tables;
    return in;
}

int initialisation_client_artnet() {
    detection_mise_en_place_carte_reseaux();
    return artnet_open_output(artnet_output_settings(), system_udp());
}

int artnet_open_output(const ArtnetOutputSettings& o, DatagramNetwork& net) {
    std::lock_guard<std::mutex> lock(out_mutex);
    out_socket.reset(); // reopened without a close: drop the old one
    sockartnet = UDP_NO_SOCKET;
    client_artnet_is_closed = true;
    uint32_t dest = 0;
    if (!udp_parse_ipv4(o.address, &dest)) {
        status_printf(">>Art-Net: \"%s\" is not an IPv4 address", o.address);
        dmx_status("ART-NET: no address");
        return -1;
    }
    int err = 0;
    std::unique_ptr<DatagramSocket> s = net.open(&err);
    if (!s) {
        status_printf(">>Art-Net: socket refused (%s)", strerror(err));
        dmx_status("ART-NET: no socket");
        return -1;
    }
    if (o.broadcast && !s->set_broadcast(&err)) {
        status_printf(">>setsockopt (SO_BROADCAST) refused: %s", strerror(err));
        dmx_status("ART-NET: broadcast refused");
        return -1;
    }
    // Bound to a chosen local address only, never to the destination: that would take the
    // destination's port from any receiver on this computer, our own input included.
    uint32_t local = 0;
    if (udp_parse_ipv4(o.local_address, &local) && local != 0 && net.interface_of(local) != 0 &&
        !s->bind(local, 0, false, &err)) {
        status_printf(">>Art-Net: cannot send from %s (%s)", o.local_address, strerror(err));
        dmx_status("ART-NET: bind refused");
        return -1;
    }
    out_socket = std::move(s);
    sockartnet = out_socket->descriptor();
    own_out_port = 0;
    out_dest_addr = dest;
    out_dest_port = o.port;
    status_printf(">>Init Art-net OK:  %s /port: %d", o.address, o.port);
    if (o.broadcast)
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                 "ART-NET: Broadcast to network %s Univ. %d", o.address, o.universe);
    else
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                 "ART-NET: Unicast to %s Univ. %d", o.address, o.universe);
    client_artnet_is_closed = false;
    return 0;
}

void fermeture_client_artnet() {
    std::lock_guard<std::mutex> lock(out_mutex);
    out_socket.reset();
    sockartnet = UDP_NO_SOCKET;
    own_out_port = 0;
    status_printf(">>Closed Art-Net Client");
    client_artnet_is_closed = true;
}

// The input sockets (`sock` the first one's number): the first on the chosen address (every
// address when none is chosen), and, with a chosen address, the sockets that take its
// interface's broadcasts.
constexpr int ARTNET_IN_SOCKETS = 3;
static std::unique_ptr<DatagramSocket> in_socks[ARTNET_IN_SOCKETS];
static int in_next = 0; // the socket read first on the next receive

static void close_input_locked() {
    for (auto& s : in_socks) s.reset();
    sock = UDP_NO_SOCKET;
    in_net = &system_udp(); // a network handed for a while may be gone after the close
    in_identity = identity_from_tables;
    artnet_serveur_is_initialized = false;
}

// The port is shared with any other Art-Net node of this computer (address reuse). Unicast
// goes to the most specific binding: bound to the chosen address, we neither lose our own
// traffic to another node's all-address socket nor take theirs.
static std::unique_ptr<DatagramSocket> open_input_socket(DatagramNetwork& net, uint32_t addr, int port,
                                                         int* err) {
    std::unique_ptr<DatagramSocket> s = net.open(err);
    if (s && !s->bind(addr, port, true, err)) s.reset();
    return s;
}

int initialisation_serveur_artnet() { return artnet_open_input(artnet_input_settings(), system_udp()); }

int artnet_open_input(const ArtnetInputSettings& settings, DatagramNetwork& net) {
    std::lock_guard<std::mutex> lock(in_mutex);
    close_input_locked();
    in_net = &net;
    in_identity = settings.identity;
    uint32_t in_addr = 0;
    in_if_index = 0;
    if (settings.address[0] && udp_parse_ipv4(settings.address, &in_addr) && in_addr != 0) {
        in_if_index = net.interface_of(in_addr);
        if (in_if_index == 0) {
            status_printf(">>Art-Net Server: %s is not an address of this computer", settings.address);
            return -1;
        }
    } else if (settings.address[0]) {
        status_printf(">>Art-Net Server: \"%s\" is not an IPv4 address", settings.address);
        return -1;
    }
    int err = 0;
    in_socks[0] = open_input_socket(net, in_addr, settings.port, &err);
    if (!in_socks[0]) {
        status_printf(">>Art-Net Server: port %d refused (%s)", settings.port, strerror(err));
        return -1;
    }
    if (in_addr != 0) {
        // A socket bound to one unicast address never sees broadcasts: take the interface's
        // directed broadcast and the limited broadcast too, kept to this interface.
        uint32_t bcast = 0;
        if (net.broadcast_of(in_addr, &bcast))
            in_socks[1] = open_input_socket(net, bcast, settings.port, &err);
        if (!((in_addr >> 24) == 127)) in_socks[2] = open_input_socket(net, 0xFFFFFFFFu, settings.port, &err);
    }
    sock = in_socks[0]->descriptor();
    status_printf("Art-Net Server initialized");
    memset(artnet_message, 0, sizeof artnet_message);
    detection_reseaux();
    artnet_serveur_is_initialized = true;
    return 0;
}

void fermeture_serveur_artnet() {
    std::lock_guard<std::mutex> lock(in_mutex);
    close_input_locked();
    status_printf(">>Closed Art-Net serveur");
}

// One datagram from whichever input socket has one, taking them in turn; only the chosen
// interface's traffic is kept.
static UdpDatagram receive_input_locked(uint8_t* buffer, size_t size) {
    for (int i = 0; i < ARTNET_IN_SOCKETS; i++) {
        DatagramSocket* s = in_socks[(in_next + i) % ARTNET_IN_SOCKETS].get();
        if (!s) continue;
        UdpDatagram d = s->receive(buffer, size);
        if (d.length <= 0) continue;
        in_next = (in_next + i + 1) % ARTNET_IN_SOCKETS;
        if (in_if_index != 0 && d.if_index != in_if_index) return UdpDatagram{}; // another interface's
        return d;
    }
    return UdpDatagram{};
}

void ConstructArtPoll() { build_artpoll(ArtPollBuffer); }

void ConstructArtPollReply() {
    const ArtnetIdentity id = identity_from_tables();
    build_artpollreply(ArtPollReplyBuffer, own_address(id, 0), id.port);
}

void ArtnetDmxSender::send(const DmxFrame& f) {
    build_artdmx(packet, f.universe, &f.block[1]);
    send_out(packet, ARTDMX_SIZE);
}

void ArtnetDmxSender::send_on_change(const DmxFrame& f) {
    const bool refresh = refresh_due.exchange(false);
    if (!refresh && std::memcmp(last_sent, f.block, sizeof last_sent) == 0) return;
    send(f);
    std::memcpy(last_sent, f.block, sizeof last_sent);
}

void ArtnetDmxSender::forget() {
    std::memset(last_sent, 0, sizeof last_sent);
    refresh_due = false;
}

ArtnetDmxSender& artnet_dmx_sender() {
    static ArtnetDmxSender sender;
    return sender;
}

void artnet_send_poll() { send_out(ArtPollBuffer, ARTPOLL_SIZE); }

// Called with in_mutex held (from the receive paths).
static void send_poll_reply_locked(uint32_t poller_addr, int poller_port, uint32_t local_addr) {
    const ArtnetIdentity id = in_identity ? in_identity() : ArtnetIdentity{};
    build_artpollreply(ArtPollReplyBuffer, own_address(id, local_addr), id.port);
    // A socket bound to the chosen address sends from it; one on every address picks the
    // address the poll came in on.
    if (in_socks[0])
        in_socks[0]->send(poller_addr, poller_port, ArtPollReplyBuffer, ARTPOLLREPLY_SIZE,
                          in_if_index ? 0 : local_addr, nullptr);
    status_printf(">>Polled !");
}

void DoArtPollReply(uint32_t poller_addr, int poller_port, uint32_t local_addr) {
    std::lock_guard<std::mutex> lock(in_mutex);
    send_poll_reply_locked(poller_addr, poller_port, local_addr);
}

static void store_artdmx(const ArtnetParsed& p) {
    if (p.universe > 16) return;
    // Only the slots the packet carries: a short packet leaves the rest as they were.
    for (int c = 1; c <= p.length; c++) ArtNet_16xUniverse_Receiving[c][p.universe] = p.data[c - 1];
    incoming_universe = p.universe;
    index_do_light_diode_artnet = true;
}

static void handle_datagram_locked(const uint8_t* buf, int length, uint32_t from_addr, int from_port,
                                   uint32_t local_addr) {
    ArtnetParsed p = parse_artnet(buf, length);
    switch (p.kind) {
    case ArtnetKind::Dmx:
        if (!sent_by_our_output(from_addr, from_port)) store_artdmx(p);
        break;
    case ArtnetKind::Poll: send_poll_reply_locked(from_addr, from_port, local_addr); break;
    case ArtnetKind::PollReply:
        // A reply that the fast tick reads during a poll is listed, not lost.
        if (index_art_polling) {
            int n = length < ARTPOLLREPLY_RECEIVE_SIZE ? length : ARTPOLLREPLY_RECEIVE_SIZE;
            memcpy(artpollreply_message, buf, static_cast<size_t>(n));
            AnalyseArtPollReply(n);
        }
        break;
    case ArtnetKind::None: break;
    }
}

void ReceiveArtDmx(int length, uint32_t from_addr, int from_port, uint32_t local_addr) {
    if (length > ARTDMX_SIZE) length = ARTDMX_SIZE;
    std::lock_guard<std::mutex> lock(in_mutex);
    handle_datagram_locked(artnet_message, length, from_addr, from_port, local_addr);
}

void AnalyseArtPollReply(int length) {
    std::lock_guard<std::mutex> lock(poll_list_mutex);
    index_show_artpoll_reply_content = true;
    if (length > ARTPOLLREPLY_RECEIVE_SIZE) length = ARTPOLLREPLY_RECEIVE_SIZE;
    if (parse_artnet(artpollreply_message, length).kind != ArtnetKind::PollReply) return;
    const uint8_t* m = artpollreply_message;
    status_printf(">>Received ArtPollReply %d", count_artopoll_received);
    count_artopoll_received++;
    snprintf(nodefirmware_versinfo, sizeof nodefirmware_versinfo, "v.  %d . %d", m[16], m[17]);
    snprintf(subnetis, sizeof subnetis, "SubNet %d", m[19]);
    size_t name_len = strnlen(reinterpret_cast<const char*>(m + 26), 17);
    memcpy(shortname_device, m + 26, name_len);
    shortname_device[name_len] = 0;
    if (count_artopoll_received < POLL_REPLY_LINES)
        snprintf(PollReplyIs[count_artopoll_received], POLL_REPLY_LINE_SIZE,
                 "-/IP %d  . %d . %d . %d  / %s / %s / %s", m[10], m[11], m[12], m[13], shortname_device,
                 subnetis, nodefirmware_versinfo);
}

void artnet_input_tick() {
    if (!allow_artnet_in || !artnet_serveur_is_initialized) return;
    std::lock_guard<std::mutex> lock(in_mutex);
    UdpDatagram d = receive_input_locked(artnet_message, ARTDMX_SIZE);
    receiving_bytes = d.length;
    if (d.length <= 0) return;
    handle_datagram_locked(artnet_message, d.length, d.from_addr, d.from_port, d.local_addr);
}

void reset_poll_list() {
    std::lock_guard<std::mutex> lock(poll_list_mutex);
    for (auto& line : PollReplyIs) line[0] = 0;
    count_artopoll_received = 0;
}

// A poll listens for its whole length whatever the housekeeping's phase: ended at the next third
// housekeeping call, it lasted anywhere from no time to 3 s, and the answers of nodes that took
// a second or two were lost, while the notice asked to wait 3 seconds.
static std::atomic<int64_t> poll_ends_ns{0}; // steady clock

void artnet_start_poll(std::chrono::steady_clock::time_point now) {
    reset_poll_list();
    poll_ends_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>((now + ARTNET_POLL_LENGTH).time_since_epoch())
            .count();
    index_art_polling = true;
    index_show_artpoll_reply_content = true;
    ConstructArtPoll();
    artnet_send_poll();
}

bool artnet_poll_goes_on(std::chrono::steady_clock::time_point now) {
    if (!index_art_polling) return false;
    if (std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() < poll_ends_ns)
        return true;
    index_art_polling = false;
    screen_changed(); // the notice gives the screen back
    return false;
}

void artnet_poll_receive() {
    if (!artnet_poll_goes_on() || !artnet_serveur_is_initialized) return;
    std::lock_guard<std::mutex> lock(in_mutex);
    // Same judge as the fast tick: a reply is listed, anything else handled as it would be there.
    UdpDatagram d = receive_input_locked(artnet_message, ARTDMX_SIZE);
    if (d.length <= 0) return;
    handle_datagram_locked(artnet_message, d.length, d.from_addr, d.from_port, d.local_addr);
}

void artnet_housekeeping_tick() {
    artnet_poll_goes_on();
    if (++ticks_for_artnet < 3) return;
    ticks_for_artnet = 0;
    // Changed or not, even all at 0: nodes that fall to their fail state on silence would lose
    // the blackout they were sent.
    artnet_dmx_sender().refresh();
}
