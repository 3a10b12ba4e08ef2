// GL back end on an SDL window: the frame's draw list becomes batched triangles (client vertex
// arrays), text comes from our own glyph atlas (GL_ALPHA pages), bitmaps are RGBA textures.
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/gfx/gl_window.h"

#include <SDL.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

struct Batcher {
  std::vector<Vertex> v;
  GLuint texture = 0;

  void use(GLuint t) {
    if (t != texture) {
      flush();
      texture = t;
    }
  }
  void flush() {
    if (v.empty()) return;
    if (texture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, texture);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &v[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &v[0].u);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &v[0].c);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    v.clear();
  }
};
Batcher g_batch;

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
      }()) {
    AtlasPage p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    std::vector<uint8_t> zero(static_cast<size_t>(ATLAS_SIDE) * ATLAS_SIDE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, ATLAS_SIDE, ATLAS_SIDE, 0, GL_ALPHA, GL_UNSIGNED_BYTE, zero.data());
    g_pages.push_back(p);
  }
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

// The extra advance of each blank of a justified line (0 for a plain one).
float justify_gap(const DrawCmd& c, std::string_view s) {
  if (c.w <= 0) return 0;
  const size_t last = s.find_last_not_of(' ');
  if (last == std::string_view::npos) return 0;
  const std::string_view words = s.substr(0, last + 1);
  const auto blanks = std::count(words.begin(), words.end(), ' ');
  TextRenderer r;
  r.font = c.font;
  const float spare = c.w - r.Width(words);
  return blanks > 0 && spare > 0 ? spare / static_cast<float>(blanks) : 0;
}

void text_quads(const DrawList& l, const DrawCmd& c) {
  const std::string_view s = l.text(c);
  const float gap = justify_gap(c, s);
  float pen = std::floor(c.x + 0.5f);
  float base = std::floor(c.y + 0.5f);
  uint32_t prev = 0;
  for (size_t i = 0; i < s.size();) {
    const uint32_t cp = next_codepoint(s, i);
    if (cp == ' ') pen += gap;
    if (cp == '\n') { // further lines start under the first
      pen = std::floor(c.x + 0.5f);
      base += static_cast<float>(c.size) * 1.2f;
      prev = 0;
      continue;
    }
    if (prev) pen += font_kerning(c.font, prev, cp);
    prev = cp;
    Glyph* g = const_cast<Glyph*>(font_glyph(c.font, cp));
    if (!g) continue;
    if (g->bw > 0 && (g->atlas_page >= 0 || place_glyph(*g))) {
      g_batch.use(g_pages[g->atlas_page].texture);
      const float x0 = std::floor(pen) + g->left, y0 = base - g->top;
      const float k = 1.0f / ATLAS_SIDE;
      push_textured_quad(g_batch.v, x0, y0, static_cast<float>(g->bw), static_cast<float>(g->bh), g->ax * k,
                         g->ay * k, (g->ax + g->bw) * k, (g->ay + g->bh) * k, c.color);
    }
    pen += g->advance;
  }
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    g_video_started_here = true;
  }
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 8);
  // No border; full screen takes the desktop as it is (no mode change).
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int px = x == UNPLACED ? SDL_WINDOWPOS_UNDEFINED : x, py = y == UNPLACED ? SDL_WINDOWPOS_UNDEFINED : y;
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
}

void gl_release() {
  for (AtlasPage& p : g_pages) glDeleteTextures(1, &p.texture);
  g_pages.clear();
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

void gl_render(const DrawList& l, int sw, int sh) {
  release_freed_textures();
  glViewport(0, 0, sw, sh);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, sw, sh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_SCISSOR_TEST);
  g_batch.texture = ~0u;
  g_batch.v.clear();
  for (const DrawCmd& c : l.cmds) {
    switch (c.kind) {
    case Kind::Clip: {
      g_batch.flush();
      const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
      const int w = std::max(0, static_cast<int>(std::ceil(c.w))), h = std::max(0, static_cast<int>(std::ceil(c.h)));
      glEnable(GL_SCISSOR_TEST);
      glScissor(x, sh - (y + h), w, h);
      break;
    }
    case Kind::ClipOff:
      g_batch.flush();
      glDisable(GL_SCISSOR_TEST);
      break;
    case Kind::Fill:
      g_batch.flush();
      glDisable(GL_SCISSOR_TEST);
      g_batch.use(0);
      push_rect(g_batch.v, 0, 0, static_cast<float>(sw), static_cast<float>(sh), c.color);
      break;
    case Kind::Text:
      text_quads(l, c);
      break;
    case Kind::Bitmap:
    case Kind::BitmapTransformed: {
      Image* img = image(c.bitmap);
      if (!img) break;
      g_batch.use(texture_of(*img));
      bitmap_quad(g_batch.v, c);
      break;
    }
    default:
      g_batch.use(0);
      shape_triangles(g_batch.v, l, c);
      break;
    }
  }
  g_batch.flush();
  glDisable(GL_SCISSOR_TEST);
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
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, sh - y1, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
  for (int row = 0; row < ch; ++row)
    std::memcpy(&out[(static_cast<size_t>(y0 - y + row) * w + (x0 - x)) * 4], &up[static_cast<size_t>(ch - 1 - row) * cw * 4],
                static_cast<size_t>(cw) * 4);
  return true;
}

} // namespace gfx::detail

namespace gfx {
SDL_Window* gl_window() { return detail::g_window; }
} // namespace gfx
