// The save window and the report window under a synthetic mouse on the recording back end:
// strict bounds, the part selector and its presets, the two browsers and their holds, the
// buttons that arm a confirmation, and the report's scroll buttons.
#include "storage/storage_fixture.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/tables/core.h"
#include "platform/gfx/gfx.h"
#include "storage/import_export.h"
#include "storage/show/show_folder.h"
#include "windows/storage/save_window.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"

namespace {

constexpr int WX = 200, WY = 200;               // the window
constexpr int SX = WX + 30, SY = WY + 50;       // the part selector
constexpr int BX = WX + 20, BY = WY + 85;       // the browsers
constexpr int PX = WX + 300, PY = WY + 270;     // the presets
constexpr int RX = 30, RY = 40;                 // window 900

void save_pass(PassMode mode) {
    Panel p = panel_pass(WINDOW_SAVE, WX, WY, mode);
    save_window_pass(p);
}

class SaveWindow : public ProgramFolder {
public:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* t : {&neuro, &petitchiffre, &petitpetitchiffre})
            ASSERT_TRUE(gfx::text_load(*t, font, 12, gfx::Rgba::BLACK));
    }
    void SetUp() override {
        ProgramFolder::SetUp();
        for (const char* d : {"/import_export", "/import_export/ascii", "/import_export/pdf", "/import_export/morv"})
            mkdir((root + d).c_str(), 0755);
        gfx::use_recorder();
        index_save_mode_export_or_binary = false;
        savefile_name[0] = importfile_name[0] = '\0';
        line_save = line_import = savefile_selected = importfile_selected = 0;
        index_export_choice = 0;
        isASCII = isMorv = isAlq = isPdf = false;
        add_a_window(WINDOW_SAVE); // lists the folders, GLOBAL with every part set
        index_do_saveshow = index_do_loadshow = index_do_resetshow = index_do_export = index_do_import = false;
        index_ask_confirm = false;
        index_do_dock = index_main_clear = false;
        mouse_button = 0;
        mouse_released = 1;
    }
    void TearDown() override {
        substract_a_window(WINDOW_SAVE);
        ui_mouse_override(false);
        mouse_button = 0;
        ProgramFolder::TearDown();
    }
    // One fast tick with the left button down at (x, y); fresh marks a new click.
    static void tick(int x, int y, bool fresh = true) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        if (fresh) mouse_released = 0;
        save_pass(PassMode::clicking);
    }
    static void click(int x, int y) {
        tick(x, y);
        mouse_button = 0;
        mouse_released = 1;
    }
    static const gfx::DrawList& paint(int x = -100, int y = -100) {
        ui_mouse_override(true, x, y);
        gfx::recorder_clear();
        save_pass(PassMode::painting);
        return gfx::recorded();
    }
    static void type(const char* text) {
        set_typed_entry_text(text);
        index_type = true;
    }
    // The export and import buttons' labels (the title is "SAVE" too).
    static bool button_label(const gfx::DrawList& l, const char* text) {
        for (const gfx::DrawCmd& d : l.cmds)
            if (d.kind == gfx::Kind::Text && l.text(d) == text && d.y == BY + 410) return true;
        return false;
    }
    static bool filled_at(const gfx::DrawList& l, float x, float y, gfx::Rgba c) {
        for (const gfx::DrawCmd& d : l.cmds)
            if (d.kind == gfx::Kind::Rect && d.x == x && d.y == y && d.color == c) return true;
        return false;
    }
};

TEST_F(SaveWindow, PartSelectorBoundsAndModes) {
    EXPECT_TRUE(index_save_global_is);
    click(SX + 175, SY - 30); // GLOBAL -> CHOICE: every flag off
    EXPECT_FALSE(index_save_global_is);
    EXPECT_FALSE(specify_who_to_save_load[0] || specify_who_to_save_load[71]);
    struct Case {
        int x, y;
        int flag; // -1: nothing changes
    } cases[] = {
        {SX + 5, SY + 5, 0},           {SX + 45, SY + 14, 0},         // column 1: box and label start
        {SX + 50, SY + 5, -1},         {SX + 0, SY + 5, -1},          // its borders
        {SX + 5, SY + 15 * 11 + 5, 11}, {SX + 115, SY + 15 + 5, 13},  // column 2: the box only
        {SX + 130, SY + 5, -1},        {SX + 120, SY + 5, -1},
        {SX + 245, SY + 15 * 11 + 5, 35}, {SX + 245, SY + 10, -1},
    };
    for (const Case& c : cases) {
        bool before[NB_SAVE_FLAGS];
        std::memcpy(before, specify_who_to_save_load, sizeof before);
        click(c.x, c.y);
        for (int f = 0; f < NB_SAVE_FLAGS; f++)
            EXPECT_EQ(specify_who_to_save_load[f], before[f] != (f == c.flag)) << c.x << "," << c.y << " flag " << f;
        if (c.flag >= 0) specify_who_to_save_load[c.flag] = false;
    }
    click(SX + 5, SY + 5);
    click(SX + 175, SY - 30); // back to GLOBAL: every flag on
    EXPECT_TRUE(index_save_global_is && specify_who_to_save_load[71]);
    // A window in front: nothing.
    window_focus_id = WINDOW_SAVE_REPORT;
    click(SX + 175, SY - 30);
    EXPECT_TRUE(index_save_global_is);
    EXPECT_FALSE(filled_at(paint(SX + 175, SY - 30), SX + 170, SY - 35, CouleurSurvol));
}

TEST_F(SaveWindow, PersonalPresets) {
    click(SX + 175, SY - 30); // CHOICE, all off
    click(SX + 5, SY + 5);    // memories
    click(SX + 245, SY + 15 * 11 + 5);
    index_do_dock = true;
    click(PX + 20 + 10, PY + 10); // preset 2, its border included
    EXPECT_STREQ(string_Last_Order, "Recorded Personnal Save-Load Preset 2");
    EXPECT_FALSE(index_do_dock);
    set_all_saves_indexes_at(true);
    click(PX + 20, PY);
    EXPECT_STREQ(string_Last_Order, "Called Personnal Save-Load Preset 2");
    for (int f = 0; f < NB_SAVE_FLAGS; f++) EXPECT_EQ(specify_who_to_save_load[f], f == 0 || f == 35) << f;
    click(PX + 65, PY + 5); // preset 4, never recorded
    EXPECT_FALSE(specify_who_to_save_load[0] || specify_who_to_save_load[35]);
    EXPECT_FALSE(index_save_global_is);
    index_main_clear = true;
    click(PX + 25, PY + 5);
    EXPECT_STREQ(string_Last_Order, "Cleared Personnal Save-Load Preset 2");
    EXPECT_FALSE(preset_specify_who_to_save_load[0][1]);
    click(PX + 11 + 20 * 3 + 5, PY + 5); // between two squares
    EXPECT_STREQ(string_Last_Order, "Cleared Personnal Save-Load Preset 2");
}

TEST_F(SaveWindow, SavesBrowserLinesHoldsAndButtons) {
    for (const char* n : {"alpha", "beta", "v1.2"}) mkdir(show(n).c_str(), 0755);
    add_a_window(WINDOW_SAVE);
    click(BX + 100, BY + 175 + 20 + 10); // line 1
    EXPECT_STREQ(savefile_name, "beta");
    EXPECT_EQ(savefile_selected, 1);
    const gfx::DrawList& l = paint();
    EXPECT_TRUE(filled_at(l, BX + 5, BY + 175 + 20, CouleurFond.WithAlpha(0.5f)));
    EXPECT_NE(find_text(l, "v1.2"), nullptr);
    click(BX + 100, BY + 175 + 20 * 5 + 10); // line 5: past the last entry
    EXPECT_STREQ(savefile_name, "beta");
    click(BX + 156, BY + 175 + 10); // right of the line's hit area
    EXPECT_STREQ(savefile_name, "beta");
    // Held "+": one line a tick, up to 127; "-" back to 0.
    for (int t = 0; t < 200; t++) tick(BX + 220, BY + 310, t == 0);
    EXPECT_EQ(line_save, 127);
    for (int t = 0; t < 200; t++) tick(BX + 220, BY + 200, false);
    EXPECT_EQ(line_save, 0);
    mouse_button = 0;
    // Typed name into the field, then the buttons.
    click(BX + 100, BY + 360); // no typing mode: nothing
    EXPECT_STREQ(savefile_name, "beta");
    type("../up");
    click(BX + 100, BY + 360);
    EXPECT_STREQ(savefile_name, "beta");
    EXPECT_STREQ(string_Last_Order, ">> Show name refused: ../up");
    type("premiere");
    click(BX + 100, BY + 360);
    EXPECT_STREQ(savefile_name, "premiere");
    EXPECT_FALSE(index_type);
    savefile_name[0] = '\0';
    click(BX + 150, BY + 405); // LOAD, no name
    EXPECT_FALSE(index_do_loadshow || index_ask_confirm);
    click(BX + 75, BY + 405); // SAVE, no name
    EXPECT_STREQ(savefile_name, "unnamed");
    EXPECT_TRUE(index_do_saveshow && index_ask_confirm);
    click(BX + 300, BY + 405);
    EXPECT_TRUE(index_do_resetshow);
}

TEST_F(SaveWindow, ImportBrowserKindsAndButtons) {
    click(WX + 350, WY + 25); // the tab
    EXPECT_TRUE(index_save_mode_export_or_binary);
    EXPECT_NE(find_text(paint(), "IMP-EXPORT"), nullptr);
    type("show.asc");
    click(BX + 100, BY + 355);
    EXPECT_STREQ(importfile_name, "show.asc");
    const gfx::DrawList& l = paint();
    EXPECT_NE(find_text(l, ">> ascii file"), nullptr);
    EXPECT_TRUE(button_label(l, "SAVE"));
    EXPECT_TRUE(button_label(l, "LOAD"));
    type("show.ALQ");
    click(BX + 100, BY + 370); // below the field's hit area: nothing
    EXPECT_STREQ(importfile_name, "show.asc");
    click(BX + 100, BY + 355);
    const gfx::DrawList& alq = paint();
    EXPECT_FALSE(button_label(alq, "SAVE"));
    EXPECT_TRUE(button_label(alq, "LOAD"));
    click(BX + 75, BY + 405); // no export button
    EXPECT_FALSE(index_do_export);
    click(BX + 175, BY + 405);
    EXPECT_TRUE(index_do_import && index_ask_confirm);
    // PDF: its part selector appears and its boxes flip their flags.
    type("book.pdf");
    click(BX + 100, BY + 355);
    EXPECT_NE(find_text(paint(), "MIDI AFFECTATIONS"), nullptr);
    click(SX + 195, SY + 15 * 10 + 5);
    EXPECT_TRUE(specify_who_to_save_PDF[22]);
    // Into morv, then a show folder of it: the import button imports that folder.
    mkdir((root + "/import_export/morv/tour").c_str(), 0755);
    scan_importfolder("");
    click(BX + 100, BY + 175 + 20 * 2 + 10); // "..", "ascii", "morv", "pdf"
    EXPECT_STREQ(importfile_name, "morv");
    click(BX + 100, BY + 175 + 20 + 10);
    EXPECT_STREQ(importfile_name, "tour");
    EXPECT_EQ(index_export_choice, 1);
    EXPECT_TRUE(isMorv);
    EXPECT_FALSE(button_label(paint(), "SAVE"));
    EXPECT_TRUE(button_label(paint(), "LOAD"));
}

TEST_F(SaveWindow, ReportWindowScrollsFiveLinesAFrame) {
    window_focus_id = WINDOW_SAVE_REPORT;
    position_view_line = 0;
    auto frame = [](int x, int y, bool pressed) {
        ui_mouse_override(true, x, y);
        mouse_button = pressed;
        mouse_released = 0;
        gfx::recorder_clear();
        Show_report_save_load(RX, RY);
        mouse_button = 0;
        return gfx::recorded();
    };
    frame(RX + 300, RY + 86, true); // "line -" at 0
    EXPECT_EQ(position_view_line, 0);
    for (int f = 0; f < 48; f++) frame(RX + 300, RY + 116, true);
    EXPECT_EQ(position_view_line, 240);
    frame(RX + 300, RY + 116, true);
    EXPECT_EQ(position_view_line, 245);
    frame(RX + 300, RY + 116, true);
    EXPECT_EQ(position_view_line, 245);
    frame(RX + 300, RY + 131, true); // 5 pixels below the button
    frame(RX + 340, RY + 86, true);  // its right border
    EXPECT_EQ(position_view_line, 245);
    const gfx::DrawList& hover = frame(RX + 300, RY + 86, false);
    EXPECT_TRUE(filled_at(hover, RX + 290, RY + 76, CouleurSurvol));
    EXPECT_EQ(position_view_line, 245);
    window_focus_id = WINDOW_SAVE;
    const gfx::DrawList& behind = frame(RX + 300, RY + 86, true);
    EXPECT_FALSE(filled_at(behind, RX + 290, RY + 76, CouleurSurvol));
    EXPECT_EQ(position_view_line, 245);
    // A marked line blinks, whatever its text.
    position_view_line = 0;
    clear_report_string();
    b_report_error[3] = true;
    alpha_blinker = 0.5f;
    const gfx::DrawList& marked = frame(0, 0, false);
    EXPECT_TRUE(filled_at(marked, RX + 5, RY + 52 + 30, gfx::Rgba::RED.WithAlpha(0.5f)));
    EXPECT_FALSE(filled_at(marked, RX + 5, RY + 52 + 20, gfx::Rgba::RED.WithAlpha(0.5f)));
    EXPECT_NE(find_text(marked, "3"), nullptr);
    b_report_error[3] = false;
}

} // namespace
