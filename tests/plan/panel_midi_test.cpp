// The MIDI controls of the plan's panels through the dispatch, as a received value reaches them:
// by mode for the list and edition ids, in any mode for label kinds and presets; and the same
// controls learned and played on a JACK server of the test's own.
#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "commands/midi_dispatch.h"
#include "control/jack_controller.h"
#include "control/jack_server.h"
#include "control/midi_client.h"
#include "core/tables/core.h"
#include "panel_fixture.h"

namespace {
using namespace std::chrono_literals;

class PanelMidi : public PanelFixture {
  protected:
    static void midi(int id, int v) {
        midi_levels[id] = v;
        do_midi_job(id);
    }
};

TEST_F(PanelMidi, ListAndEditionIdsFollowTheMode) {
    // Shapes.
    index_menus_lighting_plot = 1;
    nbre_shapes_on_plot = 2;
    shape_type[1] = shape_type[2] = 8;
    shape_selected[2] = true;
    const struct {
        int v, kind;
    } kinds[] = {{0, 0}, {5, 0}, {6, 1}, {65, 10}, {66, 11}, {127, 11}};
    for (const auto& k : kinds) {
        midi(MIDI_PLOT_LIST_CC, k.v);
        EXPECT_EQ(shape_selected_type, k.kind) << k.v;
    }
    EXPECT_EQ(shape_type[2], 8) << "the value sets no kind on the shapes";
    midi(MIDI_PLOT_LIST_UP, 0); // 11 wraps to 0, in edit mode the selection follows
    EXPECT_EQ(shape_selected_type, 0);
    EXPECT_EQ(shape_type[2], 0);
    EXPECT_FLOAT_EQ(general_shape_size_to_apply, 50);
    midi(MIDI_PLOT_LIST_DOWN, 127);
    EXPECT_EQ(shape_selected_type, 11);
    midi(MIDI_PLOT_ROTATE, 127);
    EXPECT_FLOAT_EQ(angle_shape_selected, 1.0f);
    EXPECT_FLOAT_EQ(shape_attributes[2][1], 6.5f);
    midi(MIDI_PLOT_DUB, 127);
    EXPECT_EQ(nbre_shapes_on_plot, 3);
    midi(MIDI_PLOT_ADD, 127);
    EXPECT_EQ(nbre_shapes_on_plot, 4);
    EXPECT_EQ(shape_type[4], 11);
    midi(MIDI_PLOT_DELETE, 127); // the new shape is the selection
    EXPECT_EQ(nbre_shapes_on_plot, 3);
    shape_selected[1] = true;
    midi(MIDI_PLOT_UNSELECT_OR_SEND_TO, 127);
    EXPECT_FALSE(shape_selected[1]);
    EXPECT_FALSE(index_plot_send_to_mode);

    // Symbols, on the edited layer.
    index_menus_lighting_plot = 2;
    view_plot_calc_number_is = 1;
    named_symbols(1, 2);
    select(1, {1});
    const struct {
        int v, type;
    } entries[] = {{0, 0}, {66, 66}, {100, 100}, {126, 126}, {127, 126}};
    for (const auto& e : entries) {
        midi(MIDI_PLOT_LIST_CC, e.v);
        EXPECT_EQ(symbol_selected_type, e.type) << e.v;
    }
    midi(MIDI_PLOT_LIST_UP, 127); // above 66 steps up to 0
    EXPECT_EQ(symbol_selected_type, 0);
    EXPECT_EQ(symbol_type[1][1], 0);
    midi(MIDI_PLOT_LIST_DOWN, 127);
    EXPECT_EQ(symbol_selected_type, 66);
    midi(MIDI_PLOT_ROTATE, 64);
    EXPECT_FLOAT_EQ(angle_symbol[1][1], 64 / 127.0f);
    midi(MIDI_PLOT_DUB, 127);
    EXPECT_EQ(nbre_symbols_on_plot[1], 3);
    midi(MIDI_PLOT_ADD, 0);
    EXPECT_EQ(nbre_symbols_on_plot[1], 4);
    EXPECT_EQ(symbol_type[1][4], 66);
    midi(MIDI_PLOT_DELETE, 127);
    EXPECT_EQ(nbre_symbols_on_plot[1], 3);
    midi(MIDI_PLOT_UNSELECT_OR_SEND_TO, 127);
    EXPECT_TRUE(index_plot_send_to_mode);

    // Other modes: nothing.
    for (int mode : {0, 3, 4}) {
        index_menus_lighting_plot = mode;
        for (int id = MIDI_PLOT_LIST_UP; id <= MIDI_PLOT_UNSELECT_OR_SEND_TO; id++) midi(id, 127);
        EXPECT_EQ(nbre_symbols_on_plot[1], 3) << mode;
        EXPECT_EQ(nbre_shapes_on_plot, 3) << mode;
        EXPECT_EQ(symbol_selected_type, 66) << mode;
        EXPECT_TRUE(index_plot_send_to_mode) << mode;
    }
}

TEST_F(PanelMidi, LabelKindsAndPresetsInAnyMode) {
    index_menus_lighting_plot = 0;
    midi(MIDI_PLOT_LABEL_KIND_FIRST + 3, 127);
    EXPECT_TRUE(adjust_xy_type[3]);
    EXPECT_TRUE(adjust_xy_type[0]);
    mode_relatif_xy_solo = 1;
    midi(MIDI_PLOT_LABEL_KIND_FIRST + 1, 0);
    for (int k = 0; k < PLOT_LABELS; k++) EXPECT_EQ(adjust_xy_type[k], k == 1) << k;

    named_symbols(0, 2);
    select(0, {1, 2});
    last_selected_symbol_is = 1;
    relatif_plot_xy[0][1][2][0] = 44;
    index_do_dock = true;
    midi(MIDI_PLOT_PRESET_FIRST + 4, 127);
    EXPECT_EQ(plot_relativxy_preset[8 * 4 + 4], 44);
    EXPECT_FALSE(index_do_dock);
    EXPECT_FALSE(symbol_is_selected[0][1]);
    EXPECT_FLOAT_EQ(plot_light_preset_on_click[4], 1.0f);
    EXPECT_EQ(last_xyrelativ_preset, 4);
    select(0, {2});
    midi(MIDI_PLOT_PRESET_FIRST + 4, 127);
    EXPECT_EQ(relatif_plot_xy[0][2][2][0], 44);

    // In Clear mode the confirmation clears the preset the control named.
    index_main_clear = true;
    midi(MIDI_PLOT_PRESET_FIRST + 4, 127);
    EXPECT_EQ(xyrelativ_preset, 4);
    EXPECT_TRUE(index_ask_clear_preset_relativ);
    EXPECT_TRUE(index_ask_confirm);
    EXPECT_EQ(plot_relativxy_preset[8 * 4 + 4], 44) << "not before the answer";
    operations_confirmation();
    EXPECT_EQ(plot_relativxy_preset[8 * 4 + 4], 0);
}

// 1605..1608 act as a click on that layer's top box, by the action modes, and the legend lists
// follow; 1609 flips the layer mode.
TEST_F(PanelMidi, LayerButtonsActAsTheirTopBox) {
    constexpr int LAYER_1 = 1605, LAYER_MODE = 1609;
    named_symbols(0, 2); // types 1 and 2
    named_symbols(1, 3); // types 1, 2 and 3
    show_calc_number[0] = true;
    plot_layer_mode = false;
    plot_generate_appareils_list();
    ASSERT_EQ(nbre_symbols_differents_sur_plot, 2);

    midi(LAYER_1 + 1, 127); // shown beside layer 1
    EXPECT_TRUE(show_calc_number[0] && show_calc_number[1]);
    EXPECT_EQ(view_plot_calc_number_is, 0) << "the edited layer stays";
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 3);
    EXPECT_EQ(plot_list_appareils[1], 2);
    midi(LAYER_1 + 1, 127);
    EXPECT_FALSE(show_calc_number[1]);
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 2);

    midi(LAYER_MODE, 127);
    EXPECT_TRUE(plot_layer_mode);
    mouse_button = 1;
    mouse_released = 0;
    midi(LAYER_1 + 1, 127); // alone, and edited; the pending click is taken
    EXPECT_EQ(std::vector<bool>(show_calc_number, show_calc_number + 4), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(view_plot_calc_number_is, 1);
    EXPECT_EQ(mouse_released, 1);
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 3);
    midi(LAYER_MODE, 127);
    EXPECT_FALSE(plot_layer_mode);

    index_main_clear = true; // asks to clear the layer, clears nothing yet
    midi(LAYER_1 + 2, 127);
    EXPECT_EQ(plot_layer_selected, 2);
    EXPECT_TRUE(index_ask_delete_symbols_on_calc);
    EXPECT_TRUE(index_ask_confirm);
    index_ask_delete_symbols_on_calc = index_ask_confirm = false;
    index_plot_send_to_mode = true; // both modes: nothing
    midi(LAYER_1 + 3, 127);
    EXPECT_FALSE(show_calc_number[3] || index_ask_delete_symbols_on_calc);
    index_main_clear = false;
    select(1, {3});
    midi(LAYER_1 + 2, 127); // the edited layer's selection sent there
    EXPECT_EQ(nbre_symbols_on_plot[1], 2);
    EXPECT_EQ(nbre_symbols_on_plot[2], 1);
    EXPECT_FALSE(index_plot_send_to_mode);
    EXPECT_EQ(plot_layer_selected, 0);
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 2) << "type 3 went to a hidden layer";
}

class PanelMidiOnJack : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        if (!server.up()) GTEST_SKIP() << "no JACK server could be started (jackd2 missing?)";
        unsetenv("OMBRELUX_MIDI");
        init_done = true;
    }
    void TearDown() override {
        QuitMidi();
        init_done = false;
        PanelFixture::TearDown();
    }
    // Sends one message and waits until the console's MIDI thread has taken it and handled it:
    // a fixed wait for the trip through the server was too short on a loaded machine.
    static bool play(Controller& k, std::vector<uint8_t> m) {
        const uint64_t before = midi_events_queued();
        k.send(std::move(m));
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (midi_events_queued() == before && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(2ms);
        return midi_events_queued() != before && midi_thread_wait_idle(5s);
    }
    template <class F> static void set_under_lock(F set) {
        std::lock_guard<std::mutex> tables(tables_lock);
        set();
    }
    JackServer server;
};

TEST_F(PanelMidiOnJack, ANoteLearnedOnAddToPlotAddsASymbolThenAShape) {
    Controller keyboard(true); // a physical controller, which the console joins
    ASSERT_TRUE(keyboard.ok());
    InitMidi();
    ASSERT_TRUE(keyboard.wait_joined()); // what is sent before is lost
    const std::vector<uint8_t> note{0x92, 48, 100}; // channel 3, C3
    ASSERT_TRUE(play(keyboard, note));
    ASSERT_EQ(ischan, 2);
    ASSERT_EQ(ispitch, 48);

    // Learn: armed, then a click on "Add To Plot" of the symbol list.
    arm_learn();
    index_menus_lighting_plot = 2;
    press(logical_plot_symbol_list, PX, LIST_Y, 80, 120);
    release();
    EXPECT_EQ(miditable[1][MIDI_PLOT_ADD], 2);
    EXPECT_EQ(miditable[2][MIDI_PLOT_ADD], 48);
    EXPECT_EQ(nbre_symbols_on_plot[0], 0) << "the click only learned";
    // The console sets these in its fast tick, under the tables' lock the MIDI thread takes.
    set_under_lock([] {
        Midi_Faders_Affectation_Type = 0;
        symbol_selected_type = 30;
    });
    ASSERT_TRUE(play(keyboard, note));
    EXPECT_EQ(nbre_symbols_on_plot[0], 1);
    EXPECT_EQ(symbol_type[0][1], 30);
    set_under_lock([] {
        index_menus_lighting_plot = 1;
        shape_selected_type = 8;
    });
    ASSERT_TRUE(play(keyboard, note));
    EXPECT_EQ(nbre_shapes_on_plot, 1);
    EXPECT_EQ(shape_type[1], 8);
    EXPECT_EQ(nbre_symbols_on_plot[0], 1);
}

TEST_F(PanelMidiOnJack, AControlChangeOnALayerButtonShowsTheLayer) {
    Controller keyboard(true); // a physical controller, which the console joins
    ASSERT_TRUE(keyboard.ok());
    miditable[0][1607] = MIDI_EVENT_CTRL_CHANGE; // "Plot Layer 3" on controller 20
    miditable[1][1607] = 0;
    miditable[2][1607] = 20;
    named_symbols(2, 1);
    InitMidi();
    ASSERT_TRUE(keyboard.wait_joined()); // what is sent before is lost
    ASSERT_TRUE(play(keyboard, {0xB0, 20, 127}));
    EXPECT_TRUE(show_calc_number[2]);
    EXPECT_EQ(nbre_symbols_differents_sur_plot, 1);
}

} // namespace
