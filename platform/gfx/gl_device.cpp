// The GL device on an SDL window (main thread): the context and its entry points, the shader
// programs, the glyph atlas, the pictures' textures, the draw calls the region loop makes, and
// the three ways a frame reaches the window. Start-up logs one line naming the pipeline and the
// way frames are shown; a shader that does not build is logged with the driver's words, and the
// fixed pipeline draws instead.
#include "platform/gfx/gl_device.h"

#include "platform/gfx/display_call.h"
#include "platform/gfx/gl_window.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unordered_map>

namespace gfx::detail {
namespace {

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

// The window, its context, and whether SDL's video was started here (closing then ends it).
struct Screen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool video_started_here = false;
};
Screen g_screen;

// Small shader programs in place of the fixed pipeline, where GL has GLSL 1.30: under Mesa's
// software rasteriser the fixed pipeline works out the texture coordinates in perspective at every
// pixel and does more besides; with these (and the cut clears of the region loop) a frame of the
// channel grid costs a sixth less. The colour is GL's own, so the shade model still applies.
// Without them (or when one does not build) the fixed pipeline draws, with the same pixels.
class Programs {
public:
    static constexpr int COUNT = 5; // one a Sampling
    bool ok = false;
    bool fixed_asked = false;                // by a test
    const char* test_fragment = nullptr;     // a test's source for the first program
    std::string why_fixed = "not yet built"; // for the start-up line

    void make() {
        release();
        if (fixed_asked) return fixed("asked for");
        const char* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
        int major = 0, minor = 0; // read without the locale, whose decimal point may be a comma
        if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major * 100 + minor < 130)
            return fixed(std::string("GLSL ") + (version ? version : "none") + ", below 1.30");
        if (!all_taken({take(create_shader_, "glCreateShader"), take(shader_source_, "glShaderSource"),
                        take(compile_shader_, "glCompileShader"), take(shader_iv_, "glGetShaderiv"),
                        take(shader_log_, "glGetShaderInfoLog"), take(delete_shader_, "glDeleteShader"),
                        take(attach_shader_, "glAttachShader"), take(create_program_, "glCreateProgram"),
                        take(link_program_, "glLinkProgram"), take(program_iv_, "glGetProgramiv"),
                        take(program_log_, "glGetProgramInfoLog"), take(delete_program_, "glDeleteProgram"),
                        take(use_program_, "glUseProgram")}))
            return fixed("the shader calls are missing");
        for (int i = 0; i < COUNT; ++i) {
            const char* source = i == 0 && test_fragment ? test_fragment : FRAGMENT[i];
            const GLuint p = built(NAMES[i], source);
            if (!p) return fixed(std::string("the ") + NAMES[i] + " program did not build");
            of_[i] = p;
        }
        ok = true;
        why_fixed.clear();
    }
    void release() {
        if (delete_program_)
            for (GLuint& p : of_) {
                if (p) delete_program_(p);
                p = 0;
            }
        ok = false;
        in_use_ = ~0u;
    }
    void forget_the_one_in_use() { in_use_ = ~0u; }
    void use(gl::Sampling how) { use(of_[static_cast<int>(how)]); }
    void use(GLuint p) {
        if (p == in_use_) return;
        use_program_(p);
        in_use_ = p;
    }

private:
    static constexpr GLenum VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81,
                            LINK_STATUS = 0x8B82, INFO_LOG_LENGTH = 0x8B84;
    static constexpr const char* NAMES[COUNT] = {"untextured", "alpha", "colour", "cut", "outside"};
    // The texture coordinates of a flat 2D view need no perspective.
    static constexpr const char* VERTEX = "#version 130\n"
                                          "noperspective out vec2 uv;\n"
                                          "void main() {\n"
                                          "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
                                          "    gl_FrontColor = gl_Color;\n"
                                          "    uv = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xy;\n"
                                          "}\n";
    static constexpr const char* FRAGMENT[COUNT] = {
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

    using CreateShaderFn = GLuint (*)(GLenum);
    using ShaderSourceFn = void (*)(GLuint, GLsizei, const char* const*, const GLint*);
    using OneNameFn = void (*)(GLuint);
    using GetIvFn = void (*)(GLuint, GLenum, GLint*);
    using InfoLogFn = void (*)(GLuint, GLsizei, GLsizei*, char*);
    using AttachFn = void (*)(GLuint, GLuint);
    using CreateProgramFn = GLuint (*)();
    CreateShaderFn create_shader_ = nullptr;
    ShaderSourceFn shader_source_ = nullptr;
    OneNameFn compile_shader_ = nullptr, link_program_ = nullptr, delete_shader_ = nullptr,
              delete_program_ = nullptr, use_program_ = nullptr;
    GetIvFn shader_iv_ = nullptr, program_iv_ = nullptr;
    InfoLogFn shader_log_ = nullptr, program_log_ = nullptr;
    AttachFn attach_shader_ = nullptr;
    CreateProgramFn create_program_ = nullptr;
    GLuint of_[COUNT] = {}; // by Sampling
    GLuint in_use_ = ~0u;   // ~0u when not known

    void fixed(std::string why) {
        release();
        why_fixed = std::move(why);
    }
    // A failed build goes to the log with the driver's own words, on one line.
    static void log_failure(const char* program, const char* step, GLuint name, GetIvFn iv, InfoLogFn info) {
        GLint length = 0;
        iv(name, INFO_LOG_LENGTH, &length);
        std::string words(static_cast<size_t>(std::clamp(length, 1, 2000)), '\0');
        GLsizei got = 0;
        info(name, static_cast<GLsizei>(words.size()), &got, words.data());
        words.resize(static_cast<size_t>(std::clamp<GLsizei>(got, 0, static_cast<GLsizei>(words.size()))));
        while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
        std::replace(words.begin(), words.end(), '\n', ' ');
        const std::string line = std::string("GL: the ") + program + " shader program did not " + step +
                                 ": " + (words.empty() ? "the driver said nothing" : words);
        log(line.c_str());
    }
    GLuint compiled(const char* program, GLenum kind, const char* source) {
        const GLuint s = create_shader_(kind);
        if (!s) return 0;
        shader_source_(s, 1, &source, nullptr);
        compile_shader_(s);
        GLint done = 0;
        shader_iv_(s, COMPILE_STATUS, &done);
        if (!done) {
            log_failure(program, "compile", s, shader_iv_, shader_log_);
            delete_shader_(s);
            return 0;
        }
        return s;
    }
    // The program of vertex and fragment, 0 when either does not compile or they do not link.
    GLuint built(const char* program, const char* fragment) {
        const GLuint vs = compiled(program, VERTEX_SHADER, VERTEX);
        const GLuint fs = vs ? compiled(program, FRAGMENT_SHADER, fragment) : 0;
        GLuint p = vs && fs ? create_program_() : 0;
        if (p) {
            attach_shader_(p, vs);
            attach_shader_(p, fs);
            link_program_(p);
        }
        if (vs) delete_shader_(vs); // kept while attached
        if (fs) delete_shader_(fs);
        GLint linked = 0;
        if (p) program_iv_(p, LINK_STATUS, &linked);
        if (p && !linked) {
            log_failure(program, "link", p, program_iv_, program_log_);
            delete_program_(p);
            p = 0;
        }
        return p;
    }
};
Programs g_programs;

bool place_mask(Glyph& g);

// The glyph atlas: pages filled shelf by shelf, and the round masks placed in it; the strips
// (gl::strip_of) in pages of their own, emptied together when they are full, with a copy of each
// mask drawn beside them (a batch reads one texture).
struct Atlas {
    // A page's texels are white, their alpha the coverage (an alpha of their own where a test asks):
    // Mesa's software rasteriser fetches texels of four bytes faster than texels of one, and
    // text and the masks' corners are most of what a frame of the channel grid samples.
    // Boxes are laid on its skyline, each where its top ends lowest; it is made a few rows tall
    // and grows as they fill (the rows doubled, up to ATLAS_SIDE), so that it holds little more
    // than it is given.
    struct Span {
        int x = 0, y = 0, w = 0; // columns x .. x + w - 1 are taken down to row y
    };
    struct Page {
        GLuint texture = 0;
        int rows = 0, max_rows = gl::ATLAS_SIDE; // in the texture, and at most
        std::vector<Span> skyline{{0, 0, gl::ATLAS_SIDE}};
        bool alpha_only = false;
    };
    bool alpha_only = false; // for the pages made from now on (tests)
    std::vector<Page> pages;
    RoundMasks masks{place_mask};
    std::vector<std::vector<uint8_t>> mask_pixels; // each mask's, in the order made

    // A strip: the glyphs it was made of (each's bitmap's top left from the strip's) and its
    // place in a strip page.
    struct Piece {
        const Glyph* glyph;
        int x, y;
        bool operator==(const Piece&) const = default;
    };
    struct Strip {
        uint32_t first = 0, count = 0; // its pieces
        int page = 0, ax = 0, ay = 0, w = 0, h = 0;
    };
    struct MaskCopy {
        int page = -1, ax = 0, ay = 0; // in the strip pages; -1: none since they were emptied
    };
    std::vector<MaskCopy> mask_copies; // by mask
    // A strip page holds a quarter of a glyph page, as many bytes as a page of coverage alone.
    static constexpr size_t STRIP_PAGES = 2, STRIPS_MAX = 16384;
    static constexpr int STRIP_ROWS = gl::ATLAS_SIDE / 4;
    std::vector<Page> strip_pages, spare_strip_pages; // in use; emptied, to be used again
    std::vector<Piece> pieces;
    std::vector<Strip> strips;
    std::unordered_map<uint64_t, uint32_t> strip_index; // by the hash of its pieces
    // Full, the strips made stay and the other texts go glyph by glyph; they are emptied before the
    // frame that comes kept_frames after they filled: a screen of more texts than they hold would
    // otherwise make them all again at every frame.
    int kept_frames = 250;
    bool strips_full = false;
    int frames_since_emptied = 0;
    bool strips_on = true; // off: every glyph a quad of its own (tests)

    void forget_strips() {
        for (Page& p : strip_pages) {
            p.skyline = {{0, 0, gl::ATLAS_SIDE}};
            spare_strip_pages.push_back(p);
        }
        strip_pages.clear();
        pieces.clear();
        strips.clear();
        strip_index.clear();
        mask_copies.clear();
        strips_full = false;
        frames_since_emptied = 0;
    }

    // Where GL copies between textures, pages grow; elsewhere they are made whole.
    using CopyImageFn = void (*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint,
                                 GLint, GLint, GLsizei, GLsizei, GLsizei);
    CopyImageFn copy_image = nullptr;
    static constexpr int FIRST_ROWS = 64;

    static GLuint made_texture() {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return t;
    }
    // The bound texture made ATLAS_SIDE x rows texels of the page's kind, undefined.
    static void allocate(const Page& p, int rows) {
        const GLenum format = p.alpha_only ? GL_ALPHA : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), gl::ATLAS_SIDE, rows, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // Rows y0 .. y1 - 1 of the bound page cleared a band at a time: the heap keeps what it is given
    // back, and a page's worth of texels would stay there.
    static void clear_rows(const Page& p, int y0, int y1) {
        constexpr int BAND = 16;
        static std::vector<uint8_t> clear(static_cast<size_t>(gl::ATLAS_SIDE) * BAND); // main thread only
        for (int y = y0; y < y1; y += BAND) {
            std::fill(clear.begin(), clear.end(), 0);
            clear[0] = y == 0 ? 255 : 0; // texel (0, 0): what shapes are drawn through
            upload(p, 0, y, gl::ATLAS_SIDE, std::min(BAND, y1 - y), clear.data());
        }
    }
    Page made_page(int max_rows) const {
        Page p;
        p.alpha_only = alpha_only;
        p.texture = made_texture();
        p.max_rows = max_rows;
        p.rows = copy_image && !alpha_only ? std::min(FIRST_ROWS, max_rows) : max_rows;
        allocate(p, p.rows);
        clear_rows(p, 0, p.rows);
        return p;
    }
    // The page's texels kept where they are in a texture of `rows` rows of the same name: the
    // batches pending and the strips found name it.
    void grow(Page& p, int rows) const {
        const GLuint keep = made_texture();
        allocate(p, p.rows);
        copy_image(p.texture, GL_TEXTURE_2D, 0, 0, 0, 0, keep, GL_TEXTURE_2D, 0, 0, 0, 0, gl::ATLAS_SIDE,
                   p.rows, 1);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        allocate(p, rows);
        copy_image(keep, GL_TEXTURE_2D, 0, 0, 0, 0, p.texture, GL_TEXTURE_2D, 0, 0, 0, 0, gl::ATLAS_SIDE,
                   p.rows, 1);
        glDeleteTextures(1, &keep);
        clear_rows(p, p.rows, rows);
        p.rows = rows;
        malloc_trim(0); // the texels left behind go back to the system
    }
    // Lays a w x h box on the bound page, where its bottom ends highest (the page grown as
    // needed): false when it is full.
    bool lay(Page& p, int w, int h, int& x, int& y) const {
        std::vector<Span>& sky = p.skyline;
        size_t best = sky.size();
        int best_y = INT_MAX;
        for (size_t i = 0; i < sky.size(); ++i) {
            if (sky[i].x + w > gl::ATLAS_SIDE) break;
            int top = 0;
            for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j) top = std::max(top, sky[j].y);
            if (top + h <= p.max_rows && top < best_y) best = i, best_y = top;
        }
        if (best == sky.size()) return false;
        x = sky[best].x, y = best_y;
        int rows = p.rows;
        while (y + h > rows) rows *= 2;
        if (rows != p.rows) grow(p, rows);
        // the spans under the box give way to one at its bottom
        size_t end = best;
        while (end < sky.size() && sky[end].x + sky[end].w <= x + w) ++end;
        if (end < sky.size() && sky[end].x < x + w) {
            sky[end].w -= x + w - sky[end].x;
            sky[end].x = x + w;
        }
        sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(best),
                  sky.begin() + static_cast<std::ptrdiff_t>(end));
        sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(best), Span{x, y + h, w});
        return true;
    }
    // What a page's texture coordinates (in ATLAS_SIDE of a side) are scaled by; 1 for another
    // texture.
    float rows_scale(GLuint texture) const {
        for (const std::vector<Page>* of : {&pages, &strip_pages})
            for (const Page& p : *of)
                if (p.texture == texture)
                    return static_cast<float>(gl::ATLAS_SIDE) / static_cast<float>(p.rows);
        return 1;
    }
    void new_page() { pages.push_back(made_page(gl::ATLAS_SIDE)); }
    // w x h coverage values to the page's texels at (x, y).
    static void upload(const Page& p, int x, int y, int w, int h, const uint8_t* alpha) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (p.alpha_only) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
            return;
        }
        static std::vector<uint8_t> rgba; // main thread only
        rgba.resize(static_cast<size_t>(w) * h * 4);
        for (size_t k = 0; k < static_cast<size_t>(w) * h; ++k) {
            rgba[4 * k] = rgba[4 * k + 1] = rgba[4 * k + 2] = 255;
            rgba[4 * k + 3] = alpha[k];
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // The pages are gone with the context, or deleted: the glyphs, masks and strips are placed
    // again.
    void forget() {
        pages.clear();
        masks.clear();
        mask_pixels.clear();
        strip_pages.clear();
        forget_strips();
        spare_strip_pages.clear();
    }
};
Atlas g_atlas;

// A mask's pixels are kept for its copies beside the strips (kept in step with the masks: one
// refused is kept too).
bool place_mask(Glyph& g) {
    g_atlas.mask_pixels.push_back(g.alpha);
    return gl::place(g);
}

// Places g's pixels in the last of these pages, or in a new one of max_rows at most (a spare one
// first) while there are fewer than max_pages; g.atlas_page, ax, ay then say where.
bool place_in(std::vector<Atlas::Page>& pages, size_t max_pages, int max_rows, Glyph& g,
              std::vector<Atlas::Page>* spare = nullptr) {
    constexpr int SIDE = gl::ATLAS_SIDE;
    if (g.bw <= 0 || g.bh <= 0) return false;
    if (g.bw + 2 > SIDE || g.bh + 2 > SIDE) return false;
    const int w = g.bw + 1, h = g.bh + 1; // a texel of border above and to the left
    int x = 0, y = 0;
    bool laid = false;
    if (!pages.empty()) {
        glBindTexture(GL_TEXTURE_2D, pages.back().texture);
        laid = g_atlas.lay(pages.back(), w, h, x, y);
    }
    if (!laid) {
        if (pages.size() >= max_pages) return false;
        if (spare && !spare->empty()) {
            pages.push_back(spare->back());
            spare->pop_back();
            glBindTexture(GL_TEXTURE_2D, pages.back().texture);
        } else {
            pages.push_back(g_atlas.made_page(max_rows));
        }
        if (!g_atlas.lay(pages.back(), w, h, x, y)) return false;
    }
    Atlas::Page& p = pages.back();
    g.atlas_page = static_cast<int>(pages.size() - 1);
    g.ax = x + 1;
    g.ay = y + 1;
    glBindTexture(GL_TEXTURE_2D, p.texture);
    Atlas::upload(p, g.ax, g.ay, g.bw, g.bh, g.alpha.data());
    return true;
}

// The strip's pixels: each glyph's where it lays ink; false where two glyphs lay ink on one pixel
// (drawn one by one, the second blends over the first).
bool composed(std::span<const Atlas::Piece> pieces, int w, int h, std::vector<uint8_t>& alpha) {
    alpha.assign(static_cast<size_t>(w) * h, 0);
    for (const Atlas::Piece& p : pieces) {
        const Glyph& g = *p.glyph;
        for (int y = 0; y < g.bh; ++y)
            for (int x = 0; x < g.bw; ++x) {
                const uint8_t a = g.alpha[static_cast<size_t>(y) * g.bw + x];
                if (a == 0) continue;
                uint8_t& to = alpha[static_cast<size_t>(p.y + y) * w + p.x + x];
                if (to != 0) return false;
                to = a;
            }
    }
    return true;
}

// Where frames are drawn and how they reach the window. The frame on the screen is kept, so a
// new one draws only its damage:
//  - CopySub: into the window's back buffer, which is never swapped; the damaged boxes are
//    copied to the window (GLX_MESA_copy_sub_buffer: under Mesa's software rasteriser a swap
//    would copy the whole screen);
//  - Offscreen: into a texture of our own, put whole on the back buffer and swapped;
//  - Swap: nothing is kept, every changed frame is drawn whole and swapped.
class Presenter {
public:
    Present mode = Present::Swap;
    Present forced = Present::Swap;
    bool force = false;

    void choose(int w, int h) {
        release_offscreen();
        copy_sub_ = nullptr;
        Present want = Present::Swap;
        if (has_glx_extension("GLX_MESA_copy_sub_buffer") && take(copy_sub_, "glXCopySubBufferMESA"))
            want = Present::CopySub;
        else if (make_offscreen(w, h))
            want = Present::Offscreen;
        if (force) {
            if (forced == Present::CopySub && !copy_sub_) forced = want;
            if (forced == Present::Offscreen && !make_offscreen(w, h)) forced = want;
            want = forced;
        }
        if (want != Present::Offscreen) release_offscreen();
        mode = want;
    }
    static const char* name(Present p) {
        switch (p) {
        case Present::CopySub: return "the changed boxes copied to the window (GLX_MESA_copy_sub_buffer)";
        case Present::Offscreen: return "an offscreen frame put whole on the window and swapped";
        case Present::Swap: break;
        }
        return "every changed frame drawn whole and swapped";
    }
    // Frames are drawn into the kept frame (the offscreen one when there is one).
    void draw_into_the_kept_frame() {
        if (mode == Present::Offscreen) bind_fb_(FRAMEBUFFER, fbo_);
    }
    void draw_into_the_window() {
        if (mode == Present::Offscreen) bind_fb_(FRAMEBUFFER, 0);
    }
    void present(const std::vector<Box>& damage, int sw, int sh) {
        const DisplayCall waits_on_the_server; // the copy or swap ends in a round trip to it
        switch (mode) {
        case Present::CopySub: {
            Display* d = glXGetCurrentDisplay();
            const GLXDrawable w = glXGetCurrentDrawable();
            for (const Box& b : damage) copy_sub_(d, w, b.x0, sh - b.y1, b.x1 - b.x0, b.y1 - b.y0);
            break;
        }
        case Present::Offscreen:
            // The back buffer is undefined after a swap: the whole kept frame goes on it.
            bind_fb_(READ_FRAMEBUFFER, fbo_);
            bind_fb_(DRAW_FRAMEBUFFER, 0);
            blit_fb_(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            bind_fb_(READ_FRAMEBUFFER, 0);
            gl_swap();
            break;
        case Present::Swap: gl_swap(); break;
        }
    }
    // Reads the kept frame (or the back buffer) into `up`, bottom row first.
    void read(int x, int y, int w, int h, std::vector<uint8_t>& up) {
        if (mode == Present::Offscreen)
            bind_fb_(READ_FRAMEBUFFER, fbo_);
        else
            glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
        if (mode == Present::Offscreen) bind_fb_(READ_FRAMEBUFFER, 0);
    }
    void release_offscreen() {
        if (fbo_ && delete_fb_) delete_fb_(1, &fbo_);
        if (fbo_texture_) glDeleteTextures(1, &fbo_texture_);
        fbo_ = fbo_texture_ = 0;
        fbo_w_ = fbo_h_ = 0;
    }

private:
    using CopySubFn = void (*)(Display*, GLXDrawable, int, int, int, int);
    CopySubFn copy_sub_ = nullptr;
    // The framebuffer calls of GL 3.0, taken by name.
    using GenFbFn = void (*)(GLsizei, GLuint*);
    using DeleteFbFn = void (*)(GLsizei, const GLuint*);
    using BindFbFn = void (*)(GLenum, GLuint);
    using FbTextureFn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using FbStatusFn = GLenum (*)(GLenum);
    using BlitFbFn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
    static constexpr GLenum FRAMEBUFFER = 0x8D40, READ_FRAMEBUFFER = 0x8CA8, DRAW_FRAMEBUFFER = 0x8CA9;
    static constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0, FRAMEBUFFER_COMPLETE = 0x8CD5, RGBA8 = 0x8058;
    GenFbFn gen_fb_ = nullptr;
    DeleteFbFn delete_fb_ = nullptr;
    BindFbFn bind_fb_ = nullptr;
    FbTextureFn fb_texture_ = nullptr;
    FbStatusFn fb_status_ = nullptr;
    BlitFbFn blit_fb_ = nullptr;
    GLuint fbo_ = 0, fbo_texture_ = 0;
    int fbo_w_ = 0, fbo_h_ = 0;

    // An extension of the GLX screen; false where the context is not GLX's (SDL on Wayland: EGL).
    static bool has_glx_extension(const char* name) {
        Display* d = glXGetCurrentDisplay();
        if (!d || !glXGetCurrentContext()) return false;
        const char* all = glXQueryExtensionsString(d, DefaultScreen(d));
        if (!all) return false;
        const size_t n = std::strlen(name);
        for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
            if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
        return false;
    }
    bool make_offscreen(int w, int h) {
        if (fbo_ && fbo_w_ == w && fbo_h_ == h) return true;
        release_offscreen();
        const bool all =
            all_taken({take(gen_fb_, "glGenFramebuffers"), take(delete_fb_, "glDeleteFramebuffers"),
                       take(bind_fb_, "glBindFramebuffer"), take(fb_texture_, "glFramebufferTexture2D"),
                       take(fb_status_, "glCheckFramebufferStatus"), take(blit_fb_, "glBlitFramebuffer")});
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        if (!version || version[0] < '3' || !all) return false;
        glGenTextures(1, &fbo_texture_);
        glBindTexture(GL_TEXTURE_2D, fbo_texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gen_fb_(1, &fbo_);
        bind_fb_(FRAMEBUFFER, fbo_);
        fb_texture_(FRAMEBUFFER, COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_texture_, 0);
        const bool ok = fb_status_(FRAMEBUFFER) == FRAMEBUFFER_COMPLETE;
        bind_fb_(FRAMEBUFFER, 0);
        if (!ok) {
            release_offscreen();
            return false;
        }
        fbo_w_ = w, fbo_h_ = h;
        return true;
    }
};
Presenter g_presenter;

// What a frame's draws share: its screen's height (GL's y runs up), the shade model in force and
// the texture matrix's scale of the rows.
struct FrameState {
    int sh = 0;
    bool shaded_flat = false; // as GL starts
    float texture_rows = 1;
};
FrameState g_frame;

void scale_texture_rows(float by) {
    if (by == g_frame.texture_rows) return;
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (by != 1) glScalef(1, by, 1);
    glMatrixMode(GL_MODELVIEW);
    g_frame.texture_rows = by;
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

// Textured triangles of one colour each take it flat: the rasteriser then reads the colour once
// in place of working it out at every pixel, and the pixels are the same. Untextured ones stay
// smooth: Mesa's software rasteriser draws those through its fast path of 8-bit pixels, which a
// flat colour leaves.
bool one_colour_each(const Mesh& m) {
    for (size_t k = 0; k + 2 < m.i.size(); k += 3) {
        const Rgba& c = m.v[m.i[k]].c;
        if (!(c == m.v[m.i[k + 1]].c) || !(c == m.v[m.i[k + 2]].c)) return false;
    }
    return true;
}

} // namespace

namespace gl {

bool place(Glyph& g) { return place_in(g_atlas.pages, SIZE_MAX, ATLAS_SIDE, g); }

// A larger text goes glyph by glyph: its strip would take much of a page.
constexpr int STRIP_SIDE_MAX = 512, STRIP_TEXELS_MAX = 128 * 128;

bool strip_of(std::span<const StripGlyph> glyphs, StripPlace& out) {
    Atlas& a = g_atlas;
    if (!a.strips_on || glyphs.empty()) return false;
    constexpr float FAR = 1e6f;
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const StripGlyph& q : glyphs) {
        // a glyph off whole pixels samples its bitmap elsewhere than the strip would
        if (!(std::fabs(q.x) < FAR && std::fabs(q.y) < FAR) || std::floor(q.x) != q.x ||
            std::floor(q.y) != q.y)
            return false;
        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
        x0 = std::min(x0, x), y0 = std::min(y0, y);
        x1 = std::max(x1, x + q.glyph->bw), y1 = std::max(y1, y + q.glyph->bh);
    }
    static std::vector<Atlas::Piece> pieces; // main thread only
    pieces.clear();
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (const StripGlyph& q : glyphs) {
        const Atlas::Piece p{q.glyph, static_cast<int>(q.x) - x0, static_cast<int>(q.y) - y0};
        pieces.push_back(p);
        mix(reinterpret_cast<uintptr_t>(p.glyph));
        mix(static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32 | static_cast<uint32_t>(p.y));
    }
    const int w = x1 - x0, h = y1 - y0;
    if (w > STRIP_SIDE_MAX || h + 2 > Atlas::STRIP_ROWS || w * h > STRIP_TEXELS_MAX) return false;
    const auto found = a.strip_index.find(hash);
    if (found != a.strip_index.end()) {
        const Atlas::Strip& s = a.strips[found->second];
        const auto kept = a.pieces.begin() + s.first;
        if (!std::equal(pieces.begin(), pieces.end(), kept, kept + s.count))
            return false; // another text of the same hash holds the place
        out = {x0, y0, s.w, s.h, a.strip_pages[static_cast<size_t>(s.page)].texture, s.ax, s.ay};
        return true;
    }
    if (a.strips_full) return false;
    static Glyph strip; // its pixels, main thread only
    if (!composed(pieces, w, h, strip.alpha)) return false;
    strip.bw = w, strip.bh = h;
    if (a.strips.size() >= Atlas::STRIPS_MAX ||
        !place_in(a.strip_pages, Atlas::STRIP_PAGES, Atlas::STRIP_ROWS, strip, &a.spare_strip_pages)) {
        a.strips_full = true;
        return false;
    }
    Atlas::Strip s;
    s.first = static_cast<uint32_t>(a.pieces.size());
    s.count = static_cast<uint32_t>(pieces.size());
    s.page = strip.atlas_page, s.ax = strip.ax, s.ay = strip.ay, s.w = w, s.h = h;
    a.pieces.insert(a.pieces.end(), pieces.begin(), pieces.end());
    a.strip_index.emplace(hash, static_cast<uint32_t>(a.strips.size()));
    a.strips.push_back(s);
    out = {x0, y0, w, h, a.strip_pages[static_cast<size_t>(s.page)].texture, s.ax, s.ay};
    return true;
}

bool mask_strip(int mask, StripPlace& out) {
    Atlas& a = g_atlas;
    if (!a.strips_on || mask < 0 || static_cast<size_t>(mask) >= a.mask_pixels.size()) return false;
    if (a.mask_copies.size() < a.mask_pixels.size()) a.mask_copies.resize(a.mask_pixels.size());
    Atlas::MaskCopy& p = a.mask_copies[static_cast<size_t>(mask)];
    const RoundMask& m = a.masks[mask];
    if (p.page < 0) {
        if (a.strips_full) return false;
        static Glyph copy; // main thread only
        copy.alpha = a.mask_pixels[static_cast<size_t>(mask)];
        copy.bw = m.w, copy.bh = m.h;
        if (!place_in(a.strip_pages, Atlas::STRIP_PAGES, Atlas::STRIP_ROWS, copy, &a.spare_strip_pages)) {
            a.strips_full = true;
            return false;
        }
        p = {copy.atlas_page, copy.ax, copy.ay};
    }
    out = {0, 0, m.w, m.h, a.strip_pages[static_cast<size_t>(p.page)].texture, p.ax, p.ay};
    return true;
}

Texture page_texture(int page) { return g_atlas.pages[static_cast<size_t>(page)].texture; }
int page_count() { return static_cast<int>(g_atlas.pages.size()); }

Texture shape_texture(Texture in_use) {
    if (g_atlas.pages.empty()) g_atlas.new_page();
    for (const std::vector<Atlas::Page>* pages : {&g_atlas.pages, &g_atlas.strip_pages})
        for (const Atlas::Page& p : *pages)
            if (p.texture == in_use) return p.texture;
    return g_atlas.pages[0].texture;
}

RoundMasks& round_masks() { return g_atlas.masks; }

Texture texture_of(Image& img) {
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

void begin_frame(int sw, int sh) {
    release_freed_textures();
    // nothing drawn is waiting on the strips now
    if (g_atlas.strips_full && ++g_atlas.frames_since_emptied >= g_atlas.kept_frames) g_atlas.forget_strips();
    g_presenter.draw_into_the_kept_frame();
    glViewport(0, 0, sw, sh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, sw, sh, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    g_programs.forget_the_one_in_use();
    glShadeModel(GL_SMOOTH);
    g_frame.sh = sh;
    g_frame.shaded_flat = false;
    scale_texture_rows(1);
    glEnable(GL_SCISSOR_TEST);
}

void end_frame() {
    if (g_programs.ok) g_programs.use(0);
    scale_texture_rows(1);
    glDisable(GL_SCISSOR_TEST);
    g_presenter.draw_into_the_window();
}

void end_scene() { glFlush(); }

bool has_programs() { return g_programs.ok; }

void scissor(const Box& b) { glScissor(b.x0, g_frame.sh - b.y1, b.x1 - b.x0, b.y1 - b.y0); }

void blending(bool on) {
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void clear(Rgba c) {
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void draw(Mesh& m, Texture tex, Sampling how) {
    if (m.empty()) {
        m.clear();
        return;
    }
    if (g_programs.ok) {
        g_programs.use(how);
    } else if (how == Sampling::Untextured) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
    }
    if (how != Sampling::Untextured) glBindTexture(GL_TEXTURE_2D, tex);
    // an atlas page's coordinates are in ATLAS_SIDE rows, whatever it has grown to
    if (how != Sampling::Untextured)
        scale_texture_rows(how == Sampling::Colour ? 1 : g_atlas.rows_scale(tex));
    const bool flat = how != Sampling::Untextured && one_colour_each(m);
    if (flat != g_frame.shaded_flat) {
        glShadeModel(flat ? GL_FLAT : GL_SMOOTH);
        g_frame.shaded_flat = flat;
    }
    // Each corner goes to GL once and the triangles by index: a quad's two triangles share two
    // corners, which spares Mesa's software rasteriser a third of its work on vertices (the
    // channel grid's frames are mostly the quads of glyphs).
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &m.v[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &m.v[0].u);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &m.v[0].c);
    glDrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(m.v.size() - 1),
                        static_cast<GLsizei>(m.i.size()), GL_UNSIGNED_INT, m.i.data());
    m.clear();
}

} // namespace gl

bool gl_open(int& w, int& h, int x, int y, bool fullscreen, const char* title, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SIGINT and SIGTERM are the console's own
        ask_for_a_desktop_display();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        g_screen.video_started_here = true;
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
    g_screen.window = SDL_CreateWindow(title, px, py, w, h, flags);
    if (g_screen.window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    g_screen.context = SDL_GL_CreateContext(g_screen.window);
    if (g_screen.context == nullptr) {
        error = SDL_GetError();
        SDL_DestroyWindow(g_screen.window);
        g_screen.window = nullptr;
        return false;
    }
    SDL_GL_GetDrawableSize(g_screen.window, &w, &h);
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
    g_atlas.forget();
    g_frame.texture_rows = 1; // a new context's matrix
    g_atlas.copy_image = nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && major * 10 + minor >= 43)
        take(g_atlas.copy_image, "glCopyImageSubData");
    g_programs.make();
}

void gl_release() {
    g_programs.release();
    g_presenter.release_offscreen();
    for (const std::vector<Atlas::Page>* pages :
         {&g_atlas.pages, &g_atlas.strip_pages, &g_atlas.spare_strip_pages})
        for (const Atlas::Page& p : *pages) glDeleteTextures(1, &p.texture);
    g_atlas.forget();
    for (int i = 0; i < image_slots(); ++i)
        if (Image* img = image_slot(i); img && img->texture) glDeleteTextures(1, &img->texture);
}

void gl_close() {
    gl_release();
    if (g_screen.context != nullptr) SDL_GL_DeleteContext(g_screen.context);
    if (g_screen.window != nullptr) SDL_DestroyWindow(g_screen.window);
    g_screen.context = nullptr;
    g_screen.window = nullptr;
    if (g_screen.video_started_here) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_screen.video_started_here = false;
}

void gl_choose_present(int w, int h) {
    // Mesa's software path allocates its vertex buffers at every draw and frees them after: glibc
    // then gives the heap's top back to the system and faults it in again at the next draw, which
    // cost more than the drawing. The top is kept (up to what the frames have needed).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    g_presenter.choose(w, h);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string line =
        std::string("GL back end: ") +
        (g_programs.ok ? "shader programs" : "the fixed pipeline (" + g_programs.why_fixed + ")") +
        "; frames shown as " + Presenter::name(g_presenter.mode) + "; renderer " +
        (renderer ? renderer : "unknown");
    log(line.c_str());
}

void gl_force_fixed_pipeline(bool on) { g_programs.fixed_asked = on; }
void gl_alpha_only_pages(bool on) { g_atlas.alpha_only = on; }
void gl_text_strips(bool on, int kept_frames) {
    g_atlas.strips_on = on;
    g_atlas.kept_frames = std::max(1, kept_frames);
}
void gl_test_fragment_source(const char* source) { g_programs.test_fragment = source; }
bool gl_has_programs() { return g_programs.ok; }

void gl_force_present(Present p) {
    g_presenter.force = true;
    g_presenter.forced = p;
}

Present gl_present_mode() { return g_presenter.mode; }
bool gl_keeps_frame() { return g_presenter.mode != Present::Swap; }

void gl_present(const std::vector<Box>& damage, int sw, int sh) { g_presenter.present(damage, sw, sh); }

void gl_swap() { SDL_GL_SwapWindow(g_screen.window); }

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
    g_presenter.read(x0, sh - y1, cw, ch, up);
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
SDL_Window* gl_window() { return detail::g_screen.window; }

void ask_for_a_desktop_display() {
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") != nullptr ? "wayland,x11" : "x11");
}
} // namespace gfx
