// The MIDI client: on JACK our own client with both ports, on the ALSA sequencer RtMidi's, and
// the physical-port connections done with the system's own library (RtMidi connects a port to
// one other port only).
// On JACK both ports are ours: RtMidi's JACK input keeps an unterminated SysEx open until some
// event ends in F7, which would deafen the console (InputStream ends it at the next status
// byte), and RtMidi's JACK output spins until its ring has room, for ever once the server is
// gone. The ALSA sequencer already cuts SysEx from other messages itself.
// Every send only queues into the outbox, drained by JACK's process thread or, on ALSA, by a
// sender thread of ours: no sender ever waits for the system.
// Open, close and connect run on the main thread; send on whichever thread holds the caller's
// send lock; the input handler on the library's thread (JACK's process thread).
#include "platform/midi/midi_port.h"
#include "platform/midi/midi_input_stream.h"
#include "platform/midi/midi_outbox.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <rtmidi/RtMidi.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace midi_port {
namespace {

std::unique_ptr<RtMidiIn> g_in;
std::unique_ptr<RtMidiOut> g_out; // ALSA only: used by the sender thread alone while it runs
Outbox g_outbox;
std::atomic<bool> g_server_lost{false};
std::atomic<Api> g_api{Api::none}; // read by senders on any thread
std::atomic<bool> g_open{false};
std::string g_client, g_in_port, g_out_port;
std::string g_own_in, g_own_out; // our ports' full names, found after opening
InputHandler g_handler = nullptr;
void* g_context = nullptr;

// RtMidi reports through this instead of throwing once the object exists.
bool g_port_error = false;
void on_rtmidi_error(RtMidiError::Type type, const std::string&, void*) {
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) g_port_error = true;
}

void on_input(double, std::vector<unsigned char>* message, void*) {
    if (g_handler != nullptr && message != nullptr) g_handler(message->data(), message->size(), g_context);
}

// ---- JACK: our own client, both ports ----
// Open and close change what the process callback reads (the ports, the stream's state, the
// handler). The callback only tries this lock and skips a cycle it would have to wait for, so
// JACK's thread never blocks; outside an open or a close the lock is always free. It also orders
// one client's process thread before the next one's for ThreadSanitizer, which cannot see the
// library's own hand-over.
std::mutex g_jack_mutex;
jack_client_t* g_jack = nullptr;
jack_port_t* g_jack_in_port = nullptr;
jack_port_t* g_jack_out_port = nullptr;
InputStream g_jack_stream; // under g_jack_mutex

// What RtMidi's ignoreTypes(true, true, true) leaves out on ALSA: timing (F1, F8) and active
// sensing (FE); SysEx never comes out of the stream.
void deliver_jack_message(const uint8_t* bytes, size_t size) {
    if (bytes[0] == 0xF1 || bytes[0] == 0xF8 || bytes[0] == 0xFE) return;
    if (g_handler != nullptr) g_handler(bytes, size, g_context);
}

// A client whose close is still under way (see close_jack) is no longer ours: it touches nothing.
int jack_process(jack_nframes_t frames, void* client) {
    std::unique_lock lock(g_jack_mutex, std::try_to_lock);
    if (!lock || client != g_jack || g_jack_in_port == nullptr || g_jack_out_port == nullptr) return 0;
    // What does not fit in this cycle's buffer waits for the next one.
    void* out = jack_port_get_buffer(g_jack_out_port, frames);
    jack_midi_clear_buffer(out);
    g_outbox.drain(
        [out](const uint8_t* bytes, size_t size) { return jack_midi_event_write(out, 0, bytes, size) == 0; });
    void* buffer = jack_port_get_buffer(g_jack_in_port, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; i++) {
        jack_midi_event_t e;
        if (jack_midi_event_get(&e, buffer, i) != 0) continue;
        g_jack_stream.event(e.buffer, e.size, deliver_jack_message);
    }
    return 0;
}

// Each client opened gets a number of its own, which its shutdown notice carries: a client's
// address can be that of one closed before it.
std::atomic<uintptr_t> g_jack_opened{0};
// The number of g_jack, for libjack's threads, which do not take g_jack_mutex to read it.
std::atomic<uintptr_t> g_live_jack{0};
// The last client whose server went away: one opened on a thread of its own can lose its server
// before it is made ours (publish looks).
std::atomic<uintptr_t> g_shut_down_jack{0};

// libjack's own thread, the server gone: the client is dead, nothing is drained any more.
void on_jack_shutdown(jack_status_t, const char*, void* number) {
    const auto n = reinterpret_cast<uintptr_t>(number);
    g_shut_down_jack = n;
    if (n == g_live_jack.load()) g_server_lost = true;
}

// ---- Waits on the server, bounded ----
// A server that is there but frozen (a stopped process) answers neither an open nor a close,
// and libjack waits for it as long as it takes. Both run on a thread of their own, waited for
// a few seconds at most; past that the work is left to finish by itself, so that a start-up, a
// retry or a quit goes on (an open so left is taken up by the next open, see open_jack).
struct Pending {
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false, abandoned = false;
};

// Runs work(pending) on its own thread; true when it ended within `wait`. work marks the end
// itself (finish), so that it can learn under the same lock whether it was abandoned.
template <class Work> bool bounded(std::chrono::milliseconds wait, Work work) {
    auto pending = std::make_shared<Pending>();
    std::thread([pending, work] { work(*pending); }).detach();
    std::unique_lock lock(pending->mutex);
    if (pending->done_cv.wait_for(lock, wait, [&] { return pending->done; })) return true;
    pending->abandoned = true;
    return false;
}

// True when the waiter is still there.
bool finish(Pending& pending) {
    std::lock_guard lock(pending.mutex);
    pending.done = true;
    pending.done_cv.notify_all();
    return !pending.abandoned;
}

void close_client(jack_client_t* client) {
    jack_deactivate(client);
    jack_client_close(client);
}

constexpr auto CLOSE_WAIT = std::chrono::milliseconds(2000);

// False when the server did not answer in time: the client is left to its close.
bool close_in_time(jack_client_t* client) {
    if (client == nullptr) return true;
    return bounded(CLOSE_WAIT, [client](Pending& pending) {
        close_client(client);
        finish(pending);
    });
}

bool close_jack() {
    jack_client_t* client = nullptr;
    {
        std::lock_guard lock(g_jack_mutex);
        client = g_jack;
        g_jack = nullptr;
        g_live_jack = 0;
        g_jack_in_port = nullptr;
        g_jack_out_port = nullptr;
    }
    return close_in_time(client);
}

enum class JackOpen { absent, refused, opened, no_answer };

struct Opened {
    JackOpen status = JackOpen::absent;
    jack_client_t* client = nullptr;
    uintptr_t number = 0;
    jack_port_t *in = nullptr, *out = nullptr;
};

// A client with both ports, running; its callbacks do nothing until it is made ours (publish).
// Active before its ports appear: jackd2 refuses a connection to a port of a client not yet
// active, and a patchbay or a session manager joins our ports the moment they show.
Opened open_jack_once(const std::string& name, const std::string& in_port, const std::string& out_port) {
    Opened o;
    jack_status_t status;
    o.client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (o.client == nullptr) return o;
    bool ok = jack_set_process_callback(o.client, jack_process, o.client) == 0;
    if (ok) {
        o.number = ++g_jack_opened;
        jack_on_info_shutdown(o.client, on_jack_shutdown, reinterpret_cast<void*>(o.number));
        ok = jack_activate(o.client) == 0;
    }
    if (ok) {
        o.in = jack_port_register(o.client, in_port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        o.out = jack_port_register(o.client, out_port.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        ok = o.in != nullptr && o.out != nullptr;
    }
    if (!ok) {
        close_client(o.client);
        o.client = nullptr;
        o.status = JackOpen::refused;
        return o;
    }
    o.status = JackOpen::opened;
    return o;
}

void publish(const Opened& o) {
    std::lock_guard lock(g_jack_mutex);
    g_jack_stream = InputStream();
    g_outbox.discard(); // what was sent while no port was open goes nowhere
    g_server_lost = false;
    g_jack = o.client;
    g_jack_in_port = o.in;
    g_jack_out_port = o.out;
    g_live_jack = o.number;
    if (g_shut_down_jack.load() == o.number) g_server_lost = true;
}

// ---- JACK ----
void jack_quiet(const char*) {}

// JACK 2's server socket: while it exists a refused open is a busy server, worth another try.
bool jack_server_socket_exists() {
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    const std::string path = "/dev/shm/jack_" + std::string(server && *server ? server : "default") + "_" +
                             std::to_string(getuid()) + "_0";
    return access(path.c_str(), F_OK) == 0;
}

// The open of our client, on a thread of its own. One that got no answer in time goes on by
// itself and the next open takes its answer: a frozen server that runs again opens MIDI at
// once, with no client opened twice. One given up by a close closes what it opened; while it
// has not ended (the server still frozen) no other open is tried.
struct OpenUnderWay : Pending {
    Opened result; // written before finish, read once done is seen
};
std::shared_ptr<OpenUnderWay> g_open_under_way; // main thread
std::atomic<int> g_opens_left{0};               // given up and not yet ended

constexpr auto OPEN_WAIT = std::chrono::milliseconds(3000); // the patient open's (start-up's) wait

// A loaded server can refuse a client for a while: tried for up to two seconds while its
// socket is there, when patient.
void start_open(bool patient) {
    auto open = std::make_shared<OpenUnderWay>();
    g_open_under_way = open;
    std::thread([open, patient, name = g_client, in = g_in_port, out = g_out_port] {
        Opened o;
        for (int attempt = 0; attempt < (patient ? 20 : 1); attempt++) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            o = open_jack_once(name, in, out);
            if (o.status == JackOpen::opened || !jack_server_socket_exists()) break;
        }
        open->result = o;
        if (finish(*open)) return;
        if (o.client != nullptr) close_client(o.client);
        g_opens_left--;
    }).detach();
}

// The answer of the open under way, waited for `wait` at most.
std::optional<Opened> answer_of_the_open(std::chrono::milliseconds wait) {
    const auto open = g_open_under_way;
    if (!open) return std::nullopt;
    std::unique_lock lock(open->mutex);
    if (!open->done_cv.wait_for(lock, wait, [&] { return open->done; })) return std::nullopt;
    g_open_under_way.reset();
    return open->result;
}

// The close's: the open under way is not waited for; a client it already opened is closed.
bool give_up_the_open() {
    const auto open = g_open_under_way;
    if (!open) return true;
    g_open_under_way.reset();
    jack_client_t* opened = nullptr;
    {
        std::lock_guard lock(open->mutex);
        if (open->done) {
            opened = open->result.client;
        } else {
            open->abandoned = true;
            g_opens_left++;
        }
    }
    return close_in_time(opened);
}

// Our client is also how we learn that a server answers: no client of ours is opened and
// closed just to ask (see jack_query_client). Patient, the open is waited for a few seconds;
// otherwise not at all (its answer comes to a later open).
JackOpen open_jack(bool patient) {
    if (g_opens_left > 0) return JackOpen::no_answer;
    jack_set_error_function(jack_quiet);
    jack_set_info_function(jack_quiet);
    if (!g_open_under_way) start_open(patient);
    const auto answer = answer_of_the_open(patient ? OPEN_WAIT : std::chrono::milliseconds(0));
    if (!answer) return JackOpen::no_answer;
    if (answer->status == JackOpen::opened) publish(*answer);
    return answer->status;
}

// Queries and connections go through our own client (our only JACK client): a client opened and
// closed for each of them could be closed while its thread handled the server's notice of the
// connection just made, and libjack then cancelled that thread holding its own lock, so that
// every later open or close in the process (the quit's among them) waited forever. While JACK is
// the API in use our client is open.
jack_client_t* jack_query_client() { return g_jack; }

std::vector<PortName> jack_ports(jack_client_t* c) {
    std::vector<PortName> out;
    const char** names = jack_get_ports(c, nullptr, JACK_DEFAULT_MIDI_TYPE, 0);
    if (names == nullptr) return out;
    for (const char** n = names; *n != nullptr; n++) {
        jack_port_t* p = jack_port_by_name(c, *n);
        if (p == nullptr) continue;
        const int flags = jack_port_flags(p);
        out.push_back({*n, (flags & JackPortIsPhysical) != 0, (flags & JackPortIsOutput) != 0,
                       (flags & JackPortIsInput) != 0});
    }
    jack_free(names);
    return out;
}

// ---- ALSA sequencer ----
struct AlsaPort {
    PortName name;
    snd_seq_addr_t addr;
    std::string client, port;
};

std::vector<AlsaPort> alsa_ports(snd_seq_t* seq) {
    std::vector<AlsaPort> out;
    snd_seq_client_info_t* ci;
    snd_seq_port_info_t* pi;
    snd_seq_client_info_alloca(&ci);
    snd_seq_port_info_alloca(&pi);
    snd_seq_client_info_set_client(ci, -1);
    while (snd_seq_query_next_client(seq, ci) >= 0) {
        const int client = snd_seq_client_info_get_client(ci);
        if (client == SND_SEQ_CLIENT_SYSTEM) continue;
        snd_seq_port_info_set_client(pi, client);
        snd_seq_port_info_set_port(pi, -1);
        while (snd_seq_query_next_port(seq, pi) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(pi);
            const unsigned type = snd_seq_port_info_get_type(pi);
            if (!(type & SND_SEQ_PORT_TYPE_MIDI_GENERIC) && !(type & SND_SEQ_PORT_TYPE_APPLICATION)) continue;
            AlsaPort p;
            p.client = snd_seq_client_info_get_name(ci);
            p.port = snd_seq_port_info_get_name(pi);
            p.addr = *snd_seq_port_info_get_addr(pi);
            p.name.name = p.client + ":" + p.port;
            p.name.physical = (type & SND_SEQ_PORT_TYPE_HARDWARE) != 0;
            p.name.source = (caps & SND_SEQ_PORT_CAP_READ) && (caps & SND_SEQ_PORT_CAP_SUBS_READ);
            p.name.sink = (caps & SND_SEQ_PORT_CAP_WRITE) && (caps & SND_SEQ_PORT_CAP_SUBS_WRITE);
            if (p.name.source || p.name.sink) out.push_back(p);
        }
    }
    return out;
}

snd_seq_t* alsa_helper_open() {
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) return nullptr;
    return seq;
}

std::vector<PortName> ports_of_system() {
    std::vector<PortName> out;
    if (g_api == Api::jack) {
        if (jack_client_t* c = jack_query_client()) { out = jack_ports(c); }
    } else if (g_api == Api::alsa) {
        if (snd_seq_t* seq = alsa_helper_open()) {
            for (auto& p : alsa_ports(seq)) out.push_back(p.name);
            snd_seq_close(seq);
        }
    }
    return out;
}

// ---- connections to our ports, as the system reports them ----
void mark_jack_connections(jack_client_t* c, std::vector<PortName>& ports) {
    jack_port_t* own_in = g_own_in.empty() ? nullptr : jack_port_by_name(c, g_own_in.c_str());
    jack_port_t* own_out = g_own_out.empty() ? nullptr : jack_port_by_name(c, g_own_out.c_str());
    for (auto& p : ports) {
        p.own = p.name == g_own_in || p.name == g_own_out;
        if (p.source && own_in) p.feeds_console = jack_port_connected_to(own_in, p.name.c_str());
        if (p.sink && own_out) p.fed_by_console = jack_port_connected_to(own_out, p.name.c_str());
    }
}

const AlsaPort* alsa_port_named(const std::vector<AlsaPort>& ports, const std::string& name) {
    for (const auto& p : ports)
        if (p.name.name == name) return &p;
    return nullptr;
}

// The subscription from -> to: queried (op 0), made (1) or removed (-1); true on success.
bool alsa_subscription(snd_seq_t* seq, const AlsaPort* from, const AlsaPort* to, int op) {
    if (from == nullptr || to == nullptr) return false;
    snd_seq_port_subscribe_t* sub;
    snd_seq_port_subscribe_alloca(&sub);
    snd_seq_port_subscribe_set_sender(sub, &from->addr);
    snd_seq_port_subscribe_set_dest(sub, &to->addr);
    if (op > 0) return snd_seq_subscribe_port(seq, sub) == 0;
    if (op < 0) return snd_seq_unsubscribe_port(seq, sub) == 0;
    return snd_seq_get_port_subscription(seq, sub) == 0;
}

// Our two ports are those named like ours that were not there before we opened.
bool is_ours(const std::string& full, const std::string& port) {
    const size_t colon = full.rfind(':');
    if (colon == std::string::npos || full.compare(0, g_client.size(), g_client) != 0) return false;
    return full.compare(colon + 1, std::string::npos, port) == 0;
}

void find_own_ports(const std::set<std::string>& before) {
    g_own_in.clear();
    g_own_out.clear();
    for (const auto& p : ports_of_system()) {
        if (before.count(p.name)) continue;
        if (p.sink && g_own_in.empty() && is_ours(p.name, g_in_port)) g_own_in = p.name;
        if (p.source && g_own_out.empty() && is_ours(p.name, g_out_port)) g_own_out = p.name;
    }
}

// ---- ALSA: RtMidi's ports, and our sender thread ----
bool open_alsa_ports() {
    g_port_error = false;
    try {
        g_in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, g_client, 1024);
        g_in->setErrorCallback(on_rtmidi_error);
        g_out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, g_client);
        g_out->setErrorCallback(on_rtmidi_error);
        g_in->ignoreTypes(true, true, true);
        g_in->setCallback(on_input);
        g_in->openVirtualPort(g_in_port);
        g_out->openVirtualPort(g_out_port);
    } catch (const RtMidiError&) { g_port_error = true; }
    if (g_port_error) {
        // Undone, so that a second try opens one client again and not a second one beside it.
        g_in.reset();
        g_out.reset();
    }
    return !g_port_error;
}

// The sequencer hands a direct event to its subscribers at once, but RtMidi's handle is a
// blocking one: the messages leave from this thread, never from the thread that sent them.
std::thread g_alsa_sender;
std::atomic<bool> g_alsa_stop{false};
int g_alsa_wake_fd = -1; // eventfd: a message queued, or the stop

void wake_alsa_sender() {
    if (g_alsa_wake_fd < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(g_alsa_wake_fd, &one, sizeof one);
}

void alsa_sender_main() {
    while (!g_alsa_stop) {
        g_outbox.drain([](const uint8_t* bytes, size_t size) {
            try {
                g_out->sendMessage(bytes, size);
            } catch (const RtMidiError&) {}
            return true;
        });
        pollfd p{g_alsa_wake_fd, POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            uint64_t n;
            [[maybe_unused]] ssize_t r = read(g_alsa_wake_fd, &n, sizeof n);
        }
    }
}

bool start_alsa_sender() {
    if (g_alsa_wake_fd < 0) g_alsa_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (g_alsa_wake_fd < 0) return false;
    g_outbox.discard();
    g_alsa_stop = false;
    g_alsa_sender = std::thread(alsa_sender_main);
    return true;
}

void stop_alsa_sender() {
    if (!g_alsa_sender.joinable()) return;
    g_alsa_stop = true;
    wake_alsa_sender();
    g_alsa_sender.join();
}

// Everything but the open under way.
bool close_ports() {
    g_open = false;
    stop_alsa_sender();
    const bool answered = close_jack();
    try {
        if (g_in) {
            g_in->cancelCallback();
            g_in->closePort();
        }
        if (g_out) g_out->closePort();
    } catch (const RtMidiError&) {}
    g_in.reset();
    g_out.reset();
    g_outbox.discard();
    g_server_lost = false;
    g_api = Api::none;
    g_own_in.clear();
    g_own_out.clear();
    return answered;
}

} // namespace

Api preferred_api_from_environment() {
    const char* v = std::getenv("OMBRELUX_MIDI");
    if (v == nullptr) return Api::automatic;
    if (std::strcmp(v, "jack") == 0) return Api::jack;
    if (std::strcmp(v, "alsa") == 0) return Api::alsa;
    if (std::strcmp(v, "none") == 0) return Api::none;
    return Api::automatic;
}

OpenResult open(const char* client, const char* in_port, const char* out_port, Api preferred,
                InputHandler handler, void* context, bool patient) {
    close_ports(); // an open under way goes on: its answer is this open's
    OpenResult r;
    if (preferred == Api::none) return r;
    g_client = client ? client : "";
    g_in_port = in_port ? in_port : "in";
    g_out_port = out_port ? out_port : "out";
    g_handler = handler;
    g_context = context;

    // JACK, when a server answers (RtMidi itself would only warn).
    if (preferred == Api::jack || preferred == Api::automatic) {
        const JackOpen j = open_jack(patient);
        if (j != JackOpen::absent) {
            r.api = Api::jack;
            if (j != JackOpen::opened) {
                r.status = j == JackOpen::no_answer ? OpenStatus::no_answer : OpenStatus::port_refused;
                return r;
            }
            g_api = Api::jack;
            g_own_in = jack_port_name(g_jack_in_port);
            g_own_out = jack_port_name(g_jack_out_port);
            g_open = true;
            r.status = OpenStatus::opened;
            return r;
        }
        if (preferred == Api::jack) return r; // JACK asked for and absent
    }

    // The ALSA sequencer: RtMidi throws when it cannot be opened.
    snd_seq_t* seq = alsa_helper_open();
    if (seq == nullptr) return r;
    std::set<std::string> before;
    for (auto& p : alsa_ports(seq)) before.insert(p.name.name);
    snd_seq_close(seq);
    g_api = Api::alsa;
    r.api = Api::alsa;
    if (!open_alsa_ports() || !start_alsa_sender()) {
        close_ports();
        r.status = OpenStatus::port_refused;
        r.api = Api::alsa;
        return r;
    }
    find_own_ports(before);
    g_open = true;
    r.status = OpenStatus::opened;
    return r;
}

bool close() {
    const bool answered = give_up_the_open();
    return close_ports() && answered;
}

bool late_answer_waiting() {
    const auto open = g_open_under_way;
    if (!open) return false;
    std::lock_guard lock(open->mutex);
    return open->done;
}

Api current_api() { return g_api; }
bool is_open() { return g_open; }
bool server_lost() { return g_server_lost; }
uint64_t sends_dropped() { return g_outbox.dropped(); }

bool send(const uint8_t* bytes, size_t size, bool wake) {
    if (!g_open || g_server_lost || !g_outbox.push(bytes, size)) return false;
    if (wake) wake_sender();
    return true;
}

void wake_sender() {
    if (g_api == Api::alsa) wake_alsa_sender();
}

std::vector<PortName> list_ports() {
    std::vector<PortName> out;
    if (g_api == Api::jack) {
        if (jack_client_t* c = jack_query_client()) {
            out = jack_ports(c);
            mark_jack_connections(c, out);
        }
    } else if (g_api == Api::alsa) {
        if (snd_seq_t* seq = alsa_helper_open()) {
            const auto ports = alsa_ports(seq);
            const AlsaPort* own_in = alsa_port_named(ports, g_own_in);
            const AlsaPort* own_out = alsa_port_named(ports, g_own_out);
            for (const auto& a : ports) {
                PortName p = a.name;
                p.own = &a == own_in || &a == own_out;
                p.feeds_console = p.source && alsa_subscription(seq, &a, own_in, 0);
                p.fed_by_console = p.sink && alsa_subscription(seq, own_out, &a, 0);
                out.push_back(p);
            }
            snd_seq_close(seq);
        }
    }
    return out;
}

bool set_console_connection(const std::string& port, bool source, bool on) {
    bool done = false;
    if (g_api == Api::jack) {
        jack_client_t* c = jack_query_client();
        if (c == nullptr) return false;
        const std::string& own = source ? g_own_in : g_own_out;
        if (!own.empty() && jack_port_by_name(c, port.c_str()) != nullptr) {
            const char* from = source ? port.c_str() : own.c_str();
            const char* to = source ? own.c_str() : port.c_str();
            done = (on ? jack_connect(c, from, to) : jack_disconnect(c, from, to)) == 0;
        }
    } else if (g_api == Api::alsa) {
        snd_seq_t* seq = alsa_helper_open();
        if (seq == nullptr) return false;
        const auto ports = alsa_ports(seq);
        const AlsaPort* other = alsa_port_named(ports, port);
        const AlsaPort* own = alsa_port_named(ports, source ? g_own_in : g_own_out);
        done = source ? alsa_subscription(seq, other, own, on ? 1 : -1)
                      : alsa_subscription(seq, own, other, on ? 1 : -1);
        snd_seq_close(seq);
    }
    return done;
}

int connect_physical_ports() {
    int made = 0;
    if (g_api == Api::jack) {
        jack_client_t* c = jack_query_client();
        if (c == nullptr) return 0;
        for (const auto& p : jack_ports(c)) {
            if (!p.physical) continue;
            if (p.source && !g_own_in.empty()) made += jack_connect(c, p.name.c_str(), g_own_in.c_str()) == 0;
            if (p.sink && !g_own_out.empty()) made += jack_connect(c, g_own_out.c_str(), p.name.c_str()) == 0;
        }
    } else if (g_api == Api::alsa) {
        snd_seq_t* seq = alsa_helper_open();
        if (seq == nullptr) return 0;
        const auto ports = alsa_ports(seq);
        const AlsaPort *own_in = nullptr, *own_out = nullptr;
        for (const auto& p : ports) {
            if (p.name.name == g_own_in) own_in = &p;
            if (p.name.name == g_own_out) own_out = &p;
        }
        auto subscribe = [&](const AlsaPort* from, const AlsaPort* to) {
            if (from == nullptr || to == nullptr) return;
            snd_seq_port_subscribe_t* sub;
            snd_seq_port_subscribe_alloca(&sub);
            snd_seq_port_subscribe_set_sender(sub, &from->addr);
            snd_seq_port_subscribe_set_dest(sub, &to->addr);
            made += snd_seq_subscribe_port(seq, sub) == 0;
        };
        for (const auto& p : ports) {
            if (!p.name.physical) continue;
            if (p.name.source) subscribe(&p, own_in); // a duplex port gets both
            if (p.name.sink) subscribe(own_out, &p);
        }
        snd_seq_close(seq);
    }
    return made;
}

} // namespace midi_port
