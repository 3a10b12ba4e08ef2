// Symbol operations on small named layers: adding, copying, removing, sending, z-order, groups,
// alignment, the channel-selection mirrors, click selection and the patch from the plan.
#include "plan_fixture.h"

namespace {
using PlanSymbolOps = PlanFixture;

// The expected spots fit half of the room the window leaves beside the plan's start offset of
// (230, 50), less the view port: (1024 - 230) / 2 = 397 and (750 - 50) / 2 = 350. Width 1025 gives
// 397.5, cut to 397. View port (15, -7) turns the spot into (382, 357).
TEST_F(PlanSymbolOps, AddGoesToTheCentreOfTheVisibleAreaAndStopsAtAFullLayer) {
    struct Case {
        int window_w, view_x, view_y, x, y;
    } cases[] = {{1024, 0, 0, 397, 350}, {1025, 0, 0, 397, 350}, {1024, 15, -7, 382, 357}, {1024, -3, 0, 400, 350}};
    for (const Case& c : cases) {
        reset();
        // The legend lists count visible layers, so layer 2 has to be shown for type 31 to reach
        // plot_list_appareils below.
        show_calc_number[2] = true;
        plot_window_x_size = c.window_w;
        plot_view_port_x = c.view_x;
        plot_view_port_y = c.view_y;
        named_symbols(2, 1);
        select(2, {1});
        symbol_selected_type = 31;
        angle_projo_selectionne = 0.25f;
        add_a_symbol_to_plot(2);
        EXPECT_EQ(nbre_symbols_on_plot[2], 2);
        EXPECT_EQ(pos_symbol[2][2][0], c.x) << c.window_w << " " << c.view_x;
        EXPECT_EQ(pos_symbol[2][2][1], c.y);
        EXPECT_EQ(symbol_type[2][2], 31);
        EXPECT_FLOAT_EQ(angle_symbol[2][2], 0.25f);
        EXPECT_EQ(symbol_channel_is[2][2], 0);
        EXPECT_FALSE(symbol_is_selected[2][1]); // the new symbol is the only selection
        EXPECT_TRUE(symbol_is_selected[2][2]);
        EXPECT_EQ(last_selected_symbol_is, 2);
        EXPECT_EQ(plot_list_appareils[31], 1); // the legend lists follow
    }
    plot_window_x_size = 1024;

    // PLOT_MAX_SYMBOLS is 126 while a layer's tables have 128 slots. Symbols live in slots 1 to
    // 126, so slot 127 must still carry the empty mark after an add to a full layer.
    named_symbols(0, PLOT_MAX_SYMBOLS);
    add_a_symbol_to_plot(0);
    EXPECT_EQ(nbre_symbols_on_plot[0], PLOT_MAX_SYMBOLS);
    EXPECT_EQ(symbol_type[0][127], PLOT_EMPTY_SLOT);
    symbol_selected_type = 999; // no such type: nothing is added
    // 999 is also the empty-slot mark, so storing it would count a slot that reads as empty. Layer
    // 1 still has room, which means a count of 0 comes from the refused type and not from a full
    // layer.
    add_a_symbol_to_plot(1);
    EXPECT_EQ(nbre_symbols_on_plot[1], 0);
}

// Copies are appended after the last used slot in slot order, so slots 2 and 4 of five become 6
// and 7. Each is shifted by 10 in x and y: (200, 20) becomes (210, 30). Channel, gels and label
// offsets come along, while the dimmer, note and link start empty. The selection moves from the
// originals to the copies.
TEST_F(PlanSymbolOps, DuplicateCopiesUnpatchedAtAnOffsetUntilTheLayerIsFull) {
    named_symbols(0, 5);
    symbol_dimmer_is[0][2] = 40;
    gelat[0][2][1] = 201;
    relatif_plot_xy[0][2][4][1] = -6;
    symbol_is_linked_to[0][4] = 2;
    select(0, {2, 4});
    duplicate_selected_symbols(0);
    ASSERT_EQ(nbre_symbols_on_plot[0], 7);
    EXPECT_TRUE(layer_is_whole(0));
    EXPECT_EQ(pos_symbol[0][6][0], 210);
    EXPECT_EQ(pos_symbol[0][6][1], 30);
    EXPECT_EQ(symbol_channel_is[0][6], 2);
    EXPECT_EQ(symbol_dimmer_is[0][6], 0);
    EXPECT_EQ(gelat[0][6][1], 201);
    EXPECT_EQ(relatif_plot_xy[0][6][4][1], -6);
    EXPECT_STREQ(symbol_note[0][6][0], "");
    // Slot 7 is the copy of slot 4. It joins no group, although its master, slot 2, was copied in
    // the same call.
    EXPECT_EQ(symbol_is_linked_to[0][7], 0);
    EXPECT_TRUE(symbol_is_selected[0][6] && symbol_is_selected[0][7]);
    EXPECT_FALSE(symbol_is_selected[0][2] || symbol_is_selected[0][4]);
    EXPECT_EQ(last_selected_symbol_is, 7);

    reset();
    // With 125 symbols there is one free slot. Slot 1 takes it as number 126, and the selected
    // slots 2 and 3 stay as they were.
    named_symbols(1, 125);
    select(1, {1, 2, 3});
    duplicate_selected_symbols(1);
    EXPECT_EQ(nbre_symbols_on_plot[1], 126);
    EXPECT_EQ(symbol_channel_is[1][126], 1);
    EXPECT_TRUE(symbol_is_selected[1][2]); // not copied: no room
    EXPECT_TRUE(layer_is_whole(1));
}

// Removing slots 2 and 4 moves S3 to slot 2 and S5 to slot 3. The channel, gel and position checks
// read different tables because each of them has to shift by the same steps, or a symbol would end
// up with another one's data.
TEST_F(PlanSymbolOps, DeleteClosesTheHolesAndUnpatchesOnlyWhileLinked) {
    struct Case {
        bool linked;
        int patch_12;
    } cases[] = {{false, 4}, {true, 0}};
    for (const Case& c : cases) {
        reset();
        named_symbols(0, 5);
        // Patch is indexed by dimmer and holds the channel. Dimmer 12 belongs to the deleted S4,
        // and its entry is emptied only when index_build_patch_from_plot is on.
        Patch[12] = 4;
        symbol_dimmer_is[0][4] = 12;
        gelat[0][5][0] = 106;
        index_build_patch_from_plot = c.linked;
        select(0, {2, 4});
        last_selected_symbol_is = 4;
        delete_selected_symbols(0);
        EXPECT_EQ(names(0), "S1 S3 S5");
        EXPECT_EQ(symbol_channel_is[0][3], 5);
        EXPECT_EQ(gelat[0][3][0], 106);
        EXPECT_EQ(pos_symbol[0][2][0], 300);
        EXPECT_TRUE(layer_is_whole(0));
        // The last selected symbol was slot 4, which is gone. 0 stands for none, as slot 0 holds
        // no symbol.
        EXPECT_EQ(last_selected_symbol_is, 0);
        EXPECT_EQ(Patch[12], c.patch_12) << c.linked;
    }
}

// Layer 1 has 126 - 120 = 6 free places. S1 to S6 land in slots 121 to 126 in their old order, so
// S3 with its dimmer 30 is found in slot 123.
TEST_F(PlanSymbolOps, SendMovesWhatFitsAndKeepsThePatch) {
    named_symbols(0, 12);
    named_symbols(1, 120);
    for (int s = 1; s <= 10; s++) symbol_is_selected[0][s] = true;
    symbol_dimmer_is[0][3] = 30;
    Patch[30] = 3;
    // With the plan linked to the patch, a delete would unpatch dimmer 30. A send also takes the
    // symbol out of its source layer, but must leave Patch[30] alone.
    index_build_patch_from_plot = true;
    send_symbols_from_calc_to_calc(0, 1);
    EXPECT_EQ(names(0), "S11 S12"); // all ten leave
    EXPECT_EQ(nbre_symbols_on_plot[1], 126); // six fit
    EXPECT_EQ(symbol_channel_is[1][121], 1);
    EXPECT_EQ(symbol_channel_is[1][126], 6);
    EXPECT_EQ(symbol_dimmer_is[1][123], 30);
    EXPECT_EQ(Patch[30], 3);
    // Arrivals come in unselected, although being selected is what got them sent.
    for (int s = 1; s <= 126; s++) EXPECT_FALSE(symbol_is_selected[1][s]) << s;
    EXPECT_TRUE(layer_is_whole(0));
    EXPECT_TRUE(layer_is_whole(1));

    send_symbols_from_calc_to_calc(0, 0); // onto its own layer: nothing
    EXPECT_EQ(names(0), "S11 S12");
}

TEST_F(PlanSymbolOps, ASendNeverCopiesASlotOfAnEarlierSnapshot) {
    named_symbols(2, 8);
    select(2, {8});
    snapshot_calc(2); // slot 8 selected in the snapshot
    // Layer 0 has three symbols, so slot 8 lies beyond its count. If the send read the older
    // snapshot's slot 8 with its selected flag, layer 3 would receive a second symbol besides S1.
    named_symbols(0, 3);
    select(0, {1});
    send_symbols_from_calc_to_calc(0, 3);
    EXPECT_EQ(names(3), "S1");
}

// Higher slots lie on top. Moving down shifts each selected symbol one slot towards 1, and slot 1
// stays put. Moving on top swaps with the last slot, one selected symbol after the other: for 2
// and 4, swapping slots 2 and 5 gives S1 S5 S3 S4 S2, then swapping 4 and 5 gives S1 S5 S3 S2 S4.
TEST_F(PlanSymbolOps, DrawingOrderMoves) {
    struct Case {
        const char* what;
        void (*move)(int);
        std::initializer_list<int> selected;
        const char* order;
    } cases[] = {
        {"down 2 and 3", position_down_selected_symbols, {2, 3}, "S2 S3 S1 S4 S5"},
        {"down the first", position_down_selected_symbols, {1}, "S1 S2 S3 S4 S5"},
        {"down the last", position_down_selected_symbols, {5}, "S1 S2 S3 S5 S4"},
        {"on top 2", position_on_top, {2}, "S1 S5 S3 S4 S2"},
        {"on top 2 and 4", position_on_top, {2, 4}, "S1 S5 S3 S2 S4"},
        {"on top the top", position_on_top, {5}, "S1 S2 S3 S4 S5"},
    };
    for (const Case& c : cases) {
        reset();
        named_symbols(0, 5);
        select(0, c.selected);
        c.move(0);
        EXPECT_EQ(names(0), c.order) << c.what;
        EXPECT_TRUE(layer_is_whole(0)) << c.what;
    }
}

TEST_F(PlanSymbolOps, GroupingLinksTheSameChannelToItsFirstSymbol) {
    named_symbols(0, 9);
    for (int s : {3, 7, 9}) symbol_channel_is[0][s] = 5;
    symbol_channel_is[0][8] = 6;
    select(0, {3, 7, 8, 9});
    group_symbols_selected(0);
    // A link holds the slot number of the group's master, and 0 means no link. Slots 3, 7 and 9
    // share channel 5, so the lowest, 3, leads and keeps 0 itself. Slot 8 is alone on channel 6
    // and stays unlinked.
    const int links[] = {0, 3, 0, 3};
    int i = 0;
    for (int s : {3, 7, 8, 9}) EXPECT_EQ(symbol_is_linked_to[0][s], links[i++]) << s;
    group_symbols_selected(0); // the same selection ungroups
    for (int s : {3, 7, 8, 9}) EXPECT_EQ(symbol_is_linked_to[0][s], 0) << s;

    symbol_channel_is[0][3] = 0; // a symbol without a channel leads nothing
    select(0, {3});
    group_symbols_selected(0);
    // With slot 3 out of the running, slot 7 is the first symbol on channel 5 and becomes the
    // master of slot 9.
    EXPECT_EQ(symbol_is_linked_to[0][9], 7);
}

// A group of S2 (master), S4 and S5 on channel 9, then one move; the group's slots after it.
TEST_F(PlanSymbolOps, GroupsSurviveMoves) {
    // Links are slot numbers, so a move that renumbers the slots has to rewrite them too.
    // Otherwise a follower would point at whichever symbol now sits in its master's old slot.
    struct Case {
        const char* what;
        void (*move)();
        const char* order;                // of layer 0
        const char* master;               // the group's leader afterwards
        std::initializer_list<const char*> followers, unlinked;
    } cases[] = {
        {"a delete between master and followers", [] { select(0, {3}); delete_selected_symbols(0); },
         "S1 S2 S4 S5", "S2", {"S4", "S5"}, {}},
        {"a delete below the group", [] { select(0, {1}); delete_selected_symbols(0); },
         "S2 S3 S4 S5", "S2", {"S4", "S5"}, {}},
        {"the master deleted", [] { select(0, {2}); delete_selected_symbols(0); }, "S1 S3 S4 S5", nullptr, {},
         {"S4", "S5"}},
        {"a follower on top", [] { select(0, {4}); position_on_top(0); }, "S1 S2 S3 S5 S4", "S2", {"S4", "S5"}, {}},
        {"the master on top", [] { select(0, {2}); position_on_top(0); }, "S1 S5 S3 S4 S2", "S5", {"S4", "S2"}, {}},
        {"the group down", [] { select(0, {2, 4, 5}); position_down_selected_symbols(0); }, "S2 S1 S4 S5 S3", "S2",
         {"S4", "S5"}, {}},
        {"the master sent away", [] { select(0, {2}); send_symbols_from_calc_to_calc(0, 1); }, "S1 S3 S4 S5", nullptr,
         {}, {"S4", "S5"}},
    };
    // The lowest slot leads after a move. In "the master on top", slots 2 and 5 swap: S5 arrives
    // in slot 2 and becomes the leader, while the old master S2 follows it from slot 5. In "the
    // group down", S2 moves to slot 1, so the links of S4 and S5 change from 2 to 1.
    for (const Case& c : cases) {
        reset();
        named_symbols(0, 5);
        for (int s : {2, 4, 5}) symbol_channel_is[0][s] = 9;
        symbol_is_linked_to[0][4] = symbol_is_linked_to[0][5] = 2;
        c.move();
        EXPECT_EQ(names(0), c.order) << c.what;
        EXPECT_TRUE(layer_is_whole(0)) << c.what;
        // A null master means the leader has left the layer. The symbols that followed it must
        // then hold 0, which the unlinked list checks.
        if (c.master) {
            const int master = slot_of(0, c.master);
            EXPECT_EQ(symbol_is_linked_to[0][master], 0) << c.what;
            for (const char* f : c.followers) EXPECT_EQ(symbol_is_linked_to[0][slot_of(0, f)], master) << c.what << " " << f;
        }
        for (const char* f : c.unlinked) EXPECT_EQ(symbol_is_linked_to[0][slot_of(0, f)], 0) << c.what << " " << f;
    }
}

// The three arrivals take slots 5, 6 and 7 behind the four symbols already there. Links copied
// unchanged would say 1 and 3 and tie the arrivals to residents of layer 1. They are renumbered to
// slot 5, and the chain 5 to 3 to 1 is flattened, so both followers point straight at the master.
TEST_F(PlanSymbolOps, AGroupSentIntoAFilledLayerStaysTogether) {
    named_symbols(0, 5);
    named_symbols(1, 4);
    for (int s : {1, 3}) symbol_channel_is[0][s] = 9;
    symbol_is_linked_to[0][3] = 1;
    symbol_is_linked_to[0][5] = 3; // a follower of a follower
    symbol_channel_is[0][5] = 9;
    select(0, {1, 3, 5});
    send_symbols_from_calc_to_calc(0, 1);
    EXPECT_EQ(names(1), "S1 S2 S3 S4 S1 S3 S5");
    EXPECT_EQ(symbol_is_linked_to[1][5], 0);
    EXPECT_EQ(symbol_is_linked_to[1][6], 5);
    EXPECT_EQ(symbol_is_linked_to[1][7], 5);
    EXPECT_EQ(symbol_is_linked_to[1][1], 0); // the symbols already there keep theirs
    EXPECT_TRUE(layer_is_whole(1));

    // a follower sent alone leaves its group
    reset();
    named_symbols(0, 3);
    symbol_is_linked_to[0][3] = 1;
    select(0, {3});
    send_symbols_from_calc_to_calc(0, 2);
    // The master stayed on layer 0. A kept link of 1 would make the symbol follow itself, as it
    // sits in slot 1 of layer 2.
    EXPECT_EQ(symbol_is_linked_to[2][1], 0);
}

// Aligning takes the smallest coordinate of the selection. Distributing keeps the smallest and the
// largest in place and spreads the others evenly between them in slot order, not in order of
// position. For 90, 0, 10, 20 the step is (90 - 0) / 3 = 30, so slots 3 and 4 get 30 and 60. Steps
// are whole pixels: 100 / 3 gives 33 and 66.
TEST_F(PlanSymbolOps, AlignAndDistributeKeepTheEnds) {
    struct Case {
        const char* what;
        void (*op)(int);
        int axis;
        std::initializer_list<int> before, after;
    } cases[] = {
        {"align x", plot_align_x, 0, {40, 25}, {25, 25}},
        {"align y", plot_align_y, 1, {-5, 30, 12}, {-5, -5, -5}},
        {"distribute 0 90 300", plot_ventilate_x, 0, {0, 90, 300}, {0, 150, 300}},
        {"distribute 300 0 250", plot_ventilate_x, 0, {300, 0, 250}, {300, 0, 150}},
        {"distribute two", plot_ventilate_x, 0, {100, 300}, {100, 300}},
        {"distribute four", plot_ventilate_y, 1, {90, 0, 10, 20}, {90, 0, 30, 60}},
        {"distribute odd step", plot_ventilate_x, 0, {0, 5, 100, 7}, {0, 33, 100, 66}},
        {"distribute one place", plot_ventilate_x, 0, {8, 8, 8}, {8, 8, 8}},
        {"distribute one", plot_ventilate_x, 0, {70}, {70}},
    };
    for (const Case& c : cases) {
        reset();
        named_symbols(0, static_cast<int>(c.before.size()) + 1); // the last one stays unselected
        int s = 1;
        for (int v : c.before) {
            pos_symbol[0][s][c.axis] = v;
            symbol_is_selected[0][s++] = true;
        }
        // After the loop s is the unselected last slot. Its coordinate, and the other axis of slot
        // 1, must come through the operation unchanged.
        const int other = pos_symbol[0][1][1 - c.axis], unselected = pos_symbol[0][s][c.axis];
        c.op(0);
        s = 1;
        for (int v : c.after) EXPECT_EQ(pos_symbol[0][s++][c.axis], v) << c.what << " slot " << s - 1;
        EXPECT_EQ(pos_symbol[0][s][c.axis], unselected) << c.what;
        EXPECT_EQ(pos_symbol[0][1][1 - c.axis], other) << c.what;
    }
}

TEST_F(PlanSymbolOps, TypeAndAngleGoToTheSelectedSymbolsOnly) {
    named_symbols(0, 3);
    select(0, {2});
    // The flag is set beyond the used slots on purpose: the operations must go by the symbol count
    // and not by the flag alone.
    symbol_is_selected[0][127] = true; // never a symbol
    change_symbol_type(0, 41);
    change_symbol_type(0, 999); // would empty a used slot: refused
    affect_angle_to_symbols(0, 1.7f);
    EXPECT_EQ(symbol_type[0][2], 41);
    EXPECT_EQ(symbol_type[0][1], 1);
    EXPECT_EQ(symbol_type[0][127], PLOT_EMPTY_SLOT);
    // The angle is limited to 1, so 1.7 is stored as 1.0.
    EXPECT_FLOAT_EQ(angle_symbol[0][2], 1.0f);
    EXPECT_FLOAT_EQ(angle_symbol[0][3], 0.0f);
}

// Matching goes by channel and not by slot number: slot 4 of layer 2 is given channel 7 and gets
// selected together with the slots 7. Hidden layers take part as well, since layer 1 alone is
// switched on here.
TEST_F(PlanSymbolOps, TheChannelSelectionIsMirroredOnEveryLayer) {
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) named_symbols(layer, 8);
    show_calc_number[1] = true; // visible or not
    symbol_channel_is[3][2] = 0;
    symbol_channel_is[2][4] = 7;
    Selected_Channel[7] = true;
    Selected_Channel[0] = true; // channel 0 is no channel
    add_channel_selection_to_layers_plot();
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) EXPECT_TRUE(symbol_is_selected[layer][7]) << layer;
    EXPECT_TRUE(symbol_is_selected[2][4]);
    EXPECT_FALSE(symbol_is_selected[3][2]);
    EXPECT_FALSE(symbol_is_selected[0][6]);

    select(1, {5});
    symbol_is_selected[3][2] = true;
    // The reverse pass drops symbols whose channel is not selected. Channel 5 is not, so slot 5
    // goes, while slot 7 stays because channel 7 still is.
    substract_channel_selection_to_layers_plot();
    EXPECT_FALSE(symbol_is_selected[1][5]);
    EXPECT_TRUE(symbol_is_selected[1][7]);
    EXPECT_TRUE(symbol_is_selected[3][2]); // no channel: left as it is
}

// Clicks with the pointer placed by the test; the plan origin on the screen is (50, 20).
class PlanClicks : public PlanFixture {
  protected:
    static constexpr int ox = 50, oy = 20;
    // Takes plan coordinates and adds the origin, so the check has to subtract (50, 20) again to
    // find a symbol. The button state is set anew on each call, so two clicks in one test start
    // alike. Returns whether a symbol was hit.
    static bool click(int x, int y) {
        ui_mouse_override(true, ox + x, oy + y);
        mouse_button = 1;
        mouse_released = 0;
        return check_select_deselect_symbol(ox, oy, ui_mouse_x(), ui_mouse_y());
    }
};

// The hit area is a square, tested per axis: (9, -9) hits although it is more than 12 pixels away,
// while (10, 0) misses.
TEST_F(PlanClicks, AHitIsStrictlyWithinTenPixels) {
    struct Case {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {9, -9, true}, {-9, 9, true}, {10, 0, false}, {-10, 0, false}, {0, 10, false}, {0, -10, false}};
    for (const Case& c : cases) {
        reset();
        show_calc_number[0] = true;
        named_symbols(0, 1); // S1 at (100, 10), channel 1
        EXPECT_EQ(click(100 + c.dx, 10 + c.dy), c.hit) << c.dx << "," << c.dy;
        EXPECT_EQ(symbol_is_selected[0][1], c.hit);
        EXPECT_EQ(Selected_Channel[1], c.hit);
    }
}

TEST_F(PlanClicks, TheTopSlotWinsOneHitPerVisibleLayer) {
    for (int layer : {0, 1, 2}) {
        named_symbols(layer, 3);
        pos_symbol[layer][2][0] = pos_symbol[layer][3][0] = 200;
        pos_symbol[layer][2][1] = pos_symbol[layer][3][1] = 50;
    }
    show_calc_number[0] = show_calc_number[2] = true;
    // A type of its own for the winning symbol shows that symbol_selected_type is picked up from
    // layer 2, the last layer hit, and not from layer 0.
    symbol_type[2][3] = 12;
    click(203, 52);
    EXPECT_FALSE(symbol_is_selected[0][2]); // the layer edited before, deselected
    EXPECT_FALSE(symbol_is_selected[1][3]); // hidden
    EXPECT_FALSE(symbol_is_selected[2][2]);
    EXPECT_TRUE(symbol_is_selected[2][3]);
    EXPECT_EQ(view_plot_calc_number_is, 2);
    EXPECT_EQ(last_selected_symbol_is, 3);
    EXPECT_EQ(symbol_selected_type, 12);
    EXPECT_EQ(last_ch_selected, 3);

    click(200, 50); // again: deselected, channel too, the rest kept
    EXPECT_FALSE(symbol_is_selected[2][3]);
    EXPECT_FALSE(Selected_Channel[3]);
    // Deselecting by click does not reset the last selected symbol, unlike deleting it.
    EXPECT_EQ(last_selected_symbol_is, 3);
}

TEST_F(PlanClicks, TheEditedLayerChangesAndTheOldOneIsDeselected) {
    named_symbols(0, 3);
    named_symbols(1, 1);
    show_calc_number[0] = show_calc_number[1] = true;
    select(0, {1, 3});
    view_plot_calc_number_is = 0;
    click(100, 10); // S1 of both layers: both toggle, layer 1 is edited last
    EXPECT_EQ(view_plot_calc_number_is, 1);
    EXPECT_TRUE(symbol_is_selected[1][1]);
    // S3 was not under the pointer. It is cleared because layer 0 stops being the edited layer
    // once layer 1 is hit.
    for (int s = 1; s <= 3; s++) EXPECT_FALSE(symbol_is_selected[0][s]) << s;
}

TEST_F(PlanClicks, TheWholeGroupFollowsAClick) {
    show_calc_number[0] = true;
    named_symbols(0, 6);
    for (int s : {2, 4, 6}) symbol_channel_is[0][s] = 9;
    symbol_is_linked_to[0][4] = symbol_is_linked_to[0][6] = 2;
    // Slot 4 links to slot 2, and the click has to reach the master and from there slot 6 too. S3
    // lies between them by slot but is in no group.
    click(400, 40); // S4, a follower
    for (int s : {2, 4, 6}) EXPECT_TRUE(symbol_is_selected[0][s]) << s;
    EXPECT_FALSE(symbol_is_selected[0][3]);
    EXPECT_TRUE(Selected_Channel[9]);
    click(200, 20); // the master
    for (int s : {2, 4, 6}) EXPECT_FALSE(symbol_is_selected[0][s]) << s;
}

TEST_F(PlanSymbolOps, PatchFromThePlan) {
    named_symbols(0, 4);
    symbol_dimmer_is[0][1] = 10;
    symbol_dimmer_is[0][3] = 10; // channel 3 wins dimmer 10: the higher slot
    symbol_dimmer_is[0][2] = 0;  // no dimmer: nothing patched
    symbol_channel_is[0][4] = 0;
    symbol_dimmer_is[0][4] = 11; // no channel: nothing patched
    // Slots are walked upwards and a later one overwrites an earlier one, so dimmer 10 first gets
    // channel 1 and then channel 3. That leaves 3 as the one patched channel, hence the first
    // entry of the view.
    repatch_from_plot(0);
    EXPECT_EQ(Patch[10], 3);
    EXPECT_EQ(Patch[11], 0);
    EXPECT_EQ(Patch[0], 0);
    EXPECT_EQ(Channel_View_ROUTING[0][0], 3); // the patched-channel view is rebuilt

    Patch[5] = Patch[9] = 2;
    // Dimmers 5 and 9 both feed channel 2. The search starts from the low end and stops at the
    // first match, 5.
    search_affect_first_dimmer_to_symbole(0, 2);
    EXPECT_EQ(symbol_dimmer_is[0][2], 5);
    symbol_dimmer_is[0][1] = 44;
    search_affect_first_dimmer_to_symbole(0, 1); // nothing patched to channel 1: kept
    EXPECT_EQ(symbol_dimmer_is[0][1], 44);
}

TEST_F(PlanSymbolOps, ATypedNameIsWhatWasTyped) {
    struct Case {
        const char* typed;
        int postext;
        bool auto_close;
        const char* name;
    } cases[] = {
        {"Par 1kw", 7, false, "Par 1kw"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24, true, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"", 0, true, ""},
    };
    for (const Case& c : cases) {
        reset();
        index_type = true;
        index_text_auto_close = c.auto_close;
        // The copy brings no terminating zero, so the name's length has to come from
        // numeric_postext. The 26 letters are cut at maxchar_numeric, which leaves the 24 that a
        // nickname field can hold.
        std::memcpy(numeric, c.typed, std::min<size_t>(std::strlen(c.typed), maxchar_numeric));
        numeric_postext = c.postext;
        symbol_selected_type = 40;
        edit_symbol_name();
        EXPECT_STREQ(symbol_nickname[40], c.name);
        EXPECT_EQ(numeric_postext, 0);
        // Typing mode ends only with auto close on. The text position goes back to 0 in both
        // cases, ready for the next entry.
        EXPECT_EQ(index_type, !c.auto_close);
    }
}

TEST_F(PlanSymbolOps, ClearingAMasterUnlinksItsFollowers) {
    named_symbols(0, 4);
    symbol_is_linked_to[0][3] = symbol_is_linked_to[0][4] = 2;
    // This table is indexed by symbol slot and not by layer, so the clear of slot 2 has to empty
    // row 2.
    stored_plot_position[2][0] = 7;
    clear_symbol_slot(0, 2);
    EXPECT_EQ(symbol_type[0][2], PLOT_EMPTY_SLOT);
    EXPECT_EQ(stored_plot_position[2][0], 0);
    // Links left at 2 would point at an empty slot and would attach these symbols to whatever is
    // placed there next.
    EXPECT_EQ(symbol_is_linked_to[0][3], 0);
    EXPECT_EQ(symbol_is_linked_to[0][4], 0);
}
} // namespace
