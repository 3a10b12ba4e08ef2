// What each part of the frame says it reads of the watched tables (its row's reads, the main
// screen's parts) is all it reads: with a show moving, every watched table outside its groups is
// set in turn to what it holds in other states of the console (at start, under the full-load
// show, some ticks earlier), and the part's draw list must stay byte for byte the same. A part
// kept while such a table changes would show it stale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/timers.h"
#include "app/watched_tables.h"
#include "bench/cue_list_show.h"
#include "bench/full_load_show.h"
#include "core/screen_changes.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "platform/gfx/gfx.h"
#include "ui/ui_fixture.h"
#include "windows/shell/frame.h"
#include "windows/shell/window_table.h"

namespace {

using uitest::draw_hash;

struct Watched {
    const WatchedTables::Table* table;
    std::string name;
};

// Every table a tick watches, with its group; the MIDI levels, counted by their writer, beside.
std::vector<Watched> every_watched_table() {
    static const WatchedTables midi{{READS_MIDI, {{&midi_levels, sizeof midi_levels}}}};
    std::vector<Watched> all;
    EngineOutputs& o = engine_outputs();
    const std::pair<const WatchedTables*, const char*> sets[] = {
        {&engine_tables(), "engine"}, {&o.echo, "echo"},   {&o.wave, "wave"}, {&o.grid, "grid"},
        {&o.mover, "mover"},          {&o.draw, "draw"},   {&o.faders, "faders"}, {&tenth_tables(), "tenth"},
        {&midi, "midi"}};
    for (const auto& [set, name] : sets)
        for (size_t i = 0; i < set->tables().size(); i++)
            all.push_back({&set->tables()[i], std::string(name) + " table " + std::to_string(i)});
    return all;
}

using Contents = std::vector<std::vector<unsigned char>>;
Contents contents(const std::vector<Watched>& all) {
    Contents c;
    for (const Watched& w : all) {
        const auto* b = static_cast<const unsigned char*>(w.table->at);
        c.emplace_back(b, b + w.table->bytes);
    }
    return c;
}
void put(const Watched& w, const std::vector<unsigned char>& bytes) {
    std::memcpy(const_cast<void*>(w.table->at), bytes.data(), bytes.size());
}

void ticks(int n, full_load_show::Show show) {
    using namespace full_load_show;
    for (int i = 0; i < n; i++) {
        for (const Engine& e : engines)
            if (e.each_tick && loader_in(e, show) != nothing) e.each_tick();
        engine_tick_for_screen();
        if (i % 5 == 0) tenth_tick_for_screen();
    }
}

void load(full_load_show::Show show) {
    using namespace full_load_show;
    fresh_console();
    for (const Engine& e : engines) loader_in(e, show)();
    screen_changed();
}

struct Proved {
    int key;
    std::string name;
    uint64_t reads;
    void (*paint)(int key);
};

void paint_window(int id) { window_row_paint(*window_row(id)); }
void paint_main_part(int key) { main_part_painter(key)(); }

// Every part that declares what it reads.
std::vector<Proved> declaring_parts() {
    std::vector<Proved> parts;
    for (int key : {PART_STATUS, PART_MENU_BAR, PART_TYPED_ENTRY, PART_POINTER})
        if (frame_part_reads(key) != READS_ANY)
            parts.push_back({key, "main part " + std::to_string(key), frame_part_reads(key), paint_main_part});
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++) {
        const WindowRow* r = window_row(id);
        if (r && window_row_painted(*r) && r->reads != READS_ANY)
            parts.push_back({id, "window " + std::to_string(id), r->reads, paint_window});
    }
    return parts;
}

uint64_t recorded(const Proved& p) {
    gfx::recorder_clear();
    p.paint(p.key);
    return draw_hash(gfx::recorded());
}

class PartReads : public uitest::Frame {};

// In a process of its own: the shows it loads leave the program's tables as no other test expects.
TEST_F(PartReads, EveryTableOutsideWhatAPartReadsLeavesItsDrawListAsItWas) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "copies whole tables over others' values while painting";
#endif
    if (uitest::ran_in_own_process("OMBRELUX_PART_READS_CHILD")) return;
    using full_load_show::Show;
    const std::vector<Watched> all = every_watched_table();
    // the other states: the start values, the full-load show moving, the typical show earlier
    full_load_show::fresh_console();
    const Contents at_start = contents(all);
    load(Show::full);
    ticks(30, Show::full);
    const Contents full = contents(all);
    load(Show::typical);
    ticks(20, Show::typical);
    const Contents earlier = contents(all);
    ticks(25, Show::typical);
    const Contents now = contents(all);
    // a GO fading in the cue list, the masters half way; the base state put back after
    load(Show::typical);
    ticks(20, Show::typical);
    index_window_sequentiel = true;
    setup_one_channel_fade(1.0f);
    ticks(25, Show::typical);
    niveauX1 = 100, niveauX2 = 155; // the masters as a crossfade leaves them half way
    const Contents fading = contents(all);
    for (size_t t = 0; t < all.size(); t++) put(all[t], now[t]);
    // what no state moves: small values a step up (zeros, terminators and large values kept)
    const Contents stepped = [&] {
        Contents c = now;
        for (std::vector<unsigned char>& b : c)
            for (size_t i = 0; i < b.size(); i += b.size() % 4 == 0 ? 4 : 1)
                if (b[i] > 0 && b[i] < 120) b[i]++;
        return c;
    }();

    const std::vector<Proved> parts = declaring_parts();
    ASSERT_FALSE(parts.empty());
    size_t proved = 0;
    for (const Proved& p : parts) {
        recorded(p); // a painter's first pass may settle its own state
        const uint64_t as_is = recorded(p);
        ASSERT_EQ(recorded(p), as_is) << p.name << " draws otherwise twice in a row";
        for (size_t t = 0; t < all.size(); t++) {
            if (all[t].table->reads & p.reads) continue;
            bool moved = false;
            for (const Contents* other : {&at_start, &full, &earlier, &fading, &stepped}) {
                if ((*other)[t] == now[t] || (other == &stepped && moved)) continue;
                moved = true;
                put(all[t], (*other)[t]);
                const uint64_t changed = recorded(p);
                put(all[t], now[t]);
                EXPECT_EQ(changed, as_is) << p.name << " reads " << all[t].name << " (group "
                                          << all[t].table->reads << "), outside what it declares";
                ASSERT_EQ(recorded(p), as_is) << p.name << " draws otherwise once the table is back";
                proved++;
            }
        }
    }
    EXPECT_GT(proved, 0u);
    // a table that no state changes proves nothing: the states must move every group
    uint64_t moved = 0;
    for (size_t t = 0; t < all.size(); t++)
        for (const Contents* other : {&at_start, &full, &earlier, &fading, &stepped})
            if ((*other)[t] != now[t]) moved |= all[t].table->reads;
    for (uint64_t g : {READS_CHANNELS, READS_FADERS, READS_SEQUENCE, READS_CHASERS, READS_GRIDS, READS_MOTION,
                       READS_MIDI, READS_CLOCK, READS_CUE_TEXTS, READS_DOCK_TEXTS, READS_STATUS_TEXTS})
        EXPECT_TRUE(moved & g) << "no state changes a table of group " << g;
}

} // namespace
