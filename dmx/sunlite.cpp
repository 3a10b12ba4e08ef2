/*
 * Loads the vendor's library at run time and sends it every request through one function pointer,
 * dasusbcommand. Opening loads the library, finds the entry point, initialises it, opens the
 * interface and reads its version and serial number; closing runs the way back. A null
 * dasusbcommand means that no library is usable, and both sending and closing test it before they
 * call. Progress and errors go to one shared status string, where each message replaces the one
 * before.
 */
#include "dmx/sunlite.h"

#include <cstdio>
#include <cstring>

#include "core/tables/dmx.h"
#include "platform/dl/dynlib.h"

namespace {
enum SunliteCommand {
    DHC_OPEN = 1,
    DHC_CLOSE = 2,
    DHC_DMXOUT = 4,
    DHC_VERSION = 7,
    DHC_INIT = 9,
    DHC_EXIT = 10,
    DHC_SERIAL = 14,
};

// fmt must hold exactly one conversion for an int, since value is the only argument passed on.
void dmx_status(const char* fmt, int value) {
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, fmt, value);
}

// Works from a half-finished open too: the handle may be null, or loaded with no entry point
// found. Both globals end null, so a second call does nothing.
void release_library() {
    dasusbcommand = nullptr;
    if (hLibSunlite) dynlib_close(hLibSunlite);
    hLibSunlite = nullptr;
}
} // namespace

bool open_sunlite() { return open_sunlite(sunlite_library_name); }

bool open_sunlite(const char* library) {
    // Opening again first closes the running library; otherwise its handle would be overwritten
    // and could no longer be released.
    if (dasusbcommand) close_sunlite();
    hLibSunlite = dynlib_open(library);
    if (!hLibSunlite) {
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                 "Impossible to load sunlite DLL");
        return false;
    }
    dasusbcommand = reinterpret_cast<DasUsbCommandFn>(dynlib_symbol(hLibSunlite, "DasUsbCommand"));
    if (!dasusbcommand) {
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                 "Impossible to Get ProcAdress DASHARD");
        release_library();
        return false;
    }
    int version = dasusbcommand(DHC_INIT, 0, nullptr);
    if (version > 0) dmx_status("Init Sunlite DLL version %d=Ok", version);
    int opened = dasusbcommand(DHC_OPEN, 0, nullptr);
    if (opened == 1)
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "Sunlite open=Ok");
    else if (opened == 0)
        dmx_status("Impossible to to open interface, is it PLUGGED ? Error: %d", opened);
    sunlite_version_number = dasusbcommand(DHC_VERSION, 0, nullptr);
    sunlite_serial_number = dasusbcommand(DHC_SERIAL, 0, nullptr);
    const int s = sunlite_serial_number;
    // Both ends of each range count: 150002 and 250000 are named SIDUI-8C, while 250001 fits no
    // range and leaves string_sunlite_is as it was.
    if (s >= 150002 && s <= 250000) {
        snprintf(string_sunlite_is, sizeof string_sunlite_is, "SIDUI-8C interface");
        index_is_siudi_8C = true;
    } else if (s >= 562173953 && s <= 562273951) {
        snprintf(string_sunlite_is, sizeof string_sunlite_is, "SIDUI-5C interface");
    } else if (s >= 61865985 && s <= 61965983) {
        snprintf(string_sunlite_is, sizeof string_sunlite_is, "SIDUI-6C interface");
    }
    if (opened != 1) { // no interface answered: let the library go, the status line keeps why
        dasusbcommand(DHC_EXIT, 0, nullptr);
        release_library();
        return false;
    }
    return true;
}

void close_sunlite() {
    if (dasusbcommand) {
        int r = dasusbcommand(DHC_CLOSE, 0, nullptr);
        if (r == 1)
            snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "Sunlite close=Ok");
        else if (r == -1)
            snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                     "Sunlite close=No / Error Command");
        else if (r == -2)
            snprintf(string_display_dmx_params, sizeof string_display_dmx_params,
                     "Sunlite close=No / Device not open");
        // Must come before release_library, as the entry point is no longer valid once the library
        // is unloaded.
        dasusbcommand(DHC_EXIT, 0, nullptr);
        snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "Sunlite close dll access=Ok");
    }
    release_library();
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, ">>Sunlite closed");
}

void sunlite_send_data(const uint8_t* block) {
    // The library's entry point takes a buffer it may write: the slots go in a copy of our own.
    static uint8_t slots[DMX_SLOTS];
    // Byte 0 of the block is skipped, so slot 1 lands in slots[0]. The block must hold at least
    // DMX_SLOTS + 1 bytes.
    memcpy(slots, &block[1], DMX_SLOTS);
    if (dasusbcommand) dasusbcommand(DHC_DMXOUT, DMX_SLOTS, slots);
}

void Receive_sunlite_dmxIN() { memcpy(&dmxIN[2], dmxINsunlite, 511); }
