#pragma once
// The keyboard's events as the key buffer takes them: SDL's scancodes (key positions) become our
// KEY_* codes, its modifier state our KB_*_FLAG bits, and each key gets the character code the
// console's user keys are matched against. Pure functions over SDL's values, so that a test can
// check every key of the table without a display.
#include <cstdint>

// The KEY_* code of an SDL scancode; 0 for a key the table does not have.
int key_from_sdl_scancode(int scancode);
// KB_*_FLAG bits of an SDL modifier state (SDL_Keymod), the menu key held or not.
int key_flags_from_sdl_mod(int mod, bool menu_down);
// The character of a key press: the text the press typed (text, its first code point; 0 when
// it typed none) or, for a press that typed no text, the control code it stands for (Enter 13,
// Escape 27, Ctrl+letter 1..26 ...). keycode is SDL's key code of the press, mod its modifier
// state. 0 when the press has no character below 256, and always with Alt held.
int key_character(int keycode, int mod, uint32_t text);
