#pragma once
// Writes into the tables that leave their untouched pages untouched: a page of the tables the
// program never wrote reads as zeros and takes no memory, and writing zeros over it would take
// a page of memory for nothing (the grid players' levels alone are 64 MB, mostly zeros). Nor
// are they read: a page of the program's zero-initialised storage that the kernel's page map
// shows never brought into memory is known to hold zeros. Any thread (the caller's own tables).
#include <cstddef>

// As memset(table, 0, bytes): a page-sized block that already holds only zeros is not written.
void fill_zero(void* table, size_t bytes);
// As memcpy(table, from, bytes): a block of zeros over a block of zeros is not written.
void copy_into_table(void* table, const void* from, size_t bytes);
