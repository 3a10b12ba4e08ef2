#pragma once
// The 2D drawing kit every painter uses. Painters only append primitives to the frame's draw
// list; refresh() hands the list to the back end: the GL back end renders it (batched) and
// swaps the buffers, the recording back end keeps it for a test to read.
// Coordinates are screen pixels, y grows downwards. Only the main thread draws.
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace gfx {

// ---- Colours: red, green, blue, alpha, each 0..1 ----
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // The same colour with its alpha replaced.
    constexpr Rgba WithAlpha(float alpha) const { return Rgba(r, g, b, alpha); }
    constexpr bool operator==(const Rgba&) const = default;

    static const Rgba BLACK, WHITE, RED, GREEN, BLUE, YELLOW, INVISIBLE;
};
inline constexpr Rgba Rgba::BLACK{0, 0, 0, 1};
inline constexpr Rgba Rgba::WHITE{1, 1, 1, 1};
inline constexpr Rgba Rgba::RED{1, 0, 0, 1};
inline constexpr Rgba Rgba::GREEN{0, 1, 0, 1};
inline constexpr Rgba Rgba::BLUE{0, 0, 1, 1};
inline constexpr Rgba Rgba::YELLOW{1, 1, 0, 1};
inline constexpr Rgba Rgba::INVISIBLE{0, 0, 0, 0};

struct Point {
    float x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

// Turns p about pivot the way the kit turns polygons: a positive angle (radians) turns
// counter-clockwise on the y-down screen.
Point rotate_about(Point p, Point pivot, float angle);

// ---- Screen ----
// Opens the main window (SDL, an OpenGL context, no border) at (x, y) on the desktop, or where
// the system puts it (UNPLACED); selects the GL back end. Full screen covers the desktop, whose
// size the screen then has. Starts SDL's video itself when nobody did. False, with the reason
// in screen_error(), on failure.
constexpr int UNPLACED = INT_MIN;
bool screen_open(int width, int height, bool fullscreen, const char* title, int x = UNPLACED,
                 int y = UNPLACED);
// The window layer (platform/window) opens the GL screen itself: attach the kit to it, then
// end every frame with gfx::refresh(), which renders and swaps (no separate swap).
bool screen_attach(int width, int height);
// Detaches (releasing the kit's textures) or closes the screen opened by screen_open.
void screen_close();
bool screen_is_open();
const char* screen_error();
int screen_width();
int screen_height();

// ---- Frame ----
void canvas_fill(Rgba c);                          // fills the whole canvas, drops the clip
void clip_set(float x, float y, float w, float h); // later primitives are cut to this rectangle
void clip_clear();
// Ends the frame: GL draws again only the pixels where the list differs from the frame on the
// screen (nothing when it is the same and no picture changed) and shows them; what the screen
// then shows is what drawing the whole list would show. Under both back ends the list is kept
// as the last frame; the next one starts empty.
void refresh();
// The paint loop's pacing: waits until the next of per_second frames is due (monotonic clock).
void wait_for_next_frame(int per_second);
// What that wait does until the deadline (monotonic nanoseconds): the window layer reads its
// input there; by default it sleeps. nullptr restores the sleep.
void set_frame_waiter(void (*wait_until)(int64_t deadline_ns));
// Waits as the frame waiter does until the deadline (monotonic nanoseconds).
void wait_until(int64_t deadline_ns);
// Input that comes while a frame is made is read meanwhile: reader (the window layer's read of
// its events, which never waits) is called between the frame's regions and, through
// read_input_between(), between its painters, once a few milliseconds have passed since the
// last read or the frame waiter's return. nullptr: none. Main thread.
void set_input_reader(void (*reader)());
void read_input_between();
// The window system lost what the window showed (uncovered, restored, mapped again, resized):
// the next refresh shows the whole frame again, whatever else changed, and the listener is told
// (the paint loop, so that the next refresh comes at once). Any thread.
void screen_exposed();
void set_exposure_listener(void (*told)());
// The next refresh shows the whole frame again, as after an exposure; no listener is told.
void screen_show_all_again();
// What the last refresh did: damaged boxes and pixels (of the screen's), the ns spent finding
// them and drawing and showing them, and the CPU time the process spent meanwhile (every
// thread: a software rasteriser draws on threads of its own).
struct FrameStats {
    int boxes = 0;
    long long damaged_pixels = 0, screen_pixels = 0;
    long long find_ns = 0, draw_ns = 0, draw_cpu_ns = 0;
};
const FrameStats& last_frame_stats();
// What the last refresh found changed where the screen shows it (a change under an opaque shape
// drawn after it does not show): whether a part of that key (part_begin) changed so; -1 stands for
// the commands of no part. True for every part when the frame was not compared (the first one,
// or the recording back end).
bool part_changed_visibly(int key);
// Pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The pixel boxes of the part's commands that the last refresh found changed (added, taken away
// or changed), whether their change shows or not; none when the frame was not compared.
void part_changes(int key, std::vector<PixelBox>& out);
// Whether opaque shapes drawn after the part of that key, in the last frame, cover the box whole.
bool covered_after_part(int key, const PixelBox& b);
// Whether every command of the part of that key in the last frame lay under opaque shapes drawn
// after it (false when the part was not in it, or the frame was not drawn).
bool part_hidden(int key);
int frames_swapped(); // frames shown since start (any thread may read it)
// For measurements: every frame drawn whole and shown, even an unchanged one.
void render_every_frame(bool on);
// The display is gone (its server died): no GL or window call is made from now on, the frames
// are only recorded. Any thread.
void screen_lost();

// A part of the frame (a window, the channel grid, the status area) its painter may keep from
// the last frame. With keep set and a part of that key in the last frame, the part's commands are
// copied into this frame and false is returned: the painter is not run. Otherwise true: what the
// painter draws up to part_end() becomes the part. Parts do not nest.
bool part_begin(int key, bool keep);
void part_end();

// ---- Shapes ----
// roundness is the corner radius in pixels (0 square); width the outline width.
void rect_fill(float x, float y, float w, float h, Rgba c, float roundness = 0);
void rect_outline(float x, float y, float w, float h, Rgba c, float roundness = 0, float width = 1);
// Vertical or horizontal two-colour fills (first colour at the top / left).
void rect_gradient(float x, float y, float w, float h, Rgba from, Rgba to, bool horizontal = false);
void line(float x1, float y1, float x2, float y2, Rgba c, float width = 1);
void line_gradient(float x1, float y1, float x2, float y2, Rgba from, Rgba to, float width = 1);
// Dotted line: pattern is a 16-bit on/off mask, each bit repeated factor pixels.
void line_stipple(float x1, float y1, float x2, float y2, Rgba c, float width, int factor, uint16_t pattern);
void circle_fill(float cx, float cy, float r, Rgba c);
void circle_outline(float cx, float cy, float r, Rgba c, float width = 1);
// Ellipses turn the other way from polygons: a positive angle turns clockwise on screen.
void ellipse_fill(float cx, float cy, float rx, float ry, Rgba c, float angle = 0);
void ellipse_outline(float cx, float cy, float rx, float ry, Rgba c, float width = 1, float angle = 0);
// Filled sector from (start - sweep) to start, angles from +x towards +y, in the ellipse's frame.
void ellipse_slice(float cx, float cy, float rx, float ry, float start, float sweep, Rgba c, float angle = 0);
// Sector shaded from c1 at (start - sweep) to c2 at start.
void ellipse_slice2(float cx, float cy, float rx, float ry, float start, float sweep, Rgba c1, Rgba c2,
                    float angle = 0);
void polygon_fill(std::span<const Point> pts, Rgba c); // convex or simple, closed
void polygon_outline(std::span<const Point> pts, Rgba c, float width = 1);
void polyline(std::span<const Point> pts, Rgba c, float width = 1); // open
// A triangle whose colour is interpolated between its corners.
void triangle_shaded(Point p0, Rgba c0, Point p1, Rgba c1, Point p2, Rgba c2);
// Number of segments of a full circle (the kit's circle accuracy).
int circle_segments(float r);

// ---- Bitmaps ----
// A loaded image; id < 0 means none. Pixels stay in memory, the GL texture is made on first draw.
struct Bitmap {
    int id = -1;
    int w = 0, h = 0;
    bool ok() const { return id >= 0; }
};
// PNG, JPEG, BMP or TGA by extension; a relative name is taken as given (callers build
// paths from mondirectory). A failed load returns a Bitmap with ok() false and is logged with
// the file's name, its size and why. A picture of more than 8192 x 8192 is refused from its
// header, and one whose data is short of its size before its pixels take their memory.
Bitmap bitmap_load(const char* path);
// Where the kit's refusals go (log_file.txt); unset, nowhere. Set it first; any thread then.
void set_log(void (*log)(const char* line));
// An image made from memory: RGBA bytes, w*h*4. Copies the pixels.
Bitmap bitmap_from_rgba(int w, int h, const uint8_t* rgba);
// Replaces the pixels of an existing bitmap of the same size (camera pictures, pickers).
bool bitmap_update(const Bitmap& b, const uint8_t* rgba);
void bitmap_free(Bitmap& b);
// Reads one pixel (RGBA 0..255) of a loaded bitmap; false outside it.
bool bitmap_pixel(const Bitmap& b, int x, int y, uint8_t out[4]);
void bitmap_draw(const Bitmap& b, float x, float y, float opacity = 1);
// Centred at (cx, cy), stretched to w x h, turned by angle (as polygons), at opacity.
void bitmap_draw_transformed(const Bitmap& b, float cx, float cy, float w, float h, float angle,
                             float opacity = 1);
// Saves a bitmap as JPEG or PNG by the extension of path. False on failure.
bool bitmap_save(const Bitmap& b, const char* path);
// Saves a rectangle of the last refreshed frame (GL back end) as JPEG or PNG by extension, at
// its full size: what lies past the screen's edge is black. False when it cannot be written.
bool screen_capture(const char* path, int x, int y, int w, int h);
// The same rectangle's pixels, RGBA top row first, each opaque (alpha 255) as the screen shows
// it. False without a GL screen.
bool screen_read(int x, int y, int w, int h, std::vector<uint8_t>& rgba);

// ---- Text ----
// A TrueType face at a pixel size (width = height) and a colour. Print draws at the baseline.
struct TextRenderer {
    int font = -1; // index into the kit's loaded faces; -1 not loaded
    int size = 0;
    Rgba color;
    bool IsValid() const { return font >= 0; }
    void SetColor(Rgba c) { color = c; }
    // Texts are copied as text, never used as a format.
    void Print(const char* text, float x, float y) const;
    void Print(std::string_view text, float x, float y) const;
    float Width(std::string_view text) const; // advance width of the first line in pixels
    float Height() const;                     // height of a line: Ascent + Descent
    float Ascent() const;                     // pixels above the baseline
    float Descent() const;                    // pixels below the baseline (positive)
};
// Text word-wrapped to width pixels: one Text command per line, lines size * 1.2 apart from the
// first baseline y. Every line but the last is justified: its command's w holds width and the
// back end widens its blanks to end there; the last line keeps the text's trailing blanks, so a
// text that fits is recorded byte for byte. A word wider than width is cut. Returns the lines.
int print_justified(const TextRenderer& r, std::string_view text, float x, float y, float width);
// Text right-aligned in a line of width pixels starting at x (baseline y); a text wider than the
// line starts at x.
void print_right(const TextRenderer& r, std::string_view text, float x, float y, float width);
// Text from (x, y) in the first of the renderers (largest first) in which it ends within width
// pixels, in the last one when none does: a label kept inside its box.
void print_fitted(std::initializer_list<const TextRenderer*> renderers, std::string_view text, float x,
                  float y, float width);
// Loads (or reuses) a face from a file. False when the file cannot be read as a font.
bool text_load(TextRenderer& t, const char* path, int size, Rgba color);

// ---- Back ends and the recorder ----
enum class Backend : uint8_t { Recorder, GL };
Backend backend();
// Selects the recording back end (the default until a screen is opened) and empties the list.
void use_recorder();

enum class Kind : uint8_t {
    Fill,
    Clip,
    ClipOff,
    Rect,
    RectOutline,
    RectGradient,
    Line,
    LineGradient,
    LineStipple,
    Circle,
    CircleOutline,
    Ellipse,
    EllipseOutline,
    Slice,
    Slice2,
    Polygon,
    PolygonOutline,
    Polyline,
    Triangle,
    Bitmap,
    BitmapTransformed,
    Text
};

// One primitive of the draw list. Field use by kind:
//  Rect*, Clip, Bitmap*: x y w h (Bitmap: w h the drawn size); roundness; width
//  Line*: x y -> x2 y2; width; factor, pattern (stipple)
//  Circle*, Ellipse*, Slice*: centre x y, radii w h (w = h = r for circles); angle; start, sweep
//  Polygon*, Polyline, Triangle: points (Triangle: 3 points, colours color color2 color3)
//  *Gradient, Slice2: color then color2
//  Text: x y the baseline start; text; font, size (of the renderer); w > 0: justified to w
//  Bitmap*: bitmap id; opacity; angle
struct DrawCmd {
    Kind kind = Kind::Fill;
    Rgba color, color2, color3;
    float x = 0, y = 0, w = 0, h = 0, x2 = 0, y2 = 0;
    float roundness = 0, width = 1, angle = 0, start = 0, sweep = 0, opacity = 1;
    int font = -1, size = 0, bitmap = -1, factor = 0;
    uint16_t pattern = 0;
    uint32_t first = 0, count = 0; // into the list's point or text pool
};

// A part of a frame: commands [first, end) recorded under a key (part_begin); copied_from is the
// first of the same commands in the last frame when the part was kept from it (or recorded again
// the same), else -1. Its commands' texts and points lie one after another, in their order, in
// [chars_first, chars_end) and [points_first, points_end) of the pools: a kept part is copied
// in three blocks. in_place: kept from the last frame, where it lay at the same places. A part
// recorded again otherwise than in the last frame, where it was [before_first, before_end): its
// first same_head and last same_tail commands are the same as there (before_first -1: none).
struct PartSpan {
    int key = 0;
    uint32_t first = 0, end = 0;
    int64_t copied_from = -1;
    uint32_t chars_first = 0, chars_end = 0, points_first = 0, points_end = 0;
    bool in_place = false;
    int64_t before_first = -1;
    uint32_t before_end = 0, same_head = 0, same_tail = 0;
};

struct DrawList {
    std::vector<DrawCmd> cmds;
    std::vector<Point> points;
    std::vector<char> chars;
    std::vector<PartSpan> parts;
    void clear() {
        cmds.clear();
        points.clear();
        chars.clear();
        parts.clear();
    }
    std::string_view text(const DrawCmd& c) const { return {chars.data() + c.first, c.count}; }
    std::span<const Point> pts(const DrawCmd& c) const { return {points.data() + c.first, c.count}; }
};

// The frame being drawn (since the last refresh or use_recorder / recorder_clear).
const DrawList& recorded();
// The list handed to the last refresh().
const DrawList& last_frame();
void recorder_clear();
int frames_refreshed(); // refresh() calls since use_recorder()

// Reading aid for tests: first Text command whose text equals / contains the needle, or nullptr.
const DrawCmd* find_text(const DrawList& l, std::string_view exact);
const DrawCmd* find_text_containing(const DrawList& l, std::string_view part);
int count_kind(const DrawList& l, Kind k);

// The changed commands of the last refresh that show, for a log: the part (part_begin's key, -1
// none), the kind, the command's pixel box, whether it was in the frame before (taken away or
// changed) or is in the new one, and the start of a text. Noted only while asked.
struct ChangeNote {
    int part = -1;
    Kind kind{};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool before = false;
    char text[24] = "";
};
void note_changes(bool on);
const std::vector<ChangeNote>& change_notes();

} // namespace gfx
