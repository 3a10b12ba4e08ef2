#pragma once
// What the kernel's page map says of a zero-initialised table: which of its pages hold memory of
// their own (written), as opposed to never touched or only read as zeros (the kernel's one zero
// page). For tests that a table's zeros are left out of memory.
#include <cstddef>

// The page map shows frames to this user (root): else the two below tell nothing.
bool page_frames_visible();
// The table's whole pages dropped, reading as zeros again and in no memory, as at start. False
// when they are not storage of no file (a page the program's file backs would read its bytes).
bool drop_table_pages(void* table, size_t bytes);
// The table's whole pages that hold memory of their own.
int pages_holding_memory(const void* table, size_t bytes);
