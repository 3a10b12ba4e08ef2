/*
 * Holds the typed entry as a fixed buffer plus a count, numeric_postext, that marks where the text
 * ends; a reset leaves spaces behind the first byte, so the copy out goes by the count.
 */
#include "ui/typed_entry.h"

#include <cstring>

char numeric[maxchar_numeric + 1] = "";
int numeric_postext = 0;
bool index_type = false;
bool index_text_auto_close = false;

int mapping_temporaire[kbd_ascii_map_size];
namespace {
struct UserKeysInit {
    UserKeysInit() { reset_user_keys_tables(); }
} user_keys_init;
} // namespace

void reset_user_keys_tables() {
    for (int& key : mapping_temporaire) key = 999;
}

void reset_numeric_entry() {
    std::memset(numeric, ' ', maxchar_numeric);
    numeric[0] = '\0';
    numeric[maxchar_numeric] = '\0';
    numeric_postext = 0;
}

// `out` must hold maxchar_numeric + 1 bytes: a full entry and its terminator. A count out of range
// is clamped first.
void typed_entry_text(char* out) {
    int n = numeric_postext;
    if (n < 0) n = 0;
    if (n > maxchar_numeric) n = maxchar_numeric;
    std::memcpy(out, numeric, n);
    out[n] = '\0';
}

void set_typed_entry_text(const char* text) {
    reset_numeric_entry();
    const size_t n = strnlen(text, maxchar_numeric);
    std::memcpy(numeric, text, n);
    numeric_postext = static_cast<int>(n);
}
