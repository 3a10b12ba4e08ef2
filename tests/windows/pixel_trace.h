#pragma once
// A window's trace over a grid of pointer positions, for showing that a rework changes no pixel
// and no hit: at each point the hash of a hover pass's draw list, and for a fresh press whether it
// was taken, the hash of the given tables after it and of the frame painted next. Each point
// starts from the same tables and typed text. Written to $OMBRELUX_PIXEL_TRACE/<name>.txt when
// that folder is set (the cases skip otherwise): trace the build before and the build after with
// the same --gtest_filter and compare the files with cmp. The start state comes from the tests
// run before in the same process, so both runs need the same filter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "platform/gfx/gfx.h"
#include "storage/show/show_files.h"
#include "ui/widgets.h"

namespace trace {

inline uint64_t mix(uint64_t h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, b + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
template <class T> uint64_t mix_value(uint64_t h, T v) { return mix(h, &v, sizeof v); }

inline uint64_t hash_list(const gfx::DrawList& l) {
    uint64_t h = 1469598103934665603ull;
    for (const gfx::DrawCmd& c : l.cmds) {
        h = mix_value(h, static_cast<int>(c.kind));
        for (gfx::Rgba k : {c.color, c.color2, c.color3}) h = mix_value(mix_value(mix_value(mix_value(h, k.r), k.g), k.b), k.a);
        for (float f : {c.x, c.y, c.w, c.h, c.x2, c.y2, c.roundness, c.width, c.angle, c.start, c.sweep, c.opacity})
            h = mix_value(h, f);
        for (int i : {c.font, c.size, c.bitmap, c.factor, static_cast<int>(c.pattern)}) h = mix_value(h, i);
        if (c.kind == gfx::Kind::Text) {
            const std::string_view t = l.text(c);
            h = mix(h, t.data(), t.size());
        } else {
            for (const gfx::Point& p : l.pts(c)) h = mix_value(mix_value(h, p.x), p.y);
        }
    }
    return h;
}

struct Region {
    void* p;
    size_t n;
};
template <class T> Region of(T& table) { return {static_cast<void*>(&table), sizeof table}; }

// The show's tables whose part is in [first_part, last_part], with the extras.
inline std::vector<Region> show_tables(int first_part, int last_part) {
    std::vector<Region> r;
    int n = 0;
    const show_step* s = show_steps(&n);
    for (int i = 0; i < n; i++)
        if (s[i].table && s[i].part >= first_part && s[i].part <= last_part) r.push_back({s[i].table, s[i].bytes()});
    return r;
}

class Snapshot {
  public:
    explicit Snapshot(std::vector<Region> r) : regions_(std::move(r)) {
        regions_.push_back({string_Last_Order, sizeof string_Last_Order});
        for (const Region& g : regions_) copies_.emplace_back(static_cast<char*>(g.p), static_cast<char*>(g.p) + g.n);
    }
    void restore() const {
        for (size_t i = 0; i < regions_.size(); i++) std::memcpy(regions_[i].p, copies_[i].data(), regions_[i].n);
    }
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        for (const Region& g : regions_) h = mix(h, g.p, g.n);
        return h;
    }

  private:
    std::vector<Region> regions_;
    std::vector<std::vector<char>> copies_;
};

struct Window {
    std::string name;
    int x, y, w, h;                          // the screen area traced
    std::function<void()> paint;             // a pass without a press
    std::function<void()> click;             // the pass a fresh press goes to
    std::vector<Region> tables;              // restored before each pass and hashed after it
    int step = 1;
    std::function<bool(int, int)> press_here = [](int, int) { return true; }; // false: hover only there
};

inline void run(const Window& w) {
    const char* dir = std::getenv("OMBRELUX_PIXEL_TRACE");
    if (!dir) GTEST_SKIP() << "OMBRELUX_PIXEL_TRACE not set";
    const std::string path = std::string(dir) + "/" + w.name + ".txt";
    FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(out);
    Snapshot base(w.tables);
    size_t bytes = 0;
    for (const Region& g : w.tables) bytes += g.n;
    std::fprintf(stderr, "%s: %zu bytes of tables\n", w.name.c_str(), bytes);
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    const std::string typed_before = typed;
    auto start = [&] {
        base.restore();
        set_typed_entry_text(typed_before.c_str());
    };
    for (int py = w.y - 3; py < w.y + w.h + 3; py += w.step) {
        for (int px = w.x - 3; px < w.x + w.w + 3; px += w.step) {
            start();
            ui_mouse_override(true, px, py);
            mouse_button = 0;
            mouse_released = 1;
            gfx::recorder_clear();
            w.paint();
            const uint64_t hover = hash_list(gfx::recorded()) ^ (base.hash() * 3);
            if (!w.press_here(px, py)) {
                std::fprintf(out, "%d %d %016llx -\n", px, py, (unsigned long long)hover);
                continue;
            }
            start();
            mouse_button = 1;
            mouse_released = 0;
            gfx::recorder_clear();
            w.click();
            const int taken = mouse_released;
            const uint64_t pressed = hash_list(gfx::recorded());
            const uint64_t after = base.hash();
            mouse_button = 0;
            mouse_released = 1;
            gfx::recorder_clear();
            w.paint();
            const uint64_t next = hash_list(gfx::recorded());
            std::fprintf(out, "%d %d %016llx %d %016llx %016llx %016llx\n", px, py, (unsigned long long)hover, taken,
                         (unsigned long long)pressed, (unsigned long long)after, (unsigned long long)next);
        }
    }
    start();
    std::fclose(out);
}

} // namespace trace
