#pragma once
// Shared between the kit's front end (draw list), its fonts, bitmaps and the back ends.
#include "platform/gfx/gfx.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gfx::detail {

DrawList& list();

// Glyphs rasterised by FreeType: 8-bit coverage, placed at (left, -top) from the pen.
struct Glyph {
    float advance = 0;
    int bw = 0, bh = 0, left = 0, top = 0;
    std::vector<uint8_t> alpha;
    // GL atlas placement, filled by the GL back end.
    int atlas_page = -1, ax = 0, ay = 0;
};
int font_count();
// The glyph of cp (nullptr when the font is not loaded) and, after prev (0: none), their kerning,
// under one taking of the fonts' lock: a frame lays out thousands of glyphs.
const Glyph* font_glyph_after(int font, uint32_t prev, uint32_t cp, float& kerning);
void fonts_forget_atlas(); // screen closed: glyphs must be placed again

// Next code point of a text: UTF-8 when the bytes form it, else the byte as Latin-1.
uint32_t next_codepoint(std::string_view s, size_t& i);

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool live = false;
    unsigned texture = 0; // GL name, 0 none
    bool dirty = true;    // pixels changed since the texture was made
    unsigned version = 0; // new pixels or a new picture in the slot: a new version
};
Image* image(int id); // live images only
int image_slots();
Image* image_slot(int i); // live or freed (a freed one may still hold a texture)
void images_forget_textures();
unsigned image_changes(); // counts pixel updates and frees: a frame showing them is new
bool decode_image_file(const char* path, Image& out);
// A line for the log set by gfx::set_log (nothing when none is set).
void log(const char* line);
bool encode_image_file(const char* path, int w, int h, const uint8_t* rgba_top_down);

// GL back end: the device (gl_device.cpp) opens the context, builds the programs and shows the
// frames; the region loop (gl_regions.cpp) draws a frame's plan (frame_plan.h).
// w, h: asked for, then the drawable's size (the desktop's in full screen).
bool gl_open(int& w, int& h, int x, int y, bool fullscreen, const char* title, std::string& error);
void gl_init_state(); // on the current context: blending, arrays
void gl_release();    // textures and atlas pages, the kept frame; the context stays
void gl_close();
struct Box;
struct FrameShape;
// How a frame reaches the window (gl_device.cpp says what each does). Chosen on the current
// context when the screen opens; tests may force one (the first that works takes its place).
enum class Present : uint8_t { CopySub, Offscreen, Swap };
void gl_choose_present(int screen_w, int screen_h);
void gl_force_present(Present p);      // before the screen opens
void gl_force_fixed_pipeline(bool on); // before the screen opens: no shader programs
// Off: every glyph a quad of its own (on at start); kept_frames: how long full strips stay.
void gl_text_strips(bool on, int kept_frames = 250);
// Before the screen opens: the atlas pages hold their coverage alone, a byte a texel, and are
// made whole at once (tests).
void gl_alpha_only_pages(bool on);
// Before the screen opens: the first shader program is built from this fragment source in place
// of its own (a test's that does not compile or link); nullptr restores it.
void gl_test_fragment_source(const char* source);
bool gl_has_programs();
Present gl_present_mode();
bool gl_keeps_frame(); // the frame drawn stays: the next draws only its damage
// Draws the boxes of list l (its shape from frame_damage) into the kept frame, then shows them.
void gl_draw(const DrawList& l, const FrameShape& shape, const std::vector<Box>& damage, int screen_w,
             int screen_h);
void gl_present(const std::vector<Box>& damage, int screen_w, int screen_h);
void gl_swap();
void gl_sync_to_refresh(); // swap interval 1 where the driver offers it
// Reads the frame last drawn (the kept frame, or the back buffer), opaque as the screen shows it.
bool gl_read_pixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba_top_down);

} // namespace gfx::detail
