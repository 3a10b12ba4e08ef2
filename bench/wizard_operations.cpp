// Each memory wizard operation and the channel wizard once over a full cue list (every one of
// the 10,000 memories, or 9,000 where the operation needs room), as Enter runs it in the timer
// thread. Prints ms per operation against the 20 ms of one 50/s tick.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "channels/wizard.h"

namespace {

void fill_cue_list(int count) {
    std::memset(MemoiresExistantes, 0, sizeof MemoiresExistantes);
    std::memset(MemoiresDetruites, 0, sizeof MemoiresDetruites);
    for (int m = 0; m < count; m++) {
        MemoiresExistantes[m] = true;
        for (int c = 1; c <= LAST_CHANNEL; c++) Memoires[m][c] = static_cast<uint8_t>((m + c) & 0xff);
    }
    wizard_amplitude_is_global = false;
    wizard_from_mem = 0;
    wizard_to_mem = count - 1;
}

double time_ms(int (*op)()) {
    const auto start = std::chrono::steady_clock::now();
    op();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    struct Row {
        const char* name;
        int memories, action, variable;
    };
    const Row rows[] = {
        {"rebuild, step 0.1", NB_MEMORIES, 0, 0}, {"insert 50.0 at 10.0", 9000, 1, 500},
        {"delete", NB_MEMORIES, 2, 0},            {"move to 100.0", 9000, 3, 1000},
        {"inspect a deleted memory", NB_MEMORIES, 4, 10}, {"restore deleted", NB_MEMORIES, 5, 0},
        {"reset to default time", NB_MEMORIES, 6, 0},
    };
    std::printf("%-28s %10s\n", "memory wizard", "ms");
    for (const Row& r : rows) {
        fill_cue_list(r.memories);
        if (r.action == 1) wizard_from_mem = 100;
        if (r.action == 5)
            for (int m = 0; m < NB_MEMORIES; m++) MemoiresDetruites[m] = !(MemoiresExistantes[m] = m % 2 == 0);
        wizard_action_mem = r.action;
        mode_rebuild = 0;
        variable_wizard_mem = r.variable;
        std::printf("%-28s %10.2f\n", r.name, time_ms(do_wizard_mem));
    }
    std::printf("%-28s %10s\n", "channel wizard, 512 ch", "ms");
    const char* const actions[] = {"set at", "add from", "reduce from", "replace", "swap"};
    for (int a = 0; a < 5; a++) {
        fill_cue_list(NB_MEMORIES);
        for (int c = 1; c <= LAST_CHANNEL; c++) wizard_buffer_in[c] = wizard_buffer_out[c] = true;
        number_inchannels = number_outchannels = LAST_CHANNEL;
        wizard_action = a;
        wizard_level_is = 50;
        std::printf("%-28s %10.2f\n", actions[a], time_ms(do_wizard_ch));
    }
    return 0;
}
