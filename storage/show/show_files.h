#pragma once
// The show files: one row per file of a show folder, in the order a save writes and a load reads
// them within their part. One loop over this table saves and loads every part.
#include <cstdint>
#include <string>

enum class elem_kind : uint8_t { boolean, byte, text, int32, float32, float64 };
enum class step_when : uint8_t { both, save_only, load_only };

// Range a loaded int must lie in before any code uses it as an index or a count; a value
// outside lo..hi (other than the none value) takes reset.
// Floats: a value outside flo..fhi takes freset (NaN and infinities are refused in any case).
struct value_check {
    bool active = false;
    int lo = 0, hi = 0, none = 0, reset = 0;
    float flo = 0, fhi = 0, freset = 0;
};
constexpr value_check in_range(int lo, int hi, int reset) { return {true, lo, hi, lo, reset}; }
constexpr value_check in_range_or(int lo, int hi, int none, int reset) { return {true, lo, hi, none, reset}; }
constexpr value_check in_range_f(float lo, float hi, float reset) {
    return {true, 0, 0, 0, 0, lo, hi, reset};
}

// A per-show text file: the text a save writes and the reader a load runs.
struct text_file_step {
    std::string (*render)();                 // save: the whole text, formatted now
    const char* saved_line;                  // save: report line on success
    const char* failed_line;                 // save: report line when it cannot be written
    void (*load)(const std::string& folder); // load: reads the file of the folder, writes its line
};

// Result of loading one table image (for tests and follow-ups).
struct load_outcome {
    bool opened = false;
    bool whole = false;
    int refused = 0; // values out of range set back to their reset value
};

struct show_step {
    int part;
    const char* file;
    void* table; // the table image (or the scratch record of a packed file)
    int elem_size;
    int count;
    elem_kind kind;
    step_when when = step_when::both;
    void (*pack)() = nullptr;                     // save: fills the packed record from the live settings
    void (*unpack)() = nullptr;                   // load: hands out a packed record read whole
    void (*after)(const load_outcome&) = nullptr; // load: right after this file, whatever its outcome
    value_check check = {};
    int text_width = 25;                  // text tables: the fixed field width
    const text_file_step* text = nullptr; // set for a per-show text file
    const char* short_read_line = "Error Loaded %s";
    const char* missing_line = nullptr; // a file older shows lack: this line, no error, the reset values kept
    // A table kept as XORs of its defaults (core/stored_defaults.h): the 16-byte pattern a load
    // XORs into the file's bytes and a save out of the table's; nullptr for a table of values.
    const uint32_t* stored_xor = nullptr;
    size_t bytes() const { return (size_t)elem_size * (size_t)count; }
};

// Element i of a table image as the file holds it (the table's pattern undone).
inline uint32_t file_word(const show_step& s, size_t i) {
    const uint32_t w = static_cast<const uint32_t*>(s.table)[i];
    return s.stored_xor ? w ^ s.stored_xor[i % 4] : w;
}
inline void set_file_word(const show_step& s, size_t i, uint32_t w) {
    static_cast<uint32_t*>(s.table)[i] = s.stored_xor ? w ^ s.stored_xor[i % 4] : w;
}

// Every step of every part.
const show_step* show_steps(int* n);

// The load of one table image into its table with its report line; normalises bools, ends
// texts inside their fields, checks ranges. Advances nothing.
load_outcome load_table_image(const show_step& s, const std::string& folder);

// One step of a load: its file read (a table image or a text file), its report line, the
// report advanced, its follow-up run.
void load_show_step(const show_step& s, const std::string& folder);

// The order in which a load takes the parts after part 19.
extern const int load_order_after_19[];
extern const int load_order_after_19_count;
