#pragma once
// What the cue file readers and writers share: the folders, the whole-file read that comes
// before any reset, the line walk and the number readers. None of the readers overflows or
// depends on the locale.
#include <cstdint>
#include <string>
#include <string_view>

// mondirectory + "import_export" (+ "/" + sub).
std::string import_export_path(const char* sub);

// importfile_name as a name of one entry of its folder; false (status line and report line 0
// written) when it would leave the folder.
bool import_name_is_usable();

// Report line 0 reads "Error opening <importfile_name>" with its mark (and why on the next line
// when given), and the status line says so.
void import_opening_failed(const char* why);

// The whole of a regular file. False when it cannot be read: report line 0 then reads
// "Error opening <name>" with its mark, and the status line says so; nothing else changes.
bool read_import_source(const std::string& path, std::string& out);

// An import's hold on the timer tasks and its tally of what the file could not give.
struct ImportRun {
    ImportRun();
    ~ImportRun();
    int refused_blocks = 0; // CUE or SUB numbers with no place in the tables
    int long_lines = 0;     // lines past LONGEST_CUE_LINE, skipped
    int first_memory = 0;   // the first memory named that is not 0.0: it goes on stage
    // A cue number: that memory exists from now on and *mem names it; false (counted) when the
    // number has no place in the tables.
    bool open_cue(std::string_view number, int* mem);
    // The one marked line per kind of refusal, from report line `line` on.
    void report(int line) const;
};

constexpr size_t LONGEST_CUE_LINE = 65536;

// Calls line(text) for each line of text without its line end (LF or CR LF); a line that is
// exactly "ENDDATA" ends the walk. Lines longer than LONGEST_CUE_LINE are counted, not passed.
template <class F> void for_each_cue_line(std::string_view text, ImportRun& run, F line) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(at, end - at);
        at = end + 1;
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.size() > LONGEST_CUE_LINE) {
            run.long_lines++;
            continue;
        }
        if (l == "ENDDATA") break;
        line(l);
    }
}

inline bool starts_with(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}
// What follows head and one blank (empty when there is nothing).
std::string_view after(std::string_view s, std::string_view head);
// Blank-separated tokens of s, each passed to token().
template <class F> void for_each_token(std::string_view s, F token) {
    size_t at = 0;
    while (at < s.size()) {
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) at++;
        size_t end = at;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t') end++;
        if (end > at) token(s.substr(at, end - at));
        at = end;
    }
}

// Decimal digits at the front of s (saturating at 1e9); false when there are none.
bool read_digits(std::string_view& s, int64_t* v);
// A memory number N.d at the front of s (leading blanks skipped) as N*10 + d; digits after the
// first decimal are not read. False with no digits or outside 0.0..999.9.
bool read_memory_number(std::string_view s, int* index);
// A submaster number (its integer part); false outside 1..288.
bool read_submaster_number(std::string_view s, int* n);
// Seconds: "s", "s.f" or "m:ss"; anything else, a negative or a time past a day gives 0.
float read_time(std::string_view s);
// A percentage as these files mean it: p x 2.55 truncated, 100 -> 255, the low 8 bits of larger
// values; negatives give 0.
inline uint8_t percent_as_level(int64_t p) {
    if (p <= 0) return 0;
    if (p == 100) return 255;
    // The double 2.55 (just under it) in an extended-precision product, truncated: the only way
    // that gives 50 -> 127 and 20 -> 50. The double lies 1.8e-16 below 51 / 20, so the product
    // is p * 51 / 20 truncated, one less where that is whole (p a multiple of 20); in integers
    // (the same for every p up to 2^31, which a Morvenal level file holds 600,000 of), and
    // without the x87 unit.
    const int64_t twentieths = p * 51;
    return static_cast<uint8_t>((twentieths / 20 - (twentieths % 20 == 0 ? 1 : 0)) & 0xFF);
}

// A channel token: the channel, one of the separator characters seps, then the level: "H" and
// hexadecimal (its low 8 bits) when hex is allowed, else a decimal percentage. False for any
// other form, or a channel above 512 (0 is taken: it lands in the row's unused entry 0).
bool read_level_token(std::string_view t, std::string_view seps, bool hex, int* channel, int* level);
// A patch token "ch" + sep + "dim" with anything after the dimmer; both in 0..512.
bool read_patch_token(std::string_view t, std::string_view sep, int* channel, int* dimmer);

// A TEXT line's text into a memory's description or a dock's name: 24 characters at most.
void copy_cue_text(char* field, std::string_view text);

// The imports once their source is read and the show reset: the text of a cue file of either
// dialect, or the Morvenal folder (its files read here), into the show, with their report lines.
void read_ascii_cues(std::string_view text, ImportRun& run);
void read_alq_cues(std::string_view text, ImportRun& run);
// The Morvenal folder returns how many of its seven files it took (each read whole or not at all):
// with none the show is as it was, only the report lines say why.
int read_morvenal_folder(const std::string& folder);
// The whole text the ASCII export writes.
std::string ascii_cue_text();

// The closing steps of both text imports: dock kinds from their levels, then `onstage` on stage
// with the preset and the memory before it brought in line.
void put_imported_memory_on_stage(int onstage);
