#pragma once
// What the GL back end's region loop (gl_regions.cpp) draws with: the glyph atlas, the pictures'
// textures, and calls that draw a mesh, cut, clear or blend. Every GL call of the back end is
// made in gl_device.cpp, which also opens the context, builds the shader programs and shows the
// frames (gfx_internal.h). Main thread, with the screen open.
#include "platform/gfx/damage.h"
#include "platform/gfx/frame_plan.h"
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <span>

namespace gfx::detail::gl {

using Texture = unsigned; // a GL texture name, 0 none

// A page of the glyph atlas: ATLAS_SIDE texels wide and as many rows at most (texture coordinates
// are given for ATLAS_SIDE rows, whatever it has grown to), white, their alpha the coverage. Its
// texel (0, 0), which no glyph uses (each keeps a texel of border), is opaque: shapes are drawn
// through it at texture coordinate (0, 0), so that shapes and text go to GL in one batch. Each batch is one draw call,
// and under a software rasteriser a draw call costs as much as some thousand pixels: the channel
// grid alternates shapes and text.
constexpr int ATLAS_SIDE = 1024;
// Places a glyph (or a mask) in the atlas; false when it fits no page.
bool place(Glyph& g);
Texture page_texture(int page); // page: a glyph's atlas_page, 0.. page_count() - 1
// A text's glyphs drawn as one quad through a strip of the atlas that holds them as they lie:
// a quad a glyph costs the software rasteriser a setup each and its pixels twice along each
// diagonal. Drawn blended, the strip writes what its glyphs one by one would: where no glyph
// lays ink its alpha is 0 and the pixel stays. Glyphs are at their bitmap's top left (x, y).
struct StripGlyph {
    const Glyph* glyph;
    float x, y;
};
struct StripPlace {
    int x = 0, y = 0, w = 0, h = 0; // on the screen
    Texture texture = 0;            // an atlas page of its own (shapes are drawn through it too)
    int ax = 0, ay = 0;             // its top left there
};
// The strip of these glyphs, made and placed as needed; false when they cannot be one (a glyph
// off whole pixels, two laying ink on one pixel, no room left before the next frame).
bool strip_of(std::span<const StripGlyph> glyphs, StripPlace& out);
// The copy of a round mask (an index of round_masks()) beside the strips (its w, h, texture, ax,
// ay): a small rounded rectangle drawn through it does not end the batch of the text around it.
bool mask_strip(int mask, StripPlace& out);
int page_count();
// The texture untextured shapes are drawn through: the atlas page in use when it is one, else the
// first page (made when there is none).
Texture shape_texture(Texture in_use);
// The masks of rounded rectangles, placed in the atlas (see frame_plan.h).
RoundMasks& round_masks();
// A picture's texture, made or updated from its pixels as needed.
Texture texture_of(Image& img);

// What a batch's pixels read: nothing (a shape's colour alone), an atlas page's alpha, or a
// picture's colours; Cut: an opaque colour where the atlas page's alpha is set, nothing elsewhere
// (drawn without blending); Outside: the same where it is clear.
enum class Sampling : uint8_t { Untextured, Alpha, Colour, Cut, Outside };

// A frame: into the kept frame where there is one, a view of sw x sh screen pixels (y down), the
// scissor on. end_frame() restores what the window's copy and a capture expect.
void begin_frame(int sw, int sh);
void end_frame();
void end_scene(); // what was drawn so far goes to the rasteriser as a scene of its own
bool has_programs();
void scissor(const Box& b); // later draws are cut to b (within the frame's screen)
void blending(bool on);     // on: over what is there (the default); off: written as they are
void clear(Rgba c);         // the scissor's box to c, opaque
// Draws the mesh's triangles reading texture t as `how` says, then empties the mesh.
void draw(Mesh& m, Texture t, Sampling how);

} // namespace gfx::detail::gl
