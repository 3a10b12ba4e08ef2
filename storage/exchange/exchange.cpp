// Helpers of the cue file imports and exports: the source read before any reset, the number and
// token readers. Run where the import runs (main thread or fast input tick).
#include "storage/exchange/exchange.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "core/file_layer.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "core/status.h"

namespace {
// Checks and converts the pieces of a cue file before they reach the show tables. The readers that
// yield an index test its range first and leave their outputs untouched on failure, so callers can
// use an accepted number directly. They build on read_digits, which takes digits off the front of
// the view and leaves the separator for the next test. ImportRun spans one import or export,
// holding the saving flag and gathering the refusal counts for a closing report. Name and source
// failures are reported here, so callers only return their error.
constexpr size_t LARGEST_SOURCE = size_t{256} << 20; // 10,000 full cues take about 45 MB
// Far above the limits the index readers test, so a saturated number is still refused, and small
// enough that one more step of n * 10 + 9 fits int64_t.
constexpr int64_t SATURATED = 1000000000;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void skip_blanks(std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
}
} // namespace

void import_opening_failed(const char* why) {
    clear_report_string();
    idf = 0;
    report_printf(true, "Error opening %s", importfile_name);
    if (why) {
        report_advance();
        report_printf(true, "%s", why);
    }
    report_advance();
    detect_error_on_save_load();
    status_printf(">> Error opening %s", importfile_name);
}

bool import_name_is_usable() {
    if (name_is_one_folder_entry(importfile_name, IMPORT_FILE_NAME_SIZE)) return true;
    import_opening_failed("The name must be one entry of its folder");
    return false;
}

// On failure the report and the status line are already written. Only an oversized file gets a
// reason; other failures show the name alone.
bool read_import_source(const std::string& path, std::string& out) {
    std::string why;
    if (file_layer_read_whole(path.c_str(), out, LARGEST_SOURCE, &why)) return true;
    import_opening_failed(why == "too large" ? "The file is larger than 256 MB" : nullptr);
    return false;
}

// While the flag is up, check_import_type() returns at once, so the chosen kind and the listing
// stay put. The destructor clears it rather than restoring it, so runs must not be nested.
ImportRun::ImportRun() { index_is_saving = true; }
ImportRun::~ImportRun() { index_is_saving = false; }

void ImportRun::report(int line) const {
    const int keep = idf;
    idf = line;
    if (refused_blocks > 0) {
        report_printf(true, "Blocks refused (cue outside 0.0..999.9, sub outside 1..288): %d",
                      refused_blocks);
        report_advance();
    }
    if (long_lines > 0) {
        report_printf(true, "Lines longer than %zu characters skipped: %d", LONGEST_CUE_LINE, long_lines);
        report_advance();
    }
    detect_error_on_save_load();
    // The position never moves back above where the caller had it, so later text does not land on
    // lines already used.
    if (idf < keep) idf = keep;
}

// A refused number leaves *mem as it was. In first_memory, 0 stands for no cue yet.
bool ImportRun::open_cue(std::string_view number, int* mem) {
    if (!read_memory_number(number, mem)) {
        refused_blocks++;
        return false;
    }
    MemoiresExistantes[*mem] = true;
    if (first_memory == 0) first_memory = *mem;
    return true;
}

// Drops head.size() characters without comparing them, so the caller must have matched the head
// first. One space goes too; further blanks stay in the text.
std::string_view after(std::string_view s, std::string_view head) {
    s.remove_prefix(std::min(s.size(), head.size()));
    if (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// Fails without consuming anything when no digit leads. A longer number is consumed whole but held
// at SATURATED: "5000000000" gives 1000000000.
bool read_digits(std::string_view& s, int64_t* v) {
    int64_t n = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; i++)
        n = std::min<int64_t>(n * 10 + (s[i] - '0'), SATURATED);
    if (i == 0) return false;
    s.remove_prefix(i);
    *v = n;
    return true;
}

// The index is in tenths: "12" gives 120 and "12.5" gives 125. Digits after the first decimal are
// ignored, so "12.57" is 125 as well.
bool read_memory_number(std::string_view s, int* index) {
    skip_blanks(s);
    int64_t whole = 0;
    if (!read_digits(s, &whole) || whole > LAST_MEMORY / 10) return false;
    int tenth = 0;
    if (s.size() >= 2 && s[0] == '.' && s[1] >= '0' && s[1] <= '9') tenth = s[1] - '0';
    *index = static_cast<int>(whole) * 10 + tenth;
    return true;
}

bool read_submaster_number(std::string_view s, int* n) {
    skip_blanks(s);
    int64_t v = 0;
    if (!read_digits(s, &v) || v < 1 || v > NB_DOCKS * NB_FADERS) return false;
    *n = static_cast<int>(v);
    return true;
}

// "1:30.5" gives 1 * 60 + 30 + 0.5 = 90.5 seconds. A text without a leading digit, such as ".5",
// gives 0, and so does a time above LONGEST_TIME, which is not clamped.
float read_time(std::string_view s) {
    skip_blanks(s);
    int64_t whole = 0;
    if (!read_digits(s, &whole)) return 0.0f;
    double t = static_cast<double>(whole);
    if (!s.empty() && s.front() == ':') { // m:ss
        s.remove_prefix(1);
        int64_t sec = 0;
        if (!read_digits(s, &sec)) return 0.0f;
        t = t * 60.0 + static_cast<double>(sec);
    }
    if (!s.empty() && s.front() == '.') {
        s.remove_prefix(1);
        double scale = 0.1;
        for (; !s.empty() && s.front() >= '0' && s.front() <= '9'; s.remove_prefix(1), scale /= 10)
            t += (s.front() - '0') * scale;
    }
    return t <= LONGEST_TIME ? static_cast<float>(t) : 0.0f;
}

bool read_level_token(std::string_view t, std::string_view seps, bool hex, int* channel, int* level) {
    int64_t ch = 0;
    // Any one character of seps will do, unlike the patch token, whose separator is matched whole.
    if (!read_digits(t, &ch) || ch > LAST_CHANNEL || t.empty() ||
        seps.find(t.front()) == std::string_view::npos)
        return false;
    t.remove_prefix(1);
    // The H selects the notation: "5/H80" is level 128, while "5/80" is 80 percent.
    if (hex && !t.empty() && t.front() == 'H') {
        t.remove_prefix(1);
        if (t.empty()) return false;
        int v = 0;
        for (char c : t) {
            const int d = hex_digit(c);
            if (d < 0) return false;
            // Masking at each digit also keeps v from overflowing on a long token: "H1FF" goes 1,
            // 31, 255.
            v = (v * 16 + d) & 0xFF; // only the low 8 bits count
        }
        *level = v;
    } else {
        int64_t p = 0;
        // The percentage must end the token, so "50%" is refused.
        if (!read_digits(t, &p) || !t.empty()) return false;
        *level = percent_as_level(p);
    }
    *channel = static_cast<int>(ch);
    return true;
}

// Text after the dimmer is ignored, which lets the exported form "5<12@100" read as channel 5,
// dimmer 12.
bool read_patch_token(std::string_view t, std::string_view sep, int* channel, int* dimmer) {
    int64_t ch = 0, dim = 0;
    if (!read_digits(t, &ch) || !starts_with(t, sep)) return false;
    t.remove_prefix(sep.size());
    if (!read_digits(t, &dim) || ch > LAST_CHANNEL || dim > LAST_CHANNEL) return false;
    *channel = static_cast<int>(ch);
    *dimmer = static_cast<int>(dim);
    return true;
}

void copy_cue_text(char* field, std::string_view text) {
    // One length limit serves both memory texts and dock names, so their sizes must stay equal.
    static_assert(MEMORY_TEXT_SIZE == DOCK_NAME_SIZE);
    const size_t n = std::min<size_t>(text.size(), MEMORY_TEXT_SIZE - 1);
    // A view has no terminating zero, so the bytes are copied by count and the zero is added after
    // them.
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

void put_imported_memory_on_stage(int onstage) {
    scan_for_free_dock();
    // Set before the refresh and the two detections, with position_preset read only after them. A
    // run that opened no cue passes 0.
    position_onstage = onstage;
    refresh_mem_onstage(position_onstage);
    detect_mem_before_one();
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
}
