// Bitmaps: decoded into memory (PNG, JPEG, BMP, TGA), turned into GL textures on first draw.
#include "platform/gfx/gfx_internal.h"
#include "platform/files/regular_file.h"

#include <png.h>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace gfx {
namespace {

std::vector<std::unique_ptr<detail::Image>> g_images;
unsigned g_image_changes = 0; // pixel updates and frees, also each picture's version

std::string extension_of(const char* path) {
    std::string p(path);
    const auto dot = p.rfind('.');
    if (dot == std::string::npos) return {};
    std::string e = p.substr(dot + 1);
    for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Bitmaps made in memory (camera pictures, captures) up to this side.
constexpr int MAX_IMAGE_SIDE = 16384;
// Picture files: no window shows more than this, and a header may declare any size.
constexpr int MAX_PICTURE_SIDE = 8192;
// The largest such picture uncompressed (BMP, 32 bits) and its headers: a larger file is no
// picture of ours and is not read.
constexpr size_t MAX_PICTURE_FILE = size_t{MAX_PICTURE_SIDE} * MAX_PICTURE_SIDE * 4 + (1 << 20);
// libjpeg's memory for one picture: a progressive one keeps every coefficient (2 bytes a
// sample, three full-size components at most) until its last scan.
constexpr long JPEG_MEMORY = long{MAX_PICTURE_SIDE} * MAX_PICTURE_SIDE * 3 * 2 + (16L << 20);

std::atomic<void (*)(const char*)> g_log{nullptr};

bool too_large(long long w, long long h) { return w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE; }

// A decoder's verdict: nullptr when the picture is in, else why not.
using Refusal = const char*;
constexpr Refusal TOO_LARGE = "larger than 8192 x 8192";
constexpr Refusal TOO_SHORT = "its data is too short for its size";
constexpr Refusal CUT_SHORT = "its data is cut short or damaged";

// Rows are added as they are decoded: the whole picture's memory is taken only by a picture
// whose data holds that many rows.
void grow_to(std::vector<uint8_t>& rgba, size_t need, size_t whole) {
    if (rgba.capacity() < need) rgba.reserve(std::min(whole, std::max(need, rgba.capacity() * 2)));
    rgba.resize(need, 255);
}

Refusal read_file(const char* path, std::vector<uint8_t>& bytes, char* why, size_t why_size) {
    // Only a regular file, and no further than its size: a named pipe would hold the caller, a
    // device such as /dev/zero would never end.
    std::string reason;
    if (regular_file::read_whole(path, bytes, MAX_PICTURE_FILE, &reason)) return nullptr;
    if (reason == "too large") return "its file is larger than any picture of 8192 x 8192";
    std::snprintf(why, why_size, "it cannot be opened: %s", reason.c_str());
    return why;
}

uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3];
}

// What a PNG's header says, and how many bytes of image data (IDAT) its chunks hold.
struct PngHeader {
    uint32_t w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    uint64_t data = 0;
};

bool png_header(const std::vector<uint8_t>& b, PngHeader& hd) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 33 || std::memcmp(b.data(), signature, 8) != 0 || std::memcmp(&b[12], "IHDR", 4) != 0)
        return false;
    hd.w = be32(&b[16]);
    hd.h = be32(&b[20]);
    hd.depth = b[24];
    hd.colour = b[25];
    hd.interlace = b[28];
    for (size_t at = 8; b.size() - at >= 12;) {
        const uint64_t length = be32(&b[at]);
        if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) hd.data += std::min<uint64_t>(length, b.size() - at - 8);
        if (std::memcmp(&b[at + 4], "IEND", 4) == 0 || length > b.size() - at - 12) break;
        at += 12 + length;
    }
    return true;
}

// The bytes of the picture's rows as stored (one filter byte a row), before compression.
uint64_t png_raw_size(const PngHeader& hd) {
    const int channels = hd.colour == 2 ? 3 : hd.colour == 4 ? 2 : hd.colour == 6 ? 4 : 1;
    return uint64_t{hd.h} * (1 + (uint64_t{hd.w} * channels * hd.depth + 7) / 8);
}

struct PngSource {
    const uint8_t* data;
    size_t size, at;
};

void png_take(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "cut short");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet(png_structp, png_const_charp) {}

// The rows in order, into out, growing as they come. An interlaced picture comes in seven
// passes over its whole height: with keep false its data is only read through, one row's room.
Refusal png_rows(const std::vector<uint8_t>& b, detail::Image& out, bool keep) {
    PngSource src{b.data(), b.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "no memory to read it";
    }
    std::vector<uint8_t> row;
    volatile bool rows_read = false;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (rows_read) return nullptr; // what follows the rows does not change the picture
        out.rgba.clear();
        out.rgba.shrink_to_fit();
        return CUT_SHORT;
    }
    png_set_read_fn(png, &src, png_take);
    png_set_chunk_malloc_max(png, 8 << 20); // text and colour profiles
    png_read_info(png, info);
    const int colour = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png); // palette and grey of fewer bits to 8 bits, transparency to alpha
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = size_t{png_get_image_width(png, info)} * 4;
    const size_t whole = stride * out.h;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "not RGBA");
    if (passes > 1 && keep)
        out.rgba.assign(whole, 255);
    else if (passes > 1 || !keep)
        row.resize(stride);
    for (int pass = 0; pass < passes; ++pass)
        for (size_t y = 0; y < static_cast<size_t>(out.h); ++y) {
            uint8_t* into = row.data();
            if (keep && passes == 1) {
                grow_to(out.rgba, stride * (y + 1), whole);
                into = out.rgba.data() + stride * y;
            } else if (keep) {
                into = out.rgba.data() + stride * y;
            }
            png_read_row(png, into, nullptr);
        }
    rows_read = true;
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
}

Refusal decode_png(const std::vector<uint8_t>& b, detail::Image& out) {
    PngHeader hd;
    if (!png_header(b, hd)) return "not a PNG picture";
    out.w = static_cast<int>(std::min<uint32_t>(hd.w, INT32_MAX));
    out.h = static_cast<int>(std::min<uint32_t>(hd.h, INT32_MAX));
    if (hd.w == 0 || hd.h == 0) return "not a PNG picture";
    if (too_large(hd.w, hd.h)) return TOO_LARGE;
    // Deflate packs at most 1032 bytes into one: less data than that cannot hold the rows (a
    // file cut short, or a header that lies).
    if (hd.data * 1032 < png_raw_size(hd)) return TOO_SHORT;
    if (hd.interlace != 0)
        if (Refusal r = png_rows(b, out, false)) return r;
    return png_rows(b, out, true);
}

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    volatile bool cut_short = false;
};

void jpeg_fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
// Warnings are not shown; the end of the data reached early is noted (libjpeg would go on
// with grey rows).
void jpeg_note(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegError*>(cinfo->err)->cut_short = true;
}

// From the file's bytes: the decoder's file source reads the file again for every few bytes it
// finds missing, and a cut or damaged picture asked the system thousands of times.
Refusal decode_jpeg(const std::vector<uint8_t>& b, detail::Image& out) {
    if (b.empty()) return "not a JPEG picture";
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    err.mgr.emit_message = jpeg_note;
    std::vector<uint8_t> row;
    volatile Refusal refusal = nullptr; // set while the header is read; else libjpeg says why
    if (setjmp(err.jump)) {
        static thread_local char said[JMSG_LENGTH_MAX + 32];
        Refusal why = refusal;
        if (err.cut_short) {
            why = CUT_SHORT;
        } else if (err.mgr.msg_code == JERR_OUT_OF_MEMORY || err.mgr.msg_code == JERR_NO_BACKING_STORE) {
            why = "it needs more memory than a picture of 8192 x 8192";
        } else if (!why) {
            char message[JMSG_LENGTH_MAX];
            err.mgr.format_message(reinterpret_cast<j_common_ptr>(&cinfo), message);
            std::snprintf(said, sizeof said, "it cannot be decoded: %s", message);
            why = said;
        }
        jpeg_destroy_decompress(&cinfo);
        out.rgba.clear();
        out.rgba.shrink_to_fit();
        return why;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JPEG_MEMORY;
    jpeg_mem_src(&cinfo, b.data(), static_cast<unsigned long>(b.size()));
    refusal = "not a JPEG picture";
    jpeg_read_header(&cinfo, TRUE);
    refusal = nullptr;
    out.w = static_cast<int>(cinfo.image_width);
    out.h = static_cast<int>(cinfo.image_height);
    Refusal early = too_large(cinfo.image_width, cinfo.image_height) ? TOO_LARGE : nullptr;
    // Each block of 8 x 8 samples takes at least one bit of Huffman-coded data: a shorter file
    // cannot hold the picture (cut short, or a header that lies). Arithmetic coding has no such
    // floor; its memory is libjpeg's bounded one.
    uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += uint64_t{cinfo.comp_info[c].width_in_blocks} * cinfo.comp_info[c].height_in_blocks;
    if (!early && !cinfo.arith_code && b.size() * 8 < blocks) early = TOO_SHORT;
    if (early) {
        jpeg_destroy_decompress(&cinfo);
        return early;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo); // a progressive picture is read whole here, in libjpeg's bounded memory
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (err.cut_short) jpeg_fail(reinterpret_cast<j_common_ptr>(&cinfo));
    if (w <= 0 || h <= 0 || too_large(w, h) || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return too_large(w, h) ? TOO_LARGE : "not a JPEG picture in colours";
    }
    out.w = w;
    out.h = h;
    const size_t stride = static_cast<size_t>(w) * 4, whole = stride * h;
    row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW r = row.data();
        const size_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &r, 1);
        if (err.cut_short) jpeg_fail(reinterpret_cast<j_common_ptr>(&cinfo));
        grow_to(out.rgba, stride * (y + 1), whole);
        uint8_t* dst = out.rgba.data() + stride * y;
        for (int x = 0; x < w; ++x) {
            dst[4 * x] = row[3 * x];
            dst[4 * x + 1] = row[3 * x + 1];
            dst[4 * x + 2] = row[3 * x + 2];
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return nullptr;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Uncompressed 24/32-bit BMP, the form image editors write by default.
Refusal decode_bmp(const std::vector<uint8_t>& b, detail::Image& out) {
    constexpr Refusal NOT_BMP = "not an uncompressed BMP picture of 24 or 32 bits";
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return NOT_BMP;
    const uint32_t offset = le32(&b[10]);
    const int32_t w = static_cast<int32_t>(le32(&b[18]));
    int32_t h = static_cast<int32_t>(le32(&b[22]));
    const int bpp = le16(&b[28]);
    const uint32_t compression = le32(&b[30]);
    if (h == INT32_MIN) return NOT_BMP; // has no positive height to turn into
    const bool top_down = h < 0;
    if (top_down) h = -h;
    out.w = w;
    out.h = h;
    if (w <= 0 || h <= 0) return NOT_BMP;
    if (too_large(w, h)) return TOO_LARGE;
    if ((bpp != 24 && bpp != 32) || (compression != 0 && compression != 3)) return NOT_BMP;
    const size_t stride = (static_cast<size_t>(w) * (bpp / 8) + 3) & ~size_t{3};
    if (offset > b.size() || b.size() - offset < stride * h) return TOO_SHORT;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &b[offset + stride * (top_down ? y : h - 1 - y)];
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + x * (bpp / 8);
            dst[4 * x] = p[2], dst[4 * x + 1] = p[1], dst[4 * x + 2] = p[0];
        }
    }
    return nullptr;
}

// Uncompressed true-colour TGA (type 2), 24 or 32 bits.
Refusal decode_tga(const std::vector<uint8_t>& b, detail::Image& out) {
    constexpr Refusal NOT_TGA = "not an uncompressed true-colour TGA picture of 24 or 32 bits";
    if (b.size() < 18 || b[2] != 2) return NOT_TGA;
    const int w = le16(&b[12]), h = le16(&b[14]), bpp = b[16];
    const bool top_down = (b[17] & 0x20) != 0;
    out.w = w;
    out.h = h;
    if (w <= 0 || h <= 0 || (bpp != 24 && bpp != 32)) return NOT_TGA;
    if (too_large(w, h)) return TOO_LARGE;
    const size_t start = 18 + static_cast<size_t>(b[0]);
    const size_t need = static_cast<size_t>(w) * h * (bpp / 8);
    if (start > b.size() || b.size() - start < need) return TOO_SHORT;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &b[start + static_cast<size_t>(top_down ? y : h - 1 - y) * w * (bpp / 8)];
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = src + x * (bpp / 8);
            dst[4 * x] = p[2], dst[4 * x + 1] = p[1], dst[4 * x + 2] = p[0];
            if (bpp == 32) dst[4 * x + 3] = p[3];
        }
    }
    return nullptr;
}

int store(std::unique_ptr<detail::Image> img) {
    img->live = true;
    img->version = ++g_image_changes; // a reused slot shows another picture
    for (size_t i = 0; i < g_images.size(); ++i)
        if (!g_images[i]->live && g_images[i]->texture == 0) {
            g_images[i] = std::move(img);
            return static_cast<int>(i);
        }
    g_images.push_back(std::move(img));
    return static_cast<int>(g_images.size() - 1);
}

} // namespace

namespace detail {

void log(const char* line) {
    if (auto l = g_log.load()) l(line);
}

Image* image(int id) {
    if (id < 0 || id >= static_cast<int>(g_images.size()) || !g_images[id]->live) return nullptr;
    return g_images[id].get();
}

int image_slots() { return static_cast<int>(g_images.size()); }
Image* image_slot(int i) { return i >= 0 && i < image_slots() ? g_images[i].get() : nullptr; }

void images_forget_textures() {
    for (auto& i : g_images) {
        i->texture = 0;
        i->dirty = true;
    }
}

bool decode_image_file(const char* path, Image& out) {
    if (!path) return false;
    const std::string e = extension_of(path);
    const bool png = e == "png", jpeg = e == "jpg" || e == "jpeg", bmp = e == "bmp", tga = e == "tga";
    std::vector<uint8_t> bytes;
    char why[160];
    Refusal refusal = png || jpeg || bmp || tga ? read_file(path, bytes, why, sizeof why)
                                                : "not a picture type known (PNG, JPEG, BMP, TGA)";
    if (!refusal) {
        out.w = out.h = 0;
        refusal = png    ? decode_png(bytes, out)
                  : jpeg ? decode_jpeg(bytes, out)
                  : bmp  ? decode_bmp(bytes, out)
                         : decode_tga(bytes, out);
    }
    if (!refusal) return true;
    out.rgba.clear();
    out.rgba.shrink_to_fit();
    {
        char size[64] = "";
        if (out.w > 0 && out.h > 0) std::snprintf(size, sizeof size, ", %d x %d", out.w, out.h);
        char read[96] = "";
        if (!bytes.empty()) std::snprintf(read, sizeof read, " (%zu bytes%s)", bytes.size(), size);
        char line[1024];
        std::snprintf(line, sizeof line, "Picture %s%s refused: %s", path, read, refusal);
        detail::log(line);
    }
    return false;
}

bool encode_image_file(const char* path, int w, int h, const uint8_t* rgba) {
    const std::string e = extension_of(path);
    if (e == "png") {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        img.width = static_cast<png_uint_32>(w);
        img.height = static_cast<png_uint_32>(h);
        img.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&img, path, 0, rgba, 0, nullptr) != 0;
    }
    if (e != "jpg" && e != "jpeg") return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            row[3 * x] = src[4 * x], row[3 * x + 1] = src[4 * x + 1], row[3 * x + 2] = src[4 * x + 2];
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

unsigned image_changes() { return g_image_changes; }

unsigned image_version(int id) {
    const Image* img = image(id);
    return img ? img->version : 0;
}

} // namespace detail

void set_log(void (*log)(const char* line)) { g_log = log; }

Bitmap bitmap_load(const char* path) {
    auto img = std::make_unique<detail::Image>();
    if (!detail::decode_image_file(path, *img)) return {};
    Bitmap b;
    b.w = img->w;
    b.h = img->h;
    b.id = store(std::move(img));
    return b;
}

Bitmap bitmap_from_rgba(int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) return {};
    auto img = std::make_unique<detail::Image>();
    img->w = w;
    img->h = h;
    img->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (rgba) std::memcpy(img->rgba.data(), rgba, img->rgba.size());
    Bitmap b;
    b.w = w;
    b.h = h;
    b.id = store(std::move(img));
    return b;
}

bool bitmap_update(const Bitmap& b, const uint8_t* rgba) {
    detail::Image* img = detail::image(b.id);
    if (!img || !rgba || img->w != b.w || img->h != b.h) return false;
    std::memcpy(img->rgba.data(), rgba, img->rgba.size());
    img->dirty = true;
    img->version = ++g_image_changes;
    return true;
}

void bitmap_free(Bitmap& b) {
    if (detail::Image* img = detail::image(b.id)) {
        img->live = false;
        img->rgba.clear();
        img->rgba.shrink_to_fit();
        // The GL texture is deleted by the back end at its next render (it owns the context).
        g_image_changes++;
    }
    b = Bitmap{};
}

bool bitmap_save(const Bitmap& b, const char* path) {
    const detail::Image* img = detail::image(b.id);
    return img && path && detail::encode_image_file(path, img->w, img->h, img->rgba.data());
}

bool bitmap_pixel(const Bitmap& b, int x, int y, uint8_t out[4]) {
    const detail::Image* img = detail::image(b.id);
    if (!img || x < 0 || y < 0 || x >= img->w || y >= img->h) return false;
    std::memcpy(out, img->rgba.data() + (static_cast<size_t>(y) * img->w + x) * 4, 4);
    return true;
}

} // namespace gfx
