#pragma once
// A thread of the sound layer that its owner waits for only so long: a sound server that hangs
// or a file whose read never returns holds that thread, never the quit. Once left behind, the
// thread runs on alone: its body may touch only what it shares (a shared_ptr it holds) or what
// its owner keeps alive for it (the device, see Loader::close).
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace audio {

// How long a close waits for one of the layer's threads.
inline constexpr auto CLOSE_WAIT = std::chrono::seconds(2);

class BoundedThread {
public:
    template <class Body> explicit BoundedThread(Body body) : end_(std::make_shared<End>()) {
        thread_ = std::thread([end = end_, body = std::move(body)]() mutable {
            body();
            std::lock_guard<std::mutex> g(end->lock);
            end->finished = true;
            end->ended.notify_all();
        });
    }
    ~BoundedThread() { join_within(CLOSE_WAIT); }
    BoundedThread(const BoundedThread&) = delete;
    BoundedThread& operator=(const BoundedThread&) = delete;

    // The owner has told the body to end: true once it has and the thread is joined; false when
    // wait ran out first, or when called from the thread itself: the thread is then left to
    // itself. Later calls say the same.
    bool join_within(std::chrono::milliseconds wait) {
        if (!thread_.joinable()) return joined_;
        bool ended = false;
        if (thread_.get_id() != std::this_thread::get_id()) {
            std::unique_lock<std::mutex> g(end_->lock);
            ended = end_->ended.wait_for(g, wait, [this] { return end_->finished; });
        }
        if (ended)
            thread_.join();
        else
            thread_.detach();
        joined_ = ended;
        return joined_;
    }

private:
    struct End {
        std::mutex lock;
        std::condition_variable ended;
        bool finished = false;
    };
    std::shared_ptr<End> end_;
    std::thread thread_;
    bool joined_ = false;
};

} // namespace audio
