#pragma once
// What the fuzz targets share: a program folder of their own, the show tables' images and a few
// byte readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct show_step;

namespace fuzz {

// A fresh program folder (user/, saves/last_save/, ressources/), made once per process in
// memory (TMPDIR, else /dev/shm, else /tmp) and removed at exit; mondirectory and the working
// show point at it. Returns its path with the slash.
const std::string& program_folder();
std::string show_folder();  // saves/last_save of it, no slash
std::string user_folder();  // user of it, no slash

// What the console does with freshly loaded tables: one engine tick and one tenth with start-up
// done, one painted frame (recording back end). No save, no socket, every core kept.
void run_console_once();

// Writes size bytes as the whole of path (created anew).
void write_file(const std::string& path, const uint8_t* data, size_t size);

// An input's file that the next input must not find: present_file writes it as the whole of
// path, withdraw_file then takes it out of its folder. A large one is put aside, not removed, and
// the next present_file of the same path takes it back and writes over it: a table of megabytes
// written into fresh memory and freed again for every input costs more than reading it.
void present_file(const std::string& path, const uint8_t* data, size_t size);
void withdraw_file(const std::string& path);

// out becomes size bytes: the n bytes of data over and over (zeros when n is 0).
void fill_repeated(std::vector<uint8_t>& out, size_t size, const uint8_t* data, size_t n);

// The show as a whole reset leaves it, taken once per process: the first call resets the show,
// packs the packed records from the reset settings and keeps an image of every table of the show
// files. A target then puts back only the tables an input may have changed, where a reset of
// the whole show (a hundred megabytes) would cost more than the input.
void take_show_images();
void put_back_table(const show_step& s);
// The table whose first byte is at `table` (a table of the show files, else abort).
void put_back_table(const void* table);
// Row `row` of a table cut into `rows` rows of equal size.
void put_back_row(const show_step& s, size_t row, size_t rows);

// Reads the input front to back; past its end every read gives 0.
struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t u8() { return at < size ? data[at++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  size_t left() const { return size - at; }
  const uint8_t* here() const { return data + at; }
  void skip(size_t n) { at += n < left() ? n : left(); }
};

} // namespace fuzz
