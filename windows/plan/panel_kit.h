#pragma once
// What the side panels of the plan window share: click zones relative to a panel's origin, the
// click protocol and MIDI learn, the typed entry read as a number, and small print helpers.
// Painters (main thread) and click handlers (fast input tick) run under the plan lock.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/tables/ui.h" // the click protocol
#include "platform/gfx/gfx.h"
#include "ui/widgets.h" // ControlBox

namespace plan_panel {

// A panel's boxes are the kit's ControlBox, from the panel origin; a click area says which of its
// bounds are inclusive with its edge bits (Edges::left, ...), the others strict.

// The pointer relative to a panel origin.
struct pointer {
    int x, y;
    static pointer from(int ox, int oy);
    bool in(const ControlBox& b) const { return b.contains(x, y); }
};

bool held();        // the left button is down
int edited_layer(); // view_plot_calc_number_is within 0..3
int symbols_on(int layer);
int shapes_on_plot();

// Assigns the last received MIDI signal to one control id.
void learn(int id);
// The learn look of a hovered control: outlined in the blind colour, its assignment shown.
void learn_outline(int ox, int oy, const ControlBox& b, float roundness, int id, const char* label);
void show_learned(int id, const char* label);

// The typed entry read as a number, then emptied by the caller with take_typed_entry().
int typed_number();     // an integer, saturated (a 24-digit entry is out of any range)
double typed_decimal(); // 0 when it is not a number
void take_typed_entry();

// Texts at panel coordinates.
void print(const gfx::TextRenderer& font, std::string_view text, int ox, int oy, int x, int y);
void print_int(const gfx::TextRenderer& font, int v, int ox, int oy, int x, int y);
// A float in the kit's default text form (six significant digits, no trailing zeros).
void print_float(const gfx::TextRenderer& font, float v, int ox, int oy, int x, int y);

// Rectangles at panel coordinates.
void fill(int ox, int oy, const ControlBox& b, gfx::Rgba c, float roundness = 0);
void outline(int ox, int oy, const ControlBox& b, gfx::Rgba c, float roundness = 0, float width = 1);

// A command button: its box, its label and where it is printed, its MIDI id (0: none, the
// button acts even while learn is armed) and the name learn shows, its action.
struct command {
    ControlBox at;
    const char* label;
    int label_x, label_y;
    int midi_id;
    const char* learn_label;
    void (*act)();
};
// The command under the pointer takes the press: learn where it has an id and learn is armed,
// else its action; the press is consumed. False when no command is under the pointer.
bool press_command(std::span<const command> list, const pointer& p);

// Paints commands filled in that colour, with their labels; marks: the hovered one outlined.
// lit: the command of that index (-1 none) also filled in the fader colour while lit_on.
void paint_commands(int x, int y, const pointer& p, std::span<const command> list, gfx::Rgba fill, bool marks,
                    int lit = -1, bool lit_on = false);

// ---- The list panels (shapes and symbols) ----
// Both have the arrows, the gauge and "Add To Plot" at the same places, with the same MIDI ids.
struct list_actions {
    void (*step)(int by);         // +1 the up arrow, -1 the down arrow
    void (*gauge)(int pointer_y); // the gauge held at that height from the panel origin
    void (*add)();
};
void paint_list_arrows(int x, int y);
// While learn is armed and the plan has the focus: the hovered arrow, gauge or button marked.
void paint_list_learn_marks(int x, int y, const pointer& p);
// Arrows and "Add To Plot" take the press; the gauge keeps the pointer on it and follows it
// while the button is held. While learn is armed each assigns its id instead. True when one of
// them was under the pointer.
bool press_list_control(int x, int y, const pointer& p, const list_actions& a);
// The gauge's drawn outline, 5 x 64.
constexpr ControlBox LIST_GAUGE{3, 30, 5, 64};
constexpr ControlBox LIST_ADD{40, 110, 80, 20};

// ---- The direction grid of the edition panels ----
// 3 x 3 boxes of 10 x 10, 15 pixels apart, from (140, 10); an angle table by row and column
// gives the fraction of each box, KEEP_ANGLE in the centre, which keeps the angle as it is.
constexpr float KEEP_ANGLE = -1;
ControlBox direction_box(int row, int column);
// True with the angle of the box under the pointer (current for the centre).
bool direction_at(const pointer& p, const float (&angles)[3][3], float current, float& angle);
// The boxes, the hovered one filled; the centre filled and outlined in the fill grey, then, when
// tinted, in the procedure blue too.
void paint_direction_grid(int x, int y, const pointer& p, const float (&angles)[3][3], bool tinted);

} // namespace plan_panel
