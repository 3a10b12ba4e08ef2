// The MIDI client, the MIDI thread and the send path.
// Contexts: the MIDI library's callback (JACK's process thread, or RtMidi's ALSA thread) only
// queues; the MIDI thread (ours) runs every event whole, in order, holding engine_tick_mutex so
// that no action lands inside an engine tick, and serves the delayed sends; InitMidi, QuitMidi
// and the restart request run on the main thread; sends come from any thread, one at a time.
#include "control/midi_client.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "control/midi_client.h"
#include "control/midi_input.h"
#include "core/screen_changes.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/ticks.h"
#include "platform/midi/midi_port.h"
#include "core/messages.h"
#include "core/status.h"

const char* const AppliName = "Ombrelux";

namespace {
using Clock = std::chrono::steady_clock;

// ---- Input ring: many producers (the library's callback, the Arduino tick), one consumer ----
// A slot holds a 24-bit tag, the index it was written for, and a 40-bit message. A producer
// claims an index and writes its slot unless a later lap got there first; the consumer takes
// the slot whose tag is its index, waits for an older tag, and skips a newer one (overrun:
// the oldest events are the ones lost).
constexpr uint32_t RING_SIZE = 1024;
constexpr uint32_t TAG_MASK = 0xFFFFFF;
std::atomic<uint64_t> g_ring[RING_SIZE];
std::atomic<uint32_t> g_ring_head{0};
uint32_t g_ring_tail = 0; // MIDI thread only

int32_t tag_distance(uint32_t a, uint32_t b) { // a - b on the 24-bit circle
    return static_cast<int32_t>(((a - b) & TAG_MASK) << 8) >> 8;
}

[[maybe_unused]] const bool g_ring_started = [] {
    for (uint32_t i = 0; i < RING_SIZE; i++)
        g_ring[i].store(static_cast<uint64_t>((i - RING_SIZE) & TAG_MASK) << 40);
    return true;
}();

// The 40-bit message: raw bytes b0 b1 b2 with their count, or a simulated event.
struct Queued {
    uint8_t b0 = 0, b1 = 0, b2 = 0;
    uint8_t size = 0; // raw: 1..3
    bool simulated = false;
    uint8_t channel = 0; // simulated: b0 type, b1 pitch, b2 value
};

uint64_t pack(const Queued& q) {
    return static_cast<uint64_t>(q.b0) | static_cast<uint64_t>(q.b1) << 8 |
           static_cast<uint64_t>(q.b2) << 16 | static_cast<uint64_t>(q.size & 3) << 24 |
           static_cast<uint64_t>(q.simulated) << 26 | static_cast<uint64_t>(q.channel & 15) << 27;
}

Queued unpack(uint64_t v) {
    Queued q;
    q.b0 = v & 0xFF;
    q.b1 = (v >> 8) & 0xFF;
    q.b2 = (v >> 16) & 0xFF;
    q.size = (v >> 24) & 3;
    q.simulated = (v >> 26) & 1;
    q.channel = (v >> 27) & 15;
    return q;
}

int g_wake_fd = -1; // eventfd: the ring, the delayed sends and the stop wake the MIDI thread
std::atomic<uint64_t> g_queued_total{0};

void wake() {
    if (g_wake_fd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(g_wake_fd, &one, sizeof one);
}

void push(const Queued& q) {
    const uint32_t index = g_ring_head.fetch_add(1, std::memory_order_relaxed);
    const uint32_t tag = index & TAG_MASK;
    const uint64_t want = static_cast<uint64_t>(tag) << 40 | pack(q);
    std::atomic<uint64_t>& slot = g_ring[index % RING_SIZE];
    uint64_t cur = slot.load(std::memory_order_relaxed);
    while (tag_distance(static_cast<uint32_t>(cur >> 40), tag) < 0 &&
           !slot.compare_exchange_weak(cur, want, std::memory_order_release, std::memory_order_relaxed)) {}
    g_queued_total.fetch_add(1, std::memory_order_release);
    wake();
}

// ---- The MIDI thread's own queue: events waiting for their turn (during a save, a pause) ----
std::deque<Queued> g_waiting; // MIDI thread only
std::atomic<int> g_dropped{0};
int g_dropped_reported = 0;               // MIDI thread only
std::atomic<uint64_t> g_handled_total{0}; // events taken off the ring and done or dropped

void note_dropped(int n) {
    g_dropped.fetch_add(n, std::memory_order_relaxed);
    g_handled_total.fetch_add(static_cast<uint64_t>(n), std::memory_order_release);
}

void keep(const Queued& q) {
    if (static_cast<int>(g_waiting.size()) >= MIDI_INPUT_QUEUE_EVENTS) {
        g_waiting.pop_front();
        note_dropped(1);
    }
    g_waiting.push_back(q);
}

// Everything the ring holds now goes to the waiting queue.
void drain_ring() {
    for (;;) {
        const uint64_t v = g_ring[g_ring_tail % RING_SIZE].load(std::memory_order_acquire);
        const int32_t d = tag_distance(static_cast<uint32_t>(v >> 40), g_ring_tail & TAG_MASK);
        if (d < 0) return; // not written yet
        if (d > 0) {       // lapped: the producers ran a whole ring ahead
            const uint32_t head = g_ring_head.load(std::memory_order_acquire);
            const uint32_t oldest = head - RING_SIZE;
            const uint32_t skip = std::max<uint32_t>(1, oldest - g_ring_tail);
            note_dropped(static_cast<int>(skip));
            g_ring_tail += skip;
            continue;
        }
        keep(unpack(v));
        g_ring_tail++;
    }
}

void report_drops() {
    const int dropped = g_dropped.load(std::memory_order_relaxed);
    if (dropped == g_dropped_reported) return;
    std::lock_guard<std::mutex> tables(engine_tick_mutex); // the painters read the status line
    status_printf(">> MIDI IN: queue full, %d oldest events dropped", dropped - g_dropped_reported);
    g_dropped_reported = dropped;
}

// ---- Delayed sends ----
struct Delayed {
    Clock::time_point due;
    uint64_t order;
    MidiBytes message;
    bool operator>(const Delayed& o) const { return due != o.due ? due > o.due : order > o.order; }
};
std::mutex g_delayed_mutex;
std::priority_queue<Delayed, std::vector<Delayed>, std::greater<>> g_delayed;
uint64_t g_delayed_order = 0;

// ---- Sends ----
std::mutex g_send_mutex;
std::atomic<MidiSendTap> g_send_tap{nullptr};
// Within a MidiSendRun of this thread: it holds the send lock; the wakes wait for its end.
thread_local bool t_in_send_run = false;
thread_local bool t_run_sent = false, t_run_delayed = false;

void send_locked(const MidiBytes& m) {
    if (MidiSendTap tap = g_send_tap.load()) tap(m);
    // nothing goes out while no port is open
    if (midi_port::send(m.bytes, m.size, !t_in_send_run)) t_run_sent = true;
}

void send_bytes(const MidiBytes& m) {
    if (t_in_send_run) {
        send_locked(m);
        return;
    }
    std::lock_guard lock(g_send_mutex);
    send_locked(m);
}

void send_due_delayed() {
    std::vector<MidiBytes> due;
    {
        std::lock_guard lock(g_delayed_mutex);
        const auto now = Clock::now();
        while (!g_delayed.empty() && g_delayed.top().due <= now) {
            due.push_back(g_delayed.top().message);
            g_delayed.pop();
        }
    }
    for (const auto& m : due) send_bytes(m);
}

// How long the thread may sleep: until the next delayed send, at most `limit`.
int sleep_budget_ms(int limit) {
    std::lock_guard lock(g_delayed_mutex);
    if (g_delayed.empty()) return limit;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(g_delayed.top().due - Clock::now()).count();
    const int ms = static_cast<int>(std::max<long long>(0, left));
    return limit < 0 ? ms : std::min(limit, ms);
}

void sleep_on_wake_fd(int timeout_ms) {
    if (g_wake_fd < 0) { // no eventfd: look again every few milliseconds
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms < 0 ? 5 : std::min(timeout_ms, 5)));
        return;
    }
    pollfd p{g_wake_fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) > 0) {
        uint64_t n;
        [[maybe_unused]] ssize_t r = read(g_wake_fd, &n, sizeof n);
    }
}

// ---- The thread ----
std::thread g_thread;
std::atomic<bool> g_stop{false};
std::atomic<bool> g_running{false};
thread_local bool t_is_midi_thread = false;
thread_local std::unique_lock<std::mutex>* t_event_lock = nullptr; // held while an event runs
std::atomic<MidiPauseHook> g_pause_hook{nullptr};
std::mutex g_idle_mutex;
std::condition_variable g_idle_cv;

constexpr int SAVE_POLL_MS = 5;

// Takes what arrives and serves the delayed sends until `until`, without running events.
void serve_until(Clock::time_point until) {
    for (;;) {
        drain_ring();
        send_due_delayed();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0 || g_stop) return;
        sleep_on_wake_fd(sleep_budget_ms(static_cast<int>(left)));
    }
}

// A save or a load holds index_is_saving, and start-up loads the show before init_done:
// nothing may change the tables meanwhile.
bool tables_busy() { return index_is_saving || !init_done; }

void wait_out_a_save() {
    while (tables_busy() && !g_stop) serve_until(Clock::now() + std::chrono::milliseconds(SAVE_POLL_MS));
}

void run_event(const Queued& q) {
    if (q.simulated) {
        simulate_midi(q.b0, q.channel, q.b1, q.b2);
        return;
    }
    const uint8_t bytes[3] = {q.b0, q.b1, q.b2};
    midi_receive_message(bytes, q.size);
}

void handle_waiting_event() {
    const Queued q = g_waiting.front();
    g_waiting.pop_front();
    screen_tell_later(true);
    std::unique_lock lock(engine_tick_mutex);
    while (tables_busy() && !g_stop) {
        lock.unlock();
        wait_out_a_save();
        lock.lock();
    }
    t_event_lock = &lock;
    run_event(q);
    t_event_lock = nullptr;
    screen_changed(); // what the event did may show
    lock.unlock();
    screen_tell_later(false);
    g_handled_total.fetch_add(1, std::memory_order_release);
    std::lock_guard idle(g_idle_mutex);
    g_idle_cv.notify_all();
}

void midi_thread_main() {
    t_is_midi_thread = true;
    while (!g_stop) {
        drain_ring();
        send_due_delayed();
        report_drops();
        if (!g_waiting.empty()) {
            if (tables_busy())
                wait_out_a_save();
            else
                handle_waiting_event();
            continue;
        }
        {
            std::lock_guard idle(g_idle_mutex);
            g_idle_cv.notify_all();
        }
        sleep_on_wake_fd(sleep_budget_ms(-1));
    }
    t_is_midi_thread = false;
}

// The library's callback: copies at most three bytes into the ring. Longer messages (SysEx)
// are not for the console.
void on_port_bytes(const uint8_t* bytes, size_t size, void*) {
    if (size == 0 || size > 3) return;
    Queued q;
    q.b0 = bytes[0];
    q.b1 = size > 1 ? bytes[1] : 0;
    q.b2 = size > 2 ? bytes[2] : 0;
    q.size = static_cast<uint8_t>(size);
    push(q);
}

// ---- The client's life on the main thread: its server lost or silent, and back ----
// The sends only queue (midi_port::send): opening and closing never hold the send lock, so
// that a server slow to answer an open cannot hold up a tick's feedback.
std::atomic<bool> g_waiting_for_server{false}; // written on the main thread
Clock::time_point g_next_reopen;               // main thread
uint64_t g_drops_before = 0;                   // main thread: full-queue drops before this opening
bool g_drops_told = false;                     // main thread
constexpr auto REOPEN_EVERY = std::chrono::seconds(2);

// The status line is written under the tables' lock: the ticks and the MIDI thread write it too.
void say(const char* text) {
    std::lock_guard<std::mutex> tables(tables_lock);
    status_printf("%s", text);
}

void tell(const char* text) {
    say(text);
    write_text_to_log_file(text);
}

void wait_for_the_server() {
    g_waiting_for_server = true;
    g_next_reopen = Clock::now() + REOPEN_EVERY;
}

midi_port::OpenStatus open_client(bool patient) {
    const auto r = midi_port::open(AppliName, "in", "out", midi_port::preferred_api_from_environment(),
                                   on_port_bytes, nullptr, patient);
    if (r.status == midi_port::OpenStatus::opened) midi_port::connect_physical_ports();
    g_drops_before = midi_port::sends_dropped();
    g_drops_told = false;
    return r.status;
}

// Each pass of the main loop: a lost server is told once and the client closed; then, as after
// an open that got no answer, every two seconds one try to open it again that waits for no
// server (the answer of a try is taken on the pass it arrives).
void watch_the_server() {
    if (midi_port::server_lost()) {
        midi_port::close();
        tell("MIDI server lost");
        wait_for_the_server();
    } else if (g_waiting_for_server && (Clock::now() >= g_next_reopen || midi_port::late_answer_waiting())) {
        g_next_reopen = Clock::now() + REOPEN_EVERY;
        if (open_client(false) == midi_port::OpenStatus::opened) {
            g_waiting_for_server = false;
            tell(MIDI_SERVER_BACK);
        }
    }
    if (!g_drops_told && midi_port::sends_dropped() > g_drops_before) {
        tell(">> MIDI OUT: the port takes no more, messages dropped");
        g_drops_told = true;
    }
}

std::atomic<bool> g_restart_requested{false};
std::thread::id g_client_owner; // the thread that opened the client first (the main thread)
bool off_owner_thread() {
    return g_client_owner != std::thread::id() && std::this_thread::get_id() != g_client_owner;
}

} // namespace

// ---- Input ----

int midi_receive_message(const unsigned char* bytes, int size) {
    if (bytes == nullptr || size <= 0) return 0;
    if (const auto e = midi_event_from_bytes(bytes, static_cast<size_t>(size)))
        EvAquire(e->type, e->channel, e->pitch, e->value);
    return 0;
}

void midi_queue_bytes(const uint8_t* bytes, size_t size) {
    if (bytes != nullptr) on_port_bytes(bytes, size, nullptr);
}

bool simulate_midi_queued(int type, int channel, int pitch, int value) {
    if (type < 0 || type > 255 || channel < 0 || channel > 15 || pitch < 0 || pitch > 127 || value < 0 ||
        value > 127)
        return false;
    Queued q;
    q.simulated = true;
    q.b0 = static_cast<uint8_t>(type);
    q.b1 = static_cast<uint8_t>(pitch);
    q.b2 = static_cast<uint8_t>(value);
    q.channel = static_cast<uint8_t>(channel);
    push(q);
    return true;
}

int midi_events_dropped() { return g_dropped.load(); }

uint64_t midi_events_queued() { return g_queued_total.load(std::memory_order_acquire); }

// ---- Thread ----

void midi_thread_start() {
    if (g_running) return;
    if (g_wake_fd < 0) g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    g_stop = false;
    g_running = true;
    g_thread = std::thread(midi_thread_main);
}

void midi_thread_stop() {
    if (!g_running || on_midi_thread()) return;
    g_stop = true;
    wake();
    if (g_thread.joinable()) g_thread.join();
    g_running = false;
    // What waited is dropped with the client; the counters stay consistent for the next start.
    drain_ring();
    g_handled_total.fetch_add(g_waiting.size(), std::memory_order_release);
    g_waiting.clear();
    std::lock_guard lock(g_delayed_mutex);
    while (!g_delayed.empty()) g_delayed.pop();
}

bool midi_thread_running() { return g_running; }
bool on_midi_thread() { return t_is_midi_thread; }

bool midi_thread_wait_idle(std::chrono::milliseconds timeout) {
    const uint64_t target = g_queued_total.load(std::memory_order_acquire);
    std::unique_lock lock(g_idle_mutex);
    return g_idle_cv.wait_for(lock, timeout, [&] {
        wake();
        return g_handled_total.load(std::memory_order_acquire) >= target;
    });
}

// ---- Pauses ----

void set_midi_pause_hook(MidiPauseHook hook) { g_pause_hook = hook; }

void midi_pause(int ms) {
    if (MidiPauseHook hook = g_pause_hook.load()) {
        hook(ms);
        return;
    }
    if (!t_is_midi_thread || ms <= 0) return;
    std::unique_lock<std::mutex>* lock = t_event_lock;
    if (lock != nullptr) lock->unlock();
    serve_until(Clock::now() + std::chrono::milliseconds(ms));
    wait_out_a_save();
    if (lock != nullptr) {
        lock->lock();
        while (tables_busy() && !g_stop) { // a save that began as the pause ended
            lock->unlock();
            wait_out_a_save();
            lock->lock();
        }
    }
}

// ---- Output ----

void set_midi_send_tap(MidiSendTap tap) { g_send_tap = tap; }

bool midi_send_event(int type, int channel, int pitch, int value) {
    const auto m = midi_bytes_for(type, channel, pitch, value);
    if (m) send_bytes(*m);
    return m.has_value();
}

bool midi_send_event_at(int type, int channel, int pitch, int value, int delay_ms) {
    const auto m = midi_bytes_for(type, channel, pitch, value);
    if (!m || (!midi_port::is_open() && g_send_tap.load() == nullptr)) return false;
    delay_ms = std::clamp(delay_ms, 0, 65535);
    {
        std::lock_guard lock(g_delayed_mutex);
        if (static_cast<int>(g_delayed.size()) >= MIDI_DELAYED_SENDS) return false;
        g_delayed.push({Clock::now() + std::chrono::milliseconds(delay_ms), g_delayed_order++, *m});
    }
    if (t_in_send_run)
        t_run_delayed = true;
    else
        wake();
    return true;
}

MidiSendRun::MidiSendRun() : outer_(!t_in_send_run) {
    if (!outer_) return;
    g_send_mutex.lock();
    t_in_send_run = true;
    t_run_sent = t_run_delayed = false;
}

MidiSendRun::~MidiSendRun() {
    if (!outer_) return;
    t_in_send_run = false;
    g_send_mutex.unlock();
    if (t_run_sent) midi_port::wake_sender();
    if (t_run_delayed) wake();
}

// ---- The client ----

// Opening and closing belong to the main thread: from another thread they become a restart
// request (closing the client from its own MIDI thread would wait for itself).
int InitMidi() {
    if (off_owner_thread()) {
        request_midi_restart();
        return 0;
    }
    g_client_owner = std::this_thread::get_id();
    InitTblLibEv();
    midi_thread_start();
    g_waiting_for_server = false;
    switch (open_client(true)) {
    case midi_port::OpenStatus::no_system: say("MidiShare not available\n"); break;
    case midi_port::OpenStatus::port_refused: say("MidiOpen failed!"); break;
    case midi_port::OpenStatus::no_answer: // a server is there: tried again as a lost one is
        tell(MIDI_SERVER_NO_ANSWER);
        wait_for_the_server();
        break;
    case midi_port::OpenStatus::opened: break;
    }
    return 0;
}

bool midi_waits_for_server() { return g_waiting_for_server; }

namespace {
void close_client() {
    g_waiting_for_server = false;
    if (!midi_port::close()) write_text_to_log_file(MIDI_SERVER_FROZEN);
    midi_thread_stop();
}
} // namespace

int QuitMidi() {
    if (off_owner_thread()) {
        request_midi_restart();
        return 0;
    }
    close_client();
    return 0;
}

void close_midi_for_shut_down() {
    if (on_midi_thread()) return; // it would wait for itself
    g_restart_requested = false;
    close_client();
}

void request_midi_restart() { g_restart_requested = true; }

void serve_midi_requests() {
    watch_the_server();
    if (!g_restart_requested.exchange(false)) return;
    QuitMidi();
    InitMidi();
}
