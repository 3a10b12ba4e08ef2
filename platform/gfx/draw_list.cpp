// The frame's draw list: every painter appends here; refresh() hands it to the back end.
#include "platform/gfx/damage.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/kept_pixels.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <thread>

namespace gfx {
namespace {
DrawList g_list;
DrawList g_last;
// The frame being drawn fills g_list from its start over what the list held two frames ago (its
// vectors are cut to what was drawn only when it is read): a part kept where it lay in both
// frames before is there already, byte for byte, and is not copied. Past the counts the vectors
// hold only what that frame left.
struct Filled {
    uint32_t cmds = 0, chars = 0, points = 0;
};
Filled g_filled;
void list_restart() {
    g_list.parts.clear();
    g_filled = {};
}
// g_list cut to what this frame drew (the bytes past it are then lost).
void list_settle() {
    g_list.cmds.resize(g_filled.cmds);
    g_list.chars.resize(g_filled.chars);
    g_list.points.resize(g_filled.points);
}
template <class T> T* grow(std::vector<T>& v, uint32_t& filled, size_t n) {
    if (filled + n > v.size()) v.resize(filled + n);
    T* at = v.data() + filled;
    filled += static_cast<uint32_t>(n);
    return at;
}
uint32_t append_chars(std::string_view t) {
    const uint32_t at = g_filled.chars;
    if (!t.empty()) std::memcpy(grow(g_list.chars, g_filled.chars, t.size()), t.data(), t.size());
    return at;
}
Backend g_backend = Backend::Recorder;
int g_frames = 0;
bool g_open = false;
bool g_attached = false; // the screen belongs to the window layer
int g_w = 0, g_h = 0;
std::string g_error;
// What is on the screen: g_last when g_shown, with its shape; the next frame draws only what
// differs from it.
bool g_shown = false;
detail::FrameShape g_last_shape, g_next_shape;
std::vector<detail::Box> g_damage;
std::vector<detail::Box> g_whole; // the whole screen, for an exposure
const std::vector<detail::Box> g_none;
// Damage up to this many pixels is read back after it is drawn and compared with the copy kept
// of those pixels: a frame whose pixels did not change is not shown (reading a few boxes costs
// far less than showing them). What the copy does not know yet is read before drawing.
constexpr long long COMPARED_PIXELS = 32 * 1024;
// A screen whose compared frames keep showing new pixels (a fader sawing in front) has them read
// back only now and then: then the reading costs more than the rare frame it would spare.
constexpr int DIFFERING_BEFORE_RESPITE = 4;
constexpr int COMPARED_IN_RESPITE = 8; // one frame in so many
int g_differing_in_a_row = 0;
int g_respite_frames = 0;
std::vector<uint8_t> g_box_pixels;
detail::KeptPixels g_kept;
// Boxes a frame's damage is joined into: each is one more pass over the list.
constexpr int MAX_DAMAGE_BOXES = 16;
FrameStats g_stats;
std::atomic<int> g_swaps{0};
std::atomic<bool> g_lost{false};
std::thread::id g_painter = std::this_thread::get_id(); // the thread that opened the screen
int64_t g_next_frame_ns = 0;
bool g_every_frame = false;
void (*g_frame_waiter)(int64_t) = nullptr;
// A key or a click that comes while a frame is made waits at most this long for the frame's next
// region or painter to be read (the fast input tick then takes it): reading costs a call to the
// display, too dear between every two painters.
constexpr int64_t INPUT_READ_EVERY_NS = 4'000'000;
void (*g_input_reader)() = nullptr;
int64_t g_input_read_ns = 0;
std::atomic<bool> g_exposed{false};
std::atomic<void (*)()> g_exposure_listener{nullptr};
// What the last refresh found changed: each changed command's part and box, the parts whose
// change shows, and notes for a log.
std::vector<detail::Changed> g_changed;
struct PartChange {
    int key;
    detail::Box box;
};
std::vector<PartChange> g_part_changes;
std::vector<int> g_changed_parts;
bool g_all_changed = true;
bool g_noting = false;
std::vector<ChangeNote> g_notes;

// The key of the part holding command i of l, -1 for none (parts are in order).
int part_of(const DrawList& l, uint32_t i) {
    const auto p = std::upper_bound(l.parts.begin(), l.parts.end(), i,
                                    [](uint32_t at, const PartSpan& s) { return at < s.first; });
    if (p == l.parts.begin()) return -1;
    const PartSpan& s = *std::prev(p);
    return i < s.end ? s.key : -1;
}

// From the changed commands of the frame before (before) and of the next one.
void note_what_changed(const DrawList& before, const detail::FrameShape& before_shape, const DrawList& next,
                       const detail::FrameShape& next_shape) {
    g_changed_parts.clear();
    g_part_changes.clear();
    g_notes.clear();
    for (const detail::Changed& c : g_changed) {
        const DrawList& l = c.before ? before : next;
        const int key = part_of(l, c.at);
        const detail::Box& b = (c.before ? before_shape : next_shape).bounds[c.at];
        g_part_changes.push_back({key, b});
        if (!c.shows) continue;
        if (std::find(g_changed_parts.begin(), g_changed_parts.end(), key) == g_changed_parts.end())
            g_changed_parts.push_back(key);
        if (!g_noting) continue;
        const DrawCmd& cmd = l.cmds[c.at];
        ChangeNote& n = g_notes.emplace_back();
        n.part = key, n.kind = cmd.kind, n.before = c.before;
        n.x0 = b.x0, n.y0 = b.y0, n.x1 = b.x1, n.y1 = b.y1;
        if (cmd.kind == Kind::Text) {
            const std::string_view t = l.text(cmd);
            const size_t k = std::min(t.size(), sizeof n.text - 1);
            std::memcpy(n.text, t.data(), k);
            n.text[k] = '\0';
        }
    }
}

// The kept frame's pixels around box b, in whole tiles; false when they cannot be read.
bool read_around(const detail::Box& b) {
    const detail::Box t = g_kept.tiles_around(b);
    return !t.empty() && detail::gl_read_pixels(t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0, g_box_pixels);
}

// Before a compared frame is drawn: the copy knows every pixel of its damage; false when it
// cannot (the frame is then not compared).
bool know_the_damage(const std::vector<detail::Box>& damage) {
    for (const detail::Box& b : damage) {
        if (g_kept.knows(b)) continue;
        if (!read_around(b)) return false;
        g_kept.keep(b, g_box_pixels);
    }
    return true;
}

// Whether this frame's damage is worth comparing, from how the last compared frames went.
bool compare_due() {
    if (g_differing_in_a_row < DIFFERING_BEFORE_RESPITE) return true;
    return ++g_respite_frames % COMPARED_IN_RESPITE == 0;
}

void note_compared(bool same) {
    g_differing_in_a_row = same ? 0 : g_differing_in_a_row + 1;
    if (same) g_respite_frames = 0;
}

// After it is drawn: whether its damage shows the pixels the copy held, the copy then holding
// the new ones. Boxes grown to tiles may overlap: what they share was compared at the first.
bool damage_shows_the_same(const std::vector<detail::Box>& damage) {
    bool same = true;
    for (const detail::Box& b : damage) {
        if (!read_around(b)) {
            g_kept.forget(b);
            same = false;
            continue;
        }
        same = g_kept.same(b, g_box_pixels) && same;
        g_kept.keep(b, g_box_pixels);
    }
    return same;
}

void sleep_until(int64_t deadline_ns) {
    const timespec due{static_cast<time_t>(deadline_ns / 1'000'000'000),
                       static_cast<long>(deadline_ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {}
}

int64_t monotonic_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t process_cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

DrawCmd& push(Kind k, Rgba c) {
    // Once the display is lost the shut-down may run on another thread while the main thread
    // still paints: what that thread draws goes nowhere.
    if (g_lost.load(std::memory_order_relaxed) && std::this_thread::get_id() != g_painter) {
        thread_local DrawCmd nowhere;
        nowhere = DrawCmd{};
        return nowhere;
    }
    DrawCmd& d = *new (grow(g_list.cmds, g_filled.cmds, 1)) DrawCmd(); // zeroed, padding too
    d.kind = k;
    d.color = c;
    return d;
}

void push_points(DrawCmd& d, std::span<const Point> pts) {
    if (g_lost.load(std::memory_order_relaxed) && std::this_thread::get_id() != g_painter) return;
    d.first = g_filled.points;
    d.count = static_cast<uint32_t>(pts.size());
    std::copy(pts.begin(), pts.end(), grow(g_list.points, g_filled.points, pts.size()));
}
} // namespace

namespace detail {
DrawList& list() {
    list_settle();
    return g_list;
}
} // namespace detail

Point rotate_about(Point p, Point pivot, float angle) {
    // Counter-clockwise on a y-down screen is a negative turn in the usual y-up sense.
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c};
}

bool screen_open(int width, int height, bool fullscreen, const char* title, int x, int y) {
    if (g_open) return true;
    if (width <= 0 || height <= 0) {
        g_error = "bad screen size";
        return false;
    }
    if (!detail::gl_open(width, height, x, y, fullscreen, title ? title : "", g_error)) return false;
    g_painter = std::this_thread::get_id();
    g_open = true;
    g_w = width;
    g_h = height;
    g_backend = Backend::GL;
    g_list.clear();
    list_restart();
    g_shown = false;
    detail::gl_sync_to_refresh();
    detail::gl_choose_present(width, height);
    return true;
}

bool screen_attach(int width, int height) {
    if (g_open) return true;
    if (width <= 0 || height <= 0) {
        g_error = "bad screen size";
        return false;
    }
    detail::gl_init_state();
    g_open = true;
    g_attached = true;
    g_w = width;
    g_h = height;
    g_backend = Backend::GL;
    g_list.clear();
    list_restart();
    g_shown = false;
    detail::gl_choose_present(width, height);
    return true;
}

void screen_close() {
    if (!g_open) return;
    if (g_attached)
        detail::gl_release();
    else
        detail::gl_close();
    detail::images_forget_textures();
    detail::fonts_forget_atlas();
    g_attached = false;
    g_open = false;
    g_backend = Backend::Recorder;
}

bool screen_is_open() { return g_open; }

void screen_lost() { g_lost = true; }

int frames_swapped() { return g_swaps.load(); }

void render_every_frame(bool on) { g_every_frame = on; }

void wait_for_next_frame(int per_second) {
    if (per_second <= 0) return;
    const int64_t period = 1'000'000'000 / per_second;
    const int64_t now = monotonic_ns();
    // More than a frame late (a long pass): count the frames from now rather than rush.
    if (g_next_frame_ns == 0 || now - g_next_frame_ns > period) g_next_frame_ns = now;
    g_next_frame_ns += period;
    wait_until(g_next_frame_ns);
}

void set_frame_waiter(void (*wait_until)(int64_t deadline_ns)) { g_frame_waiter = wait_until; }

void wait_until(int64_t deadline_ns) {
    if (g_frame_waiter != nullptr)
        g_frame_waiter(deadline_ns);
    else
        sleep_until(deadline_ns);
    g_input_read_ns = monotonic_ns(); // the waiter read what had come
}

void set_input_reader(void (*reader)()) { g_input_reader = reader; }

void read_input_between() {
    if (g_input_reader == nullptr || g_lost) return;
    const int64_t now = monotonic_ns();
    if (now - g_input_read_ns < INPUT_READ_EVERY_NS) return;
    g_input_read_ns = now;
    g_input_reader();
}

void screen_show_all_again() { g_exposed = true; }
void screen_exposed() {
    g_exposed = true;
    if (auto told = g_exposure_listener.load()) told();
}
void set_exposure_listener(void (*told)()) { g_exposure_listener = told; }
const char* screen_error() { return g_error.c_str(); }
int screen_width() { return g_w; }
int screen_height() { return g_h; }

namespace {
constexpr int NO_PART = -1;
int g_part_key = NO_PART;
uint32_t g_part_first = 0, g_part_chars = 0, g_part_points = 0;

// The last frame's part p copied whole to the end of the frame being drawn, its commands moved to
// where their texts and points now lie; nothing to copy where the list holds it already.
void copy_part(const PartSpan& p) {
    const Filled at = g_filled;
    const uint32_t end = std::min(p.end, static_cast<uint32_t>(g_last.cmds.size()));
    const uint32_t first = std::min(p.first, end);
    const bool in_place = at.cmds == first && at.chars == p.chars_first && at.points == p.points_first;
    if (in_place && p.in_place && end <= g_list.cmds.size() && p.chars_end <= g_list.chars.size() &&
        p.points_end <= g_list.points.size()) {
        g_filled = {end, p.chars_end, p.points_end};
    } else {
        DrawCmd* to = grow(g_list.cmds, g_filled.cmds, end - first);
        std::copy(g_last.cmds.begin() + first, g_last.cmds.begin() + end, to);
        append_chars({g_last.chars.data() + p.chars_first, p.chars_end - p.chars_first});
        std::copy(g_last.points.begin() + p.points_first, g_last.points.begin() + p.points_end,
                  grow(g_list.points, g_filled.points, p.points_end - p.points_first));
        for (DrawCmd* c = to; !in_place && c != to + (end - first); ++c) {
            if (c->kind == Kind::Text)
                c->first = c->first - p.chars_first + at.chars;
            else if (c->count > 0)
                c->first = c->first - p.points_first + at.points;
        }
    }
    g_list.parts.push_back({p.key, at.cmds, g_filled.cmds, first, at.chars, g_filled.chars, at.points,
                            g_filled.points, in_place});
}
} // namespace

bool part_begin(int key, bool keep) {
    part_end();
    if (keep)
        for (const PartSpan& p : g_last.parts)
            if (p.key == key) {
                copy_part(p);
                return false;
            }
    g_part_key = key;
    g_part_first = g_filled.cmds;
    g_part_chars = g_filled.chars;
    g_part_points = g_filled.points;
    return true;
}

namespace {
// Whether two commands are the same, byte for byte but for where their texts and points lie (the
// kit's commands start zeroed, padding too): what a painter drew again as it was.
bool same_bytes(const DrawList& a, const DrawCmd& p, const DrawList& b, const DrawCmd& q) {
    if (std::memcmp(&p, &q, offsetof(DrawCmd, first)) != 0 || p.count != q.count) return false;
    if (p.kind == Kind::Text) return a.text(p) == b.text(q);
    return p.count == 0 ||
           std::memcmp(a.points.data() + p.first, b.points.data() + q.first, sizeof(Point) * p.count) == 0;
}

// A command a painter drew again as it was (a picture may have new pixels: one is never the same).
bool same_again(const DrawCmd& c, const DrawCmd& before) {
    return c.kind != Kind::Bitmap && c.kind != Kind::BitmapTransformed &&
           same_bytes(g_list, c, g_last, before);
}

// Of commands the same byte for byte, their offsets too: whether their texts or points are.
bool same_pools(const DrawCmd& c) {
    if (c.kind == Kind::Bitmap || c.kind == Kind::BitmapTransformed) return false;
    if (c.kind == Kind::Text)
        return std::memcmp(g_list.chars.data() + c.first, g_last.chars.data() + c.first, c.count) == 0;
    return c.count == 0 || std::memcmp(g_list.points.data() + c.first, g_last.points.data() + c.first,
                                       sizeof(Point) * c.count) == 0;
}

// How many of the n commands at now (this frame) and before (the last) are drawn again as they
// were, from the first on or from the last back. Where the pools' offsets did not move, most
// commands drawn again are the same bytes: blocks of them compare at once, their texts and points
// then alone; from the first block that differs, command by command (same_again).
uint32_t same_run(const DrawCmd* now, const DrawCmd* before, uint32_t n, bool from_end) {
    constexpr uint32_t BLOCK = 8;
    uint32_t same = 0;
    while (n - same >= BLOCK) {
        const uint32_t at = from_end ? n - same - BLOCK : same;
        if (std::memcmp(now + at, before + at, BLOCK * sizeof(DrawCmd)) != 0) break;
        for (uint32_t k = 0; k < BLOCK; k++, same++)
            if (!same_pools(now[from_end ? at + BLOCK - 1 - k : at + k])) return same;
    }
    while (same < n) {
        const uint32_t at = from_end ? n - 1 - same : same;
        if (!same_again(now[at], before[at])) break;
        ++same;
    }
    return same;
}

// A recorded part's texts take the room they took in the last frame (at first, theirs and some to
// spare), and some to spare again when they outgrow it: a level's text a character longer moves no
// later part's texts (a part kept where it lay is then not copied). Far less than the room: it
// shrinks.
constexpr uint32_t CHARS_TO_SPARE = 16;
void give_room(PartSpan& s, const PartSpan* before) {
    const uint32_t used = s.chars_end - s.chars_first;
    const uint32_t room_before = before ? before->chars_end - before->chars_first : used + CHARS_TO_SPARE;
    const uint32_t room =
        room_before >= used && room_before - used <= 4 * CHARS_TO_SPARE ? room_before : used + CHARS_TO_SPARE;
    if (room > used) std::memset(grow(g_list.chars, g_filled.chars, room - used), 0, room - used);
    s.chars_end = g_filled.chars;
}

// The part s just recorded beside the last frame's part of its key: the same command for command
// (the damage then takes it as kept), or the same at its start and its end (the damage takes
// those commands as kept: a fader's column changed in a panel of many).
void compare_with_last(PartSpan& s) {
    for (const PartSpan& p : g_last.parts) {
        if (p.key != s.key) continue;
        give_room(s, &p);
        if (p.end > g_last.cmds.size() || p.first > p.end) return;
        const uint32_t now = s.end - s.first, before = p.end - p.first, most = std::min(now, before);
        const uint32_t head =
            same_run(g_list.cmds.data() + s.first, g_last.cmds.data() + p.first, most, false);
        if (head == now && now == before) {
            s.copied_from = p.first;
            return;
        }
        const uint32_t tail = same_run(g_list.cmds.data() + s.end - (most - head),
                                       g_last.cmds.data() + p.end - (most - head), most - head, true);
        s.before_first = p.first, s.before_end = p.end, s.same_head = head, s.same_tail = tail;
        return;
    }
    give_room(s, nullptr);
}
} // namespace

void part_end() {
    if (g_part_key == NO_PART) return;
    PartSpan& s = g_list.parts.emplace_back();
    s.key = g_part_key, s.first = g_part_first, s.end = g_filled.cmds;
    s.chars_first = g_part_chars, s.chars_end = g_filled.chars;
    s.points_first = g_part_points, s.points_end = g_filled.points;
    compare_with_last(s);
    g_part_key = NO_PART;
}

void canvas_fill(Rgba c) { push(Kind::Fill, c); }

void clip_set(float x, float y, float w, float h) {
    DrawCmd& d = push(Kind::Clip, Rgba());
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
}

void clip_clear() { push(Kind::ClipOff, Rgba()); }

const FrameStats& last_frame_stats() { return g_stats; }

bool part_changed_visibly(int key) {
    return g_all_changed ||
           std::find(g_changed_parts.begin(), g_changed_parts.end(), key) != g_changed_parts.end();
}
void part_changes(int key, std::vector<PixelBox>& out) {
    out.clear();
    for (const PartChange& c : g_part_changes)
        if (c.key == key) out.push_back({c.box.x0, c.box.y0, c.box.x1, c.box.y1});
}

bool covered_after_part(int key, const PixelBox& b) {
    if (g_backend != Backend::GL || !g_shown) return false;
    for (const PartSpan& p : g_last.parts)
        if (p.key == key && p.end > p.first)
            return detail::covered_after(g_last_shape.covers, p.end - 1, detail::Box{b.x0, b.y0, b.x1, b.y1});
    return false;
}

bool part_hidden(int key) {
    if (g_backend != Backend::GL || !g_shown || g_last_shape.hidden.size() != g_last.cmds.size())
        return false;
    for (const PartSpan& p : g_last.parts)
        if (p.key == key)
            return std::all_of(g_last_shape.hidden.begin() + p.first, g_last_shape.hidden.begin() + p.end,
                               [](uint8_t h) { return h != 0; });
    return false;
}

void note_changes(bool on) { g_noting = on; }
const std::vector<ChangeNote>& change_notes() { return g_notes; }

void refresh() {
    if (g_lost && std::this_thread::get_id() != g_painter) return;
    ++g_frames;
    if (g_backend == Backend::GL && g_open && !g_lost) {
        // Only what differs from the frame on the screen is drawn again and shown; a frame the
        // same as it (nothing moved, nothing blinked, no picture changed) is neither drawn nor shown.
        const int64_t t0 = monotonic_ns();
        static const DrawList nothing;
        part_end();
        list_settle();
        detail::frame_damage(g_shown ? g_last : nothing, g_last_shape, g_list, g_next_shape, g_w, g_h,
                             MAX_DAMAGE_BOXES, g_damage, &g_changed);
        g_all_changed = !g_shown || (g_changed.empty() && !g_damage.empty());
        note_what_changed(g_last, g_last_shape, g_list, g_next_shape);
        const detail::Box screen{0, 0, g_w, g_h};
        const bool exposed = g_exposed.exchange(false);
        if (!detail::gl_keeps_frame() && (!g_damage.empty() || exposed)) g_damage.assign(1, screen);
        if (g_every_frame) g_damage.assign(1, screen);
        const int64_t t1 = monotonic_ns();
        long long area = 0;
        for (const detail::Box& b : g_damage) area += b.area();
        // the process's CPU time sums every thread's: read only around a drawing
        const bool drawing = !g_damage.empty() || exposed;
        const int64_t cpu0 = drawing ? process_cpu_ns() : 0;
        bool same_pixels = false;
        if (!g_shown) g_kept.reset(g_w, g_h);
        if (!g_damage.empty()) {
            // A small damage is compared with what the screen shows: a frame whose commands changed
            // but not its pixels (a shape moved less than a pixel, a colour no pixel shows) is drawn
            // into the kept frame, which stays what the screen shows, and not shown.
            const bool compare = detail::gl_keeps_frame() && !exposed && !g_every_frame &&
                                 area <= COMPARED_PIXELS && compare_due() && know_the_damage(g_damage);
            detail::gl_draw(g_list, g_next_shape, g_damage, g_w, g_h);
            if (compare) {
                same_pixels = damage_shows_the_same(g_damage);
                note_compared(same_pixels);
            } else
                for (const detail::Box& b : g_damage) g_kept.forget(b);
        }
        // The window lost what it showed: all of the kept frame goes to it, with what changed.
        if (exposed) g_whole.assign(1, screen);
        const std::vector<detail::Box>& shown = exposed ? g_whole : same_pixels ? g_none : g_damage;
        if (!shown.empty()) {
            detail::gl_present(shown, g_w, g_h);
            g_swaps++;
        }
        g_stats = {static_cast<int>(g_damage.size()),
                   area,
                   static_cast<long long>(g_w) * g_h,
                   t1 - t0,
                   monotonic_ns() - t1,
                   drawing ? process_cpu_ns() - cpu0 : 0};
        g_shown = true;
        std::swap(g_last_shape, g_next_shape);
    }
    // The last frame is kept under both back ends: a screen capture reads it.
    part_end();
    list_settle();
    std::swap(g_last, g_list);
    list_restart(); // what it holds is the frame before the last
}

void rect_fill(float x, float y, float w, float h, Rgba c, float roundness) {
    DrawCmd& d = push(Kind::Rect, c);
    d.x = x, d.y = y, d.w = w, d.h = h, d.roundness = roundness;
}

void rect_outline(float x, float y, float w, float h, Rgba c, float roundness, float width) {
    DrawCmd& d = push(Kind::RectOutline, c);
    d.x = x, d.y = y, d.w = w, d.h = h, d.roundness = roundness, d.width = width;
}

void rect_gradient(float x, float y, float w, float h, Rgba from, Rgba to, bool horizontal) {
    DrawCmd& d = push(Kind::RectGradient, from);
    d.color2 = to;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.angle = horizontal ? 1.0f : 0.0f;
}

void line(float x1, float y1, float x2, float y2, Rgba c, float width) {
    DrawCmd& d = push(Kind::Line, c);
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2, d.width = width;
}

void line_gradient(float x1, float y1, float x2, float y2, Rgba from, Rgba to, float width) {
    DrawCmd& d = push(Kind::LineGradient, from);
    d.color2 = to;
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2, d.width = width;
}

void line_stipple(float x1, float y1, float x2, float y2, Rgba c, float width, int factor, uint16_t pattern) {
    DrawCmd& d = push(Kind::LineStipple, c);
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2, d.width = width;
    d.factor = factor < 1 ? 1 : (factor > 256 ? 256 : factor);
    d.pattern = pattern;
}

void circle_fill(float cx, float cy, float r, Rgba c) {
    DrawCmd& d = push(Kind::Circle, c);
    d.x = cx, d.y = cy, d.w = r, d.h = r;
}

void circle_outline(float cx, float cy, float r, Rgba c, float width) {
    DrawCmd& d = push(Kind::CircleOutline, c);
    d.x = cx, d.y = cy, d.w = r, d.h = r, d.width = width;
}

void ellipse_fill(float cx, float cy, float rx, float ry, Rgba c, float angle) {
    DrawCmd& d = push(Kind::Ellipse, c);
    d.x = cx, d.y = cy, d.w = rx, d.h = ry, d.angle = angle;
}

void ellipse_outline(float cx, float cy, float rx, float ry, Rgba c, float width, float angle) {
    DrawCmd& d = push(Kind::EllipseOutline, c);
    d.x = cx, d.y = cy, d.w = rx, d.h = ry, d.width = width, d.angle = angle;
}

void ellipse_slice(float cx, float cy, float rx, float ry, float start, float sweep, Rgba c, float angle) {
    DrawCmd& d = push(Kind::Slice, c);
    d.x = cx, d.y = cy, d.w = rx, d.h = ry, d.start = start, d.sweep = sweep, d.angle = angle;
}

void ellipse_slice2(float cx, float cy, float rx, float ry, float start, float sweep, Rgba c1, Rgba c2,
                    float angle) {
    DrawCmd& d = push(Kind::Slice2, c1);
    d.color2 = c2;
    d.x = cx, d.y = cy, d.w = rx, d.h = ry, d.start = start, d.sweep = sweep, d.angle = angle;
}

void polygon_fill(std::span<const Point> pts, Rgba c) {
    if (pts.size() < 3) return;
    push_points(push(Kind::Polygon, c), pts);
}

void polygon_outline(std::span<const Point> pts, Rgba c, float width) {
    if (pts.size() < 2) return;
    DrawCmd& d = push(Kind::PolygonOutline, c);
    d.width = width;
    push_points(d, pts);
}

void polyline(std::span<const Point> pts, Rgba c, float width) {
    if (pts.size() < 2) return;
    DrawCmd& d = push(Kind::Polyline, c);
    d.width = width;
    push_points(d, pts);
}

void triangle_shaded(Point p0, Rgba c0, Point p1, Rgba c1, Point p2, Rgba c2) {
    DrawCmd& d = push(Kind::Triangle, c0);
    d.color2 = c1;
    d.color3 = c2;
    const Point p[3] = {p0, p1, p2};
    push_points(d, p);
}

int circle_segments(float r) {
    // About one segment per 3 pixels of perimeter, bounded for tiny and huge circles.
    const float a = std::fabs(r);
    int n = static_cast<int>(2.0f * 3.14159265f * a / 3.0f);
    if (n < 12) n = 12;
    if (n > 256) n = 256;
    return n;
}

void bitmap_draw(const Bitmap& b, float x, float y, float opacity) {
    if (!b.ok()) return;
    DrawCmd& d = push(Kind::Bitmap, Rgba(1, 1, 1, opacity));
    d.x = x, d.y = y, d.w = static_cast<float>(b.w), d.h = static_cast<float>(b.h);
    d.bitmap = b.id;
    d.opacity = opacity;
}

void bitmap_draw_transformed(const Bitmap& b, float cx, float cy, float w, float h, float angle,
                             float opacity) {
    if (!b.ok()) return;
    DrawCmd& d = push(Kind::BitmapTransformed, Rgba(1, 1, 1, opacity));
    d.x = cx, d.y = cy, d.w = w, d.h = h, d.angle = angle;
    d.bitmap = b.id;
    d.opacity = opacity;
}

bool screen_capture(const char* path, int x, int y, int w, int h) {
    std::vector<uint8_t> px;
    return path && screen_read(x, y, w, h, px) && detail::encode_image_file(path, w, h, px.data());
}

bool screen_read(int x, int y, int w, int h, std::vector<uint8_t>& px) {
    if (!g_open || g_lost || w <= 0 || h <= 0 || g_backend != Backend::GL) return false;
    // A kept frame is read as it is; otherwise the front buffer cannot be read back reliably once
    // swapped: the last frame is drawn again into the back buffer (the next frame draws it all).
    if (!detail::gl_keeps_frame() || !g_shown) {
        detail::frame_damage(DrawList{}, detail::FrameShape{}, g_last, g_last_shape, g_w, g_h, 1, g_damage);
        detail::gl_draw(g_last, g_last_shape, g_damage, g_w, g_h);
    }
    return detail::gl_read_pixels(x, y, w, h, px);
}

void TextRenderer::Print(const char* text, float x, float y) const {
    if (text) Print(std::string_view(text, std::strlen(text)), x, y);
}

void TextRenderer::Print(std::string_view text, float x, float y) const {
    if (font < 0 || text.empty()) return;
    if (g_lost.load(std::memory_order_relaxed) && std::this_thread::get_id() != g_painter) return;
    DrawCmd& d = push(Kind::Text, color);
    d.x = x, d.y = y, d.font = font, d.size = size;
    d.count = static_cast<uint32_t>(text.size());
    d.first = append_chars(text);
}

namespace {
size_t skip_blanks(std::string_view s, size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}
// End of the widest run of whole words from start that fits, or of the characters that fit
// when the first word alone does not (at least one character).
size_t line_end(const TextRenderer& r, std::string_view s, size_t start, float width) {
    size_t fit = start;
    for (size_t i = start; i < s.size();) {
        size_t k = skip_blanks(s, i);
        while (k < s.size() && s[k] != ' ') ++k;
        if (r.Width(s.substr(start, k - start)) > width) break;
        fit = i = k;
    }
    if (fit > start) return fit;
    size_t k = start;
    detail::next_codepoint(s, k);
    for (size_t next = k; k < s.size() && s[k] != ' '; k = next) {
        next = k;
        detail::next_codepoint(s, next);
        if (r.Width(s.substr(start, next - start)) > width) break;
    }
    return k;
}
} // namespace

void print_right(const TextRenderer& r, std::string_view text, float x, float y, float width) {
    const float w = r.Width(text);
    r.Print(text, w < width ? x + width - w : x, y);
}

void print_fitted(std::initializer_list<const TextRenderer*> renderers, std::string_view text, float x,
                  float y, float width) {
    const TextRenderer* chosen = nullptr;
    for (const TextRenderer* r : renderers) {
        if (!r->IsValid()) continue; // a face not loaded is no choice
        chosen = r;
        if (r->Width(text) <= width) break;
    }
    if (chosen) chosen->Print(text, x, y);
}

int print_justified(const TextRenderer& r, std::string_view text, float x, float y, float width) {
    if (r.font < 0 || text.empty()) return 0;
    int lines = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = line_end(r, text, start, width);
        const bool last = skip_blanks(text, end) >= text.size();
        if (last) end = text.size();
        DrawCmd& d = push(Kind::Text, r.color);
        d.x = x, d.y = y + static_cast<float>(r.size) * 1.2f * static_cast<float>(lines), d.font = r.font,
        d.size = r.size;
        d.w = last ? 0 : width;
        d.count = static_cast<uint32_t>(end - start);
        d.first = append_chars(text.substr(start, end - start));
        ++lines;
        start = skip_blanks(text, end);
    }
    return lines;
}

Backend backend() { return g_backend; }

void use_recorder() {
    g_backend = Backend::Recorder;
    g_part_key = NO_PART;
    g_list.clear();
    list_restart();
    g_last.clear();
    g_frames = 0;
}

const DrawList& recorded() {
    list_settle();
    return g_list;
}
const DrawList& last_frame() { return g_last; }
void recorder_clear() {
    g_part_key = NO_PART;
    g_list.clear();
    list_restart();
}
int frames_refreshed() { return g_frames; }

const DrawCmd* find_text(const DrawList& l, std::string_view exact) {
    for (const DrawCmd& c : l.cmds)
        if (c.kind == Kind::Text && l.text(c) == exact) return &c;
    return nullptr;
}

const DrawCmd* find_text_containing(const DrawList& l, std::string_view part) {
    for (const DrawCmd& c : l.cmds)
        if (c.kind == Kind::Text && l.text(c).find(part) != std::string_view::npos) return &c;
    return nullptr;
}

int count_kind(const DrawList& l, Kind k) {
    int n = 0;
    for (const DrawCmd& c : l.cmds) n += c.kind == k;
    return n;
}

} // namespace gfx
