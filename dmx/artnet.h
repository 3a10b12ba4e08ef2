#pragma once
// Art-Net node: configuration file, network card list, output and input sockets, the packets
// sent, the datagrams received and the node discovery.
// Threads: the engine tick sends (artnet_dmx_sender()), the fast input tick receives
// (artnet_input_tick), the main loop collects poll replies (artnet_poll_receive) and the
// configuration pages open and close. The sockets are guarded inside artnet.cpp.
// The node is handed its settings and the network it makes its sockets on
// (artnet_open_output, artnet_open_input); the calls without arguments read them from the
// tables and open on this computer's network.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "core/tables/dmx.h"
#include "dmx/dmx_frame.h"

class DatagramNetwork;

// user/config_artnet.txt: 0 read, 1 not read (settings kept as they were).
int load_artnet_conf();
// Writes mondirectory/user/config_artnet.txt; false when it could not be written.
bool save_artnet_conf();

void init_artnet_variables();
void detection_mise_en_place_carte_reseaux(); // host name and address list
void detection_reseaux();                     // IP_detected_dmxOUT from the network cards
void clear_ip_artnet();                       // the address list to "-"

// What the output is opened with. The texts are copied at the open.
struct ArtnetOutputSettings {
    const char* address = ""; // the destination, dotted (ip_artnet); a broadcast address in broadcast mode
    int port = ARTNET_PORT;   // the destination port (clientport_artnet)
    bool broadcast = false;   // index_broadcast == 1
    int universe = 0;         // shown on the DMX status line (Univers)
    const char* local_address = ""; // the address frames leave from (IP_artnet_OUT), "" any
};
// The address and port this node gives in its ArtPollReply, read at each answer.
struct ArtnetIdentity {
    uint32_t input_addr = 0;  // the chosen input address, 0 none
    uint32_t output_addr = 0; // the chosen output address, 0 none
    int port = ARTNET_PORT;   // the output port
};
struct ArtnetInputSettings {
    const char* address = "";               // this computer's address to keep (IP_artnet_IN), "" every one
    int port = ARTNET_PORT;                 // serveurport_artnet
    ArtnetIdentity (*identity)() = nullptr; // nullptr: no chosen address, port 6454
};
ArtnetOutputSettings artnet_output_settings(); // from the tables
ArtnetInputSettings artnet_input_settings();   // from the tables

// Opens the output on a socket made on net; as initialisation_client_artnet.
int artnet_open_output(const ArtnetOutputSettings& settings, DatagramNetwork& net);
// Opens the input on sockets made on net; as initialisation_serveur_artnet.
int artnet_open_input(const ArtnetInputSettings& settings, DatagramNetwork& net);

// Output. 0 when the socket is made (and bound, when a local address is chosen); -1 otherwise,
// with the reason on the status line and the output left closed.
int initialisation_client_artnet();
void fermeture_client_artnet();
// Input on serveurport_artnet: every address when IP_artnet_IN is empty; else that address
// and its interface's broadcasts, keeping only what arrives on that interface.
// 0 when open, -1 otherwise (the status line says why).
int initialisation_serveur_artnet();
void fermeture_serveur_artnet();

void ConstructArtPoll();
void ConstructArtPollReply();

// ArtDmx frames to the output destination, each built in this sender's own packet. Frames that
// cannot leave (no route, a full send buffer) are dropped and never waited for: the first says
// why on the status line, in log_file.txt and on stderr; once frames have left again for a second
// of engine ticks, that is told the same way, with the number lost. Nothing more meanwhile. A
// closed output sends nothing and says nothing.
// Threads: the engine tick sends, or the main thread while it opens the output (the interface
// manager keeps the two apart); refresh from any thread.
class ArtnetDmxSender {
public:
    // The frame now, whatever was sent before (the first frame of an open).
    void send(const DmxFrame& frame);
    // The frame when a level differs from the last frame this sent on change, or a refresh is due.
    void send_on_change(const DmxFrame& frame);
    // The next send_on_change sends, changed or not.
    void refresh() { refresh_due = true; }
    // As the program starts: nothing sent, no refresh due.
    void forget();

private:
    uint8_t packet[ARTDMX_SIZE] = {};
    uint8_t last_sent[NB_CHANNEL_ROWS - 1] = {}; // entries 0..512 of the last frame sent on change
    std::atomic<bool> refresh_due{false};
};
// The output's: the Art-Net row sends through it, the housekeeping tick refreshes it.
ArtnetDmxSender& artnet_dmx_sender();
void artnet_send_poll(); // ArtPollBuffer to the output destination

// Answers the node at poller_addr:poller_port, from local_addr (the address the poll came in
// on, 0 for any), on the input socket. Status ">>Polled !".
void DoArtPollReply(uint32_t poller_addr, int poller_port, uint32_t local_addr);
// Judges the length bytes of artnet_message just received. Stores ArtDmx, answers ArtPoll,
// lists ArtPollReply while a poll runs; ignores everything else.
void ReceiveArtDmx(int length, uint32_t from_addr, int from_port, uint32_t local_addr);
// The length bytes of artpollreply_message: one node's answer to our poll.
void AnalyseArtPollReply(int length);

// Fast input tick: one datagram from the input socket, when input is allowed and open.
void artnet_input_tick();
// The poll button: empties the list, starts the poll, sends ArtPoll. The poll listens for
// ARTNET_POLL_LENGTH from `now`.
constexpr std::chrono::milliseconds ARTNET_POLL_LENGTH{3000};
void artnet_start_poll(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
// Ends a running poll whose time is up at `now`; true while it still runs.
bool artnet_poll_goes_on(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
void reset_poll_list();
// Main loop while a poll runs: one datagram of at most 250 bytes, analysed as a reply; ends the
// poll when its time is up.
void artnet_poll_receive();
// Art-Net housekeeping (once a second): every third call the output's next engine tick sends the
// whole universe again, even when every slot is 0; a poll whose time is up ends.
void artnet_housekeeping_tick();
