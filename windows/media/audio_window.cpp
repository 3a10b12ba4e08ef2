// The audio window 919: the folder and its list, one strip per visible player and the panel
// that puts a player's volume, pan or pitch on a fader dock. The painter (main thread) and the
// click logic (fast input tick) read the same area tables below.
#include "windows/media/windows.h"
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
bool fresh() { return mouse_released == 0; }
void consume() { take_click(); }

int visible_players() {
    return index_nbre_players_visibles < 1   ? 1
           : index_nbre_players_visibles > 4 ? 4
                                             : index_nbre_players_visibles;
}

// ---- Strip buttons: one row each, for paint, learn and click ----
enum class Lit { none, playing, loop, cue_loop, autoload, autopause, edit };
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

void act_cue_in(int p) {
    if (!index_edit_audio) return;
    audio_set_cue_in(p);
    const int e = player_has_file_coming_from_pos[p];
    if (e >= 0 && e < AUDIO_FOLDER_ENTRIES) audiofile_cue_in_out_pos[e][0] = player_seek_position[p];
}
void act_cue_out(int p) {
    if (!index_edit_audio) return;
    audio_set_cue_out(p);
    const int e = player_has_file_coming_from_pos[p];
    if (e >= 0 && e < AUDIO_FOLDER_ENTRIES) audiofile_cue_in_out_pos[e][1] = player_loop_out_position[p];
}
void act_load(int p) {
    if (numeric_postext == 0) {
        audio_next_file(p);
        return;
    }
    const int n = std::atoi(numeric);
    if (n < 1 || n > 126) return; // stays typed
    audio_load_entry(p, n);
    reset_numeric_entry();
}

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
constexpr int CUE_IN_ROW = 11, CUE_OUT_ROW = 12;

const ControlBox file_box = ControlBox::span(0, 200, 0, 20);
const ControlBox volume_fader = ControlBox::span(290, 310, -1, 128); // 0..127 with both ends
const ControlBox midi_out_box = ControlBox::span(320, 332, 112, 126);
constexpr int TRACK_X = 130, PAN_Y = 85, PITCH_Y = 110;
ControlBox handle(int v, int y) { return ControlBox::span(120 + v, 150 + v, y, y + 10); }

// Window parts.
const ControlBox folder_box = ControlBox::span(350, 590, 10, 40);
const ControlBox rescan_button = ControlBox::span(230, 280, 10, 30);
const ControlBox edit_button = ControlBox::span(230, 280, 40, 60);
const ControlBox minus_button = ControlBox::span(558, 582, 53, 77);
ControlBox plus_button(int n) { return ControlBox::span(558, 582, 120 * n - 7, 120 * n + 5); }
ControlBox list_row(int i) { return ControlBox::span(355, 505, 33 + 20 * i, 48 + 20 * i); }
ControlBox affect_button(int n) { return ControlBox::span(440, 580, 55 + 120 * n, 75 + 120 * n); }
ControlBox choice_box(int n, int p, int t) {
    return ControlBox::span(460 + 30 * p, 480 + 30 * p, 90 + 120 * n + 20 * t, 105 + 120 * n + 20 * t);
}
constexpr int LIST_LAST_ENTRY = 126; // entry 127 is never shown
constexpr int LINE_AUDIO_MAX = 103;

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
    if (b.info) media_midi_info(b.info, p, id, true);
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
    if (player_ignited[p]) {
        int v = ui_mouse_x() - (sx + TRACK_X);
        v = v < 1 ? 1 : v > 127 ? 127 : v;
        if (pitch)
            audio_set_pitch(p, v);
        else
            audio_set_pan(p, v);
    }
    set_midi_value_with_feedback(id, table[p]);
}

void logic_strip(int sx, int sy, int p) {
    if (fresh() && file_box.over(sx, sy)) {
        consume();
        AffectSoundFile(p);
    }
    for (int i = 0; i < (int)(sizeof strip_buttons / sizeof strip_buttons[0]); i++) {
        const StripButton& b = strip_buttons[i];
        if (!fresh() || !b.area.over(sx, sy)) continue;
        strip_button_click(b, p);
        // the overlap of "in" and "out" does both, cue in first
        if (i == CUE_IN_ROW && strip_buttons[CUE_OUT_ROW].area.over(sx, sy))
            strip_button_click(strip_buttons[CUE_OUT_ROW], p);
        consume();
    }
    // sliders and the fader follow the pointer: they leave the click
    if (fresh() && handle(player_pitch[p], PITCH_Y).over(sx, sy))
        slider_pan_pitch(sx, p, MIDI_AUDIO_PITCH_FIRST + p, true);
    if (fresh())
        raccrochage_midi_logical_horizontal_audio(sx + TRACK_X, sy + 100, MIDI_AUDIO_PAN_FIRST + p, 127, 0);
    if (fresh() && handle(player_pan[p], PAN_Y).over(sx, sy))
        slider_pan_pitch(sx, p, MIDI_AUDIO_PAN_FIRST + p, false);
    if (fresh())
        raccrochage_midi_logical_horizontal_audio(sx + TRACK_X, sy + 80, MIDI_AUDIO_PITCH_FIRST + p, 127, 0);
    const int vol_id = MIDI_AUDIO_VOLUME_FIRST + p;
    if (fresh() && volume_fader.over(sx, sy)) {
        media_midi_info("VolumePlayer %d is Ch: %d Pitch: %d Typ: %s", p, vol_id, true);
        if (!media_midi_learn(vol_id)) {
            int v = sy + 127 - ui_mouse_y();
            v = v < 0 ? 0 : v > 127 ? 127 : v;
            player_niveauson[p] = v;
            if (player_ignited[p]) audio_set_volume(p, v);
        }
    }
    if (fresh()) raccrochage_midi_logical_vertical(sx + 290, sy, vol_id, 20, 127);
    if (fresh() && midi_out_box.over(sx, sy)) {
        consume();
        const bool on = !midi_send_out[vol_id];
        midi_send_out[vol_id] = on;
        midi_send_out[MIDI_AUDIO_PAN_FIRST + p] = on;
        midi_send_out[MIDI_AUDIO_PITCH_FIRST + p] = on;
    }
}

// ---- Painter parts ----

void paint_button(const ControlBox& a, int ox, int oy, bool on, const char* label, bool flash) {
    a.at(ox, oy).fill(on || flash ? CouleurBlind : CouleurFond.WithAlpha(0.6f), 4);
    a.at(ox, oy).outline(CouleurLigne, 4);
    if (label) // smaller where the box is narrow ("A.PAUSE", "out")
        gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, label, ox + a.x + 3,
                          oy + a.y + a.h / 2 + 4, a.w - 3);
}

void paint_strip(int sx, int sy, int p, bool focused) {
    gfx::rect_fill(sx, sy, 340, 135, CouleurBleuProcedure.WithAlpha(0.7f));
    file_box.at(sx, sy).fill(CouleurConfig.WithAlpha(0.8f));
    char text[96];
    std::snprintf(text, sizeof text, "%d %s", p + 1, sound_files[p]);
    petitchiffre.Print(text, sx + 5, sy + 14);
    // two lines 10 pixels apart: in the 10-pixel face, so that they do not touch
    petitpetitchiffre.Print(time_is_for_filePos[p], sx + 120, sy + 40);
    petitpetitchiffre.Print(time_is_for_fileTotal[p], sx + 120, sy + 50);
    petitpetitchiffre.Print(time_is_for_fileCueIn[p], sx + 234, sy + 40);
    petitpetitchiffre.Print(time_is_for_fileCueOut[p], sx + 234, sy + 50);
    for (const StripButton& b : strip_buttons) {
        bool flash = false;
        if (b.flash && b.flash[p]) {
            flash = true;
            b.flash[p] = false; // shown once
        }
        bool on = lit(b.lit, p);
        if (b.area.x == 70 && b.area.y == 55) { // the load box shows the file's entry
            paint_button(b.area, sx, sy, false, nullptr, false);
            std::snprintf(text, sizeof text, "%d", player_has_file_coming_from_pos[p]);
            petitchiffre.Print(text, sx + 80, sy + 72);
        } else if (b.label) {
            paint_button(b.area, sx, sy, on, b.label, flash);
        } else if (b.icon) {
            b.icon(sx + b.area.x, sy + b.area.y, on || flash);
        }
        if (midi_learn_armed() && focused && b.area.over(sx, sy)) b.area.at(sx, sy).outline(CouleurBlind);
    }
    // pan and pitch tracks, 127 pixels from strip x + 130
    struct {
        int y, value;
        const char* text;
        int id;
    } tracks[2] = {{PAN_Y, player_pan[p], string_pan[p], MIDI_AUDIO_PAN_FIRST + p},
                   {PITCH_Y, player_pitch[p], string_pitch[p], MIDI_AUDIO_PITCH_FIRST + p}};
    for (auto& t : tracks) {
        gfx::line(sx + TRACK_X, sy + t.y + 5, sx + TRACK_X + 127, sy + t.y + 5, CouleurLigne);
        const ControlBox h = handle(t.value, t.y);
        gfx::rect_fill(sx + TRACK_X + t.value - 5, sy + t.y, 10, 10, CouleurFader);
        petitchiffre.Print(t.text, sx + 120, sy + t.y - 2);
        // the value ends the label's line, clear of the catch-up marks past the track's end
        std::snprintf(text, sizeof text, "%d", t.value);
        gfx::print_right(petitchiffre, text, sx + TRACK_X, sy + t.y - 2, 127);
        if (midi_learn_armed() && focused && h.over(sx, sy)) h.at(sx, sy).outline(CouleurBlind);
    }
    raccrochage_midi_visuel_horizontal_audio(sx + TRACK_X, sy + 100, MIDI_AUDIO_PAN_FIRST + p, 127, 0);
    raccrochage_midi_visuel_horizontal_audio(sx + TRACK_X, sy + 80, MIDI_AUDIO_PITCH_FIRST + p, 127, 0);
    // volume fader
    const int fx = sx + 290, fy = sy, vol_id = MIDI_AUDIO_VOLUME_FIRST + p;
    const int v = player_niveauson[p];
    gfx::rect_fill(fx, fy + 127 - v, 20, v,
                   midi_learn_armed() && focused && volume_fader.over(sx, sy) ? CouleurBlind : CouleurFader);
    gfx::rect_outline(fx, fy, 20, 127, CouleurLigne, 0, 1);
    petitchiffre.Print(string_niveauson[p], fx + 22, fy + 10);
    std::snprintf(text, sizeof text, "%d", v);
    petitchiffre.Print(text, fx + 22, fy + 20);
    if (midi_send_out[vol_id]) gfx::circle_fill(fx + 37, fy + 117, 7, CouleurBlind);
    gfx::circle_outline(fx + 37, fy + 117, 7, CouleurLigne);
    raccrochage_midi_visuel_vertical(fx, fy, vol_id, 20, 127);
}
} // namespace

int fenetre_audio(int x, int y) {
    const int n = visible_players();
    const bool focused = window_focus_id == WINDOW_AUDIO;
    gfx::rect_fill(x, y, 600, 150 + 120 * n, CouleurFond, 15);
    gfx::rect_outline(x, y, 600, 150 + 120 * n, focused ? CouleurFader : CouleurLigne, 15, 1);
    neuro.Print("AudioPlayers", x + 80, y + 30);
    folder_box.at(x, y).fill(CouleurSurvol);
    if (folder_box.over(x, y)) folder_box.at(x, y).outline(CouleurLigne);
    petitchiffre.Print(audio_folder, x + 365, y + 25);
    // the list
    gfx::rect_fill(x + 350, y + 45, 240, 120 * n, CouleurConfig.WithAlpha(0.7f));
    char text[96];
    for (int i = 1; i <= 6 * n - 1; i++) {
        const int e = line_audio + i;
        if (e > LIST_LAST_ENTRY) break;
        const ControlBox row = list_row(i);
        const bool selected =
            e == audiofile_selected && std::strcmp(list_audio_files[e], audiofile_name) == 0;
        if (selected)
            row.at(x, y).fill(CouleurBlind);
        else if (i % 2 == 0)
            row.at(x, y).fill(CouleurFond.WithAlpha(0.5f));
        if (row.over(x, y)) row.at(x, y).outline(CouleurLigne);
        std::snprintf(text, sizeof text, "%d", e);
        petitpetitchiffre.Print(text, x + 360, y + 45 + 20 * i);
        gfx::clip_set(x + 375, y + 30 + 20 * i, 230, 20);
        petitchiffre.Print(list_audio_files[e], x + 375, y + 45 + 20 * i);
        gfx::clip_clear();
    }
    const ControlBox buttons[2] = {rescan_button, edit_button};
    const char* labels[2] = {"rescan!", "EDIT"};
    for (int b = 0; b < 2; b++) {
        const bool on = b == 0 ? buttons[b].over(x, y) : index_edit_audio;
        buttons[b].at(x, y).fill(on ? (b == 0 ? CouleurSurvol : CouleurFader) : CouleurFond);
        buttons[b].at(x, y).outline(CouleurLigne);
        petitchiffre.Print(labels[b], x + buttons[b].x + 5, y + buttons[b].y + 14);
    }
    const ControlBox circles[2] = {minus_button, plus_button(n)};
    const char* signs[2] = {"-", "+"};
    for (int c = 0; c < 2; c++) {
        const float cx = x + 570, cy = y + (c == 0 ? 65 : 120 * n);
        gfx::circle_fill(cx, cy, 12, circles[c].over(x, y) ? CouleurSurvol : CouleurFond);
        gfx::circle_outline(cx, cy, 12, CouleurLigne);
        petitchiffre.Print(signs[c], cx - 3, cy + 4);
    }
    for (int p = 0; p < n; p++) paint_strip(x + 5, y + 70 + 140 * p, p, focused);
    const ControlBox affect = affect_button(n);
    affect.at(x, y).fill(index_affect_audio_to_dock ? CouleurFader : CouleurFond);
    affect.at(x, y).outline(CouleurLigne);
    petitchiffre.Print("AFFECT TO DOCK", x + affect.x + 10, y + affect.y + 14);
    const char* kinds[3] = {"Volume", "Pan", "Pitch"};
    for (int t = 0; t < 3; t++) petitchiffre.Print(kinds[t], x + 400, y + 100 + 20 * t + 120 * n);
    for (int p = 0; p < n; p++) {
        std::snprintf(text, sizeof text, "%d", p + 1);
        petitchiffre.Print(text, x + 465 + 30 * p, y + 85 + 120 * n);
        for (int t = 0; t < 3; t++) {
            const ControlBox box = choice_box(n, p, t);
            if (player_to_affect_to_dock == p && audio_type_for_dock_affectation_is == t)
                box.at(x, y).fill(CouleurFader);
            box.at(x, y).outline(CouleurLigne);
        }
    }
    return 0;
}

int do_logical_fenetre_audio(int x, int y) {
    const int n = visible_players();
    if (fresh() && folder_box.over(x, y)) {
        consume();
        if (index_type) {
            index_do_ask_call_audio_folder = true;
            index_ask_confirm = true;
        }
    }
    for (int i = 1; i <= 6 * n - 1 && fresh(); i++) {
        if (!list_row(i).over(x, y)) continue;
        consume();
        const int e = line_audio + i;
        if (e > LIST_LAST_ENTRY) break;
        audiofile_selected = e;
        std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[e]);
    }
    if (fresh() && minus_button.over(x, y)) {
        consume();
        if (line_audio > 0) line_audio--;
    }
    if (fresh() && plus_button(n).over(x, y)) {
        consume();
        if (line_audio < LINE_AUDIO_MAX) line_audio++;
    }
    if (fresh() && rescan_button.over(x, y)) {
        consume();
        scan_audiofolder();
        Load_audiofiles_cues();
    }
    if (fresh() && edit_button.over(x, y)) {
        consume();
        index_edit_audio = !index_edit_audio;
    }
    for (int p = 0; p < n; p++) logic_strip(x + 5, y + 70 + 140 * p, p);
    if (fresh() && affect_button(n).over(x, y)) {
        consume();
        if (!index_affect_audio_to_dock) {
            reset_index_actions();
            reset_indexs_confirmation();
            index_affect_audio_to_dock = true;
        } else {
            reset_index_actions();
        }
        index_do_dock = index_affect_audio_to_dock;
    }
    if (index_affect_audio_to_dock && fresh()) {
        for (int p = 0; p < n; p++)
            for (int t = 0; t < 3; t++)
                if (choice_box(n, p, t).over(x, y))
                    player_to_affect_to_dock = p, audio_type_for_dock_affectation_is = t;
    }
    return 0;
}
