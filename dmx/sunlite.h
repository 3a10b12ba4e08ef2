#pragma once
// Sunlite USB DMX, through the vendor's library loaded by name (sunlite_library_name) and its
// one entry point DasUsbCommand(command, parameter, buffer).

// Loads the library and opens the interface; true only when the interface answered "open".
bool open_sunlite();
void close_sunlite();      // safe to call twice: never calls into a released library
void sunlite_send_data();  // DmxBlock slots 1..512, every engine tick
void Receive_sunlite_dmxIN();
