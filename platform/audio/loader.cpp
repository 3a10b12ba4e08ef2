// The loader thread of the sound layer: file opens queued by any thread, decoded here.
#include <chrono>

#include "platform/audio/audio.h"

namespace audio {

struct Loader::State {
    explicit State(Device& d) : device(d) {}
    struct Job {
        std::string path;
        bool streaming;
        Done done;
    };
    void run();

    Device& device;
    std::mutex lock;
    std::condition_variable wake, idle;
    std::deque<Job> jobs;
    bool busy = false, quit = false;
    std::atomic<bool> cancel{false}; // read by the device while it reads a file
};

Loader::Loader(Device& device)
    : state_(std::make_shared<State>(device)), thread_([s = state_] { s->run(); }) {}

Loader::~Loader() { close(); }

bool Loader::close() {
    {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->quit = true;
        state_->jobs.clear();
    }
    state_->cancel = true;
    state_->wake.notify_all();
    // destroyed from the loader thread itself (a done, a crash handler), it ends on its own
    return thread_.join_within(CLOSE_WAIT);
}

void Loader::open(std::string path, bool streaming, Done done) {
    // woken under the lock: once the job is in, its done may release this loader
    State& s = *state_;
    std::lock_guard<std::mutex> g(s.lock);
    if (s.quit) return;
    s.jobs.push_back(State::Job{std::move(path), streaming, std::move(done)});
    s.wake.notify_one();
}

bool Loader::wait_idle(int ms) {
    State& s = *state_;
    std::unique_lock<std::mutex> g(s.lock);
    return s.idle.wait_for(g, std::chrono::milliseconds(ms), [&s] { return s.jobs.empty() && !s.busy; });
}

// Once its loader has closed, this thread touches only this state and the device (kept for it
// when it was left behind): a done would reach the players of a sound closed since.
void Loader::State::run() {
    std::unique_lock<std::mutex> g(lock);
    for (;;) {
        wake.wait(g, [this] { return quit || !jobs.empty(); });
        if (quit) break;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        g.unlock();
        // nothing a file or a done throws (out of memory included) leaves this thread
        std::unique_ptr<Stream> stream;
        Opening opening;
        opening.cancel = &cancel;
        try {
            stream = device.open(job.path.c_str(), job.streaming, opening);
        } catch (...) {
            stream.reset();
            opening.why = "its reading failed";
        }
        g.lock();
        const bool closed = quit;
        g.unlock();
        try {
            if (job.done && !closed) job.done(std::move(stream), opening.why);
        } catch (...) {}
        stream.reset();
        job = Job{}; // a stream the callback did not keep is released here, before idle
        g.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
        if (quit) break;
    }
    busy = false;
    idle.notify_all();
}

} // namespace audio
