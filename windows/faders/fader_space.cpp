// The faders window (906): one column per fader with its level bar, six docks, route and blend
// switches, call and lock buttons, MIDI-out lamp and catch-up, stop mark, curve box, the player
// row of the source the played dock holds, and the LFO and damper panels. One pass: painting in
// the main thread, clicking in the fast input tick, both on the one column geometry below,
// measured from the column origin (X, Y) = (x + 182 f, y).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "ui/display_strings.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {

constexpr int COLUMN_WIDTH = 182; // what a column covers when its visibility is judged
constexpr int COLUMN_PITCH = 182; // from one column's origin to the next
constexpr ControlBox ROUTE{60, -30, 10, 10, Edges::ends};
constexpr ControlBox BLEND{75, -30, 40, 10, Edges::ends};
constexpr ControlBox BLEND_LEARN{75, -30, 40, 10};
// The click box starts at the level scale's origin, where Y is 255 and Y + 255 is 0, while the
// drawn frame and FADER_LEARN lie 2 pixels lower.
constexpr ControlBox FADER{0, 0, 40, 255, Edges::ends};
constexpr ControlBox FADER_LEARN{0, 2, 40, 255}; // the drawn frame
constexpr ControlBox CALL{135, -35, 15, 15};
// Docks are 20 high and 40 apart, so their boxes cannot overlap and one press hits at most one
// dock. Dock 3 covers 120 to 140.
constexpr ControlBox dock_box(int d) { return {70, 40 * d, 50, 20, Edges::closed}; }
constexpr ControlBox MIDI_OUT{60, 240, 20, 20};
constexpr ControlBox LOCK{0, 280, 40, 27};
constexpr ControlBox LOCK_LEARN{0, 280, 40, 20};
constexpr ControlBox CURVE{-10, 410, 20, 20};
constexpr int PLAYER_Y = 410;
constexpr ControlBox PLAY{20, PLAYER_Y, 20, 20}, SEEK{45, PLAYER_Y, 20, 20}, LOOP{70, PLAYER_Y, 20, 20},
    AUTOLAUNCH{95, PLAYER_Y, 20, 20};
constexpr ControlBox SEEK_LIGHT{45, PLAYER_Y, 25, 20}; // the painter lights a little wider than the click
constexpr int DAMPER_DX = -10, DAMPER_DY = 440;

int played_dock(int f) { return constrain_int_data_to_this_range(dock_used_by_fader_is[f], 0, NB_DOCKS - 1); }
int played_kind(int f) { return DockTypeIs[f][played_dock(f)]; }
// Asked by both the painter and the click half of player_row, so a row that is not drawn takes no
// press.
bool has_player_row(int f) {
    const int k = played_kind(f);
    return k == DOCK_AUDIO_VOLUME || k == DOCK_AUDIO_PAN || k == DOCK_AUDIO_PITCH || k == DOCK_CHASER ||
           k == DOCK_GRID_PLAYER;
}

void copy_name(char* to, const char* from) {
    // strncpy fills the rest of the buffer with zeros but leaves no terminator when the source is
    // too long; the last byte is therefore set by hand, cutting the name at DOCK_NAME_SIZE - 1
    // characters. `to` must have room for DOCK_NAME_SIZE.
    std::strncpy(to, from, DOCK_NAME_SIZE - 1);
    to[DOCK_NAME_SIZE - 1] = '\0';
}

// A selected memory, chaser or grid-player dock shows the present name of its source.
void refresh_dock_name(int f, int d) {
    // An index outside its table leaves the dock's old name in place instead of reading past the
    // end.
    const int kind = DockTypeIs[f][d];
    if (kind == DOCK_MEMORY) {
        const int m = DockHasMem[f][d];
        if (m >= 0 && m < NB_MEMORIES) copy_name(DockName[f][d], descriptif_memoires[m]);
    } else if (kind == DOCK_CHASER) {
        const int c = ChaserAffectedToDck[f][d];
        if (c >= 0 && c < NB_CHASERS) copy_name(DockName[f][d], chaser_name[c]);
    } else if (kind == DOCK_GRID_PLAYER) {
        // Two steps lead to this name: the dock names a grid player, and the player names the grid
        // it has selected. Both indices are checked.
        const int p = faders_dock_grid_affectation[f][d];
        if (p < 0 || p >= NB_GRID_PLAYERS) return;
        const int g = index_grider_selected[p];
        if (g >= 0 && g < NB_GRIDS) copy_name(DockName[f][d], grider_name[g]);
    }
}

// The audio player a dock of kind 6, 7 or 8 names, 0..3, or -1.
int audio_player_of(int f, int d) {
    // Docks store audio players counted from 1, the player tables from 0: a stored 1 returns 0,
    // and a stored 0 or a number above NB_AUDIO_PLAYERS returns -1.
    int n = 0;
    switch (DockTypeIs[f][d]) {
    case DOCK_AUDIO_VOLUME: n = DockHasAudioVolume[f][d]; break;
    case DOCK_AUDIO_PAN: n = DockHasAudioPan[f][d]; break;
    case DOCK_AUDIO_PITCH: n = DockHasAudioPitch[f][d]; break;
    default: return -1;
    }
    return n >= 1 && n <= NB_AUDIO_PLAYERS ? n - 1 : -1;
}

// ---------------------------------------------------------------------------------------------
// Painter

const gfx::Rgba* kind_fill(int kind) {
    // nullptr means the kind has no colour of its own and the caller keeps its default. The audio
    // kinds are among these, as paint_docks colours them itself.
    switch (kind) {
    case DOCK_CHASER: return &CouleurGreen;
    case DOCK_GRID_PLAYER: return &CouleurBlind;
    case DOCK_FADER_GROUP: return &CouleurYellowFgroup;
    case DOCK_MOVER: return &CouleurSelection;
    case DOCK_DRAW: return &CouleurLevel;
    case DOCK_ECHO: return &Discrete8;
    case DOCK_WAVE: return &CouleurBleu2;
    default: return nullptr;
    }
}

gfx::Rgba level_fill(int f, int level) {
    // A lock hides the kind's colour. The factor 2 makes the bar reach full alpha half way up:
    // level 64 gives about 0.5, level 128 about 1.
    if (FaderLocked[f]) return CouleurLock.WithAlpha(2.0f * level / 255.0f);
    const int d = played_dock(f), kind = DockTypeIs[f][d];
    const gfx::Rgba* fill = kind_fill(kind);
    if (!fill) return CouleurFader.WithAlpha(level / 255.0f);
    bool playing = false;
    if (kind == DOCK_CHASER) {
        const int c = ChaserAffectedToDck[f][d];
        playing = c >= 0 && c < NB_CHASERS && chaser_is_playing[c];
    } else if (kind == DOCK_GRID_PLAYER) {
        const int g = faders_dock_grid_affectation[f][d];
        playing = g >= 0 && g < NB_GRID_PLAYERS && grider_is_playing[g];
    }
    // A kind with its own colour is drawn without fading by level; the bar's height alone tells
    // the level. While its chaser or grid player runs, the alpha follows the shared blinker.
    return playing ? fill->WithAlpha(alpha_blinker) : *fill;
}

template <std::size_t N> void write_number(char (&to)[N], int v) {
    // to_chars writes no terminator, so one place is held back for it. A number that does not fit
    // leaves an empty string: in a buffer of 4, 255 fits and 1000 gives "".
    const std::to_chars_result r = std::to_chars(to, to + N - 1, v);
    *(r.ec == std::errc() ? r.ptr : to) = '\0';
}

void paint_switches(int f, int X, int Y) {
    if (fader_fx_route[f] == 0)
        gfx::rect_fill(X + ROUTE.x, Y + ROUTE.y, 10, 10, CouleurFader);
    else
        gfx::rect_fill(X + ROUTE.x, Y + ROUTE.y, 10, 10, CouleurNiveau.WithAlpha(0.5f));
    gfx::rect_outline(X + ROUTE.x, Y + ROUTE.y, 10, 10, CouleurLigne.WithAlpha(0.5f));

    static const char* const labels[6] = {"", "     off", "subtract", "    add", "  screen", " exclusion"};
    const gfx::Rgba* const fills[6] = {&CouleurFader, &CouleurFond,  &CouleurRougePur,
                                       &CouleurLigne, &CouleurLevel, &CouleurBleuProcedure};
    const int mode = fader_mode_with_buffers[f];
    if (mode >= 0 && mode < 6) {
        gfx::rect_fill(X + BLEND.x, Y + BLEND.y, BLEND.w, BLEND.h, *fills[mode], 2);
        petitpetitchiffre.Print(labels[mode], X + 70, Y - 10);
    }
    gfx::rect_outline(X + BLEND.x, Y + BLEND.y, BLEND.w, BLEND.h, CouleurLigne.WithAlpha(0.3f), 2);
}

void paint_level(int X, int Y, int level, gfx::Rgba fill) {
    // The bottom stays at Y + 257, where the frame ends, and the top moves: level 255 starts at Y
    // and is 257 high, level 0 leaves a strip of 2 pixels.
    gfx::rect_fill(X, Y + 255 - level, 40, level + 2, fill, 15);
}
void paint_frame(int X, int Y, gfx::Rgba c) {
    gfx::rect_outline(X, Y + 2, 40, 255, c, 15, epaisseur_ligne_fader);
}

void paint_call_button(int f, int X, int Y) {
    gfx::rect_fill(X + CALL.x, Y + CALL.y, 15, 15, CouleurFader.WithAlpha(light_midi_do_order[f]), 4);
    // The painter itself fades the light, so its length is counted in paints: from 1 it is gone
    // after about five.
    if (light_midi_do_order[f] > 0) light_midi_do_order[f] -= 0.2f;
    petitpetitchiffre.Print("V", X + 138, Y - 25);
    gfx::rect_outline(X + CALL.x, Y + CALL.y, 15, 15, CouleurLigne, 4, epaisseur_ligne_fader);
}

// The kind label of each dock kind: its format (nullptr: none), its x from the column, the
// number it shows, in petitchiffre unless red.
struct DockLabel {
    const char* format;
    int dx;
    int (*number)(int f, int d);
    bool red = false;
};
// Indexed by the dock kind, so the rows must stay in the order of the kind values and a new kind
// needs its row at the same place. A row with a number function must hold exactly one %d, since
// paint_dock_label passes one int to its format.
const DockLabel dock_labels[NB_DOCK_KINDS] = {
    {nullptr, 0, nullptr},
    {"Color", 77, nullptr},
    {"Art-%d", 77, [](int f, int d) { return int{DockNetIs[f][d]}; }},
    {"Dmx-In", 77, nullptr},
    {"Video", 77, nullptr},
    {nullptr, 92, nullptr}, // memory: "%.1f" of its number
    {"Vol.%d", 77, [](int f, int d) { return DockHasAudioVolume[f][d]; }},
    {"Pan.%d", 77, [](int f, int d) { return DockHasAudioPan[f][d]; }},
    {"Pitch.%d", 77, [](int f, int d) { return DockHasAudioPitch[f][d]; }},
    {"-", 92, nullptr},
    {"DC.%d", 77, [](int f, int d) { return FaderDirectChan[f][d]; }},
    {"FX.%d", 77, [](int f, int d) { return ChaserAffectedToDck[f][d] + 1; }},
    {"Grid P.%d", 75, [](int f, int d) { return faders_dock_grid_affectation[f][d] + 1; }},
    {"Fgroup", 77, nullptr, true},
    {"Mover", 77, nullptr},
    {"Draw %d", 75, [](int f, int d) { return DrawAffectedToDck[f][d] + 1; }},
    {"Echo %d", 75, [](int f, int d) { return echo_affected_to_dock[f][d] + 1; }},
    {"WAVE", 75, nullptr},
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral" // the table's own formats
void paint_dock_label(int f, int d, int X, int baseline) {
    const int kind = DockTypeIs[f][d];
    if (kind >= NB_DOCK_KINDS) return;
    // Memory is tested first because its row has no format and would otherwise be skipped by the
    // next test. Rows without a number go through "%s", so a format with a %d must come with a
    // number function.
    const DockLabel& l = dock_labels[kind];
    char t[32];
    if (kind == DOCK_MEMORY)
        std::snprintf(t, sizeof t, "%s", memory_number(DockHasMem[f][d]).text);
    else if (!l.format)
        return;
    else if (l.number)
        std::snprintf(t, sizeof t, l.format, l.number(f, d));
    else
        std::snprintf(t, sizeof t, "%s", l.format);
    (l.red ? petitchiffrerouge : petitchiffre).Print(t, X + l.dx, baseline);
}
#pragma GCC diagnostic pop

void paint_docks(int f, int X, int Y, int level) {
    for (int d = 0; d < docks_in_use(); d++) {
        const ControlBox b = dock_box(d);
        const float bx = X + b.x, by = Y + b.y;
        print_int(petitpetitchiffre, d + 1, X + 55, Y + 15 + 40 * d);
        if (window_has_focus(WINDOW_FADERS) && b.over(X, Y)) show_who_is_in_dock(f, d);
        const int kind = DockTypeIs[f][d];
        if (DockIsSelected[f][d]) {
            // Layers go on in order: the plain fill, the kind's colour over it, the blink for a
            // missing memory, then label and outline, so the text and the edge stay on top.
            gfx::rect_fill(bx, by, b.w, b.h, FaderLocked[f] ? CouleurLock : CouleurFader, 8);
            refresh_dock_name(f, d);
            if (kind == DOCK_AUDIO_VOLUME || kind == DOCK_AUDIO_PAN || kind == DOCK_AUDIO_PITCH) {
                gfx::rect_fill(bx, by, b.w, b.h, CouleurNiveau, 8);
                // An audio dock recolours the level bar, which paint_column_top has already drawn;
                // the frame is drawn again because the new bar covers it.
                paint_level(X, Y, level, CouleurNiveau);
                paint_frame(X, Y, FaderLocked[f] ? CouleurLock : CouleurLigne);
            } else if (const gfx::Rgba* fill = kind_fill(kind)) {
                gfx::rect_fill(bx, by, b.w, b.h, *fill, 8);
            }
            petitpetitchiffre.Print(std::string_view(DockName[f][d], strnlen(DockName[f][d], DOCK_NAME_SIZE)),
                                    X - 5, Y - 10);
        }
        if (kind == DOCK_MEMORY) {
            const int m = DockHasMem[f][d];
            // The range test comes first and guards the table read. An unselected dock blinks too,
            // so a dock pointing at a memory that does not exist shows without being selected.
            if (m < 0 || m >= NB_MEMORIES || !MemoiresExistantes[m])
                gfx::rect_fill(bx, by, b.w, b.h, CouleurBlind.WithAlpha(alpha_blinker), 8);
        }
        paint_dock_label(f, d, X, Y + 15 + 40 * d);
        gfx::rect_outline(bx, by, b.w, b.h, CouleurLigne, 8, sizefader_epaisseur_ligne_fader);
    }
}

void paint_stop_mark(int f, int X, int Y) {
    if (!StopPosOn[f]) return;
    const int p = constrain_data_to_dmx_range(LevelStopPos[f]);
    const bool armed = ActionnateStopOn[f] == 1;
    gfx::line(X + 40, Y + 255 - p, X, Y + 255 - p, armed ? CouleurBlind : CouleurLigne);
    print_int(armed ? petitchiffrerouge : petitpetitchiffre, shown_level(p), X + 20, Y + 255 - p);
}

void paint_lock_and_midi_out(int f, int X, int Y) {
    gfx::rect_fill(X + LOCK.x, Y + LOCK.y, 40, 25, CouleurLock.WithAlpha(FaderLocked[f] ? 1.0f : 0.0f), 6);
    gfx::circle_fill(X + 70, Y + 250, 10, CouleurBlind.WithAlpha(midi_send_out[f] ? 1.0f : 0.0f));
    gfx::circle_outline(X + 70, Y + 250, 10, CouleurLigne, epaisseur_ligne_fader);
    raccrochage_midi_visuel_vertical_dmx(X, Y, MIDI_FADER_LEVEL_FIRST + f, 40, 255);
    gfx::line(X + 40, Y + 240, X + 55, Y + 240, CouleurLigne);
    gfx::line(X + 55, Y + 240, X + 65, Y + 245, CouleurLigne);
    petitchiffre.Print("Lock", X + 8, Y + 295);
    gfx::rect_outline(X + LOCK.x, Y + LOCK.y, 40, 25, CouleurLigne, 6, epaisseur_ligne_fader);
}

void paint_curve(int f, int X, int Y) {
    gfx::rect_outline(X + CURVE.x, Y + CURVE.y, 20, 20, CouleurLigne, 4, demi_epaisseur_ligne_fader);
    petitpetitchiffre.Print("C.", X - 10, Y + 420);
    print_int(petitpetitchiffre, FaderCurves[f] + 1, X, Y + 425);
}

void paint_player_row(int f, int X, int Y) {
    if (!has_player_row(f)) return;
    const int d = played_dock(f), kind = DockTypeIs[f][d];
    // `third` is the state of the row's third button: loop for a chaser or an audio player,
    // autostop for a grid player. A source outside its table leaves both off, and the row is still
    // drawn.
    bool playing = false, third = false;
    if (kind == DOCK_CHASER) {
        const int c = ChaserAffectedToDck[f][d];
        if (c >= 0 && c < NB_CHASERS) playing = chaser_is_playing[c], third = chaser_is_in_loop[c];
    } else if (kind == DOCK_GRID_PLAYER) {
        const int g = faders_dock_grid_affectation[f][d];
        if (g >= 0 && g < NB_GRID_PLAYERS) playing = grider_is_playing[g], third = grider_autostopmode[g];
    } else if (const int p = audio_player_of(f, d); p >= 0) {
        playing = player_is_playing[p], third = player_is_onloop[p];
    }
    const int y = Y + PLAYER_Y;
    play_button_view(X + PLAY.x, y, playing);
    seek_button_view(X + SEEK.x, y, fresh_click() && SEEK_LIGHT.over(X, Y));
    if (kind == DOCK_GRID_PLAYER)
        playstop_button_view(X + LOOP.x, y, third);
    else
        loop_button_view(X + LOOP.x, y, third);
    autolaunch_button_view(X + AUTOLAUNCH.x, y, autolaunch[f]);
}

void paint_learn_marks(int f, int X, int Y) {
    if (!window_has_focus(WINDOW_FADERS) || !midi_learn_armed()) return;
    // Only the first two docks have MIDI ids, down for 0 and up for 1, as dock_clicked learns
    // them; the others are not marked.
    for (int d = 0; d < 2 && d < docks_in_use(); d++) {
        const ControlBox b = dock_box(d);
        if (b.over(X, Y))
            gfx::rect_outline(X + b.x, Y + b.y, b.w, b.h, CouleurBlind, 8, sizefader_epaisseur_ligne_fader);
    }
    if (BLEND_LEARN.over(X, Y)) {
        char label[32];
        std::snprintf(label, sizeof label, "Fx mode on fader %d", f + 1);
        show_type_midi(MIDI_FADER_BLEND_FIRST + f, label);
        gfx::rect_outline(X + BLEND.x, Y + BLEND.y, BLEND.w, BLEND.h, CouleurBlind, 2);
    } else if (CALL.over(X, Y)) {
        gfx::rect_outline(X + CALL.x, Y + CALL.y, 15, 15, CouleurBlind, 4, epaisseur_ligne_fader);
    } else if (FADER_LEARN.over(X, Y)) {
        paint_frame(X, Y, CouleurBlind);
    } else if (LOCK_LEARN.over(X, Y)) {
        gfx::rect_outline(X + LOCK.x, Y + LOCK.y, 40, 25, CouleurBlind, 6, epaisseur_ligne_fader);
    }
}

// ---------------------------------------------------------------------------------------------
// The presses

template <class Flag> void ask(Flag& flag, int f, int d) {
    // Nothing is changed in the docks here. The press leaves a request flag, its fader and dock,
    // and the question for confirmation, which is raised last, when the target is already in
    // place.
    flag = 1;
    fader_selected_for_record = f;
    dock_selected_for_record = d;
    index_ask_confirm = true;
}

// Typing mode: the typed text names the dock (and the fixture of a direct channel).
void name_dock(int f, int d) {
    // The buffer starts zeroed and is copied whole, so a short name wipes what remained of a
    // longer one.
    char name[DOCK_NAME_SIZE] = {}; // what was typed, without the entry's padding blanks
    typed_entry_text(name);
    std::memcpy(DockName[f][d], name, DOCK_NAME_SIZE);
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
    // A direct channel dock also names its fixture. FIXTURE_TEXT_SIZE bytes are read from `name`,
    // so that size must not exceed DOCK_NAME_SIZE.
    if (DockTypeIs[f][d] == DOCK_DIRECT_CHANNEL && is_channel(FaderDirectChan[f][d]))
        std::memcpy(descriptif_projecteurs[FaderDirectChan[f][d]], name, FIXTURE_TEXT_SIZE);
    status_printf(">>On Master %d GIVED A NAME FOR DOCK %d ", f + 1, d + 1);
}

// Dock mode with a source armed: the first armed source asks to go into the dock.
bool affect_armed_source(int f, int d) {
    // The order of the tests is the priority when several sources are armed. Returning true tells
    // dock_clicked the press was dealt with; false lets it ask for an ordinary recording.
    if (index_direct_chan)
        ask(index_do_record_direct_ch, f, d);
    else if (index_do_fgroup)
        ask(index_do_affect_fgroup, f, d);
    else if (index_affect_time) {
        // Time is the exception in this chain: it goes into the dock at once, without a
        // confirmation, and disarms itself.
        DoTimeToDock(f, d);
        show_im_recording_a_time[0] = true;
        status_printf(">>Time affected to Master %d Dock %d", f + 1, d + 1);
        index_affect_time = false;
    } else if (index_affect_color_to_dock)
        ask(index_do_affect_color_on_faders, f, d);
    else if (index_affect_chaser_to_dock)
        ask(index_do_affect_fx, f, d);
    else if (gridplayer_to_affect_is >= 0)
        ask(index_do_affect_grid_to_fader, f, d);
    else if (index_affect_video_tracking_to_dock)
        ask(index_do_video_to_dock, f, d);
    else if (index_affect_audio_to_dock) {
        // With a player number outside the table nothing is asked, but the function still returns
        // true, so the press does not turn into a recording.
        if (player_to_affect_to_dock >= 0 && player_to_affect_to_dock < NB_AUDIO_PLAYERS)
            ask(index_do_audio_to_dock, f, d);
    } else if (index_affect_to_dock_mover)
        ask(index_do_affect_mover, f, d);
    else if (index_affect_dmxin)
        ask(index_do_dmx_to_dock, f, d);
    else if (index_do_affect_net_to_dock)
        ask(index_do_artnet_to_dock, f, d);
    else if (index_affect_draw_to_dock) {
        draw_preset_selected_for_order = draw_preset_selected;
        ask(index_do_draw_affect_to_dock, f, d);
    } else if (index_affect_echo_to_dock)
        ask(index_do_affect_echo_to_dock, f, d);
    else if (index_affect_wave_to_dock)
        ask(index_affect_wave_to_dock, f, d); // the arm flag is the request
    else
        return false;
    return true;
}

void dock_clicked(int f, int d) {
    // Two chains run one after the other. The first selects, names, records or modifies; with no
    // mode on, the dock becomes the fader's selected one. Typing outranks recording: with both on,
    // the dock is named.
    if (!index_do_dock && !index_do_modify && !index_type && !index_main_clear) {
        DockIsSelected[f][d] = 1;
        Unselect_other_docks(f, d);
    } else if (index_type) {
        name_dock(f, d);
    } else if (index_do_dock) {
        if (!affect_armed_source(f, d)) ask(index_do_record_on_faders, f, d);
    } else if (index_do_modify) {
        ask(index_do_modify_on_faders, f, d);
    }
    // This second chain adds to the first, so a report or a learning press with no other mode on
    // also selects the dock.
    if (index_do_report && !index_type && !index_do_dock && !index_do_modify)
        ask(index_do_report_on_faders, f, d);
    else if (index_main_clear)
        ask(index_do_clear_dock, f, d);
    else if (midi_learn_armed() && d < 2)
        learn((d == 0 ? MIDI_FADER_DOCK_DOWN_FIRST : MIDI_FADER_DOCK_UP_FIRST) + f);
}

// The typed curve, 1..16; anything else (empty, not a number, out of range) is 16.
int typed_curve() {
    char text[maxchar_numeric + 1];
    typed_entry_text(text);
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would turn a good
    // entry into 16.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // end == text catches an entry with no digits. "7" gives 7, "0" and "20" give 16, and "3a"
    // gives 3, as strtol stops at the first character it cannot use.
    if (end == text || errno == ERANGE || v < 1 || v > 16) return 16;
    return static_cast<int>(v);
}

void fader_dragged(int f, int X, int Y) {
    show_who_is_in_dock(f, detect_dock_used(f));
    // Outside clear mode the press is not taken, so the function runs again while the button is
    // held and the level follows the pointer, kept within the fader.
    window_set_mouse_range(X, Y, X + 40, Y + 255);
    if (index_main_clear) {
        ask(index_do_clear_on_faders, f, 0);
        // Taken, so a held button asks for the clear once.
        take_click();
        return;
    }
    // The scale is upside down on screen: the pointer at Y gives 255, at Y + 100 gives 155, at Y +
    // 255 gives 0.
    fader_level_by_hand(f, constrain_data_to_dmx_range(Y + 255 - ui_mouse_y()));
    midi_text("Fader is Ch: %d Pitch: %d Type: %s", MIDI_FADER_LEVEL_FIRST + f);
    if (midi_learn_armed()) learn(MIDI_FADER_LEVEL_FIRST + f);
}

struct PlayerButton {
    ControlBox box;
    int first_id;
    const char* label;
    int (*action)(int f);
};
int autolaunch_from_window(int f) { return fader_autolaunch_toggle(f, true); }
const PlayerButton player_buttons[] = {
    {PLAY, MIDI_FADER_PLAY_FIRST, "Play embeded", fader_player_play},
    {SEEK, MIDI_FADER_SEEK_FIRST, "Seek to Beg embedded", fader_player_seek},
    {LOOP, MIDI_FADER_LOOP_FIRST, "Loop Selected CHASER", fader_player_loop},
    {AUTOLAUNCH, MIDI_FADER_AUTOLAUNCH_FIRST, "Autolaunch Selected", autolaunch_from_window},
};

// The column's own controls: the route and blend switches, the fader, the call button, the
// docks, the MIDI out and its catch-up, the lock and the curve box.
void column_clicks(int f, int X, int Y) {
    if (pressed(ROUTE, X, Y)) {
        fader_fx_route[f] = fader_fx_route[f] ? 0 : 1;
        take_click();
    }
    if (pressed(BLEND, X, Y)) {
        if (midi_learn_armed())
            learn(MIDI_FADER_BLEND_FIRST + f);
        else
            fader_next_blend_mode(f);
        take_click();
    }
    if (pressed(FADER, X, Y)) fader_dragged(f, X, Y);
    if (pressed(CALL, X, Y)) {
        midi_text("MIDI DO ORDER BUTTON:Ch: %d Pitch: %d Type: %s", MIDI_FADER_CALL_FIRST + f);
        if (midi_learn_armed()) learn(MIDI_FADER_CALL_FIRST + f);
    }
    // Needs no press, so the name of a selected memory dock follows a renamed memory at each click
    // pass. Chaser and grid names are refreshed in paint_docks.
    for (int d = 0; d < docks_in_use(); d++)
        if (DockIsSelected[f][d] && DockTypeIs[f][d] == DOCK_MEMORY) refresh_dock_name(f, d);
    for (int d = 0; d < docks_in_use(); d++) {
        if (!pressed(dock_box(d), X, Y)) continue;
        dock_clicked(f, d);
        take_click();
    }
    if (pressed(MIDI_OUT, X, Y)) {
        midi_send_out[MIDI_FADER_LEVEL_FIRST + f] = !midi_send_out[MIDI_FADER_LEVEL_FIRST + f];
        take_click();
    }
    raccrochage_midi_logical_vertical_dmx(X, Y, MIDI_FADER_LEVEL_FIRST + f, 40, 255);
    if (pressed(LOCK, X, Y)) {
        midi_text("LOCK is Ch: %d Pitch: %d Type: %s", MIDI_FADER_LOCK_FIRST + f);
        if (midi_learn_armed())
            learn(MIDI_FADER_LOCK_FIRST + f);
        else
            fader_lock_toggle(f);
        take_click();
    }
    // The curve box answers only while index_do_dock is set. The number is read at the press and
    // parked with the request behind the confirmation.
    if (index_do_dock && pressed(CURVE, X, Y)) {
        fader_selected_for_record = f;
        curve_asked_for_fader = typed_curve();
        index_ask_curv_to_fader = true;
        index_ask_confirm = true;
        take_click();
    }
}

void paint_column_top(int f, int X, int Y) {
    // Read once, so the bar, the audio dock's repaint and the printed number agree even if the
    // fast tick moves the fader during the paint.
    const int level = Fader[f];
    if (FaderLocked[f]) print_int(petitchiffrerouge, shown_level(StateOfFaderBeforeLock[f]), X + 12, Y + 273);
    paint_switches(f, X, Y);
    gfx::line(X - 20, Y + 400, X - 20, Y - 50, CouleurLigne);
    paint_level(X, Y, level, level_fill(f, level));
    if (FaderLocked[f] && LockFader_is_FullLevel[f] && actual_master_lock == f)
        doomrouge.Print("m", X + 11, Y + 35);
    paint_frame(X, Y, CouleurLigne);
    paint_call_button(f, X, Y);
    paint_docks(f, X, Y, level);
    // Comes after the docks, since an audio dock repaints the bar and would cover the mark.
    paint_stop_mark(f, X, Y);
    write_number(string_niveau, shown_level(level));
    write_number(string_channel, f + 1);
    neuro.Print(string_niveau, X, Y - 25);
    doom.Print(string_channel, X + 70, Y - 40);
    paint_lock_and_midi_out(f, X, Y);
}

// The player row of the source the played dock holds.
void player_row(const Panel& c, int f) {
    if (c.painting()) {
        paint_player_row(f, c.x, c.y);
        return;
    }
    if (!has_player_row(f)) return;
    for (const PlayerButton& b : player_buttons) {
        if (!c.clicked(b.box)) continue;
        show_type_midi(b.first_id + f, b.label);
        if (midi_learn_armed())
            learn_solo(b.first_id + f);
        else
            b.action(f);
        take_click();
    }
}

// Column f from its origin; `whole` false leaves only its player row and damper panel, which
// take their presses even where the rest of the column is past the window's edge.
void column(const Panel& c, int f, bool whole) {
    const int X = c.x, Y = c.y;
    if (whole) {
        if (c.painting())
            paint_column_top(f, X, Y);
        else
            column_clicks(f, X, Y);
        lfo_panel_pass(moved(c, -8, 0), f);
        c.draw([&] {
            if (f < NB_DOCK_TIME_TEXTS)
                petitpetitchiffre.Print(
                    std::string_view(string_time_is_in_the_dock[f],
                                     strnlen(string_time_is_in_the_dock[f], DOCK_TIME_TEXT_SIZE)),
                    X - 20, Y + 365);
            paint_curve(f, X, Y);
        });
    }
    player_row(c, f);
    c.draw([&] { paint_learn_marks(f, X, Y); });
    damper_panel_pass(moved(c, DAMPER_DX, DAMPER_DY), f);
}

} // namespace

void faders_pass(Panel& p) {
    const int x = p.x, y = p.y;
    p.draw([&] {
        // Starts 20 pixels left of the screen so that the rounded corners on that side fall out of
        // view; the width adds the 20 back.
        gfx::rect_fill(-20, y - 80, LargeurEspaceFaderSize + 20, hauteur_ecran, CouleurFond, 15);
        if (LargeurEspaceFaderSize != largeur_ecran)
            gfx::rect_outline(-20, y - 80, LargeurEspaceFaderSize + 20, hauteur_ecran,
                              p.focused ? CouleurFader : CouleurLigne, 15, 5);
        // Keeps columns cut by the window's right edge from painting beyond it. The clip stays on
        // for the scroll bar and must be cleared at the end of the pass.
        gfx::clip_set(0, y - 80, LargeurEspaceFaderSize, hauteur_ecran);
    });
    // the columns take no press while the scroll bar is held
    if (p.painting() || (!index_moving_fader_space && p.focused))
        for (int f = 0; f < faders_in_use(); f++) {
            const int X = x + COLUMN_PITCH * f;
            // A column leaves on the left once nothing of its 182 pixels shows. On the right,
            // painting needs only its origin inside, a click the whole 40 pixels of the fader:
            // with a width of 1000, a column at 970 is painted up to the edge, but only its player
            // row and damper panel take a press, since 1010 is not below 1000.
            const bool in_view = X + COLUMN_WIDTH > 0 && (p.painting() ? X : X + 40) < LargeurEspaceFaderSize;
            if (in_view || p.clicking()) column(moved(p, COLUMN_PITCH * f, 0), f, in_view);
        }
    scroll_bar_pass(p, y - 70);
    p.draw([] { gfx::clip_clear(); });
}
