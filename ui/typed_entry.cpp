#include "ui/typed_entry.h"

#include <cstring>

char numeric[maxchar_numeric + 1] = "";
int numeric_postext = 0;
bool index_type = false;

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
