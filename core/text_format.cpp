/*
 * Reads settings files one character at a time and writes them back as whole texts. scan walks a
 * pattern and hands each value to read_int, read_float or read_token, which share one stream
 * position and give back the character that ended their value. The count scan returns feeds
 * settings_tally::expect, hold then bounds the values, and report sums up both kinds of refusal.
 * On the way out, c_format builds text and write_file_atomically puts it in place.
 */
#include "core/text_format.h"
#include "core/tables/core.h"
#include "core/report.h"
#include "core/file_layer.h"
#include "core/messages.h"
#include <cmath>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstring>
#include <locale.h>

namespace {
locale_t c_locale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return loc;
}
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

bool settings_reader::comment_line() {
    char buf[512];
    return fgets(buf, sizeof buf, f_) != nullptr;
}

bool settings_reader::raw_line(char* buf, int size) {
    if (size <= 0) return false;
    // fgets leaves the buffer alone at end of file, so it is emptied first and a failed read still
    // gives a valid string.
    buf[0] = 0;
    return fgets(buf, size, f_) != nullptr;
}

void settings_reader::skip_space() {
    int c;
    do c = get();
    while (c != EOF && is_space(c));
    // One character of pushback is all ungetc guarantees, so each reader gives back at most one
    // before the next get.
    unget(c);
}

bool settings_reader::read_int(int* out) {
    skip_space();
    int c = get();
    bool neg = false;
    if (c == '-' || c == '+') {
        neg = c == '-';
        c = get();
    }
    if (c == EOF || !isdigit(c)) {
        unget(c);
        return false;
    }
    long long v = 0;
    while (c != EOF && isdigit(c)) {
        // Further digits are consumed but no longer added: 99999999999 stops at 9999999999 and is
        // then clamped to INT_MAX, while -2147483648 still reads exactly.
        if (v < (long long)INT_MAX + 1) v = v * 10 + (c - '0'); // saturates past the int range
        c = get();
    }
    unget(c);
    if (neg) v = -v;
    *out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    return true;
}

bool settings_reader::read_float(float* out) {
    skip_space();
    char buf[64];
    int n = 0;
    int c = get();
    bool digits = false;
    auto keep = [&](int ch) {
        if (n < (int)sizeof buf - 1) buf[n++] = (char)ch;
    };
    if (c == '-' || c == '+') {
        // A plus sign is consumed but not kept, because from_chars accepts only a minus.
        if (c == '-') keep(c);
        c = get();
    }
    while (c != EOF && isdigit(c)) {
        keep(c);
        digits = true;
        c = get();
    }
    if (c == '.') {
        keep(c);
        c = get();
        while (c != EOF && isdigit(c)) {
            keep(c);
            digits = true;
            c = get();
        }
    }
    if (digits && (c == 'e' || c == 'E')) {
        keep(c);
        c = get();
        if (c == '-' || c == '+') {
            keep(c);
            c = get();
        }
        while (c != EOF && isdigit(c)) {
            keep(c);
            c = get();
        }
    }
    unget(c);
    if (!digits) return false;
    buf[n] = 0;
    float v = 0;
    // from_chars ignores the locale, so the decimal point is a point everywhere. ".5" and "5."
    // both read, and a bare exponent as in "1e" is left out, giving 1. A value too large for a
    // float, such as 1e99, is refused and *out keeps its value.
    auto res = std::from_chars(buf, buf + n, v);
    if (res.ec == std::errc::result_out_of_range) return false;
    if (res.ec != std::errc()) return false;
    *out = v;
    return true;
}

bool settings_reader::read_token(char* out, int width) {
    skip_space();
    int c = get();
    if (c == EOF) return false;
    int n = 0;
    while (c != EOF && !is_space(c)) {
        if (n < width) out[n++] = (char)c; // the rest of a longer token is dropped
        c = get();
    }
    unget(c);
    out[n] = 0;
    return true;
}

bool settings_reader::token(char* buf, int size) {
    if (size <= 1) return false;
    int c;
    // Only blanks and tabs are skipped here: skip_space would cross the line feed and take the
    // next line's text as this value.
    do c = get();
    while (c == ' ' || c == '\t');
    if (c == '\r') c = get();
    if (c == '\n' || c == EOF) { // an empty value keeps its line
        buf[0] = 0;
        return c == '\n';
    }
    unget(c);
    if (!read_token(buf, size - 1)) return false;
    skip_space();
    return true;
}

int settings_reader::scan(const char* pattern, ...) {
    va_list ap;
    va_start(ap, pattern);
    int stored = 0;
    bool complete = true;
    for (const char* p = pattern; *p; p++) {
        if (is_space((unsigned char)*p)) {
            skip_space();
            continue;
        }
        if (*p != '%') {
            int c = get();
            if (c != *p) {
                unget(c);
                complete = false;
                break;
            }
            continue;
        }
        p++;
        int width = 0;
        while (isdigit((unsigned char)*p)) width = width * 10 + (*p++ - '0');
        // Stays false for an unknown conversion and for %s without a width, so scan stops there
        // instead of filling a buffer of unknown size. %24s needs 25 bytes, the last for the
        // terminator.
        bool ok = false;
        if (*p == 'd')
            ok = read_int(va_arg(ap, int*));
        else if (*p == 'f')
            ok = read_float(va_arg(ap, float*));
        else if (*p == 's' && width > 0)
            ok = read_token(va_arg(ap, char*), width);
        if (!ok) {
            complete = false;
            break;
        }
        stored++;
    }
    va_end(ap);
    if (complete) skip_space();
    return stored;
}

std::string c_format(const char* fmt, ...) {
    // uselocale switches the calling thread only, and the previous locale has to be put back
    // before returning.
    locale_t old = uselocale(c_locale());
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    // The measuring pass uses up ap, so the writing pass needs its own copy.
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    std::string s(n > 0 ? n : 0, '\0');
    if (n > 0) vsnprintf(s.data(), n + 1, fmt, ap2);
    va_end(ap2);
    va_end(ap);
    uselocale(old);
    return s;
}

bool write_file_atomically(const std::string& path, const std::string& content) {
    // The sibling lies in the same folder, which keeps the rename within one file system.
    std::string tmp = path + ".new~";
    if (!file_layer_write(tmp.c_str(), content.data(), content.size(), true)) {
        file_layer_remove(tmp.c_str());
        return false;
    }
    if (!file_layer_rename(tmp.c_str(), path.c_str())) {
        file_layer_remove(tmp.c_str());
        return false;
    }
    file_layer_sync_parent(path.c_str());
    return true;
}

bool save_settings_file(const std::string& path, const std::string& content) {
    if (write_file_atomically(path, content)) return true;
    log_failure("Not saved: " + path + ": " + file_layer_failure_reason());
    return false;
}

FILE* open_settings_file(const std::string& path) { return file_layer_open_text(path.c_str()); }

FILE* open_show_text_file(const std::string& folder, const char* name) {
    // An empty folder would otherwise turn the path into "/name", at the root of the disk.
    if (folder.empty()) return nullptr;
    return open_settings_file(folder + "/" + name);
}

void settings_tally::hold(int& v, int lo, int hi, int fallback) {
    if (v >= lo && v <= hi) return;
    v = fallback;
    out_++;
}

void settings_tally::hold(float& v, float lo, float hi, float fallback) {
    // NaN and infinities take the fallback too, whatever the bounds.
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    v = fallback;
    out_++;
}

bool settings_tally::report() const {
    if (refused() == 0) return false;
    report_printf(true, "%s: %d values unreadable, %d out of range, reset", file_, unread_, out_);
    return true;
}

std::string user_file_path(const char* name) { return std::string(mondirectory) + "user/" + name; }
