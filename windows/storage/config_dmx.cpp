// The DMX page of the configuration window: the four outputs, the Art-Net universe, address,
// mode and poll, the DMX USB Pro and Sunlite inputs, the interfaces' feedback line and the
// DMX-input dock arming. One row per control gives its drawn box and its (smaller) hit area.
// Main thread, inside the window's paint pass.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/typed_number.h"
#include "core/status.h"
#include "platform/net/udp.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "dmx/enttec_pro.h"
#include "dmx/interface_manager.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"
#include "windows/storage/config_controls.h"
#include "windows/storage/config_window.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {
bool hovered(int x, int y, const ControlBox& h) { return window_has_focus(WINDOW_CONFIG) && h.over(x, y); }
bool clicked(int x, int y, const ControlBox& h) { return hovered(x, y, h) && fresh_click(); }

struct Control {
    ControlBox box, hit;
    float hover_outline; // 0: hovered boxes are filled instead of outlined
};
void hover_look(int x, int y, const Control& c) {
    if (!hovered(x, y, c.hit)) return;
    if (c.hover_outline > 0)
        gfx::rect_outline(x + c.box.x, y + c.box.y, c.box.w, c.box.h, CouleurLigne.WithAlpha(c.hover_outline),
                          15);
    else
        gfx::rect_fill(x + c.box.x, y + c.box.y, c.box.w, c.box.h, CouleurFond.WithAlpha(0.5f), 15);
}
void on_look(int x, int y, const ControlBox& b) {
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLevel, 15);
}

// The output rows, kinds 1..4.
const Control output_rows[4] = {{{10, 50, 180, 30}, {20, 60, 180, 20}, 0},
                                {{10, 80, 180, 30}, {20, 90, 180, 20}, 0},
                                {{10, 110, 180, 30}, {20, 120, 180, 20}, 0},
                                {{10, 170, 180, 30}, {20, 170, 180, 30}, 0}};
const Control UNIVERSE{{220, 50, 70, 30}, {230, 60, 70, 20}, 0.5f};
const Control TO_IP{{320, 50, 170, 30}, {320, 60, 170, 20}, 0.7f};
const Control MODE{{520, 50, 130, 30}, {520, 60, 100, 20}, 0.7f};
const Control CALL{{670, 50, 100, 30}, {670, 60, 100, 20}, 0.7f};
const Control PRO_IN{{240, 110, 170, 30}, {270, 120, 150, 20}, 0};
const Control SUNLITE_IN{{240, 170, 150, 30}, {240, 180, 150, 30}, 0};
constexpr ControlBox DMXIN_DOCK{0, 0, 100, 30};

void print(int x, int y, int dx, int dy, const char* t) { petitchiffre.Print(t, x + dx, y + dy); }
void print_number(int x, int y, int dx, int dy, int v) { print_int(petitchiffre, v, x + dx, y + dy); }

void poll_call() {
    const bool output_off = !do_DMX_out[1];
    if (output_off) { // the poll goes out through the output's socket
        initialisation_client_artnet();
        ConstructArtPoll();
    }
    if (index_art_polling) {
        index_art_polling = false;
        if (output_off) fermeture_client_artnet();
    } else {
        artnet_start_poll();
    }
}

// The page's fixed labels and the values beside them.
void paint_labels(int x, int y) {
    print(x, y, 220, 50, "Universe");
    print(x, y, 350, 50, "To IP");
    print(x, y, 560, 50, "Mode");
    print(x, y, 710, 50, "Call");
    print(x, y, 20, 70, "ART-NET");
    print_number(x, y, 240, 70, Univers);
    config_text(x, y, 340, 70, std::string(ip_artnet, strnlen(ip_artnet, 16)));
    print(x, y, 540, 70, index_broadcast == 1 ? "BROADCAST" : "UNICAST");
    print(x, y, 690, 70, "ART-POLL");
    print(x, y, 20, 100, "ENTTEC-OPEN-DMX");
    print(x, y, 20, 130, "ENTTEC-PRO OUT /VCOM");
    print_number(x, y, 170, 130, enttec_pro_out_port());
    print(x, y, 250, 130, "ENTTEC-PRO IN /VCOM");
    print_number(x, y, 390, 130, vcom_inposition_is);
    print(x, y, 20, 190, "SUNLITE SIUDI ");
    if (index_allow_sunlite_dmxIN) gfx::rect_fill(x + 240, y + 170, 150, 30, CouleurSurvol, 15);
    print(x, y, 250, 190, index_allow_sunlite_dmxIN ? "DMX-IN ON" : "DMX-IN OFF");
}

// The hovered control, then what is on: outputs of kinds 1..4, the poll, the Pro input.
void paint_states(int x, int y) {
    for (const Control* c : {&output_rows[0], &output_rows[1], &output_rows[2], &output_rows[3], &UNIVERSE,
                             &TO_IP, &MODE, &CALL, &PRO_IN, &SUNLITE_IN})
        hover_look(x, y, *c);
    if (do_DMX_out[1]) {
        const ControlBox& b = output_rows[0].box;
        gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, CouleurBleu10.WithAlpha(0.6f * index_init_dmx_ok[1]), 15);
        on_look(x, y, b);
    }
    if (do_DMX_out[2]) on_look(x, y, output_rows[1].box);
    if (do_DMX_out[3]) on_look(x, y, output_rows[2].box);
    if (do_DMX_out[4]) {
        on_look(x, y, output_rows[3].box);
        print(x, y, 400, 190, "Version:");
        print_number(x, y, 460, 190, sunlite_version_number);
        print(x, y, 500, 190, "Serial:");
        print_number(x, y, 550, 190, sunlite_serial_number);
        config_text(x, y, 670, 190,
                    std::string(string_sunlite_is, strnlen(string_sunlite_is, sizeof string_sunlite_is)));
    }
    if (index_art_polling) on_look(x, y, CALL.box);
    if (enttec_pro_in_is_open()) on_look(x, y, PRO_IN.box);
}

// The typed address, taken when it is one; a slip leaves the output where it was.
void take_typed_address() {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    char address[sizeof ip_artnet];
    std::snprintf(address, sizeof address, "%.16s", typed);
    uint32_t parsed = 0;
    if (udp_parse_ipv4(address, &parsed)) {
        Close_A_specific_dmx_interface(1);
        std::memcpy(ip_artnet, address, sizeof ip_artnet);
        Init_A_specific_dmx_interface(1);
    } else {
        // a typing slip never stops the light: the output goes on to the address it had
        status_printf(">>Art-Net: \"%s\" is not an IPv4 address, the output stays on %.16s", address,
                      ip_artnet);
    }
    reset_numeric_entry();
}

// Universe, address and mode, while the Art-Net output is on.
void artnet_clicks(int x, int y) {
    if (!do_DMX_out[1]) return;
    if (clicked(x, y, UNIVERSE.hit)) {
        const int u = typed_integer();
        Univers = u < 0 ? 0 : u > 15 ? 15 : u; // a universe is 0..15
        reset_numeric_entry();
        take_click();
    }
    if (numeric_postext > 0 && clicked(x, y, TO_IP.hit)) {
        take_typed_address();
        take_click();
    }
    if (clicked(x, y, MODE.hit)) {
        Close_A_specific_dmx_interface(1);
        if (index_broadcast == 0 || index_broadcast == 1) {
            index_broadcast = toggle(index_broadcast);
            Init_A_specific_dmx_interface(1);
        }
        take_click();
    }
}

// The poll, the Pro input and the Sunlite input.
void input_clicks(int x, int y) {
    if (clicked(x, y, CALL.hit)) {
        poll_call();
        take_click();
    }
    if (clicked(x, y, PRO_IN.hit)) {
        if (enttec_pro_in_is_open()) {
            Close_ProIn();
        } else {
            Detect_EnttecProIn();
            Open_ProIn();
        }
        take_click();
    }
    if (do_DMX_out[4] && clicked(x, y, SUNLITE_IN.hit)) {
        index_allow_sunlite_dmxIN = !index_allow_sunlite_dmxIN;
        take_click();
    }
}

} // namespace

int affect_dmx_in(int x, int y) {
    const ControlBox& b = DMXIN_DOCK;
    if (index_affect_dmxin) gfx::rect_fill(x, y, b.w, b.h, CouleurFader, 7.5f);
    gfx::rect_outline(x, y, b.w, b.h, index_affect_dmxin ? CouleurFader : CouleurLigne, 7.5f,
                      demi_epaisseur_ligne_fader);
    petitchiffre.Print("DmxIn>Dock", x + 5, y + 20);
    if (clicked(x, y, b)) {
        const bool arm = !index_affect_dmxin;
        reset_index_actions();
        if (arm) {
            reset_indexs_confirmation();
            index_affect_dmxin = true;
        }
        index_do_dock = index_affect_dmxin;
        take_click();
    }
    return 0;
}

int do_dmx_config(int x, int y, int, int) {
    std::snprintf(string_title_panel_config, sizeof string_title_panel_config, "DMX CONFIGURATION PANEL");
    paint_labels(x, y);
    paint_states(x, y);
    // Clicks: the output rows in order, at most one acting.
    for (int k = 0; k < 4; k++)
        if (clicked(x, y, output_rows[k].hit)) {
            SelectDmxDevice(k + 1);
            take_click();
        }
    artnet_clicks(x, y);
    input_clicks(x, y);
    gfx::rect_fill(x + 10, y + 265, 560, 25, CouleurFond.WithAlpha(0.5f), 5);
    print(x, y, 20, 280, "DMX feedback: >>");
    config_text(x, y, 130, 280,
                std::string(string_display_dmx_params, strnlen(string_display_dmx_params, DMX_STATUS_SIZE)));
    affect_dmx_in(x + 710, y + 200);
    return 0;
}
