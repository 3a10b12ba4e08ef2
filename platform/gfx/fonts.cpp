// TrueType faces through FreeType: loading, metrics and rasterised glyphs (for the GL atlas).
// Metrics work without a screen, so text widths are the same under the recorder.
#include "platform/gfx/gfx_internal.h"
#include "platform/files/regular_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace gfx {
namespace {

struct Face {
    std::string path;
    int size = 0;
    // The file's bytes, which FreeType reads for as long as the face lives; shared by the sizes
    // of one file.
    std::shared_ptr<const std::vector<unsigned char>> file;
    FT_Face face = nullptr;
    float ascent = 0, descent = 0;
    std::unordered_map<uint32_t, std::unique_ptr<detail::Glyph>> glyphs;
    // Every frame measures and lays out the same labels again: the Latin-1 glyphs are one index
    // away, and the kerning of a pair is asked of FreeType once.
    std::array<detail::Glyph*, 256> latin{};
    std::unordered_map<uint64_t, float> kerning;
};
// Kerning pairs kept a face: texts with many scripts do not grow it past this.
constexpr size_t KEPT_PAIRS = 16384;
// No font file of ours comes near this.
constexpr size_t MAX_FONT_FILE = size_t{64} << 20;

FT_Library g_ft = nullptr;
std::vector<std::unique_ptr<Face>> g_faces;
// Fonts are loaded at start-up in the main thread; metrics may be asked by the timer thread
// (display strings), so the glyph cache is guarded.
std::mutex g_mutex;

detail::Glyph* glyph_locked(Face& f, uint32_t cp) {
    if (cp < f.latin.size() && f.latin[cp]) return f.latin[cp];
    auto it = f.glyphs.find(cp);
    if (it != f.glyphs.end()) return it->second.get();
    auto g = std::make_unique<detail::Glyph>();
    FT_UInt index = FT_Get_Char_Index(f.face, cp);
    if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot s = f.face->glyph;
        g->advance = static_cast<float>(s->advance.x) / 64.0f;
        g->left = s->bitmap_left;
        g->top = s->bitmap_top;
        const FT_Bitmap& bm = s->bitmap;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
            g->bw = static_cast<int>(bm.width);
            g->bh = static_cast<int>(bm.rows);
            g->alpha.resize(static_cast<size_t>(g->bw) * g->bh);
            for (int row = 0; row < g->bh; ++row) {
                const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                std::copy(src, src + g->bw, g->alpha.begin() + static_cast<ptrdiff_t>(row) * g->bw);
            }
        }
    }
    detail::Glyph* out = g.get();
    f.glyphs.emplace(cp, std::move(g));
    if (cp < f.latin.size()) f.latin[cp] = out;
    return out;
}

float kerning_locked(Face& f, uint32_t left, uint32_t right) {
    if (!FT_HAS_KERNING(f.face)) return 0;
    const uint64_t pair = static_cast<uint64_t>(left) << 32 | right;
    if (auto it = f.kerning.find(pair); it != f.kerning.end()) return it->second;
    FT_Vector k{};
    FT_Get_Kerning(f.face, FT_Get_Char_Index(f.face, left), FT_Get_Char_Index(f.face, right),
                   FT_KERNING_DEFAULT, &k);
    const float x = static_cast<float>(k.x) / 64.0f;
    if (f.kerning.size() < KEPT_PAIRS) f.kerning.emplace(pair, x);
    return x;
}

Face* face_of(int font) {
    if (font < 0 || font >= static_cast<int>(g_faces.size())) return nullptr;
    return g_faces[font].get();
}

} // namespace

namespace detail {

uint32_t next_codepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF)
        extra = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        extra = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        extra = 3, cp = c & 0x07;
    if (extra && i + extra < s.size()) {
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if ((b(i + k) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (b(i + k) & 0x3F);
        }
        if (ok) {
            i += extra + 1;
            return cp;
        }
    }
    ++i;
    return c; // Latin-1
}

int font_count() { return static_cast<int>(g_faces.size()); }

const Glyph* font_glyph_after(int font, uint32_t prev, uint32_t cp, float& kerning) {
    std::lock_guard lock(g_mutex);
    Face* f = face_of(font);
    kerning = f && prev ? kerning_locked(*f, prev, cp) : 0;
    return f ? glyph_locked(*f, cp) : nullptr;
}

void fonts_forget_atlas() {
    std::lock_guard lock(g_mutex);
    for (auto& f : g_faces)
        for (auto& [cp, g] : f->glyphs) g->atlas_page = -1;
}

} // namespace detail

bool text_load(TextRenderer& t, const char* path, int size, Rgba color) {
    t.font = -1;
    t.size = size;
    t.color = color;
    if (!path || size <= 0 || size > 512) return false;
    std::lock_guard lock(g_mutex);
    for (size_t i = 0; i < g_faces.size(); ++i)
        if (g_faces[i]->path == path && g_faces[i]->size == size) {
            t.font = static_cast<int>(i);
            return true;
        }
    if (!g_ft && FT_Init_FreeType(&g_ft) != 0) {
        g_ft = nullptr;
        return false;
    }
    // Read whole beforehand: FreeType's own opening would wait on a named pipe for ever.
    std::shared_ptr<const std::vector<unsigned char>> file;
    for (const auto& f : g_faces)
        if (f->path == path) file = f->file;
    if (!file) {
        auto bytes = std::make_shared<std::vector<unsigned char>>();
        std::string why;
        if (!regular_file::read_whole(path, *bytes, MAX_FONT_FILE, &why)) {
            detail::log((std::string("Font ") + path + " refused: " + why).c_str());
            return false;
        }
        file = std::move(bytes);
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(g_ft, file->data(), static_cast<FT_Long>(file->size()), 0, &face) != 0)
        return false;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, size, size) != 0) {
        FT_Done_Face(face);
        return false;
    }
    auto f = std::make_unique<Face>();
    f->path = path;
    f->size = size;
    f->file = std::move(file);
    f->face = face;
    f->ascent = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    f->descent = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    g_faces.push_back(std::move(f));
    t.font = static_cast<int>(g_faces.size() - 1);
    return true;
}

float TextRenderer::Width(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    Face* f = face_of(font);
    if (!f) return 0;
    float w = 0;
    uint32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = detail::next_codepoint(text, i);
        if (cp == '\n') break;
        if (prev) w += kerning_locked(*f, prev, cp);
        if (const detail::Glyph* g = glyph_locked(*f, cp)) w += g->advance;
        prev = cp;
    }
    return w;
}

float TextRenderer::Height() const { return Ascent() + Descent(); }

float TextRenderer::Ascent() const {
    std::lock_guard lock(g_mutex);
    Face* f = face_of(font);
    return f ? f->ascent : 0;
}

float TextRenderer::Descent() const {
    std::lock_guard lock(g_mutex);
    Face* f = face_of(font);
    return f ? f->descent : 0;
}

} // namespace gfx
