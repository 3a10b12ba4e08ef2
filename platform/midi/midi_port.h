#pragma once
// The console's MIDI client on RtMidi: one input port and one output port, on JACK when a JACK
// server answers, else on the ALSA sequencer. Only one client exists; open and close from one
// thread (the main thread).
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

enum class OpenStatus { opened, no_system, port_refused };
struct OpenResult {
    OpenStatus status = OpenStatus::no_system;
    Api api = Api::none;
};

// Client `client` with ports `in_port` and `out_port`; input goes to handler. Never throws.
OpenResult open(const char* client, const char* in_port, const char* out_port, Api preferred,
                InputHandler handler, void* context);
void close();
Api current_api(); // jack, alsa, or none when closed
bool is_open();

// One whole message, sent now. False when no output port is open. Callers serialise sends.
bool send(const uint8_t* bytes, size_t size);

// Connects our input to every physical MIDI source and our output to every physical MIDI
// destination of the system in use; returns the number of connections made.
int connect_physical_ports();

// Full names of the MIDI ports of the system in use ("client:port"), for listings and tests.
struct PortName {
    std::string name;
    bool physical = false;
    bool source = false; // sends MIDI (we read from it)
    bool sink = false;   // takes MIDI (we write to it)
    bool own = false;    // one of the console's two ports
    bool feeds_console = false;  // a source connected to our input, by us or by another program
    bool fed_by_console = false; // a sink our output is connected to
};
std::vector<PortName> list_ports();

// Connects or disconnects a source to our input (source true) or our output to a sink; false
// when the port is unknown or the system refused.
bool set_console_connection(const std::string& port, bool source, bool on);

} // namespace midi_port
