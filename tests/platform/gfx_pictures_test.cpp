// Picture files through the drawing kit's loader: hostile ones (a few bytes declaring a huge
// picture, a picture cut short) are refused before they take memory, each logged with its name,
// size and reason; good ones of every PNG kind, interlaced and progressive ones too, load whole.
// A picture or a font whose name is no file is refused before anything is read.
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio> // before jpeglib.h
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tables/core.h"
#include "not_a_file.h"
#include "platform/gfx/gfx.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

void png_chunk(Bytes& b, const char* type, const Bytes& data) {
  put32(b, static_cast<uint32_t>(data.size()));
  const size_t from = b.size();
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  put32(b, static_cast<uint32_t>(crc32(0, &b[from], static_cast<uInt>(b.size() - from))));
}

// An RGBA PNG of w x h whose IDAT holds the first `rows` rows of zeros (all of them when rows
// is h), cut after `keep` bytes of compressed data when keep is not 0.
Bytes png_of(uint32_t w, uint32_t h, uint32_t rows, size_t keep = 0) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  put32(ihdr, w);
  put32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  png_chunk(b, "IHDR", ihdr);
  z_stream z{};
  deflateInit(&z, 9);
  Bytes row(1 + size_t{w} * 4, 0), idat(1 << 16);
  Bytes data;
  for (uint32_t y = 0; y < rows && (keep == 0 || data.size() < keep); ++y) {
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = idat.data();
      z.avail_out = static_cast<uInt>(idat.size());
      deflate(&z, flush);
      data.insert(data.end(), idat.data(), idat.data() + (idat.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  if (keep != 0) {
    data.resize(std::min(keep, data.size()));
    b.insert(b.end(), {0, 0, 0, 0}); // length and CRC as a cut file leaves them: the data ends first
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = static_cast<uint8_t>(data.size() >> (24 - 8 * i));
    b.insert(b.end(), {'I', 'D', 'A', 'T'});
    b.insert(b.end(), data.begin(), data.end());
    return b;
  }
  png_chunk(b, "IDAT", data);
  png_chunk(b, "IEND", {});
  return b;
}

// A JPEG of w x h pixels in one colour (r, g, b), progressive or not.
Bytes jpeg_of(int w, int h, bool progressive, uint8_t r = 200, uint8_t g = 40, uint8_t bl = 90) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  Bytes row(static_cast<size_t>(w) * 3);
  for (int x = 0; x < w; ++x) row[3 * x] = r, row[3 * x + 1] = g, row[3 * x + 2] = bl;
  while (c.next_scanline < c.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&c, &p, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes b(out, out + size);
  std::free(out);
  return b;
}

// The same JPEG declaring another size in its frame header.
Bytes declaring(Bytes b, int w, int h) {
  for (size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xff && (b[i + 1] == 0xc0 || b[i + 1] == 0xc2)) {
      b[i + 5] = static_cast<uint8_t>(h >> 8), b[i + 6] = static_cast<uint8_t>(h);
      b[i + 7] = static_cast<uint8_t>(w >> 8), b[i + 8] = static_cast<uint8_t>(w);
      return b;
    }
  ADD_FAILURE() << "no frame header";
  return b;
}

Bytes first_half(Bytes b) {
  b.resize(b.size() / 2);
  return b;
}

// A PNG written through libpng's own writer: colour type, bit depth, interlaced or not; its
// pixel (x, y) has red x * 40, green y * 60, blue 7 and alpha 255 (as far as the type keeps).
Bytes png_written(int colour, int depth, bool interlaced, int w = 5, int h = 3) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, w, h, depth, colour, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colour == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        palette.push_back({static_cast<png_byte>(x * 40), static_cast<png_byte>(y * 60), 7});
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  const int channels = colour == PNG_COLOR_TYPE_RGB ? 3 : colour == PNG_COLOR_TYPE_RGBA ? 4 : 1;
  const int bytes = depth / 8;
  std::vector<Bytes> rows(h, Bytes(static_cast<size_t>(w) * channels * bytes, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v[4] = {x * 40, y * 60, 7, 255};
      for (int c = 0; c < channels; ++c) {
        const int value = colour == PNG_COLOR_TYPE_PALETTE ? y * w + x : colour == PNG_COLOR_TYPE_GRAY ? x * 40 : v[c];
        uint8_t* p = &rows[y][(static_cast<size_t>(x) * channels + c) * bytes];
        p[0] = static_cast<uint8_t>(value);
        if (bytes == 2) p[1] = 0x55; // the low byte, dropped
      }
    }
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

class GfxPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    std::snprintf(saved_, sizeof saved_, "%s", mondirectory);
    dir_ = fs::temp_directory_path() / ("gfx_pictures_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir_.c_str()); // where the log goes
  }
  void TearDown() override {
    std::snprintf(mondirectory, sizeof mondirectory, "%s", saved_);
    fs::remove_all(dir_);
  }
  std::string file(const std::string& name, const Bytes& b) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    return path;
  }
  std::string log() const {
    std::ifstream f(dir_ / "log_file.txt");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  fs::path dir_;
  char saved_[512] = "";
};

struct Hostile {
  const char* name;
  Bytes bytes;
  const char* logged; // the size and the reason, after the file's name and its length
};

// Loaded in a child process whose address space may grow by 768 MB at most (a picture that
// takes more must not take the machine with it); its peak resident memory is what it gained.
struct Loaded {
  bool exited = false, ok = true;
  long grown_kb = -1;
};

Loaded load_in_child(const std::string& path) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    rlimit cap{};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmSize:", 0) == 0)
        cap.rlim_cur = cap.rlim_max = (std::stoul(line.substr(7)) << 10) + (768ul << 20);
    setrlimit(RLIMIT_AS, &cap);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const bool ok = gfx::bitmap_load(path.c_str()).ok();
    getrusage(RUSAGE_SELF, &after);
    const long result[2] = {ok ? 1 : 0, after.ru_maxrss - before.ru_maxrss};
    (void)!write(pipe_fds[1], result, sizeof result);
    _exit(0);
  }
  close(pipe_fds[1]);
  long result[2] = {1, -1};
  const bool read_all = read(pipe_fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Loaded l;
  l.exited = read_all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  l.ok = result[0] != 0;
  l.grown_kb = result[1];
  return l;
}

TEST_F(GfxPictures, AHostilePictureIsRefusedBeforeItTakesMemoryAndLogged) {
  const Hostile table[] = {
      {"progressive.jpg", declaring(jpeg_of(16, 16, true), 40000, 40000),
       "40000 x 40000) refused: larger than 8192 x 8192"},
      {"progressive_8000.jpg", declaring(jpeg_of(16, 16, true), 8000, 8000),
       "8000 x 8000) refused: its data is too short for its size"},
      {"baseline_cut.jpg", first_half(jpeg_of(2048, 2048, false)),
       "2048 x 2048) refused: its data is cut short or damaged"},
      {"huge.png", png_of(16384, 16384, 4), "16384 x 16384) refused: larger than 8192 x 8192"},
      {"cut.png", png_of(8192, 8192, 8192, 4000), "8192 x 8192) refused: its data is too short for its size"},
      {"lying.png", png_of(4096, 4096, 8), "4096 x 4096) refused: its data is too short for its size"},
  };
  for (const Hostile& h : table) {
    SCOPED_TRACE(h.name);
    const std::string path = file(h.name, h.bytes);
    const Loaded l = load_in_child(path);
    ASSERT_TRUE(l.exited) << "the load ended the process";
    EXPECT_FALSE(l.ok);
    EXPECT_GE(l.grown_kb, 0);
    EXPECT_LT(l.grown_kb, 64 * 1024) << "resident memory grew by " << l.grown_kb / 1024 << " MB";
    const std::string line = "Picture " + path + " (" + std::to_string(h.bytes.size()) + " bytes, " + h.logged;
    EXPECT_NE(log().find(line), std::string::npos) << "expected: " << line << "\nlog:\n" << log();
  }
}

TEST_F(GfxPictures, AnyKindOfGoodPictureLoadsWhole) {
  struct Good {
    const char* name;
    Bytes bytes;
    bool exact; // lossless: every pixel as written
  };
  const Good table[] = {
      {"rgba.png", png_written(PNG_COLOR_TYPE_RGBA, 8, false), true},
      {"rgba_interlaced.png", png_written(PNG_COLOR_TYPE_RGBA, 8, true), true},
      {"rgb16_interlaced.png", png_written(PNG_COLOR_TYPE_RGB, 16, true), true},
      {"palette.png", png_written(PNG_COLOR_TYPE_PALETTE, 8, false), true},
      {"grey.png", png_written(PNG_COLOR_TYPE_GRAY, 8, false), true},
      {"progressive.jpg", jpeg_of(5, 3, true), false},
      {"baseline.jpg", jpeg_of(5, 3, false), false},
  };
  for (const Good& g : table) {
    SCOPED_TRACE(g.name);
    gfx::Bitmap b = gfx::bitmap_load(file(g.name, g.bytes).c_str());
    ASSERT_TRUE(b.ok()) << log();
    EXPECT_EQ(b.w, 5);
    EXPECT_EQ(b.h, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        uint8_t p[4];
        ASSERT_TRUE(gfx::bitmap_pixel(b, x, y, p));
        const bool grey = std::strncmp(g.name, "grey", 4) == 0;
        const int want[4] = {g.exact ? x * 40 : 200, g.exact ? (grey ? x * 40 : y * 60) : 40,
                             g.exact ? (grey ? x * 40 : 7) : 90, 255};
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(p[c], want[c], g.exact ? 0 : 6) << x << "," << y << " channel " << c;
      }
    gfx::bitmap_free(b);
  }
  EXPECT_EQ(log(), "");
}

TEST_F(GfxPictures, ASideOf8192LoadsAndOneMoreIsRefused) {
  struct Edge {
    const char* name;
    Bytes bytes;
    bool loads;
  };
  const Edge table[] = {
      {"wide.jpg", jpeg_of(8192, 16, true), true},       {"wider.jpg", jpeg_of(8193, 16, true), false},
      {"tall.jpg", jpeg_of(16, 8192, false), true},      {"taller.jpg", jpeg_of(16, 8193, false), false},
      {"wide.png", png_of(8192, 16, 16), true},          {"wider.png", png_of(8193, 16, 16), false},
      {"tall.png", png_of(16, 8192, 8192), true},        {"taller.png", png_of(16, 8193, 8193), false},
  };
  for (const Edge& e : table) {
    SCOPED_TRACE(e.name);
    gfx::Bitmap b = gfx::bitmap_load(file(e.name, e.bytes).c_str());
    EXPECT_EQ(b.ok(), e.loads);
    EXPECT_EQ(log().find(std::string(e.name) + " (" + std::to_string(e.bytes.size()) + " bytes, ") != std::string::npos,
              !e.loads)
        << log();
    if (e.loads) {
      EXPECT_EQ(b.w * b.h, 8192 * 16);
    }
    gfx::bitmap_free(b);
  }
  EXPECT_NE(log().find("refused: larger than 8192 x 8192"), std::string::npos);
}

// A plan picture that is a named pipe held start-up for ever in its opening; /dev/zero or
// /dev/urandom was read to 256 MB before it was refused. Now neither is opened.
TEST_F(GfxPictures, ANameThatIsNoFileIsRefusedBeforeAnythingIsRead) {
  const std::string path = (dir_ / "plan.png").string();
  for (const NotAFile& k : not_files) {
    SCOPED_TRACE(k.kind);
    ASSERT_TRUE(make_not_a_file(path, k));
    const auto loaded = returns_within(20, [&] { return gfx::bitmap_load(path.c_str()).ok() ? "loaded" : "refused"; });
    ASSERT_TRUE(loaded) << "the load did not return";
    EXPECT_EQ(*loaded, "refused");
    const std::string line = "Picture " + path + " refused: it cannot be opened: " + k.why + "\n";
    EXPECT_NE(log().find(line), std::string::npos) << "expected: " << line << "log:\n" << log();
  }
}

// The same for a font of the theme (Fonts/doom.ttf ...): FreeType's own opening waited on a pipe.
TEST_F(GfxPictures, AFontThatIsNoFileIsRefused) {
  const std::string path = (dir_ / "doom.ttf").string();
  for (const NotAFile& k : not_files) {
    SCOPED_TRACE(k.kind);
    ASSERT_TRUE(make_not_a_file(path, k));
    const auto loaded = returns_within(20, [&] {
      gfx::TextRenderer t;
      return gfx::text_load(t, path.c_str(), 12, gfx::Rgba::WHITE) ? "loaded" : "refused";
    });
    ASSERT_TRUE(loaded) << "the load did not return";
    EXPECT_EQ(*loaded, "refused");
    const std::string line = "Font " + path + " refused: " + k.why + "\n";
    EXPECT_NE(log().find(line), std::string::npos) << "expected: " << line << "log:\n" << log();
  }
  gfx::TextRenderer t;
  EXPECT_TRUE(gfx::text_load(t, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12, gfx::Rgba::WHITE));
  EXPECT_GT(t.Width("W"), 0);
}

} // namespace
