// Art-Net lights, the poll reply window (905) and the network page's routing and input boxes.
// Main thread: the painters read what the timer thread writes (a light may show a frame late).
#include "windows/dmx/artnet_windows.h"

#include <cstdio>
#include <cstring>

#include "core/screen_changes.h"
#include "core/typed_number.h"
#include "dmx/artnet.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/remote.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {

// Paints the Art-Net status lights, the panel of poll replies and the two network boxes, whose
// clicks are taken in the same call that draws them. The lights read flags shared with the network
// side, and the received-packet flag is cleared as it is read. In the routing box a press stores
// an address and raises a reopen request plus the general confirmation flag. In the input box a
// press acts at once: it starts or stops the server, arms the dock mode or takes the typed number
// as the universe.
constexpr int NB_UNIVERSE_LIGHTS = 16;

bool is_universe(int u) { return u >= 0 && u < NB_UNIVERSE_LIGHTS; }

// The fill uses the same centre as the outline in diodes_artnet, so the two must move together:
// with x 100, universe 3 sits at 100 + 10 + 60 = 170. A universe outside 0 to 15 draws nothing.
void light(int universe, int x, int y, Rgba c, float alpha) {
    if (!is_universe(universe)) return;
    gfx::circle_fill(x + 10 + 20 * universe, y + 10, 5, c.WithAlpha(alpha));
}

// The boxes act only on the configuration window.
bool config_focused() { return window_focus_id == WINDOW_CONFIG; }

void request_confirmation(bool& flag) {
    flag = true;
    index_ask_confirm = true;
}

// An address from the list into a field of n bytes, cut to the field.
void copy_address(char* field, size_t n, const char* address) {
    // The precision n - 1 leaves room for the closing zero and also bounds how far the source is
    // read; a 16-byte field takes at most 15 characters. n must be at least 1, since n - 1 on an
    // unsigned zero would wrap.
    std::snprintf(field, n, "%.*s", static_cast<int>(n - 1), address);
}

// The three columns of the routing box: the chosen address, its colour, and the request that
// reopens what uses it.
struct RoutingColumn {
    int dx;
    char* chosen;
    size_t size;
    const Rgba* colour;
    bool* request;
};

} // namespace

void diodes_artnet(int x, int y) {
    petitchiffre.Print("Art-Net:", x, y);
    for (int u = 0; u < NB_UNIVERSE_LIGHTS; u++)
        gfx::circle_outline(x + 10 + 20 * u, y + 10, 5, CouleurLigne.WithAlpha(0.2f));
}

void light_temoin_universe(int universe, int x, int y) { light(universe, x, y, CouleurFader, alpha_blinker); }

void light_temoin_emission(int universe, int x, int y) { light(universe, x, y, CouleurGreen, alpha_blinker); }

void artnet_universe_lights(int x, int y) {
    diodes_artnet(x, y);
    // Reading and clearing in one step keeps a packet flagged between the two from being lost. An
    // incoming universe above 15 still uses up the flag but lights nothing.
    if (index_do_light_diode_artnet.exchange(false)) {
        light_temoin_universe(incoming_universe, x, y);
        screen_changed(); // lit for this frame only: the next one shows it out
    }
    if (do_DMX_out[DMX_KIND_ARTNET] && index_init_dmx_ok[DMX_KIND_ARTNET])
        light_temoin_emission(Univers, x, y);
}

void show_artpoll_reply(int x, int y) {
    gfx::rect_fill(x, y, 500, 250, CouleurFond.WithAlpha(0.9f), 15);
    gfx::rect_outline(x, y, 500, 250, CouleurLigne, 15);
    petitchiffre.Print("ARTPOLLREPLY from ( up to 16 devices ):", x + 10, y + 20);
    // strnlen bounds the text, so a line that fills its buffer without a closing zero is printed
    // without reading past it.
    for (int k = 0; k < POLL_REPLY_LINES; k++)
        petitchiffre.Print(std::string_view(PollReplyIs[k], strnlen(PollReplyIs[k], POLL_REPLY_LINE_SIZE)),
                           x + 10, y + 40 + 10 * k);
}

void Box_IP_routing(int x, int y) {
    const RoutingColumn columns[] = {
        {100, IP_artnet_IN, sizeof IP_artnet_IN, &CouleurFader, &index_re_init_serveur_artnet},
        {130, IP_artnet_OUT, sizeof IP_artnet_OUT, &CouleurGreen, &index_re_init_client_artnet},
        {165, IP_Stylopad, sizeof IP_Stylopad, &CouleurBlind, &index_ask_reinit_SP_client},
    };
    gfx::rect_fill(x - 10, y - 40, 200, 200, CouleurFond.WithAlpha(0.2f), 15);
    petitchiffre.Print("IP ROUTING", x, y - 30);
    petitchiffre.Print("Art-Net", x + 100, y - 30);
    petitchiffre.Print("in", x + 100, y - 15);
    petitchiffre.Print("out", x + 125, y - 15);
    petitchiffre.Print("Remoxa", x + 155, y - 25);

    const ControlBox rescan{x + 130, y - 67, 60, 20};
    const auto rescan_look = [&](ControlState c) {
        faint_box_view(rescan, 0);
        gfx::rect_outline(rescan.x, rescan.y, rescan.w, rescan.h,
                          CouleurLigne.WithAlpha(c.over ? 1.0f : 0.5f));
        petitchiffre.Print("Rescan", x + 135, y - 55);
    };
    if (widget_button(rescan, config_focused(), rescan_look)) detection_reseaux();

    for (int k = 0; k < NB_DETECTED_ADDRESSES; k++) {
        const char* address = IP_detected_dmxOUT[k];
        const size_t length = strnlen(address, ARTNET_ADDRESS_SIZE);
        petitchiffre.Print(std::string_view(address, length), x, y + 20 * k);
        // "-" and an empty line hold no address
        char row[ARTNET_ADDRESS_SIZE] = {};
        // row starts zeroed and takes at most ARTNET_ADDRESS_SIZE - 1 bytes, so it stays
        // terminated for the string comparisons below even when the source is not.
        std::memcpy(row, address, length < ARTNET_ADDRESS_SIZE ? length : ARTNET_ADDRESS_SIZE - 1);
        // strcmp gives 0 for "-" and a negative result for an empty row, while a digit sorts after
        // the dash, so a row starting with 1 counts as an address.
        const bool has_address = std::strcmp(row, "-") > 0;
        for (const RoutingColumn& c : columns) {
            const ControlBox b{x + c.dx, y + 20 * k - 10, 10, 10};
            const auto look = [&](ControlState) {
                // Without the length test an empty row would equal an empty chosen field and be
                // drawn as the current choice.
                const bool chosen = length > 0 && std::strncmp(row, c.chosen, c.size) == 0;
                if (chosen) gfx::rect_fill(b.x, b.y, b.w, b.h, *c.colour);
                gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne.WithAlpha(0.3f));
            };
            if (widget_button(b, has_address && config_focused(), look)) {
                // The new address replaces the old one at once, while the reopening is left to the
                // request flag.
                copy_address(c.chosen, c.size, row);
                request_confirmation(*c.request);
            }
        }
    }
}

void do_artnet_affect_config(int x, int y) {
    petitchiffre.Print("ArtNet IN is :", x, y);
    const ControlBox art_in{x + 140, y - 13, 50, 20};
    const auto art_in_look = [&](ControlState c) {
        const Rgba fill = allow_artnet_in ? CouleurFader : CouleurFond.WithAlpha(0.5f);
        gfx::rect_fill(art_in.x, art_in.y, art_in.w, art_in.h, fill);
        if (c.over) gfx::rect_outline(art_in.x, art_in.y, art_in.w, art_in.h, CouleurNiveau);
        if (allow_artnet_in)
            petitchiffre.Print("/On", x + 155, y);
        else
            petitchiffre.Print("/Off", x + 150, y);
    };
    if (widget_button(art_in, config_focused(), art_in_look)) {
        allow_artnet_in = !allow_artnet_in;
        if (allow_artnet_in)
            initialisation_serveur_artnet();
        else
            fermeture_serveur_artnet();
    }

    const ControlBox to_dock{x, y + 17, 100, 15};
    const auto to_dock_look = [&](ControlState) {
        const Rgba fill = CouleurBlind.WithAlpha(index_do_affect_net_to_dock ? alpha_blinker : 0.0f);
        gfx::rect_fill(to_dock.x, to_dock.y, to_dock.w, to_dock.h, fill);
        gfx::rect_outline(to_dock.x, to_dock.y, to_dock.w, to_dock.h, CouleurLigne.WithAlpha(0.7f));
        petitchiffre.Print("Affect to dock", x + 5, y + 27);
    };
    if (widget_button(to_dock, config_focused(), to_dock_look)) {
        index_do_affect_net_to_dock = !index_do_affect_net_to_dock;
        // The dock mode follows this switch both ways, so switching it off also disarms a dock
        // mode that was armed elsewhere.
        index_do_dock = index_do_affect_net_to_dock;
    }

    const ControlBox universe{x + 140, y + 25, 50, 22}; // the box drawn starts 13 pixels higher
    char text[16];
    const auto universe_look = [&](ControlState c) {
        gfx::rect_fill(universe.x, y + 12, universe.w, 25, CouleurFond.WithAlpha(0.5f));
        if (c.over) gfx::rect_outline(universe.x, y + 12, universe.w, 25, CouleurLigne.WithAlpha(0.6f));
        std::snprintf(text, sizeof text, "%d", select_artnet_to_listen);
        petitchiffre.Print(text, x + 160, y + 27);
    };
    if (widget_button(universe, config_focused(), universe_look)) {
        // The entry is emptied before the range test, so a refused number such as 16 has to be
        // typed again and the previous universe stays selected.
        const int u = typed_integer();
        reset_numeric_entry();
        if (is_universe(u))
            select_artnet_to_listen = u;
        else
            status_printf("Universe must be from 0 to 15");
    }
}
