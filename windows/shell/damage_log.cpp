// The damage log: the changed commands that show, counted by window and element between two
// log lines.
#include "windows/shell/damage_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/gfx/gfx.h"
#include "windows/shell/frame.h"
#include "windows/shell/window_table.h"

namespace {

// One thing seen changing on screen, gathered over many frames. Part, kind and starting corner
// identify it and stay fixed once set; size, text and tallies are updated by later notes.
struct Element {
    int part = -1;
    gfx::Kind kind{};
    int x0 = 0, y0 = 0; // where it starts: an element is known by its place
    // Size at the latest note, so an element that grows in place stays one element.
    int w = 0, h = 0;
    char text[24] = "";
    // frames counts distinct frames, not notes; last_frame is the g_frame value last counted, and
    // -1 matches no frame.
    int frames = 0, last_frame = -1;
    long long pixels = 0;
};

bool g_on = false;
int g_frame = 0;
std::vector<Element> g_elements;
// Holds positions rather than pointers, since g_elements may reallocate as it grows.
std::unordered_map<uint64_t, size_t> g_index; // an element's place in g_elements
constexpr size_t MAX_ELEMENTS = 4096;         // past this, changes are counted as others
int g_others = 0;

// Several kinds share a word, but elements are told apart by the kind itself, so two lines of the
// log can read alike.
const char* kind_name(gfx::Kind k) {
    switch (k) {
    case gfx::Kind::Fill: return "background";
    case gfx::Kind::Rect: return "rectangle";
    case gfx::Kind::RectOutline: return "outline";
    case gfx::Kind::RectGradient: return "gradient";
    case gfx::Kind::Line:
    case gfx::Kind::LineGradient:
    case gfx::Kind::LineStipple: return "line";
    case gfx::Kind::Circle: return "disc";
    case gfx::Kind::CircleOutline: return "circle";
    case gfx::Kind::Ellipse:
    case gfx::Kind::EllipseOutline: return "ellipse";
    case gfx::Kind::Slice:
    case gfx::Kind::Slice2: return "slice";
    case gfx::Kind::Polygon:
    case gfx::Kind::PolygonOutline:
    case gfx::Kind::Polyline: return "polygon";
    case gfx::Kind::Triangle: return "triangle";
    case gfx::Kind::Bitmap:
    case gfx::Kind::BitmapTransformed: return "picture";
    case gfx::Kind::Text: return "text";
    default: return "shape";
    }
}

} // namespace

const char* frame_part_name(int key) {
    static const char* const windows[] = {"save/load report",
                                          "draw pad",
                                          "colour mixer",
                                          "numeric pad",
                                          "video tracking",
                                          "Art-Net poll replies",
                                          "fader panel",
                                          "patch and curves",
                                          "time",
                                          "sequence",
                                          "wave",
                                          "confirmation",
                                          "stage plan",
                                          "echo",
                                          "fixture list",
                                          "save menu",
                                          "main menu",
                                          "bangers",
                                          "alarm",
                                          "audio players",
                                          "configuration",
                                          "wizard",
                                          "minifaders",
                                          "chasers",
                                          "mover",
                                          "remote page builder",
                                          "grid players",
                                          "template window"};
    // Catches a missing or extra name, not a wrong order: the names must follow the window ids
    // from FIRST_WINDOW_ID on.
    static_assert(sizeof windows / sizeof *windows == LAST_WINDOW_ID - FIRST_WINDOW_ID + 1);
    if (key >= FIRST_WINDOW_ID && key <= LAST_WINDOW_ID) return windows[key - FIRST_WINDOW_ID];
    switch (key) {
    case PART_CHANNELS: return "channel grid";
    case PART_STATUS: return "status area";
    case PART_MENU_BAR: return "channel menu bar";
    case PART_TYPED_ENTRY: return "typed entry";
    case PART_POINTER: return "pointer";
    case PART_CHRONO: return "chronometer";
    case PART_NOTICE: return "notice";
    default: return "frame";
    }
}

void damage_log_on(bool on) {
    g_on = on;
    gfx::note_changes(on);
}

bool damage_log_is_on() { return g_on; }

void damage_log_take() {
    if (!g_on) return;
    // Advances even when nothing changed, so the log's total is the number of frames measured.
    ++g_frame;
    for (const gfx::ChangeNote& n : gfx::change_notes()) {
        // Packs part, kind, x and y into 64 bits, from bit 48, 40, 20 and 0. The uint16_t cast and
        // the 20-bit masks keep a negative value from spilling its sign bits over its neighbours:
        // x0 = -1 becomes 0xfffff.
        const uint64_t key =
            static_cast<uint64_t>(static_cast<uint16_t>(n.part)) << 48 | static_cast<uint64_t>(n.kind) << 40 |
            static_cast<uint64_t>(n.x0 & 0xfffff) << 20 | static_cast<uint64_t>(n.y0 & 0xfffff);
        const auto known = g_index.find(key);
        Element* at = known != g_index.end() ? &g_elements[known->second] : nullptr;
        if (!at) {
            // At the limit, known elements go on being counted; only notes of new ones end up in
            // g_others, one per note.
            if (g_elements.size() >= MAX_ELEMENTS) {
                ++g_others;
                continue;
            }
            // The size before the append is the position the new element gets, so this comes
            // before emplace_back.
            g_index.emplace(key, g_elements.size());
            at = &g_elements.emplace_back();
            at->part = n.part, at->kind = n.kind, at->x0 = n.x0, at->y0 = n.y0;
        }
        at->w = n.x1 - n.x0, at->h = n.y1 - n.y0;
        // Text from a note not marked before replaces what is held; one marked before only fills
        // an empty text. The copy reads 24 bytes, so n.text must be at least that long.
        if (!n.before || at->text[0] == '\0') std::memcpy(at->text, n.text, sizeof at->text);
        // Every note adds its area, widened first so the product is computed in 64 bits.
        at->pixels += static_cast<long long>(at->w) * at->h;
        // Three notes for one element in frame 5 add three areas to pixels but only one to frames.
        if (at->last_frame != g_frame) at->frames++, at->last_frame = g_frame;
    }
}

void damage_log_write(void (*write)(const char* line), size_t lines) {
    if (!g_on) return;
    // Frames decide first, pixels break ties: 10 frames with 100 pixels comes before 9 frames with
    // 50000. Sorting makes the positions in g_index stale, which is harmless only because both are
    // cleared before returning.
    std::sort(g_elements.begin(), g_elements.end(), [](const Element& a, const Element& b) {
        return a.frames != b.frames ? a.frames > b.frames : a.pixels > b.pixels;
    });
    char line[200];
    std::snprintf(line, sizeof line, "Damage from %zu elements over %d frames%s", g_elements.size(), g_frame,
                  g_elements.empty() ? ": none shown" : ", most often changed first:");
    write(line);
    for (size_t i = 0; i < g_elements.size() && i < lines; ++i) {
        const Element& e = g_elements[i];
        // a window's element from its origin, any other from the screen's
        const WindowRow* r = window_row(e.part);
        // The origin is read now, not when the change was noted: x0 = 310 in a window now at 300
        // prints as +10.
        const int ox = r ? *r->x : 0, oy = r ? *r->y : 0;
        char text[40] = "";
        if (e.text[0]) std::snprintf(text, sizeof text, " \"%s\"", e.text);
        std::snprintf(line, sizeof line, "  %d %s: %s%s at %+d,%+d (%d x %d) in %d frames", e.part,
                      frame_part_name(e.part), kind_name(e.kind), text, e.x0 - ox, e.y0 - oy, e.w, e.h,
                      e.frames);
        write(line);
    }
    if (g_others > 0) {
        std::snprintf(line, sizeof line, "  and %d changes of other elements", g_others);
        write(line);
    }
    // Elements past the line limit are dropped too. The frame counter may restart only because the
    // elements, with their last_frame, go with it; logging stays on and a new measure begins.
    g_elements.clear();
    g_index.clear();
    g_frame = 0;
    g_others = 0;
}
