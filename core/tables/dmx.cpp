/*
 * Storage and start-up values for the DMX output and input state shared by the drivers, the ticks
 * and the configuration pages; nothing is opened here, so the program starts with no output wanted
 * or open.
 */
#include "core/tables/dmx.h"

std::atomic<bool> do_DMX_out[NB_DMX_KINDS] = {};
std::atomic<bool> index_init_dmx_ok[NB_DMX_KINDS] = {};
char string_display_dmx_params[DMX_STATUS_SIZE] = "";

// 514 bytes: receive status, start code, then 512 slots. Slot 1 is at index 2 and slot 512 at
// index 513, whereas dmxINsunlite has only 512 bytes and no such header.
uint8_t dmxIN[NB_CHANNEL_ROWS] = {};
bool index_allow_sunlite_dmxIN = false;

char enttec_pro_device_dir[256] = "/dev/serial/by-id";
char enttec_pro_device_match[64] = "FTDI";
char enttec_pro_skip_port[256] = "";
int com_handle_ = -1;
char DeviceName[256] = "";
int com_handle_IN = -1;
char DeviceNameIN[256] = "";
int vcom_inposition_is = -1;
int resIn = 0;

char sunlite_library_name[256] = "DasHard2006.dll";
void* hLibSunlite = nullptr;
DasUsbCommandFn dasusbcommand = nullptr;
int sunlite_version_number = 0;
int sunlite_serial_number = 0;
char string_sunlite_is[64] = "";
bool index_is_siudi_8C = false;
uint8_t dmxINsunlite[DMX_SLOTS] = {};

int index_broadcast = 0;
int Univers = 0;
char ip_artnet[ARTNET_ADDRESS_SIZE] = "";
char IP_artnet_IN[ARTNET_ADDRESS_SIZE] = "";
char IP_artnet_OUT[ARTNET_ADDRESS_SIZE] = "";
int serveurport_artnet = ARTNET_PORT;
int clientport_artnet = ARTNET_PORT;
std::atomic<bool> allow_artnet_in{false};

// -1 marks no socket, because 0 is a valid descriptor. The two state flags below have opposite
// senses: closed starts true and initialized starts false, and both mean not open.
int sockartnet = -1;
int sock = -1;
std::atomic<bool> client_artnet_is_closed{true};
bool index_re_init_client_artnet = false, index_re_init_serveur_artnet = false;
std::atomic<bool> artnet_serveur_is_initialized{false};

uint8_t ArtPollBuffer[ARTPOLL_SIZE] = {};
uint8_t ArtPollReplyBuffer[ARTPOLLREPLY_SIZE] = {};
uint8_t artnet_message[ARTDMX_SIZE] = {};
uint8_t artpollreply_message[ARTPOLLREPLY_RECEIVE_SIZE] = {};
int receiving_bytes = 0;

// The channel is the first index, so one universe's bytes lie 17 apart and can't be copied as a
// block.
uint8_t ArtNet_16xUniverse_Receiving[NB_CHANNEL_ROWS][ARTNET_UNIVERSES_IN] = {};
std::atomic<int> incoming_universe{0};
std::atomic<bool> index_do_light_diode_artnet{false};

int count_artopoll_received = 0;
char PollReplyIs[POLL_REPLY_LINES][POLL_REPLY_LINE_SIZE] = {};
char nodefirmware_versinfo[18] = "";
char subnetis[18] = "";
char shortname_device[18] = "";
std::atomic<bool> index_show_artpoll_reply_content{false};

char hostnamebuffer[64] = "";
char IP_detected_dmxOUT[NB_DETECTED_ADDRESSES][ARTNET_ADDRESS_SIZE] = {};
