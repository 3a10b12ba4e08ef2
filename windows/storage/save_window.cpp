// The save window (915): tabs, the show-part selector, the personal presets, the saves browser
// and the import and export browser with the PDF part selector; and the save/load report
// window (900). The save window is one pass (painting: main thread; clicking: fast input tick)
// over one geometry table per piece, so what is drawn is what is hit; the report window is a
// painter.
#include "windows/storage/save_window.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/names.h"
#include "core/tables/core.h"
#include "storage/import_export.h"
#include "storage/pdf/sections.h"
#include "core/report.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

// Draws the save window and handles its presses through the same functions, so each control has
// one description for both. save_window_pass lays out the frame and hands every piece a Panel
// shifted to that piece's origin; the binary tab gets the part selector, saves browser and
// presets, the other tab the exchange browser and, for a PDF, its part selector. The two browsers
// share one routine driven by a Browser record that points at the global lists, names and scroll
// positions. SAVE, LOAD and RESET do no work themselves: they raise a request flag and ask for
// confirmation. The report window is painted apart and reads its lines under the report lock.
int position_view_line = 0;

namespace {

struct Point {
    int x, y;
};

// Strictly inside (the boxes' edges are open), and only for the window that has the focus.
bool over(int x, int y, const ControlBox& b, int id = WINDOW_SAVE) {
    return window_has_focus(id) && b.over(x, y);
}
void print(gfx::TextRenderer& font, std::string_view text, int x, int y, Point at) {
    font.Print(text, x + at.x, y + at.y);
}
// An entry may fill its whole slot with no terminator, so the length is bounded by the slot size.
std::string_view entry_text(const char* e) { return {e, strnlen(e, LISTED_FILE_NAME_SIZE)}; }

// ---- window frame ----
constexpr ControlBox TAB{310, 15, 100, 20};
constexpr Point TAB_LABEL{325, 30}, TITLE{110, 30};
constexpr ControlBox REPORT_TOGGLE{300, 430, 70, 25};
// Origins of the pieces; the tables below are relative to them. GLOBAL_BUTTON at 170, -35 from
// SELECTOR thus lands at 200, 15 in the window, level with the tab.
constexpr Point SELECTOR{30, 50}, PRESETS{300, 270}, BROWSER{20, 85};

// ---- show-part selector (origin: window + SELECTOR) ----
constexpr ControlBox GLOBAL_BUTTON{170, -35, 70, 20};
constexpr Point GLOBAL_LABEL{180, -20};
constexpr int ROWS = 12, ROW_STEP = 15, BOX = 10, LABEL_DX = 20;
// One column of twelve toggles. Row r stands for flag first_flag + r, so the column that starts at
// 12 has flag 15 in row 3, 45 pixels down.
struct Column {
    int box_x, first_flag;
    ControlBox hit; // relative to the box of row 0; column 1 takes its label's start too
};
constexpr Column part_columns[3] = {
    {0, 0, {0, 0, 50, 15}}, {110, 12, {110, 0, 10, 10}}, {240, 24, {240, 0, 10, 10}}};
constexpr Column pdf_columns[2] = {{0, 0, {0, 0, 10, 10}}, {190, 12, {190, 0, 10, 10}}};
// Hits in the first show-part column are 15 high, equal to the row step, so they meet without
// overlapping; the 10 high ones leave a gap of 5.
ControlBox row_hit(const Column& c, int r) { return {c.hit.x, c.hit.y + ROW_STEP * r, c.hit.w, c.hit.h}; }

// ---- personal presets (origin: window + PRESETS) ----
constexpr int NB_PRESETS = 4, PRESET_STEP = 20;
constexpr Point PRESETS_TITLE{-15, -15};
// Holds pointers, so the colour is read when painting and a change to the global shows without
// touching this table.
const Rgba* const preset_colour[NB_PRESETS] = {&CouleurBlind, &CouleurBleuProcedure, &CouleurGreen,
                                               &CouleurYellowFgroup};

// ---- the two browsers (origin: window + BROWSER) ----
constexpr ControlBox LIST_BACK{0, 155, 245, 185};
constexpr int LINES = 8, LINE_STEP = 20;
// The hit area is smaller than the drawn line: 15 of 20 pixels high, which leaves a gap between
// lines, and 150 of 200 wide.
constexpr ControlBox LINE{5, 175, 200, 20}, LINE_HIT{5, 175, 150, 15};
constexpr Point LINE_TEXT{10, 185}, LIST_TITLE{10, 170};
constexpr ControlBox NAME_FIELD{5, 347, 240, 30};
constexpr Point NAME_TEXT{10, 365};
// The hit box is the square around a circle of radius 12: a centre at 220, 200 gives a corner at
// 208, 188 and sides of 24.
struct ScrollButton {
    Point centre, label;
    ControlBox hit;
    const char* sign;
    int step;
};
constexpr ScrollButton scroll_buttons[2] = {{{220, 200}, {216, 205}, {208, 188, 24, 24}, "-", -1},
                                            {{220, 310}, {216, 315}, {208, 298, 24, 24}, "+", +1}};
struct Button {
    ControlBox box;
    Point label;
    const char* text;
};
// SAVE and LOAD serve both browsers, so moving one moves it on both tabs.
constexpr Button SAVE_BUTTON{{40, 390, 70, 30}, {55, 410}, "SAVE"},
    LOAD_BUTTON{{140, 390, 70, 30}, {155, 410}, "LOAD"},
    RESET_BUTTON{{280, 390, 70, 30}, {295, 410}, "RESET"};
ControlBox line_box(const ControlBox& b, int i) { return {b.x, b.y + LINE_STEP * i, b.w, b.h}; }

// All that differs between the two browsers. The pointers lead to globals, so a choice or a scroll
// outlives the pass, and name_size must be the true size of `name`, because writes are cut to it.
struct Browser {
    const char* title;
    char (*list)[LISTED_FILE_NAME_SIZE];
    int* first_line;
    int* selected;
    int last_entry; // entries past it are never listed
    char* name;
    size_t name_size;
    ControlBox name_hit;
    bool (*take_typed)(const char* typed); // false: refused, the name stays
};

bool take_show_name(const char* typed) {
    if (show_name_is_valid(typed)) return true;
    status_printf(">> Show name refused: %s", typed);
    return false;
}
bool take_import_name(const char* typed) {
    // ".." is accepted by name, ahead of the test for a plain folder entry.
    if (std::strcmp(typed, "..") == 0 || name_is_one_folder_entry(typed, IMPORT_FILE_NAME_SIZE)) return true;
    status_printf(">> File name refused: %s", typed);
    return false;
}

const Browser saves_browser{"Content of SAVES folder:", list_save_files,     &line_save,
                            &savefile_selected,         NB_LISTED_FILES - 1, savefile_name,
                            sizeof savefile_name,       NAME_FIELD,          take_show_name};
// The name field is drawn at NAME_FIELD as in the saves browser, but takes presses in a smaller
// part of it, 200 by 20 instead of 240 by 30.
const Browser import_browser{"Content of import_export folder:",
                             list_import_files,
                             &line_import,
                             &importfile_selected,
                             LAST_LISTED_IMPORT,
                             importfile_name,
                             IMPORT_FILE_NAME_SIZE,
                             {5, 347, 200, 20},
                             take_import_name};

// The entry shown on line i, or nullptr past the list or on an empty entry.
const char* line_entry(const Browser& b, int i) {
    const int e = *b.first_line + i;
    if (e < 0 || e > b.last_entry || b.list[e][0] == '\0') return nullptr;
    return b.list[e];
}

// A Panel at a piece's origin in the window.
Panel piece_panel(const Panel& p, Point o) {
    // Only the origin changes; focus and mode are passed on, so the piece paints or clicks just as
    // the window does.
    return {p.x + o.x, p.y + o.y, p.id, p.focused, p.learning, p.mode};
}
// A hover shows only in the window that has the focus.
bool lit(const Panel& p, ControlState st) { return p.focused && st.over; }

template <class Act> void command_button(const Panel& p, const Button& b, Act&& act) {
    p.button(
        b.box, true,
        [&](ControlState st) {
            p.fill(b.box, lit(p, st) ? CouleurSurvol : CouleurFond, 7.5f);
            p.outline(b.box, CouleurLigne, 7.5f);
            p.print(petitchiffre, b.text, b.label.x, b.label.y);
        },
        act);
}

// Lines, name field and scroll buttons; true when a line or the name changed the name.
bool browser_pass(const Panel& p, const Browser& b) {
    bool named = false;
    p.fill(LIST_BACK, CouleurConfig.WithAlpha(0.7f), 15);
    p.print(petitchiffre, b.title, LIST_TITLE.x, LIST_TITLE.y);
    for (int i = 0; i < LINES; i++) {
        // Looked up once per line, so the look and the press below refer to the same entry.
        const char* e = line_entry(b, i);
        const ControlBox l = line_box(LINE, i);
        const auto look = [&](ControlState st) {
            if (!e) return;
            // The index alone is not enough: once another name is typed, the chosen line no longer
            // matches and loses its mark.
            if (*b.first_line + i == *b.selected && std::strncmp(b.name, e, b.name_size) == 0)
                p.fill(l, CouleurFond.WithAlpha(0.5f), 7.5f);
            if (lit(p, st)) p.outline(l, CouleurLigne, 7.5f);
            p.print(petitpetitchiffre, entry_text(e), LINE_TEXT.x, LINE_TEXT.y + LINE_STEP * i);
        };
        p.button(line_box(LINE_HIT, i), true, look, [&] {
            if (!e) return; // past the last entry: the press is taken, nothing chosen
            *b.selected = *b.first_line + i;
            // The index stored above is that of the entry, not of the line, so the mark moves with
            // the list when it scrolls. The name is cut to fit and is terminated.
            std::snprintf(b.name, b.name_size, "%s", e);
            named = true;
        });
    }
    const ControlBox& n = NAME_FIELD;
    const auto name_look = [&](ControlState st) {
        p.fill(n, CouleurConfig, 7.5f);
        if (lit(p, st)) p.outline(n, CouleurLigne, 7.5f);
        p.outline(n, CouleurLigne.WithAlpha(alpha_blinker), 7.5f, epaisseur_ligne_fader);
        p.print(petitchiffre, std::string_view(b.name, strnlen(b.name, b.name_size)), NAME_TEXT.x,
                NAME_TEXT.y);
    };
    // The field takes presses only while index_type is on; typing comes first and the press then
    // commits it.
    p.button(b.name_hit, index_type, name_look, [&] {
        char typed[maxchar_numeric + 1];
        // Copied out before the reset, which ends the numeric entry that the text is read from.
        typed_entry_text(typed);
        reset_numeric_entry();
        index_type = false;
        // By now the entry is cleared and typing has ended, so a refused name must be typed again;
        // the former name stays.
        if (!b.take_typed(typed)) return;
        std::snprintf(b.name, b.name_size, "%s", typed);
        named = true;
    });
    for (const ScrollButton& s : scroll_buttons) {
        // held: one line a fast tick, no fresh press needed
        if (p.clicking() && mouse_button == 1 && p.over(s.hit)) {
            // A step out of range is dropped, so the list stops at 0 and at LAST_FIRST_LINE.
            const int next = *b.first_line + s.step;
            if (next >= 0 && next <= LAST_FIRST_LINE) *b.first_line = next;
        }
        p.draw([&] {
            const int cx = p.x + s.centre.x, cy = p.y + s.centre.y;
            gfx::circle_fill(cx, cy, 12, p.focused && p.over(s.hit) ? CouleurSurvol : CouleurFond);
            gfx::circle_outline(cx, cy, 12, CouleurLigne);
        });
        p.print(petitchiffre, s.sign, s.label.x, s.label.y);
    }
    return named;
}

// Gives GLOBAL and the part flags the same value in one go, so the button cannot say GLOBAL over
// parts left behind by an earlier choice.
void set_part_flags(bool global) {
    index_save_global_is = global;
    set_all_saves_indexes_at(global);
}

// What each kind of name allows: export, import (ASCII, Morvenal, ALQ, PDF).
constexpr bool kind_exports[4] = {true, false, false, true}, kind_imports[4] = {true, true, true, false};
void buttons_from_kind() {
    // A kind outside 0 to 3 leaves both buttons as they were. Kind 3 allows export alone, kind 1
    // import alone, kind 0 both.
    const int k = index_export_choice;
    if (k < 0 || k > 3) return;
    enable_export = kind_exports[k];
    enable_import = kind_imports[k];
}
constexpr Point KIND_TEXT{150, 375};

// Window 900.
constexpr ControlBox REPORT_BODY{0, 0, 350, 160};
// The view starts at 245 at the furthest and shows ten lines, so the last index read is 254; the
// report arrays must reach that far.
constexpr int REPORT_SHOWN = 10, REPORT_LAST_FIRST = 245, REPORT_STEP = 5;
const Button report_buttons[2] = {{{290, 76, 50, 20}, {300, 90}, "line -"},
                                  {{290, 106, 50, 20}, {300, 120}, "line +"}};

} // namespace

void select_every_show_part() { set_part_flags(true); }

namespace {
// A column table of part toggles from the Panel's origin; a press flips its flag, then
// `flipped` runs.
template <size_t N, class Flipped>
void part_toggles(const Panel& p, const Column (&columns)[N], bool* flags, const char* (*label)(int flag),
                  Flipped&& flipped) {
    // N comes from the table passed in, so the same code serves three show-part columns and two
    // PDF columns; `flags` and `label` must cover 12 times N entries.
    for (const Column& c : columns)
        for (int r = 0; r < ROWS; r++) {
            const int flag = c.first_flag + r, by = ROW_STEP * r;
            const auto look = [&](ControlState) {
                const ControlBox box{c.box_x, by, BOX, BOX};
                if (flags[flag]) p.fill(box, CouleurFader);
                p.outline(box, CouleurLigne);
                p.print(petitpetitchiffre, label(flag), c.box_x + LABEL_DX, by + 10);
            };
            // The flag is flipped before `flipped` runs, so the callback sees the new state.
            p.button(row_hit(c, r), true, look, [&] {
                flags[flag] = !flags[flag];
                flipped();
            });
        }
}

// ---- show-part selector: GLOBAL or CHOICE, and the parts ----
void part_selector_pass(const Panel& p) {
    const ControlBox& g = GLOBAL_BUTTON;
    const auto look = [&](ControlState st) {
        if (lit(p, st)) p.fill(g, CouleurSurvol, 7.5f);
        // Drawn over the hover fill. In CHOICE its alpha follows the blinker, which lets the hover
        // colour through as it fades.
        p.fill(g, index_save_global_is ? CouleurFader : CouleurBlind.WithAlpha(alpha_blinker), 7.5f);
        p.print(petitchiffre, index_save_global_is ? "GLOBAL" : "CHOICE", GLOBAL_LABEL.x, GLOBAL_LABEL.y);
        p.outline(g, CouleurLigne, 7.5f);
    };
    // A press changes all the parts along with the button, so a hand-made choice is lost unless it
    // was recorded in a preset.
    p.button(g, true, look, [] { set_part_flags(!index_save_global_is); });
    // Flipping any part leaves GLOBAL, even when the flip happens to turn the last missing part
    // back on.
    part_toggles(
        p, part_columns, specify_who_to_save_load, [](int f) { return show_part_label[f]; },
        [] { index_save_global_is = false; });
}

// ---- personal presets: a press records, clears or calls one ----
void preset_pressed(int i) {
    // Record is tested before clear, so if both modes are armed the press records and the clear
    // mode stays armed.
    if (index_do_dock) {
        for (int j = 0; j < NB_SAVE_FLAGS; j++)
            preset_specify_who_to_save_load[j][i] = specify_who_to_save_load[j];
        // Disarmed after one use; otherwise the next press would record again instead of calling
        // the preset.
        index_do_dock = false;
        status_printf("Recorded Personnal Save-Load Preset %d", i + 1);
    } else if (index_main_clear) {
        // The first index is the part and the second the preset, so clearing one preset walks all
        // the parts and touches one cell in each.
        for (auto& flags : preset_specify_who_to_save_load) flags[i] = false;
        index_main_clear = false;
        status_printf("Cleared Personnal Save-Load Preset %d", i + 1);
    } else {
        for (int j = 0; j < NB_SAVE_FLAGS; j++)
            specify_who_to_save_load[j] = preset_specify_who_to_save_load[j][i];
        // A called preset counts as a choice, even if it holds every part.
        index_save_global_is = false;
        status_printf("Called Personnal Save-Load Preset %d", i + 1);
    }
}

void presets_pass(const Panel& p) {
    p.print(petitchiffre, "Personnal Presets:", PRESETS_TITLE.x, PRESETS_TITLE.y);
    for (int i = 0; i < NB_PRESETS; i++) {
        const ControlBox square{PRESET_STEP * i, 0, BOX, BOX, Edges::closed}; // it takes its borders too
        const auto look = [&](ControlState) {
            p.fill(square, *preset_colour[i]);
            p.outline(square, CouleurLigne.WithAlpha(0.5f));
        };
        // `i` is captured by value, so each square carries its own preset number; squares lie 20
        // pixels apart, the third at 40.
        p.button(square, true, look, [i] { preset_pressed(i); });
    }
}

// ---- saves browser ----
void saves_pass(const Panel& p) {
    // The result is not needed: a show name has no kind to work out, unlike a name for import.
    browser_pass(p, saves_browser);
    command_button(p, SAVE_BUTTON, [] {
        // An empty name is filled in before the request is raised, so the save has a name to work
        // with.
        if (savefile_name[0] == '\0') std::snprintf(savefile_name, sizeof savefile_name, "unnamed");
        index_do_saveshow = true;
        index_ask_confirm = true;
    });
    command_button(p, LOAD_BUTTON, [] {
        // Without a name there is nothing to load, so neither the request nor the confirmation is
        // raised.
        if (savefile_name[0] == '\0') return;
        index_do_loadshow = true;
        index_ask_confirm = true;
    });
    command_button(p, RESET_BUTTON, [] {
        // Needs no name, since it concerns the show in use and not a file.
        index_do_resetshow = true;
        index_ask_confirm = true;
    });
}

// ---- import and export browser ----
void exchange_pass(const Panel& p) {
    // The type is checked when a line or a typed name was taken, not on every pass.
    if (browser_pass(p, import_browser)) check_import_type();
    p.print(petitpetitchiffre,
            std::string_view(string_typeexport_view,
                             strnlen(string_typeexport_view, sizeof string_typeexport_view)),
            KIND_TEXT.x, KIND_TEXT.y);
    p.print(petitpetitchiffre, "Name must have extension: ", 250, 170);
    p.print(petitchiffre, "Ascii: .asc .txt or .alq", 250, 185);
    p.print(petitchiffre, "PDF: .pdf", 250, 200);
    p.print(petitpetitchiffre, "Morvenal: no extension", 250, 215);
    // a press goes to the buttons the last painting showed
    if (p.painting()) buttons_from_kind();
    // A kind that cannot be exported gets no SAVE button at all, neither drawn nor pressed; LOAD
    // below follows the same rule.
    if (enable_export)
        command_button(p, SAVE_BUTTON, [] {
            index_do_export = true;
            index_ask_confirm = true;
        });
    if (enable_import)
        command_button(p, LOAD_BUTTON, [] {
            index_do_import = true;
            index_ask_confirm = true;
        });
}

// ---- PDF part selector ----
void pdf_selector_pass(const Panel& p) {
    // Shares the toggles of the show-part selector but passes an empty callback, as the PDF parts
    // have no GLOBAL state to leave.
    part_toggles(
        p, pdf_columns, specify_who_to_save_PDF, [](int f) { return pdf_sections[f].selector_label; }, [] {});
}
} // namespace

// ---- the window: its tab, the tab's pieces, the report toggle ----
void save_window_pass(Panel& p) {
    const ControlBox frame{0, 0, 420, 520};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, CouleurLigne, 15, triple_epaisseur_ligne_fader);
    // Goes over the plain outline at the same thickness, so the focus shows as a change of colour.
    if (p.focused) p.outline(frame, CouleurFader, 15, triple_epaisseur_ligne_fader);
    p.print(neuro, "SAVE", TITLE.x, TITLE.y);
    // A click pass ends here without the focus, before any control is tried; a painting pass goes
    // on and draws everything.
    if (p.clicking() && !p.focused) return;
    const auto tab_look = [&](ControlState) {
        const bool exchange = index_save_mode_export_or_binary;
        if (exchange) p.fill(TAB, CouleurSurvol, 5);
        p.print(petitchiffre, exchange ? "IMP-EXPORT" : "  BINARY", TAB_LABEL.x, TAB_LABEL.y);
    };
    p.button(TAB, true, tab_look,
             [] { index_save_mode_export_or_binary = !index_save_mode_export_or_binary; });
    // a press on the tab serves the pieces of the tab it opened
    if (!index_save_mode_export_or_binary) {
        part_selector_pass(piece_panel(p, SELECTOR));
        saves_pass(piece_panel(p, BROWSER));
        presets_pass(piece_panel(p, PRESETS));
    } else {
        // Read before the exchange browser runs, so a name chosen in this pass can bring up or
        // remove the selector from the next pass on.
        if (isPdf) pdf_selector_pass(piece_panel(p, SELECTOR));
        exchange_pass(piece_panel(p, BROWSER));
    }
    p.outline(TAB, CouleurLigne, 5, epaisseur_ligne_fader);
    const ControlBox& r = REPORT_TOGGLE;
    const auto report_look = [&](ControlState) {
        // The alpha is 1 or 0, so the fill vanishes when the report is off and the outline alone
        // remains.
        p.fill(r, CouleurSurvol.WithAlpha(index_show_save_load_report ? 1.0f : 0.0f), 5);
        p.outline(r, CouleurLigne, 5);
    };
    p.button(r, true, report_look, [] {
        index_show_save_load_report = !index_show_save_load_report;
        // Flags the change for the code that shows or hides the report window; nothing is opened
        // or closed here.
        there_is_change_on_show_save_state = true;
    });
    p.print(petitchiffre, "Show", 305, 440);
    p.print(petitchiffre, "Log", 315, 450);
}

// ---- window 900 ----
int Show_report_save_load(int x, int y) {
    const ControlBox& b = REPORT_BODY;
    gfx::rect_fill(x, y, b.w, b.h, CouleurFond, 15);
    gfx::rect_outline(x, y, b.w, b.h, CouleurLigne, 15, 3 * epaisseur_ligne_fader);
    if (window_has_focus(WINDOW_SAVE_REPORT))
        gfx::rect_outline(x, y, b.w, b.h, CouleurFader, 15, 3 * epaisseur_ligne_fader);
    // An out-of-range start goes back to the top and is not brought to the nearest limit: 300
    // becomes 0. This also keeps the indexes in the loop within 0 to 254.
    if (position_view_line < 0 || position_view_line > REPORT_LAST_FIRST) position_view_line = 0;
    char number[8];
    // Held over the whole loop, so the error marks and the texts of the ten lines belong together.
    std::unique_lock<std::mutex> report(report_lock()); // a save on another thread writes it
    for (int i = 0; i < REPORT_SHOWN; i++) {
        const int n = position_view_line + i;
        if (b_report_error[n])
            gfx::rect_fill(x + 5, y + 52 + 10 * i, 300, 12, gfx::Rgba::RED.WithAlpha(alpha_blinker), 5);
        std::snprintf(number, sizeof number, "%d", n);
        petitchiffre.Print(number, x + 5, y + 60 + 10 * i);
        petitchiffre.Print(std::string_view(string_save_load_report[n],
                                            strnlen(string_save_load_report[n], REPORT_LINE_SIZE)),
                           x + 30, y + 60 + 10 * i);
    }
    // Released as soon as the lines are drawn, so that a save waiting to write the report is not
    // held up by the buttons and titles.
    report.unlock();
    for (int k = 0; k < 2; k++) {
        const ControlBox& bb = report_buttons[k].box;
        gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurFond, 7.5f);
        // Names the report window, because the helper tests the focus of the save window by
        // default.
        if (over(x, y, bb, WINDOW_SAVE_REPORT)) {
            gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurSurvol, 7.5f);
            // Held: five lines a painted frame; the click is left for no one else to take.
            if (fresh_click()) {
                gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurFader, 7.5f);
                // The first button goes back, the second forward, and the limits below cut the
                // last step short: 243 + 5 = 248 becomes 245.
                position_view_line += k == 0 ? -REPORT_STEP : REPORT_STEP;
                if (position_view_line < 0) position_view_line = 0;
                if (position_view_line > REPORT_LAST_FIRST) position_view_line = REPORT_LAST_FIRST;
            }
        }
        gfx::rect_outline(x + bb.x, y + bb.y, bb.w, bb.h, CouleurLigne, 7.5f, epaisseur_ligne_fader);
        print(petitchiffre, report_buttons[k].text, x, y, report_buttons[k].label);
    }
    // These two texts come from fixed arrays, so their length is bounded by the array size in case
    // no terminator is found.
    petitchiffre.Print(std::string_view(mondirectory, strnlen(mondirectory, sizeof mondirectory)), x + 100,
                       y + 20);
    petitchiffre.Print(std::string_view(nomduspectacle, strnlen(nomduspectacle, sizeof nomduspectacle)),
                       x + 100, y + 35);
    return 0;
}

void show_report_once() {
    // Returns without painting when called from another thread, such as one doing a save, or when
    // the backend is not GL.
    if (!on_main_thread() || gfx::backend() != gfx::Backend::GL) return; // only a screen shows it
    Show_report_save_load(report_SL_X, report_SL_Y);
    // Puts the painted report on screen at once, without waiting for the next ordinary frame.
    gfx::refresh();
}
