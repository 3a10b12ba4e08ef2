// The remote's box on the network page of the configuration window: the device's address, the
// console's receive port, the device's port, the page repetitions and the picture reload, with
// the device's last address report and raw message. Painted and clicked in one pass by the
// page's painter, in the main thread.
#include "windows/remote/builder.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/names.h"
#include "core/tables/core.h"
#include "remote/link.h"
#include "remote/remote.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {
enum Field { ADDRESS, SERVER_PORT, CLIENT_PORT, ITERATIONS, RELOAD, NB_FIELDS };

// Offsets from the box origin: the label's baseline, the field's rectangle and its value's baseline.
struct FieldRow {
    const char* label;
    int label_y, x, y, w, h, value_x;
};
constexpr FieldRow rows[NB_FIELDS] = {
    {"IP:", 0, 20, -12, 110, 25, 25},         {"Server port:", 30, 75, 15, 50, 25, 80},
    {"Client port:", 60, 75, 45, 50, 25, 80}, {"Iterations:", 90, 75, 75, 50, 25, 80},
    {"Reload gfx:", 120, 75, 105, 50, 20, 0},
};

// The typed entry as a whole number in lo..hi; false for anything else (empty, letters, out of range).
bool typed_number(int lo, int hi, int* out) {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(typed, &end, 10);
    while (end && *end == ' ') end++;
    if (end == typed || (end && *end != '\0') || errno == ERANGE || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// A new address or port: the sockets are closed and opened again on it, so the link is open
// after the click whether or not it was before.
void reopen_link() {
    if (Remoxa_serveur_is_initialized == 1) fermeture_clientserveur_Remoxa();
    initialisation_clientserveur_Remoxa();
}

void take_address() {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    char* end = typed + std::strlen(typed);
    while (end > typed && end[-1] == ' ') *--end = '\0';
    // a dotted address has at most 15 characters: longer text is no address, never cut to one
    static_assert(sizeof specified_SP_ip >= sizeof "255.255.255.255");
    const size_t length = static_cast<size_t>(end - typed);
    if (length >= sizeof specified_SP_ip || !remote_device_address_ok(typed)) {
        status_printf(">>Remote: \"%s\" is not a device address (a dotted IPv4 host address)", typed);
        return;
    }
    std::memcpy(specified_SP_ip, typed, length + 1);
    reset_numeric_entry();
    reopen_link();
}

void take_port(int* port, const char* name) {
    int v = 0;
    if (!typed_number(1, 65535, &v)) {
        status_printf(">>Remote: the %s port must be a number from 1 to 65535", name);
        return;
    }
    *port = v;
    reset_numeric_entry();
    reopen_link();
}

void take_iterations() {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    const int v = std::atoi(typed);
    nbre_d_envois_de_l_info = v < 1 ? 1 : v;
    reset_numeric_entry();
}

void field_clicked(Field f) {
    switch (f) {
    case ADDRESS: take_address(); break;
    case SERVER_PORT: take_port(&serveurport_Remoxa, "server"); break;
    case CLIENT_PORT: take_port(&clientport_Remoxa, "client"); break;
    case ITERATIONS: take_iterations(); break;
    case RELOAD:
        index_ask_clear_img_remoxa = true;
        index_ask_confirm = true;
        break;
    default: break;
    }
}
} // namespace

int BoxRemoxa(int x, int y) {
    petitchiffre.Print("STYLOPAD-Remoxa", x, y - 50);
    petitpetitchiffrerouge.Print(SP_IP, x, y - 35);
    petitpetitchiffre.Print("RAW data:", x, y - 25);
    petitpetitchiffre.Print(SP_BUFFER, x, y - 15);

    char value[32];
    const bool focused = window_focus_id == WINDOW_CONFIG;
    for (int f = 0; f < NB_FIELDS; f++) {
        const FieldRow& r = rows[f];
        const ControlBox b{x + r.x, y + r.y, r.w, r.h};
        const auto look = [&](ControlState c) {
            petitchiffre.Print(r.label, x, y + r.label_y);
            gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFond.WithAlpha(0.5f), 5);
            switch (f) {
            case ADDRESS: std::snprintf(value, sizeof value, "%s", specified_SP_ip); break;
            case SERVER_PORT: std::snprintf(value, sizeof value, "%d", serveurport_Remoxa); break;
            case CLIENT_PORT: std::snprintf(value, sizeof value, "%d", clientport_Remoxa); break;
            case ITERATIONS: std::snprintf(value, sizeof value, "%d", nbre_d_envois_de_l_info); break;
            default: value[0] = '\0'; break;
            }
            if (value[0]) petitchiffre.Print(value, x + r.value_x, y + r.label_y);
            if (!focused || !c.over) return;
            if (f == RELOAD)
                gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurBlind.WithAlpha(alpha_blinker), 5);
            else
                gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 5);
        };
        if (widget_button(b, focused, look)) field_clicked(static_cast<Field>(f));
    }
    return 0;
}
