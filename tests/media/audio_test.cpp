// The players on a fake device: folder scan, cue file, the per-tick rules, the operations and
// the fader-to-player control.
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"

namespace {
std::vector<std::string> listed() {
    std::vector<std::string> v;
    for (int e = 1; e <= audio_number_total_in_folder; e++) v.push_back(list_audio_files[e]);
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST_F(AudioFolder, ScanListsAudioNamesOnly) {
    for (const char* n : {"a.wav", "B.MP3", "c.Wav", "notes.txt", "a.wavx"}) touch(n);
    mkdir((folder() + "/x").c_str(), 0755);
    touch(std::string(72, 'n') + ".wav"); // too long for an entry: left out, not cut
    touch(std::string(68, 'n') + ".wav"); // one character too long
    touch(std::string(67, 'n') + ".wav"); // the longest that fits
    std::snprintf(list_audio_files[100], AUDIO_NAME_SIZE, "stale.wav");
    scan_audiofolder();
    EXPECT_EQ(listed(), (std::vector<std::string>{"B.MP3", "a.wav", "a.wavx", std::string(67, 'n') + ".wav"}));
    EXPECT_EQ(list_audio_files[0][0], '\0');
    EXPECT_EQ(list_audio_files[100][0], '\0');
}

TEST_F(AudioFolder, ScanKeeps127Files) {
    for (int i = 0; i < 130; i++) touch("f" + std::to_string(i) + ".wav");
    scan_audiofolder();
    EXPECT_EQ(audio_number_total_in_folder, 127);
    EXPECT_NE(list_audio_files[127][0], '\0');
    // the 127th entry is listed but never written into the cue file
    Save_audiofiles_cues();
    const std::string text = read_file(folder() + "/audio_cues_in_out.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 127);
    EXPECT_EQ(text.find(std::string(list_audio_files[127]) + " / "), std::string::npos);
}

// A show stores each player's file as its number in the list: the list is in byte order
// whatever order the folder gives its names in (hash order on ext4, newest first on tmpfs,
// creation order elsewhere: the files are made in an order that is none of those), and the
// files kept of a folder of more than 127 are the first 127 of that order.
TEST_F(AudioFolder, ScanListsInByteOrder) {
    const std::vector<std::string> sorted = {"-x.wav", "10.wav", "2.wav",  "B.MP3", "a b.wav",
                                             "a.wav",  "ab.wav", "z.mp3", "\xc3\xa9t\xc3\xa9.wav"};
    const size_t n = sorted.size();
    for (size_t i = 0; i < n; i++) touch(sorted[i * 5 % n]); // 0 5 1 6 2 7 3 8 4
    scan_audiofolder();
    ASSERT_EQ(audio_number_total_in_folder, static_cast<int>(n));
    for (size_t i = 0; i < n; i++) EXPECT_EQ(list_audio_files[i + 1], sorted[i]) << "entry " << i + 1;

    mkdir((root + "/audio/many").c_str(), 0755);
    auto many = [](int i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d.wav", i);
        return std::string(name);
    };
    for (int i = 0; i < 130; i++) std::ofstream(root + "/audio/many/" + many(i * 7 % 130)) << "x";
    std::strcpy(audio_folder, "many");
    scan_audiofolder();
    ASSERT_EQ(audio_number_total_in_folder, 127);
    for (int e = 1; e <= 127; e++) ASSERT_EQ(list_audio_files[e], many(e - 1)) << "entry " << e;
    EXPECT_EQ(list_audio_files[0][0], '\0');
}

TEST_F(AudioFolder, MissingFolderListsNothing) {
    std::strcpy(audio_folder, "absent");
    scan_audiofolder();
    EXPECT_EQ(audio_number_total_in_folder, 0);
}

TEST_F(AudioFolder, CueFileWrittenByteForByte) {
    std::memset(list_audio_files, 0, sizeof list_audio_files);
    std::strcpy(list_audio_files[1], "intro.wav");
    std::strcpy(list_audio_files[3], "with blank.mp3");
    audiofile_cue_in_out_pos[1][0] = 441, audiofile_cue_in_out_pos[1][1] = 882;
    audiofile_cue_in_out_pos[3][1] = 7;
    Save_audiofiles_cues();
    EXPECT_EQ(read_file(folder() + "/audio_cues_in_out.txt"),
              "#arguments: audiofilename / cuein / cueout\nintro.wav / 441 / 882\nwith blank.mp3 / 0 / 7\n");
    EXPECT_STREQ(string_save_load_report[idf], "Saved audio/demo/audio_cues_in_out.txt");
    EXPECT_FALSE(b_report_error[idf]);

    std::strcpy(audio_folder, "absent"); // made for the save
    Save_audiofiles_cues();
    EXPECT_STREQ(string_save_load_report[idf], "Saved audio/absent/audio_cues_in_out.txt");
    chmod(folder().c_str(), 0555);
    std::strcpy(audio_folder, "demo");
    if (access((folder() + "/probe").c_str(), F_OK) != 0 && geteuid() != 0) {
        Save_audiofiles_cues();
        EXPECT_STREQ(string_save_load_report[idf], "Error on audio_cues_in_out.txt");
        EXPECT_TRUE(b_report_error[idf]);
    }
    chmod(folder().c_str(), 0755);
}

TEST_F(AudioFolder, CueFileReadSkipsBadLines) {
    std::memset(list_audio_files, 0, sizeof list_audio_files);
    std::strcpy(list_audio_files[1], "a.wav");
    std::strcpy(list_audio_files[2], "b.wav");
    std::string long_name(80, 'b');
    std::strcpy(list_audio_files[4], long_name.substr(0, 71).c_str());
    audiofile_cue_in_out_pos[2][0] = 5, audiofile_cue_in_out_pos[2][1] = 6;
    std::ofstream(folder() + "/audio_cues_in_out.txt")
        << "anything\n"
        << "a.wav / 441 / 882\n"
        << "b.wav / x / 3\n"          // not three values
        << "b.wav / -4 / 3\n"         // negative: refused
        << "absent.wav / 1 / 2\n"     // no such entry
        << long_name << " / 9 / 9\n"  // longer than an entry: names nothing
        << "a.wav 1 2\n";
    Load_audiofiles_cues();
    EXPECT_STREQ(string_save_load_report[idf], "audio_cues_in_out.txt readed");
    EXPECT_EQ(audiofile_cue_in_out_pos[1][0], 441);
    EXPECT_EQ(audiofile_cue_in_out_pos[1][1], 882);
    EXPECT_EQ(audiofile_cue_in_out_pos[2][0], 5);
    EXPECT_EQ(audiofile_cue_in_out_pos[2][1], 6);
    EXPECT_EQ(audiofile_cue_in_out_pos[4][0], 0);
}

TEST_F(AudioFolder, CueFileErrors) {
    Load_audiofiles_cues();
    EXPECT_STREQ(string_save_load_report[idf], "Error on opening demo");
    EXPECT_FALSE(b_report_error[idf]); // a folder never saved has no cue file
    std::ofstream(folder() + "/audio_cues_in_out.txt");
    Load_audiofiles_cues();
    EXPECT_STREQ(string_save_load_report[idf], "Error on reading audio_cues_in_out.txt");
}

TEST_F(AudioFolder, OpenTakesStoredCuesWithinTheFile) {
    entry(1, "a.wav", 50000);
    struct { int in, out, want_in, want_out; } cases[] = {
        {441, 882, 441, 882},
        {441, 90000, 441, 50000},   // cue out held to the length
        {900, 900, 900, 50000},     // cue out not above cue in: the length
        {60000, 70000, 900, 50000}, // cue in past the end: cue in kept from before
    };
    for (auto c : cases) {
        audiofile_cue_in_out_pos[1][0] = c.in, audiofile_cue_in_out_pos[1][1] = c.out;
        open_entry(0, 1);
        EXPECT_EQ(player_seek_position[0], c.want_in) << c.in;
        EXPECT_EQ(player_loop_out_position[0], c.want_out) << c.out;
    }
    EXPECT_EQ(length_of_file_in_player[0], 50000);
    EXPECT_EQ(last_path, root + "/audio/demo/a.wav");
}

TEST_F(AudioFolder, OpenFailureEmptiesThePlayer) {
    entry(1, "a.wav", 50000);
    open_entry(1, 1);
    ASSERT_TRUE(player_ignited[1]);
    std::memset(list_audio_files[2], 0, AUDIO_NAME_SIZE);
    open_entry(1, 2);
    EXPECT_FALSE(player_ignited[1]);
    EXPECT_FALSE(player_is_playing[1]);
    EXPECT_STREQ(string_Last_Order, "Can't load Sound   !");
    EXPECT_TRUE(alive.empty()); // the previous stream is released
    audio_play_stop(1);         // an empty player ignores the operations
    audio_forward(1);
}

TEST_F(AudioFolder, OpenReturnsAtOnceAndPlaysOnceDecoded) {
    entry(1, "a.wav", 50000);
    entry(2, "b.wav", 80000);
    open_entry(0, 1);
    audio_play(0);
    opened->pos = 3000;
    sound_core_processing();
    ASSERT_TRUE(player_is_playing[0]);

    gate.shut = true; // the decode of b.wav takes as long as the test wants
    audiofile_selected = 2;
    std::strcpy(audiofile_name, "b.wav");
    AffectSoundFile(0); // would never return if it waited for the decode
    ASSERT_TRUE(gate.wait_entered(2));
    EXPECT_TRUE(audio_player_loading(0));
    EXPECT_FALSE(player_ignited[0]);
    EXPECT_TRUE(alive.empty()); // a.wav is let go at once
    EXPECT_STREQ(sound_files[0], "b.wav");
    EXPECT_FALSE(index_loading_a_sound_file);
    // the ticks and the operations go on around the loading player
    sound_core_processing();
    audio_play_stop(0);
    audio_set_volume(0, 90);
    Control_Audio_thruth_faders(0, 0, 0);
    EXPECT_TRUE(alive.empty());

    gate.release();
    settle();
    EXPECT_FALSE(audio_player_loading(0));
    ASSERT_TRUE(player_ignited[0]);
    EXPECT_EQ(length_of_file_in_player[0], 80000);
    EXPECT_TRUE(opened->playing) << "it was playing: the new file starts at once";
    EXPECT_EQ(opened->pos, 0);
    EXPECT_FLOAT_EQ(opened->vol, 90 / 127.0f);
}

TEST_F(AudioFolder, TheLastOpenAskedForWins) {
    entry(1, "a.wav", 50000);
    entry(2, "b.wav", 80000);
    gate.shut = true;
    audiofile_selected = 1;
    std::strcpy(audiofile_name, "a.wav");
    AffectSoundFile(2);
    ASSERT_TRUE(gate.wait_entered(1));
    audiofile_selected = 2;
    std::strcpy(audiofile_name, "b.wav");
    AffectSoundFile(2); // queued behind the decode of a.wav
    gate.release();
    settle();
    EXPECT_EQ(alive.size(), 1u) << "the stale a.wav is released";
    EXPECT_EQ(length_of_file_in_player[2], 80000);
    EXPECT_EQ(player_has_file_coming_from_pos[2], 2);

    // a close while a file decodes: the decode ends, nothing is left in the player
    gate.shut = true;
    audiofile_selected = 1;
    std::strcpy(audiofile_name, "a.wav");
    AffectSoundFile(2);
    ASSERT_TRUE(gate.wait_entered(3));
    std::thread closer([] { CloseSound(); });
    gate.release();
    closer.join();
    EXPECT_FALSE(player_ignited[2]);
    EXPECT_FALSE(audio_player_loading(2));
    EXPECT_TRUE(alive.empty());
}

TEST_F(AudioFolder, APositionAskedWithTheOpenIsTakenOnceTheFileIsIn) {
    entry(1, "a.wav", 50000);
    struct Case {
        int position, taken; // taken: where the player is once the file is in
    };
    const Case cases[] = {{12345, 12345}, {50000, 50000}, {50001, 0}, {-1, 0}};
    int entered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        position_of_file_in_player[0] = 0;
        gate.shut = true;
        audiofile_selected = 1;
        std::strcpy(audiofile_name, "a.wav");
        audio_open_at(0, c.position);
        ASSERT_TRUE(gate.wait_entered(++entered));
        EXPECT_FALSE(player_ignited[0]) << "still being read";
        gate.release();
        settle();
        ASSERT_TRUE(player_ignited[0]);
        EXPECT_EQ(opened->pos, c.taken);
        EXPECT_EQ(position_of_file_in_player[0], c.taken);
    }
}

TEST_F(AudioFolder, RateComesFromTheFile) {
    files["hd.wav"] = {96000, 48000};
    std::strcpy(list_audio_files[1], "hd.wav");
    open_entry(2, 1);
    EXPECT_EQ(audio_rate[2], 48000);
}

TEST_F(AudioFolder, EndOfFileStopsAndReturns) {
    entry(1, "a.wav", 50000);
    open_entry(0, 1);
    FakeStream* s = opened;
    audio_play_stop(0);
    EXPECT_TRUE(s->playing);
    audio_seek_to_end(0);
    EXPECT_EQ(s->pos, 49000);
    s->advance(2000);
    sound_core_processing();
    EXPECT_FALSE(s->playing);
    EXPECT_EQ(s->pos, 0);
    // with the cue loop on it returns to cue in
    player_is_onloopCue[0] = true;
    player_seek_position[0] = 1234;
    s->playing = true;
    s->pos = 50000;
    sound_core_processing();
    EXPECT_EQ(s->pos, 1234);
}

TEST_F(AudioFolder, CueLoopWraps) {
    entry(1, "a.wav", 50000);
    open_entry(0, 1);
    FakeStream* s = opened;
    player_seek_position[0] = 10000, player_loop_out_position[0] = 20000;
    audio_loop_toggle(0);
    EXPECT_TRUE(player_is_onloop[0] && s->rep);
    player_is_onloopCue[0] = true;
    audio_play(0);
    s->pos = 19999;
    sound_core_processing();
    EXPECT_EQ(s->pos, 19999);
    s->advance(1);
    sound_core_processing();
    EXPECT_EQ(s->pos, 10000);
    // each toggle turns its own flag: the cue loop off again, the loop stays on and repeats
    audio_cue_loop_toggle(0);
    EXPECT_FALSE(player_is_onloopCue[0]);
    EXPECT_TRUE(player_is_onloop[0]);
    EXPECT_TRUE(s->rep);
}

// The window's "cue" and "loop" buttons (and MIDI 656 and 636) in any order: with the cue loop
// on, a playing player never goes past cue out over 8 s, seen tick by tick (10 ms of sound
// each); with the loop alone it runs on past the end of the file from its start.
TEST_F(AudioFolder, TheCueButtonLoopsBetweenTheCuePoints) {
    constexpr int TICK = 441, CUE_IN = 44100, CUE_OUT = 88200;
    struct Case {
        const char* presses;
        int length, cue_out; // cue out at the length: the stream plays out, the loop goes on
        bool cue_loop;
    } cases[] = {
        {"c", 15 * 44100, CUE_OUT, true},  {"lc", 15 * 44100, CUE_OUT, true},
        {"cl", 15 * 44100, CUE_OUT, true}, {"lcl", 15 * 44100, CUE_OUT, true},
        {"c", 3 * 44100, 3 * 44100, true}, {"lc", 3 * 44100, 3 * 44100, true},
        {"l", 3 * 44100, 3 * 44100, false}, {"clc", 3 * 44100, 3 * 44100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.presses) + " on " + std::to_string(c.length));
        player_is_onloop[0] = player_is_onloopCue[0] = false;
        entry(1, "a.wav", c.length);
        open_entry(0, 1);
        FakeStream* s = opened;
        player_seek_position[0] = CUE_IN, player_loop_out_position[0] = c.cue_out;
        for (const char* k = c.presses; *k; k++) (*k == 'c' ? audio_cue_loop_toggle : audio_loop_toggle)(0);
        EXPECT_EQ(player_is_onloopCue[0], c.cue_loop);
        audio_seek_to_cue_in(0);
        audio_play(0);
        int turns = 0, last = 0, lowest = c.length;
        for (int t = 0; t < 8 * 44100 / TICK; t++) {
            s->advance(TICK);
            sound_core_processing();
            const int seen = position_of_file_in_player[0];
            if (seen < last) turns++;
            last = seen;
            lowest = std::min(lowest, seen);
            EXPECT_TRUE(player_is_playing[0]) << "tick " << t;
            if (c.cue_loop) {
                ASSERT_LE(seen, c.cue_out) << "tick " << t;
                ASSERT_LE(s->pos, c.cue_out) << "tick " << t;
            }
        }
        if (c.cue_loop) {
            EXPECT_GE(turns, 3);
            EXPECT_GE(lowest, CUE_IN) << "from cue in again at every turn";
            EXPECT_FALSE(s->rep) << "the stream does not run on to its start";
        } else {
            EXPECT_GE(turns, 2) << "the loop plays the file again from its start";
            EXPECT_LT(lowest, CUE_IN);
            EXPECT_TRUE(s->rep);
        }
        audio_stop(0);
    }
}

TEST_F(AudioFolder, AutoLoadAtTheEnd) {
    entry(1, "a.wav", 1000);
    entry(2, "b.wav", 2000);
    audio_autoload[0] = true;
    open_entry(0, 1);
    audio_play(0);
    opened->advance(1000);
    sound_core_processing();
    settle();
    EXPECT_EQ(player_has_file_coming_from_pos[0], 2);
    EXPECT_EQ(length_of_file_in_player[0], 2000);
    EXPECT_TRUE(opened->playing);
    // the last file: nothing follows, the player stays at its end
    FakeStream* last = opened;
    last->advance(2000);
    sound_core_processing();
    settle();
    EXPECT_EQ(opened, last);
    EXPECT_FALSE(last->playing);
    EXPECT_EQ(last->pos, 2000);
    EXPECT_STREQ(sound_files[0], "b.wav");
}

TEST_F(AudioFolder, AutoLoadAt126OpensItAgain) {
    entry(126, "z.wav", 1000);
    entry(127, "after.wav", 1000);
    audio_autoload[3] = true;
    open_entry(3, 126);
    audio_play(3);
    FakeStream* first = opened;
    first->advance(1000);
    sound_core_processing();
    settle();
    EXPECT_NE(opened, first);
    EXPECT_EQ(player_has_file_coming_from_pos[3], 126);
    EXPECT_TRUE(opened->playing);
}

TEST_F(AudioFolder, AutoPauseLeavesTheNextFileStopped) {
    entry(1, "a.wav", 1000);
    entry(2, "b.wav", 2000);
    audio_autoload[1] = audio_autopause[1] = true;
    open_entry(1, 1);
    audio_play(1);
    opened->advance(1000);
    sound_core_processing();
    settle();
    EXPECT_EQ(player_has_file_coming_from_pos[1], 2);
    EXPECT_FALSE(opened->playing);
    EXPECT_EQ(opened->pos, 0);
}

TEST_F(AudioFolder, SeekLimits) {
    entry(1, "a.wav", 400000);
    open_entry(0, 1);
    FakeStream* s = opened;
    struct { int from; void (*op)(int); int to; } cases[] = {
        {150000, audio_backward, 50000}, {100000, audio_backward, 100000}, {100001, audio_backward, 1},
        {200000, audio_forward, 300000}, {300000, audio_forward, 300000},  {299999, audio_forward, 399999},
        {5000, audio_seek_to_start, 0},
    };
    for (auto c : cases) {
        s->pos = c.from;
        c.op(0);
        EXPECT_EQ(s->pos, c.to) << c.from;
    }
    player_seek_position[0] = 777;
    audio_seek_to_cue_in(0);
    EXPECT_EQ(s->pos, 777);
    index_loading_a_sound_file = true; // seek to end keeps away from an open
    audio_seek_to_end(0);
    EXPECT_EQ(s->pos, 777);
    index_loading_a_sound_file = false;
}

TEST_F(AudioFolder, CueEditsAndClearMode) {
    entry(1, "a.wav", 50000);
    open_entry(0, 1);
    FakeStream* s = opened;
    s->pos = 3000;
    audio_set_cue_in(0);
    EXPECT_EQ(player_seek_position[0], 3000);
    s->pos = 2000;
    audio_set_cue_out(0); // not above cue in: one frame after it
    EXPECT_EQ(player_loop_out_position[0], 3001);
    index_main_clear = true;
    audio_set_cue_out(0);
    EXPECT_EQ(player_loop_out_position[0], 50000);
    EXPECT_TRUE(index_main_clear); // cue out leaves Clear mode armed
    audio_set_cue_in(0);
    EXPECT_EQ(player_seek_position[0], 0);
    EXPECT_FALSE(index_main_clear);
}

TEST_F(AudioFolder, StopFadesAndKeepsThePosition) {
    entry(1, "a.wav", 50000);
    player_niveauson[2] = 127;
    open_entry(2, 1);
    FakeStream* s = opened;
    audio_play(2);
    s->pos = 1234;
    const int before = s->volume_calls;
    audio_play_stop(2);
    EXPECT_FALSE(s->playing);
    EXPECT_EQ(s->pos, 1234);
    EXPECT_EQ(s->volume_calls - before, 30 + 2); // 30 steps, then 0 and back
    EXPECT_FLOAT_EQ(s->vol, 1.0f);
}

TEST_F(AudioFolder, PreviousAndNext) {
    for (int e = 1; e <= 3; e++) entry(e, "f" + std::to_string(e) + ".wav", 1000);
    audio_number_total_in_folder = 3;
    player_has_file_coming_from_pos[0] = 1;
    audio_previous_file(0);
    EXPECT_EQ(player_has_file_coming_from_pos[0], 1);
    audio_next_file(0);
    EXPECT_EQ(player_has_file_coming_from_pos[0], 2);
    // the MIDI requests, served at 10 Hz: next held to the folder's count
    player_has_file_coming_from_pos[0] = 3;
    audio_do_load_midi_next_file[0] = true;
    do_audio_midi_function_next_prev_track();
    EXPECT_EQ(player_has_file_coming_from_pos[0], 3);
    EXPECT_FALSE(audio_do_load_midi_next_file[0]);
    audio_do_load_midi_prev_file[0] = audio_do_load_midi_next_file[0] = true;
    do_audio_midi_function_next_prev_track(); // previous first, then next
    settle();
    EXPECT_EQ(player_has_file_coming_from_pos[0], 3);
    EXPECT_STREQ(sound_files[0], "f3.wav");
}

TEST_F(AudioFolder, FaderDrivesThePlayer) {
    entry(1, "a.wav", 50000);
    open_entry(1, 1);
    FakeStream* s = opened;
    for (int l = 0; l < 256; l++) curve_report[0][l] = 255 - l; // linear
    FaderCurves[3] = 0;
    DockHasAudioVolume[3][2] = 2;
    DockHasAudioPan[3][2] = 2;
    DockHasAudioPitch[3][2] = 2;
    struct { int level, value; float volume, pan, pitch; } cases[] = {
        {255, 127, 1.0f, 1.0f, 127 / 64.0f}, {128, 64, 64 / 127.0f, 0.0f, 1.0f}, {0, 0, 0.0f, -64 / 63.0f, 0.0f}};
    for (auto c : cases) {
        Fader[3] = (unsigned char)c.level;
        for (int control = 0; control < 3; control++) Control_Audio_thruth_faders(3, 2, control);
        EXPECT_EQ(player_niveauson[1], c.value) << c.level;
        EXPECT_EQ(midi_levels[617], c.value) << c.level;
        EXPECT_EQ(player_pan[1], c.value);
        EXPECT_EQ(midi_levels[621], c.value);
        EXPECT_EQ(player_pitch[1], c.value);
        EXPECT_EQ(midi_levels[625], c.value);
        EXPECT_FLOAT_EQ(s->vol, c.volume);
        EXPECT_FLOAT_EQ(s->pan_, c.pan);
        EXPECT_FLOAT_EQ(s->pitch_, c.pitch);
    }
    EXPECT_FALSE(index_send_midi_out[617]);
    // a dock naming no player, a fader or control out of range: nothing
    DockHasAudioVolume[3][2] = 999;
    Fader[3] = 255;
    Control_Audio_thruth_faders(3, 2, 0);
    Control_Audio_thruth_faders(48, 0, 0);
    Control_Audio_thruth_faders(3, 2, 3);
    EXPECT_EQ(player_niveauson[1], 0);
    DockHasAudioPan[3][2] = DockHasAudioPitch[3][2] = 999;
}

TEST_F(AudioFolder, FolderChangeTakesOneEntry) {
    mkdir((root + "/audio/show2").c_str(), 0755);
    std::ofstream(root + "/audio/show2/x.wav") << "x";
    EXPECT_TRUE(audio_change_folder("show2 trailing words"));
    EXPECT_STREQ(audio_folder, "show2");
    EXPECT_EQ(audio_number_total_in_folder, 1);
    for (const char* bad : {"", "..", ".", "../user", "a/b", "a\\b", ".hidden", "abcdefghijklmnopqrstuvwxy"}) {
        EXPECT_FALSE(audio_change_folder(bad)) << bad;
        EXPECT_STREQ(audio_folder, "show2") << bad;
    }
    EXPECT_TRUE(audio_change_folder("abcdefghijklmnopqrstuvwx")); // 24 characters
}
