#pragma once
// The checks of a table just read from a show file.
#include <cstddef>

struct show_step;

// Flags become 0 or 1, numbers outside the row's range (or not finite) its reset value, texts
// end inside their fields; returns how many values were changed.
int check_loaded_values(const show_step& s, size_t elements);
