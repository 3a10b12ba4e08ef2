// The configuration window (920): its frame, the tab row, the page flags and the panel that
// paints the chosen page with its title and SAVE CFG button. Main thread (paint pass); the
// open and close effects run under the window stack's lock.
#include "windows/storage/config_window.h"

#include <cstdio>

#include "control/arduino.h"
#include "windows/control/arduino_page.h"
#include "windows/control/midi_pages.h"
#include "core/tables/control.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "core/tables/faders.h"
#include "storage/settings/settings_files.h"
#include "core/tables/storage.h"
#include "windows/storage/config_controls.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

// Draws the configuration window and routes it to one of seven pages. config_general_menu paints
// the frame and tabs, turns a tab press into a page flag, then calls do_panel_config, which paints
// the page whose flag is set. One table row per page ties its flag, tab label, title, painter and
// writer together. The flags decide what is shown now, while config_page_is carries the choice
// from one opening to the next. The small box and text helpers at the end serve the pages
// themselves.
char string_title_panel_config[36] = "";

namespace {

// Joins two writers into one function that fits Page::save. It returns 0 whatever they report.
int save_dmx_files() {
    Save_my_dmx_conf();
    save_artnet_conf();
    return 0;
}

// The flag is a pointer to a global, so setting that global is enough to change the page. Row i is
// page i + 1, and adding a page means extending this table, panel_order and NB_CONFIG_PAGES
// together.
struct Page {
    bool* flag;
    const char* tab;
    const char* title; // nullptr: none
    void (*paint)(int x, int y);
    int (*save)(); // SAVE CFG; nullptr: no button
};
// Pages 1..7 by number.
const Page pages[NB_CONFIG_PAGES] = {
    {&index_config_dmx, "   dmx cfg", "DMX CONFIGURATION PANEL",
     [](int x, int y) { do_dmx_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, save_dmx_files},
    {&index_config_midi, "  midi cfg", nullptr,
     [](int x, int y) { do_midi_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, nullptr},
    {&index_config_network, "network cfg", "NETWORK/KBD",
     [](int x, int y) { do_network_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, save_network_settings},
    {&index_setup_gfx, "screen cfg", "SCREEN CONFIGURATION",
     [](int x, int y) { do_screen_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, nullptr},
    {&index_config_arduino, "arduino cfg", "ARDUINO CONFIGURATION",
     [](int x, int y) { do_arduino_config(x, y); }, nullptr},
    {&index_config_general, " GENERAL", "MAIN CONFIGURATION",
     [](int x, int y) { do_main_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, Save_onstart_Config},
    {&index_config_core, "  core cfg", "CORE CONFIGURATION",
     [](int x, int y) { do_core_config(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H); }, Save_Core_Config},
};
// The order in which the panel looks for a set flag.
constexpr int panel_order[NB_CONFIG_PAGES] = {1, 2, 5, 4, 3, 6, 7};

// Relative to the panel's origin, below the tabs; it ends at 810 by 280, inside the 830 by 290
// panel.
constexpr ControlBox SAVE_CFG{720, 250, 90, 30};

} // namespace

void reset_config_indexes() {
    for (const Page& p : pages) *p.flag = false;
}

// Besides the page flags it drops assignments still waiting for a control, so that they do not
// outlive the page on which they were begun.
void reset_indexes_conf() {
    reset_config_indexes();
    index_affect_dmxin = false;
    Midi_Faders_Affectation_Type = 0;
    Midi_Faders_Affectation_Mode = 0;
}

// When several flags are set, the first in panel_order wins: with 3 and 5 both set the answer is
// 5. The result is a page number, so subtract 1 to index `pages`.
int shown_config_page() {
    for (int n : panel_order)
        if (*pages[n - 1].flag) return n;
    return 0;
}

// The page remembered is the one shown.
void remember_config_page() {
    if (const int n = shown_config_page()) config_page_is = n;
}

void open_config_window() {
    // Old flags go first, since closing leaves them set and a leftover could win in panel_order.
    reset_config_indexes();
    // A remembered number outside 1 to 7 sets no flag, and the window then opens on an empty
    // panel.
    if (config_page_is >= 1 && config_page_is <= NB_CONFIG_PAGES) *pages[config_page_is - 1].flag = true;
}

void close_config_window() {
    // The assignments are cleared one by one instead of through reset_indexes_conf, which would
    // also clear the flags that remember_config_page reads below.
    index_affect_dmxin = false;
    Midi_Faders_Affectation_Type = 0;
    Midi_Faders_Affectation_Mode = 0;
    remember_config_page();
}

int do_panel_config(int x, int y) {
    gfx::rect_fill(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H, CouleurConfig, 15);
    gfx::rect_outline(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H, CouleurLigne, 15);
    const int n = shown_config_page();
    // With no page chosen, the background and outline are all that is drawn.
    if (n == 0) return 0;
    const Page& p = pages[n - 1];
    p.paint(x, y);
    // A page without a title prints none and leaves the former text in the buffer.
    if (p.title) {
        std::snprintf(string_title_panel_config, sizeof string_title_panel_config, "%s", p.title);
        petitchiffre.Print(string_title_panel_config, x + 20, y + 20);
    }
    if (!p.save) return 0;
    const ControlBox b{x + SAVE_CFG.x, y + SAVE_CFG.y, SAVE_CFG.w, SAVE_CFG.h};
    const auto look = [&](ControlState c) {
        gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFond.WithAlpha(0.5f), 15);
        // Placed from the panel's origin, not from the button, so moving SAVE_CFG means moving
        // this label too.
        petitchiffre.Print("SAVE CFG", x + 730, y + 270);
        if (window_has_focus(WINDOW_CONFIG) && c.over)
            gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLevel, 15);
        if (c.clicked) gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurLevel, 15);
    };
    if (widget_button(b, window_has_focus(WINDOW_CONFIG), look))
        p.save(); // each writer reports its own outcome
    return 0;
}

int config_general_menu() {
    const int x = window_cfgX, y = window_cfgY;
    gfx::rect_fill(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H + CONFIG_TABS_H, CouleurConfig, 15);
    gfx::rect_outline(x, y, CONFIG_WINDOW_W, CONFIG_PANEL_H + CONFIG_TABS_H,
                      window_has_focus(WINDOW_CONFIG) ? CouleurBlind : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    for (int i = 0; i < NB_CONFIG_PAGES; i++) {
        // The last tab ends at x + 790. Tabs reach y + 45 while the panel starts at y + 40, so the
        // panel, painted later, goes over their lowest 5 pixels.
        const ControlBox tab{x + 100 + 100 * i, y + 5, 90, 40};
        const auto look = [&](ControlState) {
            gfx::rect_fill(tab.x, tab.y, tab.w, tab.h, CouleurBleuProcedure.WithAlpha(0.8f), 7.5f);
            // The highlight follows config_page_is, whereas the panel follows the flags; code that
            // sets a flag directly should call remember_config_page to bring them together.
            if (config_page_is == i + 1) gfx::rect_fill(tab.x, tab.y, tab.w, tab.h, CouleurSurvol, 7.5f);
            neuromoyen.Print(pages[i].tab, tab.x + 5, y + 30);
        };
        if (widget_button(tab, window_has_focus(WINDOW_CONFIG), look)) {
            // Clears before setting, so exactly one page flag is left whatever was set before.
            reset_indexes_conf();
            *pages[i].flag = true;
            config_page_is = i + 1;
        }
    }
    // Painted after the tabs, so a tab press shows its page in the same frame.
    return do_panel_config(x, y + CONFIG_TABS_H);
}

// ---- value boxes ----
bool config_box(int px, int py, const ControlBox& b, Rgba hover, float alpha) {
    gfx::rect_fill(px + b.x, py + b.y, b.w, b.h, CouleurFond.WithAlpha(alpha), 7.5f);
    // The box is already filled here; without the focus or the pointer there is no outline and the
    // click is not asked for.
    if (!window_has_focus(WINDOW_CONFIG) || !b.over(px, py)) return false;
    gfx::rect_outline(px + b.x, py + b.y, b.w, b.h, hover, 7.5f, epaisseur_ligne_fader);
    return fresh_click();
}

// Uses the same geometry as config_box, so called after it with the same box it covers it exactly.
void config_flash(int px, int py, const ControlBox& b, Rgba c) {
    gfx::rect_fill(px + b.x, py + b.y, b.w, b.h, c, 7.5f);
}

void config_text(int px, int py, int dx, int dy, const std::string& text) {
    petitchiffre.Print(text, px + dx, py + dy);
}

void config_heading(int px, int py, int dx, int dy, const char* text, int end_dx, int uy) {
    petitchiffre.Print(text, px + dx, py + dy);
    gfx::line(px + dx, py + uy, px + end_dx, py + uy, CouleurLigne);
}
