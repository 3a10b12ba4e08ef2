// The audio window 919: the folder and its list, one strip per visible player and the panel
// that puts a player's volume, pan or pitch on a fader dock. One pass (painting: main thread;
// clicking: fast input tick) reads the same area tables below.
#include "windows/media/windows.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "windows/media/media_midi_info.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

using gfx::Rgba;

namespace {
// The stored count is clamped to 1..4, so 0 gives 1 and 7 gives 4. The frame's height, the list's
// length and the strip and dock loops all build on this result.
int visible_players() {
    return index_nbre_players_visibles < 1   ? 1
           : index_nbre_players_visibles > 4 ? 4
                                             : index_nbre_players_visibles;
}

// ---- Strip buttons: one row each, for paint, learn and click ----
enum class Lit { none, playing, loop, cue_loop, autoload, autopause, edit };
// A row describes one button for every player: the player index is added to midi_first and picks
// the element of flash. The look tests act_load first, then label, then icon, so a row with a
// label needs no icon.
struct StripButton {
    ControlBox area;
    int midi_first;    // id of player 0; the player is added; -1 none
    const char* info;  // info line format, nullptr none
    const char* label; // drawn label, nullptr for a picture
    Lit lit;
    bool* flash; // flash flag of the MIDI action, nullptr none
    void (*act)(int p);
    void (*icon)(int x, int y, bool on) = nullptr; // for a picture: its painter, 20 x 20
};

// Works in edit mode only. The cue is set on the player, then player_seek_position is copied to
// the "in" column (0) of the list entry the file came from. The range check skips that copy when
// the player's file has no valid entry, while the player still gets its cue.
void act_cue_in(int p) {
    if (!index_edit_audio) return;
    audio_set_cue_in(p);
    const int e = player_has_file_coming_from_pos[p];
    if (e >= 0 && e < AUDIO_FOLDER_ENTRIES) audiofile_cue_in_out_pos[e][0] = player_seek_position[p];
}
// The twin of act_cue_in for column 1, but the value copied is player_loop_out_position, not the
// seek position. It is read after audio_set_cue_out has run.
void act_cue_out(int p) {
    if (!index_edit_audio) return;
    audio_set_cue_out(p);
    const int e = player_has_file_coming_from_pos[p];
    if (e >= 0 && e < AUDIO_FOLDER_ENTRIES) audiofile_cue_in_out_pos[e][1] = player_loop_out_position[p];
}
// With nothing typed the button steps to the next file; with a typed number it loads that entry of
// the list.
void act_load(int p) {
    if (numeric_postext == 0) {
        audio_next_file(p);
        return;
    }
    const int n = std::atoi(numeric);
    // Text without a leading number gives 0 from atoi, so it is refused like 0 and 127. The return
    // comes before the reset, which keeps the entry for correction.
    if (n < 1 || n > 126) return; // stays typed
    audio_load_entry(p, n);
    reset_numeric_entry();
}

// Areas are relative to the strip's origin. The order matters: strip_pass walks the rows from
// first to last and finds the two cue rows by index.
const StripButton strip_buttons[] = {
    {ControlBox::span(0, 20, 30, 50), MIDI_AUDIO_PLAY_FIRST, "Play Player %d is Ch: %d Pitch: %d Typ: %s",
     nullptr, Lit::playing, nullptr, audio_play_stop, playstop_button_view},
    {ControlBox::span(25, 45, 30, 50), MIDI_AUDIO_SEEK_START_FIRST,
     "Play Player %d is Ch: %d Pitch: %d Typ: %s", nullptr, Lit::none, midi_show_flash_seektouch,
     audio_seek_to_start, seek_button_view},
    {ControlBox::span(50, 70, 30, 50), MIDI_AUDIO_LOOP_FIRST, "Loop Player %d is Ch: %d Pitch: %d Typ: %s",
     nullptr, Lit::loop, nullptr, audio_loop_toggle, loop_button_view},
    {ControlBox::span(75, 95, 30, 50), MIDI_AUDIO_SEEK_END_FIRST, "SeekToEnd %d is Ch: %d Pitch: %d Typ: %s",
     nullptr, Lit::none, nullptr, audio_seek_to_end, seek_end_button_view},
    {ControlBox::span(0, 28, 60, 76), MIDI_AUDIO_BACKWARD_FIRST,
     "Backward Player %d is Ch: %d Pitch: %d Typ: %s", "<<", Lit::none, midi_show_flash_backwardtouch,
     audio_backward},
    {ControlBox::span(35, 63, 60, 76), MIDI_AUDIO_FORWARD_FIRST,
     "Forward Player %d is Ch: %d Pitch: %d Typ: %s", ">>", Lit::none, midi_show_flash_forwardtouch,
     audio_forward},
    {ControlBox::span(0, 45, 85, 101), MIDI_AUDIO_PREVIOUS_FIRST, nullptr, "PREV", Lit::none, nullptr,
     audio_previous_file},
    {ControlBox::span(50, 95, 85, 101), MIDI_AUDIO_NEXT_FIRST, nullptr, "NEXT", Lit::none, nullptr,
     audio_next_file},
    {ControlBox::span(70, 110, 55, 80), MIDI_AUDIO_LOAD_FIRST,
     "LOAD FILE Player %d is Ch: %d Pitch: %d Typ: %s", nullptr, Lit::none, nullptr, act_load},
    {ControlBox::span(0, 28, 110, 126), MIDI_AUDIO_AUTOLOAD_FIRST,
     "AUTOLOAD Player %d is Ch: %d Pitch: %d Typ: %s", "A.L", Lit::autoload, nullptr, audio_autoload_toggle},
    {ControlBox::span(35, 75, 110, 126), MIDI_AUDIO_AUTOPAUSE_FIRST,
     "AUTOSTOP Player %d is Ch: %d Pitch: %d Typ: %s", "A.PAUSE", Lit::autopause, nullptr,
     audio_autopause_toggle},
    {ControlBox::span(210, 240, 0, 20), MIDI_AUDIO_CUE_IN_FIRST,
     "SetCueIn Player %d is Ch: %d Pitch: %d Typ: %s", "in", Lit::none, midi_show_flash_cueIntouch,
     act_cue_in},
    {ControlBox::span(235, 255, 0, 20), MIDI_AUDIO_CUE_OUT_FIRST,
     "SetCueOut Player %d is Ch: %d Pitch: %d Typ: %s", "out", Lit::none, midi_show_flash_cueOuttouch,
     act_cue_out},
    {ControlBox::span(260, 280, 0, 20), MIDI_AUDIO_CUE_LOOP_FIRST,
     "SetCueOut Player %d is Ch: %d Pitch: %d Typ: %s", "cue", Lit::cue_loop, nullptr, audio_cue_loop_toggle},
    {ControlBox::span(210, 230, 30, 50), MIDI_AUDIO_SEEK_CUE_FIRST,
     "SetCueOut Player %d is Ch: %d Pitch: %d Typ: %s", nullptr, Lit::none, midi_show_flash_cueSeektouch,
     audio_seek_to_cue_in, seek_cue_in_button_view},
};
// Indexes in strip_buttons, counted from 0: a row added or removed before them must change these
// too. The two areas share x 235 to 240, where strip_pass runs both actions for one press.
constexpr int CUE_IN_ROW = 11, CUE_OUT_ROW = 12;

const ControlBox file_box = ControlBox::span(0, 200, 0, 20);
const ControlBox volume_fader = ControlBox::span(290, 310, -1, 128); // 0..127 with both ends
const ControlBox midi_out_box = ControlBox::span(320, 332, 112, 126);
constexpr int TRACK_X = 130, PAN_Y = 85, PITCH_Y = 110;
// The press area is larger than the painted knob, which is 10 pixels wide around TRACK_X + v. For
// v = 64 the knob covers 189 to 199 and this box 184 to 214.
ControlBox handle(int v, int y) { return ControlBox::span(120 + v, 150 + v, y, y + 10); }

// Window parts.
const ControlBox folder_box = ControlBox::span(350, 590, 10, 40);
const ControlBox rescan_button = ControlBox::span(230, 280, 10, 30);
const ControlBox edit_button = ControlBox::span(230, 280, 40, 60);
const ControlBox minus_button = ControlBox::span(558, 582, 53, 77);
// Moves down with the list, which grows by 120 pixels per visible player: y 113 to 125 for one
// player, 473 to 485 for four.
ControlBox plus_button(int n) { return ControlBox::span(558, 582, 120 * n - 7, 120 * n + 5); }
// Rows count from 1 and lie 20 pixels apart, so row 1 covers y 53 to 68.
ControlBox list_row(int i) { return ControlBox::span(355, 505, 33 + 20 * i, 48 + 20 * i); }
ControlBox affect_button(int n) { return ControlBox::span(440, 580, 55 + 120 * n, 75 + 120 * n); }
// n is the number of visible players, p the column and t the row (0 volume, 1 pan, 2 pitch). With
// n = 2, p = 1 and t = 2 the box spans x 490 to 510 and y 370 to 385.
ControlBox choice_box(int n, int p, int t) {
    return ControlBox::span(460 + 30 * p, 480 + 30 * p, 90 + 120 * n + 20 * t, 105 + 120 * n + 20 * t);
}
constexpr int LIST_LAST_ENTRY = 126; // entry 127 is never shown
// The highest scroll position. With four players the list has rows 1 to 23, so the last row then
// shows entry 103 + 23 = 126, which is LIST_LAST_ENTRY.
constexpr int LINE_AUDIO_MAX = 103;

// Reads the live state at each paint, so a button follows changes made by MIDI or by the player
// itself. Lit::none falls to the default and stays dark; edit is one state for the whole window
// and ignores p.
bool lit(Lit l, int p) {
    switch (l) {
    case Lit::playing: return player_is_playing[p];
    case Lit::loop: return player_is_onloop[p];
    case Lit::cue_loop: return player_is_onloopCue[p];
    case Lit::autoload: return audio_autoload[p];
    case Lit::autopause: return audio_autopause[p];
    case Lit::edit: return index_edit_audio;
    default: return false;
    }
}

// A strip button's click: its info line, then learn or its operation.
void strip_button_click(const StripButton& b, int p) {
    const int id = b.midi_first + p;
    // The info line is written before the learn test, so a press that learns updates the text as
    // well.
    if (b.info) media_midi_info(b.info, p, id, true);
    // A true result means the press went to MIDI learn, so the button's operation must not run
    // too.
    if (media_midi_learn(id)) return;
    b.act(p);
}

// A slider value from the pointer, for a handle or the fader: learn, or the value stored.
void slider_pan_pitch(int sx, int p, int id, bool pitch) {
    media_midi_info(pitch ? "PitchPlayer %d  is Ch: %d Pitch: %d Typ: %s"
                          : "PanPlayer %d is Ch: %d Pitch: %d Typ: %s",
                    p, id, true);
    if (media_midi_learn(id)) return;
    int* table = pitch ? player_pitch : player_pan;
    // A player that is not ignited keeps its pan and pitch; the press still updates the info line
    // and reaches the feedback call below.
    if (player_ignited[p]) {
        // The pointer's distance from the track's start is the value: with sx = 100 the track
        // starts at 230, so a pointer at 294 gives 64. The clamp keeps 1..127, so a press cannot
        // set 0.
        int v = ui_mouse_x() - (sx + TRACK_X);
        v = v < 1 ? 1 : v > 127 ? 127 : v;
        if (pitch)
            audio_set_pitch(p, v);
        else
            audio_set_pan(p, v);
    }
    // Sends the table's value rather than the pointer's, read after the setter. For a player that
    // is not ignited this repeats the value it already had.
    set_midi_value_with_feedback(id, table[p]);
}

// A catch-up toggle of a pan or pitch track: drawn, or flipped by a press.
void catch_up(const Panel& s, int dy, int id) {
    if (s.painting())
        raccrochage_midi_visuel_horizontal_audio(s.x + TRACK_X, s.y + dy, id, 127, 0);
    else
        raccrochage_midi_logical_horizontal_audio(s.x + TRACK_X, s.y + dy, id, 127, 0);
}

// Runs at paint time. A lit state and a MIDI flash give the same colour; in learn mode the box
// under the pointer gets an outline to show what a press would assign.
void strip_button_look(const Panel& s, const StripButton& b, int p, ControlState st) {
    bool flash = false;
    if (b.flash && b.flash[p]) {
        flash = true;
        // Painting consumes the flag, so one MIDI action lights the button for one paint pass.
        // Another reader that cleared it first would lose the flash.
        b.flash[p] = false; // shown once
    }
    const bool on = lit(b.lit, p);
    const ControlBox& a = b.area;
    // The load button is recognised by its function, not by its row. Giving it another act would
    // drop the entry number, as its row has neither label nor icon.
    if (b.act == act_load) { // the load box shows the file's entry
        s.fill(a, CouleurFond.WithAlpha(0.6f), 4);
        s.outline(a, CouleurLigne, 4);
        s.print_int(petitchiffre, player_has_file_coming_from_pos[p], 80, 72);
    } else if (b.label) {
        s.fill(a, on || flash ? CouleurBlind : CouleurFond.WithAlpha(0.6f), 4);
        s.outline(a, CouleurLigne, 4);
        // smaller where the box is narrow ("A.PAUSE", "out")
        gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, b.label, s.x + a.x + 3,
                          s.y + a.y + a.h / 2 + 4, a.w - 3);
    } else if (b.icon) {
        b.icon(s.x + a.x, s.y + a.y, on || flash);
    }
    if (s.learning && s.focused && st.over) s.outline(a, CouleurBlind);
}

// The pan and pitch tracks, 127 pixels from strip x + 130: a press on a handle sets the value
// from the pointer and leaves the press for a drag.
void strip_tracks(const Panel& s, int p) {
    struct Track {
        int y, value;
        const char* text;
        int id;
        bool pitch;
    };
    // Values are copied before the loop, so a press is tested against the handle where it stood
    // when the pass began.
    const Track tracks[2] = {{PAN_Y, player_pan[p], string_pan[p], MIDI_AUDIO_PAN_FIRST + p, false},
                             {PITCH_Y, player_pitch[p], string_pitch[p], MIDI_AUDIO_PITCH_FIRST + p, true}};
    for (const Track& t : tracks) {
        const ControlBox h = handle(t.value, t.y);
        // A clicking pass stops here for each track: the gfx calls below draw directly and belong
        // to painting.
        if (s.clicking()) {
            if (fresh_click() && s.over(h)) slider_pan_pitch(s.x, p, t.id, t.pitch);
            continue;
        }
        gfx::line(s.x + TRACK_X, s.y + t.y + 5, s.x + TRACK_X + 127, s.y + t.y + 5, CouleurLigne);
        // Centred on the value's point, 5 pixels to each side, so at 0 and 127 the knob overhangs
        // the ends of the line.
        s.fill({TRACK_X + t.value - 5, t.y, 10, 10}, CouleurFader);
        s.print(petitchiffre, t.text, 120, t.y - 2);
        // the value ends the label's line, clear of the catch-up marks past the track's end
        char text[16];
        std::snprintf(text, sizeof text, "%d", t.value);
        gfx::print_right(petitchiffre, text, s.x + TRACK_X, s.y + t.y - 2, 127);
        if (s.learning && s.focused && s.over(h)) s.outline(h, CouleurBlind);
    }
    catch_up(s, 100, MIDI_AUDIO_PAN_FIRST + p);
    catch_up(s, 80, MIDI_AUDIO_PITCH_FIRST + p);
}

// The volume fader, 0..127 from the strip's top: a press sets it and is left for a drag.
void strip_volume(const Panel& s, int p) {
    const int vol_id = MIDI_AUDIO_VOLUME_FIRST + p;
    const int fx = 290;
    if (s.clicking() && fresh_click() && s.over(volume_fader)) {
        media_midi_info("VolumePlayer %d is Ch: %d Pitch: %d Typ: %s", p, vol_id, true);
        if (!media_midi_learn(vol_id)) {
            // The top of the strip is 127 and y + 127 is 0: with the strip at y = 70 a pointer at
            // 97 gives 100. The clamp is needed because the press area reaches one pixel past each
            // end.
            const int v = std::clamp(s.y + 127 - ui_mouse_y(), 0, 127);
            // Unlike pan and pitch, the level is stored even when the player is not ignited; just
            // the call to the audio side waits for that.
            player_niveauson[p] = v;
            if (player_ignited[p]) audio_set_volume(p, v);
        }
    }
    const int v = player_niveauson[p];
    // The bar grows upwards from y 127: a level of 100 fills y 27 to 127, and 0 has no height.
    s.fill({fx, 127 - v, 20, v},
           s.learning && s.focused && s.over(volume_fader) ? CouleurBlind : CouleurFader);
    s.outline({fx, 0, 20, 127}, CouleurLigne, 0, 1);
    s.print(petitchiffre, string_niveauson[p], fx + 22, 10);
    s.print_int(petitchiffre, v, fx + 22, 20);
    s.button(
        midi_out_box, true,
        [&](ControlState) {
            if (midi_send_out[vol_id]) gfx::circle_fill(s.x + fx + 37, s.y + 117, 7, CouleurBlind);
            gfx::circle_outline(s.x + fx + 37, s.y + 117, 7, CouleurLigne);
        },
        [&] {
            // The volume's flag decides for all three controls. Pan and pitch take its new value
            // instead of being flipped themselves, so one press brings them back in step if they
            // differed.
            const bool on = !midi_send_out[vol_id];
            midi_send_out[vol_id] = on;
            midi_send_out[MIDI_AUDIO_PAN_FIRST + p] = on;
            midi_send_out[MIDI_AUDIO_PITCH_FIRST + p] = on;
        });
    if (s.painting())
        raccrochage_midi_visuel_vertical(s.x + fx, s.y, vol_id, 20, 127);
    else
        raccrochage_midi_logical_vertical(s.x + fx, s.y, vol_id, 20, 127);
}

// One player's strip, the Panel at the strip's origin.
void strip_pass(const Panel& s, int p) {
    // Coordinates from here on are relative to the strip. The same calls serve painting and
    // clicking, so a control that moves needs no second edit elsewhere.
    s.fill({0, 0, 340, 135}, CouleurBleuProcedure.WithAlpha(0.7f));
    s.button(
        file_box, true, [&](ControlState) { s.fill(file_box, CouleurConfig.WithAlpha(0.8f)); },
        [p] { AffectSoundFile(p); });
    s.draw([&] {
        char text[96];
        // Players are indexed from 0 but shown from 1. snprintf cuts a name that does not fit the
        // 96 bytes.
        std::snprintf(text, sizeof text, "%d %s", p + 1, sound_files[p]);
        petitchiffre.Print(text, s.x + 5, s.y + 14);
    });
    // two lines 10 pixels apart: in the 10-pixel face, so that they do not touch
    s.print(petitpetitchiffre, time_is_for_filePos[p], 120, 40);
    s.print(petitpetitchiffre, time_is_for_fileTotal[p], 120, 50);
    s.print(petitpetitchiffre, time_is_for_fileCueIn[p], 234, 40);
    s.print(petitpetitchiffre, time_is_for_fileCueOut[p], 234, 50);
    for (int i = 0; i < static_cast<int>(std::size(strip_buttons)); i++) {
        const StripButton& b = strip_buttons[i];
        s.button(
            b.area, true, [&](ControlState st) { strip_button_look(s, b, p, st); },
            [&] {
                strip_button_click(b, p);
                // the overlap of "in" and "out" does both, cue in first
                if (i == CUE_IN_ROW && s.over(strip_buttons[CUE_OUT_ROW].area))
                    strip_button_click(strip_buttons[CUE_OUT_ROW], p);
            });
    }
    strip_tracks(s, p);
    strip_volume(s, p);
}

// A button of the folder column: its box filled, outlined and labelled.
void labelled_look(const Panel& p, const ControlBox& b, const char* label, gfx::Rgba fill) {
    p.fill(b, fill);
    p.outline(b, CouleurLigne);
    p.print(petitchiffre, label, b.x + 5, b.y + 14);
}

// The list's scroll buttons: a circle of radius 12 centred at (570, cy) in its box.
void scroll_button(const Panel& p, const ControlBox& b, int cy, const char* sign, int step) {
    p.button(
        b, true,
        [&](ControlState st) {
            // The gfx calls take screen coordinates, so the panel's origin is added here; the box
            // b stays relative to the panel.
            const float cx = p.x + 570, y = p.y + cy;
            gfx::circle_fill(cx, y, 12, st.over ? CouleurSurvol : CouleurFond);
            gfx::circle_outline(cx, y, 12, CouleurLigne);
            petitchiffre.Print(sign, cx - 3, y + 4);
        },
        [step] { line_audio = std::clamp(line_audio + step, 0, LINE_AUDIO_MAX); });
}

// Row i of the folder's list; one past the list's end takes its press and does nothing.
void list_row_pass(const Panel& p, int i) {
    // Since i starts at 1, an unscrolled list begins with entry 1, and entry 0 does not appear.
    const int e = line_audio + i;
    const bool listed = e <= LIST_LAST_ENTRY;
    const ControlBox row = list_row(i);
    const auto look = [&](ControlState st) {
        if (!listed) return;
        // Both index and name must match. If a rescan puts another file at the same entry, the
        // highlight goes instead of marking the wrong file.
        const bool selected =
            e == audiofile_selected && std::strcmp(list_audio_files[e], audiofile_name) == 0;
        if (selected)
            p.fill(row, CouleurBlind);
        else if (i % 2 == 0)
            p.fill(row, CouleurFond.WithAlpha(0.5f));
        if (st.over) p.outline(row, CouleurLigne);
        p.print_int(petitpetitchiffre, e, 360, 45 + 20 * i);
        // Long names are cut at 230 pixels. The clip must be cleared after the name, or it would
        // also cut whatever is painted next.
        gfx::clip_set(p.x + 375, p.y + 30 + 20 * i, 230, 20);
        p.print(petitchiffre, list_audio_files[e], 375, 45 + 20 * i);
        gfx::clip_clear();
    };
    p.button(row, true, look, [&] {
        if (!listed) return;
        // Index and name are stored together because the highlight compares both; changing one
        // alone would leave no row marked.
        audiofile_selected = e;
        std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[e]);
    });
}

// The dock choice: AFFECT TO DOCK, then a player's volume, pan or pitch.
void dock_choice(const Panel& p, int n) {
    const ControlBox affect = affect_button(n);
    p.button(
        affect, true,
        [&](ControlState) {
            p.fill(affect, index_affect_audio_to_dock ? CouleurFader : CouleurFond);
            p.outline(affect, CouleurLigne);
            p.print(petitchiffre, "AFFECT TO DOCK", affect.x + 10, affect.y + 14);
        },
        [] {
            // The mode is set after the resets, so that they cannot undo it. Leaving the mode
            // relies on reset_index_actions to clear the flag.
            if (!index_affect_audio_to_dock) {
                reset_index_actions();
                reset_indexs_confirmation();
                index_affect_audio_to_dock = true;
            } else {
                reset_index_actions();
            }
            // Copied after either branch, so index_do_dock follows whatever state the resets left.
            index_do_dock = index_affect_audio_to_dock;
        });
    const char* kinds[3] = {"Volume", "Pan", "Pitch"};
    for (int t = 0; t < 3; t++) p.print(petitchiffre, kinds[t], 400, 100 + 20 * t + 120 * n);
    // One column per visible player and three boxes in each. A press counts only while AFFECT TO
    // DOCK is on, but the current choice stays filled when it is off.
    for (int pl = 0; pl < n; pl++) {
        p.print_int(petitchiffre, pl + 1, 465 + 30 * pl, 85 + 120 * n);
        for (int t = 0; t < 3; t++) {
            const ControlBox box = choice_box(n, pl, t);
            // a choice leaves the press
            if (p.clicking() && index_affect_audio_to_dock && fresh_click() && p.over(box))
                player_to_affect_to_dock = pl, audio_type_for_dock_affectation_is = t;
            if (player_to_affect_to_dock == pl && audio_type_for_dock_affectation_is == t)
                p.fill(box, CouleurFader);
            p.outline(box, CouleurLigne);
        }
    }
}
} // namespace

void audio_pass(Panel& p) {
    // Read once, so that the frame, list, strips and dock choice of one pass agree even if the
    // count changes meanwhile.
    const int n = visible_players();
    // The height leaves room for both columns. With four players it is 630 and the last strip ends
    // at 70 + 420 + 135 = 625; with one it is 270 and the last dock box ends at 265.
    const ControlBox frame{0, 0, 600, 150 + 120 * n};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, 1);
    p.print(neuro, "AudioPlayers", 80, 30);
    p.button(
        folder_box, true,
        [&](ControlState st) {
            p.fill(folder_box, CouleurSurvol);
            if (st.over) p.outline(folder_box, CouleurLigne);
        },
        [] {
            // The press is ignored unless index_type is on. It then just raises the request and
            // the confirmation flag; no folder is opened or changed here.
            if (!index_type) return;
            index_do_ask_call_audio_folder = true;
            index_ask_confirm = true;
        });
    p.print(petitchiffre, audio_folder, 365, 25);
    p.fill({350, 45, 240, 120 * n}, CouleurConfig.WithAlpha(0.7f));
    // Six rows of 20 pixels fill the 120 each player adds, less one: 5 rows for one player, 23 for
    // four.
    for (int i = 1; i <= 6 * n - 1; i++) list_row_pass(p, i);
    p.button(
        rescan_button, true,
        [&](ControlState st) {
            labelled_look(p, rescan_button, "rescan!", st.over ? CouleurSurvol : CouleurFond);
        },
        [] {
            // The scan comes first because cue points are held per list entry, and the entries
            // must be in place before their cues are loaded.
            scan_audiofolder();
            Load_audiofiles_cues();
        });
    // This mode also gates the "in" and "out" buttons of the strips, which do nothing while it is
    // off.
    p.toggle(edit_button, index_edit_audio, [&](ControlState) {
        labelled_look(p, edit_button, "EDIT", index_edit_audio ? CouleurFader : CouleurFond);
    });
    scroll_button(p, minus_button, 65, "-", -1);
    scroll_button(p, plus_button(n), 120 * n, "+", 1);
    for (int pl = 0; pl < n; pl++) {
        // Strips lie 140 pixels apart, so player index 2 starts at y 350. Focus, learn state and
        // mode are passed on, so that a strip paints or clicks in step with the window.
        const Panel strip{p.x + 5, p.y + 70 + 140 * pl, p.id, p.focused, p.learning, p.mode};
        strip_pass(strip, pl);
    }
    dock_choice(p, n);
}
