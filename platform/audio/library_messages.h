#pragma once
// Where the sound libraries' own complaints go. On a machine without a sound card or a MIDI
// sequencer, ALSA's library prints a dozen lines on stderr at start-up (for OpenAL's playback
// device and for RtMidi's sequencer client) and OpenAL adds its own: harmless, but they read like
// a crash to a newcomer. They go to the sink instead (the log file), one line each.
namespace audio {

// Installs ALSA's error handler, and quiets OpenAL's log unless ALSOFT_LOGLEVEL is set. Call once,
// before the first MIDI or audio device is opened. The sink may be called from any thread.
void send_library_messages_to(void (*sink)(const char* line));

} // namespace audio
