// The symbol list panel: stepping and scrolling the library, renaming and sizing an entry, adding
// and selecting symbols, its gates and MIDI learn, and what its painter shows.
#include <cstring>

#include "plan/panel_fixture.h"

namespace {

// Presses the symbol list panel's controls at panel-relative points and reads back the library
// entry, its name and sizes, and the symbols on layer 0. symbol_selected_type links the controls:
// the arrows and the scroll bar move it, renaming and sizing work on that entry, and Add gives it
// to the new symbol. In edit mode the arrows also retype the selected symbols, which the bar does
// not. Typed text waits in the entry buffer until a control uses it.
class SymbolList : public PanelFixture {
  protected:
    static void press_at(int px, int py) { press(logical_plot_symbol_list, PX, LIST_Y, px, py); }
    static void hold_at(int px, int py) { hold(logical_plot_symbol_list, PX, LIST_Y, px, py); }
    static void paint_at(int px, int py) { paint_panel(plot_symbol_list, PX, LIST_Y, PX + px, LIST_Y + py); }
};

// Both arrows stand at the same x, so DOWN_Y is used with UP_X.
constexpr int UP_X = 20, UP_Y = 45, DOWN_Y = 75;

TEST_F(SymbolList, ArrowsStepTheLibraryAndRetypeInEditMode) {
    named_symbols(0, 3);
    select(0, {1, 3});
    struct Case {
        int from, py;
        bool editing;
        int to;
    };
    // The arrows wrap over 0 to 66, though the bar reaches entry 126. Up from 66 or from 100 gives
    // 0, and Down from 0 gives 66, but Down from 100 gives 99: an entry above 66 can be stepped
    // down one by one, not up.
    const Case cases[] = {
        {66, UP_Y, true, 0},    {0, DOWN_Y, true, 66}, {100, DOWN_Y, true, 99}, {100, UP_Y, true, 0},
        {5, UP_Y, true, 6},     {5, UP_Y, false, 6},   {5, DOWN_Y, false, 4},
    };
    for (const Case& c : cases) {
        symbol_selected_type = c.from;
        index_edit_light_plot = c.editing;
        // 40 is none of the expected results, so a symbol still at 40 has not been retyped. It is
        // put back for each case because the one before may have changed it.
        for (int s = 1; s <= 3; s++) symbol_type[0][s] = 40;
        press_at(UP_X, c.py);
        EXPECT_EQ(symbol_selected_type, c.to) << c.from;
        EXPECT_TRUE(consumed());
        EXPECT_EQ(symbol_type[0][1], c.editing ? c.to : 40) << "retyped only in edit mode";
        EXPECT_EQ(symbol_type[0][3], c.editing ? c.to : 40);
        EXPECT_EQ(symbol_type[0][2], 40) << "not selected";
    }
}

TEST_F(SymbolList, TheScrollBarFollowsThePointerWithoutRetyping) {
    named_symbols(0, 1);
    select(0, {1});
    const int before = symbol_type[0][1];
    // The expected entries fit 127 steps over the bar's 64 pixels, counted up from 94, rounded
    // down and limited to 126. At 62 that is 32 * 127 / 64 = 63.5, so 63; at 40 it is 54 * 127 /
    // 64 = 107.2, so 107; at 30 it would be 127 and becomes 126.
    const struct {
        int py, type;
    } cases[] = {{30, 126}, {26, 126}, {93, 1}, {94, 0}, {99, 0}, {62, 63}};
    for (const auto& c : cases) {
        press_at(5, c.py);
        EXPECT_EQ(symbol_selected_type, c.type) << c.py;
        EXPECT_FALSE(consumed()) << "the bar follows while the button is held";
    }
    hold_at(5, 40);
    EXPECT_EQ(symbol_selected_type, 107);
    EXPECT_EQ(symbol_type[0][1], before);
    press_at(9, 60); // right of the bar: nothing
    EXPECT_EQ(symbol_selected_type, 107);
}

TEST_F(SymbolList, NamesAndSizesOnlyWithEditTheSymbol) {
    symbol_selected_type = 3;
    size_symbol[3] = 0.5f;
    index_type = true;
    type("Decoupe 614");
    press_at(100, 15); // the name box, edit switch off
    EXPECT_STRNE(symbol_nickname[3], "Decoupe 614");
    press_at(100, 55); // the symbol size bar
    EXPECT_EQ(size_symbol[3], 0.5f);

    press_at(90, 90); // "Edit the Symbol"
    EXPECT_TRUE(index_edit_symbol_plot);
    EXPECT_TRUE(consumed());
    // The text typed at the start is still waiting, as no refused press took it. The same text
    // renames the entry once typing mode is back on, and that empties the buffer.
    index_type = false;
    press_at(100, 15);
    EXPECT_STRNE(symbol_nickname[3], "Decoupe 614") << "renaming needs typing mode";
    index_type = true;
    press_at(100, 15);
    EXPECT_STREQ(symbol_nickname[3], "Decoupe 614") << "the typed characters, no padding";
    EXPECT_EQ(numeric_postext, 0);

    // Both bars start at 50. The global size grows by 1 per 25 pixels and stays within 0.1 to 2.0:
    // 105 would be 2.2. The entry's size grows by 1 per 50 pixels up to 1.0, but a result under
    // 0.1 becomes 0.2, not 0.1: 54 gives 0.08 and so 0.2, while 55 gives 0.1.
    const struct {
        int px, py;
        float* value;
        float expected;
    } bars[] = {{50, 45, &global_symbol_size, 0.1f},   {105, 45, &global_symbol_size, 2.0f},
                {75, 45, &global_symbol_size, 1.0f},   {50, 70, &size_symbol[3], 0.2f},
                {54, 70, &size_symbol[3], 0.2f},       {55, 70, &size_symbol[3], 0.1f},
                {105, 70, &size_symbol[3], 1.0f},      {75, 70, &size_symbol[3], 0.5f}};
    for (const auto& b : bars) {
        press_at(b.px, b.py);
        EXPECT_FLOAT_EQ(*b.value, b.expected) << b.px << ", " << b.py;
        EXPECT_FALSE(consumed());
    }
}

TEST_F(SymbolList, AddAndSelectById) {
    symbol_selected_type = 7;
    index_edit_light_plot = false; // the list works in view mode
    press_at(80, 120);
    EXPECT_EQ(nbre_symbols_on_plot[0], 1);
    EXPECT_EQ(symbol_type[0][1], 7);
    EXPECT_TRUE(consumed());

    named_symbols(0, 12);
    for (bool& s : symbol_is_selected[0]) s = false;
    // 200 is limited to 12, the number of symbols on the layer.
    type("200");
    press_at(160, 120);
    EXPECT_EQ(symbol_id_to_select, 12);
    EXPECT_TRUE(symbol_is_selected[0][12]);
    EXPECT_EQ(numeric_postext, 0);
    type("");
    press_at(160, 120);
    EXPECT_EQ(symbol_id_to_select, 0);
    type("000000000000000000000009"); // 24 digits read as 9, a longer number saturates
    press_at(160, 120);
    EXPECT_EQ(symbol_id_to_select, 9);
    type("999999999999999999999999");
    press_at(160, 120);
    EXPECT_EQ(symbol_id_to_select, 12);

    // The count is raised to the limit directly, with a type in each slot, so that a single press
    // tries the full layer.
    nbre_symbols_on_plot[0] = PLOT_MAX_SYMBOLS;
    for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) symbol_type[0][s] = 1;
    press_at(80, 120);
    EXPECT_EQ(nbre_symbols_on_plot[0], PLOT_MAX_SYMBOLS) << "a full layer takes nothing more";
    paint_at(0, 0);
    EXPECT_TRUE(has_text("126"));
}

TEST_F(SymbolList, NothingWithoutTheFocusAFreshClickOrDuringALabelDrag) {
    symbol_selected_type = 5;
    // Each gate is closed in turn; the same press with both open then gives 6, which shows that
    // the gates and not the position stopped it. The arrow consumes its click, so holding the
    // button does not step again.
    window_focus_id = 0;
    press_at(UP_X, UP_Y);
    EXPECT_EQ(symbol_selected_type, 5);
    window_focus_id = WINDOW_PLAN;
    index_click_inside_relativ_xy = true;
    press_at(UP_X, UP_Y);
    EXPECT_EQ(symbol_selected_type, 5);
    index_click_inside_relativ_xy = false;
    press_at(UP_X, UP_Y);
    EXPECT_EQ(symbol_selected_type, 6);
    hold_at(UP_X, UP_Y); // the same press again: already used
    EXPECT_EQ(symbol_selected_type, 6);
}

TEST_F(SymbolList, LearnAssignsInsteadOfActing) {
    last_message(MIDI_EVENT_NOTE, 2, 60);
    arm_learn();
    symbol_selected_type = 5;
    // Up, Down, the bar and Add take the same four ids as the shape list's controls. The entry
    // still at 5 and the empty layer below show that none of them acted.
    const struct {
        int px, py, id;
    } cases[] = {{UP_X, UP_Y, 1597}, {UP_X, DOWN_Y, 1598}, {5, 60, 1599}, {80, 120, 1600}};
    for (const auto& c : cases) {
        press_at(c.px, c.py);
        EXPECT_TRUE(assigned(c.id, MIDI_EVENT_NOTE, 2, 60)) << c.id;
        EXPECT_TRUE(consumed()) << c.id;
    }
    EXPECT_EQ(symbol_selected_type, 5);
    EXPECT_EQ(nbre_symbols_on_plot[0], 0);
    // Select ID has no MIDI id: it acts.
    named_symbols(0, 2);
    type("2");
    press_at(160, 120);
    EXPECT_TRUE(symbol_is_selected[0][2]);
}

TEST_F(SymbolList, PainterShowsTheEntryAndTheHoverAndLearnMarks) {
    symbol_selected_type = 1;
    std::strcpy(symbol_nickname[1], "PC 1kw");
    paint_at(150, 30);
    EXPECT_TRUE(has_text("PC 1kw"));
    EXPECT_TRUE(has_text("Edit the Symbol"));
    EXPECT_FALSE(of_kind(gfx::Kind::Slice).empty()) << "the PC's preview";
    EXPECT_FALSE(outlined(PX + 130, LIST_Y + 105, 65, 28, CouleurPlotFill.WithAlpha(0.5f)));
    paint_at(160, 120);
    EXPECT_TRUE(outlined(PX + 130, LIST_Y + 105, 65, 28, CouleurPlotFill.WithAlpha(0.5f))) << "Select ID hovered";

    symbol_selected_type = 126; // an empty entry: no name, no preview
    paint_at(0, 0);
    EXPECT_TRUE(of_kind(gfx::Kind::Slice).empty());
    EXPECT_TRUE(filled(PX + 3, LIST_Y + 94 - 63, 5, 63, CouleurFader)) << "the bar is half the entry high";

    // The three rows of miditable hold the message type, the channel and the pitch of an id. 1600
    // is Add's, so hovering over Add while learning must spell out these three values.
    miditable[0][1600] = MIDI_EVENT_CTRL_CHANGE, miditable[1][1600] = 3, miditable[2][1600] = 14;
    arm_learn();
    paint_at(80, 120);
    EXPECT_TRUE(outlined(PX + 40, LIST_Y + 110, 80, 20, CouleurBlind));
    EXPECT_STREQ(string_last_midi_id, "Plot Add Symbol selected is Ch: 3 Pitch: 14 Typ: C.Change");
    paint_at(5, 60);
    EXPECT_TRUE(outlined(PX + 3, LIST_Y + 30, 5, 64, CouleurBlind));
    EXPECT_TRUE(std::strncmp(string_last_midi_id, "Plot List CC", 12) == 0);
    paint_at(UP_X, DOWN_Y);
    // The arrow is looked for by its colour among the outlined polygons, without its corners; the
    // text checked after it tells that the marked control is Down.
    bool blind_arrow = false;
    for (const auto* d : of_kind(gfx::Kind::PolygonOutline)) blind_arrow |= d->color == CouleurBlind;
    EXPECT_TRUE(blind_arrow);
    EXPECT_TRUE(std::strncmp(string_last_midi_id, "Plot List Down", 14) == 0);
}

} // namespace
