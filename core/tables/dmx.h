#pragma once
// State of the DMX outputs and inputs: which outputs are wanted and open, the per-driver
// copies of the universe, DMX input, and Art-Net's settings, packets and received universes.
// Threads: the engine tick (timer thread) sends, the DMX-input tick reads, the fast input tick
// receives Art-Net; the configuration pages open and close from the main thread.
#include <atomic>
#include <cstdint>

#include "core/tables/core.h"

// Output kinds: 0 none, 1 Art-Net, 2 Enttec Open DMX, 3 Enttec DMX USB Pro, 4 Sunlite, 5 none.
constexpr int NB_DMX_KINDS = 6;
constexpr int DMX_KIND_ARTNET = 1;
constexpr int DMX_KIND_ENTTEC_OPEN = 2;
constexpr int DMX_KIND_ENTTEC_PRO = 3;
constexpr int DMX_KIND_SUNLITE = 4;
constexpr int DMX_SLOTS = 512;
constexpr int DMX_STATUS_SIZE = 256;

extern std::atomic<bool> do_DMX_out[NB_DMX_KINDS];        // wanted (user/config_dmx.txt)
extern std::atomic<bool> index_init_dmx_ok[NB_DMX_KINDS]; // open
extern char string_display_dmx_params[DMX_STATUS_SIZE];   // the DMX interfaces' status line

// DMX input, in the layout of the USB Pro's received-DMX message: [0] receive status,
// [1] start code, [c+1] slot c.
extern uint8_t dmxIN[NB_CHANNEL_ROWS];
extern bool index_allow_sunlite_dmxIN;

// DMX USB Pro ports, found among the serial devices of enttec_pro_device_dir.
constexpr int ENTTEC_PRO_MAX_PORTS = 50;
extern char enttec_pro_device_dir[256];  // default /dev/serial/by-id
extern char enttec_pro_device_match[64]; // default "FTDI": the chip's by-id names
extern char enttec_pro_skip_port[256];   // a port another link uses (Arduino); "" for none
extern int com_handle_;
extern char DeviceName[256];
extern int com_handle_IN;
extern char DeviceNameIN[256];
extern int vcom_inposition_is;
extern int resIn;

// Sunlite: the vendor library by name (a setting), its one entry point and what it reports.
using DasUsbCommandFn = int (*)(int command, int parameter, unsigned char* buffer);
extern char sunlite_library_name[256]; // default "DasHard2006.dll"
extern void* hLibSunlite;
extern DasUsbCommandFn dasusbcommand;
extern int sunlite_version_number;
extern int sunlite_serial_number;
extern char string_sunlite_is[64];
extern bool index_is_siudi_8C;
extern uint8_t dmxINsunlite[DMX_SLOTS];

// Art-Net settings.
constexpr int ARTNET_PORT = 6454;
constexpr int ARTNET_UNIVERSES_IN = 17; // received universes 0..16
constexpr int ARTNET_ADDRESS_SIZE = 24;
extern int index_broadcast;                     // 1 broadcast, 0 unicast
extern int Univers;                             // output universe 0..15
extern char ip_artnet[ARTNET_ADDRESS_SIZE];     // output destination (up to 16 characters)
extern char IP_artnet_IN[ARTNET_ADDRESS_SIZE];  // local interface address the input keeps
extern char IP_artnet_OUT[ARTNET_ADDRESS_SIZE]; // local address the output sends from ("" any)
extern int serveurport_artnet;
extern int clientport_artnet;
extern std::atomic<bool> allow_artnet_in;

// Art-Net sockets.
extern int sockartnet; // output
extern int sock;       // input
extern std::atomic<bool> client_artnet_is_closed;
extern bool index_re_init_client_artnet, index_re_init_serveur_artnet; // confirmation requests
extern std::atomic<bool> artnet_serveur_is_initialized;

// Art-Net packets and receive buffers.
constexpr int ARTDMX_SIZE = 530;
constexpr int ARTPOLL_SIZE = 14;
constexpr int ARTPOLLREPLY_SIZE = 240;
constexpr int ARTPOLLREPLY_RECEIVE_SIZE = 250;
extern uint8_t ArtPollBuffer[ARTPOLL_SIZE];
extern uint8_t ArtPollReplyBuffer[ARTPOLLREPLY_SIZE];
extern uint8_t artnet_message[ARTDMX_SIZE];
extern uint8_t artpollreply_message[ARTPOLLREPLY_RECEIVE_SIZE];
extern int receiving_bytes;

// Received universes: [channel 0..513][universe 0..16].
extern uint8_t ArtNet_16xUniverse_Receiving[NB_CHANNEL_ROWS][ARTNET_UNIVERSES_IN];
extern std::atomic<int> incoming_universe;
extern std::atomic<bool> index_do_light_diode_artnet;

// Discovery.
constexpr int POLL_REPLY_LINES = 16; // lines 1..15 used
constexpr int POLL_REPLY_LINE_SIZE = 128;
extern int count_artopoll_received;
extern char PollReplyIs[POLL_REPLY_LINES][POLL_REPLY_LINE_SIZE];
extern char nodefirmware_versinfo[18];
extern char subnetis[18];
extern char shortname_device[18];
extern std::atomic<bool> index_show_artpoll_reply_content;

// This computer's addresses.
constexpr int NB_DETECTED_ADDRESSES = 8;
extern char hostnamebuffer[64];
extern char IP_detected_dmxOUT[NB_DETECTED_ADDRESSES][ARTNET_ADDRESS_SIZE]; // "-" when empty
