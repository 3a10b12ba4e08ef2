#pragma once
// Shapes of the draw list as triangles (no GL here, so the geometry is testable on its own).
#include "platform/gfx/gfx.h"

#include <vector>

namespace gfx::detail {

struct Vertex {
    float x, y, u, v;
    Rgba c;
};

void push_rect(std::vector<Vertex>& out, float x, float y, float w, float h, Rgba c);
void push_textured_quad(std::vector<Vertex>& out, float x, float y, float w, float h, float u0, float v0,
                        float u1, float v1, Rgba c);
void bitmap_quad(std::vector<Vertex>& out, const DrawCmd& c);
// Every untextured kind (rectangles, lines, circles, ellipses, slices, polygons, triangles).
void shape_triangles(std::vector<Vertex>& out, const DrawList& l, const DrawCmd& c);
// The outline of a rectangle with rounded corners (radius clamped to half the short side).
void rounded_rect_outline_points(float x, float y, float w, float h, float r, std::vector<Point>& out);
// Splits a simple polygon into triangles (ear clipping); indices into pts, three per triangle.
void triangulate(std::span<const Point> pts, std::vector<int>& tris);

} // namespace gfx::detail
