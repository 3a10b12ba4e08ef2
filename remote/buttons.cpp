// Remote buttons on the device: each family's picture and texts, drawn in their resting state
// (the feedback refresh then sends the live states), and the reload of the device's picture
// cache. Runs in the caller's thread: the full page send, or the confirmation dialog's runner.
#include <cstdio>

#include "core/tables/effects.h"
#include "core/tables/motion.h"
#include "remote/buttons.h"
#include "remote/drawing.h"
#include "remote/link.h"
#include "remote/remote.h"

namespace {
// Turns one button slot of the current page into text commands for the device.
// To_Remoxa_DrawButton checks the slot, works out the scale r and the doubled corner X, Y, and
// hands them to the drawing function of the button's family; it then scales and places the model
// button<n> that the picture was put on. The family functions look an action number up in the
// tables below, so the order of a table's entries is their meaning. The reload at the end is
// separate: it empties the device and names the pictures of remote_cached_pictures again.
constexpr int FONT_SMALL = 0;
constexpr int FONT_BOLD = 5;

// Indexed by the action, 0 to 13, so an entry can't be moved without changing what stored pages
// show. Actions 9 and 13 share loop_off.jpg.
const char* fader_pictures[] = {
    "button.jpg",       "lfo_up_off.jpg", "lfo_down_off.jpg", "lfo_saw_off.jpg",   "lfo_prev_off.jpg",
    "lfo_next_off.jpg", "lfo_ar_off.jpg", "lock_off.jpg",     "lfo_flash_off.jpg", "loop_off.jpg",
    "loopall_off.jpg",  "play_off.jpg",   "seek_off.jpg",     "loop_off.jpg"};

// Indexed by the action, 0 to 20. Entry 0 is nullptr, so a reader must test the pointer as well as
// the range.
const char* minifader_pictures[] = {nullptr,
                                    "mf_lfo_up_off.jpg",
                                    "mf_lfo_down_off.jpg",
                                    "mf_lfo_saw_off.jpg",
                                    "mf_lfo_prev_off.jpg",
                                    "mf_lfo_next_off.jpg",
                                    "mf_lfo_ar_off.jpg",
                                    "mf_lock_off.jpg",
                                    "mf_lfo_flash_off.jpg",
                                    "mf_loop_off.jpg",
                                    "mf_loopall_off.jpg",
                                    "mf_bt_dockminus.jpg",
                                    "mf_bt_dockplus.jpg",
                                    "mf_play_off.jpg",
                                    "at_zero.jpg",
                                    "mf_setpos.jpg",
                                    "mf_bt_carre_vide.png",
                                    "mf_bt_carre_vide.png",
                                    "mf_bt_carre_vide.png",
                                    "mf_sel_pst.png",
                                    "mf_lck_pst.png"};

// A look for one action. dx and dy count in units of r, so the label keeps its place on the
// picture at any scale.
struct SequenceButton {
    const char* picture;
    const char* label;
    int dx, dy;
};
// Entry 0 has neither picture nor text and also serves for actions outside the table.
const SequenceButton sequence_buttons[] = {
    {nullptr, "", 0, 0},
    {"go_off.jpg", "GO", 7, 30},
    {"goback_off.jpg", "Back", 5, 30},
    {"jump_off.jpg", "", 5, 30},
    {"bt_carre_vide.png", "St-", 10, 5},
    {"bt_carre_vide.png", "St+", 10, 5},
    {"bt_carre_vide.png", "PsT -", 5, 5},
    {"bt_carre_vide.png", "PsT +", 5, 5},
    {"bt_carre_vide.png", "Goto", 5, 5},
};

// A key's label, and in dx how far it is pulled left, in half units of r: the wide words have the
// larger values.
struct KeyButton {
    const char* label;
    int dx;
};
// Indexed by the action, 0 to 33: 10 is the point, 13 is ALL, 33 is CTRL. New keys belong at the
// end, or the saved actions shift.
const KeyButton key_buttons[] = {
    {"0", 0},    {"1", 0},    {"2", 0},    {"3", 0},     {"4", 0},     {"5", 0},     {"6", 0},
    {"7", 0},    {"8", 0},    {"9", 0},    {".", 0},     {"+", 0},     {"-", 0},     {"ALL", 10},
    {"INV", 10}, {"TAB", 10}, {"ESC", 10}, {"ENT", 10},  {"/100", 15}, {"/0", 0},    {"BCKS", 20},
    {"DEL", 10}, {"UP", 0},   {"DWN", 15}, {"LEFT", 15}, {"RGHT", 15}, {"F1", 0},    {"F2", 0},
    {"F3", 0},   {"F4", 0},   {"F11", 0},  {"F12", 0},   {"SHFT", 15}, {"CTRL", 15},
};

// The array's length, taken from its type at compile time. A plain pointer doesn't compile here,
// so a range check can't silently use a wrong size.
template <typename T, int N> constexpr int count_of(const T (&)[N]) { return N; }

// The text is the target number, placed under the picture. An action outside the table sends no
// picture, but the text is still sent and placed.
void draw_fader_button(int n, int X, int Y, int r, int action, int target) {
    if (action >= 0 && action < count_of(fader_pictures))
        remote_send_picture("button", n, fader_pictures[action]);
    remote_sendf("model tBut%d text %d", n, target);
    remote_sendf("model tBut%d position %d %d 0", n, X + 2 * r, Y + 32 * r);
    remote_sendf("model tBut%d font %s", n, remote_font(FONT_BOLD));
    remote_sendf("model tBut%d fontsize %d", n, 10 * r);
}

// MFnum<n> is the large mark on the picture and exists for five actions only; tBut<n> is the line
// below it, placed for every action.
void draw_minifader_button(int n, int X, int Y, int r, int action, int target) {
    // Actions 16..20 carry a number or a word on the picture, sent before it.
    if (action == 16 || action == 19 || action == 20) {
        remote_sendf("model MFnum%d text %d", n, target);
        remote_sendf("model MFnum%d position %d %d 0", n, X + 16 * r - 10, Y + 26 * r);
        remote_sendf("model MFnum%d font %s", n, remote_font(FONT_BOLD));
        remote_sendf("model MFnum%d fontsize %d", n, 18 * r);
    } else if (action == 17 || action == 18) {
        // These two actions don't use the target: 17 writes UnS and 18 writes ALL. The words are
        // wider than a number, so they start further left and in a smaller size.
        remote_sendf("model MFnum%d text %s", n, action == 17 ? "UnS" : "ALL");
        remote_sendf("model MFnum%d position %d %d 0", n, X + 6 * r, Y + 10 + 16 * r);
        remote_sendf("model MFnum%d font %s", n, remote_font(FONT_BOLD));
        remote_sendf("model MFnum%d fontsize %d", n, 12 * r);
    }
    // The pointer test is for action 0, which is in range but has no picture.
    if (action >= 0 && action < count_of(minifader_pictures) && minifader_pictures[action])
        remote_send_picture("button", n, minifader_pictures[action]);
    remote_sendf("model tBut%d position %d %d 0", n, X, Y + 20 + 37 * r);
    remote_sendf("model tBut%d font %s", n, remote_font(FONT_SMALL));
    remote_sendf("model tBut%d fontsize %d", n, 10 * r);
}

void draw_sequence_button(int n, int X, int Y, int r, int action) {
    // An unknown action falls back to entry 0, so b is always a valid entry: its text is empty and
    // its picture is skipped.
    const SequenceButton& b =
        action >= 0 && action < count_of(sequence_buttons) ? sequence_buttons[action] : sequence_buttons[0];
    if (b.picture) remote_send_picture("button", n, b.picture);
    remote_sendf("model tBut%d text %s", n, b.label);
    // For GO (dx 7, dy 30) with r = 2, the label lands at X + 14, Y + 92.
    remote_sendf("model tBut%d position %d %d 0", n, X + b.dx * r, Y + (16 + b.dy) * r);
    remote_sendf("model tBut%d font %s", n, remote_font(FONT_SMALL));
    remote_sendf("model tBut%d fontsize %d", n, 10 * r);
}

void draw_key_button(int n, int X, int Y, int r, int action) {
    // Held by value, because the fallback is a temporary with an empty label and not an entry of
    // the table.
    const KeyButton b =
        action >= 0 && action < count_of(key_buttons) ? key_buttons[action] : KeyButton{"", 0};
    remote_sendf("model SimB%d text %s", n, b.label);
    // With r = 2, "0" (dx 0) starts at X + 22, SHFT (dx 15) at X + 7 and BCKS (dx 20) at X + 2.
    // The product is halved last, so an odd r loses at most half a unit.
    remote_sendf("model SimB%d position %d %d 0", n, X + ((22 - b.dx) * r) / 2, Y + (32 * r + 10) / 2);
    remote_sendf("model SimB%d font %s", n, remote_font(FONT_BOLD));
    remote_sendf("model SimB%d fontsize %d", n, 10 * r);
    remote_send_picture("button", n, "bt_carre_vide.png");
}

// Sends the banger's number in SimB<n> and, for a valid banger, its name in DescB<n> below.
// Targets count from 1 while bangers_name counts from 0.
void draw_banger_button(int n, int X, int Y, int r, int target) {
    remote_sendf("model SimB%d text %d", n, target);
    remote_sendf("model SimB%d position %d %d 0", n, X + (17 * r) / 2, Y + (32 * r + 20) / 2);
    remote_sendf("model SimB%d font %s", n, remote_font(FONT_BOLD));
    remote_sendf("model SimB%d fontsize %d", n, 10 * r);
    if (target >= 1 && target <= NB_BANGERS) { // the name only of a banger that exists
        // The precision stops the read at the size of the name's field, even if a name fills it
        // without a closing zero.
        remote_sendf("model DescB%d text %.*s", n, BANGER_NAME_SIZE - 1, bangers_name[target - 1]);
        remote_sendf("model DescB%d position %d %d 0", n, X, Y + 32 * r + 20);
        remote_sendf("model DescB%d font %s", n, remote_font(FONT_BOLD));
        remote_sendf("model DescB%d fontsize %d", n, 5 * r);
    }
    remote_send_picture("button", n, "rond_banger_off.png");
}

void draw_navigation_button(int n, int X, int Y, int r, int action, int target) {
    // Entry 3 is nullptr because action 3 shows the target number instead; the branch below keeps
    // it from reaching %s.
    static const char* const labels[] = {"", "-", "+", nullptr, "R", "O"};
    if (action == 3)
        remote_sendf("model SimB%d text %d", n, target);
    else
        remote_sendf("model SimB%d text %s", n,
                     action >= 0 && action < count_of(labels) ? labels[action] : "");
    remote_sendf("model SimB%d position %d %d 0", n, X + 16 * r, Y + 15 + 16 * r);
    remote_sendf("model SimB%d font %s", n, remote_font(FONT_BOLD));
    remote_sendf("model SimB%d fontsize %d", n, 20 * r);
    remote_send_picture("button", n, "bt_Remoxa.png");
}

// Actions 1 and 2 show the brush and mode of the selected draw preset, 3 and 4 those of the preset
// the button names, and 5 shows whether that preset is the selected one. The target counts from 1,
// so target 3 reads index 2.
void draw_draw_button(int n, int X, int Y, int r, int action, int target) {
    const int s = draw_preset_selected;
    const int p = target - 1;
    const bool p_ok = p >= 0 && p < NB_DRAW_PRESETS;
    const bool s_ok = s >= 0 && s < NB_DRAW_PRESETS;
    const char* picture = nullptr;
    switch (action) {
    case 1:
        if (s_ok) picture = remote_brush_picture(draw_brush_type[s]);
        break;
    case 2:
        if (s_ok) picture = remote_draw_mode_picture(draw_mode[s]);
        break;
    case 3:
        if (p_ok) picture = remote_brush_picture(draw_brush_type[p]);
        break;
    case 4:
        if (p_ok) picture = remote_draw_mode_picture(draw_mode[p]);
        break;
    case 5: picture = p == s ? "draw_preset_selected.png" : "draw_preset_vide.png"; break;
    default: break;
    }
    // Stays nullptr for an unknown action, a preset out of range or a brush or mode without a
    // picture; then no picture command goes out.
    if (picture) remote_send_picture("button", n, picture);
    if (action == 5) {
        remote_sendf("model TDrawPst%d text %d", n, target);
        remote_sendf("model TDrawPst%d position %d %d 0", n, X + 2 * r, Y + 32 * r);
        remote_sendf("model TDrawPst%d font %s", n, remote_font(FONT_BOLD));
        remote_sendf("model TDrawPst%d fontsize %d", n, 18 * r);
    }
}
} // namespace

const char* remote_brush_picture(int brush) {
    if (brush == 0) return "draw_point.jpg";
    if (brush == 1) return "draw_gpl.jpg";
    return nullptr;
}

// The order of the names is the mode's number, 0 to 3. The strings are literals, so the caller may
// keep the pointer.
const char* remote_draw_mode_picture(int mode) {
    static const char* const pictures[] = {"draw_mode_draw.jpg", "draw_mode_erase.jpg", "draw_mode_solo.jpg",
                                           "draw_mode_ghost.jpg"};
    return mode >= 0 && mode < count_of(pictures) ? pictures[mode] : nullptr;
}

// x and y are the page's stored coordinates. The result is 0 in every case, drawn or not, so a
// caller learns nothing from it.
int To_Remoxa_DrawButton(int n, int x, int y, int family, int action, int target) {
    const int page = remote_page();
    // Must come before the ratio table is read, since both page and n index it.
    if (page < 0 || n < 0 || n >= REMOTE_BUTTON_SLOTS) return 0;
    const int r = remote_factor(ratio_Remoxa_button[page][n]);
    const int X = 2 * remote_coordinate(x), Y = 2 * remote_coordinate(y);
    switch (family) {
    case REMOTE_BUTTON_FADERS: draw_fader_button(n, X, Y, r, action, target); break;
    case REMOTE_BUTTON_MINIFADERS: draw_minifader_button(n, X, Y, r, action, target); break;
    case REMOTE_BUTTON_SEQUENCE: draw_sequence_button(n, X, Y, r, action); break;
    case REMOTE_BUTTON_KEYBOARD: draw_key_button(n, X, Y, r, action); break;
    case REMOTE_BUTTON_BANGERS: draw_banger_button(n, X, Y, r, target); break;
    case REMOTE_BUTTON_NAVIGATION: draw_navigation_button(n, X, Y, r, action, target); break;
    case REMOTE_BUTTON_DRAW: draw_draw_button(n, X, Y, r, action, target); break;
    default: break;
    }
    // Sent for an unknown family too. The value goes out with one decimal: r = 2 gives 0.5, r = 4
    // gives 1.0.
    remote_sendf("model button%d scale %.1f %.1f 0", n, 0.25 * r, 0.25 * r);
    // The model is placed half a button's width in from the corner X, Y, while the texts above are
    // placed from the corner itself.
    remote_sendf("model button%d position %d %d 0", n, X + largueur_bouton * r / 2,
                 Y + largueur_bouton * r / 2);
    return 0;
}

// The pictures the device fetches again, in order; the position is the model that shows each.
const char* const remote_cached_pictures[REMOTE_CACHED_PICTURES] = {
    "lfo_up_off.jpg",
    "lfo_up_on.jpg",
    "lfo_down_off.jpg",
    "lfo_down_on.jpg",
    "lfo_saw_off.jpg",
    "lfo_saw_on.jpg",
    "lfo_prev_off.jpg",
    "lfo_prev_on.jpg",
    "lfo_next_off.jpg",
    "lfo_next_on.jpg",
    "lfo_ar_off.jpg",
    "lfo_ar_on.jpg",
    "lock_off.jpg",
    "lock_on.jpg",
    "lfo_flash_off.jpg",
    "lfo_flash_on.jpg",
    "play_off.jpg",
    "play_on.jpg",
    "loop_off.jpg",
    "loop_on.jpg",
    "loopall_off.jpg",
    "loopall_on.jpg",
    "seek_off.jpg",
    "autogo_view.jpg",
    "bt_dockminus.jpg",
    "bt_dockplus.jpg",
    "at_zero.jpg",
    "mf_setpos.jpg",
    "bt_carre_vide.png",
    "mf_bt_carre_vide.png",
    "mf_lfo_up_off.jpg",
    "mf_lfo_up_on.jpg",
    "mf_lfo_down_off.jpg",
    "mf_lfo_down_on.jpg",
    "mf_lfo_saw_off.jpg",
    "mf_lfo_saw_on.jpg",
    "mf_lfo_prev_off.jpg",
    "mf_lfo_prev_on.jpg",
    "mf_lfo_next_off.jpg",
    "mf_lfo_next_on.jpg",
    "mf_lfo_ar_off.jpg",
    "mf_lfo_ar_on.jpg",
    "mf_lock_off.jpg",
    "mf_lock_on.jpg",
    "mf_lfo_flash_off.jpg",
    "mf_lfo_flash_on.jpg",
    "mf_play_off.jpg",
    "mf_play_on.jpg",
    "mf_loop_off.jpg",
    "mf_loop_on.jpg",
    "mf_loopall_off.jpg",
    "mf_loopall_on.jpg",
    "mf_seek_off.jpg",
    "mf_lck_pst.png",
    "mf_sel_pst.png",
    "button.jpg",
    "jump_off.jpg",
    "go_off.jpg",
    "go_on.jpg",
    "goback_off.jpg",
    "goback_on.jpg",
    "go_on.jpg",
    "bt_Remoxa.png",
    "rond_off.jpg",
    "rond_on.jpg",
    "rond_banger_off.png",
    "rond_banger_on.png",
    "draw_point.jpg",
    "draw_line.jpg",
    "draw_cross.jpg",
    "draw_cross_ex.jpg",
    "draw_trian_plain.jpg",
    "draw_trian_outl.jpg",
    "draw_circle_plain.jpg",
    "draw_circle_outl.jpg",
    "draw_square_plain.jpg",
    "draw_square_outl.jpg",
    "draw_rect_plain.jpg",
    "draw_rect_outl.jpg",
    "draw_mode_draw.jpg",
    "draw_mode_erase.jpg",
    "draw_mode_solo.jpg",
    "draw_mode_ghost.jpg",
    "draw_preset_selected.png",
    "draw_preset_vide.png",
};

// Does nothing unless the remote is enabled and its server is up. The models of the page are
// cleared along with the pictures, so the page has to be drawn again afterwards.
void reset_and_recall_Remoxa_images() {
    if (enable_Remoxa != 1 || Remoxa_serveur_is_initialized != 1) return;
    RemoteBatch reload;
    remote_sendf("clearmodels");
    // The cache is emptied before the first picture is named; the other way round, the pictures
    // just asked for would be dropped again.
    remote_sendf("clearimagecache");
    // Picture n goes to button<n> from 0 up, so these models are only carriers for the fetch and
    // don't match the buttons of any page.
    for (int n = 0; n < REMOTE_CACHED_PICTURES; n++)
        remote_send_picture("button", n, remote_cached_pictures[n]);
    // The slider's picture isn't in the table, so it is named on a model of its own.
    remote_sendf("model slider0d image %s/slider.jpg", Remoxa_picture_base);
    remote_sendf("opengl 1");
    remote_sendf("opengl 1");
}
