#pragma once
// Sound output: one device, one stream per opened file. Positions and lengths are sample
// frames of the file. The OpenAL Soft device below is the console's; tests hand the players a
// device of their own (a fake that counts frames) through the same two interfaces.
// Any thread may call a stream; the caller serialises the calls on one stream.
#include <memory>

namespace audio {

// The slowest play rate the layer gives: a pitch of 0 (a fader at its foot) plays at it.
inline constexpr float MIN_PITCH = 1.0f / 64;

class Stream {
public:
  virtual ~Stream() = default;
  virtual void play() = 0;            // from the current position
  virtual void stop() = 0;            // pauses: the position stays
  virtual bool is_playing() = 0;
  virtual void set_repeat(bool on) = 0;
  virtual bool repeat() = 0;
  virtual void set_volume(float v) = 0;  // 0..1
  virtual float volume() = 0;
  virtual void set_pan(float p) = 0;     // -1 left .. 1 right; stereo files too (balance)
  virtual float pan() = 0;
  virtual void set_pitch(float p) = 0;   // play rate factor, at least MIN_PITCH
  virtual float pitch() = 0;
  virtual int length() = 0;              // frames actually decoded
  virtual void set_position(int frame) = 0;  // held to 0..length
  virtual int position() = 0;            // length once a non-repeating stream has played out
  virtual int rate() = 0;                // the file's own frames per second
};

class Device {
public:
  virtual ~Device() = default;
  virtual const char* name() = 0;
  // WAV, OGG, FLAC, MP3 by their content. streaming: decode while playing (the layer may
  // decode at once). nullptr when the file cannot be read.
  virtual std::unique_ptr<Stream> open(const char* path, bool streaming) = 0;
};

// The system's default output through OpenAL Soft; nullptr when there is none. Streams must
// be released before their device.
std::unique_ptr<Device> open_default_device();

} // namespace audio
