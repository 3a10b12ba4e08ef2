#pragma once
// Art-Net node: configuration file, network card list, output and input sockets, the packets
// sent, the datagrams received and the node discovery.
// Threads: the engine tick sends (artnet_send_dmx_frame), the fast input tick receives
// (artnet_input_tick), the main loop collects poll replies (artnet_poll_receive) and the
// configuration pages open and close. The sockets are guarded inside artnet.cpp.
#include <cstdint>

// user/config_artnet.txt: 0 read, 1 not read (settings kept as they were).
int load_artnet_conf();
// Writes mondirectory/user/config_artnet.txt; false when it could not be written.
bool save_artnet_conf();

void init_artnet_variables();
void detection_mise_en_place_carte_reseaux(); // host name and address list
void detection_reseaux();                     // IP_detected_dmxOUT from the network cards
void clear_ip_artnet();                       // the address list to "-"

// Output. 0 when the socket is made (and bound, when a local address is chosen); -1 otherwise,
// with the reason on the status line and the output left closed.
int initialisation_client_artnet();
void fermeture_client_artnet();
// Input on serveurport_artnet: every address when IP_artnet_IN is empty; else that address
// and its interface's broadcasts, keeping only what arrives on that interface.
// 0 when open, -1 otherwise (the status line says why).
int initialisation_serveur_artnet();
void fermeture_serveur_artnet();

void ArtDmx();            // ArtDmxBuffer from DmxBlock and Univers
void ConstructArtPoll();
void ConstructArtPollReply();
// Sends ArtDmxBuffer to the output destination (engine tick); never waits. Frames that cannot
// leave (no route, a full send buffer) are dropped: the first says why on the status line, in
// log_file.txt and on stderr; once frames have left again for a second of engine ticks, that is
// told the same way, with the number lost. Nothing more meanwhile.
void artnet_send_dmx_frame();
void artnet_send_poll();  // ArtPollBuffer to the output destination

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
// The poll button: empties the list, starts the poll, sends ArtPoll.
void artnet_start_poll();
void reset_poll_list();
// Main loop while a poll runs: one datagram of at most 250 bytes, analysed as a reply.
void artnet_poll_receive();
// Art-Net housekeeping (once a second): every third call the next engine tick sends the whole
// universe again, even when every slot is 0, and a running poll ends.
void artnet_housekeeping_tick();
