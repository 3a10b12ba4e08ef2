#pragma once
// Memory numbers and their indexes: pure helpers, no tables changed.

// A typed number as a memory index (N.d -> N*10+d). The value is converted in double and checked
// before it becomes an int, so a long entry never wraps into a negative index. Returns -1 for
// anything outside 0..9999 (or not a number).
int memory_index_from_value(double value);
int memory_index_from_text(const char* text);
bool memory_index_is_valid(int m);

// A memory index as the console writes it, on screen and in files: 123 -> "12.3", 0 -> "0.0".
// Any int is written as its value over ten, so a stray index reads as what it is (-1 -> "-0.1",
// 10000 -> "1000.0"); at most 12 characters. For printf arguments: memory_number(m).text.
struct MemoryNumber {
    char text[16];
};
MemoryNumber memory_number(int m);
