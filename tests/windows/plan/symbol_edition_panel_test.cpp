// The symbol edition panel: the angle controls (also in view mode), the commands (only in edit
// mode and outside a label drag), MIDI learn on three of them, and its painter's marks.
#include <cmath>

#include "plan/panel_fixture.h"

namespace {

// Works the symbol edition panel at panel-relative points and checks layer 0 of the plan, where S1
// to S4 stand with 2 and 3 selected before each test. Presses and holds go to the logic function;
// the painter is run apart and its drawing searched. The angle controls set the current angle and
// pass it to the selected symbols, in view mode too, while the commands change the layer itself
// and need edit mode. The command table rebuilds the layer before each press, because a command
// moves, adds or removes symbols.
class SymbolEdition : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        named_symbols(0, 4);
        select(0, {2, 3});
    }
    static void press_at(int px, int py) { press(logical_plot_symbol_edition, PX, EDITION_Y, px, py); }
    static void hold_at(int px, int py) { hold(logical_plot_symbol_edition, PX, EDITION_Y, px, py); }
    static void paint_at(int px, int py) { paint_panel(plot_symbol_edition, PX, EDITION_Y, PX + px, EDITION_Y + py); }
};

TEST_F(SymbolEdition, TheAngleBarTypedAngleAndDirections) {
    index_edit_light_plot = false; // the angle works in view mode
    // The bar starts at 10 and is 100 pixels long: (60 - 10) / 100 = 0.5.
    press_at(60, 45);
    EXPECT_FLOAT_EQ(angle_projo_selectionne, 0.5f);
    EXPECT_FLOAT_EQ(angle_symbol[0][2], 0.5f);
    EXPECT_FLOAT_EQ(angle_symbol[0][1], 0.0f) << "not selected";
    EXPECT_FALSE(consumed()) << "the symbols turn with the pointer";
    hold_at(115, 45); // past the right end
    EXPECT_FLOAT_EQ(angle_symbol[0][3], 1.0f);
    hold_at(10, 45);
    EXPECT_FLOAT_EQ(angle_symbol[0][3], 0.0f);
    release();

    // The typed angle is limited to 0 to 1. An empty entry and "nan" both end as 0, so no NaN
    // reaches the symbol.
    const struct {
        const char* typed;
        float angle;
    } typed[] = {{"1.5", 1.0f}, {"0.25", 0.25f}, {"", 0.0f}, {"-3", 0.0f}, {"nan", 0.0f}};
    for (const auto& t : typed) {
        type(t.typed);
        press_at(100, 30);
        EXPECT_FLOAT_EQ(angle_symbol[0][2], t.angle) << t.typed;
        EXPECT_EQ(numeric_postext, 0);
        EXPECT_TRUE(consumed());
    }

    // These fixed values are not the shape panel's: the left cell is 0.242 here and 0.24 there,
    // the bottom-right one 0.605 here and 0.59 there. One table can't replace the other.
    const struct {
        int px, py;
        float angle;
    } grid[] = {{145, 15, 0.12f}, {160, 15, 0.0f}, {175, 15, 0.84f}, {145, 30, 0.242f},
                {175, 30, 0.725f}, {145, 45, 0.36f}, {160, 45, 0.483f}, {175, 45, 0.605f}};
    for (const auto& g : grid) {
        press_at(g.px, g.py);
        EXPECT_FLOAT_EQ(angle_symbol[0][3], g.angle) << g.px << ", " << g.py;
    }
    // A symbol keeps the plain 0 to 1 angle, while a shape's attribute holds it already times 6.5;
    // 0.605 * 6.5 is about 3.93.
    EXPECT_NEAR(angle_symbol[0][3] * 6.5f, 3.93f, 0.01f);
    angle_projo_selectionne = 0.3f;
    angle_symbol[0][2] = 0;
    press_at(160, 30); // the centre applies the current angle
    EXPECT_FLOAT_EQ(angle_symbol[0][2], 0.3f);
}

TEST_F(SymbolEdition, CommandsNeedEditModeAndNoLabelDrag) {
    // Two neighbours are selected, so the order of handling shows. Down takes S2 first, giving S2
    // S1 S3 S4, then S3, giving S2 S3 S1 S4. Top swaps slot 2 with slot 4, giving S1 S4 S3 S2,
    // then slot 3 with slot 4, giving S1 S4 S2 S3. The two blanks after Dub's S4 are the
    // separators before two empty names.
    const struct {
        int px, py;
        const char* after; // the layer's names after the command
    } cases[] = {
        {35, 70, "S1 S2 S3 S4  "},      // Dub: the copies are appended (without notes)
        {100, 70, "S1 S4"},           // Delete
        {35, 90, "S2 S3 S1 S4"},      // Down: each selected symbol one slot down
        {100, 90, "S1 S4 S2 S3"},     // Top: each in turn with the top slot
    };
    for (const auto& c : cases) {
        // Mode 0 is view mode, 1 is edit mode, and 2 is edit mode during a label drag; 1 alone
        // lets the command through.
        for (int mode = 0; mode < 3; mode++) {
            PlanFixture::reset();
            named_symbols(0, 4);
            select(0, {2, 3});
            index_edit_light_plot = mode != 0;
            index_click_inside_relativ_xy = mode == 2;
            press_at(c.px, c.py);
            EXPECT_EQ(names(0), mode == 1 ? c.after : "S1 S2 S3 S4") << c.px << ", " << c.py << " mode " << mode;
            EXPECT_TRUE(layer_is_whole(0));
        }
    }
    index_click_inside_relativ_xy = false;
    index_edit_light_plot = true;
    PlanFixture::reset();
    named_symbols(0, 4);
    symbol_channel_is[0][3] = 2;
    select(0, {2, 3});
    press_at(165, 90); // Grp/unGrp: same channel, grouped under the first
    EXPECT_EQ(symbol_is_linked_to[0][3], 2);
    press_at(30, 120); // AlignX
    EXPECT_EQ(pos_symbol[0][3][0], 200);
    press_at(165, 120); // <-Y->: three needed
    EXPECT_EQ(pos_symbol[0][3][1], 30);
}

TEST_F(SymbolEdition, DeleteUnpatchesWithTheLinkAndTheLegendForgetsThem) {
    for (bool& shown : show_calc_number) shown = false;
    show_calc_number[0] = true;
    // With the patch link on, deleting symbol 2 must also clear its dimmer 40, which was patched
    // to 2.
    index_build_patch_from_plot = true;
    symbol_dimmer_is[0][2] = 40;
    Patch[40] = 2;
    for (int s = 1; s <= 4; s++) symbol_type[0][s] = 7;
    plot_generate_appareils_list();
    EXPECT_EQ(plot_list_appareils[7], 4);
    // The test does not generate the legend again after the press, so the drop from 4 to 2 has to
    // come from the delete itself.
    press_at(100, 70);
    EXPECT_EQ(Patch[40], 0);
    EXPECT_EQ(plot_list_appareils[7], 2);
}

TEST_F(SymbolEdition, SendToTogglesWithOrWithoutASelection) {
    press_at(165, 70);
    EXPECT_TRUE(index_plot_send_to_mode);
    for (bool& s : symbol_is_selected[0]) s = false;
    press_at(165, 70);
    EXPECT_FALSE(index_plot_send_to_mode);
}

TEST_F(SymbolEdition, LearnAssignsOnThreeCommandsAndTheBar) {
    last_message(MIDI_EVENT_KEY_ON, 0, 36);
    arm_learn();
    // The shape edition panel uses the same ids at the same places, but 1604 is SendTo here and
    // UnSelect there.
    const struct {
        int px, py, id;
    } learned[] = {{35, 70, 1602}, {100, 70, 1603}, {165, 70, 1604}, {60, 45, 1601}};
    for (const auto& c : learned) {
        press_at(c.px, c.py);
        EXPECT_TRUE(assigned(c.id, MIDI_EVENT_KEY_ON, 0, 36)) << c.id;
        EXPECT_TRUE(consumed());
    }
    // Had a press acted as well as assigned, the names, the SendTo mode or the angle would have
    // changed.
    EXPECT_EQ(names(0), "S1 S2 S3 S4");
    EXPECT_FALSE(index_plot_send_to_mode);
    EXPECT_FLOAT_EQ(angle_symbol[0][2], 0.0f);
    press_at(100, 90); // Top acts while learning
    EXPECT_EQ(names(0), "S1 S4 S2 S3");
}

TEST_F(SymbolEdition, PainterMarks) {
    paint_at(35, 70);
    EXPECT_TRUE(has_text("SELECTED SYMBOLS:"));
    EXPECT_TRUE(outlined(PX + 5, EDITION_Y + 60, 60, 18, CouleurLigne.WithAlpha(0.5f))) << "hovered button";
    index_edit_light_plot = false;
    paint_at(35, 70);
    EXPECT_FALSE(outlined(PX + 5, EDITION_Y + 60, 60, 18, CouleurLigne.WithAlpha(0.5f))) << "not in view mode";
    // The direction lights up although view mode is still on, since the angle controls work there.
    paint_at(160, 45);
    EXPECT_TRUE(filled(PX + 155, EDITION_Y + 40, 10, 10, CouleurFader)) << "hovered direction";
    // A quarter turn fills 25 of the bar's 100 pixels. SendTo's button is filled while its mode is
    // on, with no need to hover over it.
    angle_projo_selectionne = 0.25f;
    index_plot_send_to_mode = true;
    paint_at(0, 0);
    EXPECT_TRUE(filled(PX + 10, EDITION_Y + 40, 25, 10, CouleurGreen));
    EXPECT_TRUE(has_text("0.25"));
    EXPECT_TRUE(filled(PX + 135, EDITION_Y + 60, 60, 18, CouleurFader));
    arm_learn();
    paint_at(50, 45);
    EXPECT_TRUE(outlined(PX + 10, EDITION_Y + 40, 100, 10, CouleurBlind));
    EXPECT_TRUE(std::string(string_last_midi_id).starts_with("Plot Rotate selected is"));
    paint_at(165, 70);
    EXPECT_TRUE(std::string(string_last_midi_id).starts_with("Plot SendTo selected is"));
}

} // namespace
