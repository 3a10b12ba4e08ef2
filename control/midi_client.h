#pragma once
// The MIDI thread and the send path (see control/midi_client.cpp for who runs what).
// The MIDI library's callback only queues what arrives; the MIDI thread takes each message,
// whole and in order, through EvAquire (normalisation, history, matcher, actions, thru) while
// holding the engine tick's lock, and serves the delayed sends.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "control/midi_wire.h"

extern const char* const AppliName; // the client's name, "Ombrelux"

// ---- Input (any thread; never waits) ----
// A message as the port delivers it: queued for the MIDI thread.
void midi_queue_bytes(const uint8_t* bytes, size_t size);
// An Arduino reading as a MIDI event: queued, then matched without normalisation, like
// simulate_midi. Refused (false) outside type 0..255, channel 0..15, pitch and value 0..127.
bool simulate_midi_queued(int type, int channel, int pitch, int value);
constexpr int MIDI_INPUT_QUEUE_EVENTS = 4096; // beyond this the oldest waiting event is dropped
int midi_events_dropped();                    // since the start
uint64_t midi_events_queued();                // since the start: a test waits for its message to arrive

// ---- The thread (main thread starts and stops it; InitMidi and QuitMidi do) ----
void midi_thread_start();
void midi_thread_stop();
bool midi_thread_running();
bool on_midi_thread();
// Tests: true once everything queued so far has been handled (false after the timeout).
bool midi_thread_wait_idle(std::chrono::milliseconds timeout);

// ---- Pauses of the dispatch ----
// The MIDI thread lets go of the engine lock, keeps taking what arrives into its queue and
// serves the delayed sends, then waits out a save before taking the lock again. Elsewhere a
// pause returns at once: the timer thread must never stall.
void midi_pause(int ms);
using MidiPauseHook = void (*)(int ms);
void set_midi_pause_hook(MidiPauseHook hook); // tests: record the pauses; nullptr restores

// ---- Output (any thread; one lock) ----
// A run of sends from this thread (an engine tick's feedback, its lights) under one hold of
// the send lock: another thread's message goes out before or after the run, never inside it,
// and the port's sender and the MIDI thread are woken once, at its end. A run within a run is
// the outer one.
class MidiSendRun {
public:
    MidiSendRun();
    ~MidiSendRun();
    MidiSendRun(const MidiSendRun&) = delete;
    MidiSendRun& operator=(const MidiSendRun&) = delete;

private:
    bool outer_;
};
// Sends now, never waiting: the port's queue takes it, or it is dropped (nothing leaves while
// no port is open, or the queue is full); false when the message is refused (see
// midi_bytes_for).
bool midi_send_event(int type, int channel, int pitch, int value);
// The same, at a time from now (ms, 0..65535), from the MIDI thread's queue; false too when
// no port is open or the queue is full.
bool midi_send_event_at(int type, int channel, int pitch, int value, int delay_ms);
constexpr int MIDI_DELAYED_SENDS = 4096;
// Tests: every message that leaves, port or not (called under the send lock).
using MidiSendTap = void (*)(const MidiBytes& message);
void set_midi_send_tap(MidiSendTap tap);

// ---- Restart (other threads ask; the main loop serves) ----
void request_midi_restart();
// Main loop: QuitMidi then InitMidi when asked. Also tells a lost server once ("MIDI server
// lost"), opens the client again when a server answers (one try every two seconds that waits
// for no server, after a loss or an open that got no answer), and tells the first message
// dropped by a full output queue since the opening.
void serve_midi_requests();

// ---- The client (main thread) ----
// Opens the client; failures to the status line. A JACK server that does not answer (frozen) is
// waited for a few seconds, told (status line and log_file.txt), then tried again by
// serve_midi_requests until it answers.
int InitMidi();
inline constexpr const char* MIDI_SERVER_NO_ANSWER = "MIDI server does not answer";
inline constexpr const char* MIDI_SERVER_BACK = "MIDI server back: MIDI open again";
// True while the client waits for a server lost or silent (the retries above).
bool midi_waits_for_server();
int QuitMidi();
// In log_file.txt when a close was not answered in time (the server frozen).
inline constexpr const char* MIDI_SERVER_FROZEN = "MIDI server does not answer: MIDI closed without it";
// The shut-down's close, from the thread that serves the quit (any thread but the MIDI thread's
// own): the client is closed for good, whichever thread opened it.
void close_midi_for_shut_down();
// One message as the MIDI library hands it over (status byte, data bytes): decoded into an
// event and passed to EvAquire; anything short or unknown is dropped. MIDI thread.
int midi_receive_message(const unsigned char* bytes, int size);
