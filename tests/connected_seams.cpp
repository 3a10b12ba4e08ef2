// Every test program runs with the seams connected as start-up connects them (app/seams.cpp):
// a click through a command button, a confirmation, a GO reaching grid player 1 take the same
// path as in the console.
#include "app/seams.h"

namespace {
[[maybe_unused]] const bool seams_connected = (connect_seams(), true);
} // namespace
