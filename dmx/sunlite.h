#pragma once
// Sunlite USB DMX, through the vendor's library loaded by name (sunlite_library_name) and its
// one entry point DasUsbCommand(command, parameter, buffer).
#include <cstdint>

// Loads the library and opens the interface; true only when the interface answered "open".
bool open_sunlite(const char* library);
bool open_sunlite();                          // sunlite_library_name
void close_sunlite();                         // safe to call twice: never calls into a released library
void sunlite_send_data(const uint8_t* block); // slots 1..512 of a DmxBlock (514), every engine tick
void Receive_sunlite_dmxIN();
