// The GL back end's region loop (main thread): a frame's damage drawn region after region from its
// plan (frame_plan.h), the commands batched into meshes that the device (gl_device.h) draws. Text
// comes from the glyph atlas, pictures from their textures.
#include "platform/gfx/frame_plan.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gl_device.h"

#include <algorithm>

namespace gfx::detail {
namespace {

using gl::Sampling;

// Draws one frame's regions. The batch holds the pending triangles, all read one way from one
// texture; the scissor's box is the one in force.
class RegionLoop {
public:
    void draw(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw, int sh);

private:
    Mesh batch_;
    gl::Texture texture_ = 0;
    Sampling sampling_ = Sampling::Alpha;
    Box scissor_; // in force while a frame is drawn
    int sw_ = 0, sh_ = 0;
    FramePlan plan_;
    Mesh scratch_; // the laid rectangles, a clear's quad, a region's mask corners
    Mesh cut_;     // a region's masks drawn through

    void use(gl::Texture t, Sampling how = Sampling::Alpha) {
        if (t != texture_ || how != sampling_) {
            flush();
            texture_ = t;
            sampling_ = how;
        }
    }
    void flush() { gl::draw(batch_, texture_, sampling_); }
    void cut_to(const Box& b) {
        gl::scissor(b);
        scissor_ = b;
    }
    // Opaque, written as they are, with nothing pending before them.
    void draw_unblended(Mesh& m, gl::Texture t, Sampling how) {
        gl::blending(false);
        gl::draw(m, t, how);
        gl::blending(true);
    }
    void clear_to(Rgba colour);
    void text_quads(const DrawList& l, const DrawCmd& c);
    bool masked_round_rect(const DrawCmd& c);
    void draw_command(const DrawList& l, const DrawCmd& c);
    void draw_laid_solid(const Box& region);
    void draw_laid_corners(const Box& region);
};

// An opaque fill is a clear, cut by the scissor. The driver clears the whole screen at once, but
// draws a cut clear as a quad of its own with its state saved and set again around it: an opaque
// quad of ours, neither textured nor blended, costs two thirds of that (the channel grid's
// region is cleared at every frame).
void RegionLoop::clear_to(Rgba colour) {
    flush();
    const Box& b = scissor_;
    const Rgba c = as_filled(colour);
    if (!gl::has_programs() || (b.x0 <= 0 && b.y0 <= 0 && b.x1 >= sw_ && b.y1 >= sh_)) {
        gl::clear(c);
        return;
    }
    push_rect(scratch_, static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
              static_cast<float>(b.y1 - b.y0), c);
    draw_unblended(scratch_, 0, Sampling::Untextured);
}

void RegionLoop::text_quads(const DrawList& l, const DrawCmd& c) {
    static std::vector<gl::StripGlyph> glyphs; // main thread only
    glyphs.clear();
    text_glyphs(l, c, [&](const Glyph& g, float x, float y) { glyphs.push_back({&g, x, y}); });
    gl::StripPlace s;
    if (gl::strip_of(glyphs, s)) {
        use(s.texture);
        const float k = 1.0f / gl::ATLAS_SIDE;
        push_textured_quad(batch_, static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.w),
                           static_cast<float>(s.h), s.ax * k, s.ay * k, (s.ax + s.w) * k, (s.ay + s.h) * k,
                           c.color);
        return;
    }
    for (const auto& [glyph, x0, y0] : glyphs) {
        Glyph& g = const_cast<Glyph&>(*glyph); // its atlas place is the back end's to fill
        if (g.atlas_page < 0 && !gl::place(g)) continue;
        use(gl::page_texture(g.atlas_page));
        const float k = 1.0f / gl::ATLAS_SIDE;
        push_textured_quad(batch_, x0, y0, static_cast<float>(g.bw), static_cast<float>(g.bh), g.ax * k,
                           g.ay * k, (g.ax + g.bw) * k, (g.ay + g.bh) * k, c.color);
    }
}

// A quad through the mask at (ax, ay) of an atlas page.
void push_masked(Mesh& m, float x, float y, float w, float h, int ax, int ay, Rgba c) {
    const float k = 1.0f / gl::ATLAS_SIDE;
    push_textured_quad(m, x, y, w, h, ax * k, ay * k, (ax + w) * k, (ay + h) * k, c);
}

// False when the rectangle has no mask (the triangles draw it).
bool RegionLoop::masked_round_rect(const DrawCmd& c) {
    const int m = gl::round_masks().of(c);
    if (m < 0) return false;
    gl::StripPlace s;
    if (gl::mask_strip(m, s)) {
        use(s.texture);
        push_masked(batch_, c.x, c.y, c.w, c.h, s.ax, s.ay, c.color);
        return true;
    }
    const Glyph& g = gl::round_masks()[m].place;
    use(gl::page_texture(g.atlas_page));
    push_masked(batch_, c.x, c.y, c.w, c.h, g.ax, g.ay, c.color);
    return true;
}

void RegionLoop::draw_command(const DrawList& l, const DrawCmd& c) {
    switch (c.kind) {
    case Kind::Clip:
    case Kind::ClipOff: break;
    case Kind::Fill:
        if (c.color.a >= 1.0f) {
            clear_to(c.color);
            break;
        }
        use(gl::shape_texture(texture_));
        push_rect(batch_, 0, 0, static_cast<float>(sw_), static_cast<float>(sh_), c.color);
        break;
    case Kind::Text: text_quads(l, c); break;
    case Kind::Bitmap:
    case Kind::BitmapTransformed: {
        Image* img = image(c.bitmap);
        if (!img) break;
        use(gl::texture_of(*img), Sampling::Colour);
        bitmap_quad(batch_, c);
        break;
    }
    case Kind::Rect:
        if (c.roundness > 0 && masked_round_rect(c)) break;
        [[fallthrough]];
    default:
        use(gl::shape_texture(texture_));
        shape_triangles(batch_, l, c);
        break;
    }
}

// The laid rectangles that meet the region, right after its fill, without blending: first each
// whole, untextured (Mesa's software rasteriser then writes 8-bit pixels straight, where a tile
// holds nothing else); then, at the start of the rest, the corners of the rounded ones back to
// the fill, through their mask where it is clear (a triangle a corner). A mask whose clear
// pixels are not all in its corners draws its rectangle through it instead, cut where it is clear.
bool whole_first(const Laid& r) { return r.mask < 0 || gl::round_masks()[r.mask].in_corners; }

void RegionLoop::draw_laid_solid(const Box& region) {
    for (const Laid& r : plan_.laid)
        if (r.box.meets(region) && whole_first(r))
            push_rect(scratch_, static_cast<float>(r.box.x0), static_cast<float>(r.box.y0),
                      static_cast<float>(r.box.x1 - r.box.x0), static_cast<float>(r.box.y1 - r.box.y0),
                      r.colour);
    draw_unblended(scratch_, 0, Sampling::Untextured);
}

void RegionLoop::draw_laid_corners(const Box& region) {
    const float k = 1.0f / gl::ATLAS_SIDE;
    gl::blending(false);
    for (int page = 0; page < gl::page_count(); ++page) {
        for (const Laid& r : plan_.laid) {
            if (r.mask < 0 || !r.box.meets(region)) continue;
            const RoundMask& m = gl::round_masks()[r.mask];
            if (m.place.atlas_page != page) continue;
            if (!m.in_corners) {
                push_masked(cut_, static_cast<float>(r.box.x0), static_cast<float>(r.box.y0),
                            static_cast<float>(m.w), static_cast<float>(m.h), m.place.ax, m.place.ay,
                            r.colour);
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                if (m.corner[c] == 0) continue;
                int p[3][2];
                RoundMasks::corner_triangle(m, c, p);
                const auto at = static_cast<uint32_t>(scratch_.v.size());
                for (const auto& [px, py] : p)
                    scratch_.v.push_back({static_cast<float>(r.box.x0 + px),
                                          static_cast<float>(r.box.y0 + py), (m.place.ax + px) * k,
                                          (m.place.ay + py) * k, plan_.fill_colour});
                scratch_.i.insert(scratch_.i.end(), {at, at + 1, at + 2});
            }
        }
        gl::draw(scratch_, gl::page_texture(page), Sampling::Outside);
        gl::draw(cut_, gl::page_texture(page), Sampling::Cut);
    }
    gl::blending(true);
}

void RegionLoop::draw(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw,
                      int sh) {
    gl::begin_frame(sw, sh);
    texture_ = ~0u;
    batch_.clear();
    sw_ = sw, sh_ = sh;
    scissor_ = Box{0, 0, sw, sh};
    plan_frame(l, s, damage, sw, sh, gl::has_programs(), gl::round_masks(), plan_);
    const FramePlan& p = plan_;
    // With rectangles laid on the fill, the fill and those of every region go first, on their
    // own: Mesa's software rasteriser draws a tile through its fast path only where all it holds
    // is untextured, and the text of the rest is not.
    if (p.lay) {
        for (const Box& region : damage) {
            if (region.empty()) continue;
            flush();
            cut_to(region);
            draw_command(l, l.cmds[p.first]);
            draw_laid_solid(region);
        }
        flush();
        gl::end_scene();
    }
    // Region after region: each starts from black, as a whole frame does, then every command that
    // meets it, in order, cut to the region and to the command's clip. The regions do not overlap,
    // so each sees the commands in order; the scissor changes and the batch is flushed only where
    // the region or a clip changes, and a command is drawn once for each region it meets. A
    // command that an opaque shape drawn after it covers within the region is not drawn there:
    // a window's commands under the windows in front of it.
    static std::vector<Cover> over; // the region's covers, by index; main thread only
    for (const Box& region : damage) {
        if (region.empty()) continue;
        read_input_between(); // a key that came meanwhile goes to the input tick now
        flush();
        cut_to(region);
        Box current = region;
        if (!p.filled_first) clear_to(Rgba(0, 0, 0, 1));
        if (p.lay) draw_laid_corners(region);
        over.clear();
        for (const Cover& c : s.covers)
            if (c.box.meets(region)) over.push_back(c);
        for (size_t i = p.lay ? p.first + 1 : 0; i < p.n; ++i) {
            if (i % 256 == 0) read_input_between();
            if (!s.bounds[i].meets(region) || s.hidden[i]) continue;
            const Box cut = intersect(region, s.clips[i]);
            if (cut.empty()) continue;
            if (!over.empty() && over.back().at > i && covered_after(over, i, intersect(cut, s.bounds[i])))
                continue;
            if (!(cut == current)) {
                flush();
                cut_to(cut);
                current = cut;
            }
            if (p.lay && p.is_laid[i]) continue; // drawn after the fill
            if (l.cmds[i].kind == Kind::Rect) {
                DrawCmd layer;
                i = composed_layer(l, s, i, p.n, layer);
                draw_command(l, layer);
                continue;
            }
            draw_command(l, l.cmds[i]);
        }
    }
    flush();
    gl::end_frame();
}

} // namespace

void gl_draw(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw, int sh) {
    static RegionLoop loop; // its meshes kept from frame to frame; main thread only
    loop.draw(l, s, damage, sw, sh);
}

} // namespace gfx::detail
