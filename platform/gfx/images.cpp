// Bitmaps: decoded into memory (PNG, JPEG, BMP, TGA), turned into GL textures on first draw.
#include "platform/gfx/gfx_internal.h"

#include <png.h>
#include <cstdint>
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>

#include <algorithm>
#include <cctype>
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

// Image sizes beyond this are refused: a corrupt header must not ask for gigabytes.
constexpr int MAX_IMAGE_SIDE = 16384;

bool read_file(const char* path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.size() > (size_t{1} << 30)) break;
  }
  std::fclose(f);
  return true;
}

bool decode_png(const std::vector<uint8_t>& b, detail::Image& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (b.empty() || !png_image_begin_read_from_memory(&img, b.data(), b.size())) return false;
  if (img.width == 0 || img.height == 0 || img.width > MAX_IMAGE_SIDE || img.height > MAX_IMAGE_SIDE) {
    png_image_free(&img);
    return false;
  }
  img.format = PNG_FORMAT_RGBA;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  return true;
}

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpeg_fail(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}
void jpeg_quiet(j_common_ptr, int) {}

// From the file's bytes: the decoder's file source reads the file again for every few bytes it
// finds missing, and a cut or damaged picture asked the system thousands of times.
bool decode_jpeg(const std::vector<uint8_t>& b, detail::Image& out) {
  if (b.empty()) return false;
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_quiet;
  std::vector<uint8_t> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, b.data(), static_cast<unsigned long>(b.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out.w = w;
  out.h = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  row.resize(static_cast<size_t>(w) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &r, 1);
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      dst[4 * x] = row[3 * x];
      dst[4 * x + 1] = row[3 * x + 1];
      dst[4 * x + 2] = row[3 * x + 2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Uncompressed 24/32-bit BMP, the form image editors write by default.
bool decode_bmp(const std::vector<uint8_t>& b, detail::Image& out) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = le32(&b[10]);
  const int32_t w = static_cast<int32_t>(le32(&b[18]));
  int32_t h = static_cast<int32_t>(le32(&b[22]));
  const int bpp = le16(&b[28]);
  const uint32_t compression = le32(&b[30]);
  if (h == INT32_MIN) return false; // has no positive height to turn into
  const bool top_down = h < 0;
  if (top_down) h = -h;
  if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) return false;
  if ((bpp != 24 && bpp != 32) || (compression != 0 && compression != 3)) return false;
  const size_t stride = (static_cast<size_t>(w) * (bpp / 8) + 3) & ~size_t{3};
  if (offset > b.size() || b.size() - offset < stride * h) return false;
  out.w = w;
  out.h = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &b[offset + stride * (top_down ? y : h - 1 - y)];
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = src + x * (bpp / 8);
      dst[4 * x] = p[2], dst[4 * x + 1] = p[1], dst[4 * x + 2] = p[0];
    }
  }
  return true;
}

// Uncompressed true-colour TGA (type 2), 24 or 32 bits.
bool decode_tga(const std::vector<uint8_t>& b, detail::Image& out) {
  if (b.size() < 18 || b[2] != 2) return false;
  const int w = le16(&b[12]), h = le16(&b[14]), bpp = b[16];
  const bool top_down = (b[17] & 0x20) != 0;
  if (w <= 0 || h <= 0 || (bpp != 24 && bpp != 32)) return false;
  const size_t start = 18 + static_cast<size_t>(b[0]);
  const size_t need = static_cast<size_t>(w) * h * (bpp / 8);
  if (start > b.size() || b.size() - start < need) return false;
  out.w = w;
  out.h = h;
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
  return true;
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
  if (!(png || jpeg || bmp || tga) || !read_file(path, bytes)) return false;
  if (png) return decode_png(bytes, out);
  if (jpeg) return decode_jpeg(bytes, out);
  if (bmp) return decode_bmp(bytes, out);
  return decode_tga(bytes, out);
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
    for (int x = 0; x < w; ++x) row[3 * x] = src[4 * x], row[3 * x + 1] = src[4 * x + 1], row[3 * x + 2] = src[4 * x + 2];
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
