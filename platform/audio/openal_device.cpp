// The sound device on OpenAL Soft, files decoded by libsndfile. A file is decoded whole into
// one 16-bit buffer per channel (mono, or the first two channels); a mono file is panned by the
// source's position, a stereo file plays as two hard-panned sources whose gains give the
// balance, so pan works on both. The two sources of a stereo file start, pause and seek
// together (the vector calls of OpenAL act on both at once). While no source plays, the
// device's mixer is paused (ALC_SOFT_pause_device): its thread then sleeps instead of mixing
// silence a hundred times a second.
#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace audio {
namespace {

class AlStream;

// OpenAL Soft's wave writer (drivers = wave, in ALSOFT_DRIVERS or the ALSOFT_CONF file) records
// the mix into a file for measurements; paused and resumed, it loses the file's header.
bool driver_writes_a_file() {
  const auto wave_first = [](std::string list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](char c) { return c == ' ' || c == '\t'; }), list.end());
    return list.rfind("wave", 0) == 0;
  };
  if (const char* drivers = std::getenv("ALSOFT_DRIVERS")) return wave_first(drivers);
  const char* conf = std::getenv("ALSOFT_CONF");
  std::ifstream in(conf ? conf : "");
  for (std::string line; std::getline(in, line);) {
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }), line.end());
    if (line.rfind("drivers=", 0) == 0) return wave_first(line.substr(8));
  }
  return false;
}

// The device's mixer, paused while none of its streams plays. Streams of one device may be
// called from several threads: the set and the pause are guarded.
class Mixer {
public:
  explicit Mixer(ALCdevice* d) : device_(d) {
    if (!driver_writes_a_file() && alcIsExtensionPresent(d, "ALC_SOFT_pause_device")) {
      pause_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(d, "alcDevicePauseSOFT"));
      resume_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(d, "alcDeviceResumeSOFT"));
    }
    settle();
  }
  ~Mixer() {
    if (paused_ && resume_) resume_(device_); // closed as it was opened
  }
  void add(AlStream* s) {
    std::lock_guard<std::mutex> g(lock_);
    streams_.insert(s);
  }
  void remove(AlStream* s) {
    std::lock_guard<std::mutex> g(lock_);
    streams_.erase(s);
  }
  // Before a source starts.
  void wake() {
    std::lock_guard<std::mutex> g(lock_);
    if (paused_ && resume_) resume_(device_);
    paused_ = false;
  }
  // After a source may have stopped (paused, played out, seeked to its end): pauses the mixer
  // when nothing plays.
  void settle();

private:
  ALCdevice* device_;
  void (*pause_)(ALCdevice*) = nullptr;
  void (*resume_)(ALCdevice*) = nullptr;
  std::mutex lock_;
  std::set<AlStream*> streams_;
  bool paused_ = false;
};

class AlStream : public Stream {
public:
  explicit AlStream(Mixer& mixer) : mixer_(mixer) { mixer_.add(this); }
  ~AlStream() override {
    mixer_.remove(this);
    if (count_ > 0) {
      alSourceStopv(count_, sources_);
      alDeleteSources(count_, sources_);
      alDeleteBuffers(count_, buffers_);
    }
    mixer_.settle();
  }
  bool playing() { return count_ > 0 && state() == AL_PLAYING; }

  // Fills the buffers and sources; false (nothing left allocated) on any AL error.
  bool load(const std::vector<int16_t>& left, const std::vector<int16_t>* right, int rate) {
    alGetError();
    const int n = right ? 2 : 1;
    alGenBuffers(n, buffers_);
    if (alGetError() != AL_NO_ERROR) return false;
    alGenSources(n, sources_);
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(n, buffers_);
      return false;
    }
    count_ = n;
    const std::vector<int16_t>* chans[2] = {&left, right};
    for (int i = 0; i < n; i++) {
      alBufferData(buffers_[i], AL_FORMAT_MONO16, chans[i]->data(), (ALsizei)(chans[i]->size() * 2), rate);
      alSourcei(sources_[i], AL_BUFFER, (ALint)buffers_[i]);
      alSourcei(sources_[i], AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(sources_[i], AL_ROLLOFF_FACTOR, 0.0f);
    }
    length_ = (int)left.size();
    rate_ = rate;
    apply_gains();
    apply_pan_positions();
    return alGetError() == AL_NO_ERROR;
  }

  void play() override {
    ALint st = state();
    if (st == AL_PLAYING) return;
    if (st == AL_STOPPED) {
      alSourceRewindv(count_, sources_);
      held_ = 0;
      st = AL_INITIAL;
    }
    if (st == AL_INITIAL && held_ > 0 && held_ < length_)
      for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_SAMPLE_OFFSET, held_);
    mixer_.wake();
    alSourcePlayv(count_, sources_);
  }
  void stop() override {
    if (state() == AL_PLAYING) alSourcePausev(count_, sources_);
    mixer_.settle();
  }
  bool is_playing() override {
    const bool on = state() == AL_PLAYING;
    if (!on) mixer_.settle(); // it may have played out
    return on;
  }
  void set_repeat(bool on) override {
    repeat_ = on;
    for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_LOOPING, on ? AL_TRUE : AL_FALSE);
  }
  bool repeat() override { return repeat_; }
  void set_volume(float v) override {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    apply_gains();
  }
  float volume() override { return volume_; }
  void set_pan(float p) override {
    pan_ = std::clamp(p, -1.0f, 1.0f);
    apply_gains();
    apply_pan_positions();
  }
  float pan() override { return pan_; }
  void set_pitch(float p) override {
    pitch_ = std::isfinite(p) ? std::max(p, MIN_PITCH) : 1.0f;
    for (int i = 0; i < count_; i++) alSourcef(sources_[i], AL_PITCH, pitch_);
  }
  float pitch() override { return pitch_; }
  int length() override { return length_; }
  int rate() override { return rate_; }

  void set_position(int frame) override {
    frame = std::clamp(frame, 0, length_);
    const ALint st = state();
    if (frame >= length_) {
      // at the end: as a stream that has played out
      alSourceStopv(count_, sources_);
      mixer_.settle();
      return;
    }
    if (st == AL_PLAYING) {
      alSourcePausev(count_, sources_);
      for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_SAMPLE_OFFSET, frame);
      alSourcePlayv(count_, sources_);
    } else if (st == AL_PAUSED) {
      for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_SAMPLE_OFFSET, frame);
    } else {
      if (st == AL_STOPPED) alSourceRewindv(count_, sources_);
      held_ = frame;
    }
  }
  int position() override {
    const ALint st = state();
    if (st == AL_STOPPED) return length_;
    if (st == AL_INITIAL) return held_;
    ALint offset = 0;
    alGetSourcei(sources_[0], AL_SAMPLE_OFFSET, &offset);
    return offset;
  }

private:
  ALint state() {
    ALint st = AL_INITIAL;
    alGetSourcei(sources_[0], AL_SOURCE_STATE, &st);
    return st;
  }
  void apply_gains() {
    if (count_ == 1) {
      alSourcef(sources_[0], AL_GAIN, volume_);
    } else if (count_ == 2) {
      alSourcef(sources_[0], AL_GAIN, volume_ * std::min(1.0f, 1.0f - pan_));
      alSourcef(sources_[1], AL_GAIN, volume_ * std::min(1.0f, 1.0f + pan_));
    }
  }
  void apply_pan_positions() {
    if (count_ == 1) {
      // on the unit circle in front of the listener: x = pan
      alSource3f(sources_[0], AL_POSITION, pan_, 0.0f, -std::sqrt(1.0f - pan_ * pan_));
    } else if (count_ == 2) {
      alSource3f(sources_[0], AL_POSITION, -1.0f, 0.0f, 0.0f);
      alSource3f(sources_[1], AL_POSITION, 1.0f, 0.0f, 0.0f);
    }
  }

  Mixer& mixer_;
  ALuint buffers_[2] = {};
  ALuint sources_[2] = {};
  int count_ = 0;
  int length_ = 0, rate_ = 0, held_ = 0;
  bool repeat_ = false;
  float volume_ = 1.0f, pan_ = 0.0f, pitch_ = 1.0f;
};

void Mixer::settle() {
  std::lock_guard<std::mutex> g(lock_);
  if (paused_ || !pause_) return;
  for (AlStream* s : streams_)
    if (s->playing()) return;
  pause_(device_);
  paused_ = true;
}

class AlDevice : public Device {
public:
  AlDevice(ALCdevice* d, ALCcontext* c) : device_(d), context_(c), mixer_(std::make_unique<Mixer>(d)) {
    const ALCchar* n = alcGetString(d, ALC_DEVICE_SPECIFIER);
    name_ = n ? n : "";
  }
  ~AlDevice() override {
    mixer_.reset();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  const char* name() override { return name_.c_str(); }

  // Runs on the loader thread (audio::Loader); decodes the whole file.
  std::unique_ptr<Stream> open(const char* path, bool) override {
    SF_INFO info{};
    SNDFILE* f = sf_open(path, SFM_READ, &info);
    if (!f) return nullptr;
    if (info.channels < 1 || info.samplerate <= 0) {
      sf_close(f);
      return nullptr;
    }
    // Read to the end: for MP3 the header's frame count is only an estimate.
    const int ch = info.channels;
    std::vector<int16_t> left, right;
    std::vector<int16_t> chunk(4096 * (size_t)ch);
    const bool stereo = ch >= 2;
    // the header's count is a good first guess even where it is only an estimate
    if (info.frames > 0 && info.frames < (sf_count_t)0x7fff0000) {
      left.reserve((size_t)info.frames);
      if (stereo) right.reserve((size_t)info.frames);
    }
    for (;;) {
      sf_count_t got = sf_readf_short(f, chunk.data(), 4096);
      if (got <= 0) break;
      for (sf_count_t i = 0; i < got; i++) {
        left.push_back(chunk[(size_t)i * ch]);
        if (stereo) right.push_back(chunk[(size_t)i * ch + 1]);
      }
      // positions are ints: stop well before they could overflow
      if (left.size() > (size_t)0x7fff0000) break;
    }
    sf_close(f);
    if (left.empty()) return nullptr;
    auto s = std::make_unique<AlStream>(*mixer_);
    if (!s->load(left, stereo ? &right : nullptr, info.samplerate)) return nullptr;
    return s;
  }

private:
  ALCdevice* device_;
  ALCcontext* context_;
  std::unique_ptr<Mixer> mixer_;
  std::string name_;
};

} // namespace

std::unique_ptr<Device> open_default_device() {
  ALCdevice* d = alcOpenDevice(nullptr);
  if (!d) return nullptr;
  ALCcontext* c = alcCreateContext(d, nullptr);
  if (!c || !alcMakeContextCurrent(c)) {
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    return nullptr;
  }
  alDistanceModel(AL_NONE);
  return std::make_unique<AlDevice>(d, c);
}

} // namespace audio
