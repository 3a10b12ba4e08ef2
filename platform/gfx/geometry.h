#pragma once
// Shapes of the draw list as triangles (no GL here, so the geometry is testable on its own).
#include "platform/gfx/gfx.h"

#include <cstdint>
#include <vector>

namespace gfx::detail {

struct Vertex {
    float x, y, u, v;
    Rgba c;
};

// Triangles as GL takes them: corners once each, three indices a triangle into them. A quad is
// 4 corners and 6 indices (its two triangles share a diagonal), a fan shares its centre: the
// back end hands both arrays to GL as they are.
struct Mesh {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    void clear() { v.clear(), i.clear(); }
    bool empty() const { return i.empty(); }
};

void push_rect(Mesh& out, float x, float y, float w, float h, Rgba c);
void push_textured_quad(Mesh& out, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                        Rgba c);
void bitmap_quad(Mesh& out, const DrawCmd& c);
// Every untextured kind (rectangles, lines, circles, ellipses, slices, polygons, triangles).
void shape_triangles(Mesh& out, const DrawList& l, const DrawCmd& c);
// The same triangles three corners each, in order, for a reader that walks them one by one.
void shape_triangles(std::vector<Vertex>& out, const DrawList& l, const DrawCmd& c);
// The outline of a rectangle with rounded corners (radius clamped to half the short side).
void rounded_rect_outline_points(float x, float y, float w, float h, float r, std::vector<Point>& out);
// Splits a simple polygon into triangles (ear clipping); indices into pts, three per triangle.
void triangulate(std::span<const Point> pts, std::vector<int>& tris);

} // namespace gfx::detail
