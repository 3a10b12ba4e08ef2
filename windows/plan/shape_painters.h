#pragma once
// The painters of the plan's free shapes, one per family of shape kinds, in screen pixels. The
// plan window draws every shape with them, the shape list panel its preview and the grid its
// dotted lines. Colour pattern: a colour for the line kinds, a fill style for the closed kinds
// (0 fill and outline, 1 outline, 2 line-coloured fill, 3 fill, others nothing). A selected shape
// is drawn in the selection colour. Edit marks follow the editing switch and the SHAPES mode.
// Main thread, through platform/gfx; they return 0.

constexpr int CURTAIN_MOST_FOLDS = 4096; // a curtain of tiny folds must not stall a frame
constexpr int POLYGON_MOST_CORNERS = 20;
constexpr int SHAPE_TEXT_SHOWN = 25; // characters of a text shape printed
constexpr int NB_SHAPE_FONTS = 14;   // font numbers 0..13

int plot_draw_shape_line(int x1, int y1, int x2, int y2, float width, float opacity, int pattern,
                         bool selected);
// stipple 0..4: the dash patterns of kinds 2..6; marks: edit marks allowed (not for the grid).
int plot_draw_shape_stripline(float x1, float y1, float x2, float y2, float width, float opacity, int stipple,
                              int pattern, bool selected, bool marks);
int plot_draw_shape_curtain(int x1, int y1, int x2, int y2, float fold_radius, float opacity, int pattern,
                            bool selected);
int plot_draw_rectangle(int x, int y, float w, float h, float angle, float opacity, int pattern,
                        bool selected);
int plot_draw_circle(int x, int y, float radius, float opacity, int pattern, bool selected);
// sweep and angle in radians; the slice is drawn at half the given radius.
int plot_draw_slice(int x, int y, float radius, float sweep, float angle, float opacity, int pattern,
                    bool selected);
int plot_draw_polygon(int x, int y, float radius, float angle, int corners, float opacity, int pattern,
                      bool selected);
// The text's own renderer (font 0..13) sets its size and colour: size and opacity change nothing.
int plot_draw_text(int x, int y, int size, int font, const char* text, float opacity, bool selected);
