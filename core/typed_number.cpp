/*
 * Parses the typed text afresh at each reading, as a decimal that the memory index and integer
 * forms then narrow.
 */
#include "core/typed_number.h"

#include <cstdlib>

#include "core/memory_index.h"
#include "core/typed_entry.h"

bool typed_entry_is_present() { return numeric_postext > 0; }

double typed_entry_value() {
    char text[maxchar_numeric + 1];
    typed_entry_text(text);
    return std::strtod(text, nullptr);
}

int typed_memory_index() { return memory_index_from_value(typed_entry_value()); }

int typed_integer() {
    double v = typed_entry_value();
    // Bounded before the cast: a long entry must not wrap.
    if (!(v > -2.0e9 && v < 2.0e9)) return v > 0 ? 2000000000 : -2000000000;
    // Drops the fraction, so -2.9 gives -2; NaN fails the range test above and never reaches this
    // cast.
    return (int)v;
}

void reset_typed_entry() { reset_numeric_entry(); }
