#include "dmx/interface_manager.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "dmx/artnet.h"
#include "dmx/enttec_pro.h"
#include "dmx/open_dmx.h"
#include "dmx/sunlite.h"
#include "core/tables/dmx.h"
#include "core/report.h"
#include "core/status.h"
#include "core/text_format.h"
#include "core/wait.h"
#include "platform/net/datagram_socket.h"

namespace {
// Held by the engine tick while it sends, and by open/close only to set a mark or take a
// driver out of reach: slow device opens and closes run outside it.
std::mutex outputs_mutex;

const char DMX_CONF_LINE1[] =
    "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n";

void dmx_status(const char* text) {
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "%s", text);
}

bool valid_kind(int kind) { return kind >= 0 && kind < NB_DMX_KINDS; }

// Sets or clears an output's open mark, in step with the engine tick: once it is cleared, the
// tick no longer sends to that output.
void mark_open(int kind, bool open) {
    std::lock_guard<std::mutex> lock(outputs_mutex);
    index_init_dmx_ok[kind] = open;
}
} // namespace

int load_dmx_conf() {
    for (auto& f : do_DMX_out) f = false;
    FILE* f = open_settings_file("user/config_dmx.txt");
    if (!f) {
        printf("\nPb \xc3\xa0 ouverture de config_dmx.txt\n");
        return 1;
    }
    char line[512];
    if (!fgets(line, sizeof line, f)) {
        fclose(f);
        report_printf(true, "! config_dmx.txt");
        return 1;
    }
    int v[NB_DMX_KINDS] = {};
    int got = fscanf(f, "%d / %d / %d / %d / %d / %d /", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    fclose(f);
    if (got != NB_DMX_KINDS) {
        report_printf(true, "! config_dmx.txt: the flags line holds %d of 6 numbers", got < 0 ? 0 : got);
        return 1;
    }
    for (int k = 0; k < NB_DMX_KINDS; k++) do_DMX_out[k] = v[k] != 0;
    return 0;
}

void Save_my_dmx_conf() {
    char path[600];
    snprintf(path, sizeof path, "%suser/config_dmx.txt", mondirectory);
    bool ok = false;
    if (FILE* f = fopen(path, "w")) {
        fputs(DMX_CONF_LINE1, f);
        fprintf(f, "%d / %d / %d / %d / %d / %d /\n", do_DMX_out[0] ? 1 : 0, do_DMX_out[1] ? 1 : 0,
                do_DMX_out[2] ? 1 : 0, do_DMX_out[3] ? 1 : 0, do_DMX_out[4] ? 1 : 0, do_DMX_out[5] ? 1 : 0);
        ok = !ferror(f);
        if (fclose(f) != 0) ok = false;
    }
    bool artnet_ok = save_artnet_conf();
    if (ok && artnet_ok)
        status_printf(">>Saved DMX configuration");
    else
        status_printf(">>DMX configuration NOT saved: cannot write %s",
                      ok ? "user/config_artnet.txt" : "user/config_dmx.txt");
}

// The rows. Each runs its driver with what it is handed; the marks are the manager's.
namespace {
// Art-Net: the poll, then the universe, as soon as the output is open.
bool artnet_open(const DmxOutputSettings& s, const DmxFrame& first) {
    if (!s.network) return false;
    detection_mise_en_place_carte_reseaux();
    if (artnet_open_output(s.artnet, *s.network) != 0) return false; // the status line says why
    ConstructArtPoll();
    ConstructArtPollReply();
    artnet_send_poll();
    artnet_dmx_sender().send(first);
    return true;
}

// Sends only what changed, and the whole universe when the housekeeping tick asks for it.
void artnet_send(const DmxFrame& f) { artnet_dmx_sender().send_on_change(f); }

// The Open DMX row's driver: nullptr while that output is closed. Guarded by outputs_mutex.
Open_USB_DMX* open_dmx_driver = nullptr;

void open_dmx_close() {
    Open_USB_DMX* driver = nullptr;
    {
        std::lock_guard<std::mutex> lock(outputs_mutex);
        driver = open_dmx_driver;
        open_dmx_driver = nullptr;
    }
    if (!driver) return;
    driver->close_dmx_devices();
    dmx_status("Interface Closed");
    wait_ms(100);
    delete driver;
    dmx_status("Pointer Deleted");
}

// The driver keeps the levels it is handed in a frame of its own, slot 1 first.
const uint8_t* open_dmx_levels(const DmxFrame& f) { return &f.block[1]; }

bool open_dmx_open(const DmxOutputSettings& s, const DmxFrame& first) {
    open_dmx_close(); // a second open replaces the first driver
    auto* driver = new Open_USB_DMX(s.ftdi_ports);
    dmx_status("Pointer Created");
    wait_ms(100);
    int r = driver->open_dmx_devices();
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "Enttec Open Dmx return :%d", r);
    if (r == 0) dmx_status("Impossible to open interface, is it PLUGGED ?");
    if (r != 1) {
        delete driver;
        return false;
    }
    driver->send_dmx_packet(open_dmx_levels(first));
    std::lock_guard<std::mutex> lock(outputs_mutex);
    open_dmx_driver = driver;
    return true;
}

void open_dmx_send(const DmxFrame& f) {
    if (open_dmx_driver) open_dmx_driver->send_dmx_packet(open_dmx_levels(f));
}

bool enttec_pro_open(const DmxOutputSettings& s, const DmxFrame&) {
    if (enttec_pro_out_is_open()) Close_EnttecProOut();
    if (Detect_EnttecProOut(s.enttec_pro_ports) < 0) {
        dmx_status("Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
        return false;
    }
    return Open_EnttecProOut();
}

// The start code, slots 1..512 and the spare: 514 bytes.
void enttec_pro_send(const DmxFrame& f) {
    Enttec_Pro_SendData(ENTTEC_PRO_LABEL_SEND_DMX, f.block, NB_CHANNEL_ROWS);
}

void enttec_pro_receive() {
    if (enttec_pro_in_is_open()) enttec_pro_take_input();
}

bool sunlite_open(const DmxOutputSettings& s, const DmxFrame&) { return open_sunlite(s.sunlite_library); }

void sunlite_send(const DmxFrame& f) { sunlite_send_data(f.block); }

void sunlite_receive() {
    if (dasusbcommand && !index_quit && index_allow_sunlite_dmxIN) Receive_sunlite_dmxIN();
}

constexpr DmxInterface NO_OUTPUT{nullptr, nullptr, nullptr, nullptr};
constexpr DmxInterface ARTNET{artnet_open, fermeture_client_artnet, artnet_send, nullptr};
constexpr DmxInterface ENTTEC_OPEN{open_dmx_open, open_dmx_close, open_dmx_send, nullptr};
constexpr DmxInterface ENTTEC_PRO{enttec_pro_open, Close_EnttecProOut, enttec_pro_send, enttec_pro_receive};
constexpr DmxInterface SUNLITE{sunlite_open, close_sunlite, sunlite_send, sunlite_receive};
} // namespace

// By kind: 0 none, 1 Art-Net, 2 Enttec Open DMX, 3 Enttec DMX USB Pro, 4 Sunlite, 5 none.
const DmxInterface* dmx_interfaces[NB_DMX_KINDS] = {&NO_OUTPUT,  &ARTNET,  &ENTTEC_OPEN,
                                                    &ENTTEC_PRO, &SUNLITE, &NO_OUTPUT};
static_assert(DMX_KIND_ARTNET == 1 && DMX_KIND_ENTTEC_OPEN == 2 && DMX_KIND_ENTTEC_PRO == 3 &&
              DMX_KIND_SUNLITE == 4 && NB_DMX_KINDS == 6);

DmxOutputSettings dmx_output_settings() {
    DmxOutputSettings s;
    s.artnet = artnet_output_settings();
    s.network = &system_udp();
    s.ftdi_ports = open_dmx_port_factory;
    s.enttec_pro_ports = enttec_pro_device_dir;
    s.sunlite_library = sunlite_library_name;
    return s;
}

void Init_dmx_interface() {
    for (int k = 0; k < NB_DMX_KINDS; k++)
        if (do_DMX_out[k]) Init_A_specific_dmx_interface(k);
}

void Close_dmx_interface() {
    for (int k = 0; k < NB_DMX_KINDS; k++)
        if (do_DMX_out[k]) Close_A_specific_dmx_interface(k);
    if (enttec_pro_in_is_open()) Close_ProIn();
}

void Init_A_specific_dmx_interface(int kind) {
    dmx_open_output(kind, dmx_output_settings(), DmxFrame{DmxBlock, Univers});
}

bool dmx_open_output(int kind, const DmxOutputSettings& settings, const DmxFrame& first) {
    if (!valid_kind(kind) || !dmx_interfaces[kind]->open) return false;
    mark_open(kind, false);
    const bool open = dmx_interfaces[kind]->open(settings, first);
    mark_open(kind, open);
    return open;
}

void Close_A_specific_dmx_interface(int kind) {
    if (!valid_kind(kind) || !dmx_interfaces[kind]->close) return;
    mark_open(kind, false);
    dmx_interfaces[kind]->close();
}

void SelectDmxDevice(int kind) {
    if (!valid_kind(kind)) return;
    do_DMX_out[kind] = !do_DMX_out[kind];
    if (do_DMX_out[kind])
        Init_A_specific_dmx_interface(kind);
    else
        Close_A_specific_dmx_interface(kind);
}

void SendData_to_interface() { SendData_to_interface(DmxFrame{DmxBlock, Univers}); }

void SendData_to_interface(const DmxFrame& frame) {
    std::lock_guard<std::mutex> lock(outputs_mutex);
    for (int k = 0; k < NB_DMX_KINDS; k++)
        if (do_DMX_out[k] && index_init_dmx_ok[k] && dmx_interfaces[k]->send) dmx_interfaces[k]->send(frame);
}

// The Sunlite input when that output is wanted, else the USB Pro's.
void Receive_DMX_IN() {
    const int kind = do_DMX_out[DMX_KIND_SUNLITE] ? DMX_KIND_SUNLITE : DMX_KIND_ENTTEC_PRO;
    if (dmx_interfaces[kind]->receive) dmx_interfaces[kind]->receive();
}
