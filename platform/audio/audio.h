#pragma once
// Sound output: one device, one stream per opened file. Positions and lengths are sample
// frames of the file. The OpenAL Soft device below is the console's; tests hand the players a
// device of their own (a fake that counts frames) through the same two interfaces.
// Any thread may call a stream; the caller serialises the calls on one stream.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/bounded_thread.h"

namespace audio {

// The slowest play rate the layer gives: a pitch of 0 (a fader at its foot) plays at it.
inline constexpr float MIN_PITCH = 1.0f / 64;

// What a stream holds of a volume, pan or pitch it is given.
inline float held_volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
inline float held_pan(float p) { return std::isfinite(p) ? std::clamp(p, -1.0f, 1.0f) : 0.0f; }
inline float held_pitch(float p) { return std::isfinite(p) ? std::max(p, MIN_PITCH) : 1.0f; }

class Stream {
public:
    virtual ~Stream() = default;
    virtual void play() = 0; // from the current position
    virtual void stop() = 0; // pauses: the position stays
    virtual bool is_playing() = 0;
    virtual void set_repeat(bool on) = 0;
    virtual bool repeat() = 0;
    virtual void set_volume(float v) = 0; // 0..1
    virtual float volume() = 0;
    virtual void set_pan(float p) = 0; // -1 left .. 1 right; stereo files too (balance)
    virtual float pan() = 0;
    virtual void set_pitch(float p) = 0; // play rate factor, at least MIN_PITCH
    virtual float pitch() = 0;
    virtual int length() = 0;                 // frames actually decoded
    virtual void set_position(int frame) = 0; // held to 0..length
    virtual int position() = 0;               // length once a non-repeating stream has played out
    virtual int rate() = 0;                   // the file's own frames per second
};

// One open's exchange with the device: a flag that, once set, cuts a long read of the file
// short (its loader closing), and why the file was refused.
struct Opening {
    const std::atomic<bool>* cancel = nullptr;
    std::string why;
    bool cancelled() const { return cancel != nullptr && cancel->load(); }
};

class Device {
public:
    virtual ~Device() = default;
    virtual const char* name() = 0;
    // WAV, OGG, FLAC, MP3 by their content. streaming: decode while playing (the layer may
    // decode at once). nullptr, opening.why said, when the file cannot be read; anything but a
    // regular file (a named pipe, a device, a socket, a folder) is refused without waiting.
    virtual std::unique_ptr<Stream> open(const char* path, bool streaming, Opening& opening) = 0;
};

// The system's default output through OpenAL Soft; nullptr when there is none. Streams must
// be released before their device. A stream holds a few seconds of its file decoded ahead of
// what plays, whatever the file's length. Its calls never wait on the device (see below).
std::unique_ptr<Device> open_default_device();

// The same device, every call on its streams run on a worker thread of its own: a call only
// queues and returns, and a stream's values are those its calls give, then what the stream
// says while it plays (read every few milliseconds). Opens still run on the caller's thread.
std::unique_ptr<Device> calls_off_thread(std::unique_ptr<Device> inner);

// Opens files on a thread of its own, one after another, so that no tick, MIDI callback or
// window waits for a decode (a long MP3 takes seconds). The device outlives the loader, and
// its thread when close() says it was left behind.
class Loader {
public:
    // Runs on the loader thread with the opened stream, or nullptr and why the file cannot be
    // read. Never once the loader closes.
    using Done = std::function<void(std::unique_ptr<Stream>, const std::string& why)>;
    explicit Loader(Device& device);
    ~Loader(); // close()
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    void open(std::string path, bool streaming, Done done); // any thread; returns at once
    // Until nothing is queued or opening (start-up, tests); false when ms ran out first.
    bool wait_idle(int ms);
    // Queued opens are dropped, the one in progress is cut short and its done does not run.
    // False when the device holds the thread past CLOSE_WAIT (a read that does not return, as
    // on a dead network mount): the thread is left behind, still inside the device, which must
    // then never be destroyed. Later calls say the same.
    bool close();

private:
    struct State; // shared with the thread, which outlives a loader destroyed from inside it
    std::shared_ptr<State> state_;
    BoundedThread thread_;
};

} // namespace audio
