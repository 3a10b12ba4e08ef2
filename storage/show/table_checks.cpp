// The values of a table just read from a show file, made safe before anything uses them. Runs
// where the load runs.
#include "storage/show/table_checks.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "storage/show/show_files.h"

namespace {
// Returns how many fields had no end.
int end_text_fields(const show_step& s, size_t bytes) {
    char* t = static_cast<char*>(s.table);
    int w = s.text_width > 0 ? s.text_width : 1;
    int cut = 0;
    for (size_t f = 0; f + w <= bytes; f += w)
        if (!memchr(t + f, 0, w)) {
            t[f + w - 1] = 0;
            cut++;
        } // a name always ends inside its field
    return cut;
}
} // namespace

int check_loaded_values(const show_step& s, size_t elements) {
    int refused = 0;
    if (s.kind == elem_kind::boolean) {
        unsigned char* b = static_cast<unsigned char*>(s.table);
        // only where it differs: a reset show's flags stay the zeros they are, out of memory
        for (size_t i = 0; i < elements; i++)
            if (b[i] > 1) b[i] = 1;
    } else if (s.kind == elem_kind::int32 && s.check.active) {
        for (size_t i = 0; i < elements; i++) {
            const int v = static_cast<int>(file_word(s, i));
            if (v == s.check.none || (v >= s.check.lo && v <= s.check.hi)) continue;
            set_file_word(s, i, static_cast<uint32_t>(s.check.reset));
            refused++;
        }
    } else if (s.kind == elem_kind::byte && s.check.active) {
        unsigned char* v = static_cast<unsigned char*>(s.table);
        for (size_t i = 0; i < elements; i++) {
            if (v[i] == s.check.none || (v[i] >= s.check.lo && v[i] <= s.check.hi)) continue;
            v[i] = (unsigned char)s.check.reset;
            refused++;
        }
    } else if (s.kind == elem_kind::float32) {
        auto set = [&](size_t i, float f) { set_file_word(s, i, std::bit_cast<uint32_t>(f)); };
        for (size_t i = 0; i < elements; i++) {
            const float v = std::bit_cast<float>(file_word(s, i));
            if (!std::isfinite(v)) {
                set(i, s.check.active ? s.check.freset : 0);
                refused++;
            } // times and levels are finite
            else if (s.check.active && (v < s.check.flo || v > s.check.fhi)) {
                set(i, s.check.freset);
                refused++;
            }
        }
    } else if (s.kind == elem_kind::float64) {
        double* v = static_cast<double*>(s.table);
        for (size_t i = 0; i < elements; i++)
            if (!std::isfinite(v[i])) {
                v[i] = 0;
                refused++;
            } // filter settings, finite as the page types them
    } else if (s.kind == elem_kind::text) {
        refused += end_text_fields(s, elements);
    }
    return refused;
}
