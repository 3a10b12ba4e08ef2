#pragma once
// What the fuzz targets share: a program folder of their own and a few byte readers.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A fresh program folder (user/, saves/last_save/, ressources/) under /tmp, made once per
// process; mondirectory and the working show point at it. Returns its path with the slash.
const std::string& program_folder();
std::string show_folder();  // saves/last_save of it, no slash
std::string user_folder();  // user of it, no slash

// What the console does with freshly loaded tables: one engine tick and one tenth with start-up
// done, one painted frame (recording back end). No save, no socket, every core kept.
void run_console_once();

// Writes size bytes as the whole of path (created anew).
void write_file(const std::string& path, const uint8_t* data, size_t size);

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
