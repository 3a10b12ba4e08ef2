// The network page of the configuration window: four boxes placed in the panel and cut at its
// edge, and the Art-Net UDP ports box. Main thread, inside the window's paint pass.
#include <string>

#include "core/typed_number.h"
#include "windows/dmx/artnet_windows.h"
#include "core/tables/dmx.h"
#include "remote/remote.h"
#include "windows/storage/config_controls.h"
#include "windows/storage/config_window.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "windows/remote/builder.h"

namespace {
struct PortField {
    ControlBox box; // from the box's reference point
    int text_x;
    int* port;
    bool* reopen;
};
} // namespace

int Box_artnet_udpport(int x, int y) {
    config_text(x, y, -5, -20, "Art-Net UDP Ports");
    config_text(x, y, 10, 0, "- default 6454 -");
    config_text(x, y, -5, 20, "Out:");
    config_text(x, y, 70, 20, "In:");
    const PortField fields[2] = {{{20, 5, 45, 25}, 25, &clientport_artnet, &index_re_init_client_artnet},
                                 {{95, 5, 45, 25}, 100, &serveurport_artnet, &index_re_init_serveur_artnet}};
    for (const PortField& f : fields) {
        if (config_box(x, y, f.box, CouleurLevel, 0.4f)) {
            const int port = typed_integer(); // an empty entry reads 0
            reset_numeric_entry();
            if (port >= 1 && port <= 65535) {
                *f.port = port;
                *f.reopen = true;
                index_ask_confirm = true;
            } else {
                status_printf(">> Port %d refused: a UDP port is 1..65535", port);
            }
            take_click();
        }
        config_text(x, y, f.text_x, 20, std::to_string(*f.port));
    }
    return 0;
}

int do_network_config(int x, int y, int w, int h) {
    gfx::clip_set(x, y, w, h);
    Box_IP_routing(x + 20, y + 70);
    do_artnet_affect_config(x + 20, y + 250);
    Box_artnet_udpport(x + 240, y + 40);
    BoxRemoxa(x + 240, y + 150);
    gfx::clip_clear();
    return 0;
}
