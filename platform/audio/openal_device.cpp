// The sound device on OpenAL Soft, files decoded by libsndfile as they play. Each stream keeps
// a queue of short 16-bit buffers per channel (mono, or the first two channels) a few seconds
// ahead of what plays, refilled by the device's feeder thread, so its memory does not grow with
// its file. A mono file is panned by the source's position, a stereo file plays as two
// hard-panned sources whose gains give the balance, so pan works on both. The two sources of a
// stereo file are given the same buffers' lengths and start, pause and seek together (the vector
// calls of OpenAL act on both at once). While no source plays, the device's mixer is paused
// (ALC_SOFT_pause_device): its thread then sleeps instead of mixing silence a hundred times a
// second. One lock guards the streams, their queues and the mixer's pause; the stream calls come
// from the sound worker (calls_off_thread), opens from the loader.
#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/files/regular_file.h"

namespace audio {
namespace {

class AlStream;

// OpenAL Soft's wave writer (drivers = wave, in ALSOFT_DRIVERS or the ALSOFT_CONF file) records
// the mix into a file for measurements; paused and resumed, it loses the file's header.
bool driver_writes_a_file() {
    const auto wave_first = [](std::string list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   list.end());
        return list.rfind("wave", 0) == 0;
    };
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS")) return wave_first(drivers);
    const char* conf = std::getenv("ALSOFT_CONF");
    std::ifstream in(conf ? conf : "");
    for (std::string line; std::getline(in, line);) {
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }),
                   line.end());
        if (line.rfind("drivers=", 0) == 0) return wave_first(line.substr(8));
    }
    return false;
}

// Positions are ints: a file is held to this many frames.
constexpr sf_count_t MAX_FRAMES = 0x7fff0000;
constexpr int QUEUED_BUFFERS = 12; // each a quarter of a second of the file: 3 s ahead
constexpr auto FEED_PERIOD = std::chrono::milliseconds(40);
// A file this short (in seconds) is held whole in one buffer, its repeat looped by OpenAL:
// a short loop never waits for the feeder.
constexpr int WHOLE_SECONDS = 10;
// A seek queues from this many frames before its frame: the resampler's history.
constexpr int SEEK_LEAD_FRAMES = 256;

// The device's mixer, paused while none of its streams plays; under the device's lock.
class Mixer {
public:
    Mixer(ALCdevice* d, std::condition_variable* feeder) : device_(d), feeder_(feeder) {
        if (!driver_writes_a_file() && alcIsExtensionPresent(d, "ALC_SOFT_pause_device")) {
            pause_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(d, "alcDevicePauseSOFT"));
            resume_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(d, "alcDeviceResumeSOFT"));
        }
    }
    ~Mixer() {
        if (paused_ && resume_) resume_(device_); // closed as it was opened
    }
    void add(AlStream* s) { streams_.insert(s); }
    void remove(AlStream* s) { streams_.erase(s); }
    const std::set<AlStream*>& streams() const { return streams_; }
    // Before a source starts: the mixer and the feeder, which sleeps while nothing plays.
    void wake() {
        if (paused_ && resume_) resume_(device_);
        paused_ = false;
        feeder_->notify_one();
    }
    // After a source may have stopped (paused, played out, seeked to its end): pauses the mixer
    // when nothing plays.
    void settle();

private:
    ALCdevice* device_;
    std::condition_variable* feeder_;
    void (*pause_)(ALCdevice*) = nullptr;
    void (*resume_)(ALCdevice*) = nullptr;
    std::set<AlStream*> streams_;
    bool paused_ = false;
};

// A sound file opened for libsndfile, refused at once unless it is a regular file: a named
// pipe nobody writes would hold the open for ever, a device never ends. nullptr and why (when
// asked) when it cannot be read; the handle closes its descriptor.
SNDFILE* open_sound_file(const char* path, SF_INFO& info, std::string* why) {
    info = SF_INFO{};
    const int fd = regular_file::open_for_reading(path, why);
    if (fd < 0) return nullptr;
    SNDFILE* f = sf_open_fd(fd, SFM_READ, &info, SF_TRUE); // the descriptor closed also on failure
    if (!f) {
        if (why) *why = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate <= 0) {
        sf_close(f);
        if (why) *why = "no sound in it";
        return nullptr;
    }
    return f;
}

// Reads a file's frames through, counting them.
class FrameCounter {
public:
    FrameCounter(SNDFILE* f, int channels, const Opening& opening)
        : f_(f), opening_(opening), chunk_(4096 * (size_t)channels) {}
    // Frame at reads (and the handle stands after it).
    bool reads(sf_count_t at) {
        return sf_seek(f_, at, SEEK_SET) == at && sf_readf_short(f_, chunk_.data(), 1) == 1;
    }
    // from plus the frames read from where the handle stands to the end, at most MAX_FRAMES in
    // all; -1 when the open is cancelled meanwhile.
    sf_count_t read_to_end(sf_count_t from) {
        sf_count_t n = from;
        for (sf_count_t got; n < MAX_FRAMES && (got = sf_readf_short(f_, chunk_.data(), 4096)) > 0;) {
            if (opening_.cancelled()) return -1;
            n += got;
        }
        return std::min(n, MAX_FRAMES);
    }

private:
    SNDFILE* f_;
    const Opening& opening_;
    std::vector<int16_t> chunk_;
};

// An MPEG file's last frame that reads, found by seeks: libmpg123 seeks by reading the frames'
// headers, not decoding them, so a six-hour MP3 is searched in a fraction of a second where a
// decode takes many. From guess (the header's count, or an estimate from the file's size),
// upwards by doubling steps while frames read, then halving between the last frame that read
// and the first that did not. -1 when none reads (or the open is cancelled).
sf_count_t last_frame_by_seeks(FrameCounter& frames, sf_count_t guess, const Opening& opening) {
    sf_count_t good = -1, bad = MAX_FRAMES;
    const sf_count_t first = std::clamp<sf_count_t>(guess - 1, 0, MAX_FRAMES - 1);
    if (frames.reads(first)) {
        good = first;
        for (sf_count_t step = std::max<sf_count_t>(first, 4096);; step *= 2) {
            if (opening.cancelled()) return -1;
            const sf_count_t next = std::min(good + step, MAX_FRAMES - 1);
            if (next == good) break;
            if (!frames.reads(next)) {
                bad = next;
                break;
            }
            good = next;
        }
    } else {
        bad = first;
    }
    while (bad - good > 1) {
        if (opening.cancelled()) return -1;
        const sf_count_t mid = good + (bad - good) / 2;
        (frames.reads(mid) ? good : bad) = mid;
    }
    return good;
}

// The frames of a file one can read: the header's count where its last frame reads, else
// every frame decoded once (a damaged or lying header says more than the file holds). An MP3's
// count is only an estimate where no Info or Xing frame gives it: its end is found by seeks
// (last_frame_by_seeks; libmpg123 seeks again after a seek that failed). 0, and why, when none
// reads or the open is cancelled. A seek that fails can leave another decoder (FLAC) unable to
// seek again: the decode has a handle of its own.
int readable_frames(const char* path, Opening& opening) {
    SF_INFO info;
    SNDFILE* f = open_sound_file(path, info, &opening.why);
    if (!f) return 0;
    sf_count_t frames = -1;
    const sf_count_t last = std::min(info.frames, MAX_FRAMES) - 1;
    {
        FrameCounter counter(f, info.channels, opening);
        sf_count_t end = info.seekable ? last : -1;
        if (info.seekable && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
            end = last_frame_by_seeks(counter, last + 1, opening);
        if (end >= 0 && counter.reads(end)) frames = counter.read_to_end(end + 1);
    }
    if (frames < 0 && !opening.cancelled()) {
        sf_close(f);
        f = open_sound_file(path, info, &opening.why);
        if (f) frames = FrameCounter(f, info.channels, opening).read_to_end(0);
    }
    if (f) sf_close(f);
    if (opening.cancelled()) {
        opening.why = "its reading was cut short";
        return 0;
    }
    if (frames <= 0 && opening.why.empty()) opening.why = "no frame of sound in it";
    return frames < 0 ? 0 : (int)frames;
}

class AlStream : public Stream {
public:
    AlStream(Mixer& mixer, std::mutex& lock, std::string path, SNDFILE* file, int channels, int length,
             int rate)
        : mixer_(mixer), lock_(lock), path_(std::move(path)), file_(file), channels_(channels),
          length_(length), rate_(rate), whole_(length <= (int64_t)WHOLE_SECONDS * rate),
          chunk_frames_(whole_ ? length : std::max(rate / 4, 1024)) {}
    ~AlStream() override {
        std::lock_guard<std::mutex> g(lock_);
        mixer_.remove(this);
        if (count_ > 0) {
            alSourceStopv(count_, sources_);
            alDeleteSources(count_, sources_);
            for (int i = 0; i < count_; i++) alDeleteBuffers(QUEUED_BUFFERS, buffers_[i]);
        }
        if (file_) sf_close(file_);
        mixer_.settle();
    }
    // Makes the sources and buffers and queues the file's start; false (nothing left allocated
    // but the file, which the destructor closes) on any AL error. Under the device's lock.
    bool start() {
        alGetError();
        const int n = channels_ >= 2 ? 2 : 1;
        int made = 0;
        for (; made < n; made++) {
            alGenBuffers(QUEUED_BUFFERS, buffers_[made]);
            if (alGetError() != AL_NO_ERROR) break;
        }
        if (made == n) {
            alGenSources(n, sources_);
            if (alGetError() == AL_NO_ERROR) count_ = n;
        }
        if (count_ == 0) {
            for (int i = 0; i < made; i++) alDeleteBuffers(QUEUED_BUFFERS, buffers_[i]);
            return false;
        }
        for (int i = 0; i < count_; i++) {
            alSourcei(sources_[i], AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(sources_[i], AL_ROLLOFF_FACTOR, 0.0f);
        }
        for (int b = 0; b < QUEUED_BUFFERS; b++) free_.push_back(b);
        apply_gains();
        apply_pan_positions();
        seek(0);
        mixer_.add(this);
        return alGetError() == AL_NO_ERROR;
    }
    // Feeder thread, under the device's lock: the buffers played are refilled.
    void feed() {
        refill(QUEUED_BUFFERS);
        // a source that ran dry goes on with what is queued now (every buffer left is unplayed)
        if (mode_ == Mode::playing && all_stopped() && !queued_.empty()) alSourcePlayv(count_, sources_);
    }
    bool playing() {
        played_out();
        return mode_ == Mode::playing;
    }

    void play() override {
        std::lock_guard<std::mutex> g(lock_);
        played_out();
        if (mode_ == Mode::playing) return;
        if (mode_ == Mode::ended) seek(0);
        refill(QUEUED_BUFFERS); // a source stopped plays its queue from its first buffer
        mode_ = Mode::playing;
        if (queued_.empty()) return;
        mixer_.wake();
        alSourcePlayv(count_, sources_);
    }
    void stop() override {
        std::lock_guard<std::mutex> g(lock_);
        played_out();
        if (mode_ == Mode::playing) {
            alSourcePausev(count_, sources_);
            mode_ = Mode::paused;
        }
        mixer_.settle();
    }
    bool is_playing() override {
        std::lock_guard<std::mutex> g(lock_);
        const bool on = playing();
        if (!on) mixer_.settle(); // it may have played out
        return on;
    }
    void set_repeat(bool on) override {
        std::lock_guard<std::mutex> g(lock_);
        played_out();
        if (repeat_ == on) return;
        repeat_ = on;
        if (whole_) {
            for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_LOOPING, on ? AL_TRUE : AL_FALSE);
        } else if (on) {
            fed_end_ = false; // the feeder goes on from the start
        } else if (mode_ != Mode::ended && wraps()) {
            // the frames queued after the end are not to be heard
            const Mode was = mode_;
            seek(position_locked());
            restart(was);
        }
    }
    bool repeat() override { return repeat_; }
    void set_volume(float v) override {
        std::lock_guard<std::mutex> g(lock_);
        volume_ = held_volume(v);
        apply_gains();
    }
    float volume() override { return volume_; }
    void set_pan(float p) override {
        std::lock_guard<std::mutex> g(lock_);
        pan_ = held_pan(p);
        apply_gains();
        apply_pan_positions();
    }
    float pan() override { return pan_; }
    void set_pitch(float p) override {
        std::lock_guard<std::mutex> g(lock_);
        pitch_ = held_pitch(p);
        for (int i = 0; i < count_; i++) alSourcef(sources_[i], AL_PITCH, pitch_);
    }
    float pitch() override { return pitch_; }
    int length() override { return length_; }
    int rate() override { return rate_; }

    void set_position(int frame) override {
        std::lock_guard<std::mutex> g(lock_);
        frame = std::clamp(frame, 0, length_);
        played_out();
        if (frame >= length_) {
            // at the end: as a stream that has played out
            alSourceStopv(count_, sources_);
            mode_ = Mode::ended;
            mixer_.settle();
            return;
        }
        const Mode was = mode_ == Mode::ended ? Mode::idle : mode_;
        seek(frame);
        restart(was);
    }
    int position() override {
        std::lock_guard<std::mutex> g(lock_);
        played_out();
        return position_locked();
    }

private:
    enum class Mode { idle, playing, paused, ended };
    struct Queued {
        int buffer, start, frames; // buffer: index in buffers_
    };

    ALint state(int i) {
        ALint st = AL_INITIAL;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &st);
        return st;
    }
    bool all_stopped() {
        for (int i = 0; i < count_; i++)
            if (state(i) != AL_STOPPED) return false;
        return true;
    }
    // Buffers of the queue the sources have played.
    ALint processed() {
        ALint n = QUEUED_BUFFERS;
        for (int i = 0; i < count_; i++) {
            ALint p = 0;
            alGetSourcei(sources_[i], AL_BUFFERS_PROCESSED, &p);
            n = std::min(n, p);
        }
        return n;
    }
    // A playing stream whose sources stopped after the file's last frame has played out (else
    // they ran dry and the feeder starts them again).
    void played_out() {
        if (mode_ == Mode::playing && fed_end_ && all_stopped() && processed() >= (ALint)queued_.size())
            mode_ = Mode::ended;
    }
    bool wraps() const {
        for (size_t i = 1; i < queued_.size(); i++)
            if (queued_[i].start < queued_[i - 1].start) return true;
        return false;
    }
    // The file's frame at the source's offset in its queue.
    int position_locked() {
        if (mode_ == Mode::ended) return length_;
        const ALint st = state(0);
        if (st == AL_STOPPED) { // ran dry: at the first buffer not played
            const size_t first = (size_t)processed();
            if (first < queued_.size()) return queued_[first].start;
            return fed_end_ ? length_ : next_;
        }
        if (st == AL_INITIAL) return queued_.empty() ? next_ : queued_.front().start + start_offset_;
        ALint offset = 0;
        alGetSourcei(sources_[0], AL_SAMPLE_OFFSET, &offset);
        for (const Queued& q : queued_) {
            if (offset < q.frames) return q.start + offset;
            offset -= q.frames;
        }
        return fed_end_ ? length_ : next_;
    }
    // The sources left at frame, not playing: the queue filled again from a little before it
    // (its first buffers at once, the rest by the feeder) and the frame set as the sources'
    // offset, so that the mixer starts there with the frames before it as history, as on a
    // whole buffer. A file held whole keeps its buffer.
    void seek(int frame) {
        alSourceStopv(count_, sources_);
        if (!whole_ || queued_.empty()) {
            for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_BUFFER, 0);
            for (const Queued& q : queued_) free_.push_back(q.buffer);
            queued_.clear();
            fed_end_ = false;
            next_ = whole_ ? 0 : std::max(frame - SEEK_LEAD_FRAMES, 0);
            if (!file_ || sf_seek(file_, next_, SEEK_SET) != next_) skip_to(next_);
            refill(2);
        }
        alSourceRewindv(count_, sources_);
        const int first = queued_.empty() ? next_ : queued_.front().start;
        start_offset_ = std::clamp(frame - first, 0, queued_.empty() ? 0 : queued_.front().frames - 1);
        if (start_offset_ > 0)
            for (int i = 0; i < count_; i++) alSourcei(sources_[i], AL_SAMPLE_OFFSET, start_offset_);
    }
    // Where the file cannot seek: read from its start, on a handle of its own.
    void skip_to(int frame) {
        if (file_) sf_close(file_);
        SF_INFO info;
        file_ = open_sound_file(path_.c_str(), info, nullptr);
        if (file_ && info.channels != channels_) { // another file by now
            sf_close(file_);
            file_ = nullptr;
        }
        if (!file_) return;
        std::vector<int16_t> chunk(4096 * (size_t)channels_);
        for (int at = 0; at < frame;) {
            const sf_count_t got = sf_readf_short(file_, chunk.data(), std::min(4096, frame - at));
            if (got <= 0) break;
            at += (int)got;
        }
    }
    void restart(Mode was) {
        mode_ = was;
        if (was == Mode::playing && !queued_.empty()) {
            mixer_.wake();
            alSourcePlayv(count_, sources_);
        }
    }
    // Takes back the buffers played and decodes into free ones, at most n.
    void refill(int n) {
        if (mode_ == Mode::ended) return;
        const ALint played = processed();
        for (ALint k = 0; k < played && !queued_.empty(); k++) {
            const Queued q = queued_.front();
            queued_.pop_front();
            for (int i = 0; i < count_; i++) {
                ALuint b = 0;
                alSourceUnqueueBuffers(sources_[i], 1, &b);
            }
            free_.push_back(q.buffer);
        }
        for (int done = 0; done < n && !free_.empty() && !fed_end_; done++) {
            if (next_ >= length_) {
                if (!repeat_ || whole_) {
                    fed_end_ = true;
                    break;
                }
                next_ = 0;
                if (!file_ || sf_seek(file_, 0, SEEK_SET) != 0) skip_to(0);
            }
            const int want = std::min(chunk_frames_, length_ - next_);
            interleaved_.resize((size_t)want * channels_);
            const sf_count_t got = file_ ? sf_readf_short(file_, interleaved_.data(), want) : 0;
            if (got <= 0) {
                fed_end_ = true; // the file holds less than it did at its open
                break;
            }
            const int buffer = free_.front();
            free_.pop_front();
            for (int i = 0; i < count_; i++) {
                channel_.resize((size_t)got);
                for (sf_count_t f = 0; f < got; f++)
                    channel_[(size_t)f] = interleaved_[(size_t)f * channels_ + i];
                alBufferData(buffers_[i][buffer], AL_FORMAT_MONO16, channel_.data(), (ALsizei)(got * 2),
                             rate_);
                alSourceQueueBuffers(sources_[i], 1, &buffers_[i][buffer]);
            }
            queued_.push_back(Queued{buffer, next_, (int)got});
            next_ += (int)got;
        }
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
    std::mutex& lock_;
    const std::string path_;
    SNDFILE* file_; // nullptr once it could not be opened again
    const int channels_, length_, rate_;
    const bool whole_; // one buffer holds the file
    const int chunk_frames_;
    ALuint buffers_[2][QUEUED_BUFFERS] = {};
    ALuint sources_[2] = {};
    int count_ = 0;
    std::deque<Queued> queued_;
    std::deque<int> free_;
    std::vector<int16_t> interleaved_, channel_;
    int next_ = 0;         // the file's frame the next buffer starts at
    int start_offset_ = 0; // in the queue, where the sources start
    bool fed_end_ = false; // the file's last frame is queued, and no repeat follows
    Mode mode_ = Mode::idle;
    bool repeat_ = false;
    float volume_ = 1.0f, pan_ = 0.0f, pitch_ = 1.0f;
};

void Mixer::settle() {
    if (paused_ || !pause_) return;
    for (AlStream* s : streams_)
        if (s->playing()) return;
    pause_(device_);
    paused_ = true;
}

class AlDevice : public Device {
public:
    explicit AlDevice(ALCdevice* d) : device_(d), mixer_(std::make_unique<Mixer>(d, &wake_)) {
        const ALCchar* n = alcGetString(d, ALC_DEVICE_SPECIFIER);
        name_ = n ? n : "";
        {
            std::lock_guard<std::mutex> g(lock_);
            mixer_->settle();
        }
        feeder_ = std::thread([this] { feed(); });
    }
    ~AlDevice() override {
        {
            std::lock_guard<std::mutex> g(lock_);
            quit_ = true;
        }
        wake_.notify_all();
        feeder_.join();
        mixer_.reset();
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        alcCloseDevice(device_);
    }
    const char* name() override { return name_.c_str(); }

    // Runs on the loader thread (audio::Loader): checks the file and queues its start.
    std::unique_ptr<Stream> open(const char* path, bool, Opening& opening) override {
        const int length = readable_frames(path, opening);
        if (length <= 0) return nullptr;
        SF_INFO info;
        SNDFILE* f = open_sound_file(path, info, &opening.why);
        if (!f) return nullptr;
        auto s = std::make_unique<AlStream>(*mixer_, lock_, path, f, info.channels, length, info.samplerate);
        bool started;
        {
            std::lock_guard<std::mutex> g(lock_);
            started = has_context() && s->start();
        }
        if (!started) {
            opening.why = "the sound device refused it";
            return nullptr;
        }
        return s;
    }

private:
    // OpenAL Soft makes a context with room for 256 voices, 8.5 MB written at once, whatever
    // the sources asked for: it is made at the first file opened, not by a console that plays
    // no sound. Under the device's lock, on the loader thread.
    bool has_context() {
        if (context_) return true;
        ALCcontext* c = alcCreateContext(device_, nullptr);
        if (!c || !alcMakeContextCurrent(c)) {
            if (c) alcDestroyContext(c);
            return false;
        }
        alDistanceModel(AL_NONE);
        context_ = c;
        return true;
    }

    // The feeder thread: every stream's queue topped up.
    void feed() {
        std::unique_lock<std::mutex> g(lock_);
        while (!quit_) {
            bool playing = false;
            for (AlStream* s : mixer_->streams()) {
                try {
                    s->feed();
                    playing = playing || s->playing();
                } catch (...) {
                    // out of memory for one buffer: that stream runs dry, the others play
                }
            }
            if (playing)
                wake_.wait_for(g, FEED_PERIOD, [this] { return quit_; });
            else
                wake_.wait(g); // until a source starts (Mixer::wake) or the device closes
        }
    }

    ALCdevice* device_;
    ALCcontext* context_ = nullptr; // made at the first open
    std::mutex lock_;
    std::condition_variable wake_; // the feeder's
    std::unique_ptr<Mixer> mixer_;
    bool quit_ = false;
    std::thread feeder_;
    std::string name_;
};

} // namespace

std::unique_ptr<Device> open_default_device() {
    ALCdevice* d = alcOpenDevice(nullptr);
    if (!d) return nullptr;
    return calls_off_thread(std::make_unique<AlDevice>(d));
}

} // namespace audio
