#include "core/wall_clock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/tables/storage.h"

void get_current_time() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[sizeof tmp_time] = {}; // the bytes after the text too: the tenth tick compares them
    std::snprintf(text, sizeof text, "%02uh %02umin %02usec", static_cast<unsigned>(local.tm_hour),
                  static_cast<unsigned>(local.tm_min), static_cast<unsigned>(local.tm_sec));
    std::memcpy(tmp_time, text, sizeof text); // the painter may read it meanwhile: one copy
}
