#pragma once
// The line grammar of the text settings files: a free comment line, then a value line whose
// values are separated by " / " and which ends with " /". Numbers always in the "C" locale.
#include <cstdio>
#include <string>

// Reads one settings file. Never reads past a buffer: every %s carries its width.
class settings_reader {
public:
    explicit settings_reader(FILE* f) : f_(f) {}
    // Consumes one line in place of a comment (at most 511 characters, the rest is the next line).
    // False when nothing was left to read.
    bool comment_line();
    // Reads one whole line (at most size-1 characters, the line feed kept) into buf.
    bool raw_line(char* buf, int size);
    // Scans values like scanf: a blank matches any run of white space, other characters must be
    // present, %d and %f read signed decimals, %Ns a token of at most N characters (the rest of a
    // longer token is dropped). Stops at the first mismatch; the values after it keep what they
    // held. A fully matched pattern also consumes the white space that follows (the line feed).
    // Returns the number of values stored.
    int scan(const char* pattern, ...) __attribute__((format(scanf, 2, 3)));

    // A text value alone on its line, kept to size-1 characters (the rest of the token dropped).
    bool token(char* buf, int size);

private:
    int get() { return getc(f_); }
    void unget(int c) {
        if (c != EOF) ungetc(c, f_);
    }
    void skip_space();
    bool read_int(int* out);
    bool read_float(float* out);
    bool read_token(char* out, int width);
    FILE* f_;
};

// What a reader refused in one file: value lines that did not read whole, values out of their
// range. report() writes the file's one line about it (marked as an error) when anything was.
class settings_tally {
public:
    explicit settings_tally(const char* file) : file_(file) {}
    // A scan that stored `got` of `wanted` values: the others kept what they held.
    void expect(int got, int wanted) {
        if (got < wanted) unread_ += wanted - got;
    }
    // v inside lo..hi stays; outside it takes fallback and counts.
    void hold(int& v, int lo, int hi, int fallback);
    void hold(float& v, float lo, float hi, float fallback);
    int refused() const { return unread_ + out_; }
    // "FILE: N values unreadable, M out of range, reset" on the current report line; false
    // when nothing was refused (nothing written).
    bool report() const;

private:
    const char* file_;
    int unread_ = 0, out_ = 0;
};

// printf into a string with the "C" locale (decimal point, whatever the desktop's language).
std::string c_format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Writes a whole text into path: a temporary sibling first, flushed to disk, then renamed over
// the old file, so a crash leaves the old file or the new one. False when any step failed
// (the old file is then untouched).
bool write_file_atomically(const std::string& path, const std::string& content);
// The same for a file a save or the exit writes (installation files, the audio cue file): a
// failure is also told in log_file.txt and on stderr, with the file and the reason.
bool save_settings_file(const std::string& path, const std::string& content);

// Opens a settings file for reading (read whole first, core/file_layer.h); nullptr when missing
// or refused.
FILE* open_settings_file(const std::string& path);

// The path of an installation file: mondirectory + "user/" + name.
std::string user_file_path(const char* name);
// Opens a text file of a show folder (an empty folder is one that was not found).
FILE* open_show_text_file(const std::string& folder, const char* name);
