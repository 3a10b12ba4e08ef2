// The remote's UDP link: the receive socket (the device's touches), the send socket (the page
// drawn on the device), the queue in front of the send socket and the sender thread behind it.
// Open and close run on the main thread (start-up, shut-down, the network box) or the engine
// tick (the re-open request); the receive on the fast input tick; commands come from any of
// these and from the MIDI callback. socket_mutex guards the two sockets and the device address,
// queue_mutex the queue; neither is held while the other thread waits for the wire.
#include "remote/link.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "dmx/artnet.h"
#include "platform/net/udp.h"
#include "remote/remote.h"
#include "core/status.h"

char remote_sender_ip[16] = "";

namespace {
// A queued command: its length (2 bytes, host order), then its bytes.
constexpr size_t RECORD_HEADER = 2;
constexpr int MAX_DROPPED_PER_POLL = 64; // refused datagrams skipped in one poll

struct Link {
    std::mutex socket_mutex;
    int receive_sock = UDP_NO_SOCKET;
    int send_sock = UDP_NO_SOCKET;
    uint32_t device = 0;
    int device_port = 0;
    uint32_t refused_sender = 0; // the last foreign sender reported
    bool refused_long_reported = false;

    std::mutex queue_mutex;
    std::condition_variable wake, drained;
    std::vector<char> pending;
    bool sending = false;
    bool stop = false;
    bool overflow_reported = false;
    std::atomic<uint64_t> generation{0}; // a close drops what an earlier link queued
    std::atomic<uint64_t> sent{0};
    std::thread sender;

    ~Link() {
        {
            std::lock_guard<std::mutex> lock(queue_mutex);
            stop = true;
        }
        wake.notify_all();
        if (sender.joinable()) sender.join();
    }
};

Link& link() {
    static Link l;
    return l;
}

// One datagram on the wire. A full socket buffer is waited out briefly (the wire paces us);
// any other failure is kept as the last send result and the datagram is given up.
void send_one(Link& l, const char* data, size_t length, uint64_t generation) {
    for (int attempt = 0;; attempt++) {
        int n, err;
        {
            std::lock_guard<std::mutex> lock(l.socket_mutex);
            if (l.generation != generation || l.send_sock == UDP_NO_SOCKET) return;
            n = udp_send(l.send_sock, l.device, l.device_port, data, length);
            err = errno;
            nbrbytessendedRemoxa = n;
        }
        if (n >= 0) {
            l.sent++;
            return;
        }
        if ((err != EAGAIN && err != EWOULDBLOCK && err != ENOBUFS) || attempt >= 200) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void sender_loop(Link& l) {
    std::vector<char> batch;
    for (;;) {
        uint64_t generation;
        {
            std::unique_lock<std::mutex> lock(l.queue_mutex);
            l.sending = false;
            if (l.pending.empty()) l.drained.notify_all();
            l.wake.wait(lock, [&] { return l.stop || !l.pending.empty(); });
            if (l.stop) return;
            batch.clear();
            batch.swap(l.pending);
            l.sending = true;
            generation = l.generation;
        }
        for (size_t at = 0; at + RECORD_HEADER <= batch.size();) {
            uint16_t length;
            std::memcpy(&length, batch.data() + at, RECORD_HEADER);
            at += RECORD_HEADER;
            if (l.generation != generation) break;
            send_one(l, batch.data() + at, length, generation);
            at += length;
        }
    }
}

void start_sender(Link& l) {
    std::lock_guard<std::mutex> lock(l.queue_mutex);
    if (!l.sender.joinable()) l.sender = std::thread(sender_loop, std::ref(l));
}

void drop_queue(Link& l) {
    std::lock_guard<std::mutex> lock(l.queue_mutex);
    l.pending.clear();
    if (!l.sending) l.drained.notify_all();
}

// Appends `times` copies of records to the queue. -1 when the link is closed or the queue full.
int enqueue(const char* records, size_t size, int times) {
    if (size == 0 || times <= 0) return 0;
    Link& l = link();
    {
        std::lock_guard<std::mutex> lock(l.queue_mutex);
        // Tested under the queue's lock: a close clears the queue after it has set the flag.
        if (client_remoxa_is_closed) return -1;
        for (int i = 0; i < times; i++) {
            if (l.pending.size() + size > REMOTE_QUEUE_LIMIT) {
                if (!l.overflow_reported)
                    status_printf(">>Remote: the device takes datagrams too slowly, some were dropped");
                l.overflow_reported = true;
                break;
            }
            l.pending.insert(l.pending.end(), records, records + size);
        }
        if (l.pending.size() < REMOTE_QUEUE_LIMIT / 2) l.overflow_reported = false;
    }
    l.wake.notify_one();
    return 0;
}

void append_record(std::vector<char>& out, const void* data, size_t length) {
    const uint16_t n = static_cast<uint16_t>(length);
    const char* bytes = static_cast<const char*>(data);
    out.insert(out.end(), reinterpret_cast<const char*>(&n),
               reinterpret_cast<const char*>(&n) + RECORD_HEADER);
    out.insert(out.end(), bytes, bytes + length);
}

// The batch of this thread: commands gather here while a RemoteBatch lives.
struct ThreadBatch {
    int depth = 0;
    std::vector<char> records;
    std::vector<size_t> starts; // where each living RemoteBatch began
};
thread_local ThreadBatch thread_batch;

int put_record(const void* data, size_t length) {
    if (thread_batch.depth > 0) {
        append_record(thread_batch.records, data, length);
        return 0;
    }
    std::vector<char> one;
    append_record(one, data, length);
    return enqueue(one.data(), one.size(), 1);
}

bool is_broadcast_or_multicast(uint32_t addr) {
    if (addr == 0 || addr == 0xFFFFFFFFu || addr >= 0xE0000000u) return true; // any, limited, class D and E
    uint32_t locals[32];
    const int n = net_list_ipv4(locals, nullptr, 32);
    for (int i = 0; i < n; i++) {
        uint32_t broadcast = 0;
        if (net_broadcast_of(locals[i], &broadcast) && broadcast == addr) return true;
    }
    return false;
}

} // namespace

bool remote_device_address_ok(const char* text) {
    uint32_t addr = 0;
    return udp_parse_ipv4(text, &addr) && !is_broadcast_or_multicast(addr);
}

namespace {
void close_socket_locked(int& sock) {
    udp_close(sock);
    sock = UDP_NO_SOCKET;
}
} // namespace

// ---- Commands ----

RemoteBatch::RemoteBatch() {
    thread_batch.starts.push_back(thread_batch.records.size());
    thread_batch.depth++;
}

RemoteBatch::~RemoteBatch() {
    send(1);
    thread_batch.starts.pop_back();
    thread_batch.depth--;
}

void RemoteBatch::send(int times) {
    std::vector<char>& records = thread_batch.records;
    const size_t start = thread_batch.starts.back();
    const size_t size = records.size() - start;
    if (size == 0) return;
    if (thread_batch.depth > 1) { // inside another batch: the copies join it
        for (int i = 1; i < times; i++)
            records.insert(records.end(), records.begin() + start, records.begin() + start + size);
        if (times <= 0) records.resize(start);
        return;
    }
    enqueue(records.data() + start, size, times);
    records.resize(start);
}

int remote_sendf(const char* fmt, ...) {
    char text[REMOTE_COMMAND_SIZE];
    va_list args;
    va_start(args, fmt);
    const int n = vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (n < 0 || n >= static_cast<int>(sizeof text)) {
        status_printf(">>Remote: a command longer than %d bytes was not sent", REMOTE_COMMAND_SIZE - 1);
        return -1;
    }
    return put_record(text, static_cast<size_t>(n) + 1);
}

int remote_send_bytes(const void* data, size_t length) {
    if (length > REMOTE_COMMAND_SIZE) return -1;
    return put_record(data, length);
}

int send_to_Remoxa(const char* text) { return remote_sendf("%s", text); }

bool remote_wait_until_sent(int timeout_ms) {
    Link& l = link();
    std::unique_lock<std::mutex> lock(l.queue_mutex);
    return l.drained.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                              [&] { return l.pending.empty() && !l.sending; });
}

uint64_t remote_datagrams_sent() { return link().sent; }

int remote_receive_port() {
    Link& l = link();
    std::lock_guard<std::mutex> lock(l.socket_mutex);
    uint32_t addr = 0;
    int port = 0;
    if (l.receive_sock == UDP_NO_SOCKET || !udp_local_address(l.receive_sock, &addr, &port)) return 0;
    return port;
}

// ---- Open and close ----

void initialisation_clientserveur_Remoxa() {
    Link& l = link();
    index_re_init_clientserveur_remoxa = false; // served, whatever comes of it
    if (Remoxa_serveur_is_initialized == 1 || !client_remoxa_is_closed) fermeture_clientserveur_Remoxa();

    uint32_t device = 0;
    if (!udp_parse_ipv4(specified_SP_ip, &device)) {
        status_printf(">>Stylopad Server not initialized: device address \"%s\" is not an IPv4 address",
                      specified_SP_ip);
        return;
    }
    if (is_broadcast_or_multicast(device)) {
        status_printf(">>Stylopad Server not initialized: %s is a broadcast or multicast address",
                      specified_SP_ip);
        return;
    }
    if (clientport_Remoxa < 1 || clientport_Remoxa > 65535 || serveurport_Remoxa < 0 ||
        serveurport_Remoxa > 65535) {
        status_printf(">>Stylopad Server not initialized: ports %d / %d outside 1..65535", serveurport_Remoxa,
                      clientport_Remoxa);
        return;
    }
    // An empty or unreadable local address receives on every address: the sender check holds.
    uint32_t local = 0;
    if (!udp_parse_ipv4(IP_Stylopad, &local)) local = 0;

    int err = 0;
    int receive_sock = udp_open(&err);
    if (receive_sock == UDP_NO_SOCKET) {
        status_printf(">>Stylopad Server not initialized: no socket (%s)", std::strerror(err));
        return;
    }
    if (!udp_bind(receive_sock, local, serveurport_Remoxa, false, &err)) {
        udp_close(receive_sock);
        status_printf(">>Stylopad Server not initialized: port %d refused (%s)", serveurport_Remoxa,
                      std::strerror(err));
        return;
    }
    int send_sock = udp_open(&err);
    if (send_sock == UDP_NO_SOCKET) {
        udp_close(receive_sock);
        status_printf(">>Stylopad Server not initialized: no send socket (%s)", std::strerror(err));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(l.socket_mutex);
        l.receive_sock = receive_sock;
        l.send_sock = send_sock;
        l.device = device;
        l.device_port = clientport_Remoxa;
        l.refused_sender = 0;
        l.refused_long_reported = false;
        l.generation++;
    }
    status_printf("Stylopad Server initialized");
    std::memset(Stylopad_message, 0, sizeof Stylopad_message);
    Remoxa_serveur_is_initialized = 1;
    detection_reseaux();
    start_sender(l);
    client_remoxa_is_closed = false;
    // The greeting: two commands in datagrams of 32 bytes, zero-padded.
    for (const char* text : {"opengl 1", "clearmodels"}) {
        char greeting[REMOTE_GREETING_SIZE] = {};
        std::snprintf(greeting, sizeof greeting, "%s", text);
        remote_send_bytes(greeting, sizeof greeting);
    }
}

void fermeture_clientserveur_Remoxa() {
    Link& l = link();
    {
        std::lock_guard<std::mutex> lock(l.socket_mutex);
        close_socket_locked(l.receive_sock);
    }
    status_printf(">>Closed Stylopad server");
    Remoxa_serveur_is_initialized = 0;
    if (!client_remoxa_is_closed) fermeture_client_Remoxa();
}

int fermeture_client_Remoxa() {
    Link& l = link();
    client_remoxa_is_closed = true;
    {
        std::lock_guard<std::mutex> lock(l.socket_mutex);
        close_socket_locked(l.send_sock);
        l.generation++;
    }
    drop_queue(l);
    status_printf(">>Closed Stylopad Client");
    return 0;
}

// ---- Receive ----

int remote_receive_datagram(char* buffer, int size) {
    if (!buffer || size <= 0) return -1;
    Link& l = link();
    std::lock_guard<std::mutex> lock(l.socket_mutex);
    if (l.receive_sock == UDP_NO_SOCKET) return -1;
    // Refused datagrams are skipped here, so a stranger's flood does not slow the device's touches.
    for (int skipped = 0; skipped < MAX_DROPPED_PER_POLL; skipped++) {
        const UdpDatagram d = udp_receive(l.receive_sock, buffer, static_cast<size_t>(size));
        if (!d.arrived) return -1;
        if (d.from_addr != l.device) {
            if (d.from_addr != l.refused_sender) {
                char from[16], device[16];
                udp_format_ipv4(d.from_addr, from, sizeof from);
                udp_format_ipv4(l.device, device, sizeof device);
                status_printf(">>Remote: refused a message from %s (the device is %s)", from, device);
                l.refused_sender = d.from_addr;
            }
            continue;
        }
        if (d.truncated) {
            if (!l.refused_long_reported)
                status_printf(">>Remote: refused a message longer than %d bytes from the device", size);
            l.refused_long_reported = true;
            continue;
        }
        l.refused_long_reported = false;
        udp_format_ipv4(d.from_addr, remote_sender_ip, sizeof remote_sender_ip);
        return d.length;
    }
    return -1;
}
