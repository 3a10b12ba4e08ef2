// The save window (915): tabs, the show-part selector, the personal presets, the saves browser
// and the import and export browser with the PDF part selector; and the save/load report
// window (900). Painters run in the main thread, the click logic in the fast input tick; both
// read one geometry table per piece, so what is drawn is what is hit.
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

int position_view_line = 0;

namespace {

struct Point {
    int x, y;
};

// Strictly inside (the boxes' edges are open), and only for the window that has the focus.
bool over(int x, int y, const ControlBox& b, int id = WINDOW_SAVE) {
    return window_has_focus(id) && b.over(x, y);
}
bool clicked(int x, int y, const ControlBox& b) { return fresh_click() && over(x, y, b); }
void print(gfx::TextRenderer& font, std::string_view text, int x, int y, Point at) {
    font.Print(text, x + at.x, y + at.y);
}
std::string_view entry_text(const char* e) { return {e, strnlen(e, LISTED_FILE_NAME_SIZE)}; }

// ---- window frame ----
constexpr ControlBox TAB{310, 15, 100, 20};
constexpr Point TAB_LABEL{325, 30}, TITLE{110, 30};
constexpr ControlBox REPORT_TOGGLE{300, 430, 70, 25};
constexpr Point SELECTOR{30, 50}, PRESETS{300, 270}, BROWSER{20, 85};

// ---- show-part selector (origin: window + SELECTOR) ----
constexpr ControlBox GLOBAL_BUTTON{170, -35, 70, 20};
constexpr Point GLOBAL_LABEL{180, -20};
constexpr int ROWS = 12, ROW_STEP = 15, BOX = 10, LABEL_DX = 20;
struct Column {
    int box_x, first_flag;
    ControlBox hit; // relative to the box of row 0; column 1 takes its label's start too
};
constexpr Column part_columns[3] = {
    {0, 0, {0, 0, 50, 15}}, {110, 12, {110, 0, 10, 10}}, {240, 24, {240, 0, 10, 10}}};
constexpr Column pdf_columns[2] = {{0, 0, {0, 0, 10, 10}}, {190, 12, {190, 0, 10, 10}}};
ControlBox row_hit(const Column& c, int r) { return {c.hit.x, c.hit.y + ROW_STEP * r, c.hit.w, c.hit.h}; }

template <size_t N>
void paint_toggles(int x, int y, const Column (&columns)[N], const bool* flags,
                   const char* (*label)(int flag)) {
    for (const Column& c : columns)
        for (int r = 0; r < ROWS; r++) {
            const int flag = c.first_flag + r, by = y + ROW_STEP * r;
            if (flags[flag]) gfx::rect_fill(x + c.box_x, by, BOX, BOX, CouleurFader);
            gfx::rect_outline(x + c.box_x, by, BOX, BOX, CouleurLigne);
            petitpetitchiffre.Print(label(flag), x + c.box_x + LABEL_DX, by + 10);
        }
}
// The flag whose hit area holds a fresh click, or -1.
template <size_t N> int clicked_toggle(int x, int y, const Column (&columns)[N]) {
    for (const Column& c : columns)
        for (int r = 0; r < ROWS; r++)
            if (clicked(x, y, row_hit(c, r))) return c.first_flag + r;
    return -1;
}

// ---- personal presets (origin: window + PRESETS) ----
constexpr int NB_PRESETS = 4, PRESET_STEP = 20;
constexpr Point PRESETS_TITLE{-15, -15};
const Rgba* const preset_colour[NB_PRESETS] = {&CouleurBlind, &CouleurBleuProcedure, &CouleurGreen,
                                               &CouleurYellowFgroup};

// ---- the two browsers (origin: window + BROWSER) ----
constexpr ControlBox LIST_BACK{0, 155, 245, 185};
constexpr int LINES = 8, LINE_STEP = 20;
constexpr ControlBox LINE{5, 175, 200, 20}, LINE_HIT{5, 175, 150, 15};
constexpr Point LINE_TEXT{10, 185}, LIST_TITLE{10, 170};
constexpr ControlBox NAME_FIELD{5, 347, 240, 30};
constexpr Point NAME_TEXT{10, 365};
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
constexpr Button SAVE_BUTTON{{40, 390, 70, 30}, {55, 410}, "SAVE"},
    LOAD_BUTTON{{140, 390, 70, 30}, {155, 410}, "LOAD"},
    RESET_BUTTON{{280, 390, 70, 30}, {295, 410}, "RESET"};
ControlBox line_box(const ControlBox& b, int i) { return {b.x, b.y + LINE_STEP * i, b.w, b.h}; }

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
    if (std::strcmp(typed, "..") == 0 || name_is_one_folder_entry(typed, IMPORT_FILE_NAME_SIZE)) return true;
    status_printf(">> File name refused: %s", typed);
    return false;
}

const Browser saves_browser{"Content of SAVES folder:", list_save_files,     &line_save,
                            &savefile_selected,         NB_LISTED_FILES - 1, savefile_name,
                            sizeof savefile_name,       NAME_FIELD,          take_show_name};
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

void paint_button(int x, int y, const Button& b) {
    gfx::rect_fill(x + b.box.x, y + b.box.y, b.box.w, b.box.h,
                   over(x, y, b.box) ? CouleurSurvol : CouleurFond, 7.5f);
    gfx::rect_outline(x + b.box.x, y + b.box.y, b.box.w, b.box.h, CouleurLigne, 7.5f);
    print(petitchiffre, b.text, x, y, b.label);
}

void paint_browser(const Browser& b, int x, int y) {
    gfx::rect_fill(x + LIST_BACK.x, y + LIST_BACK.y, LIST_BACK.w, LIST_BACK.h, CouleurConfig.WithAlpha(0.7f),
                   15);
    print(petitchiffre, b.title, x, y, LIST_TITLE);
    for (int i = 0; i < LINES; i++) {
        const char* e = line_entry(b, i);
        if (!e) continue;
        const ControlBox l = line_box(LINE, i);
        if (*b.first_line + i == *b.selected && std::strncmp(b.name, e, b.name_size) == 0)
            gfx::rect_fill(x + l.x, y + l.y, l.w, l.h, CouleurFond.WithAlpha(0.5f), 7.5f);
        if (over(x, y, line_box(LINE_HIT, i)))
            gfx::rect_outline(x + l.x, y + l.y, l.w, l.h, CouleurLigne, 7.5f);
        petitpetitchiffre.Print(entry_text(e), x + LINE_TEXT.x, y + LINE_TEXT.y + LINE_STEP * i);
    }
    const ControlBox& n = NAME_FIELD;
    gfx::rect_fill(x + n.x, y + n.y, n.w, n.h, CouleurConfig, 7.5f);
    if (over(x, y, b.name_hit)) gfx::rect_outline(x + n.x, y + n.y, n.w, n.h, CouleurLigne, 7.5f);
    gfx::rect_outline(x + n.x, y + n.y, n.w, n.h, CouleurLigne.WithAlpha(alpha_blinker), 7.5f,
                      epaisseur_ligne_fader);
    petitchiffre.Print(std::string_view(b.name, strnlen(b.name, b.name_size)), x + NAME_TEXT.x,
                       y + NAME_TEXT.y);
    for (const ScrollButton& s : scroll_buttons) {
        gfx::circle_fill(x + s.centre.x, y + s.centre.y, 12, over(x, y, s.hit) ? CouleurSurvol : CouleurFond);
        gfx::circle_outline(x + s.centre.x, y + s.centre.y, 12, CouleurLigne);
        print(petitchiffre, s.sign, x, y, s.label);
    }
}

// Lines, name field and scroll buttons; true when a line or the name changed the name.
bool browser_logic(const Browser& b, int x, int y) {
    if (!window_has_focus(WINDOW_SAVE)) return false;
    for (int i = 0; i < LINES; i++) {
        if (!clicked(x, y, line_box(LINE_HIT, i))) continue;
        take_click();
        const char* e = line_entry(b, i);
        if (!e) return false; // past the last entry: no click
        *b.selected = *b.first_line + i;
        std::snprintf(b.name, b.name_size, "%s", e);
        return true;
    }
    if (clicked(x, y, b.name_hit) && index_type) {
        take_click();
        char typed[maxchar_numeric + 1];
        typed_entry_text(typed);
        reset_numeric_entry();
        index_type = false;
        if (!b.take_typed(typed)) return false;
        std::snprintf(b.name, b.name_size, "%s", typed);
        return true;
    }
    // Held: one line a fast tick, no fresh click needed.
    if (mouse_button == 1)
        for (const ScrollButton& s : scroll_buttons)
            if (over(x, y, s.hit)) {
                const int next = *b.first_line + s.step;
                if (next >= 0 && next <= LAST_FIRST_LINE) *b.first_line = next;
            }
    return false;
}

void set_part_flags(bool global) {
    index_save_global_is = global;
    set_all_saves_indexes_at(global);
}

// What each kind of name allows: export, import (ASCII, Morvenal, ALQ, PDF).
constexpr bool kind_exports[4] = {true, false, false, true}, kind_imports[4] = {true, true, true, false};
void buttons_from_kind() {
    const int k = index_export_choice;
    if (k < 0 || k > 3) return;
    enable_export = kind_exports[k];
    enable_import = kind_imports[k];
}
constexpr Point KIND_TEXT{150, 375};

// Window 900.
constexpr ControlBox REPORT_BODY{0, 0, 350, 160};
constexpr int REPORT_SHOWN = 10, REPORT_LAST_FIRST = 245, REPORT_STEP = 5;
const Button report_buttons[2] = {{{290, 76, 50, 20}, {300, 90}, "line -"},
                                  {{290, 106, 50, 20}, {300, 120}, "line +"}};

} // namespace

void select_every_show_part() { set_part_flags(true); }

// ---- show-part selector ----
int selecteur_binary_save_solo_global(int x, int y) {
    const ControlBox& g = GLOBAL_BUTTON;
    if (over(x, y, g)) gfx::rect_fill(x + g.x, y + g.y, g.w, g.h, CouleurSurvol, 7.5f);
    if (index_save_global_is)
        gfx::rect_fill(x + g.x, y + g.y, g.w, g.h, CouleurFader, 7.5f);
    else
        gfx::rect_fill(x + g.x, y + g.y, g.w, g.h, CouleurBlind.WithAlpha(alpha_blinker), 7.5f);
    print(petitchiffre, index_save_global_is ? "GLOBAL" : "CHOICE", x, y, GLOBAL_LABEL);
    gfx::rect_outline(x + g.x, y + g.y, g.w, g.h, CouleurLigne, 7.5f);
    paint_toggles(x, y, part_columns, specify_who_to_save_load, [](int f) { return show_part_label[f]; });
    return 0;
}

int do_logical_selecteur_binary_save_solo_global(int x, int y) {
    if (clicked(x, y, GLOBAL_BUTTON)) {
        set_part_flags(!index_save_global_is);
        take_click();
        return 0;
    }
    const int flag = clicked_toggle(x, y, part_columns);
    if (flag >= 0) {
        specify_who_to_save_load[flag] = !specify_who_to_save_load[flag];
        index_save_global_is = false;
        take_click();
    }
    return 0;
}

// ---- personal presets ----
int choose_personnal_preset_binary_save_load(int x, int y) {
    print(petitchiffre, "Personnal Presets:", x, y, PRESETS_TITLE);
    for (int i = 0; i < NB_PRESETS; i++) {
        gfx::rect_fill(x + PRESET_STEP * i, y, BOX, BOX, *preset_colour[i]);
        gfx::rect_outline(x + PRESET_STEP * i, y, BOX, BOX, CouleurLigne.WithAlpha(0.5f));
    }
    return 0;
}

int do_logical_choose_personnal_preset_binary_save_load(int x, int y) {
    if (!window_has_focus(WINDOW_SAVE) || !fresh_click()) return 0;
    const int mx = ui_mouse_x() - x, my = ui_mouse_y() - y;
    for (int i = 0; i < NB_PRESETS; i++) {
        // These squares take their borders too.
        if (mx < PRESET_STEP * i || mx > PRESET_STEP * i + BOX || my < 0 || my > BOX) continue;
        if (index_do_dock) {
            for (int j = 0; j < NB_SAVE_FLAGS; j++)
                preset_specify_who_to_save_load[j][i] = specify_who_to_save_load[j];
            index_do_dock = false;
            status_printf("Recorded Personnal Save-Load Preset %d", i + 1);
        } else if (index_main_clear) {
            for (auto& flags : preset_specify_who_to_save_load) flags[i] = false;
            index_main_clear = false;
            status_printf("Cleared Personnal Save-Load Preset %d", i + 1);
        } else {
            for (int j = 0; j < NB_SAVE_FLAGS; j++)
                specify_who_to_save_load[j] = preset_specify_who_to_save_load[j][i];
            index_save_global_is = false;
            status_printf("Called Personnal Save-Load Preset %d", i + 1);
        }
        take_click();
        return 0;
    }
    return 0;
}

// ---- saves browser ----
int deroule_repertoire_classical_save(int x, int y, const char*) {
    paint_browser(saves_browser, x, y);
    for (const Button* b : {&SAVE_BUTTON, &LOAD_BUTTON, &RESET_BUTTON}) paint_button(x, y, *b);
    return 0;
}

int do_logical_deroule_repertoire_classical_save(int x, int y, const char*) {
    browser_logic(saves_browser, x, y);
    if (!window_has_focus(WINDOW_SAVE)) return 0;
    if (clicked(x, y, SAVE_BUTTON.box)) {
        if (savefile_name[0] == '\0') std::snprintf(savefile_name, sizeof savefile_name, "unnamed");
        index_do_saveshow = true;
        index_ask_confirm = true;
        take_click();
    } else if (clicked(x, y, LOAD_BUTTON.box)) {
        if (savefile_name[0] != '\0') {
            index_do_loadshow = true;
            index_ask_confirm = true;
        }
        take_click();
    } else if (clicked(x, y, RESET_BUTTON.box)) {
        index_do_resetshow = true;
        index_ask_confirm = true;
        take_click();
    }
    return 0;
}

// ---- import and export browser ----
int deroule_repertoire_export_import(int x, int y, const char*) {
    paint_browser(import_browser, x, y);
    petitpetitchiffre.Print(std::string_view(string_typeexport_view,
                                             strnlen(string_typeexport_view, sizeof string_typeexport_view)),
                            x + KIND_TEXT.x, y + KIND_TEXT.y);
    petitpetitchiffre.Print("Name must have extension: ", x + 250, y + 170);
    petitchiffre.Print("Ascii: .asc .txt or .alq", x + 250, y + 185);
    petitchiffre.Print("PDF: .pdf", x + 250, y + 200);
    petitpetitchiffre.Print("Morvenal: no extension", x + 250, y + 215);
    buttons_from_kind();
    if (enable_export) paint_button(x, y, SAVE_BUTTON);
    if (enable_import) paint_button(x, y, LOAD_BUTTON);
    return 0;
}

int do_logical_deroule_repertoire_export_import(int x, int y, const char*) {
    if (browser_logic(import_browser, x, y)) check_import_type();
    if (!window_has_focus(WINDOW_SAVE)) return 0;
    if (enable_export && clicked(x, y, SAVE_BUTTON.box)) {
        index_do_export = true;
        index_ask_confirm = true;
        take_click();
    } else if (enable_import && clicked(x, y, LOAD_BUTTON.box)) {
        index_do_import = true;
        index_ask_confirm = true;
        take_click();
    }
    return 0;
}

// ---- PDF part selector ----
int selecteur_PDF_save_solo_global(int x, int y) {
    paint_toggles(x, y, pdf_columns, specify_who_to_save_PDF,
                  [](int f) { return pdf_sections[f].selector_label; });
    return 0;
}

int do_logical_selecteur_PDF_save_solo_global(int x, int y) {
    const int flag = clicked_toggle(x, y, pdf_columns);
    if (flag >= 0) {
        specify_who_to_save_PDF[flag] = !specify_who_to_save_PDF[flag];
        take_click();
    }
    return 0;
}

// ---- the window ----
namespace {
// The pieces of each tab, at their places in the window, in paint and click order.
struct Piece {
    Point at;
    int (*paint)(int, int);
    int (*logic)(int, int);
    bool only_for_pdf;
};
const Piece tab_pieces[2][3] = {
    {{SELECTOR, selecteur_binary_save_solo_global, do_logical_selecteur_binary_save_solo_global, false},
     {BROWSER, [](int x, int y) { return deroule_repertoire_classical_save(x, y, "saves"); },
      [](int x, int y) { return do_logical_deroule_repertoire_classical_save(x, y, "saves"); }, false},
     {PRESETS, choose_personnal_preset_binary_save_load, do_logical_choose_personnal_preset_binary_save_load,
      false}},
    {{SELECTOR, selecteur_PDF_save_solo_global, do_logical_selecteur_PDF_save_solo_global, true},
     {BROWSER, [](int x, int y) { return deroule_repertoire_export_import(x, y, "import_export"); },
      [](int x, int y) { return do_logical_deroule_repertoire_export_import(x, y, "import_export"); }, false},
     {}},
};
} // namespace

int Save_Menu(int x, int y) {
    gfx::rect_fill(x, y, 420, 520, CouleurFond, 15);
    gfx::rect_outline(x, y, 420, 520, CouleurLigne, 15, triple_epaisseur_ligne_fader);
    if (window_has_focus(WINDOW_SAVE))
        gfx::rect_outline(x, y, 420, 520, CouleurFader, 15, triple_epaisseur_ligne_fader);
    print(neuro, "SAVE", x, y, TITLE);
    const bool exchange = index_save_mode_export_or_binary;
    if (exchange) gfx::rect_fill(x + TAB.x, y + TAB.y, TAB.w, TAB.h, CouleurSurvol, 5);
    print(petitchiffre, exchange ? "IMP-EXPORT" : "  BINARY", x, y, TAB_LABEL);
    for (const Piece& p : tab_pieces[exchange])
        if (p.paint && (!p.only_for_pdf || isPdf)) p.paint(x + p.at.x, y + p.at.y);
    gfx::rect_outline(x + TAB.x, y + TAB.y, TAB.w, TAB.h, CouleurLigne, 5, epaisseur_ligne_fader);
    const ControlBox& r = REPORT_TOGGLE;
    gfx::rect_fill(x + r.x, y + r.y, r.w, r.h,
                   CouleurSurvol.WithAlpha(index_show_save_load_report ? 1.0f : 0.0f), 5);
    gfx::rect_outline(x + r.x, y + r.y, r.w, r.h, CouleurLigne, 5);
    petitchiffre.Print("Show", x + 305, y + 440);
    petitchiffre.Print("Log", x + 315, y + 450);
    return 0;
}

int do_logical_Save_Menu(int x, int y) {
    if (!window_has_focus(WINDOW_SAVE)) return 0;
    if (clicked(x, y, TAB)) {
        index_save_mode_export_or_binary = !index_save_mode_export_or_binary;
        take_click();
    }
    for (const Piece& p : tab_pieces[index_save_mode_export_or_binary])
        if (p.logic && (!p.only_for_pdf || isPdf)) p.logic(x + p.at.x, y + p.at.y);
    if (clicked(x, y, REPORT_TOGGLE)) {
        index_show_save_load_report = !index_show_save_load_report;
        there_is_change_on_show_save_state = true;
        take_click();
    }
    return 0;
}

// ---- window 900 ----
int Show_report_save_load(int x, int y) {
    const ControlBox& b = REPORT_BODY;
    gfx::rect_fill(x, y, b.w, b.h, CouleurFond, 15);
    gfx::rect_outline(x, y, b.w, b.h, CouleurLigne, 15, 3 * epaisseur_ligne_fader);
    if (window_has_focus(WINDOW_SAVE_REPORT))
        gfx::rect_outline(x, y, b.w, b.h, CouleurFader, 15, 3 * epaisseur_ligne_fader);
    if (position_view_line < 0 || position_view_line > REPORT_LAST_FIRST) position_view_line = 0;
    char number[8];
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
    report.unlock();
    for (int k = 0; k < 2; k++) {
        const ControlBox& bb = report_buttons[k].box;
        gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurFond, 7.5f);
        if (over(x, y, bb, WINDOW_SAVE_REPORT)) {
            gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurSurvol, 7.5f);
            // Held: five lines a painted frame; the click is left for no one else to take.
            if (fresh_click()) {
                gfx::rect_fill(x + bb.x, y + bb.y, bb.w, bb.h, CouleurFader, 7.5f);
                position_view_line += k == 0 ? -REPORT_STEP : REPORT_STEP;
                if (position_view_line < 0) position_view_line = 0;
                if (position_view_line > REPORT_LAST_FIRST) position_view_line = REPORT_LAST_FIRST;
            }
        }
        gfx::rect_outline(x + bb.x, y + bb.y, bb.w, bb.h, CouleurLigne, 7.5f, epaisseur_ligne_fader);
        print(petitchiffre, report_buttons[k].text, x, y, report_buttons[k].label);
    }
    petitchiffre.Print(std::string_view(mondirectory, strnlen(mondirectory, sizeof mondirectory)), x + 100,
                       y + 20);
    petitchiffre.Print(std::string_view(nomduspectacle, strnlen(nomduspectacle, sizeof nomduspectacle)),
                       x + 100, y + 35);
    return 0;
}

void show_report_once() {
    if (!on_main_thread() || gfx::backend() != gfx::Backend::GL) return; // only a screen shows it
    Show_report_save_load(report_SL_X, report_SL_Y);
    gfx::refresh();
}
