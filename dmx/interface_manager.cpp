#include "dmx/interface_manager.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "dmx/artnet.h"
#include "dmx/enttec_pro.h"
#include "dmx/open_dmx.h"
#include "dmx/sunlite.h"
#include "core/tables/dmx.h"
#include "core/report.h"
#include "core/status.h"

namespace {
// Held by the engine tick while it sends, and by open/close only to set a mark or take a
// driver out of reach: slow device opens and closes run outside it.
std::mutex outputs_mutex;

const char DMX_CONF_LINE1[] = "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n";

void dmx_status(const char* text) {
  snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "%s", text);
}

bool valid_kind(int kind) { return kind >= 0 && kind < NB_DMX_KINDS; }

void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
} // namespace

void dmx_mark_open(int kind, bool open) {
  if (!valid_kind(kind)) return;
  std::lock_guard<std::mutex> lock(outputs_mutex);
  index_init_dmx_ok[kind] = open;
}

int load_dmx_conf() {
  for (auto& f : do_DMX_out) f = false;
  FILE* f = fopen("user/config_dmx.txt", "r");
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
    fprintf(f, "%d / %d / %d / %d / %d / %d /\n", do_DMX_out[0] ? 1 : 0, do_DMX_out[1] ? 1 : 0, do_DMX_out[2] ? 1 : 0,
            do_DMX_out[3] ? 1 : 0, do_DMX_out[4] ? 1 : 0, do_DMX_out[5] ? 1 : 0);
    ok = !ferror(f);
    if (fclose(f) != 0) ok = false;
  }
  bool artnet_ok = save_artnet_conf();
  if (ok && artnet_ok) status_printf(">>Saved DMX configuration");
  else status_printf(">>DMX configuration NOT saved: cannot write %s", ok ? "user/config_artnet.txt" : "user/config_dmx.txt");
}

void Init_dmx_interface() {
  for (int k = 0; k < NB_DMX_KINDS; k++)
    if (do_DMX_out[k]) Init_A_specific_dmx_interface(k);
}

void Close_dmx_interface() {
  for (int k = 0; k < NB_DMX_KINDS; k++)
    if (do_DMX_out[k]) Close_A_specific_dmx_interface(k);
  if (index_init_EnttecPROIN_ok) Close_ProIn();
}

void Init_A_specific_dmx_interface(int kind) {
  switch (kind) {
    case DMX_KIND_ARTNET: {
      dmx_mark_open(kind, false);
      if (initialisation_client_artnet() != 0) return; // the status line says why
      ConstructArtPoll();
      ConstructArtPollReply();
      artnet_send_poll();
      ArtDmx();
      artnet_send_dmx_frame();
      dmx_mark_open(kind, true);
      return;
    }
    case DMX_KIND_ENTTEC_OPEN: {
      Close_A_specific_dmx_interface(kind); // a second open replaces the first driver
      auto* driver = new Open_USB_DMX();
      dmx_status("Pointer Created");
      wait_ms(100);
      int r = driver->open_dmx_devices();
      snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "Enttec Open Dmx return :%d", r);
      if (r == 0) dmx_status("Impossible to open interface, is it PLUGGED ?");
      if (r != 1) {
        delete driver;
        return;
      }
      for (int j = 0; j < NB_CHANNEL_ROWS - 1; j++) DmxBlockEnttecOpen[j] = DmxBlock[j + 1];
      driver->send_dmx_packet(DmxBlockEnttecOpen);
      std::lock_guard<std::mutex> lock(outputs_mutex);
      pUsbDmx = driver;
      index_init_dmx_ok[kind] = true;
      return;
    }
    case DMX_KIND_ENTTEC_PRO:
      if (index_init_dmx_ok[kind]) Close_A_specific_dmx_interface(kind);
      Detect_EnttecProOut();
      if (istheresomeone_in_enttecpro >= 0) Open_EnttecProOut(); // marks kind 3 on success
      else dmx_status("Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
      return;
    case DMX_KIND_SUNLITE:
      dmx_mark_open(kind, false);
      if (open_sunlite()) dmx_mark_open(kind, true);
      return;
    default:
      return;
  }
}

void Close_A_specific_dmx_interface(int kind) {
  switch (kind) {
    case DMX_KIND_ARTNET:
      dmx_mark_open(kind, false);
      fermeture_client_artnet();
      return;
    case DMX_KIND_ENTTEC_OPEN: {
      Open_USB_DMX* driver = nullptr;
      {
        std::lock_guard<std::mutex> lock(outputs_mutex);
        index_init_dmx_ok[kind] = false;
        driver = pUsbDmx;
        pUsbDmx = nullptr;
      }
      if (driver) {
        driver->close_dmx_devices();
        dmx_status("Interface Closed");
        wait_ms(100);
        delete driver;
        dmx_status("Pointer Deleted");
      }
      return;
    }
    case DMX_KIND_ENTTEC_PRO:
      dmx_mark_open(kind, false);
      Close_EnttecProOut();
      return;
    case DMX_KIND_SUNLITE:
      dmx_mark_open(kind, false);
      close_sunlite();
      return;
    default:
      return;
  }
}

void SelectDmxDevice(int kind) {
  if (!valid_kind(kind)) return;
  do_DMX_out[kind] = !do_DMX_out[kind];
  if (do_DMX_out[kind]) Init_A_specific_dmx_interface(kind);
  else Close_A_specific_dmx_interface(kind);
}

void check_if_dmx_change() {
  if (artnet_refresh_due.exchange(false)) {
    do_send_on_change = true;
    return;
  }
  if (memcmp(artnet_backup, DmxBlock, NB_CHANNEL_ROWS - 1) != 0) do_send_on_change = true;
}

void SendData_to_interface() {
  std::lock_guard<std::mutex> lock(outputs_mutex);
  for (int k = 0; k < NB_DMX_KINDS; k++) {
    if (!do_DMX_out[k] || !index_init_dmx_ok[k]) continue;
    switch (k) {
      case DMX_KIND_ARTNET:
        ArtDmx();
        check_if_dmx_change();
        if (do_send_on_change) {
          artnet_send_dmx_frame();
          do_send_on_change = false;
          memcpy(artnet_backup, DmxBlock, NB_CHANNEL_ROWS - 1);
        }
        break;
      case DMX_KIND_ENTTEC_OPEN:
        for (int j = 0; j < NB_CHANNEL_ROWS - 1; j++) DmxBlockEnttecOpen[j] = DmxBlock[j + 1];
        if (pUsbDmx) pUsbDmx->send_dmx_packet(DmxBlockEnttecOpen);
        break;
      case DMX_KIND_ENTTEC_PRO:
        // The start code, slots 1..512 and the spare: 514 bytes.
        Enttec_Pro_SendData(ENTTEC_PRO_LABEL_SEND_DMX, DmxBlock, NB_CHANNEL_ROWS);
        break;
      case DMX_KIND_SUNLITE:
        sunlite_send_data();
        break;
      default:
        break;
    }
  }
}

void Receive_DMX_IN() {
  if (do_DMX_out[DMX_KIND_SUNLITE]) {
    if (dasusbcommand && !index_quit && index_allow_sunlite_dmxIN) Receive_sunlite_dmxIN();
    return;
  }
  if (index_init_EnttecPROIN_ok) enttec_pro_take_input();
}
