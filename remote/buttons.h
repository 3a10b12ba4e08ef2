#pragma once
// Remote button families (Remoxa_affectation_bouton_type_is) and the pictures they name.

enum RemoteButtonFamily {
    REMOTE_BUTTON_NONE = 0,
    REMOTE_BUTTON_FADERS = 1,
    REMOTE_BUTTON_MINIFADERS = 2,
    REMOTE_BUTTON_SEQUENCE = 3,
    REMOTE_BUTTON_KEYBOARD = 4,
    REMOTE_BUTTON_BANGERS = 5,
    REMOTE_BUTTON_NAVIGATION = 6,
    REMOTE_BUTTON_DRAW = 7,
};

// A draw preset's brush (0 dot, 1 grid player) and mode (0..3) pictures; nullptr for another value.
const char* remote_brush_picture(int brush);
const char* remote_draw_mode_picture(int mode);

// The pictures a cache reload makes the device fetch, model button<n> showing picture n.
constexpr int REMOTE_CACHED_PICTURES = 85;
extern const char* const remote_cached_pictures[REMOTE_CACHED_PICTURES];
