// The screen page of the configuration window: size and full screen for the next start, the
// window position record, the colour themes and the user colours taken from the colour mixer.
// Main thread, inside the window's paint pass.
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

#include "core/typed_number.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "windows/storage/config_controls.h"
#include "windows/storage/config_window.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "core/typed_entry.h"
#include "core/command_hook.h"
#include "ui/widgets.h"
#include "ui/panel.h"

// Paints the screen page and acts on its clicks in the same pass. do_screen_config draws three
// framed columns and then runs one section for each. The sections hand a box and a drawing lambda
// to widget_button and, when it returns true, write straight into the shared globals for size,
// position and colour. One table of pointers drives both the recording and the reloading of window
// positions, so the two directions use the same slots. The colour mixer is read at the end of the
// themes section, after the swatches have had their chance to change the selection.
bool index_specify_size = false, index_set_pos = false, receive_from_trichro = false;
int index_color_user_selected = 0;
char descriptif_colors_user_conf[32] = "";
int XGConfig = 670, YGConfig = 250;

namespace {
void print(int x, int y, int dx, int dy, const char* t) { petitchiffre.Print(t, x + dx, y + dy); }

// A 55 x 15 toggle: lit while on, hovered in CouleurSurvol; true on a fresh click in its hit area,
// which is taken.
bool toggle_box(int x, int y, int bx, int by, const ControlBox& hit, bool on) {
    const auto look = [&](ControlState c) {
        gfx::rect_fill(x + bx, y + by, 55, 15, CouleurFond.WithAlpha(0.5f), 5);
        if (window_has_focus(WINDOW_CONFIG) && c.over)
            gfx::rect_fill(x + bx, y + by, 55, 15, CouleurSurvol, 5);
        // `on` is the state the caller read before this press, so in the frame of a click it is
        // still the old one; the fill below lights the box in that frame whichever way the switch
        // goes.
        if (on) gfx::rect_fill(x + bx, y + by, 55, 15, CouleurFader, 5);
        if (c.clicked) gfx::rect_fill(x + bx, y + by, 55, 15, CouleurFader, 5); // the frame of the click
    };
    // The hit box is given apart from the drawn box, both relative to the page origin, so a caller
    // can make the sensitive area larger than what is seen.
    return widget_button({x + hit.x, y + hit.y, hit.w, hit.h}, window_has_focus(WINDOW_CONFIG), look);
}
// A 65 x 30 entry field; true on a fresh click while it is unlocked, which is taken.
bool entry_field(int x, int y, int fx, int fy, bool unlocked) {
    const ControlBox b{x + fx, y + fy, 65, 30};
    const auto look = [&](ControlState c) {
        gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFond.WithAlpha(0.5f), 7.5f);
        if (window_has_focus(WINDOW_CONFIG) && c.over)
            gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 7.5f);
    };
    // The lock goes into the enabling argument together with the focus, while the field is drawn
    // by the same lambda in both states.
    return widget_button(b, window_has_focus(WINDOW_CONFIG) && unlocked, look);
}

// Ties places in windows_position to live variables. With an x, `first` holds x and `first + 1`
// holds y: the patch window uses 2 and 3. With a null x, y sits at `first` itself, so YFader uses
// 15 alone.
struct Slot {
    int first;
    int *x, *y; // y only for slot 15
};
// The numbers are the layout of windows_position: changing one makes positions recorded earlier
// land in other windows. Indexes 0, 1 and 14 are not touched by this table, and the highest used
// is 37, so the array needs at least 38 entries.
const Slot record[] = {
    {2, &xpatch_window, &ypatch_window},
    {4, &xtime_window, &ytime_window},
    {6, &xseq_window, &yseq_window},
    {8, &xtrichro_window, &ytrichro_window},
    {10, &xnum_window, &ynum_window},
    {12, &videoX, &videoY},
    {15, nullptr, &YFader},
    {16, &XAudio, &YAudio},
    {18, &XGConfig, &YGConfig},
    {20, &XConfirm, &YConfirm},
    {22, &grider_window_x, &grider_window_y},
    {24, &x_plot, &y_plot},
    {26, &window_cfgX, &window_cfgY},
    {28, &Xwizard, &Ywizard},
    {30, &xMinifaders, &yMinifaders},
    {32, &Xchasers, &Ychasers},
    {34, &xmover_window, &ymover_window},
    {36, &X_gui_Remoxa, &Y_gui_Remoxa},
};

// Ordered by the value of config_color_style_is, which themes_section compares with the row
// number.
const char* const theme_labels[NB_COLOUR_THEMES] = {"Black 70's", "Classic Grey", "Electric Night",
                                                    "Discrete",   "Matrix",       "User Colors :"};
// Indexed by user colour number, in step with couleurs_user and CouleurUser; NB_LIVE_COLOURS must
// not exceed these 12 names.
const char* const colour_roles[12] = {"Background",    "Lines",  "Fader",     "Selected",
                                      "On mouse over", "Levels", "Selection", "Back levels",
                                      "Blind",         "Lock",   "Config",    "Procedure"};

// Accepts the typed number if it reaches `least`. Otherwise the value stays and so does the typed
// entry: 800 typed for a width with least 1024 gives the message and changes nothing.
void take_typed_size(int& value, int least, const char* refusal) {
    const int v = typed_integer();
    if (v >= least) {
        value = v;
        reset_numeric_entry();
    } else {
        status_printf("%s", refusal);
    }
}

} // namespace

int store_window_positions() {
    for (const Slot& s : record) {
        if (s.x) windows_position[s.first] = *s.x;
        // Must pick the index exactly as reload_window_positions does, or y would come back from a
        // different slot.
        windows_position[s.x ? s.first + 1 : s.first] = *s.y;
    }
    return 0;
}

int reload_window_positions() {
    for (const Slot& s : record) {
        if (s.x) *s.x = windows_position[s.first];
        *s.y = windows_position[s.x ? s.first + 1 : s.first];
    }
    return 0;
}

// While Receive is on and the mixer's Dock is armed, the selected user colour follows the mixer.
void receive_user_colour() {
    if (!receive_from_trichro || !index_affect_color_to_dock) return;
    const int k = index_color_user_selected;
    // Guards the three tables indexed by k below.
    if (k < 0 || k >= NB_LIVE_COLOURS) return;
    // Mixer levels of 0 to 255 become 0 to 1, so 51 gives 0.2; the float divisor keeps the
    // fraction.
    couleurs_user[k][0] = my_red / 255.0f;
    couleurs_user[k][1] = my_green / 255.0f;
    couleurs_user[k][2] = my_blue / 255.0f;
    *CouleurUser[k] = Rgba(couleurs_user[k][0], couleurs_user[k][1], couleurs_user[k][2], 1.0f);
    // The longest name, "On mouse over", makes 27 characters plus the terminator, which fits the
    // 32 bytes; a longer name would be cut.
    std::snprintf(descriptif_colors_user_conf, sizeof descriptif_colors_user_conf, "Your color is:%s",
                  colour_roles[k]);
    // Called last, when both the stored components and the live colour already hold the new value.
    LoadOmbreluxColorProfil();
}

namespace {
// Fullscreen or a size of one's own (the size takes effect at the next start).
void size_section(int x, int y) {
    print(x, y, 85, 85, "Fullscreen ");
    if (toggle_box(x, y, 20, 75, {20, 75, 55, 15}, index_fullscreen == 1)) {
        // The switch is lit for 1 but turned on from 0; another value is brought back to 0 by a
        // press.
        if (index_fullscreen == 0) {
            index_fullscreen = 1;
            // Full screen and a chosen size exclude each other, so each switch clears the other
            // when it is turned on.
            index_specify_size = false;
            int w = 0, h = 0;
            // If the desktop size cannot be had, full screen stays chosen and the former width and
            // height are kept.
            if (window_desktop_size(&w, &h)) {
                largeur_ecran = w;
                hauteur_ecran = h;
            }
        } else {
            // The width and height are left as they are, so the desktop size taken on the way in
            // remains until another is typed.
            index_fullscreen = 0;
        }
    }
    print(x, y, 85, 115, "Set new size: ");
    if (toggle_box(x, y, 20, 105, {20, 105, 55, 15}, index_specify_size)) {
        index_specify_size = !index_specify_size;
        // Turning the chosen size off does not bring full screen back.
        if (index_specify_size) index_fullscreen = 0;
    }
    print(x, y, 40, 150, "Width: ");
    if (entry_field(x, y, 100, 130, index_specify_size))
        take_typed_size(largeur_ecran, 1024, "Screen Width must be at minimum 1024 px");
    // Printed after the field has handled its click, so an accepted number shows in the same
    // frame.
    config_text(x, y, 120, 150, std::to_string(largeur_ecran));
    print(x, y, 40, 185, "Height: ");
    if (entry_field(x, y, 100, 165, index_specify_size))
        take_typed_size(hauteur_ecran, 600, "Screen Height must be at minimum 600 px");
    config_text(x, y, 120, 185, std::to_string(hauteur_ecran));
}

// The windows' positions reset, recorded or reloaded, and the main window's own position.
void positions_section(int x, int y) {
    const char* position_labels[4] = {"Reset Internal", "Record Pos", "Reload Pos", "Program Position"};
    for (int i = 0; i < 4; i++) {
        print(x, y, 325, 85 + 30 * i, position_labels[i]);
        // Rows are 30 pixels apart, at 75, 105, 135 and 165. The first three are momentary and
        // pass false; the last shows a lasting state, index_set_pos, which unlocks the X and Y
        // fields below.
        if (!toggle_box(x, y, 250, 75 + 30 * i, {250, 75 + 30 * i, 55, 15}, i == 3 && index_set_pos))
            continue;
        if (i == 0) {
            // The hook may be unset, in which case the press does nothing.
            if (command_hook.reset_window_positions) command_hook.reset_window_positions();
        } else if (i == 1)
            store_window_positions();
        else if (i == 2)
            reload_window_positions();
        else
            index_set_pos = !index_set_pos;
    }
    print(x, y, 325, 100, "         Windows");
    print(x, y, 300, 210, "X: ");
    print(x, y, 300, 245, "Y: ");
    // Each tuple holds the field's y, the coordinate it edits and the y of the printed number.
    for (const auto& [fy, value, ty] :
         {std::tuple{190, &posX_mainwindow, 210}, std::tuple{225, &posY_mainwindow, 245}}) {
        if (entry_field(x, y, 330, fy, index_set_pos)) {
            *value = typed_integer();
            // Unlike the sizes, a position has no minimum here, so the entry is cleared after each
            // press that is taken.
            reset_numeric_entry();
        }
        config_text(x, y, 350, ty, std::to_string(*value));
    }
}

// The themes, the Receive switch and the user colours it fills from the mixer.
void themes_section(int x, int y) {
    for (int i = 0; i < NB_COLOUR_THEMES; i++) {
        print(x, y, 550, 85 + 30 * i, theme_labels[i]);
        // The hit area reaches 10 pixels above the box.
        if (toggle_box(x, y, 480, 75 + 30 * i, {480, 65 + 30 * i, 55, 25}, config_color_style_is == i)) {
            // Set before the profile is loaded. Pressing the theme already chosen loads it again.
            config_color_style_is = i;
            LoadOmbreluxColorProfil();
        }
    }
    print(x, y, 730, 105, "Receive");
    print(x, y, 730, 120, "Trichromy");
    if (toggle_box(x, y, 665, 105, {665, 105, 55, 15}, receive_from_trichro))
        receive_from_trichro = !receive_from_trichro;
    for (int k = 0; k < NB_LIVE_COLOURS; k++) {
        // Four swatches to a row, 40 pixels apart: k = 5 falls in column 1 of row 1, at x + 700, y
        // + 180.
        const ControlBox b{x + 660 + 40 * (k % 4), y + 140 + 40 * (k / 4), 30, 30};
        const auto look = [&](ControlState) {
            gfx::rect_fill(b.x, b.y, b.w, b.h, *CouleurUser[k], 5);
            gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 5);
            if (k == index_color_user_selected)
                gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurFader, 5, epaisseur_ligne_fader);
        };
        if (widget_button(b, window_has_focus(WINDOW_CONFIG), look)) index_color_user_selected = k;
    }
    // Runs after the swatches, so one pressed in this frame is already the one that receives the
    // mixer's colour.
    receive_user_colour();
    config_text(x, y, 660, 70,
                std::string(descriptif_colors_user_conf,
                            strnlen(descriptif_colors_user_conf, sizeof descriptif_colors_user_conf)));
    gfx::rect_outline(x + 655, y + 90, 160, 170, CouleurLigne, 7.5f, demi_epaisseur_ligne_fader);
    gfx::line(x + 630, y + 230, x + 655, y + 230, CouleurLigne);
}
} // namespace

int do_screen_config(int x, int y, int, int) {
    // Each tuple is the frame's x, its title, the title's x and the frame's width. The frames span
    // 10 to 210, 240 to 440 and 470 to 820, inside the panel's 830.
    for (const auto& [gx, title, tx, w] :
         {std::tuple{10, "SIZE -need restart- ", 20, 200}, std::tuple{240, "POSITIONS ", 250, 200},
          std::tuple{470, "COLOR THEMES ", 500, 350}}) {
        gfx::rect_outline(x + gx, y + 40, w, 230, CouleurLigne, 7.5f, epaisseur_ligne_fader);
        print(x, y, tx, 60, title);
    }
    size_section(x, y);
    positions_section(x, y);
    themes_section(x, y);
    return 0;
}
