// The sound worker thread: every call on the streams of one device runs here, so that the
// callers (the engine's tick among them) never wait on the sound device: pausing or resuming
// its mixer, seeking a file and releasing a stream can each take milliseconds. A caller queues
// its call and reads back what the stream will hold once the call has run; the worker keeps
// those values up to date with what the stream itself says (position, played out) between
// calls.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/bounded_thread.h"

namespace audio {
namespace {

// Calls waiting for the worker: beyond this the worker is stuck on the device and a caller's
// call is dropped rather than queued (a release is always queued).
constexpr size_t MAX_QUEUED_CALLS = 4096;
// While a stream plays, its position is read this often.
constexpr auto WATCH_PERIOD = std::chrono::milliseconds(2);

// What a stream answers its callers.
struct View {
    bool playing = false, repeat = false;
    float volume = 1, pan = 0, pitch = 1;
    int length = 0, position = 0, rate = 0;
};

View read_view(Stream& s) {
    View v;
    v.playing = s.is_playing();
    v.repeat = s.repeat();
    v.volume = s.volume();
    v.pan = s.pan();
    v.pitch = s.pitch();
    v.length = s.length();
    v.position = s.position();
    v.rate = s.rate();
    return v;
}

struct Shared {
    explicit Shared(std::unique_ptr<Stream> s) : inner(std::move(s)), view(read_view(*inner)) {}
    std::unique_ptr<Stream> inner; // called by the worker only
    std::mutex lock;               // short: never held over a call on the stream
    View view;
    unsigned asked = 0; // calls queued, under lock
    unsigned done = 0;  // calls run, worker only
};

struct Call {
    std::shared_ptr<Shared> target;
    std::function<void(Stream&)> run; // empty: release the stream
};

// The queue, shared with the thread: a worker held by the device past its close is left to
// itself.
struct Queue {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Call> calls;
    bool quit = false;
    void run();
};

class Worker {
public:
    Worker() : queue_(std::make_shared<Queue>()), thread_([q = queue_] { q->run(); }) {}
    ~Worker() { close(); }
    // Runs the calls queued, releases the streams and ends the thread; false when the device
    // holds the thread longer than CLOSE_WAIT (a sound server that hangs): the quit goes on.
    bool close() {
        {
            std::lock_guard<std::mutex> g(queue_->lock);
            queue_->quit = true;
        }
        queue_->wake.notify_all();
        return thread_.join_within(CLOSE_WAIT);
    }

    void watch(const std::shared_ptr<Shared>& s) {
        std::lock_guard<std::mutex> g(s->lock);
        s->asked++;
        queue(Call{s, [](Stream&) {}}, true);
    }
    // The caller holds target->lock and has set the view to what the call gives.
    bool queue(Call c, bool always) {
        Queue& q = *queue_;
        {
            std::lock_guard<std::mutex> g(q.lock);
            if (!always && q.calls.size() >= MAX_QUEUED_CALLS) return false;
            q.calls.push_back(std::move(c));
        }
        q.wake.notify_one();
        return true;
    }

private:
    std::shared_ptr<Queue> queue_;
    BoundedThread thread_;
};

void Queue::run() {
    std::vector<std::shared_ptr<Shared>> watched;
    for (;;) {
        // a stream's lock is taken before the queue's by the callers: never inside it here
        const bool any_playing = std::any_of(watched.begin(), watched.end(), [](const auto& s) {
            std::lock_guard<std::mutex> l(s->lock);
            return s->view.playing;
        });
        std::unique_lock<std::mutex> g(lock);
        if (any_playing)
            wake.wait_for(g, WATCH_PERIOD, [this] { return quit || !calls.empty(); });
        else
            wake.wait(g, [this] { return quit || !calls.empty(); });
        std::deque<Call> taken;
        taken.swap(calls);
        const bool quitting = quit;
        g.unlock();
        for (Call& c : taken) {
            Shared& s = *c.target;
            try {
                if (!c.run) {
                    s.inner.reset();
                    watched.erase(std::remove(watched.begin(), watched.end(), c.target), watched.end());
                } else {
                    if (std::find(watched.begin(), watched.end(), c.target) == watched.end())
                        watched.push_back(c.target);
                    c.run(*s.inner);
                }
            } catch (...) {
                // a stream's fault stays with that stream: the next values read tell what it holds
            }
            s.done++;
        }
        taken.clear();
        for (const auto& s : watched) {
            try {
                const View v = read_view(*s->inner);
                std::lock_guard<std::mutex> l(s->lock);
                if (s->asked == s->done) s->view = v; // else a newer call's values stand
            } catch (...) {}
        }
        if (quitting) {
            for (const auto& s : watched) s->inner.reset();
            return;
        }
    }
}

class QueuedStream : public Stream {
public:
    QueuedStream(Worker& w, std::shared_ptr<Shared> s) : worker_(w), shared_(std::move(s)) {
        worker_.watch(shared_);
    }
    ~QueuedStream() override {
        std::lock_guard<std::mutex> g(shared_->lock);
        shared_->asked++;
        worker_.queue(Call{shared_, nullptr}, true);
    }

    void play() override {
        ask(
            [](View& v) {
                if (v.position >= v.length) v.position = 0; // a stream played out starts again
                v.playing = true;
            },
            [](Stream& s) { s.play(); });
    }
    void stop() override {
        ask([](View& v) { v.playing = false; }, [](Stream& s) { s.stop(); });
    }
    bool is_playing() override { return read().playing; }
    void set_repeat(bool on) override {
        ask([on](View& v) { v.repeat = on; }, [on](Stream& s) { s.set_repeat(on); });
    }
    bool repeat() override { return read().repeat; }
    void set_volume(float x) override {
        ask([x](View& v) { v.volume = held_volume(x); }, [x](Stream& s) { s.set_volume(x); });
    }
    float volume() override { return read().volume; }
    void set_pan(float x) override {
        ask([x](View& v) { v.pan = held_pan(x); }, [x](Stream& s) { s.set_pan(x); });
    }
    float pan() override { return read().pan; }
    void set_pitch(float x) override {
        ask([x](View& v) { v.pitch = held_pitch(x); }, [x](Stream& s) { s.set_pitch(x); });
    }
    float pitch() override { return read().pitch; }
    int length() override { return read().length; }
    void set_position(int frame) override {
        ask(
            [frame](View& v) {
                v.position = std::clamp(frame, 0, v.length);
                if (v.position >= v.length) v.playing = false; // at the end: as played out
            },
            [frame](Stream& s) { s.set_position(frame); });
    }
    int position() override { return read().position; }
    int rate() override { return read().rate; }

private:
    template <class Predict> void ask(Predict predict, std::function<void(Stream&)> call) {
        std::lock_guard<std::mutex> g(shared_->lock);
        if (!worker_.queue(Call{shared_, std::move(call)}, false)) return;
        shared_->asked++;
        predict(shared_->view);
    }
    View read() {
        std::lock_guard<std::mutex> g(shared_->lock);
        return shared_->view;
    }

    Worker& worker_;
    std::shared_ptr<Shared> shared_;
};

class QueuedDevice : public Device {
public:
    explicit QueuedDevice(std::unique_ptr<Device> inner)
        : inner_(std::move(inner)), worker_(std::make_unique<Worker>()) {}
    ~QueuedDevice() override {
        // its queued releases run before the device goes; a device that holds its worker is left
        // open (the worker may be inside one of its calls) rather than hold up the quit
        if (!worker_->close()) (void)inner_.release();
    }
    const char* name() override { return inner_->name(); }
    std::unique_ptr<Stream> open(const char* path, bool streaming, Opening& opening) override {
        std::unique_ptr<Stream> s = inner_->open(path, streaming, opening);
        if (!s) return nullptr;
        return std::make_unique<QueuedStream>(*worker_, std::make_shared<Shared>(std::move(s)));
    }

private:
    std::unique_ptr<Device> inner_;
    std::unique_ptr<Worker> worker_;
};

} // namespace

std::unique_ptr<Device> calls_off_thread(std::unique_ptr<Device> inner) {
    if (!inner) return nullptr;
    return std::make_unique<QueuedDevice>(std::move(inner));
}

} // namespace audio
