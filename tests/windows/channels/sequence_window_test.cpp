/*
 * The tests set the global state the sequence window works on (typed entry, action flags, mouse
 * override), run one pass of the window, and check the result in the globals or in the recorded
 * draw commands. The fixture builds a small show on top of CueList, and its click() runs a
 * clicking pass, while the drawing tests run a painting pass after clearing the recorder. Memories
 * are numbered in tenths, so 3.0 is index 30. Much of the state outlives a single click, so tests
 * that loop over cases call SetUp() again or reset the flags by hand before each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/channels/memory_list.h"
#include "windows/channels/windows.h"
#include "channels/cue_fixture.h"
#include "core/tables/control.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

const char* const FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The sequence window at (50, 10), focused; stage on 1.0 and preset on 2.0, 3.0 and 5.0 after.
class SequenceWindow : public CueList {
  protected:
    const int x = 50, y = 10;
    static void SetUpTestSuite() {
        for (gfx::TextRenderer* r : {&neuro, &petitchiffre, &petitpetitchiffre, &petitpetitchiffrerouge})
            ASSERT_TRUE(gfx::text_load(*r, FONT, 10, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        CueList::SetUp();
        gfx::use_recorder();
        nbre_memoires_visualisables_en_preset = 8;
        // This gives 9 * 35 + 215 = 530, and pass() hands it to the window as its height. The
        // create and delete tests click at 505, which is 25 above that bottom edge.
        hauteur_globale_sequenciel = 9 * 35 + 215;
        Midi_Faders_Affectation_Type = 0;
        window_focus_id = WINDOW_SEQUENCE;
        index_do_dock = index_do_modify = index_do_report = false;
        index_affect_time = false;
        index_type = false;
        // The four memories sit at indices 10, 20, 30 and 50, with nothing at 40, so the rows
        // after preset 2.0 are 3.0 and 5.0. Memory 30 starts with 30 on channel 1, which the
        // modify and blind report cases rely on to show that a level was left alone.
        for (int m : {10, 20, 30, 50})
            make_memory(m, m);
        put_on_stage(10);
    }
    void TearDown() override {
        reset_indexs_confirmation();
        index_ask_confirm = false;
        ui_mouse_override(false);
        mouse_button = 0;
        window_focus_id = 0;
    }
    // A fresh press at (x + dx, y + dy) into the window's click logic.
    void click(int dx, int dy) {
        // Zero in mouse_released marks a press that no control has taken yet, and a control that
        // takes it sets 1. Tests read it after the click to tell a taken press from one that hit
        // nothing. The button stays down until TearDown.
        ui_mouse_override(true, x + dx, y + dy);
        mouse_button = 1;
        mouse_released = 0;
        pass(PassMode::clicking);
    }
    // The grid player clicks at dx 880 and beyond go through click() with this default width of
    // 670 and still act. What opens that panel to the mouse is show_gridplayer_in_seq, not w.
    void pass(PassMode mode, int w = 670) const {
        Panel p = panel_pass(WINDOW_SEQUENCE, x, y, mode);
        sequence_window_pass(p, w, hauteur_globale_sequenciel);
    }
    // The centre of a cell's click area in a row's band.
    static int band_middle(MemoryListRowKind kind, int j = 0) {
        MemoryListRow r = memory_list_row(kind, j);
        // Following row 1 spans 180 to 210, so its middle is 195, well away from the edges, which
        // belong to no row.
        return (r.band_top + r.band_bottom) / 2;
    }
    std::vector<int> walk() {
        int rows[MEMORY_LIST_MAX_FOLLOWING];
        // The walk fills the buffer and returns how many entries it wrote, so only the first n are
        // copied out. The buffer has the maximum size because the number of rows asked for varies
        // by case.
        int n = memory_list_walk(rows, MEMORY_LIST_MAX_FOLLOWING);
        return {rows, rows + n};
    }
};

// The walk lists the existing memories after the preset, then goes on from 0.0 and runs once
// through the table, passing the preset itself again. With 0.0, 1.0 and 2.0 existing and 1.0 in
// preset, it gives 20, then 0, 10, 20, and stops there although 40 rows were asked for. A preset
// of 999.9 gives an empty list instead of a wrap.
TEST_F(SequenceWindow, WalkWrapsAndListsNineNineNineNineLast) {
    struct Case {
        std::vector<int> existing;
        int preset, rows;
        std::vector<int> expected;
    } cases[] = {
        {{0, 10}, 10, 8, {0, 10}},                      // 0.0 and 1.0 only, 1.0 in preset
        {{0, 5, 9998, 9999}, 9998, 8, {0, 5, 9998, 9999}}, // 999.9 comes after the wrap
        {{0, 5, 9998, 9999}, 9998, 2, {0, 5}},
        {{0, 10, 9999}, 9999, 8, {}},                   // no following rows after 999.9
        {{}, 10, 8, {}},
        {{0, 10, 20}, 10, 40, {20, 0, 10, 20}},         // after the wrap the walk lists them again
    };
    for (const Case& c : cases) {
        // SetUp has already created 1.0, 2.0, 3.0 and 5.0, so the table is emptied for each case
        // or those would show up in the walk.
        std::fill(std::begin(MemoiresExistantes), std::end(MemoiresExistantes), false);
        for (int m : c.existing)
            MemoiresExistantes[m] = true;
        position_preset = c.preset;
        nbre_memoires_visualisables_en_preset = c.rows;
        EXPECT_EQ(walk(), c.expected) << "preset " << c.preset << ", rows " << c.rows;
    }
}

// A position exactly on an edge belongs to neither neighbour: dx 50 hits nothing, while 30 is the
// first time cell and 51 the second. The cells also depend on the row kind. A following row has no
// time cell at 30, and dx 220 is still the link on the stage row but nothing on the preset row.
TEST_F(SequenceWindow, CellsAndBandsAreOpenRanges) {
    struct Case {
        MemoryListRowKind kind;
        int dx;
        MemoryListCell cell;
    } cases[] = {
        {LIST_ROW_STAGE, 30, LIST_CELL_TIME_1},     {LIST_ROW_STAGE, 50, LIST_CELL_NONE},
        {LIST_ROW_PRESET, 51, LIST_CELL_TIME_2},    {LIST_ROW_FOLLOWING, 30, LIST_CELL_NONE},
        {LIST_ROW_FOLLOWING, 111, LIST_CELL_NUMBER}, {LIST_ROW_BEFORE, 140, LIST_CELL_NONE},
        {LIST_ROW_BEFORE, 175, LIST_CELL_EXCLUSION}, {LIST_ROW_STAGE, 180, LIST_CELL_NONE},
        {LIST_ROW_STAGE, 220, LIST_CELL_LINK},      {LIST_ROW_PRESET, 220, LIST_CELL_NONE},
        {LIST_ROW_PRESET, 264, LIST_CELL_BANGER},   {LIST_ROW_PRESET, 272, LIST_CELL_NONE},
        {LIST_ROW_FOLLOWING, 299, LIST_CELL_STEP},  {LIST_ROW_FOLLOWING, 469, LIST_CELL_TEXT},
        {LIST_ROW_STAGE, 470, LIST_CELL_NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(memory_list_cell_at(c.kind, c.dx), c.cell) << c.kind << " at " << c.dx;

    // On the border between stage and preset (y + 140) nothing is hit.
    click(175, 140);
    // Height 140 is both the bottom of the stage band and the top of the preset band. If either
    // range included its edge, this click would toggle the exclusion of 1.0 or 2.0, so both are
    // checked, and the press must remain untaken.
    EXPECT_FALSE(MemoiresExclues[10]);
    EXPECT_FALSE(MemoiresExclues[20]);
    EXPECT_EQ(mouse_released, 0);
    click(175, 141);
    EXPECT_TRUE(MemoiresExclues[20]) << "just inside the preset band";
    EXPECT_EQ(memory_list_row(LIST_ROW_FOLLOWING, 1).band_top, 180);
    EXPECT_EQ(memory_list_row(LIST_ROW_FOLLOWING, 1).band_bottom, 210);
}

// One click on the number cell means different things depending on what was armed before it: a
// typed number, record, modify, report or a running GO. Each case arms the state, clicks at dx 140
// in the given row and checks the outcome. A typed whole number names that memory, so "5" means
// 5.0, index 50.
TEST_F(SequenceWindow, NumberCellInEachActionMode) {
    const int following1 = band_middle(LIST_ROW_FOLLOWING, 1); // 3.0
    struct Case {
        const char* name;
        std::function<void()> arm;
        int dy;
        std::function<void()> check;
    } cases[] = {
        {"call on stage", [] { type_entry("5"); }, band_middle(LIST_ROW_STAGE),
         [] { EXPECT_EQ(position_onstage, 50); }},
        {"call in preset", [] { type_entry("3"); }, band_middle(LIST_ROW_PRESET),
         [] { EXPECT_EQ(position_preset, 30); }},
        {"typed number on a following row does nothing", [] { type_entry("5"); }, following1,
         [] {
             // The typed number works only on the stage and preset rows. Here both positions must
             // still hold what SetUp gave them.
             EXPECT_EQ(position_onstage, 10);
             EXPECT_EQ(position_preset, 20);
         }},
        {"record", [] {
             // Recording stores the whole output, not just the selected channels: channel 1 gets
             // the 77 set here and channel 2 the 10 already there from stage. It also stores the
             // crossfade ratio with the memory, then drops both the action flag and the channel
             // selection.
             index_do_dock = true;
             ratio_X1X2_together = 7;
             bufferSequenciel[1] = 77;
             Selected_Channel[4] = true;
         },
         following1,
         [] {
             EXPECT_EQ(Memoires[30][1], 77);
             EXPECT_EQ(Memoires[30][2], 10) << "the whole output is taken: 1.0 on stage";
             EXPECT_FALSE(index_do_dock);
             EXPECT_FALSE(Selected_Channel[4]);
             EXPECT_EQ(ratio_cross_manuel[30], 7);
         }},
        {"record in blind", [] {
             // In blind the levels come from bufferBlind instead of bufferSequenciel, so 66 can
             // only have come from there.
             index_do_dock = true;
             index_blind = true;
             bufferBlind[1] = 66;
         },
         following1, [] { EXPECT_EQ(Memoires[30][1], 66); }},
        {"modify", [] {
             // Both channels differ from the memory, but only channel 2 is selected. Channel 1
             // must therefore keep 30 and ignore the 77, which is what sets modify apart from
             // record.
             index_do_modify = true;
             bufferSequenciel[1] = 77;
             bufferSequenciel[2] = 88;
             Selected_Channel[2] = true;
         },
         following1,
         [] {
             EXPECT_EQ(Memoires[30][1], 30) << "unselected channels keep their level";
             EXPECT_EQ(Memoires[30][2], 88);
             EXPECT_FALSE(Selected_Channel[2]);
             EXPECT_FALSE(index_do_modify);
         }},
        {"report", [] {
             // A report brings the faders and the sequence output together: channel 1 comes out at
             // the 200 of the faders and channel 2 at the 90 of the sequence. The fader is brought
             // to 0 afterwards, as its level is now in the memory.
             index_do_report = true;
             bufferFaders[1] = 200;
             bufferSequenciel[2] = 90;
             Fader[47] = 120;
         },
         following1,
         [] {
             EXPECT_EQ(Memoires[30][1], 200);
             EXPECT_EQ(Memoires[30][2], 90);
             EXPECT_EQ(Fader[47], 0);
             EXPECT_FALSE(index_do_report);
         }},
        {"report in blind", [] {
             // Only the levels are refused in blind. The memory keeps its 30, but the action flag
             // is still dropped and the ratio 9 is still stored.
             index_do_report = true;
             index_blind = true;
             bufferFaders[1] = 200;
             ratio_X1X2_together = 9;
         },
         following1,
         [] {
             EXPECT_EQ(Memoires[30][1], 30);
             EXPECT_STREQ(string_Last_Order, ">>Report concerns only on stage mode");
             EXPECT_FALSE(index_do_report);
             EXPECT_EQ(ratio_cross_manuel[30], 9);
         }},
        {"stage number during a GO does nothing", [] {
             // During a GO the stage number takes no call at all, while the preset number turns
             // the same entry into a jump that has to be confirmed first.
             type_entry("5");
             index_go = true;
         },
         band_middle(LIST_ROW_STAGE), [] { EXPECT_EQ(position_onstage, 10); }},
        {"preset number during a GO asks to jump", [] {
             type_entry("5");
             index_go = true;
         },
         band_middle(LIST_ROW_PRESET),
         [] {
             EXPECT_TRUE(index_do_jump_while_cross);
             EXPECT_TRUE(index_ask_confirm);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case because gtest calls it only once per test, and the cases
        // change memories, positions and flags. It has to come before arm(), since it clears the
        // action flags that arm() sets.
        SetUp();
        c.arm();
        click(140, c.dy);
        c.check();
        // The last two cases start a GO, and neither SetUp nor TearDown of this class clears it,
        // so it is put back here.
        index_go = false;
    }
}

// With both the time assignment and record armed, the click stores a time in the memory's row. 0
// minutes, 4 seconds and 0 hundredths become 4.0, and index_type_of_time_to_affect[1] sends it to
// slot 1 of memory 50.
TEST_F(SequenceWindow, ChronometerTimeGoesToTheClickedMemory) {
    index_affect_time = index_do_dock = true;
    time_minutes = 0;
    time_secondes = 4;
    time_centiemes = 0;
    index_type_of_time_to_affect[1] = true;
    click(140, band_middle(LIST_ROW_FOLLOWING, 2)); // 5.0
    EXPECT_FLOAT_EQ(Times_Memoires[50][1], 4.0f);
    index_type_of_time_to_affect[1] = false;
}

// These cells do not change a memory at once. An accepted click raises its own request flag
// together with index_ask_confirm, and a refused one writes a status line and raises neither. The
// limits depend on the row: step 1024 is accepted on stage but refused in preset, where 1023 is
// the highest. The very long number must be refused as well, not wrapped into the valid range.
TEST_F(SequenceWindow, RequestsAndRefusals) {
    const int stage = band_middle(LIST_ROW_STAGE), preset = band_middle(LIST_ROW_PRESET),
              following2 = band_middle(LIST_ROW_FOLLOWING, 2);
    struct Case {
        const char* typed;
        int dx, dy;
        bool* request;  // nullptr: refused
        const char* status;
    } cases[] = {
        {"", 200, stage, &index_do_link_memonstage, ""},
        {"", 200, following2, &index_do_link_memother, ""},
        {"", 240, preset, &index_do_banger_memonpreset, ""},
        {"127", 240, following2, &index_do_banger_memother, ""},
        {"128", 240, stage, nullptr, ">> Wrong entry: banger is between 1 and 127, 0 to desaffect !"},
        {"-1", 240, preset, nullptr, ">> Wrong entry: banger is between 1 and 127 !"},
        {"99999999999999999999999", 240, preset, nullptr, ">> Wrong entry: banger is between 1 and 127 !"},
        {"1024", 290, stage, &index_do_affect_step_gridplayer_to_mem, ""},
        {"1024", 290, preset, nullptr, ">> Wrong entry: step is between 1 and 1023, 0 to desaffect !"},
        {"1025", 290, stage, nullptr, ">> Wrong entry: step is between 1 and 1024, 0 to desaffect !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // Flags and status are cleared before each case, otherwise a request accepted by an
        // earlier case would satisfy the check of a later one.
        reset_indexs_confirmation();
        index_ask_confirm = false;
        string_Last_Order[0] = '\0';
        type_entry(c.typed);
        click(c.dx, c.dy);
        // A refused click is still taken, so the press does not go on to another control.
        EXPECT_EQ(mouse_released, 1);
        EXPECT_STREQ(string_Last_Order, c.status);
        EXPECT_EQ(index_ask_confirm.load(), c.request != nullptr);
        if (c.request) EXPECT_TRUE(*c.request);
        else EXPECT_EQ(numeric_postext, (int)strlen(c.typed)) << "a refused entry is kept";
    }
    // The accepted step is clicked once more because the loop ended on refusals. This time the
    // values kept for the confirmation are checked: memory 10 and step 1024.
    type_entry("1024");
    click(290, stage);
    EXPECT_EQ(index_mem_to_be_affected_by_gpl, 10);
    EXPECT_EQ(gpl1_affect_step_to_mem, 1024);

    // A following row's link and banger name their memory; an empty entry detaches the banger.
    reset_indexs_confirmation();
    reset_numeric_entry();
    string_confirmation[0] = '\0';
    click(240, following2);
    EXPECT_EQ(other_mem_in_loop, 50);
    EXPECT_EQ(affect_banger_number, 0);
    // The click stores only the memory and the number. The question is put together later by
    // entetes_confirmation(), so the string must still be empty here.
    EXPECT_STREQ(string_confirmation, "");
    entetes_confirmation();
    EXPECT_STREQ(string_confirmation, "Affect banger 0 to memory 5.0 ?");
}

// A typed text goes into a cell only while index_type is on. With auto close, a stored text
// switches typing mode off again, so the test turns it back on before the second text.
TEST_F(SequenceWindow, TextCellsOnlyInTypingMode) {
    type_entry("Sunrise");
    click(400, 120); // stage description half
    EXPECT_STREQ(descriptif_memoires[10], "") << "not in typing mode";
    index_type = true;
    index_text_auto_close = true;
    click(400, 120);
    // "Sunrise" has 7 characters, but the stored description is filled up to 24, so the start and
    // the length are checked separately.
    EXPECT_EQ(std::string(descriptif_memoires[10]).substr(0, 7), "Sunrise");
    EXPECT_EQ(strlen(descriptif_memoires[10]), 24u);
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_FALSE(index_type) << "auto close";
    EXPECT_TRUE(someone_changed_in_sequences);
    index_type = true;
    type_entry("ABCDEFGHIJKLMNOPQRSTUVWX");
    // Each row's text area is divided at text_split, with the description above and the annotation
    // below. Five below the split lands in the annotation, and the 24 letters fill it without
    // losing any.
    click(400, memory_list_row(LIST_ROW_FOLLOWING, 1).text_split + 5); // 3.0's annotation
    EXPECT_STREQ(annotation_memoires[30], "ABCDEFGHIJKLMNOPQRSTUVWX");
    index_text_auto_close = false;
}

// The following rows are 35 apart, with text lines at 160 + 35 * j: 3.0 at 195, 5.0 at 230 and the
// wrapped 0.0 at 265. The recorder is cleared just before the painting pass, so every command
// found belongs to that pass.
TEST_F(SequenceWindow, PainterShowsRowsBarsAndTimes) {
    MemoiresExclues[30] = true;
    alpha_blinker = 0.5f;
    Links_Memoires[20] = true;
    Banger_Memoire[50] = 12;
    Times_Memoires[30][2] = 1.5f;
    do_sprintf_job();
    gfx::recorder_clear();
    pass(PassMode::painting);
    const gfx::DrawList& l = gfx::recorded();
    const gfx::DrawCmd* t = gfx::find_text(l, "3.0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, x + 115);
    EXPECT_EQ(t->y, y + 195) << "first following row";
    ASSERT_NE(gfx::find_text(l, "5.0"), nullptr);
    const gfx::DrawCmd* wrapped = gfx::find_text(l, "0.0");
    ASSERT_NE(wrapped, nullptr) << "after 5.0 the walk goes on from 0.0";
    EXPECT_EQ(wrapped->y, y + 160 + 35 * 3);
    const gfx::DrawCmd* delay_out = gfx::find_text(l, "0..1.50");
    ASSERT_NE(delay_out, nullptr) << "a following row's delay out";
    EXPECT_EQ(delay_out->x, x + 20);
    bool blinking_bar = false, banger = false;
    int arrow_lines = 0;
    for (const auto& c : l.cmds) {
        // The rectangle is recognised by its place and width, then judged by its alpha. 0.5 has an
        // exact float value, so comparing with == is reliable.
        if (c.kind == gfx::Kind::Rect && c.x == x + 170 && c.y == y + 170 && c.w == 10)
            blinking_bar = c.color.a == 0.5f;
        // The arrow has no text to search for, so it is recognised by counting the lines that
        // start within a 15 by 15 box on the preset row.
        if (c.kind == gfx::Kind::Line && c.x >= x + 190 && c.x <= x + 205 && c.y >= y + 150 && c.y <= y + 165)
            arrow_lines++;
        if (c.kind == gfx::Kind::Text && l.text(c) == "12") banger = banger || (c.x == x + 235 && c.y == y + 230);
    }
    EXPECT_TRUE(banger) << "5.0's banger on its number line";
    EXPECT_TRUE(blinking_bar) << "excluded 3.0 blinks at alpha_blinker";
    EXPECT_EQ(arrow_lines, 4) << "the preset's link arrow";
}

TEST_F(SequenceWindow, CreateDeleteAndTheGridPlayerPanel) {
    // This comes to 505, inside the window height of 530. It assumes the 8 visible rows set in
    // SetUp, and a different row count would move the buttons away from these clicks.
    const int yb = 35 * 8 + 215 + 10;
    click(45, yb);
    EXPECT_TRUE(index_do_create_mem);
    EXPECT_TRUE(index_ask_confirm);
    click(105, yb);
    EXPECT_TRUE(index_do_delete_mem);
    EXPECT_FALSE(index_do_create_mem) << "a new request replaces the old";

    show_gridplayer_in_seq = false;
    index_grider_selected[0] = 5;
    click(880, 40);
    EXPECT_EQ(index_grider_selected[0], 5) << "panel hidden: no control";
    show_gridplayer_in_seq = true;
    struct Case {
        // The two buttons step the selected grid down and up and stop at 0 and 127 without
        // wrapping. A click at 893 falls between them and changes nothing.
        int dx, dy, grid_before, grid_after;
    } steps[] = {{880, 40, 5, 4}, {880, 40, 0, 0}, {910, 40, 126, 127}, {910, 40, 127, 127}, {893, 40, 5, 5}};
    for (const Case& c : steps) {
        index_grider_selected[0] = c.grid_before;
        click(c.dx, c.dy);
        EXPECT_EQ(index_grider_selected[0], c.grid_after) << c.dx << " from " << c.grid_before;
    }
    crossfade_speed = 90;
    index_link_speed_crossfade_to_gpl1 = false;
    click(700, 300);
    EXPECT_TRUE(index_link_speed_crossfade_to_gpl1);
    // Switching the link on copies the current speed of 90 at once, both to the grid player and to
    // its MIDI level, without waiting for the next speed change.
    EXPECT_EQ(grid_crossfade_speed[0], 90);
    EXPECT_EQ(midi_levels[MIDI_GRIDPLAYER1_SPEED], 90);

    Midi_Faders_Affectation_Type = 1;
    index_grider_selected[0] = 5;
    click(910, 40);
    EXPECT_EQ(index_grider_selected[0], 5) << "learn assigns instead of acting";
    EXPECT_EQ(mouse_released, 1);
    Midi_Faders_Affectation_Type = 0;

    gfx::text_load(neuromoyen, FONT, 10, gfx::Rgba::WHITE);
    // The doubled percent sign leaves "%s grid" in the name. If the painter used the name as a
    // format string, it would read an argument that is not there, so the name must come out
    // unchanged.
    std::snprintf(grider_name[4], GRID_NAME_SIZE, "%%s grid");
    index_grider_selected[0] = 4;
    gfx::recorder_clear();
    pass(PassMode::painting, 930);
    const gfx::DrawCmd* name = gfx::find_text(gfx::recorded(), "%s grid");
    ASSERT_NE(name, nullptr) << "the name printed as text";
    EXPECT_EQ(name->x, x + 660);
    // Grids are counted from 0 in the table and from 1 on screen, so index 4 is shown as 5.
    ASSERT_NE(gfx::find_text(gfx::recorded(), "5"), nullptr);
    show_gridplayer_in_seq = false;
    index_link_speed_crossfade_to_gpl1 = false;
}

TEST_F(SequenceWindow, HoverOutlinesTheCellUnderTheMouse) {
    struct Case {
        int dx, dy;
        float box_x, box_y, box_w, box_h;
    } cases[] = {
        {140, 125, 110, 115, 60, 20},               // stage number
        {30, 155, 10, 145, 40, 20},                 // preset delay in
        {182, 190, 180, 180, 35, 20},               // following row 1's link, from x+180
        {400, 185, 310, 175, 160, 15},              // its description half
        {400, 200, 310, 190, 160, 15},              // its annotation half
        {272, 90, 275, 80, 30, 20},                 // the before row's step, from x+270
    };
    // This gives the row before the stage a memory, which the last case needs for its step cell.
    mem_before_one = 0;
    for (const Case& c : cases) {
        ui_mouse_override(true, x + c.dx, y + c.dy);
        gfx::recorder_clear();
        memory_list_pass(panel_pass(WINDOW_SEQUENCE, x, y));
        // The list may draw other outlines, so the test looks for one with exactly the expected
        // position and size.
        bool found = false;
        for (const auto& d : gfx::recorded().cmds)
            found = found || (d.kind == gfx::Kind::RectOutline && d.x == x + c.box_x && d.y == y + c.box_y &&
                              d.w == c.box_w && d.h == c.box_h);
        EXPECT_TRUE(found) << c.dx << ", " << c.dy;
    }
    // The mouse still lies over the last cell, so losing the focus is the only change that can
    // remove the outline.
    window_focus_id = 0;
    gfx::recorder_clear();
    memory_list_pass(panel_pass(WINDOW_SEQUENCE, x, y));
    EXPECT_EQ(gfx::count_kind(gfx::recorded(), gfx::Kind::RectOutline), 0) << "no hover without the focus";
}

} // namespace
