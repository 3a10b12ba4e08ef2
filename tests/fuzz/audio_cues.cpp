// The audio folder's cue file through its reader, a player opened with the cues it gave, then
// the file written back: reading what was written gives the same cue points.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "media/audio.h"
#include "core/tables/media.h"
#include "platform/audio/audio.h"
#include "core/report.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
// Every silent stream reports this length, and the fuzz target checks the players' positions
// against it, so both must use the same constant.
constexpr int FILE_LENGTH = 100000;

// Remembers what it is told and plays nothing. The position moves only through set_position, so
// results don't depend on elapsed time.
struct SilentStream : audio::Stream {
  int pos = 0;
  bool playing = false, rep = false;
  float vol = 1, pan_ = 0, pitch_ = 1;
  void play() override { playing = true; }
  void stop() override { playing = false; }
  bool is_playing() override { return playing; }
  void set_repeat(bool on) override { rep = on; }
  bool repeat() override { return rep; }
  void set_volume(float v) override { vol = v; }
  float volume() override { return vol; }
  void set_pan(float p) override { pan_ = p; }
  float pan() override { return pan_; }
  void set_pitch(float p) override { pitch_ = p; }
  float pitch() override { return pitch_; }
  int length() override { return FILE_LENGTH; }
  // Holds the position within the file, both ends included: -5 becomes 0 and 100001 becomes
  // 100000.
  void set_position(int f) override { pos = f < 0 ? 0 : f > FILE_LENGTH ? FILE_LENGTH : f; }
  int position() override { return pos; }
  int rate() override { return 44100; }
};
// Opens a fresh stream whatever the path, so the listed names need no real audio files behind
// them.
struct SilentDevice : audio::Device {
  const char* name() override { return "silent"; }
  std::unique_ptr<audio::Stream> open(const char*, bool, audio::Opening&) override { return std::make_unique<SilentStream>(); }
};

std::string cue_path() { return fuzz::program_folder() + "audio/demo/audio_cues_in_out.txt"; }

// The fuzzer calls the target many times in one process; the folders, file list and device are set
// up on the first call and kept.
void set_up_once() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string root = fuzz::program_folder();
  // mkdir makes one level at a time, so the parent comes first. A folder that already exists only
  // returns an error, which is ignored.
  mkdir((root + "audio").c_str(), 0755);
  mkdir((root + "audio/demo").c_str(), 0755);
  std::strcpy(audio_folder, "demo");
  const char* names[] = {"", "a.wav", "b.mp3", "with blank.wav", "B.WAV", "x.wav.mp3"};
  for (int e = 0; e < 6; e++) std::snprintf(list_audio_files[e], AUDIO_NAME_SIZE, "%s", names[e]);
  std::memset(list_audio_files[6], 'n', AUDIO_NAME_SIZE - 1); // as long as an entry holds
  std::snprintf(list_audio_files[126], AUDIO_NAME_SIZE, "last.wav");
  std::snprintf(list_audio_files[127], AUDIO_NAME_SIZE, "never.wav");
  audio_use_device(std::make_unique<SilentDevice>());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_up_once();
  // Cue points from the previous input would otherwise remain for entries this file doesn't
  // mention.
  std::memset(audiofile_cue_in_out_pos, 0, sizeof audiofile_cue_in_out_pos);
  clear_report_string();
  idf = 0;
  fuzz::write_file(cue_path(), data, size);
  Load_audiofiles_cues();

  // each named entry in a player: cue in and cue out stay inside the file
  for (int e = 1; e <= 6; e++) {
    audiofile_selected = e;
    std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[e]);
    // The remainder keeps the player index in range; with four players, say, entry 5 would go to
    // player 1 and replace entry 1.
    AffectSoundFile(e % NB_AUDIO_PLAYERS);
  }
  // Opens may still be pending, so the positions are read only once they have finished. A timeout
  // counts as a crash.
  if (!audio_wait_for_opens(10000)) std::abort();
  for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
    if (player_seek_position[p] < 0 || player_loop_out_position[p] > FILE_LENGTH) std::abort();
    sound_core_processing();
  }

  static int before[AUDIO_FOLDER_ENTRIES][2];
  // The copy is taken after the first load, so the round trip is judged on what the reader
  // accepted, not on the raw input bytes.
  std::memcpy(before, audiofile_cue_in_out_pos, sizeof before);
  Save_audiofiles_cues();
  Load_audiofiles_cues();
  if (std::memcmp(before, audiofile_cue_in_out_pos, sizeof before) != 0) std::abort();
  return 0;
}
