#pragma once
// The four audio players, their folder list and cue points, and the audio window 919.
// Player arguments are 0..3; the operations do nothing outside them.
// Threads: the window logic and the per-tick rules run in the fast input tick, the dock control
// in the engine tick, previous/next in the 10 Hz tick, the player operations also in the MIDI
// callback. A file is decoded on the sound layer's loader thread: an open returns at once and
// the player stays empty (not ignited, loading) until the loader thread installs the stream.
// Each player has one lock around its stream, held only for short stream calls: an open and
// the install wait for it, every other call skips a player whose lock is taken, so no tick
// stalls. The install writes the player's tables under the tables' lock, taken first (the
// order everywhere: the tables' lock, then a player's).
#include <memory>

#include "core/tables/media.h"

namespace audio {
class Device;
}

void InitSound(); // opens the default output device, players at their defaults
// Streams released, then the device (shut-down). Never holding the tables' lock: the loader it
// ends may wait for it. A read of a file that does not return holds it at most the sound
// layer's CLOSE_WAIT: that read is left behind (and the device with it, open).
void CloseSound();
// Hands the players a device of the caller's (tests); nullptr leaves them without one.
void audio_use_device(std::unique_ptr<audio::Device> device);
void scan_audiofolder();     // folder list from audio/<audio_folder>
void Load_audiofiles_cues(); // audio_cues_in_out.txt of the current folder; one report line
bool Save_audiofiles_cues(); // its cue file, one report line; false when not on disk (logged)
// A typed folder name (up to its first blank) becomes the audio folder and is scanned when it
// is one folder entry of at most 24 characters; otherwise the folder stays, with a status line.
bool audio_change_folder(const char* typed);
void AffectSoundFile(int player);     // opens audiofile_name in the player, decoded meanwhile
void audio_open_and_play(int player); // the same, and the file plays once it is in
// The same, and once it is in the player is moved to position (frames) when not beyond its
// length; position_of_file_in_player takes it too. A negative position: none.
void audio_open_at(int player, int position);
void audio_clear_player(int player); // stopped and emptied: no file, an open under way dropped
// What an undo keeps of a player (the bangers' roll-back).
struct AudioPlayerState {
    int volume, pan, pitch;        // 0..127
    int position, cue_in, cue_out; // sample frames
    bool playing, loop, cue_loop;
};
// Opens the file of that name again (its folder entry found by the name, for the cue points);
// an empty name empties the player. A state is put back once the file is in.
void audio_reopen(int player, const char* name, const AudioPlayerState* state);
bool audio_player_loading(int player); // an open of the player is being decoded
// Until every open asked for is installed (start-up, tests); false when ms ran out first.
bool audio_wait_for_opens(int ms);
void set_player_position(int player, int position); // a loaded player moved to a frame position
void player1_do_stop();
void player2_do_stop();
void player3_do_stop();
void player4_do_stop();
void sound_core_processing();                  // fast input tick: loops, cue loop, end of file
void do_audio_midi_function_next_prev_track(); // 10 Hz tick
void Control_Audio_thruth_faders(int fader, int dock, int control); // 0 volume, 1 pan, 2 pitch
void reset_audio_indexs_to_dock();                                  // the audio-to-dock choice disarmed

// The player operations that the window, MIDI, bangers, macros and the remote perform.
void audio_play_stop(int player); // stop when playing, else play from the position
void audio_play(int player);
void audio_stop(int player); // the player's fading stop
void audio_seek_to_start(int player);
void audio_seek_to_end(int player); // 1000 frames before the end
void audio_backward(int player);    // 100000 frames
void audio_forward(int player);
void audio_seek_to_cue_in(int player);
// Loop: at the end of the file back to its start. Cue loop, loop on or off: a playing player
// goes back to cue in whenever it is seen at or past cue out. Each toggle and setter changes its
// own flag only; the stream repeats by itself for the loop without the cue loop.
void audio_loop_toggle(int player);
void audio_cue_loop_toggle(int player);
void audio_set_repeat(int player, bool on);     // the loop flag
void audio_set_cue_repeat(int player, bool on); // the cue-loop flag
void audio_set_cue_in(int player);              // stream position; in Clear mode back to 0
void audio_set_cue_out(int player);             // stream position; in Clear mode back to the length
void audio_previous_file(int player);           // folder entry before the player's, at least 1
void audio_next_file(int player);               // entry after it, at most 126
void audio_load_entry(int player, int entry);   // selection = entry, opened when it has a name
void audio_autoload_toggle(int player);
void audio_autopause_toggle(int player);
// Volume, pan, pitch 0..127: stored, mirrored in midi_levels, sent to a loaded stream.
void audio_set_volume(int player, int value);
void audio_set_pan(int player, int value);
void audio_set_pitch(int player, int value);
enum AudioSetting { AUDIO_VOLUME, AUDIO_PAN, AUDIO_PITCH };
// The same, no MIDI feedback, with the stream's value given as it is (channel macros scale
// their own: pan (v - 64) / 64).
void audio_set_setting(int player, AudioSetting which, int value, float stream_value);
