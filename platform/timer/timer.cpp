// The periodic callbacks run on one thread of our own. Each task keeps its deadlines on the
// monotonic clock from the moment it was installed (start + n periods), so its rate holds over a
// show whatever the paint loop costs; calls that come late are made back to back, by count.
#include "platform/timer/timer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <sys/prctl.h>
#include <thread>

namespace {
constexpr int MAX_TASKS = 16;
constexpr int64_t NS_PER_SECOND = 1'000'000'000;
constexpr int64_t SPEED_UNITS_PER_SECOND = 1193181;
// Further behind than this (a suspended laptop, a debugger) the missed calls are dropped.
constexpr int64_t LONGEST_CATCH_UP_NS = NS_PER_SECOND;
// A task faster than this (the fast input tick, about 10,000 a second) does not wake the thread
// for each call: its calls are made by count, back to back, every four milliseconds (a quarter
// of a frame). Waking 10,000 times a second to find nothing to do cost a quarter of a core;
// every two milliseconds, still a third of an idle console.
constexpr int64_t SHORTEST_WAKE_NS = 4'000'000;

struct Task {
    timer_proc proc = nullptr;
    long seconds = 0; // the period is seconds / per s
    long per = 1;
    int64_t start = 0; // ns on the monotonic clock: the thread's start, for every task
    int64_t calls = 0; // periods since start
    bool (*busy)() = nullptr;
    int64_t period() const { return seconds * NS_PER_SECOND / per; }
    int64_t due() const { return timer_call_due_ns(start, calls + 1, seconds, per); }
    // The periods elapsed at now: the next call comes at the next one.
    int64_t periods_at(int64_t now) const {
        return static_cast<int64_t>(static_cast<__int128>(now - start) * per /
                                    (static_cast<__int128>(seconds) * NS_PER_SECOND));
    }
};

std::mutex table_mutex; // the task table; never held while a task runs
std::condition_variable table_changed;
Task tasks[MAX_TASKS];
std::thread worker;
std::atomic<bool> worker_up{false};
bool stop_worker = false;
bool wake_asked = false;
// Every task counts its periods from here, so that tasks whose periods divide each other fall
// due together and one wake serves them all (engine, DMX input, tenth, Art-Net).
int64_t epoch = 0;

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * NS_PER_SECOND + t.tv_nsec;
}

void run_tasks() {
    pthread_setname_np(pthread_self(), "timer");
    // Wake close to each deadline (the default slack is 50 us).
    prctl(PR_SET_TIMERSLACK, 10'000UL, 0, 0, 0);
    std::unique_lock<std::mutex> lock(table_mutex);
    while (!stop_worker) {
        const int64_t woke = now_ns();
        int64_t next = INT64_MAX;
        for (Task& t : tasks) {
            if (t.proc == nullptr) continue;
            const int64_t now = now_ns();
            if (now - t.due() > LONGEST_CATCH_UP_NS) t.calls = t.periods_at(now);
            // A task with nothing to do runs only when the thread is awake anyway, once, late calls
            // forgotten: it never wakes the thread itself.
            if (t.busy && !t.busy()) {
                if (t.due() <= now) {
                    const timer_proc p = t.proc;
                    t.calls = t.periods_at(now);
                    lock.unlock();
                    p();
                    lock.lock();
                }
                if (t.proc == nullptr || !t.busy || !t.busy()) continue;
            }
            while (t.proc != nullptr && t.due() <= now) {
                const timer_proc p = t.proc;
                t.calls++;
                lock.unlock();
                p();
                lock.lock();
            }
            if (t.proc == nullptr) continue;
            const int64_t wake =
                t.period() < SHORTEST_WAKE_NS ? std::max(t.due(), woke + SHORTEST_WAKE_NS) : t.due();
            if (wake < next) next = wake;
        }
        if (stop_worker) break;
        const int64_t wait = next == INT64_MAX ? NS_PER_SECOND : next - now_ns();
        if (wait > 0 && !wake_asked) table_changed.wait_for(lock, std::chrono::nanoseconds(wait));
        wake_asked = false;
    }
}
} // namespace

bool timer_system_install() {
    if (worker_up) return true;
    std::lock_guard<std::mutex> lock(table_mutex);
    stop_worker = false;
    epoch = now_ns();
    worker = std::thread(run_tasks);
    worker_up = true;
    return true;
}

bool timer_system_ready() { return worker_up; }

void timer_system_remove() {
    if (!worker_up) return;
    {
        std::lock_guard<std::mutex> lock(table_mutex);
        stop_worker = true;
        for (Task& t : tasks) t = Task{};
    }
    table_changed.notify_all();
    if (std::this_thread::get_id() != worker.get_id())
        worker.join();
    else
        worker.detach();
    worker_up = false;
}

long long timer_call_due_ns(long long start_ns, long long call, long seconds, long calls) {
    return start_ns + static_cast<int64_t>(static_cast<__int128>(call) * seconds * NS_PER_SECOND / calls);
}

bool timer_task_install(timer_proc proc, long speed) {
    return timer_task_install_rate(proc, SPEED_UNITS_PER_SECOND, speed);
}

bool timer_task_install_rate(timer_proc proc, long calls, long seconds, bool (*busy)()) {
    if (proc == nullptr || calls <= 0 || seconds <= 0 || !worker_up) return false;
    {
        std::lock_guard<std::mutex> lock(table_mutex);
        Task* slot = nullptr;
        for (Task& t : tasks)
            if (t.proc == proc) slot = &t;
        for (Task& t : tasks)
            if (slot == nullptr && t.proc == nullptr) slot = &t;
        if (slot == nullptr) return false;
        // a new speed counts from the common start: the first call comes within one period
        *slot = Task{proc, seconds, calls, epoch, 0, busy};
        slot->calls = slot->periods_at(now_ns());
    }
    table_changed.notify_all();
    return true;
}

void timer_system_wake() {
    if (!worker_up) return;
    {
        std::lock_guard<std::mutex> lock(table_mutex);
        wake_asked = true;
    }
    table_changed.notify_all();
}

void timer_task_remove(timer_proc proc) {
    if (proc == nullptr || !worker_up) return;
    std::lock_guard<std::mutex> lock(table_mutex);
    for (Task& t : tasks)
        if (t.proc == proc) t = Task{};
}

int timer_tasks_installed() {
    std::lock_guard<std::mutex> lock(table_mutex);
    return static_cast<int>(
        std::count_if(std::begin(tasks), std::end(tasks), [](const Task& t) { return t.proc != nullptr; }));
}
