// The general and core pages of the configuration window: one row per control, each read for
// its box, its label, its value and its click. Main thread, inside the window's paint pass.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/command_hook.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
#include "storage/settings/settings_files.h"
#include "core/tables/storage.h"
#include "windows/storage/config_controls.h"
#include "windows/storage/config_window.h"
#include "core/typed_entry.h"

namespace {

// Shared by the value lambdas and do_core_config, so integers print the same way on both pages.
std::string num(int v) { return std::to_string(v); }
// The format must consume exactly one double and nothing else. The text is cut at 31 characters,
// because snprintf keeps the last of the 32 bytes for the terminator.
std::string fmt(const char* f, double v) {
    char t[32];
    std::snprintf(t, sizeof t, f, v);
    return t;
}

// What a row's click did: taken (the click consumed) or refused (left for no one, entry kept).
enum class Click { taken, refused };

// Positions are offsets from the panel origin. The two function pointers take captureless lambdas,
// so a row holds no state of its own: value reads a global and click writes it. With flash set,
// the box is filled for the frame of the click.
struct Row {
    ControlBox box;
    int label_x, label_y;
    const char* label;
    int value_x, value_y;
    std::string (*value)();
    Click (*click)();
    bool flash;
};

// Paints and clicks the rows in one pass, in table order. Within a row the order matters:
// config_box fills the box, so the value text has to come after it to stay visible, and after the
// click so that it shows the new value in the same frame.
void paint_rows(int x, int y, const Row* rows, int n, Rgba hover = CouleurLevel) {
    for (int i = 0; i < n; i++) {
        const Row& r = rows[i];
        config_text(x, y, r.label_x, r.label_y, r.label);
        const bool hit = config_box(x, y, r.box, hover);
        if (hit) {
            if (r.flash) config_flash(x, y, r.box, CouleurBlind);
            // The click is consumed only after the handler reports it taken; a refused one stays
            // fresh for whatever is tested next.
            if (r.click() == Click::taken) take_click();
        }
        config_text(x, y, r.value_x, r.value_y, r.value());
    }
}

// The typed entry, taken: the number, then the entry emptied.
int take_int() {
    // The number has to be read before the reset, which empties the entry. An empty entry reads 0,
    // so every caller must accept 0 or bring it into range.
    const int v = typed_integer();
    reset_numeric_entry();
    return v;
}
// A time in seconds: a day at most; what is no number leaves the value.
void take_time(float& t) {
    // The entry is emptied even when its value is then rejected. Negative times become 0, and NaN
    // or infinity leaves t untouched.
    const double v = typed_entry_value();
    reset_numeric_entry();
    if (std::isfinite(v)) t = static_cast<float>(v < 0 ? 0 : v > LONGEST_TIME ? LONGEST_TIME : v);
}
// A check level in the unit shown: 0..255 as typed, or 0..100 % as the smallest level not below
// 255 x p / 100 (trunc(p x 2.55) + 1 made 20 % 52 and 100 % 256).
int take_level() {
    const int p = take_int();
    // The stored level is 0..255 in both views; only the meaning of the typed number changes. In
    // the percent view 20 gives 51 and 100 gives 255.
    if (dmx_view == 1) return constrain_data_to_dmx_range(p);
    return percent_to_level(p < 0 ? 0 : p > 100 ? 100 : p);
}
// Truncation undoes the rounding up of take_level, so a typed percentage reads back unchanged: 33
// % is 84.15, stored as 85, and 85 / 2.55 = 33.3 shows 33.
std::string shown_level(int v) { return num(dmx_view == 0 ? static_cast<int>(v / 2.55) : v); }
int in_range(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// The casts let one helper serve bool and integer flags alike, since toggle works on an int.
template <class T> void flip(T& v) { v = static_cast<T>(toggle(static_cast<int>(v))); }

// Called from both the "Multicore" and the "Affect to Core" rows, so the assignment happens
// whichever of the two is set last. The range is checked here because the row stores the number as
// typed.
void assign_core_if_allowed() {
    if (index_allow_multicore && core_to_assign >= 1 && core_to_assign <= 8)
        process_assign_to_core(core_to_assign);
}

// ---- general page ----
constexpr ControlBox channel_box(int r) { return {155, 55 + 30 * r, 50, 25}; }
constexpr ControlBox cue_box(int r) { return {365, 55 + 30 * r, 50, 25}; }
// Table order is both paint and click order. A row added here needs no other change, as
// do_main_config takes the count from the array size.
const Row general_rows[] = {
    {channel_box(0), 20, 70, "Display mode:", 170, 70,
     [] { return std::string(dmx_view == 0 ? "/100" : "/255"); },
     [] {
         // Only the unit changes, not the stored check levels. Their rows come later in the table,
         // so they already print in the new unit this frame: 128 becomes 50.
         flip(dmx_view);
         return Click::taken;
     },
     true},
    {channel_box(1), 20, 100, "Default step level:", 170, 100, [] { return num(default_step_level); },
     [] {
         default_step_level = take_int();
         return Click::taken;
     },
     true},
    {channel_box(2), 20, 130, "Check channels level:", 170, 130,
     [] { return shown_level(check_channel_level); },
     [] {
         check_channel_level = take_level();
         return Click::taken;
     },
     true},
    {channel_box(3), 20, 160, "Check dimmers level:", 170, 160,
     [] { return shown_level(dimmer_check_level); },
     [] {
         dimmer_check_level = take_level();
         return Click::taken;
     },
     true},
    {channel_box(4), 20, 190, "Show Change/Mem:", 170, 190,
     [] { return std::string(on_off(index_blink_change_memories)); },
     [] {
         flip(index_blink_change_memories);
         return Click::taken;
     },
     true},
    {{155, 235, 50, 25},
     20,
     250,
     "Number of Players:",
     170,
     250,
     [] { return num(index_nbre_players_visibles); },
     [] {
         // An empty entry reads 0 and therefore sets 1 player.
         index_nbre_players_visibles = in_range(take_int(), 1, 4);
         return Click::taken;
     },
     true},
    {{155, 265, 50, 20},
     20,
     280,
     "Preload on read:",
     170,
     280,
     [] { return std::string(on_off(index_preloaded_sounds)); },
     [] {
         flip(index_preloaded_sounds);
         return Click::taken;
     },
     true},
    {cue_box(0), 235, 70, "Record Default time:", 380, 70, [] { return fmt("%g", default_time); },
     [] {
         take_time(default_time);
         return Click::taken;
     },
     false},
    {cue_box(1), 235, 100, "Bang stay-on time:", 380, 100,
     [] { return fmt("%.1f", default_time_of_the_bang); },
     [] {
         take_time(default_time_of_the_bang);
         return Click::taken;
     },
     false},
    {cue_box(2), 235, 130, "Time Unit Digits:", 380, 130,
     [] { return num(index_affichage_digit_time_unit + 1); },
     [] {
         // Stored from 0 but typed and shown from 1: typing 2 stores 1 and prints 2. An empty
         // entry gives -1, raised to 0, and prints 1.
         index_affichage_digit_time_unit = in_range(take_int() - 1, 0, 3);
         return Click::taken;
     },
     false},
    {cue_box(3), 235, 160, "Chaser View Tracks:", 380, 160, [] { return num(nbre_track_visualisables); },
     [] {
         nbre_track_visualisables = in_range(take_int(), 1, nbre_tracks_par_chaser);
         return Click::taken;
     },
     false},
    {cue_box(4), 235, 190, "GO Midi ForceMode:", 380, 190, [] { return std::string(on_off(Midi_Force_Go)); },
     [] {
         flip(Midi_Force_Go);
         return Click::taken;
     },
     false},
    {cue_box(5), 235, 220, "Cues in Preset:", 380, 220,
     [] { return num(nbre_memoires_visualisables_en_preset); },
     [] {
         nbre_memoires_visualisables_en_preset = in_range(take_int(), 5, 25);
         // The height follows from the count, so both must change together: 5 cues give 6 x 35 +
         // 215 = 425, and 25 give 1125.
         hauteur_globale_sequenciel = (nbre_memoires_visualisables_en_preset + 1) * 35 + 215;
         return Click::taken;
     },
     false},
    {cue_box(6), 235, 250, "Go Channel:", 380, 250, [] { return num(go_channel_is); },
     [] {
         const int c = take_int();
         // Whatever is_channel rejects is stored as 0, so clicking with an empty entry clears the
         // channel.
         go_channel_is = is_channel(c) ? c : 0;
         return Click::taken;
     },
     false},
    {cue_box(7), 235, 280, "Pause Channel:", 380, 280, [] { return num(pause_channel_is); },
     [] {
         const int c = take_int();
         pause_channel_is = is_channel(c) ? c : 0;
         return Click::taken;
     },
     false},
    {{525, 55, 50, 20},
     430,
     70,
     "Open Camera",
     540,
     70,
     [] { return std::string(on_off(camera_on_open)); },
     [] {
         flip(camera_on_open);
         // The flag is already flipped here, so the test sees the new state: the click opens or
         // closes the video at once as well as changing the setting.
         if (camera_on_open == 1)
             InitVideo();
         else
             CloseVideo();
         return Click::taken;
     },
     true},
    {{525, 85, 50, 20},
     430,
     100,
     "Open Arduino",
     540,
     100,
     [] { return std::string(on_off(open_arduino_on_open)); },
     [] {
         flip(open_arduino_on_open);
         return Click::taken;
     },
     true},
    {{525, 115, 50, 20},
     430,
     130,
     "Open Remoxa",
     540,
     130,
     [] { return std::string(on_off(enable_Remoxa)); },
     [] {
         flip(enable_Remoxa);
         return Click::taken;
     },
     false},
    {{525, 190, 50, 20},
     430,
     203,
     "Multicore: ",
     540,
     203,
     [] { return std::string(on_off(index_allow_multicore)); },
     [] {
         flip(index_allow_multicore);
         // Turning multicore on applies the core number already entered; turning it off fails the
         // helper's test and assigns nothing.
         assign_core_if_allowed();
         return Click::taken;
     },
     true},
    {{525, 215, 50, 20},
     430,
     228,
     "Affect to Core:",
     545,
     228,
     [] { return num(core_to_assign); },
     [] {
         core_to_assign = take_int();
         assign_core_if_allowed();
         return Click::taken;
     },
     true},
    {{525, 265, 50, 20},
     430,
     255,
     "Fader Space Width: ",
     540,
     280,
     [] { return num(LargeurEspaceFaderSize); },
     [] {
         const int w = take_int();
         // The floor of 1024 comes first and the screen width last, so the screen wins when it is
         // narrower. On a 1920 screen, 800 or an empty entry gives 1024, and 3000 gives 1920.
         LargeurEspaceFaderSize = w <= 1023 ? 1024 : w;
         if (LargeurEspaceFaderSize > largeur_ecran) LargeurEspaceFaderSize = largeur_ecran;
         return Click::taken;
     },
     true},
    {{740, 225, 50, 20},
     620,
     240,
     "EXPERT MODE: ",
     750,
     240,
     [] { return std::string(on_off(expert_mode)); },
     [] {
         flip(expert_mode);
         return Click::taken;
     },
     true},
};

// ---- core page ----
struct Limit {
    // The accepted range is 1..most. The value pointer also identifies the row in do_core_config,
    // which compares it to find the limits with side effects.
    const char* label;
    int* value;
    int most;
    int value_x;
};
// do_core_config loops over these with a literal 7, so adding or removing a row means changing
// that count too.
const Limit limits[] = {
    {"Faders", &core_user_define_nb_faders, NB_FADERS, 135},
    {"Docks", &core_user_define_nb_docks, NB_DOCKS, 140},
    {"Chasers", &core_user_define_nb_chasers, 128, 135},
    {"Tracks/Chasers", &core_user_define_nb_tracks_per_chasers, 24, 135},
    {"Gridplayers", &core_user_define_nb_gridplayers, 4, 140},
    {"Bangers", &core_user_define_nb_bangers, 128, 135},
    {"Echo", &core_user_define_nb_echo, 24, 135},
};
// The position is the index into core_do_calculations, so reordering the labels would make them
// name the wrong switches.
const char* const switch_labels[9] = {"Faders",  "CueList", "Banger",     "Trichromy", "VideoTracking",
                                      "Chasers", "Grid",    "Ch. Macros", "Echo"};

} // namespace

// Headings and underlines go first, then the expert mode highlight, then the rows that print over
// it. The panel size is not used.
int do_main_config(int x, int y, int, int) {
    config_heading(x, y, 10, 40, "Channels: ", 100, 45);
    config_heading(x, y, 10, 220, "Audio: ", 100, 225);
    // strnlen bounds the read to the array, so a name filling it without a terminator is not read
    // past its end.
    config_text(x, y, 120, 220,
                std::string(audio_device_name, strnlen(audio_device_name, sizeof audio_device_name)));
    config_heading(x, y, 225, 40, "CueList / Bangs / Chasers ", 410, 45);
    config_heading(x, y, 430, 40, "On Start", 530, 45);
    gfx::line(x + 430, y + 210, x + 500, y + 210, CouleurLigne); // under "Multicore: "
    gfx::line(x + 430, y + 260, x + 560, y + 260, CouleurLigne); // under "Fader Space Width: "
    // Painted before the rows, so a click on EXPERT MODE changes this highlight on the next frame,
    // while the row's text changes at once.
    if (expert_mode == 1)
        gfx::rect_fill(x + 740, y + 225, 50, 20, CouleurFader.WithAlpha(alpha_blinker), 7.5f);
    paint_rows(x, y, general_rows, sizeof general_rows / sizeof general_rows[0]);
    // The hook is optional. It runs after the rows, which therefore get the click first.
    if (command_hook.keyboard_mapping) command_hook.keyboard_mapping(x + 620, y + 40);
    return 0;
}

// Three blocks with different click rules, hence no use of paint_rows: limits keep a refused
// click, switches need no typed number, and rates consume the click even when refused.
int do_core_config(int x, int y, int, int) {
    config_heading(x, y, 15, 40, "Max Calculations:", 120, 50);
    for (int r = 0; r < 7; r++) {
        const Limit& l = limits[r];
        const ControlBox box{120, 60 + 30 * r, 50, 25};
        config_text(x, y, 15, 75 + 30 * r, l.label);
        // config_box has to stay on the left of the &&: it draws the box, which would vanish while
        // the entry is empty if the test came first.
        if (config_box(x, y, box, CouleurLigne) && numeric_postext > 0) {
            // Read without take_int, which would empty the entry before the value is known to be
            // accepted.
            const int v = typed_integer();
            if (v >= 1 && v <= l.most) { // a refused value leaves the click and the entry as they were
                *l.value = v;
                // A new dock limit selects dock 0 alone in every row of DockIsSelected. Dock 0
                // exists under any limit, since the least is 1, whereas a former selection could
                // lie beyond the new one.
                if (l.value == &core_user_define_nb_docks)
                    for (auto& docks : DockIsSelected)
                        for (int d = 0; d < NB_DOCKS; d++) docks[d] = d == 0;
                // The visible tracks follow the new limit up to 8: 5 shows 5, 12 shows 8.
                if (l.value == &core_user_define_nb_tracks_per_chasers)
                    nbre_track_visualisables = v > 8 ? 8 : v;
                reset_numeric_entry();
                take_click();
            }
        }
        config_text(x, y, l.value_x, 75 + 30 * r, num(*l.value));
    }
    config_heading(x, y, 200, 40, "Do Calculations:", 305, 50);
    for (int s = 0; s < 9; s++) {
        const ControlBox box{300, 60 + 25 * s, 50, 20};
        // The result is kept so that the fill can go between the box and the toggle. On the frame
        // of a click the fill still shows the old state and the text below the new one.
        const bool hit = config_box(x, y, box, CouleurLevel);
        if (core_do_calculations[s] == 1) config_flash(x, y, box, CouleurFader);
        if (hit) {
            core_do_calculations[s] = toggle(core_do_calculations[s]);
            take_click();
        }
        config_text(x, y, 200, 75 + 25 * s, switch_labels[s]);
        config_text(x, y, 310, 75 + 25 * s, core_do_calculations[s] == 1 ? "/On" : "/Off");
    }
    config_heading(x, y, 370, 40, "FPS RATE:", 485, 50);
    for (int k = 0; k < 2; k++) {
        const ControlBox box{470, 60 + 30 * k, 50, 25};
        config_text(x, y, 370, 75 + 30 * k, k == 0 ? "DMX:" : "DMX IN:");
        // As with the limits, the box must be drawn before the entry is tested.
        if (config_box(x, y, box, CouleurLevel) && numeric_postext > 0) {
            const int v = typed_integer();
            // A refused rate changes nothing but still takes the click.
            bool (*set_rate)(int) = k == 0 ? command_hook.set_engine_rate : command_hook.set_dmxin_rate;
            // The setter decides whether the rate is valid. The entry is emptied only on success,
            // so a refused number, or one typed with no setter installed, stays for correction.
            if (set_rate && set_rate(v)) reset_numeric_entry();
            take_click();
        }
        // Prints the rate in force, not the typed number, so a refused entry leaves the display
        // unchanged.
        config_text(x, y, 485, 75 + 30 * k, num(k == 0 ? BPS_RATE : dmxINrate));
    }
    return 0;
}
