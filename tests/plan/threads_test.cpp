// Two threads editing one layer at once, as the input tick and the MIDI callback do: every edit
// leaves the layer whole; and the plan window painting while another thread edits.
#include <atomic>
#include <thread>

#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "platform/gfx/gfx.h"
#include "plan_fixture.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"

namespace {
using PlanThreads = PlanFixture;

TEST_F(PlanThreads, EditsFromTwoThreadsKeepTheLayerWhole) {
    show_calc_number[0] = true;
    named_symbols(0, 20);
    constexpr int rounds = 20000;
    std::atomic<int> broken{0};
    auto check = [&] {
        const plan_edit_guard guard;
        if (!layer_is_whole(0)) broken++;
    };
    std::thread clicks([&] { // adds, copies, selects
        for (int i = 0; i < rounds; i++) {
            add_a_symbol_to_plot(0);
            if (i % 3 == 0) duplicate_selected_symbols(0);
            if (i % 5 == 0) {
                const plan_edit_guard guard;
                for (int s = 1; s <= nbre_symbols_on_plot[0]; s += 4) symbol_is_selected[0][s] = true;
            }
            check();
        }
    });
    std::thread midi([&] { // deletes, groups, reorders
        for (int i = 0; i < rounds; i++) {
            switch (i % 4) {
            case 0: delete_selected_symbols(0); break;
            case 1: group_symbols_selected(0); break;
            case 2: position_on_top(0); break;
            case 3: duplicate_selected_symbols(0); break;
            }
            check();
        }
    });
    clicks.join();
    midi.join();
    EXPECT_EQ(broken, 0);
    EXPECT_TRUE(layer_is_whole(0));
}
// The plan window painting in the main thread while the input tick edits the plan: every frame
// is drawn from a copy taken under the plan lock, whole.
TEST_F(PlanThreads, PaintingWhileAnotherThreadEdits) {
    gfx::use_recorder();
    show_calc_number[0] = show_calc_number[1] = true;
    for (bool& o : plot_show_options) o = true;
    named_symbols(0, 30);
    index_menus_lighting_plot = 2;
    std::atomic<bool> done{false};
    std::thread edits([&] {
        for (int i = 0; i < 3000; i++) {
            add_a_symbol_to_plot(i % 2);
            if (i % 3 == 0) {
                const plan_edit_guard guard;
                for (int s = 1; s <= nbre_symbols_on_plot[0]; s += 3) symbol_is_selected[0][s] = true;
            }
            if (i % 7 == 0) delete_selected_symbols(0);
            if (i % 11 == 0) add_shape_to_plot(i % NB_SHAPE_KINDS);
            if (i % 13 == 0) clear_calc(1);
        }
        done = true;
    });
    int frames = 0;
    while (!done || frames < 10) {
        gfx::recorder_clear();
        plan_window_pass_at(100, 200, PassMode::painting);
        frames++;
    }
    edits.join();
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(layer_is_whole(0));
    index_menus_lighting_plot = 0;
}
// The side panels painting while the MIDI thread drives their controls: the panels are drawn
// under the plan lock, so every frame sees each control's values whole.
TEST_F(PlanThreads, PanelsPaintWhileTheirMidiControlsAct) {
    gfx::use_recorder();
    named_symbols(0, 10);
    named_shapes(10);
    std::atomic<bool> done{false};
    std::thread midi([&] {
        for (int i = 0; i < 4000; i++) {
            {
                const plan_edit_guard guard;
                index_menus_lighting_plot = 1 + i % 2;
                if (i % 5 == 0) symbol_is_selected[0][1 + i % 10] = shape_selected[1 + i % 10] = true;
            }
            const int id = MIDI_PLOT_LIST_UP + i % (MIDI_PLOT_PRESET_LAST - MIDI_PLOT_LIST_UP + 1);
            plot_panel_midi(id, (i * 37) % 128);
        }
        done = true;
    });
    int frames = 0;
    while (!done || frames < 10) {
        gfx::recorder_clear();
        plan_window_pass_at(100, 200, PassMode::painting);
        frames++;
    }
    midi.join();
    EXPECT_TRUE(layer_is_whole(0));
    const plan_edit_guard guard;
    EXPECT_LE(nbre_shapes_on_plot, PLOT_MAX_SYMBOLS);
    index_menus_lighting_plot = 0;
}
} // namespace
