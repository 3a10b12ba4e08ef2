// GL back end on an SDL window: the frame's draw list becomes batched triangles (client vertex
// arrays), text comes from our own glyph atlas (GL_ALPHA pages), bitmaps are RGBA textures.
#include "platform/gfx/damage.h"
#include "platform/gfx/display_call.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gl_window.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace gfx::detail {
namespace {

constexpr int ATLAS_SIDE = 1024;

struct AtlasPage {
    GLuint texture = 0;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
};
std::vector<AtlasPage> g_pages;
SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_video_started_here = false; // nobody had started SDL's video: closing ends it
void release_offscreen();

// A GL call taken by name (the headers here vary in what they declare): false when missing.
template <class Fn> bool take(Fn& f, const char* name) {
    f = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
}

// True when every call was taken. A braced list evaluates all of its elements, so that each
// take() is made and none is left from another context.
bool all_taken(std::initializer_list<bool> taken) {
    return std::find(taken.begin(), taken.end(), false) == taken.end();
}

// What a batch's pixels read: nothing (a shape's colour alone), an atlas page's alpha, or a
// picture's colours; Cut: an opaque colour where the atlas page's alpha is set, nothing elsewhere
// (drawn without blending); Outside: the same where it is clear.
enum class Sampling { Untextured, Alpha, Colour, Cut, Outside };
constexpr int SAMPLINGS = 5;

// Small shader programs in place of the fixed pipeline, where GL has GLSL 1.30: under
// Mesa's software rasteriser the fixed pipeline works out the texture coordinates in perspective
// at every pixel and does more besides; with these (and the cut clears below) a frame of the
// channel grid costs a sixth less. The colour is GL's own, so the shade model still applies.
// Without them (or when one does not build) the fixed pipeline draws, with the same pixels.
struct Programs {
    GLuint of[SAMPLINGS] = {}; // by Sampling
    bool ok = false;
};
Programs g_programs;
GLuint g_in_use = ~0u; // the program in use, ~0u when not known

using CreateShaderFn = GLuint (*)(GLenum);
using ShaderSourceFn = void (*)(GLuint, GLsizei, const char* const*, const GLint*);
using CompileFn = void (*)(GLuint);
using GetIvFn = void (*)(GLuint, GLenum, GLint*);
using AttachFn = void (*)(GLuint, GLuint);
using CreateProgramFn = GLuint (*)();
using UseProgramFn = void (*)(GLuint);
CreateShaderFn g_create_shader = nullptr;
ShaderSourceFn g_shader_source = nullptr;
CompileFn g_compile_shader = nullptr, g_link_program = nullptr, g_delete_shader = nullptr,
          g_delete_program = nullptr;
GetIvFn g_shader_iv = nullptr, g_program_iv = nullptr;
AttachFn g_attach_shader = nullptr;
CreateProgramFn g_create_program = nullptr;
UseProgramFn g_use_program = nullptr;
constexpr GLenum VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81,
                 LINK_STATUS = 0x8B82;

GLuint compiled(GLenum kind, const char* source) {
    const GLuint s = g_create_shader(kind);
    if (!s) return 0;
    g_shader_source(s, 1, &source, nullptr);
    g_compile_shader(s);
    GLint ok = 0;
    g_shader_iv(s, COMPILE_STATUS, &ok);
    if (!ok) {
        g_delete_shader(s);
        return 0;
    }
    return s;
}

void release_programs() {
    if (g_delete_program)
        for (GLuint& p : g_programs.of) {
            if (p) g_delete_program(p);
            p = 0;
        }
    g_programs.ok = false;
    g_in_use = ~0u;
}

bool g_fixed_pipeline = false; // asked by a test

void make_programs() {
    release_programs();
    if (g_fixed_pipeline) return;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    int major = 0, minor = 0; // read without the locale, whose decimal point may be a comma
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major * 100 + minor < 130) return;
    if (!all_taken({take(g_create_shader, "glCreateShader"), take(g_shader_source, "glShaderSource"),
                    take(g_compile_shader, "glCompileShader"), take(g_shader_iv, "glGetShaderiv"),
                    take(g_delete_shader, "glDeleteShader"), take(g_attach_shader, "glAttachShader"),
                    take(g_create_program, "glCreateProgram"), take(g_link_program, "glLinkProgram"),
                    take(g_program_iv, "glGetProgramiv"), take(g_delete_program, "glDeleteProgram"),
                    take(g_use_program, "glUseProgram")}))
        return;
    // The texture coordinates of a flat 2D view need no perspective.
    const char* vertex = "#version 130\n"
                         "noperspective out vec2 uv;\n"
                         "void main() {\n"
                         "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
                         "    gl_FrontColor = gl_Color;\n"
                         "    uv = gl_MultiTexCoord0.xy;\n"
                         "}\n";
    const char* fragment[SAMPLINGS] = {
        "#version 130\nvoid main() { gl_FragColor = gl_Color; }\n",
        "#version 130\nuniform sampler2D t;\nnoperspective in vec2 uv;\n"
        "void main() { gl_FragColor = vec4(gl_Color.rgb, gl_Color.a * texture(t, uv).a); }\n",
        "#version 130\nuniform sampler2D t;\nnoperspective in vec2 uv;\n"
        "void main() { gl_FragColor = gl_Color * texture(t, uv); }\n",
        "#version 130\nuniform sampler2D t;\nnoperspective in vec2 uv;\n"
        "void main() {\n"
        "    if (texture(t, uv).a < 0.5) discard;\n"
        "    gl_FragColor = vec4(gl_Color.rgb, 1.0);\n"
        "}\n",
        "#version 130\nuniform sampler2D t;\nnoperspective in vec2 uv;\n"
        "void main() {\n"
        "    if (texture(t, uv).a >= 0.5) discard;\n"
        "    gl_FragColor = vec4(gl_Color.rgb, 1.0);\n"
        "}\n",
    };
    for (int i = 0; i < SAMPLINGS; ++i) {
        const GLuint vs = compiled(VERTEX_SHADER, vertex), fs = compiled(FRAGMENT_SHADER, fragment[i]);
        const GLuint p = vs && fs ? g_create_program() : 0;
        if (p) {
            g_attach_shader(p, vs);
            g_attach_shader(p, fs);
            g_link_program(p);
        }
        if (vs) g_delete_shader(vs); // kept while attached
        if (fs) g_delete_shader(fs);
        GLint linked = 0;
        if (p) g_program_iv(p, LINK_STATUS, &linked);
        if (!linked) {
            if (p) g_delete_program(p);
            release_programs();
            return;
        }
        g_programs.of[i] = p;
    }
    g_programs.ok = true;
}

void use_program(GLuint p) {
    if (p == g_in_use) return;
    g_use_program(p);
    g_in_use = p;
}

// The pending triangles of a frame, all with one texture.
struct Batcher {
    std::vector<Vertex> v;
    GLuint texture = 0;
    Sampling sampling = Sampling::Alpha;
    bool shaded_flat = false; // as GL starts

    void use(GLuint t, Sampling how = Sampling::Alpha) {
        if (t != texture || how != sampling) {
            flush();
            texture = t;
            sampling = how;
        }
    }
    void flush() { draw(v, texture, sampling); }
    void draw(std::vector<Vertex>& t, GLuint tex, Sampling how) {
        if (t.empty()) return;
        if (g_programs.ok) {
            use_program(g_programs.of[static_cast<int>(how)]);
        } else if (how == Sampling::Untextured) {
            glDisable(GL_TEXTURE_2D);
        } else {
            glEnable(GL_TEXTURE_2D);
        }
        if (how != Sampling::Untextured) glBindTexture(GL_TEXTURE_2D, tex);
        // Textured triangles of one colour each take it flat: the rasteriser then reads the
        // colour once in place of working it out at every pixel, and the pixels are the same.
        // Untextured ones stay smooth: Mesa's software rasteriser draws those through its fast
        // path of 8-bit pixels, which a flat colour leaves.
        const bool flat = how != Sampling::Untextured && [&] {
            for (size_t i = 0; i + 2 < t.size(); i += 3)
                if (!(t[i].c == t[i + 1].c) || !(t[i].c == t[i + 2].c)) return false;
            return true;
        }();
        if (flat != shaded_flat) {
            glShadeModel(flat ? GL_FLAT : GL_SMOOTH);
            shaded_flat = flat;
        }
        // A quad's two triangles share two corners: each corner goes to GL once and the
        // triangles by index, which spares Mesa's software rasteriser a third of its work on
        // vertices (the channel grid's frames are mostly the quads of glyphs).
        static std::vector<Vertex> corners; // main thread only
        static std::vector<GLuint> at;
        corners.clear(), at.clear();
        const auto same = [](const Vertex& a, const Vertex& b) {
            return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.c == b.c;
        };
        const auto one_by_one = [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k) {
                at.push_back(static_cast<GLuint>(corners.size()));
                corners.push_back(t[k]);
            }
        };
        size_t i = 0;
        while (i + 6 <= t.size()) {
            if (same(t[i], t[i + 3]) && same(t[i + 2], t[i + 4])) {
                const auto n = static_cast<GLuint>(corners.size());
                corners.insert(corners.end(), {t[i], t[i + 1], t[i + 2], t[i + 5]});
                at.insert(at.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
                i += 6;
            } else {
                one_by_one(i, i + 3);
                i += 3;
            }
        }
        one_by_one(i, t.size());
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &corners[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &corners[0].u);
        glColorPointer(4, GL_FLOAT, sizeof(Vertex), &corners[0].c);
        glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(corners.size() - 1),
                            static_cast<GLsizei>(at.size()), GL_UNSIGNED_INT, at.data());
        t.clear();
    }
};
Batcher g_batch;

// A page of the glyph atlas. Its texel (0, 0), which no glyph uses (each keeps a texel of
// border), is opaque: shapes are drawn through it at texture coordinate (0, 0), so that shapes and
// text go to GL in one batch. Each batch is one draw call, and under a software rasteriser a
// draw call costs as much as some thousand pixels: the channel grid alternates shapes and text.
void new_atlas_page() {
    AtlasPage p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::vector<uint8_t> texels(static_cast<size_t>(ATLAS_SIDE) * ATLAS_SIDE, 0);
    texels[0] = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, ATLAS_SIDE, ATLAS_SIDE, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    g_pages.push_back(p);
}

// The texture untextured shapes are drawn with: the atlas page in use, else the first.
GLuint shape_texture() {
    if (g_pages.empty()) new_atlas_page();
    for (const AtlasPage& p : g_pages)
        if (p.texture == g_batch.texture) return p.texture;
    return g_pages[0].texture;
}

// Places a glyph in an atlas page (shelf packing); false when it does not fit any page size.
bool place_glyph(Glyph& g) {
    if (g.bw <= 0 || g.bh <= 0) return false;
    if (g.bw + 2 > ATLAS_SIDE || g.bh + 2 > ATLAS_SIDE) return false;
    if (g_pages.empty() || [&] {
            AtlasPage& p = g_pages.back();
            if (p.shelf_x + g.bw + 1 > ATLAS_SIDE) {
                p.shelf_y += p.shelf_h + 1;
                p.shelf_x = 0;
                p.shelf_h = 0;
            }
            return p.shelf_y + g.bh + 1 > ATLAS_SIDE;
        }())
        new_atlas_page();
    AtlasPage& p = g_pages.back();
    g.atlas_page = static_cast<int>(g_pages.size() - 1);
    g.ax = p.shelf_x + 1;
    g.ay = p.shelf_y + 1;
    p.shelf_x += g.bw + 1;
    p.shelf_h = std::max(p.shelf_h, g.bh + 1);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.ax, g.ay, g.bw, g.bh, GL_ALPHA, GL_UNSIGNED_BYTE, g.alpha.data());
    return true;
}

GLuint texture_of(Image& img) {
    if (img.texture && !img.dirty) return img.texture;
    if (!img.texture) {
        glGenTextures(1, &img.texture);
        glBindTexture(GL_TEXTURE_2D, img.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, img.texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    img.dirty = false;
    return img.texture;
}

void text_quads(const DrawList& l, const DrawCmd& c) {
    text_glyphs(l, c, [&](const Glyph& glyph, float x0, float y0) {
        Glyph& g = const_cast<Glyph&>(glyph); // its atlas place is the back end's to fill
        if (g.atlas_page < 0 && !place_glyph(g)) return;
        g_batch.use(g_pages[g.atlas_page].texture);
        const float k = 1.0f / ATLAS_SIDE;
        push_textured_quad(g_batch.v, x0, y0, static_cast<float>(g.bw), static_cast<float>(g.bh), g.ax * k,
                           g.ay * k, (g.ax + g.bw) * k, (g.ay + g.bh) * k, c.color);
    });
}

// Rounded rectangles as one quad through a mask of their own size in the atlas: the triangles of
// their corners cost a software rasteriser far more than their pixels (a cell of the channel grid
// has two). A mask holds the pixels whose centre the outline holds, as the triangles cover them;
// only whole-pixel places and small sizes have one, and only so many sizes.
struct RoundMask {
    int w = 0, h = 0, r = 0;
    Glyph place; // its place in the atlas
    // Its clear pixels as four corner triangles, each the corner's own and the two sides of
    // this length from it (top left, top right, bottom right, bottom left; 0: none); false when
    // some clear pixel lies outside them
    int corner[4] = {0, 0, 0, 0};
    bool in_corners = false;
};
std::vector<RoundMask> g_round_masks;
constexpr int MASK_SIDE_MAX = 128, MASKS_MAX = 64;

// The corner triangles that hold a mask's clear pixels (see RoundMask): the centre of each clear
// pixel lies strictly inside one, none reaches past the mask.
bool corners_of(const std::vector<uint8_t>& alpha, int w, int h, int corner[4]) {
    for (int k = 0; k < 4; ++k) corner[k] = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha[static_cast<size_t>(y) * w + x]) continue;
            const bool right = 2 * x >= w, below = 2 * y >= h;
            const int dx = right ? w - 1 - x : x, dy = below ? h - 1 - y : y;
            int& c = corner[below ? (right ? 2 : 3) : (right ? 1 : 0)];
            c = std::max(c, dx + dy + 2); // the centre at dx + dy + 1 from the corner's sides
        }
    for (int k = 0; k < 4; ++k)
        if (corner[k] > w || corner[k] > h) return false;
    return true;
}

// The index of the mask of that size and roundness, -1 when there is none.
int round_mask(int w, int h, int r) {
    for (size_t i = 0; i < g_round_masks.size(); ++i) {
        const RoundMask& m = g_round_masks[i];
        if (m.w == w && m.h == h && m.r == r) return m.place.atlas_page >= 0 ? static_cast<int>(i) : -1;
    }
    if (static_cast<int>(g_round_masks.size()) >= MASKS_MAX) return -1;
    RoundMask& m = g_round_masks.emplace_back();
    m.w = w, m.h = h, m.r = r;
    static std::vector<Point> ring; // main thread only
    rounded_rect_outline_points(0, 0, static_cast<float>(w), static_cast<float>(h), static_cast<float>(r),
                                ring);
    m.place.bw = w, m.place.bh = h;
    m.place.alpha.assign(static_cast<size_t>(w) * h, 0);
    // The outline is convex and runs clockwise on screen: inside lies right of every edge.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = true;
            for (size_t i = 0; i < ring.size() && inside; ++i) {
                const Point a = ring[i], b = ring[(i + 1) % ring.size()];
                inside = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0;
            }
            if (inside) m.place.alpha[static_cast<size_t>(y) * w + x] = 255;
        }
    m.in_corners = corners_of(m.place.alpha, w, h, m.corner);
    if (!place_glyph(m.place)) return -1;
    m.place.alpha.clear();
    return static_cast<int>(g_round_masks.size() - 1);
}

// A rectangle of whole pixels with a size; a rounded one's whole roundness too.
bool on_whole_pixels(const DrawCmd& c) {
    const auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < 1e6f; };
    return whole(c.x) && whole(c.y) && whole(c.w) && whole(c.h) && whole(c.roundness) && c.w > 0 && c.h > 0;
}

// The index of a rounded rectangle's mask, -1 when it has none.
int mask_of(const DrawCmd& c) {
    if (!on_whole_pixels(c) || c.w > MASK_SIDE_MAX || c.h > MASK_SIDE_MAX) return -1;
    const int w = static_cast<int>(c.w), h = static_cast<int>(c.h);
    return round_mask(w, h, std::min(static_cast<int>(c.roundness), std::min(w, h) / 2 + 1));
}

// A quad through the mask at (ax, ay) of an atlas page.
void push_masked(std::vector<Vertex>& v, float x, float y, float w, float h, int ax, int ay, Rgba c) {
    const float k = 1.0f / ATLAS_SIDE;
    push_textured_quad(v, x, y, w, h, ax * k, ay * k, (ax + w) * k, (ay + h) * k, c);
}

// False when the rectangle has no mask (the triangles draw it).
bool masked_round_rect(const DrawCmd& c) {
    const int m = mask_of(c);
    if (m < 0) return false;
    const Glyph& g = g_round_masks[static_cast<size_t>(m)].place;
    g_batch.use(g_pages[g.atlas_page].texture);
    push_masked(g_batch.v, c.x, c.y, c.w, c.h, g.ax, g.ay, c.color);
    return true;
}

void release_freed_textures() {
    for (int i = 0; i < image_slots(); ++i) {
        Image* img = image_slot(i);
        if (img && !img->live && img->texture) {
            glDeleteTextures(1, &img->texture);
            img->texture = 0;
        }
    }
}

} // namespace

bool gl_open(int& w, int& h, int x, int y, bool fullscreen, const char* title, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SIGINT and SIGTERM are the console's own
        ask_for_a_desktop_display();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        g_video_started_here = true;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: nothing is drawn in depth, and with one Mesa's software rasteriser leaves
    // its fast path for untextured pixels.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // No border; full screen takes the desktop as it is (no mode change).
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int px = x == UNPLACED ? SDL_WINDOWPOS_UNDEFINED : x,
              py = y == UNPLACED ? SDL_WINDOWPOS_UNDEFINED : y;
    g_window = SDL_CreateWindow(title, px, py, w, h, flags);
    if (g_window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    g_context = SDL_GL_CreateContext(g_window);
    if (g_context == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        return false;
    }
    SDL_GL_GetDrawableSize(g_window, &w, &h);
    gl_init_state();
    return true;
}

void gl_init_state() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    g_pages.clear();
    g_round_masks.clear();
    make_programs();
}

void gl_release() {
    release_programs();
    release_offscreen();
    for (AtlasPage& p : g_pages) glDeleteTextures(1, &p.texture);
    g_pages.clear();
    g_round_masks.clear();
    for (int i = 0; i < image_slots(); ++i)
        if (Image* img = image_slot(i); img && img->texture) glDeleteTextures(1, &img->texture);
}

void gl_close() {
    gl_release();
    if (g_context != nullptr) SDL_GL_DeleteContext(g_context);
    if (g_window != nullptr) SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    if (g_video_started_here) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_video_started_here = false;
}

namespace {

// Where frames are drawn and how they reach the window. The frame on the screen is kept, so a
// new one draws only its damage:
//  - CopySub: into the window's back buffer, which is never swapped; the damaged boxes are
//    copied to the window (GLX_MESA_copy_sub_buffer: under Mesa's software rasteriser a swap
//    would copy the whole screen);
//  - Offscreen: into a texture of our own, put whole on the back buffer and swapped;
//  - Swap: nothing is kept, every changed frame is drawn whole and swapped.
Present g_present = Present::Swap;
Present g_forced = Present::Swap;
bool g_force = false;
using CopySubFn = void (*)(Display*, GLXDrawable, int, int, int, int);
CopySubFn g_copy_sub = nullptr;
// The framebuffer calls of GL 3.0, taken by name.
using GenFbFn = void (*)(GLsizei, GLuint*);
using BindFbFn = void (*)(GLenum, GLuint);
using FbTextureFn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using FbStatusFn = GLenum (*)(GLenum);
using BlitFbFn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9;
constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0, FRAMEBUFFER_COMPLETE = 0x8CD5, RGBA8 = 0x8058;
GenFbFn g_gen_fb = nullptr;
using DeleteFbFn = void (*)(GLsizei, const GLuint*);
DeleteFbFn g_delete_fb = nullptr;
BindFbFn g_bind_fb = nullptr;
FbTextureFn g_fb_texture = nullptr;
FbStatusFn g_fb_status = nullptr;
BlitFbFn g_blit_fb = nullptr;
GLuint g_fbo = 0, g_fbo_texture = 0;
int g_fbo_w = 0, g_fbo_h = 0;

// An extension of the GLX screen; false where the context is not GLX's (SDL on Wayland: EGL).
bool has_glx_extension(const char* name) {
    Display* d = glXGetCurrentDisplay();
    if (!d || !glXGetCurrentContext()) return false;
    const char* all = glXQueryExtensionsString(d, DefaultScreen(d));
    if (!all) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

void release_offscreen() {
    if (g_fbo && g_delete_fb) g_delete_fb(1, &g_fbo);
    if (g_fbo_texture) glDeleteTextures(1, &g_fbo_texture);
    g_fbo = g_fbo_texture = 0;
    g_fbo_w = g_fbo_h = 0;
}

bool make_offscreen(int w, int h) {
    if (g_fbo && g_fbo_w == w && g_fbo_h == h) return true;
    release_offscreen();
    const bool all =
        all_taken({take(g_gen_fb, "glGenFramebuffers"), take(g_delete_fb, "glDeleteFramebuffers"),
                   take(g_bind_fb, "glBindFramebuffer"), take(g_fb_texture, "glFramebufferTexture2D"),
                   take(g_fb_status, "glCheckFramebufferStatus"), take(g_blit_fb, "glBlitFramebuffer")});
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || version[0] < '3' || !all) return false;
    glGenTextures(1, &g_fbo_texture);
    glBindTexture(GL_TEXTURE_2D, g_fbo_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g_gen_fb(1, &g_fbo);
    g_bind_fb(FRAMEBUFFER, g_fbo);
    g_fb_texture(FRAMEBUFFER, COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_fbo_texture, 0);
    const bool ok = g_fb_status(FRAMEBUFFER) == FRAMEBUFFER_COMPLETE;
    g_bind_fb(FRAMEBUFFER, 0);
    if (!ok) {
        release_offscreen();
        return false;
    }
    g_fbo_w = w, g_fbo_h = h;
    return true;
}

Box g_scissor;                      // in force while a frame is drawn
int g_screen_w = 0, g_screen_h = 0; // of that frame

void scissor(const Box& b, int sh) {
    glScissor(b.x0, sh - b.y1, b.x1 - b.x0, b.y1 - b.y0);
    g_scissor = b;
}

// A colour's channel in eight bits, and the colour an opaque fill writes. A clear and the fast
// path for untextured pixels (see draw_laid_solid) each round a colour that lies between two of
// them their own way, so an opaque fill is given them as its bits: the frame is then the same
// whichever draws it.
int eight_bits(float v) {
    return static_cast<int>(std::nearbyint((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255.0f));
}
Rgba as_filled(const Rgba& c) {
    const auto k = [](float v) { return static_cast<float>(eight_bits(v)) / 255.0f; };
    return Rgba(k(c.r), k(c.g), k(c.b), 1);
}

// An opaque fill is a clear, cut by the scissor. The driver clears the whole screen at once, but
// draws a cut clear as a quad of its own with its state saved and set again around it: an opaque
// quad of ours, neither textured nor blended, costs two thirds of that (the channel grid's
// region is cleared at every frame).
void clear_to(Rgba colour) {
    g_batch.flush();
    const Box& b = g_scissor;
    const Rgba c = as_filled(colour);
    if (!g_programs.ok || (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= g_screen_w && b.y1 >= g_screen_h)) {
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    static std::vector<Vertex> quad; // main thread only
    push_rect(quad, static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
              static_cast<float>(b.y1 - b.y0), c);
    glDisable(GL_BLEND);
    g_batch.draw(quad, 0, Sampling::Untextured);
    glEnable(GL_BLEND);
}

void draw_command(const DrawList& l, const DrawCmd& c, int sw, int sh) {
    switch (c.kind) {
    case Kind::Clip:
    case Kind::ClipOff: break;
    case Kind::Fill:
        if (c.color.a >= 1.0f) {
            clear_to(c.color);
            break;
        }
        g_batch.use(shape_texture());
        push_rect(g_batch.v, 0, 0, static_cast<float>(sw), static_cast<float>(sh), c.color);
        break;
    case Kind::Text: text_quads(l, c); break;
    case Kind::Bitmap:
    case Kind::BitmapTransformed: {
        Image* img = image(c.bitmap);
        if (!img) break;
        g_batch.use(texture_of(*img), Sampling::Colour);
        bitmap_quad(g_batch.v, c);
        break;
    }
    case Kind::Rect:
        if (c.roundness > 0 && masked_round_rect(c)) break;
        [[fallthrough]];
    default:
        g_batch.use(shape_texture());
        shape_triangles(g_batch.v, l, c);
        break;
    }
}

// Filled rectangles of one place and shape, one right after the other under one clip: the later
// blends over the earlier on exactly the same pixels, so the two are drawn as one layer of their
// composed colour (a later opaque one simply hides the earlier). Under a software rasteriser the
// pixels of these layers are most of a frame's cost, and the channel grid lays two or three over
// each cell. The composed colour can round a unit apart from two blends; a whole frame and its
// damage both draw the composed one.
bool same_rect(const DrawCmd& a, const DrawCmd& b) {
    return a.kind == Kind::Rect && b.kind == Kind::Rect && a.x == b.x && a.y == b.y && a.w == b.w &&
           a.h == b.h && a.roundness == b.roundness;
}

Rgba over(const Rgba& below, const Rgba& above) {
    const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float a1 = unit(below.a), a2 = unit(above.a);
    const float a = a2 + a1 * (1 - a2);
    if (a <= 0) return above;
    const float k2 = a2 / a, k1 = 1 - k2;
    return Rgba(unit(above.r) * k2 + unit(below.r) * k1, unit(above.g) * k2 + unit(below.g) * k1,
                unit(above.b) * k2 + unit(below.b) * k1, a);
}

// The commands from i on that draw as one layer: returns the index of the last; `layer` is the
// first with the composed colour.
size_t composed_layer(const DrawList& l, const FrameShape& s, size_t i, size_t n, DrawCmd& layer) {
    layer = l.cmds[i];
    size_t last = i;
    while (last + 1 < n && same_rect(layer, l.cmds[last + 1]) && s.clips[last + 1] == s.clips[i]) {
        layer.color = over(layer.color, l.cmds[last + 1].color);
        ++last;
    }
    return last;
}

// Filled rectangles laid straight on the background. Under a software rasteriser blending a
// pixel costs a third more than writing it, and the channel grid's cells are most of its
// frames' pixels: a rectangle (or layers of one, see above) that no earlier command of the
// frame meets since the opaque fill of the screen lies on that fill alone. Its colour is blended
// over the fill's here, as Mesa's rasteriser blends into the window, and it is drawn opaque
// right after the fill; a rounded one whole, its corners then given back to the fill (see
// draw_laid_corners). The choice
// is made on the whole frame, so that the whole frame and its damage draw the same pixels
// whatever the rasteriser's rounding.
struct Laid {
    Box box;       // its pixels
    int mask = -1; // a rounded one's mask
    Rgba colour;   // composed over the fill
};

class LaidOnTheFill {
public:
    // Fills `laid` for a frame whose command `fill` is its opaque fill of the screen, as far as
    // the damage goes: a rectangle meeting none of its regions is not drawn, and whether one that
    // meets a region lies alone depends only on the commands before it that meet it.
    void find(const DrawList& l, const FrameShape& s, size_t fill, size_t n, int sw, int sh,
              const std::vector<Box>& damage) {
        laid.clear();
        is_laid.assign(n, false);
        cols_ = (sw + SIDE - 1) / SIDE, rows_ = (sh + SIDE - 1) / SIDE;
        if (cols_ <= 0 || rows_ <= 0) return;
        buckets_.resize(static_cast<size_t>(cols_) * rows_);
        for (std::vector<Box>& b : buckets_) b.clear();
        const Rgba under = l.cmds[fill].color;
        fill_colour = as_filled(under);
        // the rectangles drawn (those meeting the damage), and where the commands that may meet
        // them lie: their boxes while they are few, else the box around them (the bounds are
        // read before the commands, which are eight times their size)
        constexpr size_t FEW = 32;
        reach_.clear();
        Box around;
        for (size_t i = fill + 1; i < n; ++i)
            if (meets_any(s.bounds[i], damage) && !s.hidden[i] && l.cmds[i].kind == Kind::Rect) {
                around = unite(around, s.bounds[i]);
                if (reach_.size() <= FEW) reach_.push_back(s.bounds[i]);
            }
        if (around.empty()) return;
        if (reach_.size() > FEW) reach_.assign(1, around);
        for (size_t i = fill + 1; i < n; ++i) {
            // a hidden command is not drawn: what lies over it is on whatever it was drawn over
            if (s.hidden[i] || !meets_any(s.bounds[i], reach_)) continue;
            const DrawCmd& c = l.cmds[i];
            if (!draws_pixels(c.kind)) continue;
            size_t last = i;
            if (c.kind == Kind::Rect) {
                DrawCmd layer;
                last = composed_layer(l, s, i, n, layer);
                Laid r;
                if (lies_alone(layer, s.clips[i], r) && !meets_earlier(r.box)) {
                    r.colour = blended(under, l.cmds.data() + i, l.cmds.data() + last + 1);
                    laid.push_back(r);
                    for (size_t k = i; k <= last; ++k) is_laid[k] = true;
                }
            }
            for (size_t k = i; k <= last; ++k) add(s.bounds[k]);
            i = last;
        }
    }
    std::vector<Laid> laid;
    std::vector<bool> is_laid; // by command
    Rgba fill_colour;          // as the fill writes it

private:
    static constexpr int SIDE = 64; // of a bucket of boxes, in pixels
    static bool meets_any(const Box& b, const std::vector<Box>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return o.meets(b); });
    }
    int cols_ = 0, rows_ = 0;
    std::vector<std::vector<Box>> buckets_; // the boxes of the commands so far that meet each
    std::vector<Box> reach_;

    // The colour of the fill with these layers blended over it one by one, as the rasteriser
    // blends them: its eight bits a channel, each product rounded as it rounds them.
    static Rgba blended(const Rgba& fill, const DrawCmd* from, const DrawCmd* to) {
        const auto times = [](int a, int b) {
            const int t = a * b;
            return (t + (t >> 8) + 0x80) >> 8;
        };
        int rgb[3] = {eight_bits(fill.r), eight_bits(fill.g), eight_bits(fill.b)};
        for (const DrawCmd* c = from; c != to; ++c) {
            const int a = eight_bits(c->color.a);
            const float above[3] = {c->color.r, c->color.g, c->color.b};
            for (int k = 0; k < 3; ++k)
                rgb[k] = std::min(255, times(eight_bits(above[k]), a) + times(rgb[k], 255 - a));
        }
        return Rgba(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1);
    }

    // Whole pixels, within its clip, and a mask where rounded.
    static bool lies_alone(const DrawCmd& c, const Box& clip, Laid& r) {
        if (!on_whole_pixels(c)) return false;
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        r.box = Box{x, y, x + static_cast<int>(c.w), y + static_cast<int>(c.h)};
        if (!(intersect(r.box, clip) == r.box)) return false;
        if (c.roundness > 0) {
            r.mask = mask_of(c);
            if (r.mask < 0) return false;
        }
        return true;
    }
    template <class F> void each_bucket(const Box& b, F&& f) {
        const int x0 = std::max(0, b.x0 / SIDE), x1 = std::min(cols_ - 1, (b.x1 - 1) / SIDE);
        const int y0 = std::max(0, b.y0 / SIDE), y1 = std::min(rows_ - 1, (b.y1 - 1) / SIDE);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (f(buckets_[static_cast<size_t>(y) * cols_ + x])) return;
    }
    bool meets_earlier(const Box& b) {
        bool met = false;
        each_bucket(b, [&](const std::vector<Box>& in) {
            met = std::any_of(in.begin(), in.end(), [&](const Box& o) { return o.meets(b); });
            return met;
        });
        return met;
    }
    void add(const Box& b) {
        if (b.empty()) return;
        each_bucket(b, [&](std::vector<Box>& in) {
            in.push_back(b);
            return false;
        });
    }
};
LaidOnTheFill g_laid;

// The laid rectangles that meet the region, right after its fill, without blending: first each
// whole, untextured (Mesa's software rasteriser then writes 8-bit pixels straight, where a tile
// holds nothing else); then, at the start of the rest, the corners of the rounded ones back to
// the fill, through their mask where it is clear (a triangle a corner). A mask whose clear
// pixels are not all in its corners draws its rectangle through it instead, cut where it is clear.
bool whole_first(const Laid& r) {
    return r.mask < 0 || g_round_masks[static_cast<size_t>(r.mask)].in_corners;
}

void draw_laid_solid(const Box& region) {
    static std::vector<Vertex> quads; // main thread only
    for (const Laid& r : g_laid.laid)
        if (r.box.meets(region) && whole_first(r))
            push_rect(quads, static_cast<float>(r.box.x0), static_cast<float>(r.box.y0),
                      static_cast<float>(r.box.x1 - r.box.x0), static_cast<float>(r.box.y1 - r.box.y0),
                      r.colour);
    glDisable(GL_BLEND);
    g_batch.draw(quads, 0, Sampling::Untextured);
    glEnable(GL_BLEND);
}

void draw_laid_corners(const Box& region) {
    static std::vector<Vertex> corners, cut; // main thread only
    const float k = 1.0f / ATLAS_SIDE;
    glDisable(GL_BLEND);
    for (size_t page = 0; page < g_pages.size(); ++page) {
        for (const Laid& r : g_laid.laid) {
            if (r.mask < 0 || !r.box.meets(region)) continue;
            const RoundMask& m = g_round_masks[static_cast<size_t>(r.mask)];
            if (m.place.atlas_page != static_cast<int>(page)) continue;
            if (!m.in_corners) {
                push_masked(cut, static_cast<float>(r.box.x0), static_cast<float>(r.box.y0),
                            static_cast<float>(m.w), static_cast<float>(m.h), m.place.ax, m.place.ay,
                            r.colour);
                continue;
            }
            // each corner (cx, cy) of the mask and the way into it
            const int at[4][4] = {{0, 0, 1, 1}, {m.w, 0, -1, 1}, {m.w, m.h, -1, -1}, {0, m.h, 1, -1}};
            for (int c = 0; c < 4; ++c) {
                const int n = m.corner[c];
                if (n == 0) continue;
                const int cx = at[c][0], cy = at[c][1], sx = at[c][2], sy = at[c][3];
                for (const auto& [px, py] :
                     {std::pair{cx, cy}, std::pair{cx + sx * n, cy}, std::pair{cx, cy + sy * n}})
                    corners.push_back({static_cast<float>(r.box.x0 + px), static_cast<float>(r.box.y0 + py),
                                       (m.place.ax + px) * k, (m.place.ay + py) * k, g_laid.fill_colour});
            }
        }
        g_batch.draw(corners, g_pages[page].texture, Sampling::Outside);
        g_batch.draw(cut, g_pages[page].texture, Sampling::Cut);
    }
    glEnable(GL_BLEND);
}

} // namespace

void gl_choose_present(int w, int h) {
    // Mesa's software path allocates its vertex buffers at every draw and frees them after: glibc
    // then gives the heap's top back to the system and faults it in again at the next draw, which
    // cost more than the drawing. The top is kept (up to what the frames have needed).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    release_offscreen();
    g_copy_sub = nullptr;
    Present want = Present::Swap;
    if (has_glx_extension("GLX_MESA_copy_sub_buffer") && take(g_copy_sub, "glXCopySubBufferMESA"))
        want = Present::CopySub;
    else if (make_offscreen(w, h))
        want = Present::Offscreen;
    if (g_force) {
        if (g_forced == Present::CopySub && !g_copy_sub) g_forced = want;
        if (g_forced == Present::Offscreen && !make_offscreen(w, h)) g_forced = want;
        want = g_forced;
    }
    if (want != Present::Offscreen) release_offscreen();
    g_present = want;
}

void gl_force_fixed_pipeline(bool on) { g_fixed_pipeline = on; }
bool gl_has_programs() { return g_programs.ok; }

void gl_force_present(Present p) {
    g_force = true;
    g_forced = p;
}

Present gl_present_mode() { return g_present; }
bool gl_keeps_frame() { return g_present != Present::Swap; }

constexpr long long LAY_FROM = 20; // a twentieth of the screen damaged

void gl_draw(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw, int sh) {
    release_freed_textures();
    if (g_present == Present::Offscreen) g_bind_fb(FRAMEBUFFER, g_fbo);
    glViewport(0, 0, sw, sh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, sw, sh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_batch.texture = ~0u;
    g_batch.v.clear();
    g_in_use = ~0u;
    glShadeModel(GL_SMOOTH);
    g_batch.shaded_flat = false;
    glEnable(GL_SCISSOR_TEST);
    g_screen_w = sw, g_screen_h = sh;
    g_scissor = Box{0, 0, sw, sh};
    // Region after region: each starts from black, as a whole frame does, then every command that
    // meets it, in order, cut to the region and to the command's clip. The regions do not overlap,
    // so each sees the commands in order; the scissor changes and the batch is flushed only where
    // the region or a clip changes, and a command is drawn once for each region it meets.
    const size_t n = std::min(l.cmds.size(), s.bounds.size());
    // An opaque fill of the whole screen first (the usual background) makes the black needless.
    size_t first = 0;
    while (first < n && !draws_pixels(l.cmds[first].kind)) ++first;
    const bool filled_first = first < n && l.cmds[first].kind == Kind::Fill && l.cmds[first].color.a >= 1.0f;
    // Laying pays where much is damaged (the channel grid's cells): it costs a scene of its own and
    // a pass over the frame, and a small damage draws the same pixels without it.
    long long damaged = 0;
    for (const Box& b : damage) damaged += b.area();
    const bool lay = filled_first && g_programs.ok && damaged * LAY_FROM > static_cast<long long>(sw) * sh &&
                     intersect(s.clips[first], Box{0, 0, sw, sh}) == Box{0, 0, sw, sh};
    if (lay)
        g_laid.find(l, s, first, n, sw, sh, damage);
    else
        g_laid.laid.clear();
    // With rectangles laid on the fill, the fill and those of every region go first, on their
    // own: Mesa's software rasteriser draws a tile through its fast path only where all it holds
    // is untextured, and the text of the rest is not.
    if (lay) {
        for (const Box& region : damage) {
            if (region.empty()) continue;
            g_batch.flush();
            scissor(region, sh);
            draw_command(l, l.cmds[first], sw, sh);
            draw_laid_solid(region);
        }
        g_batch.flush();
        glFlush(); // its own scene
    }
    // A command that an opaque shape drawn after it covers within the region is not drawn there:
    // a window's commands under the windows in front of it.
    static std::vector<Cover> over; // the region's covers, by index; main thread only
    for (const Box& region : damage) {
        if (region.empty()) continue;
        read_input_between(); // a key that came meanwhile goes to the input tick now
        g_batch.flush();
        scissor(region, sh);
        Box current = region;
        if (!filled_first) clear_to(Rgba(0, 0, 0, 1));
        if (lay) draw_laid_corners(region);
        over.clear();
        for (const Cover& c : s.covers)
            if (c.box.meets(region)) over.push_back(c);
        for (size_t i = lay ? first + 1 : 0; i < n; ++i) {
            if (i % 256 == 0) read_input_between();
            if (!s.bounds[i].meets(region) || s.hidden[i]) continue;
            const Box cut = intersect(region, s.clips[i]);
            if (cut.empty()) continue;
            if (!over.empty() && over.back().at > i && covered_after(over, i, intersect(cut, s.bounds[i])))
                continue;
            if (!(cut == current)) {
                g_batch.flush();
                scissor(cut, sh);
                current = cut;
            }
            if (lay && g_laid.is_laid[i]) continue; // drawn after the fill
            if (l.cmds[i].kind == Kind::Rect) {
                DrawCmd layer;
                i = composed_layer(l, s, i, n, layer);
                draw_command(l, layer, sw, sh);
                continue;
            }
            draw_command(l, l.cmds[i], sw, sh);
        }
    }
    g_batch.flush();
    if (g_programs.ok) use_program(0);
    glDisable(GL_SCISSOR_TEST);
    if (g_present == Present::Offscreen) g_bind_fb(FRAMEBUFFER, 0);
}

void gl_present(const std::vector<Box>& damage, int sw, int sh) {
    const DisplayCall waits_on_the_server; // the copy or swap ends in a round trip to it
    switch (g_present) {
    case Present::CopySub: {
        Display* d = glXGetCurrentDisplay();
        const GLXDrawable w = glXGetCurrentDrawable();
        for (const Box& b : damage) g_copy_sub(d, w, b.x0, sh - b.y1, b.x1 - b.x0, b.y1 - b.y0);
        break;
    }
    case Present::Offscreen:
        // The back buffer is undefined after a swap: the whole kept frame goes on it.
        g_bind_fb(READ_FRAMEBUFFER, g_fbo);
        g_bind_fb(DRAW_FRAMEBUFFER, 0);
        g_blit_fb(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g_bind_fb(READ_FRAMEBUFFER, 0);
        gl_swap();
        break;
    case Present::Swap: gl_swap(); break;
    }
}

void gl_swap() { SDL_GL_SwapWindow(g_window); }

// A swap then waits for the screen's refresh, where the driver offers it.
void gl_sync_to_refresh() { SDL_GL_SetSwapInterval(1); }

bool gl_read_pixels(int x, int y, int w, int h, std::vector<uint8_t>& out) {
    const int sw = screen_width(), sh = screen_height();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    // What lies past the screen's edge reads as opaque black.
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0), x1 = std::min(x + w, sw), y1 = std::min(y + h, sh);
    if (x0 >= x1 || y0 >= y1) return true;
    const int cw = x1 - x0, ch = y1 - y0;
    std::vector<uint8_t> up(static_cast<size_t>(cw) * ch * 4);
    if (g_present == Present::Offscreen)
        g_bind_fb(READ_FRAMEBUFFER, g_fbo);
    else
        glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, sh - y1, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    if (g_present == Present::Offscreen) g_bind_fb(READ_FRAMEBUFFER, 0);
    // What the screen shows has no alpha: the kept frame's texture holds the alpha its blending
    // left (the window's copy drops it), and a frame buffer of another kind may too. Compared or
    // saved, it would tell apart frames that look the same.
    for (size_t i = 3; i < up.size(); i += 4) up[i] = 255;
    for (int row = 0; row < ch; ++row)
        std::memcpy(&out[(static_cast<size_t>(y0 - y + row) * w + (x0 - x)) * 4],
                    &up[static_cast<size_t>(ch - 1 - row) * cw * 4], static_cast<size_t>(cw) * 4);
    return true;
}

} // namespace gfx::detail

namespace gfx {
SDL_Window* gl_window() { return detail::g_window; }

void ask_for_a_desktop_display() {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") != nullptr ? "wayland,x11" : "x11");
}
} // namespace gfx
