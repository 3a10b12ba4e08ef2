#pragma once
// The console's MIDI client: one input port and one output port, on JACK when a JACK server
// answers, else on the ALSA sequencer (through RtMidi). Only one client exists; open and close
// from one thread (the main thread).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace midi_port {

// automatic: JACK when a JACK server answers, else ALSA.
enum class Api { none, automatic, jack, alsa };

// The system the client may use: OMBRELUX_MIDI=jack or alsa forces one, none opens nothing;
// unset (or anything else) means automatic.
Api preferred_api_from_environment();

// Called on the MIDI library's own thread (JACK's process thread): must not wait or lock.
using InputHandler = void (*)(const uint8_t* bytes, size_t size, void* context);

// no_answer: a JACK server is there but did not answer in time (frozen).
enum class OpenStatus { opened, no_system, port_refused, no_answer };
struct OpenResult {
    OpenStatus status = OpenStatus::no_system;
    Api api = Api::none;
};

// Client `client` with ports `in_port` and `out_port`; input goes to handler. Never throws.
// The JACK client is active before its ports appear, so that a program joining them the moment
// they are registered is not refused.
// Patient, a JACK server that refuses a client while its socket is there is asked again for
// up to two seconds, and the answer is waited for three seconds at most; otherwise it is asked
// once and not waited for (a retry in the background). No answer in time: no_answer, and the
// open goes on by itself; the next open takes its answer (late_answer_waiting says when it is
// there) and asks the server nothing more meanwhile.
OpenResult open(const char* client, const char* in_port, const char* out_port, Api preferred,
                InputHandler handler, void* context, bool patient = true);
// An open that got no answer in time has its answer now: the next open returns it at once.
bool late_answer_waiting();
// False when the JACK server did not answer the close within two seconds: the client is left
// to it and the console goes on without. An open still under way is given up (what it opens
// it closes).
bool close();
Api current_api(); // jack, alsa, or none when closed
bool is_open();
// The JACK server went away under the open client: nothing is sent any more, the client waits
// to be closed (and opened again when a server answers). Any thread.
bool server_lost();

// One whole message of 1 to 3 bytes, queued for the system and never waited for: false when no
// port is open, the server is lost, or the queue is full (then dropped and counted). Callers
// serialise sends. With wake false the sender is not woken for it: wake_sender() does, once
// for a run of sends.
bool send(const uint8_t* bytes, size_t size, bool wake = true);
void wake_sender();
uint64_t sends_dropped(); // full-queue drops since the start

// Connects our input to every physical MIDI source and our output to every physical MIDI
// destination of the system in use; returns the number of connections made.
int connect_physical_ports();

// Full names of the MIDI ports of the system in use ("client:port"), for listings and tests.
struct PortName {
    std::string name;
    bool physical = false;
    bool source = false;         // sends MIDI (we read from it)
    bool sink = false;           // takes MIDI (we write to it)
    bool own = false;            // one of the console's two ports
    bool feeds_console = false;  // a source connected to our input, by us or by another program
    bool fed_by_console = false; // a sink our output is connected to
};
std::vector<PortName> list_ports();

// Connects or disconnects a source to our input (source true) or our output to a sink; false
// when the port is unknown or the system refused.
bool set_console_connection(const std::string& port, bool source, bool on);

} // namespace midi_port
