#pragma once
// Labels against what a painter recorded: the texts that start inside a box (the smallest
// recorded rectangle around their start) and end past its right edge, and the texts that run
// into a circle.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/gfx.h"

namespace uitest {

inline gfx::TextRenderer renderer_of(const gfx::DrawCmd& text) {
  gfx::TextRenderer r;
  r.font = text.font;
  r.size = text.size;
  return r;
}

inline float text_end(const gfx::DrawList& l, const gfx::DrawCmd& text) {
  return text.x + renderer_of(text).Width(l.text(text));
}

// The smallest recorded rectangle around the text's start, or nullptr.
inline const gfx::DrawCmd* box_of(const gfx::DrawList& l, const gfx::DrawCmd& t) {
  const gfx::DrawCmd* box = nullptr;
  for (const gfx::DrawCmd& b : l.cmds) {
    if (b.kind != gfx::Kind::Rect && b.kind != gfx::Kind::RectOutline) continue;
    if (!(t.x >= b.x && t.x < b.x + b.w && t.y > b.y && t.y <= b.y + b.h)) continue;
    if (!box || b.w * b.h < box->w * box->h) box = &b;
  }
  return box;
}

// "label ends at X past R" for every text that ends past `inset` pixels before its box's right
// edge (inset_of(box)).
template <class Inset>
std::vector<std::string> labels_ending_past(const gfx::DrawList& l, Inset inset_of) {
  std::vector<std::string> past;
  for (const gfx::DrawCmd& t : l.cmds) {
    if (t.kind != gfx::Kind::Text) continue;
    const gfx::DrawCmd* box = box_of(l, t);
    if (!box) continue;
    const float end = text_end(l, t), limit = box->x + box->w - inset_of(*box);
    if (end > limit + 0.5f)
      past.push_back(std::string(l.text(t)) + " ends at " + std::to_string(end) + " past " + std::to_string(limit));
  }
  return past;
}

// Every text past the right edge of its box.
inline std::vector<std::string> labels_past_their_boxes(const gfx::DrawList& l) {
  return labels_ending_past(l, [](const gfx::DrawCmd&) { return 0.0f; });
}

// How far a rounded outline lies inside its box's right edge on row y.
inline float right_corner_inset(const gfx::DrawCmd& b, float y) {
  const float r = std::min(b.roundness, std::min(b.w, b.h) / 2);
  float d = 0;
  if (y < b.y + r) d = b.y + r - y;
  else if (y > b.y + b.h - r) d = y - (b.y + b.h - r);
  d = std::min(d, r);
  return r - std::sqrt(r * r - d * d);
}

// Every text that ends closer than `clearance` pixels to its box's outline, rounded corners
// counted on the rows the text covers (its ascent above the baseline down to the baseline);
// only the texts named when some are.
inline std::vector<std::string> labels_near_their_outlines(const gfx::DrawList& l, float clearance,
                                                           std::vector<std::string_view> only = {}) {
  std::vector<std::string> near;
  for (const gfx::DrawCmd& t : l.cmds) {
    if (t.kind != gfx::Kind::Text) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), l.text(t)) == only.end()) continue;
    const gfx::DrawCmd* box = box_of(l, t);
    if (!box) continue;
    const float top = t.y - renderer_of(t).Ascent();
    const float inset = std::max(right_corner_inset(*box, top), right_corner_inset(*box, t.y));
    const float end = text_end(l, t), limit = box->x + box->w - inset - clearance;
    if (end > limit + 0.01f)
      near.push_back(std::string(l.text(t)) + " ends at " + std::to_string(end) + " past " + std::to_string(limit));
  }
  return near;
}

// Whether the text's line (its advance by its ascent above the baseline) meets the circle's
// bounding square.
inline bool text_meets_circle(const gfx::DrawList& l, const gfx::DrawCmd& t, const gfx::DrawCmd& c) {
  const float top = t.y - renderer_of(t).Ascent();
  return t.x < c.x + c.w && text_end(l, t) > c.x - c.w && top < c.y + c.h && t.y > c.y - c.h;
}

// "a | b" for every two texts of `only` whose lines (advance by ascent above the baseline) come
// closer than `gap` pixels across and overlap down, or overlap across and come closer down.
inline std::vector<std::string> texts_that_touch(const gfx::DrawList& l, float gap,
                                                 bool (*only)(std::string_view) = nullptr) {
  std::vector<const gfx::DrawCmd*> texts;
  for (const gfx::DrawCmd& t : l.cmds)
    if (t.kind == gfx::Kind::Text && (!only || only(l.text(t)))) texts.push_back(&t);
  std::vector<std::string> touching;
  for (size_t i = 0; i < texts.size(); i++)
    for (size_t j = i + 1; j < texts.size(); j++) {
      const gfx::DrawCmd &a = *texts[i], &b = *texts[j];
      const float a_top = a.y - renderer_of(a).Ascent(), b_top = b.y - renderer_of(b).Ascent();
      const float across = std::max(a.x, b.x) - std::min(text_end(l, a), text_end(l, b));
      const float down = std::max(a_top, b_top) - std::min(a.y, b.y);
      if ((across < gap && down < 0) || (across < 0 && down < gap))
        touching.push_back(std::string(l.text(a)) + " | " + std::string(l.text(b)));
    }
  return touching;
}

} // namespace uitest
