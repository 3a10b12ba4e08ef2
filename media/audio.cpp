// The four audio players: device and streams, the folder list, the cue file, the per-tick
// rules and the fader-to-player control. Which thread runs what: see media/audio.h.
#include "media/audio.h"
#include "core/ticks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "core/screen_changes.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "platform/audio/audio.h"
#include "core/report.h"
#include "core/text_format.h"
#include "core/file_layer.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/messages.h"
#include "control/midi_feedback.h"

namespace {
constexpr int LAST_CUE_FILE_ENTRY = 126; // entry 127 is listed but never written nor auto-loaded
constexpr int MAX_LISTED_FILES = 127;
constexpr int JUMP_FRAMES = 100000;     // backward / forward step
constexpr int END_MARGIN_FRAMES = 1000; // seek to end lands this far before it
constexpr int MIDI_VOLUME_ID = MIDI_AUDIO_VOLUME_FIRST, MIDI_PAN_ID = MIDI_AUDIO_PAN_FIRST,
              MIDI_PITCH_ID = MIDI_AUDIO_PITCH_FIRST;
constexpr const char* CUE_FILE = "audio_cues_in_out.txt";

std::unique_ptr<audio::Device> sound_device;
std::unique_ptr<audio::Loader> sound_loader; // opens files for sound_device

struct Player {
    std::mutex lock;
    std::unique_ptr<audio::Stream> stream;
    int generation = 0;               // counts the opens asked for: only the last one is installed
    std::atomic<bool> loading{false}; // an open is on the loader thread
};
Player players[NB_AUDIO_PLAYERS];

bool player_ok(int p) { return p >= 0 && p < NB_AUDIO_PLAYERS; }
bool entry_ok(int e) { return e >= 0 && e < AUDIO_FOLDER_ENTRIES; }

// The stream of a loaded player under its lock; empty when the player is not loaded or its
// lock is taken by an open (the caller then leaves the stream alone this time).
struct LockedStream {
    std::unique_lock<std::mutex> guard;
    audio::Stream* stream = nullptr;
    explicit LockedStream(int p) : guard(players[p].lock, std::try_to_lock) {
        if (guard.owns_lock() && player_ignited[p]) stream = players[p].stream.get();
    }
    explicit operator bool() const { return stream != nullptr; }
    audio::Stream* operator->() const { return stream; }
};

void stop_stream(audio::Stream& s, int p) {
    // A quick fade in 30 steps of the volume, then the pause and the volume back.
    const float v = player_niveauson[p] / 127.0f;
    for (float n = v * 30; n > 0; n -= 1) s.set_volume(n / 30);
    s.set_volume(0);
    s.stop();
    s.set_volume(v);
}

void stop_player(int p) {
    if (LockedStream s{p}) stop_stream(*s.stream, p);
}

std::string folder_path() { return std::string(mondirectory) + "audio/" + audio_folder + "/"; }

// Listed names: right after some dot, exactly wav, WAV, mp3 or MP3 (anything may follow).
bool is_audio_name(const char* name) {
    for (const char* dot = std::strchr(name, '.'); dot; dot = std::strchr(dot + 1, '.')) {
        const char* ext = dot + 1;
        for (const char* e : {"wav", "WAV", "mp3", "MP3"})
            if (std::strncmp(ext, e, 3) == 0) return true;
    }
    return false;
}

void select_entry(int entry) {
    audiofile_selected = entry;
    std::memcpy(audiofile_name, list_audio_files[entry], AUDIO_NAME_SIZE);
    audiofile_name[AUDIO_NAME_SIZE - 1] = '\0';
}

// One row per setting: the player's table, its first MIDI id and the stream's value for v.
struct SettingRow {
    int* table;
    int midi_base;
    float (*stream_value)(int v);
    void (*send)(audio::Stream&, float);
};
const SettingRow setting_rows[3] = {
    {player_niveauson, MIDI_VOLUME_ID, [](int v) { return v / 127.0f; },
     [](audio::Stream& s, float x) { s.set_volume(x); }},
    {player_pan, MIDI_PAN_ID, [](int v) { return (v - 64) / 63.0f; },
     [](audio::Stream& s, float x) { s.set_pan(x); }},
    {player_pitch, MIDI_PITCH_ID, [](int v) { return v / 64.0f; },
     [](audio::Stream& s, float x) { s.set_pitch(x); }},
};

// Stores v in the player's table, mirrors it for MIDI and hands the stream its value.
void set_player_value(int p, AudioSetting which, int v, bool feedback, float stream_value) {
    const SettingRow& row = setting_rows[which];
    v = std::clamp(v, 0, 127);
    row.table[p] = v;
    set_midi_value_with_feedback(row.midi_base + p, v, feedback ? Feedback::when_out_on : Feedback::none);
    if (index_loading_a_sound_file) return;
    if (LockedStream s{p}) row.send(*s.stream, stream_value);
}
void set_player_value(int p, AudioSetting which, int v, bool feedback) {
    set_player_value(p, which, v, feedback, setting_rows[which].stream_value(std::clamp(v, 0, 127)));
}
} // namespace

namespace {
void take_device(std::unique_ptr<audio::Device> device) {
    sound_device = std::move(device);
    audio_device_name[0] = '\0';
    if (!sound_device) return;
    std::snprintf(audio_device_name, sizeof audio_device_name, "%s", sound_device->name());
    sound_loader = std::make_unique<audio::Loader>(*sound_device);
}
} // namespace

void InitSound() {
    CloseSound();
    take_device(audio::open_default_device());
    if (!sound_device) status_printf("No Sound Device available !");
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        player_pitch[p] = 64;
        player_pan[p] = 64;
        player_niveauson[p] = 127;
        audio_rate[p] = AUDIO_RATE;
    }
}

void CloseSound() {
    // the loader first (queued opens are dropped, the one in progress is cut short), then the
    // players' tables under the tables' lock: a painter may still read them
    const bool loader_ended = !sound_loader || sound_loader->close();
    sound_loader.reset();
    {
        std::lock_guard<std::mutex> tables(tables_lock);
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
            std::lock_guard<std::mutex> g(players[p].lock);
            players[p].stream.reset();
            players[p].generation++;
            players[p].loading = false;
            player_ignited[p] = false;
            player_is_playing[p] = false;
        }
    }
    if (!loader_ended) {
        // its thread is still inside the device, in a read that does not return: the device
        // stays open for it rather than hold up the quit
        write_text_to_log_file(
            "A sound file does not answer: its read is left behind, the sound device open");
        (void)sound_device.release();
    }
    sound_device.reset();
}

void audio_use_device(std::unique_ptr<audio::Device> device) {
    CloseSound();
    take_device(std::move(device));
}

void scan_audiofolder() {
    std::memset(list_audio_files, 0, sizeof list_audio_files);
    audio_number_total_in_folder = 0;
    // In byte order: a show stores each player's file as its number here, and MIDI and bangers
    // load by number; which files a full list keeps follows the same order.
    int listed = 0;
    for (const std::string& name : file_layer_list_dir(folder_path().c_str())) {
        if (listed >= MAX_LISTED_FILES) break;
        // a name cut to fit an entry would name no file: longer ones are left out
        if (name.size() >= sizeof list_audio_files[0] || !is_audio_name(name.c_str())) continue;
        listed++;
        std::memcpy(list_audio_files[listed], name.c_str(), name.size() + 1);
    }
    audio_number_total_in_folder = listed;
}

bool audio_change_folder(const char* typed) {
    char name[64] = "";
    size_t n = 0;
    while (typed && typed[n] && typed[n] != ' ' && typed[n] != '\t' && n < sizeof name - 1) {
        name[n] = typed[n];
        n++;
    }
    name[n] = '\0';
    const bool longer = typed && typed[n] && typed[n] != ' ' && typed[n] != '\t';
    if (longer || std::strcmp(name, "..") == 0 || !name_is_one_folder_entry(name, sizeof audio_folder)) {
        status_printf("Audio folder %s refused: one folder name of at most 24 characters", name);
        return false;
    }
    std::memcpy(audio_folder, name, n + 1);
    scan_audiofolder();
    return true;
}

void Load_audiofiles_cues() {
    FILE* f = open_settings_file(folder_path() + CUE_FILE);
    if (!f) {
        // a folder never saved has no cue file yet: said, but not marked as an error
        report_printf(false, "Error on opening %s", audio_folder);
        return;
    }
    report_printf(false, "audio_cues_in_out.txt opened");
    char line[512];
    if (!std::fgets(line, sizeof line, f)) {
        report_printf(true, "Error on reading audio_cues_in_out.txt");
        std::fclose(f);
        return;
    }
    for (int i = 0; i < 127 && std::fgets(line, sizeof line, f); i++) {
        char name[AUDIO_NAME_SIZE] = "";
        int in = 0, out = 0;
        // a name longer than an entry breaks the pattern and the line is skipped
        if (std::sscanf(line, "%71s / %d / %d", name, &in, &out) != 3 || in < 0 || out < 0) continue;
        for (int e = 0; e <= LAST_CUE_FILE_ENTRY; e++) {
            if (std::strcmp(list_audio_files[e], name) == 0) {
                audiofile_cue_in_out_pos[e][0] = in;
                audiofile_cue_in_out_pos[e][1] = out;
                break;
            }
        }
    }
    report_printf(false, "audio_cues_in_out.txt readed");
    std::fclose(f);
}

bool Save_audiofiles_cues() {
    std::string text = "#arguments: audiofilename / cuein / cueout\n";
    for (int e = 1; e <= LAST_CUE_FILE_ENTRY; e++) {
        if (list_audio_files[e][0] == '\0') continue;
        text += c_format("%s / %d / %d\n", list_audio_files[e], audiofile_cue_in_out_pos[e][0],
                         audiofile_cue_in_out_pos[e][1]);
    }
    const std::string relative = std::string("audio/") + audio_folder + "/" + CUE_FILE;
    // the show's folder may not exist yet under this program folder: it is made, empty
    mkdir((std::string(mondirectory) + "audio").c_str(), 0755);
    mkdir(folder_path().c_str(), 0755);
    const bool saved = save_settings_file(std::string(mondirectory) + relative, text);
    if (saved)
        report_printf(false, "Saved %s", relative.c_str());
    else
        report_printf(true, "Error on audio_cues_in_out.txt");
    return saved;
}

namespace {
// What the player does once its new file is in: the per-tick auto-load plays or pauses it.
enum class AfterOpen { nothing, play, pause };

// Keeps index_loading_a_sound_file set while any open request or install runs.
std::atomic<int> opens_running{0};
struct OpenRunning {
    OpenRunning() {
        opens_running++;
        index_loading_a_sound_file = true;
    }
    ~OpenRunning() {
        if (--opens_running == 0) index_loading_a_sound_file = false;
    }
};

struct OpenRequest {
    int player, generation, entry;
    bool was_playing;
    AfterOpen after;
    std::string name;
    std::optional<AudioPlayerState> restore; // put back once the file is in
    int start_at;                            // a position taken once it is in, -1: none
};

// Why a file was not opened, beside the status line's message.
void say_not_loaded(const std::string& name, const std::string& why) {
    status_printf("Can't load Sound %s  !", name.c_str());
    write_text_to_log_file(
        c_format("Can't load Sound %s: %s", name.c_str(), why.empty() ? "it cannot be read" : why.c_str()));
}

// Loader thread, under the player's lock: the state an undo kept, on the new stream.
void restore_state(int p, audio::Stream& s, const AudioPlayerState& st) {
    const int values[3] = {st.volume, st.pan, st.pitch};
    for (int w = AUDIO_VOLUME; w <= AUDIO_PITCH; w++) {
        const SettingRow& row = setting_rows[w];
        const int v = std::clamp(values[w], 0, 127);
        row.table[p] = v;
        set_midi_value_with_feedback(row.midi_base + p, v);
        row.send(s, row.stream_value(v));
    }
    s.set_position(st.position);
    player_seek_position[p] = st.cue_in;
    player_loop_out_position[p] = st.cue_out;
    if (st.loop) {
        s.set_repeat(true);
        player_is_onloop[p] = true;
    } else if (st.cue_loop) {
        s.set_repeat(true);
        player_is_onloopCue[p] = true;
    }
    if (st.playing) {
        s.play();
        player_is_playing[p] = true;
    }
}

// Loader thread: the decoded file becomes the player's stream, unless a later open or a close
// came in the meantime (the stale stream is then released with the callback's argument).
void install_stream(const OpenRequest& r, std::unique_ptr<audio::Stream> opened, const std::string& why) {
    const int p = r.player;
    OpenRunning running;
    // the player's tables are the ticks' and the painters' too: written under their lock, taken
    // before the player's as everywhere else
    std::lock_guard<std::mutex> tables(tables_lock);
    std::lock_guard<std::mutex> g(players[p].lock);
    Player& pl = players[p];
    if (pl.generation != r.generation) return;
    pl.loading = false;
    if (!opened) {
        say_not_loaded(r.name, why);
        player_is_playing[p] = false;
        return;
    }
    pl.stream = std::move(opened);
    audio::Stream& s = *pl.stream;
    player_ignited[p] = true;
    if (r.was_playing) {
        s.set_position(0);
        s.play();
    }
    const int length = s.length();
    length_of_file_in_player[p] = length;
    player_loop_out_position[p] = length;
    audio_rate[p] = s.rate() > 0 ? s.rate() : AUDIO_RATE;
    s.set_volume(player_niveauson[p] / 127.0f);
    s.set_repeat(player_is_onloop[p]);
    if (entry_ok(r.entry)) {
        const int* cue = audiofile_cue_in_out_pos[r.entry];
        if (cue[0] < length) {
            player_seek_position[p] = cue[0];
            if (cue[1] > cue[0]) player_loop_out_position[p] = std::min(cue[1], length);
        }
    }
    if (r.after == AfterOpen::play)
        s.play();
    else if (r.after == AfterOpen::pause)
        stop_stream(s, p);
    if (r.start_at >= 0 && r.start_at <= length) {
        s.set_position(r.start_at);
        position_of_file_in_player[p] = r.start_at;
    }
    if (r.restore) restore_state(p, s, *r.restore);
    screen_changed(); // the player window shows the file in
}

// The player lets its file go at once; the new one is decoded on the loader thread and the
// player stays empty (loading) until it is in. Returns without waiting for the decode.
void open_in_player(int p, AfterOpen after, std::optional<AudioPlayerState> restore = std::nullopt,
                    int start_at = -1) {
    OpenRunning running;
    std::lock_guard<std::mutex> g(players[p].lock); // waits only for another short stream call
    Player& pl = players[p];
    std::snprintf(sound_files[p], AUDIO_NAME_SIZE, "%s", audiofile_name);
    player_has_file_coming_from_pos[p] = audiofile_selected;
    if (player_is_playing[p] && pl.stream && player_ignited[p]) stop_stream(*pl.stream, p);
    pl.stream.reset();
    player_ignited[p] = false;
    pl.generation++;
    // a restored state says itself whether the file plays
    const bool was_playing = player_is_playing[p] && !restore;
    OpenRequest r{p,       pl.generation, audiofile_selected, was_playing, after, audiofile_name,
                  restore, start_at};
    // the name is one entry of the folder: nothing that leaves it
    const bool name_ok = audiofile_name[0] && !std::strchr(audiofile_name, '/');
    if (!sound_loader || !name_ok) {
        pl.loading = false;
        // without a device the log said so at its opening
        if (sound_loader)
            say_not_loaded(audiofile_name, "not a file of the audio folder");
        else
            status_printf("Can't load Sound %s  !", audiofile_name);
        player_is_playing[p] = false;
        return;
    }
    pl.loading = true;
    sound_loader->open(folder_path() + audiofile_name, index_preloaded_sounds != 0,
                       [r](std::unique_ptr<audio::Stream> s, const std::string& why) {
                           install_stream(r, std::move(s), why);
                       });
}
} // namespace

void AffectSoundFile(int p) {
    if (player_ok(p)) open_in_player(p, AfterOpen::nothing);
}

void audio_open_and_play(int p) {
    if (player_ok(p)) open_in_player(p, AfterOpen::play);
}

void audio_open_at(int p, int position) {
    if (player_ok(p)) open_in_player(p, AfterOpen::nothing, std::nullopt, std::max(position, -1));
}

void audio_clear_player(int p) {
    if (!player_ok(p)) return;
    std::lock_guard<std::mutex> g(players[p].lock);
    Player& pl = players[p];
    if (pl.stream && player_ignited[p]) stop_stream(*pl.stream, p);
    pl.stream.reset();
    pl.generation++; // an open still decoding is dropped
    pl.loading = false;
    player_ignited[p] = false;
    player_is_playing[p] = false;
    sound_files[p][0] = '\0';
}

void audio_reopen(int p, const char* name, const AudioPlayerState* state) {
    if (!player_ok(p) || name == nullptr) return;
    std::snprintf(audiofile_name, AUDIO_NAME_SIZE, "%s", name);
    if (audiofile_name[0] == '\0') {
        audio_clear_player(p);
        return;
    }
    int entry = 0; // the folder entry of that name, for its cue points
    for (int e = 1; e < AUDIO_FOLDER_ENTRIES; e++)
        if (std::strncmp(list_audio_files[e], audiofile_name, AUDIO_NAME_SIZE) == 0) entry = e;
    audiofile_selected = entry;
    open_in_player(p, AfterOpen::nothing, state ? std::optional<AudioPlayerState>(*state) : std::nullopt);
}

bool audio_player_loading(int p) { return player_ok(p) && players[p].loading; }

bool audio_wait_for_opens(int ms) { return !sound_loader || sound_loader->wait_idle(ms); }

void set_player_position(int p, int position) {
    if (!player_ok(p)) return;
    if (LockedStream s{p}) s->set_position(position);
}

void player1_do_stop() { stop_player(0); }
void player2_do_stop() { stop_player(1); }
void player3_do_stop() { stop_player(2); }
void player4_do_stop() { stop_player(3); }

namespace {
// The stream repeats itself for the plain loop only: the cue loop is this tick's, so that the
// stream never runs on from its end to its start, before cue in.
bool stream_repeats(int p) { return player_is_onloop[p] && !player_is_onloopCue[p]; }
} // namespace

void sound_core_processing() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        int open_entry = -1;
        {
            LockedStream s{p};
            if (!s) continue;
            const bool was_playing = player_is_playing[p]; // as read one tick ago
            const int pos = s->position();
            position_of_file_in_player[p] = pos;
            show_pitch_value[p] = s->pitch();
            show_pan_value[p] = s->pan();
            show_player_niveauson[p] = s->volume();
            player_is_playing[p] = s->is_playing();
            if (s->repeat() != stream_repeats(p)) s->set_repeat(stream_repeats(p));
            const int length = length_of_file_in_player[p];
            if (player_is_onloopCue[p]) {
                // Between cue in and cue out while it plays, with loop on or off; a stream that
                // played out its end since the last tick (cue out at the length) goes on too.
                const bool played_out = was_playing && !player_is_playing[p] && pos >= length;
                if (pos >= player_loop_out_position[p] && (player_is_playing[p] || played_out)) {
                    s->set_position(player_seek_position[p]);
                    position_of_file_in_player[p] = s->position(); // never read past cue out
                    if (played_out) s->play();
                    player_is_playing[p] = true;
                    continue;
                }
                if (player_is_playing[p]) continue;
            } else if (player_is_onloop[p] && player_is_playing[p] && pos >= length) {
                s->set_position(0);
            }
            if (player_is_onloop[p] || pos < length) continue;
            // the end of the file
            if (!audio_autoload[p] && !audio_autopause[p]) {
                stop_stream(*s.stream, p);
                s->set_position(player_is_onloopCue[p] ? player_seek_position[p] : 0);
                continue;
            }
            if (audio_autopause[p] || audio_autoload[p]) stop_stream(*s.stream, p);
            if (!audio_autoload[p]) continue;
            open_entry = std::min(player_has_file_coming_from_pos[p] + 1, LAST_CUE_FILE_ENTRY);
        }
        if (open_entry < 0 || !entry_ok(open_entry)) continue;
        select_entry(open_entry);
        if (audiofile_name[0] == '\0') continue;
        open_in_player(p, audio_autopause[p] ? AfterOpen::pause : AfterOpen::play);
    }
}

void do_audio_midi_function_next_prev_track() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        for (int next = 0; next < 2; next++) {
            bool& request = next ? audio_do_load_midi_next_file[p] : audio_do_load_midi_prev_file[p];
            if (!request) continue;
            int index = player_has_file_coming_from_pos[p] + (next ? 1 : -1);
            index = next ? std::min(index, audio_number_total_in_folder) : std::max(index, 1);
            if (entry_ok(index)) {
                player_has_file_coming_from_pos[p] = index;
                select_entry(index);
                if (audiofile_name[0]) AffectSoundFile(p);
            }
            request = false;
        }
    }
}

void Control_Audio_thruth_faders(int f, int d, int control) {
    if (f < 0 || f >= NB_FADERS || d < 0 || d >= NB_DOCKS || control < 0 || control > 2) return;
    const int curve = FaderCurves[f];
    if (curve < 0 || curve >= NB_CURVES) return;
    const int v = std::clamp((255 - curve_report[curve][Fader[f]]) / 2, 0, 127);
    static int(*const docks[3])[NB_DOCKS] = {DockHasAudioVolume, DockHasAudioPan, DockHasAudioPitch};
    const int player = docks[control][f][d];
    if (player < 1 || player > NB_AUDIO_PLAYERS) return;
    const int p = player - 1;
    set_player_value(p, (AudioSetting)control, v, false);
}

// ---- Player operations ----

void audio_play_stop(int p) {
    if (!player_ok(p)) return;
    bool playing = false;
    {
        LockedStream s{p};
        if (!s) return;
        playing = s->is_playing();
        if (!playing) s->play();
    }
    if (playing) stop_player(p);
}

void audio_play(int p) {
    if (!player_ok(p)) return;
    if (LockedStream s{p}) s->play();
}

void audio_stop(int p) {
    if (player_ok(p)) stop_player(p);
}

void audio_seek_to_start(int p) { set_player_position(p, 0); }

void audio_seek_to_end(int p) {
    if (!player_ok(p) || index_loading_a_sound_file) return;
    if (LockedStream s{p}) s->set_position(length_of_file_in_player[p] - END_MARGIN_FRAMES);
}

void audio_backward(int p) {
    if (!player_ok(p)) return;
    LockedStream s{p};
    if (!s) return;
    const int pos = s->position();
    if (pos - JUMP_FRAMES > 0) s->set_position(pos - JUMP_FRAMES);
}

void audio_forward(int p) {
    if (!player_ok(p)) return;
    LockedStream s{p};
    if (!s) return;
    const int pos = s->position();
    if (pos + JUMP_FRAMES < length_of_file_in_player[p]) s->set_position(pos + JUMP_FRAMES);
}

void audio_seek_to_cue_in(int p) {
    if (player_ok(p)) set_player_position(p, player_seek_position[p]);
}

namespace {
// Loop and cue loop are two flags of their own; the stream repeats for the plain loop only.
void set_loop_flag(int p, bool* flag, bool on) {
    LockedStream s{p};
    if (!s) return;
    flag[p] = on;
    s->set_repeat(stream_repeats(p));
}
} // namespace

void audio_loop_toggle(int p) {
    if (player_ok(p)) set_loop_flag(p, player_is_onloop, !player_is_onloop[p]);
}
void audio_cue_loop_toggle(int p) {
    if (player_ok(p)) set_loop_flag(p, player_is_onloopCue, !player_is_onloopCue[p]);
}

void audio_set_repeat(int p, bool on) {
    if (player_ok(p)) set_loop_flag(p, player_is_onloop, on);
}

void audio_set_cue_repeat(int p, bool on) {
    if (player_ok(p)) set_loop_flag(p, player_is_onloopCue, on);
}

void audio_set_cue_in(int p) {
    if (!player_ok(p)) return;
    LockedStream s{p};
    if (!s) return;
    if (!index_main_clear) {
        player_seek_position[p] = s->position();
        if (player_loop_out_position[p] <= player_seek_position[p])
            player_loop_out_position[p] = player_seek_position[p] + 1;
    } else if (player_loop_out_position[p] != player_seek_position[p]) {
        player_seek_position[p] = 0;
        index_main_clear = false;
    }
}

void audio_set_cue_out(int p) {
    if (!player_ok(p)) return;
    LockedStream s{p};
    if (!s) return;
    if (!index_main_clear) {
        player_loop_out_position[p] = s->position();
        if (player_loop_out_position[p] <= player_seek_position[p])
            player_loop_out_position[p] = player_seek_position[p] + 1;
    } else if (player_loop_out_position[p] != player_seek_position[p]) {
        player_loop_out_position[p] = length_of_file_in_player[p];
    }
}

void audio_load_entry(int p, int entry) {
    if (!player_ok(p) || !entry_ok(entry)) return;
    select_entry(entry);
    if (audiofile_name[0]) AffectSoundFile(p);
}

void audio_previous_file(int p) {
    if (player_ok(p)) audio_load_entry(p, std::max(player_has_file_coming_from_pos[p] - 1, 1));
}
void audio_next_file(int p) {
    if (player_ok(p))
        audio_load_entry(p, std::min(player_has_file_coming_from_pos[p] + 1, LAST_CUE_FILE_ENTRY));
}

void audio_autoload_toggle(int p) {
    if (player_ok(p)) audio_autoload[p] = !audio_autoload[p];
}
void audio_autopause_toggle(int p) {
    if (player_ok(p)) audio_autopause[p] = !audio_autopause[p];
}

void audio_set_volume(int p, int v) {
    if (player_ok(p)) set_player_value(p, AUDIO_VOLUME, v, true);
}
void audio_set_pan(int p, int v) {
    if (player_ok(p)) set_player_value(p, AUDIO_PAN, v, true);
}
void audio_set_pitch(int p, int v) {
    if (player_ok(p)) set_player_value(p, AUDIO_PITCH, v, true);
}
void audio_set_setting(int p, AudioSetting which, int v, float stream_value) {
    if (player_ok(p) && which >= AUDIO_VOLUME && which <= AUDIO_PITCH)
        set_player_value(p, which, v, false, stream_value);
}

void reset_audio_indexs_to_dock() {
    index_affect_audio_to_dock = false;
    player_to_affect_to_dock = 999;
    audio_type_for_dock_affectation_is = 999;
}
