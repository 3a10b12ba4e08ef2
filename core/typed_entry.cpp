#include "core/typed_entry.h"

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

// The typed entry read as numbers: a sign, digits and (for decimals) one point, leading blanks
// skipped; anything else ends the number, an entry starting otherwise reads 0. Held within int
// and float range, so 24 typed digits never overflow.
int typed_entry_int() {
    long long v = 0;
    bool negative = false;
    int i = 0;
    while (i < maxchar_numeric && numeric[i] == ' ') i++;
    if (i < maxchar_numeric && (numeric[i] == '-' || numeric[i] == '+')) negative = numeric[i++] == '-';
    for (; i < maxchar_numeric && numeric[i] >= '0' && numeric[i] <= '9'; i++) {
        v = v * 10 + (numeric[i] - '0');
        if (v > 2147483648LL) v = 2147483648LL;
    }
    if (negative) v = -v;
    return v > 2147483647LL ? 2147483647 : static_cast<int>(v);
}

float typed_entry_float() {
    double v = 0, scale = 1;
    bool negative = false, point = false;
    int i = 0;
    while (i < maxchar_numeric && numeric[i] == ' ') i++;
    if (i < maxchar_numeric && (numeric[i] == '-' || numeric[i] == '+')) negative = numeric[i++] == '-';
    for (; i < maxchar_numeric; i++) {
        const char c = numeric[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point)
                v += (c - '0') * (scale /= 10);
            else
                v = v * 10 + (c - '0');
        } else {
            break;
        }
    }
    if (v > 3.0e38) v = 3.0e38; // 24 digits stay a finite float
    return static_cast<float>(negative ? -v : v);
}
