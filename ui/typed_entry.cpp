#include "ui/typed_entry.h"

#include <cstring>

char numeric[maxchar_numeric + 1] = "";
int numeric_postext = 0;
bool index_type = false;

void reset_numeric_entry() {
    std::memset(numeric, ' ', maxchar_numeric);
    numeric[0] = '\0';
    numeric[maxchar_numeric] = '\0';
    numeric_postext = 0;
}
