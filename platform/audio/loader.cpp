// The loader thread of the sound layer: file opens queued by any thread, decoded here.
#include <chrono>

#include "platform/audio/audio.h"

namespace audio {

Loader::Loader(Device& device) : device_(device), thread_([this] { run(); }) {}

Loader::~Loader() {
  {
    std::lock_guard<std::mutex> g(lock_);
    quit_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void Loader::open(std::string path, bool streaming, Done done) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (quit_) return;
    jobs_.push_back(Job{std::move(path), streaming, std::move(done)});
  }
  wake_.notify_one();
}

bool Loader::wait_idle(int ms) {
  std::unique_lock<std::mutex> g(lock_);
  return idle_.wait_for(g, std::chrono::milliseconds(ms), [this] { return jobs_.empty() && !busy_; });
}

void Loader::run() {
  std::unique_lock<std::mutex> g(lock_);
  for (;;) {
    wake_.wait(g, [this] { return quit_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // quit with nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    g.unlock();
    std::unique_ptr<Stream> stream = device_.open(job.path.c_str(), job.streaming);
    if (job.done) job.done(std::move(stream));
    job = Job{};  // a stream the callback did not keep is released here, before idle
    g.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
    if (quit_) break;
  }
  busy_ = false;
  idle_.notify_all();
}

}  // namespace audio
