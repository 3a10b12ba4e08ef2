// The mover window (924): the pad, the step and run buttons, the speed fader, the curviness
// slider, the 30 bank buttons, the switches and the parameter editor. One pass (ui/panel.h):
// painting in the main thread, clicking (the presses, and the pad's, faders' and bars' drags
// while the button is held) in the fast input tick, each holding mover_mutex against the
// engine tick.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "motion/mover.h"
#include "windows/motion/window_parts.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/motion/windows.h"
#include "ui/panel.h"

namespace {
// Shows the selected mover bank and turns mouse presses into writes to the engine's shared tables,
// with the same widget functions serving both kinds of pass. mover_pass() takes the lock and runs
// the widgets in a fixed order, the pad ahead of the buttons because its drag raises the flag that
// makes the step and run buttons refuse the mouse. The bank comes from selected() and its step
// from current(), while drags write mover_params, dock_time and spline_ratio directly. Some
// buttons only arm a mode, which bank_clicked() then carries out on the next bank press.
constexpr int X = 0, Y = 1;
// The pad is 255 pixels wide for byte values 0 to 255, so a pixel offset is the value itself and
// no scaling is needed in either direction. Changing PAD_SIZE would break that in pad(),
// paint_pad() and draw_curve().
constexpr int PAD_INSET = 20, PAD_SIZE = 255;
// The button held for a drag: only the clicking pass takes one.
bool button_down(const Panel& p) { return p.clicking() && p.focused && mouse_button == 1; }
// pad() raises this flag during a drag. Controls that test it stay quiet when the held pointer
// slides off the pad and across them.
bool pad_is_free() { return !index_mouse_is_tracking; }
// The pad and the level bars set the fine bytes: only in 16-bit mode.
bool fine_editing() { return tracker_mode && tracker_16b_edit; }
// The selected bank as a table row; the operations themselves refuse rows 0 and 31.
int selected() { return std::clamp(dock_move_selected, 0, NB_MOVER_BANKS - 1); }
// Serves as the step index for the per-step tables, always paired with selected() as the row, so
// both indexes refer to the same bank.
int current() { return mover_current_step(selected()); }

// ---- Buttons: one row each for paint and click ----

struct Button {
    int dx, dy, w, h;
    // The bank buttons and the parameter bars do not go through this table and do not test the
    // flag.
    bool needs_free_pad; // ignores the mouse while the pad is dragged
    // A plain function pointer, so the table's lambdas can capture nothing and must read the
    // globals at each call. The returned text has to outlive the call, which is why the captions
    // are literals or global buffers.
    const char* (*caption)();
    // One number both switches the fill on and sets its opacity, so a blinking button at the
    // bottom of its cycle simply has no fill.
    float (*light)(); // fill opacity, 0 unlit
    void (*action)();
    bool red = false; // lit in red instead of the fader colour
};

float lit(bool on) { return on ? 1.0f : 0.0f; }
float blinking(bool on) { return on ? alpha_blinker : 0.0f; }

// Formats into a global buffer and returns it, so the caption holds only until the next call.
const char* entry_caption() {
    std::snprintf(string_titre_stepsL1, sizeof string_titre_stepsL1, "  %d", Moves_Inpoint[selected()]);
    return string_titre_stepsL1;
}
const char* goto_caption() {
    std::snprintf(string_titre_stepsL2, sizeof string_titre_stepsL2, "  %d",
                  GotoMoves[selected()][current()]);
    return string_titre_stepsL2;
}
const char* bits_caption() {
    std::snprintf(string_tracker_mode, sizeof string_tracker_mode, "%s",
                  tracker_mode ? "16 Bits" : " 8 Bits");
    return string_tracker_mode;
}

void entry_step_action() {
    // While a goto is being recorded the press changes nothing here, and an armed clear stays
    // armed.
    if (index_goto_record) return;
    if (index_main_clear) {
        ClearIntoStep(selected());
        // Clear is used once: it is disarmed here so that the next press sets an entry step again.
        index_main_clear = false;
    } else if (is_mover_bank(selected())) {
        Moves_Inpoint[selected()] = current();
    }
}

// Recording is only armed or cancelled here; the target is chosen afterwards by pressing a bank
// button, which bank_clicked() passes to MoveAffectGoto(). An armed clear takes precedence and
// leaves the recording state alone.
void goto_action() {
    if (index_main_clear) {
        ClearGotoStep(selected());
        index_main_clear = false;
    } else {
        index_goto_record = !index_goto_record;
    }
}

void affect_to_dock_action() { toggle_affect_to_dock(index_affect_to_dock_mover); }

// Works only while docking is armed. The offset is measured from the pad's centre at 127 and runs
// from -127 to 128: a point at X 200 gives 73, and paint_pad() adds 127 back to draw the mark at
// 200. The coarse bytes are used even during fine editing.
void set_offset_action() {
    if (!index_do_dock) return;
    position_defaut[0] = std::clamp(mover_params[X][0], 0, PAD_SIZE) - 127;
    position_defaut[1] = std::clamp(mover_params[Y][0], 0, PAD_SIZE) - 127;
    std::snprintf(string_zero_point_is, sizeof string_zero_point_is, "Offset X %d Y %d", position_defaut[0],
                  position_defaut[1]);
}

// Painting and clicking both walk this table, so a box moved here moves its picture and its press
// area together. "Affect Mover to Dock" is the one row that still answers during a pad drag.
const Button buttons[] = {
    {20, 295, 30, 20, true, [] { return "Add"; }, [] { return 0.0f; }, [] { Move_AddStep(selected()); }},
    {60, 295, 30, 20, true, [] { return " Rec"; }, [] { return 0.0f; }, [] { Move_RecStep(selected()); }},
    {100, 295, 30, 20, true, [] { return " Del"; }, [] { return 0.0f; }, [] { Move_DelStep(selected()); }},
    {140, 295, 30, 20, true, entry_caption, [] { return lit(Moves_Inpoint[selected()] == current()); },
     entry_step_action},
    {20, 325, 30, 20, true, [] { return " <<<"; }, [] { return 0.0f; },
     [] { Move_StepBackward(selected()); }},
    {60, 325, 30, 20, true, [] { return " >>>"; }, [] { return 0.0f; }, [] { Move_StepForward(selected()); }},
    {100, 325, 30, 20, true, [] { return "S.CYC"; },
     [] { return lit(move_auto_stop[selected()][current()]); }, [] { Move_Autostop(selected()); }, true},
    {140, 325, 30, 20, true, goto_caption,
     [] { return index_goto_record ? alpha_blinker : lit(GotoMoves[selected()][current()] != 0); },
     goto_action},
    {20, 360, 60, 25, true, [] { return "GO BACK"; }, [] { return lit(index_move_back); }, mover_go_back},
    {100, 360, 60, 25, true, [] { return "GO"; }, [] { return lit(index_move_forward); }, mover_go},
    {180, 360, 60, 25, true, [] { return "CYCLE"; }, [] { return blinking(index_cycle); },
     [] { index_cycle = !index_cycle; }},
    {260, 360, 60, 25, true, [] { return " SPLINE"; }, [] { return lit(index_spline); },
     [] { index_spline = !index_spline; }},
    {310, 250, 150, 25, false, [] { return "Affect Mover to Dock"; },
     [] { return lit(index_affect_to_dock_mover); }, affect_to_dock_action},
    {300, 490, 70, 20, true, [] { return "TimeShift"; }, [] { return lit(index_time_shift); },
     [] { index_time_shift = !index_time_shift; }},
    {40, 400, 60, 25, true, bits_caption, [] { return lit(tracker_mode); },
     [] { tracker_mode = !tracker_mode; }},
    {40, 435, 60, 25, true, [] { return "Edit 16b"; }, [] { return lit(tracker_16b_edit); },
     [] {
         // Can be switched only in 16-bit mode, but keeps its state when that mode is left.
         // fine_editing() therefore tests both flags, and going back to 16 bits resumes fine
         // editing if it was on.
         if (tracker_mode) tracker_16b_edit = !tracker_16b_edit;
     }},
    {40, 480, 60, 25, true, [] { return "lock X"; }, [] { return lit(lockX_on); },
     [] { lockX_on = !lockX_on; }},
    {120, 480, 60, 25, true, [] { return "lock Y"; }, [] { return lit(lockY_on); },
     [] { lockY_on = !lockY_on; }},
    {40, 520, 60, 25, true, [] { return "Inv X"; }, [] { return lit(invX_on); }, [] { invX_on = !invX_on; }},
    {120, 520, 60, 25, true, [] { return "Inv Y"; }, [] { return lit(invY_on); }, [] { invY_on = !invY_on; }},
    {40, 566, 140, 25, true, [] { return "Set Offset"; }, [] { return 0.0f; }, set_offset_action},
};

void button(const Panel& p, const Button& b) {
    const ControlBox at{b.dx, b.dy, b.w, b.h};
    const auto look = [&](ControlState) {
        const ControlBox box = p.place(at);
        // Read once, so that the opacity and the test below use the same value.
        const float light = b.light();
        const Rgba fill = (b.red ? CouleurRed : CouleurFader).WithAlpha(light);
        if (light > 0) gfx::rect_fill(box.x, box.y, box.w, box.h, fill, 5);
        gfx::rect_outline(box.x, box.y, box.w, box.h, CouleurLigne, 5);
        gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, b.caption(), box.x + 3,
                          box.y + box.h - 7, box.w - 3);
    };
    p.button(at, p.focused && (!b.needs_free_pad || pad_is_free()), look, b.action);
}

// ---- Pad ----

constexpr gfx::Rgba SPLINE_COLOUR{0, 200 / 255.0f, 0};

// One curve of the bank's loop, laid by the engine in pad units, on the pad at (px, py).
void draw_curve(NODE a, NODE b, int px, int py) {
    // Both arrays hold SPLINE_CURVE_POINTS entries, so spline_curve() must never return a larger
    // count.
    int xs[SPLINE_CURVE_POINTS], ys[SPLINE_CURVE_POINTS];
    const int n = spline_curve(a, b, xs, ys);
    gfx::Point line[SPLINE_CURVE_POINTS];
    for (int i = 0; i < n; i++) line[i] = {static_cast<float>(px + xs[i]), static_cast<float>(py + ys[i])};
    gfx::polyline({line, static_cast<size_t>(n)}, SPLINE_COLOUR);
}

// Nodes count from 1, and the closing curve starts from the extra node at count + 1, not from the
// last one in the loop. With a count of 3 the curves run 1 to 2, 2 to 3 and 4 to 1; with a count
// of 1 only 2 to 1 is drawn. The nodes array is shared, so laying and reading it must stay under
// one hold of mover_mutex.
void draw_spline_path(int bank, int px, int py) {
    const int count = lay_spline_path(bank);
    if (count < 1) return;
    for (int i = 1; i < count; i++) draw_curve(nodes[i], nodes[i + 1], px, py);
    draw_curve(nodes[count + 1], nodes[1], px, py);
}

// The edges are closed so that the far border counts as inside and the value 255 can be reached.
constexpr ControlBox PAD{PAD_INSET, PAD_INSET, PAD_SIZE, PAD_SIZE, Edges::closed};

void paint_pad(int x, int y, bool over) {
    const int px = x + PAD_INSET, py = y + PAD_INSET, centre = PAD_SIZE / 2;
    const bool fine = fine_editing();
    // Column 0 of mover_params holds the coarse byte and column 1 the fine byte. The iris, focus
    // and zoom circles follow the one being edited.
    const int value_col = fine ? 1 : 0;
    gfx::rect_fill(px, py, PAD_SIZE, PAD_SIZE,
                   fine ? CouleurBleuProcedure.WithAlpha(0.5f) : CouleurSelection);
    gfx::rect_outline(x + 10, y + 10, 275, 275, CouleurLigne);
    gfx::line(px + centre, py, px + centre, py + PAD_SIZE, CouleurLigne.WithAlpha(0.5f));
    gfx::line(px, py + centre, px + PAD_SIZE, py + centre, CouleurLigne.WithAlpha(0.5f));
    gfx::circle_outline(px + centre, py + centre, 127, CouleurLigne.WithAlpha(0.5f));
    gfx::circle_fill(px + centre + position_defaut[0], py + centre + position_defaut[1], 6,
                     gfx::Rgba::BLACK.WithAlpha(0.3f));
    // Halving the byte makes it a diameter: 255 gives a radius of 127.5, which just fills the pad.
    gfx::circle_fill(px + centre, py + centre, mover_params[2][value_col] / 2.0f, gfx::Rgba(1, 1, 1, 0.2f));
    gfx::circle_fill(px + centre, py + centre, mover_params[3][value_col] / 2.0f,
                     gfx::Rgba::BLUE.WithAlpha(0.2f));
    gfx::circle_outline(px + centre, py + centre, mover_params[4][value_col] / 2.0f, gfx::Rgba::BLACK);
    const float cx = px + mover_params[X][0], cy = py + mover_params[Y][0];
    // The hover fill goes to the point a press would move: the coarse one here, the yellow fine
    // one below. In fine editing the coarse point remains as an outline for reference.
    if (over && !fine) gfx::circle_fill(cx, cy, 10, CouleurRed);
    gfx::circle_outline(cx, cy, 10, CouleurLigne);
    if (fine) {
        // The fine byte has the whole pad as its range, so this point's place is unrelated to its
        // distance from the coarse point.
        const float fx = px + mover_params[X][1], fy = py + mover_params[Y][1];
        if (over) gfx::circle_fill(fx, fy, 10, CouleurYellow);
        gfx::circle_outline(fx, fy, 10, CouleurYellow);
    }
    if (index_spline) draw_spline_path(selected(), px, py);
    if (index_show_points) Print_Points(selected());
}

// Held on the pad, the press moves the point (the fine bytes in 16-bit editing).
void pad(const Panel& p) {
    const bool over = p.over(PAD);
    p.draw([&] { paint_pad(p.x, p.y, over); });
    // Painting ends here, since button_down() is false outside the clicking pass. A held pointer
    // that leaves the pad also stops here, and the point stays where it last was.
    if (!over || !button_down(p)) return;
    const bool fine = fine_editing();
    const int value_col = fine ? 1 : 0;
    // Only a coarse drag ends the run; editing the fine bytes leaves it going.
    if (!fine) mover_stop_run();
    index_mouse_is_tracking = true;
    // With the panel at 100 and the mouse at 250, the pad starts at 120 and X becomes 130. A
    // locked axis keeps its value while the other still follows the mouse.
    if (!lockX_on) mover_params[X][value_col] = std::clamp(ui_mouse_x() - (p.x + PAD_INSET), 0, PAD_SIZE);
    if (!lockY_on) mover_params[Y][value_col] = std::clamp(ui_mouse_y() - (p.y + PAD_INSET), 0, PAD_SIZE);
}

// ---- Step, bank and run lines ----

void step_lines(int x, int y) {
    const int bank = selected();
    std::snprintf(string_dock_selection, sizeof string_dock_selection, "Bank %d : Step %d / %d ", bank,
                  dock_move_actual_step[bank], dock_moves_contains_steps[bank]);
    print(petitchiffre, string_dock_selection, x + 180, y + 310);
    const int count = mover_step_count(bank);
    // The destination line is shown only during a run, and only for a bank that has steps.
    if (!index_move_crossfade_is_on || count < 1) return;
    // A goto takes precedence over the bank's own next step, and 0 means there is none. Without
    // one, a next step beyond the count is shown as step 1: in a bank of 5 steps, next_step 6
    // reads "to step 1".
    const int g = mover_goto_bank(bank, current());
    if (g != 0)
        std::snprintf(string_dock_selection2, sizeof string_dock_selection2, ">> GOTO step %d Bank %d",
                      mover_entry_step(g), g);
    else if (next_step[bank] > count)
        std::snprintf(string_dock_selection2, sizeof string_dock_selection2, ">> to step 1");
    else
        std::snprintf(string_dock_selection2, sizeof string_dock_selection2, ">> to step %d Bank %d",
                      next_step[bank], bank);
    print(petitchiffre, string_dock_selection2, x + 180, y + 340);
}

// ---- Speed fader and curviness slider ----

void speed_fader(const Panel& p) {
    constexpr int dx = 420, dy = 350, w = 50, h = 255, top_level = 254;
    p.draw([&] {
        const int x = p.x, y = p.y;
        char text[32];
        print(petitchiffre, "STEP", x + dx + 10, y + dy - 35);
        print(petitchiffre, "SPEED", x + dx + 5, y + dy - 22);
        std::snprintf(text, sizeof text, "%.1f sec.", Tracker_speed_is);
        print(petitchiffre, text, x + dx, y + dy - 8);
        Rgba bar = CouleurNiveau;
        // while a run is under way its colour cycles with the blink: the ticks' phase, not the
        // frames', so a frame painted again (or kept) shows it the same
        if (index_move_crossfade_is_on) bar = Rgba(1, alpha_blinker, 0);
        const int level = std::clamp(Tracker_speedlevel, 0, top_level); // a show may hold any number
        // The bar grows upwards, so its top is found by taking the level from the bottom edge.
        gfx::rect_fill(x + dx, y + dy + h - level, w, level, bar);
        gfx::rect_outline(x + dx, y + dy, w, h, CouleurLigne);
    });
    if (!button_down(p) || !pad_is_free() || !p.over({dx, dy, w, h, Edges::closed})) return;
    Tracker_speedlevel = std::clamp(p.y + dy + h - ui_mouse_y(), 0, top_level);
    // One level is an eighth of a second: level 40 is 5.0 seconds and the top level, 254, is
    // 31.75.
    Tracker_speed_is = Tracker_speedlevel / 8.0f;
    const int bank = selected(), s = dock_move_actual_step[bank];
    // Steps count from 1. The raw step number is checked before dock_time is written, so an empty
    // bank or a step out of range moves the fader but stores nothing.
    if (s >= 1 && s <= mover_step_count(bank))
        dock_time[bank][s] = static_cast<int>(BPS_RATE * Tracker_speed_is);
}

void curviness_slider(const Panel& p) {
    constexpr int dx = 230, dy = 400, w = 127, h = 20, top_level = 127;
    p.draw([&] {
        char text[32];
        std::snprintf(text, sizeof text, "  %.2f",
                      is_mover_bank(selected()) ? -spline_ratio[selected()] : 0.0f);
        print(petitchiffre, text, p.x + 340, p.y + 365);
        gfx::rect_fill(p.x + dx, p.y + dy, std::clamp(Tracker_splinelevel, 0, top_level), h, CouleurNiveau);
        gfx::rect_outline(p.x + dx, p.y + dy, w, h, CouleurLigne);
    });
    // the press box reaches 10 pixels beyond each end
    if (!button_down(p) || !pad_is_free() || !p.over({dx - 10, dy, w + 20, h, Edges::closed})) return;
    // The clamp absorbs the wider press box, making both ends easy to reach: 7 pixels left of the
    // bar gives -7, which becomes 0.
    Tracker_splinelevel = std::clamp(ui_mouse_x() - (p.x + dx), 0, top_level);
    // The slider is as wide as its top level, so each pixel is 1/127 of the ratio. The level still
    // moves when the bank is not one that may be written.
    if (is_mover_bank(selected())) spline_ratio[selected()] = Tracker_splinelevel / 127.0f;
}

// ---- Bank buttons ----

void bank_clicked(int n) {
    // The flags add up as 0 or 1 each, so the sum tells a plain selection from one armed mode and
    // from a conflict between several.
    const int modes = index_main_clear + index_goto_record + index_time_shift + index_copy_params;
    if (modes == 0) {
        dock_move_selected = n;
        // Loads the fader from the bank's stored time, the reverse of speed_fader(): with BPS_RATE
        // at 10, a time of 50 is 5 seconds and level 40. The test prevents a division by zero, in
        // which case the fader keeps its level.
        if (BPS_RATE > 0)
            Tracker_speedlevel =
                static_cast<int>(static_cast<float>(dock_time[n][mover_current_step(n)]) / BPS_RATE * 8);
        Tracker_splinelevel = spline_level_of(spline_ratio[n]);
    } else if (modes == 1) {
        if (index_main_clear) {
            // Nothing is cleared yet: the bank is only noted and a confirmation requested.
            move_to_clear = n;
            index_ask_clear_a_move = true;
            index_ask_confirm = true;
        } else if (index_goto_record) {
            // Pressing the selected bank's own button passes 0, the value that stands for no goto.
            // With bank 4 selected, pressing 7 passes 7 and pressing 4 passes 0.
            MoveAffectGoto(selected(), n == selected() ? 0 : n);
        } else if (index_time_shift) {
            TimeShift(selected());
        } else {
            SetAllParams(n);
            // Copying is used once, so the next bank press selects again.
            index_copy_params = false;
        }
    }
    // More than one mode at once: the click is only consumed.
}

void bank_buttons(const Panel& p) {
    p.print(petitchiffre, "Banks of moves:", 300, -10);
    char text[8];
    for (int r = 0; r < 6; r++)
        for (int c = 0; c < 5; c++) {
            // Numbers run along the rows from 1 to 30: row 2, column 3 is bank 14. Rows 0 and 31
            // of the tables thus have no button, and none is lit if one of them is selected.
            const int n = 5 * r + c + 1;
            const ControlBox at{300 + 40 * c, 30 * r, 30, 25};
            const auto look = [&](ControlState) {
                const ControlBox b = p.place(at);
                if (n == selected()) gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFader, 5);
                gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 5);
                std::snprintf(text, sizeof text, "%d", n);
                print(petitchiffre, text, b.x + 8, b.y + 17);
            };
            p.button(at, p.focused, look, [n] { bank_clicked(n); });
        }
}

// ---- Output lines ----

int output_at(int address) {
    // An address outside the buffer reads as 0. This also covers the fine channel, which is looked
    // up one past the coarse address.
    return address >= 0 && address < NB_CHANNEL_ROWS ? buffer_moving_head[address] : 0;
}

void output_lines(int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, ">> X: %d - Y: %d", output_at(xadress), output_at(yadress));
    print(petitchiffre, text, x + 110, y + 415);
    if (!tracker_mode) return;
    std::snprintf(text, sizeof text, ">> X: %d - Y: %d ", output_at(xadress + 1), output_at(yadress + 1));
    print(petitchiffre, text, x + 110, y + 450);
    std::snprintf(text, sizeof text, "16 bits : X: %d  / Y: %d",
                  convert_bytes_to_int(mover_params[X][0], mover_params[X][1]),
                  convert_bytes_to_int(mover_params[Y][0], mover_params[Y][1]));
    print(petitchiffre, text, x + 230, y + 450);
    print(petitchiffre, string_zero_point_is, x + 60, y + 610);
}
} // namespace

// ---- Parameter editor ----

namespace {
// The order must match row_names, the rows of mover_params and mover_params_adresses, since one
// row number indexes all four.
int* const addresses[5] = {&xadress, &yadress, &irisadress, &focusadress, &zoomadress};
const char* const row_names[5] = {"X", "Y", "Iris", "Focus", "Zoom"};
constexpr int EDITOR_ROWS = 5, FIRST_SELECTABLE_ROW = 2;

void address_typed(int r) {
    // Text without a number gives 0, so is_channel() has to judge the result before anything is
    // written.
    const int typed = std::atoi(numeric);
    if (!is_channel(typed)) return; // the typed entry stays for another try
    *addresses[r] = typed;
    // The address is held twice, in its own variable and in this table, and both must change
    // together before the mover buffer is reset.
    mover_params_adresses[r] = typed;
    reset_mover_buffer();
    reset_numeric_entry();
}

// The parameter editor, from its own origin: the address fields take a typed channel while
// docking, the bars follow the held press, the ticks pick the parameters a bank takes.
void param_editor(const Panel& e) {
    char text[32];
    const int ex = e.x, ey = e.y;
    e.print(petitchiffre, "Move Params", 0, -10);
    const int col = fine_editing() ? 1 : 0;
    for (int r = 0; r < EDITOR_ROWS; r++) {
        const int ry = 5 + 15 * r;
        e.print(petitchiffre, row_names[r], 0, 15 + 15 * r);
        const ControlBox address{60, ry, 30, 10}; // drawn 2 pixels taller
        const auto address_look = [&](ControlState) {
            gfx::rect_outline(ex + address.x, ey + address.y, address.w, 12, CouleurLigne);
            std::snprintf(text, sizeof text, "%d", *addresses[r]);
            print(petitpetitchiffre, text, ex + 63, ey + ry + 10);
        };
        // The row number is captured by value, so each field writes its own address. Outside
        // docking the field is display only.
        e.button(address, e.focused && index_do_dock, address_look, [r] { address_typed(r); });
        e.draw([&] {
            std::snprintf(text, sizeof text, "%d %d", mover_params[r][0], mover_params[r][1]);
            print(petitchiffre, text, ex + 110, ey + 15 + 15 * r);
            gfx::rect_fill(ex + 180, ey + ry, std::clamp(mover_params[r][col], 0, 255), 10, CouleurNiveau);
            gfx::rect_outline(ex + 180, ey + ry, 255, 10, CouleurLigne);
        });
        if (button_down(e) && e.over({170, ry, 275, 10, Edges::top})) {
            // Confines the held pointer to this row's height, so a drag that drifts up or down
            // does not alter the neighbouring parameter.
            window_set_mouse_range(ex + 171, ey + ry, ex + 444, ey + ry + 9);
            mover_params[r][col] = std::clamp(ui_mouse_x() - (ex + 170), 0, 255);
        }
        // X and Y have no tick box, so their rows end here.
        if (r < FIRST_SELECTABLE_ROW) continue;
        const ControlBox tick{445, ry, 10, 10};
        const auto tick_look = [&](ControlState) {
            if (param_selected[r]) e.fill(tick, CouleurFader);
            e.outline(tick, CouleurLigne);
        };
        e.button(tick, e.focused, tick_look, [r] { param_selected[r] = !param_selected[r]; });
    }
    const ControlBox to_bank{5, 130, 100, 20};
    const auto to_bank_look = [&](ControlState) {
        if (index_copy_params) e.fill(to_bank, CouleurFader, 5);
        e.outline(to_bank, CouleurLigne, 5);
        e.print(petitchiffre, "Set To Bank", 15, 143);
    };
    // This only arms the copy; the next bank press carries it out in bank_clicked() and disarms
    // it.
    e.button(to_bank, e.focused && pad_is_free(), to_bank_look,
             [] { index_copy_params = !index_copy_params; });
}

} // namespace

void Print_Points(int bank) {
    const int count = mover_step_count(bank);
    // The origin comes from the window's globals and not from a panel, so the points line up with
    // the pad only while the panel's origin is the window's own.
    const int px = xmover_window + PAD_INSET, py = ymover_window + PAD_INSET, entry = mover_entry_step(bank);
    for (int s = 1; s <= count; s++) {
        // A stored position outside the pad is drawn at its border; the step itself is not
        // changed.
        const int sx = px + std::clamp(dock_move_xy[bank][s][0], 0, PAD_SIZE);
        const int sy = py + std::clamp(dock_move_xy[bank][s][1], 0, PAD_SIZE);
        gfx::circle_fill(sx, sy, 4, gfx::Rgba(1, 1, 1));
        print_int(petitpetitchiffre, s, sx + 6, sy - 4);
        if (s == entry) gfx::rect_outline(sx - 7, sy - 7, 14, 14, gfx::Rgba(1, 1, 1));
    }
}

void mover_pass(Panel& p) {
    std::lock_guard lock(mover_mutex);
    // Worked out again in each pass because bank_clicked() sets only the level; without this the
    // seconds shown would lag behind a newly selected bank.
    Tracker_speed_is = Tracker_speedlevel / 8.0f;
    const WindowSize size = MOVER_WINDOW_SIZE;
    const ControlBox frame{0, -40, size.w, size.h};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, gfx::Rgba(1, 1, 1), 15);
    if (p.focused) p.outline(frame, CouleurFader, 15);
    p.print(neuro, "MOVER", 100, -10);
    // Must come before the buttons: a drag starting in this pass raises the tracking flag they
    // test.
    pad(p);
    for (const Button& b : buttons) button(p, b);
    p.draw([&] { step_lines(p.x, p.y); });
    speed_fader(p);
    curviness_slider(p);
    bank_buttons(p);
    p.draw([&] { output_lines(p.x, p.y); });
    // The editor gets a copy so that shifting its origin leaves the window's panel in place. Its
    // tick boxes at 445 thus lie 975 pixels from the window's origin.
    Panel editor = p;
    editor.x += 530;
    param_editor(editor);
}
