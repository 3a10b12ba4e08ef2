// ALSA's and OpenAL's own messages, kept off stderr (see library_messages.h).
#include "platform/audio/library_messages.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace audio {
namespace {

std::atomic<void (*)(const char*)> g_sink{nullptr};

void alsa_error(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    void (*sink)(const char*) = g_sink.load();
    if (!sink) return;
    char text[512];
    int n = std::snprintf(text, sizeof text, "ALSA lib %s:%d:(%s) ", file ? file : "?", line,
                          function ? function : "?");
    if (n < 0 || n >= (int)sizeof text) n = 0;
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text + n, sizeof text - n, fmt, args);
    va_end(args);
    if (err) {
        const size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, ": %s", snd_strerror(err));
    }
    sink(text);
}

} // namespace

void send_library_messages_to(void (*sink)(const char* line)) {
    g_sink = sink;
    snd_lib_error_set_handler(sink ? alsa_error : nullptr);
    // OpenAL reads its log level at its first call; the reason of a refused device is ALSA's,
    // which the handler above keeps. ALSOFT_LOGLEVEL set by the user wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

} // namespace audio
