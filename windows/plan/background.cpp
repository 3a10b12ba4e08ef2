// The BACKGROUND panel of the stage plan: plan menu, plans list, window size and the plan's two
// greys (the picture itself is loaded by plan/background.cpp). The panel's painters run in the main thread, the plan menu's clicks in the
// fast input tick, the plans list's clicks in the main thread (a choice decodes a picture).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/names.h"
#include "core/tables/core.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "core/plan_lock.h"
#include "windows/plan/plan_paint.h"
#include "windows/plan/plan_window.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {

// The highest index the plans list paints or accepts a click on; rows that would fall past it are
// skipped.
constexpr int LAST_PLAN_ENTRY = PLOT_PLANS_LIST - 1; // 126
// Clicks step the grid 0, 25, 50 and so on up to 200; the next one would make 225, which is over
// the limit, so it goes back to 0.
constexpr int GRID_STEP = 25, GRID_MOST = 200;
constexpr int LIST_ROWS = 8;

bool typed() { return numeric_postext > 0; }
// A text that doesn't start with a number reads as 0, which is what atof gives for it.
int typed_int() { return saturated_int(std::atof(numeric)); }

// The edges themselves don't count: from 5 to 155, the pixels 6 to 154 are inside.
bool in_strict(int mx, int my, int x0, int y0, int x1, int y1) {
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

bool picture_drag() { return index_editing_theatre_plan; }
bool size_drag() { return editing_plot_sizex || editing_plot_sizey; }
bool grey_drag() { return plot_editing_color_background || plot_editing_color_line; }

int window_width(int v) { return std::clamp(v, PLOT_WINDOW_LEAST_X, PLOT_WINDOW_MOST); }
// The lower bound is a variable here, and it must not exceed PLOT_WINDOW_MOST, because std::clamp
// is undefined when its bounds are crossed.
int window_height(int v) { return std::clamp(v, plot_minimum_y_size, PLOT_WINDOW_MOST); }

// The proportion lock: the other side from the ratio, when there is one.
void keep_proportions_from_width() {
    // The ratio is width over height, so this divides: at a ratio of 1.5 a width of 300 gives a
    // height of 200. A zero or non-finite ratio leaves the height as it was.
    if (lock_background_proportions && ratio_lock_plot_scale != 0 && std::isfinite(ratio_lock_plot_scale))
        taille_relative_plan_theatre[1] =
            saturated_int(taille_relative_plan_theatre[0] / ratio_lock_plot_scale);
}
void keep_proportions_from_height() {
    // Going this way multiplies, so a zero ratio needs no test of its own: it simply gives a width
    // of 0. A height of 200 at 1.5 gives 300.
    if (lock_background_proportions && std::isfinite(ratio_lock_plot_scale))
        taille_relative_plan_theatre[0] =
            saturated_int(taille_relative_plan_theatre[1] * ratio_lock_plot_scale);
}
// A height of 0 keeps the former ratio. The cast makes it a float division: 300 by 200 is 1.5,
// where whole numbers would give 1.
void ratio_from_size() {
    if (taille_relative_plan_theatre[1] != 0)
        ratio_lock_plot_scale =
            static_cast<float>(taille_relative_plan_theatre[0]) / taille_relative_plan_theatre[1];
}

// The eight directions of the rotation pad, by row and column; the centre keeps the turn.
constexpr float pad_turns[3][3] = {{0.12f, 0.0f, 0.84f}, {0.24f, -1.0f, 0.725f}, {0.36f, 0.485f, 0.59f}};

// With a number typed, box i (0 to 3) takes it at once and uses up the click. Without one the
// click is left fresh and a drag begins, which picture_drag_step then carries on. If a drag is
// already running this does nothing, so the mouse can cross the other boxes without switching
// value.
void value_box_clicked(int i) {
    if (typed()) {
        const int v = typed_int();
        switch (i) {
        case 0: position_relative_plan_theatre[0] = v; break;
        case 1: position_relative_plan_theatre[1] = v; break;
        case 2:
            // The ratio has to be read before the new width is stored, or it would describe the
            // new width with the old height. From 300 by 200, typing 600 with the lock on gives a
            // ratio of 1.5 and so a height of 400.
            ratio_from_size();
            taille_relative_plan_theatre[0] = v;
            keep_proportions_from_width();
            break;
        default:
            ratio_from_size();
            taille_relative_plan_theatre[1] = v;
            keep_proportions_from_height();
            break;
        }
        // This number, 1 to 4, both lights the box in the painter and picks the value that
        // picture_drag_step changes.
        editing_plan_data_type = i + 1;
        reset_numeric_entry();
        take_click();
    } else if (!picture_drag()) {
        index_editing_theatre_plan = true;
        editing_plan_data_type = i + 1;
        // Both pairs are kept as they were at the start, since a drag step works from these copies
        // and not from the value of the step before.
        std::memcpy(old_position_relative_plan_theatre, position_relative_plan_theatre,
                    sizeof old_position_relative_plan_theatre);
        std::memcpy(old_taille_relative_plan_theatre, taille_relative_plan_theatre,
                    sizeof old_taille_relative_plan_theatre);
        // Taken once per drag: working it out again after a step would let the rounding of the
        // whole-pixel sides creep into the proportions.
        ratio_from_size();
    }
}

// Moving the mouse up by one pixel adds one pixel to the value being dragged.
void picture_drag_step(int mx, int my) {
    // Screen y grows downwards, so dy is negative when the mouse is above its starting point and
    // the steps below subtract it: from 100, a mouse 10 pixels up gives 100 - (-10) = 110. A
    // second pass at the same mouse position gives the same result.
    const int dy = my - original_posy;
    moving_plan_relativ_x = mx - original_posx;
    moving_plan_relativ_y = dy;
    switch (editing_plan_data_type) {
    case 1:
        // The subtraction is done in double so that it can't overflow an int before saturated_int
        // bounds it.
        position_relative_plan_theatre[0] = saturated_int(double(old_position_relative_plan_theatre[0]) - dy);
        break;
    case 2:
        position_relative_plan_theatre[1] = saturated_int(double(old_position_relative_plan_theatre[1]) - dy);
        break;
    case 3:
        taille_relative_plan_theatre[0] = saturated_int(double(old_taille_relative_plan_theatre[0]) - dy);
        keep_proportions_from_width();
        break;
    case 4:
        taille_relative_plan_theatre[1] = saturated_int(double(old_taille_relative_plan_theatre[1]) - dy);
        keep_proportions_from_height();
        break;
    default: break;
    }
}

// The grey is counted from original_posy and not from the grey before the drag: at that height or
// below it is 0, 25 pixels above it 0.5. The number and the colour are set together, as the
// painters read the colour.
void grey_from_drag(int my, float& grey, gfx::Rgba& colour) {
    const float g = std::max(0.0f, (original_posy - my) / 50.0f);
    grey = g;
    colour = gfx::Rgba(g, g, g, 1);
}

// The plan menu's boxes from the panel's origin, for its painter and its clicks. Where the click
// box is not the drawn one, both are in one row.
struct DrawnAndHit {
    ControlBox drawn, hit;
};
// X, Y, Scale X, Scale Y: drawn 40 wide, hovered and clicked 45 wide.
constexpr DrawnAndHit value_box(int i) { return {{5 + 50 * i, 90, 40, 20}, {5 + 50 * i, 90, 45, 20}}; }
// Sits in the gap of the bracket that joins the two Scale boxes, whose lower lines stop at 146 and
// start again at 154.
constexpr ControlBox LOCK{146, 111, 8, 8, Edges::closed};
// The clicks run from 10 to 115 while the value is counted from 10 over 100 pixels, so the last 5
// pixels all give a full turn value of 1.
constexpr DrawnAndHit ROTATE_BAR{{5, 140, 100, 10}, ControlBox::span(10, 115, 140, 150, Edges::closed)};
// Row j, column k. Cells of 10 pixels at a pitch of 15 leave gaps of 5, so a point hits at most
// one of them.
constexpr ControlBox pad_cell(int j, int k) { return {140 + 15 * k, 125 + 15 * j, 10, 10}; }
// The value is counted from x + 10, so the first 5 pixels of the hit box all give 0 and the last 5
// all give 1, which makes both ends easy to reach.
constexpr DrawnAndHit ALPHA_BAR{{5, 180, 100, 10}, ControlBox::span(5, 115, 180, 190, Edges::closed)};
constexpr ControlBox GRID_SIZE{40, 195, 40, 20}, GRID_TYPE{100, 195, 40, 20};
// Reaches past the drawn bar on both sides so that a click just beside it still gives exactly 0 or
// 1.
constexpr DrawnAndHit GRID_ALPHA{{150, 200, 50, 10}, ControlBox::span(145, 210, 200, 210)};
constexpr ControlBox size_box(int i) { return {5 + 50 * i, 480, 40, 20}; } // Size X, Size Y
constexpr ControlBox BACKGROUND_GREY{105, 480, 40, 20}, LINE_GREY{155, 480, 40, 20};

// The boxes above are relative to the panel, so the panel's origin is added here; their hover and
// click tests get the same origin through over(x, y).
void rect_fill(int x, int y, const ControlBox& b, gfx::Rgba c, float corner = 0) {
    gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, c, corner);
}
void rect_outline(int x, int y, const ControlBox& b, gfx::Rgba c, float corner = 0) {
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, c, corner, 1);
}
// A bar filled `width` pixels from its left.
void bar_fill(int x, int y, const ControlBox& b, float width, gfx::Rgba c) {
    gfx::rect_fill(x + b.x, y + b.y, width, b.h, c);
}
void panel_frame(int x, int py, int h, float corner) {
    gfx::rect_fill(x, py, 205, h, CouleurBleuProcedure.WithAlpha(0.4f), corner);
    gfx::rect_outline(x, py, 205, h, CouleurPlotLine.WithAlpha(0.4f), corner, 1);
}
void print_at(int x, int y, int dx, int dy, const char* t) { petitchiffrenoir.Print(t, x + dx, y + dy); }
void print_number(int x, int y, int dx, int dy, int v) { print_int(petitchiffrenoir, v, x + dx, y + dy); }
void print_decimals(int x, int y, int dx, int dy, float v, int decimals) {
    print_fixed(petitchiffrenoir, v, decimals, x + dx, y + dy);
}

void paint_picture_values(int x, int y) {
    print_at(x, y, 5, 40, "Theatre Picture");
    print_at(x, y, 110, 40, "Ratio:");
    print_decimals(x, y, 150, 40, ratio_lock_plot_scale, 2);
    gfx::rect_fill(x + 5, y + 50, 190, 20, CouleurFond, 5);
    // The length is bounded by the array, so a name that fills it without an end mark is still
    // read within bounds.
    petitchiffre.Print(std::string_view(Name_of_plane_is, strnlen(Name_of_plane_is, sizeof Name_of_plane_is)),
                       x + 10, y + 63);

    static constexpr const char* value_labels[4] = {"X", "Y", "Scale X", "Scale Y"};
    static constexpr int label_x[4] = {20, 70, 105, 155};
    // The order must match the cases of value_box_clicked, and i + 1 the numbers of
    // picture_drag_step.
    const int values[4] = {position_relative_plan_theatre[0], position_relative_plan_theatre[1],
                           taille_relative_plan_theatre[0], taille_relative_plan_theatre[1]};
    for (int i = 0; i < 4; i++) {
        const DrawnAndHit b = value_box(i);
        rect_fill(x, y, b.drawn,
                  editing_plan_data_type == i + 1 ? CouleurFader : CouleurPlotLine.WithAlpha(0.3f), 3);
        // Tested on the wider hit box but outlined on the drawn one, so the 5 pixels to its right
        // light it too, just as they would click it.
        if (b.hit.over(x, y)) rect_outline(x, y, b.drawn, CouleurLigne.WithAlpha(0.3f), 3);
        print_at(x, y, label_x[i], 85, value_labels[i]);
        print_number(x, y, 15 + 50 * i, 102, values[i]);
    }
    // The proportion lock: a bracket joining the two Scale boxes.
    gfx::line(x + 130, y + 110, x + 130, y + 115, CouleurPlotLine, 1);
    gfx::line(x + 130, y + 115, x + 146, y + 115, CouleurPlotLine, 1);
    gfx::line(x + 154, y + 115, x + 171, y + 115, CouleurPlotLine, 1);
    gfx::line(x + 171, y + 115, x + 171, y + 110, CouleurPlotLine, 1);
    rect_fill(x, y, LOCK, CouleurBlind.WithAlpha(lock_background_proportions ? 1.0f : 0.0f));
    rect_outline(x, y, LOCK, CouleurPlotLine);
}

void paint_rotation_and_alpha(int x, int y) {
    print_at(x, y, 5, 133, "Rotate");
    print_decimals(x, y, 95, 133, orientation_plan_theatre, 3);
    // The clamp keeps the fill inside the 100-pixel bar whatever the stored value: 0.25 fills 25
    // pixels.
    bar_fill(x, y, ROTATE_BAR.drawn, std::clamp(orientation_plan_theatre, 0.0f, 1.0f) * 100, CouleurGreen);
    rect_outline(x, y, ROTATE_BAR.drawn, CouleurPlotLine);
    for (int j = 0; j < 3; j++)
        for (int k = 0; k < 3; k++) {
            const ControlBox b = pad_cell(j, k);
            // The centre gets no hover colour, because a click there changes no angle.
            if (j == 1 && k == 1) {
                rect_fill(x, y, b, CouleurPlotFill);
                rect_fill(x, y, b, CouleurBleuProcedure.WithAlpha(0.4f));
            } else if (b.over(x, y)) {
                rect_fill(x, y, b, CouleurFader);
            }
            rect_outline(x, y, b, CouleurPlotLine.WithAlpha(0.5f));
        }

    print_at(x, y, 5, 170, "Alpha Picture");
    print_decimals(x, y, 95, 170, alpha_plan, 2);
    bar_fill(x, y, ALPHA_BAR.drawn, std::clamp(alpha_plan, 0.0f, 1.0f) * 100, CouleurPlotLine);
    rect_outline(x, y, ALPHA_BAR.drawn, CouleurPlotLine);
}

void paint_grid(int x, int y) {
    print_at(x, y, 5, 210, "Grid:");
    rect_fill(x, y, GRID_SIZE, CouleurPlotLine.WithAlpha(0.3f));
    print_number(x, y, 50, 210, plot_quadrillage_size);
    rect_fill(x, y, GRID_TYPE, CouleurPlotLine.WithAlpha(0.3f));
    print_at(x, y, 105, 210, plot_grid_type == 0 ? "Dots" : "Line");
    print_at(x, y, 145, 195, "Alpha Grid");
    bar_fill(x, y, GRID_ALPHA.drawn, std::clamp(alpha_grille, 0.0f, 1.0f) * 50, CouleurFader);
    rect_outline(x, y, GRID_ALPHA.drawn, CouleurPlotLine);
}

// The window panel: its size and the plan's two greys.
void paint_window_panel(int x, int y) {
    // Lies below the plans list, whose "Rescan !" button ends at y + 445 when menu_plan places it.
    panel_frame(x, y + 450, 65, 7.5f);
    print_at(x, y, 10, 465, "Plot Window:");
    const struct {
        const char* label;
        bool dragging;
        int value;
    } sizes[2] = {{"Size X", editing_plot_sizex, plot_window_x_size},
                  {"Size Y", editing_plot_sizey, plot_window_y_size}};
    for (int i = 0; i < 2; i++) {
        const ControlBox b = size_box(i);
        rect_fill(x, y, b, sizes[i].dragging ? CouleurFader : CouleurPlotLine.WithAlpha(0.3f));
        if (b.over(x, y)) rect_outline(x, y, b, CouleurLigne.WithAlpha(0.5f));
        print_at(x, y, b.x + 2, 478, sizes[i].label);
        print_number(x, y, b.x + 5, 493, sizes[i].value);
    }
    // Filled with the live colour itself, so the box shows the grey as it is being dragged.
    rect_fill(x, y, BACKGROUND_GREY, CouleurPlotFill);
    rect_outline(x, y, BACKGROUND_GREY, plot_editing_color_background ? CouleurFader : CouleurLigne);
    print_at(x, y, 107, 478, "BkgCol");
    rect_fill(x, y, LINE_GREY, CouleurPlotLine);
    rect_outline(x, y, LINE_GREY, plot_editing_color_line ? CouleurFader : CouleurLigne);
    print_at(x, y, 157, 478, "LineCol");
}

// The grid step, its kind and its alpha. True when the click was taken.
bool grid_pressed(int x, int y, int mx) {
    if (GRID_SIZE.over(x, y)) {
        plot_quadrillage_size =
            plot_quadrillage_size + GRID_STEP > GRID_MOST ? 0 : plot_quadrillage_size + GRID_STEP;
        // Taking the click makes one press one step; otherwise holding the button would run
        // through the sizes tick after tick.
        take_click();
        return true;
    }
    if (GRID_TYPE.over(x, y)) {
        plot_grid_type = plot_grid_type == 0 ? 1 : 0;
        take_click();
        return true;
    }
    // The click is left fresh on purpose of the drag: while the button is held the bar keeps
    // following the mouse. 25 pixels from the bar's left gives 25 / 50 = 0.5.
    if (GRID_ALPHA.hit.over(x, y)) alpha_grille = std::clamp((mx - (x + 150)) / 50.0f, 0.0f, 1.0f);
    return false;
}

// The lock, the rotation bar and pad, the picture's alpha. True when the click was taken.
bool picture_look_pressed(int x, int y, int mx) {
    if (LOCK.over(x, y)) {
        lock_background_proportions = lock_background_proportions ? 0 : 1;
        take_click();
        return true;
    }
    // Like the grid's alpha, this leaves the click fresh so that the bar can be dragged; 50 pixels
    // from x + 10 gives 0.5.
    if (ROTATE_BAR.hit.over(x, y))
        orientation_plan_theatre = std::clamp((mx - (x + 10)) / 100.0f, 0.0f, 1.0f);
    for (int j = 0; j < 3; j++)
        for (int k = 0; k < 3; k++) {
            if (!pad_cell(j, k).over(x, y)) continue;
            // The centre holds -1, so the angle stays as it is, but its click is still taken
            // below.
            if (pad_turns[j][k] >= 0) orientation_plan_theatre = pad_turns[j][k];
            take_click();
            return true;
        }
    if (ALPHA_BAR.hit.over(x, y)) alpha_plan = std::clamp((mx - (x + 10)) / 100.0f, 0.0f, 1.0f);
    return false;
}

// "Size X" and "Size Y": a typed size, or a drag from the size as it is. True when typed.
bool size_pressed(int x, int y) {
    // The members are references, so writing through this table writes the plan's own variables,
    // even though the table is const.
    const struct {
        int& size;
        int (*bounded)(int);
        bool& dragging;
        int& old_size;
    } sizes[2] = {{plot_window_x_size, window_width, editing_plot_sizex, old_plot_sizex},
                  {plot_window_y_size, window_height, editing_plot_sizey, old_plot_sizey}};
    for (int i = 0; i < 2; i++) {
        if (!size_box(i).over(x, y)) continue;
        const auto& s = sizes[i];
        if (typed()) {
            // A typed size goes through the same bounds as a dragged one, so a width under
            // PLOT_WINDOW_LEAST_X becomes that least width.
            s.size = s.bounded(typed_int());
            reset_numeric_entry();
            take_click();
            return true;
        }
        // Starting a drag doesn't take the click and ends in false, so logical_menu_plan goes on
        // to drag_step in the same pass. From the next pass on size_drag() keeps the controls from
        // being pressed.
        s.dragging = true;
        s.old_size = s.size;
        break;
    }
    return false;
}

// A fresh press on the menu's controls. True when one took it.
bool control_pressed(int x, int y, int mx, int my) {
    // While a picture value is dragged the grid's controls are passed over, so the mouse can move
    // across them without changing them.
    if (!picture_drag() && grid_pressed(x, y, mx)) return true;
    for (int i = 0; i < 4; i++)
        if (value_box(i).hit.over(x, y)) {
            value_box_clicked(i);
            // Tells the two outcomes of value_box_clicked apart: a typed value has taken the click
            // and ends here, while a drag just begun leaves it fresh and goes on.
            if (mouse_released != 0) return true;
        }
    // Asked again after the value boxes, so a drag begun just above makes its first step in this
    // same pass, and the lock, bars and pad stay out of reach while it runs.
    if (picture_drag())
        picture_drag_step(mx, my);
    else if (picture_look_pressed(x, y, mx))
        return true;
    return size_pressed(x, y);
}

// The running drag; the window grows by 10 pixels per pixel the mouse goes up.
void drag_step(int my) {
    // One drag is served per pass, in the order of the tests. From a width of 1000, a mouse 5
    // pixels up gives dy = -5 and 1000 + 50 = 1050; the 10.0 keeps the sum in double until
    // saturated_int.
    const int dy = my - original_posy;
    if (editing_plot_sizex) {
        moving_size_relativ_x = dy;
        plot_window_x_size = window_width(saturated_int(old_plot_sizex - 10.0 * dy));
    } else if (editing_plot_sizey) {
        moving_size_relativ_y = dy;
        plot_window_y_size = window_height(saturated_int(old_plot_sizey - 10.0 * dy));
    } else if (plot_editing_color_background) {
        grey_from_drag(my, Color_plotfill, CouleurPlotFill);
    } else if (plot_editing_color_line) {
        grey_from_drag(my, Color_plotline, CouleurPlotLine);
    }
}

} // namespace

// ---- The plan menu ----

int menu_plan(int x, int y) {
    // Held for the whole painting so that a click in the fast tick can't change a value halfway
    // through. The plans list is painted under it too and takes no guard of its own.
    const plan_edit_guard guard;
    panel_frame(x, y, 220, 15);
    print_at(x, y, 10, 15, "BACKGROUND:");
    gfx::line(x + 10, y + 20, x + 130, y + 20, CouleurPlotLine, 1);
    paint_picture_values(x, y);
    paint_rotation_and_alpha(x, y);
    paint_grid(x, y);
    paint_window_panel(x, y);
    // logical_deroule_repertoire_plans needs this same origin, x - 5 and y + 80, for its rows and
    // buttons to match what is drawn.
    deroule_repertoire_plans(x - 5, y + 80, "Plans");
    return 0;
}

int logical_menu_plan(int x, int y) {
    const plan_edit_guard guard;
    if (window_focus_id != WINDOW_PLAN || !index_edit_light_plot || mouse_button != 1) return 0;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // A drag that began on the plan itself may pass over the panel with the button held; this
    // keeps it from pressing controls on its way.
    const bool no_plan_drag = !index_click_inside_relativ_xy && !index_click_inside_plot;
    // control_pressed stands last because it acts as it tests: it must not run unless the
    // conditions before it hold. When it takes the click, the greys and drag_step are skipped for
    // this pass.
    if (!size_drag() && mouse_released == 0 && no_plan_drag && !grey_drag() && control_pressed(x, y, mx, my))
        return 0;
    // The greys start with a press on their box, whether or not the click is still fresh.
    if (!picture_drag() && !size_drag() && no_plan_drag) {
        if (BACKGROUND_GREY.over(x, y)) {
            // Setting one grey's flag clears the other's, so moving from one box to the other
            // hands the drag over.
            plot_editing_color_background = true;
            plot_editing_color_line = false;
        } else if (LINE_GREY.over(x, y)) {
            plot_editing_color_line = true;
            plot_editing_color_background = false;
        }
    }
    // Serves the sizes and greys; the picture's own drag has already been stepped in
    // control_pressed.
    drag_step(my);
    return 0;
}

// ---- The plans list ----

int deroule_repertoire_plans(int x, int y, const char*) {
    const int u = x, v = y;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    gfx::rect_fill(u, v + 155, 210, 185, CouleurBleuProcedure.WithAlpha(0.4f), 5);
    gfx::rect_fill(u, v + 155, 210, 185, CouleurPlotLine.WithAlpha(0.4f), 5);
    petitchiffre.Print("Plans folder (.jpg .bmp .png .tga)", u + 10, v + 170);
    const bool hover = window_focus_id == WINDOW_PLAN && !picture_drag();
    for (int i = 0; i < LIST_ROWS; i++) {
        const int entry = line_importplan + i;
        // Rows past the end stay blank: scrolled to 120, the first seven show 120 to 126 and the
        // eighth nothing.
        if (entry < 0 || entry > LAST_PLAN_ENTRY) continue;
        const int by = v + 165 + 20 * i;
        // The index alone isn't enough, since a rescan can put another file at it; the row is lit
        // when its name is also that of the current picture.
        if (entry == importplan_selected && std::strcmp(list_import_plans[entry], Name_of_plane_is) == 0)
            gfx::rect_fill(u + 5, by, 180, 20, CouleurFond.WithAlpha(0.5f), 7.5f);
        // The hit area is 15 pixels high in a pitch of 20 and narrower than the row, and its
        // numbers must stay the same as in the click code below.
        if (hover && in_strict(mx, my, u + 5, v + 175 + 20 * i, u + 155, v + 190 + 20 * i))
            gfx::rect_outline(u + 5, by, 180, 20, CouleurLigne, 7.5f, 1);
        petitchiffrenoir.Print(std::string_view(list_import_plans[entry],
                                                strnlen(list_import_plans[entry], PLOT_FILE_NAME_SIZE)),
                               u + 10, v + 187 + 20 * i);
    }
    for (const auto& [cy, sign] : {std::pair{200, "-"}, std::pair{310, "+"}}) {
        gfx::circle_fill(u + 190, v + cy, 12, CouleurFond);
        gfx::circle_outline(u + 190, v + cy, 12, CouleurLigne, 1);
        petitchiffre.Print(sign, u + 186, v + cy + 5);
    }
    gfx::rect_fill(u + 150, v + 345, 60, 20, CouleurPlotLine.WithAlpha(0.6f), 4);
    if (in_strict(mx, my, u + 150, v + 345, u + 210, v + 365))
        gfx::rect_outline(u + 150, v + 345, 60, 20, CouleurLigne, 4, 1);
    petitchiffre.Print("Rescan !", u + 155, v + 357);
    return 0;
}

// Takes the guard in short stretches and not for the whole pass as the plan menu does, because
// choosing a file leads to slow work.
int logical_deroule_repertoire_plans(int x, int y) {
    if (window_focus_id != WINDOW_PLAN || mouse_button != 1) return 0;
    const int u = x, v = y;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    bool drag, sizing;
    {
        const plan_edit_guard guard;
        // Both flags are read under one guard and used as copies afterwards, as the fast tick may
        // change them meanwhile.
        drag = picture_drag();
        sizing = size_drag();
    }
    if (drag) return 0;
    if (mouse_released == 0)
        for (int i = 0; i < LIST_ROWS; i++) {
            if (!in_strict(mx, my, u + 5, v + 175 + 20 * i, u + 155, v + 190 + 20 * i)) continue;
            const int entry = line_importplan + i;
            // A blank row past the list's end does nothing and leaves the click fresh.
            if (entry < 0 || entry > LAST_PLAN_ENTRY) return 0;
            char name[PLOT_FILE_NAME_SIZE];
            {
                const plan_edit_guard guard;
                // The index and the name change under one guard, so the painter, which compares
                // the two, doesn't see a new index with an old name. The copies go by array size:
                // a list entry must be at least as long as Name_of_plane_is, and that at least
                // PLOT_FILE_NAME_SIZE.
                importplan_selected = entry;
                std::memcpy(Name_of_plane_is, list_import_plans[entry], sizeof Name_of_plane_is);
                std::memcpy(name, Name_of_plane_is, sizeof name);
            }
            // Called with the guard released, so the fast tick isn't kept waiting on it during the
            // decoding, and with the local copy of the name, since the shared one could change
            // meanwhile.
            load_plan_of_theatre(name, true);
            const plan_edit_guard guard;
            // A picture just chosen starts fully opaque, so it shows even if the last one had been
            // faded to 0.
            alpha_plan = 1.0f;
            take_click();
            return 0;
        }
    // Holding "-" or "+" scrolls a row a frame.
    if (!sizing && in_strict(mx, my, u + 178, v + 168, u + 202, v + 212)) {
        // The click isn't taken, which is what lets the scroll repeat; the first row stops at
        // entry 0.
        if (line_importplan > 0) line_importplan--;
        return 0;
    }
    if (in_strict(mx, my, u + 178, v + 278, u + 202, v + 322)) {
        // The last step puts the first row one past LAST_PLAN_ENTRY, where the painter and the row
        // clicks skip all eight rows.
        if (line_importplan <= LAST_PLAN_ENTRY) line_importplan++;
        return 0;
    }
    if (mouse_released == 0 && !sizing && in_strict(mx, my, u + 150, v + 345, u + 210, v + 365)) {
        scan_planfolder();
        // Taken so that holding the button scans the folder once and not in each pass.
        take_click();
    }
    return 0;
}
