// The plan window 912 ("LIGHT PLOT"), one pass: painting (main thread) draws the frame, the menu
// bar, the mode's panel and, clipped to the drawing area, the legend or the plot: background
// picture, grid, shapes, each visible layer's symbols with their labels, and the live levels.
// Clicking (fast input tick) dispatches to the bar and the panels (each with its own kit), moves
// label offsets, selects by click and drags the selection or the view port.
//
// The input tick and the MIDI callback edit the plan under the plan lock while this window
// paints: the painter copies what the plot needs under that lock once a frame (a few hundred
// kilobytes at most, microseconds) and draws the plot from the copy, so a frame never shows a
// half-made edit and the lock is never held while thousands of primitives are recorded. The
// frame, the bar and the panels, which are small, are drawn under the lock itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "core/names.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "core/plan_lock.h"
#include "windows/plan/plan_paint.h"
#include "windows/plan/plan_window.h"
#include "windows/plan/shape_painters.h"
#include "windows/plan/symbol_painters.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr float TURN = 6.5f;
constexpr int TITLE_PLATE_W = 220, TITLE_PLATE_H = 40;
constexpr int CHANNEL_CIRCLE_R = 12;

// What the plot of one frame reads, copied under the plan lock.
struct plan_frame {
    int count[NB_PLOT_LAYERS];
    bool visible[NB_PLOT_LAYERS];
    int type[NB_PLOT_LAYERS][PLOT_SLOTS];
    int pos[NB_PLOT_LAYERS][PLOT_SLOTS][2];
    float angle[NB_PLOT_LAYERS][PLOT_SLOTS];
    int channel[NB_PLOT_LAYERS][PLOT_SLOTS];
    int dimmer[NB_PLOT_LAYERS][PLOT_SLOTS];
    int gel[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS];
    int brand[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS];
    int link[NB_PLOT_LAYERS][PLOT_SLOTS];
    char note[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_NOTE_LINES][PLOT_TEXT_SIZE];
    int label[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_LABELS][2];
    bool selected[NB_PLOT_LAYERS][PLOT_SLOTS];
    float library_size[PLOT_LIBRARY_SIZE];

    int shapes;
    int kind[PLOT_SHAPE_SLOTS];
    float attribute[PLOT_SHAPE_SLOTS][PLOT_SHAPE_ATTRIBUTES];
    int point[PLOT_SHAPE_SLOTS][4];
    char name[PLOT_SHAPE_SLOTS][PLOT_TEXT_SIZE];
    int name_offset[PLOT_SHAPE_SLOTS][2];
    int pattern[PLOT_SHAPE_SLOTS];
    int group[PLOT_SHAPE_SLOTS];
    bool shape_selected[PLOT_SHAPE_SLOTS];

    bool options[PLOT_OPTIONS];
    unsigned char name_font;
    float symbol_scale;
    bool show_levels, show_fader_levels;
    int show_shape_ids;
    float shape_alpha;
    int grid_step, grid_type;
    float grid_alpha;
    int picture_at[2], picture_size[2];
    float picture_turn, picture_alpha;
    plan_window_geometry at;
    plan_paint_state look;
};

plan_frame g_frame; // main thread
const plan_paint_state* g_painting_from = nullptr;

template <class T, size_t N> void copy_table(T (&to)[N], const T (&from)[N]) {
    std::memcpy(to, from, sizeof to);
}

void take_frame(plan_frame& f, const plan_window_geometry& at) {
    copy_table(f.count, nbre_symbols_on_plot);
    copy_table(f.visible, show_calc_number);
    copy_table(f.type, symbol_type);
    copy_table(f.pos, pos_symbol);
    copy_table(f.angle, angle_symbol);
    copy_table(f.channel, symbol_channel_is);
    copy_table(f.dimmer, symbol_dimmer_is);
    copy_table(f.gel, gelat);
    copy_table(f.brand, gelat_family);
    copy_table(f.link, symbol_is_linked_to);
    copy_table(f.note, symbol_note);
    copy_table(f.label, relatif_plot_xy);
    copy_table(f.selected, symbol_is_selected);
    copy_table(f.library_size, size_symbol);
    f.shapes = nbre_shapes_on_plot;
    copy_table(f.kind, shape_type);
    copy_table(f.attribute, shape_attributes);
    copy_table(f.point, shape_position);
    copy_table(f.name, shape_legend_name);
    copy_table(f.name_offset, shape_relativ_position_legend_name);
    copy_table(f.pattern, shape_color_type);
    copy_table(f.group, shape_groups);
    copy_table(f.shape_selected, shape_selected);
    copy_table(f.options, plot_show_options);
    f.name_font = plot_name_text_size;
    f.symbol_scale = global_symbol_size;
    f.show_levels = plot_index_show_levels;
    f.show_fader_levels = plot_index_show_levels_from_faders;
    f.show_shape_ids = index_show_shape_id;
    f.shape_alpha = general_alpha_for_shape;
    f.grid_step = plot_quadrillage_size;
    f.grid_type = plot_grid_type;
    f.grid_alpha = alpha_grille;
    copy_table(f.picture_at, position_relative_plan_theatre);
    copy_table(f.picture_size, taille_relative_plan_theatre);
    f.picture_turn = orientation_plan_theatre;
    f.picture_alpha = alpha_plan;
    f.at = at;
    f.look = current_paint_state();
    f.look.selected = f.selected;
}

// Counts and indexes come from show files and other threads: only what can be a slot is walked.
int symbols_of(const plan_frame& f, int layer) { return std::clamp(f.count[layer], 0, PLOT_MAX_SYMBOLS); }
int shapes_of(const plan_frame& f) { return std::clamp(f.shapes, 0, PLOT_MAX_SYMBOLS); }
bool has_link(int link) { return link >= 1 && link <= PLOT_MAX_SYMBOLS; }

const gfx::TextRenderer& label_font(const plan_frame& f) {
    return f.name_font == 1 ? minichiffre : petitchiffrenoir;
}

// A text table entry, printed up to its terminator or its size.
void print_field(const gfx::TextRenderer& font, const char* text, size_t size, float x, float y) {
    font.Print(std::string_view(text, strnlen(text, size)), x, y);
}

// ---- The plot ----

void draw_picture(const plan_frame& f, int ox, int oy) {
    const gfx::Bitmap& b = LightPlanBitmapMain;
    if (!b.ok()) return;
    gfx::bitmap_draw_transformed(b, static_cast<float>(ox + f.picture_at[0]),
                                 static_cast<float>(oy + f.picture_at[1]),
                                 static_cast<float>(f.picture_size[0]), static_cast<float>(f.picture_size[1]),
                                 f.picture_turn * TURN, f.picture_alpha);
}

// The grid follows the view port: (ax, ay) the drawing area's corner, (vx, vy) the window
// origin moved by the view port.
void draw_grid(const plan_frame& f, int ax, int ay, int vx, int vy) {
    const int s = f.grid_step;
    if (s <= 0) return;
    const plan_window_geometry& g = f.at;
    plot_nbre_col = (g.w - g.area_x) / s;
    plot_nbre_lin = (g.h - g.area_y) / s;
    const int dx = (vx - ax) % s, dy = (vy - ay) % s; // C++ keeps the dividend's sign
    const float bottom = static_cast<float>(g.y + g.h), right = static_cast<float>(g.x + g.w);
    const auto line = [&](float x1, float y1, float x2, float y2) {
        if (f.grid_type == 0)
            plot_draw_shape_stripline(x1, y1, x2, y2, 1.0f, f.grid_alpha, 0, 0, false, false);
        else if (f.grid_type == 1)
            gfx::line(x1, y1, x2, y2, f.look.line.WithAlpha(f.grid_alpha), 1);
    };
    for (int i = 0; i <= plot_nbre_col; i++) {
        const float lx = static_cast<float>(ax + s * i + dx);
        line(lx, static_cast<float>(ay), lx, bottom);
    }
    for (int j = 0; j <= plot_nbre_lin; j++) {
        const float ly = static_cast<float>(ay + s * j + dy);
        line(static_cast<float>(ax), ly, right, ly);
    }
}

void draw_shapes(const plan_frame& f, int ox, int oy) {
    for (int s = 1; s <= shapes_of(f); s++) {
        const int x1 = ox + f.point[s][0], y1 = oy + f.point[s][1], x2 = ox + f.point[s][2],
                  y2 = oy + f.point[s][3];
        const float* a = f.attribute[s];
        const float alpha = f.shape_alpha;
        const int pattern = f.pattern[s];
        const bool sel = f.shape_selected[s];
        const int kind = f.kind[s];
        switch (kind) {
        case 0: plot_draw_shape_curtain(x1, y1, x2, y2, a[0] / 5, alpha, pattern, sel); break;
        case 1: plot_draw_shape_line(x1, y1, x2, y2, a[0] / 10, alpha, pattern, sel); break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            plot_draw_shape_stripline(x1, y1, x2, y2, a[0] / 10, alpha, kind - 2, pattern, sel, true);
            break;
        case 7: plot_draw_rectangle(x1, y1, a[2] * a[0], a[3] * a[0], a[1], alpha, pattern, sel); break;
        case 8: plot_draw_circle(x1, y1, a[0] * 5, alpha, pattern, sel); break;
        case 9: plot_draw_slice(x1, y1, a[0] * 5, a[4] * TURN, a[1], alpha, pattern, sel); break;
        case 10: plot_draw_polygon(x1, y1, a[0] * 5, a[1], saturated_int(a[2]), alpha, pattern, sel); break;
        case 11: {
            char text[PLOT_TEXT_SIZE + 1] = {};
            std::memcpy(text, f.name[s], PLOT_TEXT_SIZE);
            plot_draw_text(x1, y1, saturated_int(a[0]), saturated_int(a[2]), text, alpha, sel);
            break;
        }
        default: break;
        }
        if (f.show_shape_ids == 1) {
            print_int(petitchiffrenoir, s, x1 + 10.0f, y1 + 10.0f);
            if (f.group[s] != 0) print_int(petitchiffrenoir, "Gr. ", f.group[s], x1 + 10.0f, y1 + 20.0f);
        }
        if (kind != 11)
            print_field(petitchiffrenoir, f.name[s], PLOT_TEXT_SIZE,
                        static_cast<float>(x1 + f.name_offset[s][0]),
                        static_cast<float>(y1 + f.name_offset[s][1]));
    }
}

void draw_channel_of_symbol(const plan_frame& f, int layer, int slot, int cx, int cy) {
    const float x = static_cast<float>(cx), y = static_cast<float>(cy);
    gfx::circle_fill(x, y, CHANNEL_CIRCLE_R, f.selected[layer][slot] ? CouleurFader : f.look.fill);
    gfx::circle_outline(x, y, CHANNEL_CIRCLE_R, f.look.line.WithAlpha(0.5f), 1);
    const int c = f.channel[layer][slot];
    const int shift = c <= 9 ? 5 : c <= 99 ? 6 : 11;
    print_int(petitchiffrenoir, c, x - shift, y + 3);
}

// Down from the symbol, then across to its channel circle; drawn first, the circle covers its end.
void draw_line_to_channel_of_symbol(const plan_frame& f, int sx, int sy, int cx, int cy) {
    const gfx::Rgba c = f.look.line.WithAlpha(0.5f);
    gfx::line(sx, sy, sx, cy, c, 1);
    gfx::line(sx, cy, cx, cy, c, 1);
}

void draw_gels_of_a_symbol(const plan_frame& f, int layer, int slot, int gx, int gy) {
    static constexpr const char* brands[nbre_gelats_manufact + 1] = {"L.", "R.", "G.", "A."};
    for (int g = 0; g < PLOT_GELS; g++) {
        const int number = f.gel[layer][slot][g], brand = f.brand[layer][slot][g];
        if (!f.options[2 + g] || number == 0 || brand < 0 || brand > nbre_gelats_manufact) continue;
        print_int(petitchiffrenoir, brands[brand], number, gx + 10.0f, gy + 10.0f * g);
    }
}

void draw_layer(const plan_frame& f, int ox, int oy, int layer) {
    const plan_paint_state& look = f.look;
    const bool marks = look.editing && (look.mode == 2 || look.mode == 4);
    for (int s = 1; s <= symbols_of(f, layer); s++) {
        const int sx = ox + f.pos[layer][s][0], sy = oy + f.pos[layer][s][1];
        const int(*label)[2] = f.label[layer][s];
        const int type = f.type[layer][s];
        if (const symbol_painter paint = painter_of_symbol_type(type))
            paint(sx, sy, f.library_size[type] * f.symbol_scale, f.angle[layer][s], s, layer);
        const int link = f.link[layer][s];
        if (marks) {
            gfx::line(sx - 5, sy - 5, sx + 5, sy + 5, CouleurBlind, 1);
            gfx::line(sx - 5, sy + 5, sx + 5, sy - 5, CouleurBlind, 1);
            if (f.options[6]) {
                print_int(petitchiffrenoir, s, sx, sy);
                if (link != 0) print_int(petitchiffrenoir, "Grp to ", link, sx, sy + 10.0f);
            }
            if (f.options[7])
                for (int i = 0; i < PLOT_NOTE_LINES; i++)
                    print_field(label_font(f), f.note[layer][s][i], PLOT_TEXT_SIZE,
                                static_cast<float>(sx + label[4][0]),
                                static_cast<float>(sy + label[4][1] + 10 * i));
        }
        const int c = f.channel[layer][s];
        if (c != 0) {
            if (f.options[0]) {
                if (!has_link(link)) {
                    const int qx = sx + label[0][0], qy = sy + label[0][1];
                    draw_line_to_channel_of_symbol(f, sx, sy, qx, qy);
                    draw_channel_of_symbol(f, layer, s, qx, qy);
                } else { // grouped: a connector to the master's circle, no circle of its own
                    const int qx = ox + f.pos[layer][link][0] + f.label[layer][link][0][0];
                    const int qy = oy + f.pos[layer][link][1] + f.label[layer][link][0][1];
                    draw_line_to_channel_of_symbol(f, sx, sy, qx, qy);
                }
            }
            if (f.options[1] && is_channel(c))
                print_field(label_font(f), descriptif_projecteurs[c], FIXTURE_TEXT_SIZE,
                            static_cast<float>(sx - 50 + label[1][0]),
                            static_cast<float>(sy + 50 + label[1][1]));
        }
        if (f.options[5] && f.dimmer[layer][s] != 0)
            print_int(petitchiffrenoir, "d:", f.dimmer[layer][s], static_cast<float>(sx + 10 + label[3][0]),
                      static_cast<float>(sy + 80 + label[3][1]));
        draw_gels_of_a_symbol(f, layer, s, sx + label[2][0], sy + label[2][1]);
    }
}

void level_value(int level, float x, float y) {
    // A percentage truncated from level / 2.55, or the level itself.
    print_int(petitchiffre, dmx_view == 0 ? static_cast<int>(level / 2.55) : level, x, y);
}

void level_box(const plan_frame& f, float x, float y, gfx::Rgba colour, int level) {
    gfx::rect_fill(x, y, 30, 20, f.look.line.WithAlpha(0.2f), 5);
    gfx::rect_fill(x, y, 30, 20, colour.WithAlpha(level / 255.0f), 5);
}

void draw_levels(const plan_frame& f, int ox, int oy, int layer) {
    if (!f.show_levels) return;
    for (int s = 1; s <= symbols_of(f, layer); s++) {
        const int c = f.channel[layer][s];
        if (!is_channel(c)) continue;
        const float sx = static_cast<float>(ox + f.pos[layer][s][0]),
                    sy = static_cast<float>(oy + f.pos[layer][s][1]);
        if (index_blind) {
            if (const int b = bufferBlind[c]) {
                level_box(f, sx - 15, sy - 35, CouleurBlind, b);
                level_value(b, sx - 10, sy - 20);
            }
            continue;
        }
        if (const int l = bufferSequenciel[c]) {
            level_box(f, sx - 15, sy - 35, CouleurBleuProcedure, l);
            level_value(l, sx - 10, sy - 20);
        }
        if (f.show_fader_levels)
            if (const int fl = bufferFaders[c]) {
                level_box(f, sx - 15, sy - 55, CouleurFader, fl);
                gfx::rect_outline(sx - 15, sy - 55, 30, 20, f.look.line.WithAlpha(0.8f), 5, 1);
                level_value(fl, sx - 10, sy - 40);
            }
    }
}

void draw_plot(const plan_frame& f) {
    const plan_window_geometry& g = f.at;
    const int ox = g.origin_x(), oy = g.origin_y();
    paint_from(&f.look);
    draw_picture(f, ox, oy);
    if (f.look.mode != 4) draw_grid(f, g.x + g.area_x, g.y + g.area_y, g.x + g.view_x, g.y + g.view_y);
    draw_shapes(f, ox, oy);
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++)
        if (f.visible[layer]) draw_layer(f, ox, oy, layer);
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++)
        if (f.visible[layer]) draw_levels(f, ox, oy, layer);
    paint_from(nullptr);
}

// ---- The frame and the panels ----

// The left panels of each mode: painter and click logic at (x + 10, y + dy); the legend menu
// takes its clicks in its painter.
struct mode_panel {
    int (*paint)(int x, int y);
    int (*logic)(int x, int y);
    int dy;
};
int legend_menu(int x, int y) {
    plot_legend_menu(x, y);
    return 0;
}
int no_logic(int, int) { return 0; }
constexpr mode_panel mode_panels[][3] = {
    {{menu_plan, logical_menu_plan, 50}},
    {{plot_shape_list, logical_plot_shape_list, 50}, {shape_edition, logical_shape_edition, 200}},
    {{plot_symbol_list, logical_plot_symbol_list, 50},
     {plot_symbol_edition, logical_plot_symbol_edition, 200},
     {symbol_edition_options, logical_symbol_edition_options, 275}},
    {{legend_menu, no_logic, 50}},
    {},
};

void draw_mode_panel(int x, int y, int mode) {
    if (mode < 0 || mode > 4) return;
    for (const mode_panel& p : mode_panels[mode])
        if (p.paint) p.paint(x + 10, y + p.dy);
}

void logic_of_mode_panel(int x, int y, int mode) {
    if (mode < 0 || mode > 4) return;
    for (const mode_panel& p : mode_panels[mode])
        if (p.logic) p.logic(x + 10, y + p.dy);
}

bool strictly_inside(int mx, int my, int x0, int y0, int x1, int y1) {
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

// A label pad of a panel was pressed: the offsets follow the pointer from the pad's centre.
void drag_labels(int x, int y, int mx, int my) {
    if (index_menus_lighting_plot == 1) {
        rlativ_xm = mx - x - 145;
        rlativ_ym = my - y - 520;
        for (int s = 1; s <= std::clamp(nbre_shapes_on_plot, 0, PLOT_MAX_SYMBOLS); s++)
            if (shape_selected[s]) {
                shape_relativ_position_legend_name[s][0] =
                    temp_shape_relativ_position_legend_name[s][0] + rlativ_xm;
                shape_relativ_position_legend_name[s][1] =
                    temp_shape_relativ_position_legend_name[s][1] + rlativ_ym;
            }
    } else if (index_menus_lighting_plot == 2) {
        rlativ_xm = mx - x - 145;
        rlativ_ym = my - y - 620;
        const int layer = std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1);
        for (int s = 1; s <= std::clamp(nbre_symbols_on_plot[layer], 0, PLOT_MAX_SYMBOLS); s++) {
            if (!symbol_is_selected[layer][s]) continue;
            for (int k = 0; k < PLOT_LABELS; k++)
                if (adjust_xy_type[k]) {
                    relatif_plot_xy[layer][s][k][0] = temp_relatif_plot_xy_array[s][k][0] + rlativ_xm;
                    relatif_plot_xy[layer][s][k][1] = temp_relatif_plot_xy_array[s][k][1] + rlativ_ym;
                }
        }
    }
}

bool is_line_kind(int kind) { return kind >= 0 && kind <= 6; }

// The selection follows the pointer from where each piece was when the press began.
void drag_selection(int dx, int dy) {
    if (index_menus_lighting_plot == 1) {
        const int n = std::clamp(nbre_shapes_on_plot, 0, PLOT_MAX_SYMBOLS);
        if (handle_selected_for_line_editing) {
            const int s = editing_shape_line_number;
            if (s >= 1 && s <= n && shape_selected[s]) {
                shape_position[s][2] = stored_plot_shape_position[s][2] + dx;
                shape_position[s][3] = stored_plot_shape_position[s][3] + dy;
            }
            return;
        }
        for (int s = 1; s <= n; s++) {
            if (!shape_selected[s]) continue;
            shape_position[s][0] = stored_plot_shape_position[s][0] + dx;
            shape_position[s][1] = stored_plot_shape_position[s][1] + dy;
            if (is_line_kind(shape_type[s])) {
                shape_position[s][2] = stored_plot_shape_position[s][2] + dx;
                shape_position[s][3] = stored_plot_shape_position[s][3] + dy;
            }
        }
    } else if (index_menus_lighting_plot == 2) {
        const int layer = std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1);
        for (int s = 1; s <= std::clamp(nbre_symbols_on_plot[layer], 0, PLOT_MAX_SYMBOLS); s++)
            if (symbol_is_selected[layer][s]) {
                pos_symbol[layer][s][0] = stored_plot_position[s][0] + dx;
                pos_symbol[layer][s][1] = stored_plot_position[s][1] + dy;
            }
    }
}

} // namespace

plan_paint_state current_paint_state() {
    if (g_painting_from) return *g_painting_from;
    plan_paint_state s;
    s.fill = CouleurPlotFill;
    s.line = CouleurPlotLine;
    s.line_grey = Color_plotline;
    s.editing = index_edit_light_plot;
    s.mode = index_menus_lighting_plot;
    s.holding_line_end = handle_selected_for_line_editing != 0;
    return s;
}

void paint_from(const plan_paint_state* frame_state) { g_painting_from = frame_state; }

int saturated_int(double v) {
    if (!(v == v)) return 0; // NaN
    return static_cast<int>(std::clamp(v, -2147483647.0, 2147483647.0));
}

plan_window_geometry plan_window_geometry::now(int x, int y) {
    plan_window_geometry g;
    g.x = x, g.y = y;
    g.w = std::clamp(plot_window_x_size, 1, PLOT_WINDOW_MOST);
    g.h = std::clamp(plot_window_y_size, 1, PLOT_WINDOW_MOST);
    g.area_x = std::clamp(position_plan_x, 0, g.w);
    g.area_y = std::clamp(position_plan_y, 0, g.h);
    g.view_x = plot_view_port_x, g.view_y = plot_view_port_y;
    return g;
}

namespace {

// Painting: the frame, the bar, the mode's panel, then the legend or the plot.
void plan_painting(const Panel& p) {
    const int x = p.x, y = p.y;
    serve_picture_requests();
    int mode;
    {
        const plan_edit_guard guard;
        const plan_window_geometry g = plan_window_geometry::now(x, y);
        mode = index_menus_lighting_plot;
        // 1, 2: body and title plate; the outline tells whether the plan has the focus.
        gfx::rect_fill(x, y, g.w, g.h, CouleurPlotFill, 15);
        gfx::rect_fill(x + 3, y + 5, TITLE_PLATE_W, TITLE_PLATE_H, CouleurFond.WithAlpha(0.5f), 15);
        gfx::rect_outline(x, y, g.w, g.h, p.focused ? CouleurFader : CouleurLigne, 15,
                          triple_epaisseur_ligne_fader);
        neuro.Print("LIGHT PLOT", x + 100, y + 30);
        // 3: the label fonts carry the plan's line grey while the window paints.
        petitchiffrenoir.SetColor(CouleurPlotLine);
        minichiffre.SetColor(CouleurPlotLine);
        plot_menu_bar(x + 230, y + 10);
        gfx::clip_set(x, y, g.w, g.h);
        draw_mode_panel(x, y, mode);
        gfx::clip_set(x + g.area_x, y + g.area_y, g.w - g.area_x, g.h - g.area_y);
        if (mode == 3)
            plot_draw_legend(g.origin_x() - plot_correcteur_portx, g.origin_y() - plot_correcteur_porty);
        else
            take_frame(g_frame, g);
    }
    if (mode != 3) draw_plot(g_frame);
    gfx::clip_clear();
    petitchiffrenoir.SetColor(Rgba::BLACK);
    minichiffre.SetColor(Rgba::WHITE);
    // The plans list takes its clicks here, in the main thread, since a choice decodes a picture.
    if (mode == 0) logical_deroule_repertoire_plans(x + 5, y + 130);
}

// Clicking, with the focus: the bar, the panel, the label drags, then a press or a drag in the
// drawing area.
void plan_clicking(const Panel& p) {
    const int x = p.x, y = p.y;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    plan_window_geometry g;
    {
        const plan_edit_guard guard;
        g = plan_window_geometry::now(x, y);
    }
    if (!strictly_inside(mx, my, x, y, x + g.w, y + g.h)) return;
    // The bar holds the plan lock itself, and not around its command buttons.
    logical_plot_menu_bare(x + 230, y + 10);

    const plan_edit_guard guard;
    logic_of_mode_panel(x, y, index_menus_lighting_plot);
    const bool held = mouse_button == 1, fresh = mouse_released == 0;
    if (index_click_inside_relativ_xy && held && fresh) drag_labels(x, y, mx, my);

    g = plan_window_geometry::now(x, y); // the bar may have changed the mode and the width
    if (!strictly_inside(mx, my, x + g.area_x, y + g.area_y, x + g.w, y + g.h)) return;
    if (!held || mouse_released != 0 || index_click_inside_relativ_xy) return;
    const int ox = g.origin_x(), oy = g.origin_y();
    if (!index_click_inside_plot) {
        // The press: selection by click works whether editing is on or not.
        index_click_inside_plot = true;
        plot_original_mouse_x = mx;
        plot_original_mouse_y = my;
        // A hit consumes the click: the held button then drags nothing.
        switch (index_menus_lighting_plot) {
        case 1:
            if (check_select_deselect_shape(ox, oy, mx, my)) take_click();
            store_plot_position_of_shapes();
            break;
        case 2:
            if (check_select_deselect_symbol(ox, oy, mx, my)) take_click();
            store_plot_position_of_activ_calc(view_plot_calc_number_is);
            break;
        case 4:
            if (check_select_deselect_symbol(ox, oy, mx, my)) take_click();
            break;
        default: break;
        }
        previous_plot_view_port_x = plot_view_port_x;
        previous_plot_view_port_y = plot_view_port_y;
        return;
    }
    // The drag: a press that hit a symbol or a shape's first point consumed the click and so
    // moves nothing.
    plot_facteur_move_x = mx - plot_original_mouse_x;
    plot_facteur_move_y = my - plot_original_mouse_y;
    if (index_move_plot_view_port) {
        plot_view_port_x = previous_plot_view_port_x + plot_facteur_move_x;
        plot_view_port_y = previous_plot_view_port_y + plot_facteur_move_y;
    } else if (index_edit_light_plot) {
        drag_selection(plot_facteur_move_x, plot_facteur_move_y);
    }
    return;
}

} // namespace

void plan_window_pass(Panel& p) {
    if (p.painting())
        plan_painting(p);
    else if (p.focused)
        plan_clicking(p);
}

void plan_window_pass_at(int x, int y, PassMode mode) {
    Panel p = panel_pass(WINDOW_PLAN, x, y, mode);
    plan_window_pass(p);
}
