#pragma once
// Helpers the row lists of the show file table are written with.
#include "storage/show/show_files.h"
#include "core/stored_defaults.h"
#include "core/tables/storage.h"

namespace show_rows {
constexpr int B = 1; // bool, unsigned char and char elements
constexpr int I = 4; // int and float elements

inline show_step with(show_step s, void (*pack)(), void (*unpack)()) {
    s.pack = pack;
    s.unpack = unpack;
    return s;
}
inline show_step when(show_step s, step_when w) {
    s.when = w;
    return s;
}
inline show_step after(show_step s, void (*f)(const load_outcome&)) {
    s.after = f;
    return s;
}
inline show_step checked(show_step s, value_check c) {
    s.check = c;
    return s;
}
inline show_step stored_as(show_step s, const stored_pattern& pattern) {
    s.stored_xor = pattern;
    return s;
}
inline show_step text_step(int part, const char* file, const text_file_step* t,
                           step_when w = step_when::both) {
    show_step s{part, file, nullptr, 1, 0, elem_kind::byte};
    s.text = t;
    s.when = w;
    return s;
}
inline show_step short_line(show_step s, const char* line) {
    s.short_read_line = line;
    return s;
}
inline show_step missing_line(show_step s, const char* line) {
    s.missing_line = line;
    return s;
}

} // namespace show_rows

#define ROW(part, file, table, size, count, kind)                                                            \
    show_step { part, file, (void*)(table), size, count, elem_kind::kind }

// One owner's rows, gathered by show_steps().
struct show_row_list {
    const show_step* rows;
    int count;
};
