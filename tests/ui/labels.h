#pragma once
// Labels against what a painter recorded: the texts that start inside a box (the smallest
// recorded rectangle around their start) and end past its right edge, and the texts that run
// into a circle.
#include <string>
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

// "label ends at X past R" for every text past the right edge of its box.
inline std::vector<std::string> labels_past_their_boxes(const gfx::DrawList& l) {
  std::vector<std::string> past;
  for (const gfx::DrawCmd& t : l.cmds) {
    if (t.kind != gfx::Kind::Text) continue;
    const gfx::DrawCmd* box = nullptr;
    for (const gfx::DrawCmd& b : l.cmds) {
      if (b.kind != gfx::Kind::Rect && b.kind != gfx::Kind::RectOutline) continue;
      if (!(t.x >= b.x && t.x < b.x + b.w && t.y > b.y && t.y <= b.y + b.h)) continue;
      if (!box || b.w * b.h < box->w * box->h) box = &b;
    }
    const float end = text_end(l, t);
    if (box && end > box->x + box->w + 0.5f)
      past.push_back(std::string(l.text(t)) + " ends at " + std::to_string(end) + " past " +
                     std::to_string(box->x + box->w));
  }
  return past;
}

// Whether the text's line (its advance by its ascent above the baseline) meets the circle's
// bounding square.
inline bool text_meets_circle(const gfx::DrawList& l, const gfx::DrawCmd& t, const gfx::DrawCmd& c) {
  const float top = t.y - renderer_of(t).Ascent();
  return t.x < c.x + c.w && text_end(l, t) > c.x - c.w && top < c.y + c.h && t.y > c.y - c.h;
}

} // namespace uitest
