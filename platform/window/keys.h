#pragma once
// KEY_* scancodes and KB_*_FLAG modifier bits for subsystem code (which never includes SDL).
// A key in the keyboard buffer is scancode << 8 | character.
#include "platform/window/key_list.h"

#define OLUX_KEY_CONSTANT(name, value) constexpr int KEY_##name = value;
OLUX_KEY_LIST(OLUX_KEY_CONSTANT)
#undef OLUX_KEY_CONSTANT

#define OLUX_KEY_FLAG_CONSTANT(name, value) constexpr int KB_##name##_FLAG = value;
OLUX_KEY_FLAG_LIST(OLUX_KEY_FLAG_CONSTANT)
#undef OLUX_KEY_FLAG_CONSTANT
