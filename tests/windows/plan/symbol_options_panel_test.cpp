// The symbol options panel: channel and dimmer with the patch link, gels and brands, texts in
// typing mode, the label switches and kinds, the XY pad, the label-offset presets with their
// confirmations, MIDI learn, and its painter.
#include <cstring>

#include "plan/panel_fixture.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"

namespace {

// Drives the options panel with synthetic presses and painted frames, then checks the plan tables,
// patch, status line and recorded drawing. Tests start with symbols 1 and 2 of layer 0 selected
// and symbol 2 shown, while symbol 3 stays unselected as the control that must not change. A typed
// entry goes in first and a press on a control spends it. Requests that destroy data pass through
// the confirmation functions, which the tests call directly. The tables are globals, so what one
// test writes stays until a set-up, a tear-down or the next test resets it.
class SymbolOptions : public PanelFixture {
  protected:
    void SetUp() override {
        PanelFixture::SetUp();
        index_text_auto_close = false;
        named_symbols(0, 3);
        select(0, {1, 2});
        // The shown symbol is set apart from the selection. Recording a preset and painting read
        // the shown symbol, while most edits go to the selected ones.
        last_selected_symbol_is = 2;
    }
    void TearDown() override {
        // The fixture texts are cleared row by row, since sizeof d is the size of one row. This
        // runs before the base tear-down so that texts typed here do not reach a later test.
        for (auto& d : descriptif_projecteurs) std::memset(d, 0, sizeof d);
        PanelFixture::TearDown();
    }
    // The press and hold helpers take offsets from the panel's origin, while paint_at below has to
    // add PX and OPTIONS_Y itself because paint_panel wants the pointer in screen coordinates.
    static void press_at(int px, int py) { press(logical_symbol_edition_options, PX, OPTIONS_Y, px, py); }
    static void hold_at(int px, int py) { hold(logical_symbol_edition_options, PX, OPTIONS_Y, px, py); }
    static void paint_at(int px, int py) { paint_panel(symbol_edition_options, PX, OPTIONS_Y, PX + px, OPTIONS_Y + py); }
    static void type_and_press(const char* typed, int px, int py) {
        type(typed);
        press_at(px, py);
    }
    // Presets start 8 ints apart but hold five label pairs, which is 10 ints, so neighbours
    // overlap by one pair. Preset 2's label 4 is at 8 * 2 + 2 * 4 = 24, the same place as preset
    // 3's label 0 at 8 * 3.
    static int preset_int(int p, int label, int axis) { return plot_relativxy_preset[8 * p + 2 * label + axis]; }
};

// Points inside the controls, as offsets from the panel's origin. Channel and dimmer use the
// middle of their 50 by 18 boxes: the channel box begins at (100, 65), which gives (125, 74).
constexpr int CHANNEL_X = 125, CHANNEL_Y = 74, DIMMER_X = 125, DIMMER_Y = 174;
int gel_y(int g) { return 114 + 20 * g; }
int preset_x(int p) { return 35 + 20 * p; }
constexpr int PRESET_Y = 435;
int kind_y(int k) { return 325 + 20 * k; }

// Patch is indexed by dimmer and holds a channel. Symbol 1 has no dimmer, so it searches the patch
// for channel 12 and takes the lower of 7 and 30. Symbol 2 keeps dimmer 40, and that dimmer is
// written to the patch only when the link is on.
TEST_F(SymbolOptions, ChannelOfTheSelectedSymbolsWithTheLinkOffAndOn) {
    for (bool link : {false, true}) {
        named_symbols(0, 3);
        std::memset(Patch, 0, sizeof Patch);
        Patch[7] = 12; // the first dimmer of channel 12
        Patch[30] = 12;
        symbol_dimmer_is[0][1] = 0;
        symbol_dimmer_is[0][2] = 40;
        // The symbols' old channels start selected, to show that the channel selection moves to 12
        // and is not merely added to.
        Selected_Channel[1] = Selected_Channel[2] = true;
        index_build_patch_from_plot = link;
        type_and_press("12", CHANNEL_X, CHANNEL_Y);
        EXPECT_EQ(symbol_channel_is[0][1], 12);
        EXPECT_EQ(symbol_channel_is[0][2], 12);
        EXPECT_EQ(symbol_channel_is[0][3], 3) << "not selected";
        EXPECT_TRUE(Selected_Channel[12]);
        EXPECT_FALSE(Selected_Channel[1]);
        EXPECT_FALSE(Selected_Channel[2]);
        EXPECT_EQ(last_ch_selected, 12);
        EXPECT_EQ(symbol_dimmer_is[0][1], 7) << "a symbol without a dimmer takes the first one patched";
        EXPECT_EQ(symbol_dimmer_is[0][2], 40);
        EXPECT_EQ(Patch[40], link ? 12 : 0) << "link " << link;
        EXPECT_EQ(Patch[7], 12);
        // A position of 0 means the typed entry has been spent, so the next press on a number box
        // cannot take it again.
        EXPECT_EQ(numeric_postext, 0);
        EXPECT_TRUE(consumed());
    }
}

// The link is on here, the setting in which an accepted value would also reach the patch. The
// 24-digit entry shows that parsing saturates at 2000000000 before the range check, so it cannot
// wrap round to a valid channel.
TEST_F(SymbolOptions, AChannelOrDimmerOutOfRangeChangesNothing) {
    index_build_patch_from_plot = true;
    symbol_dimmer_is[0][1] = 9;
    // A trap for an unwanted repatch: symbol 3 has channel 3 and dimmer 10, but Patch[10] is left
    // at 0. Rebuilding the patch from the plan would put 3 there.
    symbol_dimmer_is[0][3] = 10;
    Patch[9] = 1;
    const struct {
        const char* typed;
        int px, py;
        const char* status;
    } cases[] = {
        {"513", CHANNEL_X, CHANNEL_Y, ">> Plot: channel 513 is outside 0..512, nothing changed"},
        {"-1", CHANNEL_X, CHANNEL_Y, ">> Plot: channel -1 is outside 0..512, nothing changed"},
        {"123456789012345678901234", CHANNEL_X, CHANNEL_Y, ">> Plot: channel 2000000000 is outside 0..512, nothing changed"},
        {"600", DIMMER_X, DIMMER_Y, ">> Plot: dimmer 600 is outside 0..512, nothing changed"},
        {"-5", DIMMER_X, DIMMER_Y, ">> Plot: dimmer -5 is outside 0..512, nothing changed"},
    };
    for (const auto& c : cases) {
        // The status line is emptied for each case so that the message has to come from this
        // press.
        string_Last_Order[0] = '\0';
        type_and_press(c.typed, c.px, c.py);
        EXPECT_STREQ(string_Last_Order, c.status);
        EXPECT_EQ(symbol_channel_is[0][1], 1);
        EXPECT_EQ(symbol_dimmer_is[0][1], 9);
        EXPECT_EQ(Patch[9], 1);
        EXPECT_EQ(Patch[10], 0) << "no repatch from the plan on a refused dimmer";
        EXPECT_EQ(numeric_postext, 0) << "the entry is taken all the same";
    }
}

// Giving dimmer 40 to a symbol of channel 12 takes it from symbols of other channels on any of the
// layers used here, and leaves it with those of channel 12. The symbol tables change the same way
// with the link on or off; the link decides only whether Patch follows.
TEST_F(SymbolOptions, ADimmerServesOneChannel) {
    for (bool link : {false, true}) {
        PlanFixture::reset();
        for (int l : {0, 2, 3}) named_symbols(l, 4);
        symbol_channel_is[0][1] = 12;
        symbol_dimmer_is[0][1] = 9;
        // Symbol 1 alone is to receive the dimmer. Symbol 2 must stay out of the selection,
        // because it is there to lose dimmer 40.
        symbol_is_selected[0][1] = true;
        symbol_dimmer_is[0][2] = 40; // channel 2
        symbol_channel_is[2][1] = 12;
        symbol_dimmer_is[2][1] = 40; // channel 12 too: kept
        symbol_dimmer_is[3][4] = 40; // channel 4
        Patch[9] = 12;
        Patch[40] = 2;
        index_build_patch_from_plot = link;
        type_and_press("40", DIMMER_X, DIMMER_Y);
        EXPECT_EQ(symbol_dimmer_is[0][1], 40);
        EXPECT_EQ(symbol_dimmer_is[0][2], 0);
        EXPECT_EQ(symbol_dimmer_is[3][4], 0);
        EXPECT_EQ(symbol_dimmer_is[2][1], 40);
        EXPECT_EQ(Patch[9], link ? 0 : 12) << "the old dimmer is unpatched with the link";
        EXPECT_EQ(Patch[40], link ? 12 : 2) << "the layer is patched from the plan with the link";
    }
}

// The last index of gelat is the gel's row in the panel, 0 to 2, and a typed number goes to the
// same row of both selected symbols. The brand button beside it steps through four values and
// wraps from 3 to 0.
TEST_F(SymbolOptions, GelsAndBrands) {
    type_and_press("201", 95, gel_y(0));
    EXPECT_EQ(gelat[0][1][0], 201);
    EXPECT_EQ(gelat[0][2][0], 201);
    EXPECT_EQ(gelat[0][3][0], 0);
    type_and_press("99999999999999999999", 95, gel_y(2)); // saturated, any number is a gel
    EXPECT_EQ(gelat[0][1][2], 2000000000);
    // Both symbols start from the same brand, so one list of expected values serves the two of
    // them.
    gelat_family[0][1][1] = gelat_family[0][2][1] = 1; // Rosco
    for (int expected : {2, 3, 0}) {
        press_at(155, gel_y(1));
        EXPECT_EQ(gelat_family[0][1][1], expected);
        EXPECT_EQ(gelat_family[0][2][1], expected);
    }
}

// The fixture text belongs to the channel, not to the symbol: rows 1 and 2 are written because the
// selected symbols have channels 1 and 2. Notes, in contrast, are stored for each layer and
// symbol.
TEST_F(SymbolOptions, FixtureTextAndNotesInTypingMode) {
    type("Face jardin");
    press_at(100, 94);
    EXPECT_STREQ(descriptif_projecteurs[1], "") << "not in typing mode";
    // The text is not typed again. The refused press left the entry waiting, and the second press
    // at the same place now takes it.
    index_type = true;
    index_text_auto_close = true;
    press_at(100, 94);
    EXPECT_STREQ(descriptif_projecteurs[1], "Face jardin");
    EXPECT_STREQ(descriptif_projecteurs[2], "Face jardin");
    EXPECT_STREQ(descriptif_projecteurs[3], "");
    EXPECT_FALSE(index_type) << "auto-close ends typing mode";
    EXPECT_EQ(numeric_postext, 0);

    // Typing mode has to be switched on again, since auto-close ended it with the previous text.
    index_type = true;
    type("ne pas toucher");
    press_at(100, 234 + 40);
    EXPECT_STREQ(symbol_note[0][1][2], "ne pas toucher");
    EXPECT_STREQ(symbol_note[0][2][2], "ne pas toucher");
    EXPECT_STREQ(symbol_note[0][3][2], "");
    // With nothing selected only the shown symbol takes a note.
    for (bool& s : symbol_is_selected[0]) s = false;
    last_selected_symbol_is = 3;
    index_type = true;
    type("seul");
    press_at(100, 234);
    EXPECT_STREQ(symbol_note[0][3][0], "seul");
    // Note 0 of symbol 1 still holds the name it was given in the set-up, which shows that the
    // press reached symbol 3 alone.
    EXPECT_STREQ(symbol_note[0][1][0], "S1");
}

// Kind 0 is ticked from the start. Without solo a press on kind 2 adds to it; with solo a press on
// kind 4 leaves that one alone. Turning solo on does not reduce the ticks by itself, the next
// press on a kind does.
TEST_F(SymbolOptions, SwitchesSizeSoloAndLabelKinds) {
    press_at(10, 75 + 20 * 5);
    EXPECT_TRUE(plot_show_options[5]);
    press_at(10, 75 + 20 * 5);
    EXPECT_FALSE(plot_show_options[5]);
    press_at(165, 215);
    EXPECT_EQ(plot_name_text_size, 1);

    press_at(10, kind_y(2)); // solo off: the kinds tick on their own
    EXPECT_TRUE(adjust_xy_type[0]);
    EXPECT_TRUE(adjust_xy_type[2]);
    press_at(80, 355);
    EXPECT_EQ(mode_relatif_xy_solo, 1);
    EXPECT_TRUE(adjust_xy_type[0]) << "switching solo keeps the ticks";
    press_at(10, kind_y(4));
    for (int k = 0; k < PLOT_LABELS; k++) EXPECT_EQ(adjust_xy_type[k], k == 4) << k;
}

// In record mode a preset button copies the five label offsets of the shown symbol into the table.
// Otherwise it copies the table's offsets to the selected symbols. The values 30 and 40 are
// recorded as the notes pair of preset 2 and come back as the channel pair of preset 3.
TEST_F(SymbolOptions, PresetsRecordApplyAndShareTheirNeighboursPair) {
    relatif_plot_xy[0][2][4][0] = 30; // the shown symbol's notes label
    relatif_plot_xy[0][2][4][1] = 40;
    relatif_plot_xy[0][2][1][0] = -7;
    index_do_dock = true; // F1
    press_at(preset_x(2), PRESET_Y);
    EXPECT_FALSE(index_do_dock) << "one recording ends F1";
    EXPECT_FALSE(symbol_is_selected[0][1]) << "the edited layer is deselected";
    EXPECT_FALSE(symbol_is_selected[0][2]);
    EXPECT_EQ(preset_int(2, 1, 0), -7);
    EXPECT_EQ(preset_int(3, 0, 0), 30) << "preset 2's notes pair is preset 3's channel pair";
    EXPECT_EQ(preset_int(3, 0, 1), 40);
    EXPECT_FLOAT_EQ(plot_light_preset_on_click[2], 1.0f);
    EXPECT_EQ(last_xyrelativ_preset, 2);
    // 999 stands for no preset waiting. A clear request puts the preset's number here until it is
    // confirmed.
    EXPECT_EQ(xyrelativ_preset, 999);

    // Recording deselected the layer, so a selection is needed before a preset can be applied.
    select(0, {1, 3});
    press_at(preset_x(3), PRESET_Y);
    EXPECT_EQ(relatif_plot_xy[0][1][0][0], 30);
    EXPECT_EQ(relatif_plot_xy[0][3][0][1], 40);
    EXPECT_EQ(relatif_plot_xy[0][2][0][0], 0) << "not selected";

    // The last preset's notes pair lies past the 64 ints the first show file keeps.
    index_do_dock = true;
    last_selected_symbol_is = 2;
    relatif_plot_xy[0][2][4][0] = 11;
    relatif_plot_xy[0][2][4][1] = 12;
    press_at(preset_x(7), PRESET_Y);
    EXPECT_EQ(plot_relativxy_preset[64], 11);
    EXPECT_EQ(plot_relativxy_preset[65], 12);
    select(0, {3});
    press_at(preset_x(7), PRESET_Y);
    EXPECT_EQ(relatif_plot_xy[0][3][4][0], 11);
    EXPECT_EQ(relatif_plot_xy[0][3][4][1], 12);

    // The flash fades by 0.2 a painted frame.
    paint_at(0, 0);
    EXPECT_FLOAT_EQ(plot_light_preset_on_click[7], 0.8f);
    // Four frames bring 0.8 down to 0. The two extra ones check that the value stops there and
    // does not go negative.
    for (int i = 0; i < 6; i++) paint_at(0, 0);
    EXPECT_FLOAT_EQ(plot_light_preset_on_click[7], 0.0f);
}

// A press in clear mode only raises the question and remembers the preset; the table changes when
// the confirmation runs. Preset 5 covers ints 40 to 49, and its last pair is also the channel pair
// of preset 6, so that is zeroed with it.
TEST_F(SymbolOptions, ClearingAPresetAsksFirst) {
    for (int i = 0; i < PLOT_RELATIVXY_PRESET_INTS; i++) plot_relativxy_preset[i] = i + 1;
    // The refusal comes first because it leaves the table full for the accepted pass, which needs
    // the original values around the cleared range.
    for (bool ok : {false, true}) {
        index_main_clear = true; // F4
        press_at(preset_x(5), PRESET_Y);
        EXPECT_TRUE(index_ask_clear_preset_relativ);
        EXPECT_TRUE(index_ask_confirm);
        EXPECT_EQ(xyrelativ_preset, 5) << "kept for the confirmation";
        string_confirmation[0] = '\0';
        entetes_confirmation();
        EXPECT_STREQ(string_confirmation, "CLEAR this relativ XY preset ? ");
        if (ok) operations_confirmation();
        else confirmation_escape_key();
        index_ask_confirm = false;
        for (int i = 40; i < 50; i++) EXPECT_EQ(plot_relativxy_preset[i], ok ? 0 : i + 1) << i;
        EXPECT_EQ(plot_relativxy_preset[39], 40);
        EXPECT_EQ(plot_relativxy_preset[50], 51);
    }
    // The last preset must clear up to int 65, past the point where eight steps of 8 ints would
    // end.
    index_main_clear = true;
    press_at(preset_x(7), PRESET_Y);
    operations_confirmation();
    index_ask_confirm = false;
    EXPECT_EQ(plot_relativxy_preset[65], 0);
}

// The pad moves the ticked label kinds of the selected symbols. Starting a drag leaves the click
// unconsumed so that the window's mouse handler can carry it on; clearing consumes the click, so
// holding the button afterwards starts nothing.
TEST_F(SymbolOptions, ThePadClearsInClearModeOrStartsALabelDrag) {
    adjust_xy_type[0] = false;
    adjust_xy_type[4] = true; // only the notes move
    for (int s = 1; s <= 3; s++)
        for (int k = 0; k < PLOT_LABELS; k++) relatif_plot_xy[0][s][k][0] = relatif_plot_xy[0][s][k][1] = 5;

    // Through the window: its mouse handler carries the drag the pad starts.
    const int cx = PX + 145, cy = OPTIONS_Y + 355; // the drawn pad's centre
    ui_mouse_override(true, cx, cy);
    // The button state is set by hand because this press goes through the whole window pass and
    // not through press_at.
    mouse_button = 1;
    mouse_released = 0;
    plan_window_pass_at(WX, WY, PassMode::clicking);
    EXPECT_TRUE(index_click_inside_relativ_xy);
    EXPECT_FALSE(consumed());
    // A press on the drawn centre reads as 10 on both axes, and the offset is added at once: 5 +
    // 10 = 15.
    EXPECT_EQ(rlativ_xm, 10);
    EXPECT_EQ(rlativ_ym, 10);
    EXPECT_EQ(relatif_plot_xy[0][1][4][0], 15);
    EXPECT_EQ(relatif_plot_xy[0][2][4][1], 15);
    EXPECT_EQ(relatif_plot_xy[0][1][0][0], 5) << "the channel label is not ticked";
    EXPECT_EQ(relatif_plot_xy[0][3][4][0], 5) << "not selected";
    paint_at(145, 355);
    EXPECT_TRUE(has_text("10 . 10"));
    EXPECT_TRUE(outlined(PX + 110, OPTIONS_Y + 320, 70, 70, CouleurFader));
    ui_mouse_override(true, cx + 20, cy - 5);
    plan_window_pass_at(WX, WY, PassMode::clicking);
    // The pointer's offset is now 10 + 20 = 30 and is added to the starting 5, giving 35. Adding
    // it to the 15 already reached would give 45. Vertically it is 5 + 10 - 5 = 10.
    EXPECT_EQ(relatif_plot_xy[0][1][4][0], 35) << "from where it was when the drag began";
    EXPECT_EQ(relatif_plot_xy[0][1][4][1], 10);
    release();
    EXPECT_FALSE(index_click_inside_relativ_xy);

    index_main_clear = true;
    press_at(145, 345);
    EXPECT_FALSE(index_main_clear);
    EXPECT_TRUE(consumed());
    EXPECT_EQ(relatif_plot_xy[0][1][4][0], 0);
    EXPECT_EQ(relatif_plot_xy[0][2][4][1], 0);
    EXPECT_EQ(relatif_plot_xy[0][1][0][0], 5);
    EXPECT_EQ(relatif_plot_xy[0][3][4][0], 5);
    hold_at(145, 345);
    EXPECT_FALSE(index_click_inside_relativ_xy) << "no drag follows while the button is held";
}

TEST_F(SymbolOptions, LinkToPatchAndClearPatch) {
    // The link is a toggle, so the second press proves that x 115 belongs to it by switching it
    // back off. The press at x 10 is still consumed, though it changes nothing.
    press_at(60, 459);
    EXPECT_TRUE(index_build_patch_from_plot);
    press_at(115, 459); // the first ten pixels of "Clear Patch !" belong to "Link To Patch"
    EXPECT_FALSE(index_build_patch_from_plot);
    press_at(10, 459); // the band outside both buttons
    EXPECT_TRUE(consumed());
    EXPECT_FALSE(index_build_patch_from_plot);
    EXPECT_FALSE(index_do_clear_all_the_patch);

    Patch[5] = 3;
    symbol_dimmer_is[0][1] = 5;
    // The button only asks. The confirmed operation empties the patch and also takes the dimmers
    // off the symbols, so the plan does not keep numbers the patch has lost.
    press_at(150, 459);
    EXPECT_TRUE(index_do_clear_all_the_patch);
    string_confirmation[0] = '\0';
    entetes_confirmation();
    EXPECT_STREQ(string_confirmation, "CLEAR completly the Patch? ");
    operations_confirmation();
    index_ask_confirm = false;
    EXPECT_EQ(Patch[5], 0);
    EXPECT_EQ(symbol_dimmer_is[0][1], 0);
}

// Outside edit mode the presses are left unconsumed, and the typed 7 is still waiting at the end:
// number boxes must not spend an entry they do not use.
TEST_F(SymbolOptions, NothingActsInViewMode) {
    index_edit_light_plot = false;
    const struct {
        int px, py;
    } controls[] = {{10, 75}, {CHANNEL_X, CHANNEL_Y}, {155, gel_y(0)}, {165, 215}, {10, kind_y(1)}, {80, 355},
                    {preset_x(1), PRESET_Y}, {60, 459}, {145, 345}};
    type("7");
    for (const auto& c : controls) {
        press_at(c.px, c.py);
        EXPECT_FALSE(consumed()) << c.px << ", " << c.py;
    }
    EXPECT_FALSE(plot_show_options[0]);
    EXPECT_EQ(symbol_channel_is[0][1], 1);
    EXPECT_EQ(numeric_postext, 1);
    EXPECT_FALSE(adjust_xy_type[1]);
    EXPECT_FALSE(index_build_patch_from_plot);
    EXPECT_FALSE(index_click_inside_relativ_xy);
    EXPECT_EQ(last_xyrelativ_preset, 0);
}

// Label kind k has MIDI id 1610 + k and preset p has 1615 + p. A series learned on preset 5
// therefore fills 1620 to 1622 with rising pitches and has to stop there, because 1623 belongs to
// another family.
TEST_F(SymbolOptions, LearnOnLabelKindsAndPresetSeriesThatEndWithTheLastPreset) {
    last_message(MIDI_EVENT_NOTE, 1, 60);
    arm_learn();
    press_at(10, kind_y(3));
    EXPECT_TRUE(assigned(1613, MIDI_EVENT_NOTE, 1, 60));
    EXPECT_FALSE(adjust_xy_type[3]);

    // The id after the last preset gets a control of its own, so a series running one step too far
    // would be seen overwriting it.
    miditable[0][1623] = MIDI_EVENT_CTRL_CHANGE, miditable[1][1623] = 9, miditable[2][1623] = 9;
    arm_learn(2); // a series
    press_at(preset_x(5), PRESET_Y);
    EXPECT_TRUE(assigned(1620, MIDI_EVENT_NOTE, 1, 60));
    EXPECT_TRUE(assigned(1621, MIDI_EVENT_NOTE, 1, 61));
    EXPECT_TRUE(assigned(1622, MIDI_EVENT_NOTE, 1, 62));
    EXPECT_TRUE(assigned(1623, MIDI_EVENT_CTRL_CHANGE, 9, 9)) << "the next family keeps its control";
    EXPECT_TRUE(unassigned(1619));
    EXPECT_EQ(xyrelativ_preset, 999);
    EXPECT_FLOAT_EQ(plot_light_preset_on_click[5], 0.0f) << "learning does not apply the preset";

    // The single learn checks the other mode: preset 0 takes pitch 70 and its neighbour 1616 stays
    // unassigned.
    arm_learn(1);
    last_message(MIDI_EVENT_NOTE, 1, 70);
    press_at(preset_x(0), PRESET_Y);
    EXPECT_TRUE(assigned(1615, MIDI_EVENT_NOTE, 1, 70));
    EXPECT_TRUE(unassigned(1616));

    // Hovering shows the assignment without changing it. The message counts presets from 1, so
    // index 5 reads as Preset 6.
    paint_at(preset_x(5), PRESET_Y);
    EXPECT_TRUE(outlined(PX + 130, OPTIONS_Y + 430, 10, 10, CouleurBlind));
    EXPECT_STREQ(string_last_midi_id, "Plot Preset 6 selected is Ch: 1 Pitch: 60 Typ: Note");
    paint_at(10, kind_y(1));
    EXPECT_TRUE(std::string(string_last_midi_id).starts_with("Name selected is"));
}

TEST_F(SymbolOptions, PainterShowsTheShownSymbolsValues) {
    symbol_channel_is[0][2] = 14;
    // The text is stored under 14, the channel just given to the shown symbol, because the panel
    // looks it up by channel.
    std::strcpy(descriptif_projecteurs[14], "Contre");
    symbol_dimmer_is[0][2] = 77;
    gelat[0][2][1] = 119;
    gelat_family[0][2][1] = 2;
    std::strcpy(symbol_note[0][2][3], "crochet");
    // All kinds are unticked so that the missing pad readout can be checked first. Ticking one
    // kind below is enough to bring it back.
    for (bool& k : adjust_xy_type) k = false;
    paint_at(CHANNEL_X, CHANNEL_Y);
    for (const char* t : {"14", "Contre", "77", "119", "GamCol.", "crochet", "CHANNEL", "DIMMER:", "Link To Patch",
                          "Clear Patch !", "AdjustXY Presets", "Adjust XY"})
        EXPECT_TRUE(has_text(t)) << t;
    EXPECT_TRUE(filled(PX + 130, OPTIONS_Y + 125, 50, 18, CouleurGreen.WithAlpha(0.5f))) << "GamColor's box";
    EXPECT_TRUE(outlined(PX + 100, OPTIONS_Y + 65, 50, 18, CouleurLigne.WithAlpha(0.5f))) << "hovered value";
    EXPECT_FALSE(has_text("0 . 0")) << "no kind ticked: nothing on the pad";
    adjust_xy_type[0] = true;
    paint_at(0, 0);
    EXPECT_TRUE(has_text("0 . 0"));
}

} // namespace
