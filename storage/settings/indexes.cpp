// The indexes file: about seventy options of every subsystem packed into index_report_customs.
#include "storage/settings/settings_files.h"
#include "storage/tables.h"
#include <cstdint>

namespace {
enum class slot_kind { flag, integer, short16, real };
struct index_slot {
    int slot;
    slot_kind kind;
    void* value;
};

// Slots 70..127 are never packed: they keep what the array holds.
const index_slot slots[] = {
    {10, slot_kind::flag, &index_config_dmx},
    {11, slot_kind::flag, &index_config_midi},
    {12, slot_kind::flag, &index_config_arduino},
    {28, slot_kind::flag, &index_config_general},
    {33, slot_kind::flag, &index_allow_multicore},
    {37, slot_kind::flag, &index_config_network},
    {38, slot_kind::flag, &index_setup_gfx},
    {39, slot_kind::integer, &core_to_assign},
    {45, slot_kind::integer, &config_page_is},
    {65, slot_kind::flag, &index_config_core},
};

void pack(const index_slot& s) {
    int& out = index_report_customs[s.slot];
    switch (s.kind) {
    case slot_kind::flag: out = *static_cast<bool*>(s.value) ? 1 : 0; break;
    case slot_kind::integer: out = *static_cast<int*>(s.value); break;
    case slot_kind::short16: out = *static_cast<int16_t*>(s.value); break;
    case slot_kind::real: {
        float f = *static_cast<float*>(s.value);
        out = f >= 2147483520.0f ? INT32_MAX : f <= -2147483648.0f ? INT32_MIN : (int)f; // toward zero
        break;
    }
    }
}

void unpack(const index_slot& s) {
    int in = index_report_customs[s.slot];
    switch (s.kind) {
    case slot_kind::flag: *static_cast<bool*>(s.value) = in != 0; break;
    case slot_kind::integer: *static_cast<int*>(s.value) = in; break;
    case slot_kind::short16: *static_cast<int16_t*>(s.value) = (int16_t)(in & 0xffff); break;
    case slot_kind::real: *static_cast<float*>(s.value) = (float)in; break;
    }
}
} // namespace

int write_indexes() {
    for (const index_slot& s : slots) pack(s);
    return 0;
}

void write_indexes_for_save() { write_indexes(); }

int load_indexes() {
    for (const index_slot& s : slots) unpack(s);
    // configuration page: 1..7 turns its page flag on as well
    bool* page_flag[8] = {nullptr, &index_config_dmx, &index_config_midi, &index_config_network,
                          &index_setup_gfx, &index_config_arduino, &index_config_general, &index_config_core};
    if (config_page_is >= 1 && config_page_is <= 7) *page_flag[config_page_is] = true;
    return 0;
}
