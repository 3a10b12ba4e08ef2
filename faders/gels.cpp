// The gel catalogue: read once at start-up (main thread), read-only afterwards; the gel list's
// search, rows, brand and scrolling run in the fast input tick.
#include "faders/colour.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/text_format.h"
#include "core/typed_entry.h"

static const char* const gel_file = "gel_list_num_order.txt";
static bool gel_list_unreadable = false;
constexpr int GEL_ROWS = 30;      // rows of the gel list
constexpr int GEL_LIST_STEP = 10; // what "-" and "+" scroll
static const char* const brand_names[NB_GEL_BRANDS] = {"Lee", "Rosco", "GamColor", "Apollo"};

static int brand_of(const char* field) {
    for (int b = 0; b < NB_GEL_BRANDS; b++)
        if (std::strcmp(field, brand_names[b]) == 0) return b;
    return -1;
}

// Splits a line on runs of blanks and tabs; returns the number of fields (at most max).
static int split_fields(char* line, char* fields[], int max) {
    int n = 0;
    for (char* p = line; *p && n < max;) {
        while (*p == ' ' || *p == '\t') p++;
        if (!*p) break;
        fields[n++] = p;
        while (*p && *p != ' ' && *p != '\t') p++;
        if (*p) *p++ = '\0';
    }
    return n;
}

static bool parse_int(const char* text, int& value) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end) return false;
    // Held, not wrapped: 4294967296 is a large number, not 0.
    value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return true;
}

// A line names a brand in field 1 and gives reference, name, red, green, blue and maybe a
// transmission. A line with fewer fields, or with a number that does not read, fills no slot.
static void read_gel_line(char* line, int& brand, int counters[]) {
    char* fields[8];
    int n = split_fields(line, fields, 8);
    if (n == 0) return;
    int named = brand_of(fields[0]);
    if (named >= 0) brand = named;
    if (brand < 0 || n < 6 || counters[brand] >= NB_GELS_PER_BRAND) return;
    int ref, rgb[3];
    if (!parse_int(fields[1], ref) || !parse_int(fields[3], rgb[0]) || !parse_int(fields[4], rgb[1]) ||
        !parse_int(fields[5], rgb[2]))
        return;
    float transmission = -1.0f;
    if (n >= 7) {
        char* end = nullptr;
        transmission = std::strtof(fields[6], &end);
        // nan and inf read as numbers: no use as a percentage
        if (end == fields[6] || !std::isfinite(transmission)) transmission = -1.0f;
    }
    int slot = counters[brand]++;
    refs_of_gels[brand][slot] = ref;
    std::snprintf(name_of_gels[brand][slot], GEL_NAME_SIZE, "%s", fields[2]);
    for (int i = 0; i < 3; i++) rvb_of_gels[brand][slot][i] = rgb[i] < 0 ? 0 : rgb[i] > 255 ? 255 : rgb[i];
    gel_transimission[brand][slot] = transmission;
}

int load_gel_list_numerical() {
    char path[1024];
    std::snprintf(path, sizeof path, "%sressources/%s", mondirectory, gel_file);
    FILE* file = open_settings_file(path);
    gel_list_unreadable = file == nullptr;
    if (!file) {
        report_gel_list_error();
        write_text_to_log_file(std::string("Error opening ") + gel_file);
        return 0;
    }
    int counters[NB_GEL_BRANDS] = {};
    int brand = -1;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        size_t len = std::strlen(line);
        bool whole = len > 0 && line[len - 1] == '\n';
        if (!whole && !std::feof(file)) { // longer than a line may be: the rest is dropped
            int ch;
            while ((ch = std::fgetc(file)) != EOF && ch != '\n') {}
        }
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, "ENDDATA") == 0) break;
        read_gel_line(line, brand, counters);
    }
    std::fclose(file);
    return 0;
}

void report_gel_list_error() {
    if (!gel_list_unreadable) return;
    report_printf(true, "Error opening %s", gel_file);
    report_advance();
    detect_error_on_save_load();
}

int report_gels_to_rvb_trichro(int brand, int slot) {
    if (brand < 0 || brand >= NB_GEL_BRANDS || slot < 0 || slot >= NB_GELS_PER_BRAND) return 0;
    const int* rgb = rvb_of_gels[brand][slot];
    const float transmission = gel_transimission[brand][slot];
    int* mine[3] = {&my_red, &my_green, &my_blue};
    for (int i = 0; i < 3; i++) {
        int v = rgb[i];
        // A gel without a transmission (-1) keeps its colour; above 100 % it stays at 255.
        if (index_use_transmission && transmission >= 0.0f) {
            const float scaled = rgb[i] / 100.0f * transmission;
            v = !(scaled < 255.0f) ? 255 : static_cast<int>(scaled);
        }
        *mine[i] = v < 0 ? 0 : v > 255 ? 255 : v;
    }
    do_colors();
    status_printf(">>Gel list Called Position %d / ref %d", slot, refs_of_gels[brand][slot]);
    return 0;
}

static int shown_brand() {
    if (index_gel_type_selected < 0 || index_gel_type_selected >= NB_GEL_BRANDS) index_gel_type_selected = 0;
    return index_gel_type_selected;
}

int gel_reference_search() {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    errno = 0;
    const long ref = std::strtol(typed, nullptr, 10);
    call_ref_number = errno == ERANGE || ref > INT_MAX || ref < INT_MIN ? 0 : static_cast<int>(ref);
    if (call_ref_number < 1 || call_ref_number > 9999) return 0; // the entry stays for another use
    const int brand = shown_brand();
    for (int slot = 0; slot < NB_GELS_PER_BRAND; slot++) {
        if (refs_of_gels[brand][slot] != call_ref_number) continue;
        gel_position[brand] = slot;
        report_gels_to_rvb_trichro(brand, slot);
        break;
    }
    reset_numeric_entry();
    return 0;
}

int gel_row_click(int row) {
    if (row < 0 || row >= GEL_ROWS) return 0;
    const int brand = shown_brand();
    const int slot = gel_position[brand] + row;
    if (slot < 0 || slot >= NB_GELS_PER_BRAND) return 0;
    call_ref_number = refs_of_gels[brand][slot];
    report_gels_to_rvb_trichro(brand, slot);
    return 0;
}

int gel_brand_next() {
    index_gel_type_selected = (shown_brand() + 1) % NB_GEL_BRANDS;
    return 0;
}

int gel_list_back() {
    int& position = gel_position[shown_brand()];
    position = position > GEL_LIST_STEP ? position - GEL_LIST_STEP : 0; // back down to the first slot
    return 0;
}

int gel_list_on() {
    int& position = gel_position[shown_brand()];
    if (position <= NB_GELS_PER_BRAND - 1 - GEL_LIST_STEP) position += GEL_LIST_STEP;
    return 0;
}
