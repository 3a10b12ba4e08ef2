// The keyboard's events as the key buffer gets them: SDL's key positions to KEY_* codes, its
// modifier and lock state to KB_*_FLAG bits, and the character each press carries (the codes
// the user keys match), as an X11 desktop's keyboard gives them.
#include "platform/window/keys.h"
#include "platform/window/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

// Checks key_from_sdl_scancode row by row, then two properties of the mapping as a whole: the
// listed positions share no code, and no position, listed or not, gives KEY_COLON. A new key needs
// a row here with a code that no other row uses.
TEST(WindowKeys, EveryKeyOfTheCommandTableByItsPlace) {
  struct Case { SDL_Scancode position; int key; };
  // Named by what the key carries on a US layout; on a French one KEY_SEMICOLON carries M,
  // KEY_M a comma, KEY_Q an A, KEY_W a Z.
  const Case cases[] = {
      {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_B, KEY_B}, {SDL_SCANCODE_C, KEY_C}, {SDL_SCANCODE_D, KEY_D},
      {SDL_SCANCODE_E, KEY_E}, {SDL_SCANCODE_F, KEY_F}, {SDL_SCANCODE_G, KEY_G}, {SDL_SCANCODE_H, KEY_H},
      {SDL_SCANCODE_I, KEY_I}, {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K}, {SDL_SCANCODE_L, KEY_L},
      {SDL_SCANCODE_M, KEY_M}, {SDL_SCANCODE_N, KEY_N}, {SDL_SCANCODE_O, KEY_O}, {SDL_SCANCODE_P, KEY_P},
      {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_R, KEY_R}, {SDL_SCANCODE_S, KEY_S}, {SDL_SCANCODE_T, KEY_T},
      {SDL_SCANCODE_U, KEY_U}, {SDL_SCANCODE_V, KEY_V}, {SDL_SCANCODE_W, KEY_W}, {SDL_SCANCODE_X, KEY_X},
      {SDL_SCANCODE_Y, KEY_Y}, {SDL_SCANCODE_Z, KEY_Z}, {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
      {SDL_SCANCODE_0, KEY_0}, {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_2, KEY_2}, {SDL_SCANCODE_3, KEY_3},
      {SDL_SCANCODE_4, KEY_4}, {SDL_SCANCODE_5, KEY_5}, {SDL_SCANCODE_6, KEY_6}, {SDL_SCANCODE_7, KEY_7},
      {SDL_SCANCODE_8, KEY_8}, {SDL_SCANCODE_9, KEY_9},
      {SDL_SCANCODE_KP_0, KEY_0_PAD}, {SDL_SCANCODE_KP_1, KEY_1_PAD}, {SDL_SCANCODE_KP_2, KEY_2_PAD},
      {SDL_SCANCODE_KP_3, KEY_3_PAD}, {SDL_SCANCODE_KP_4, KEY_4_PAD}, {SDL_SCANCODE_KP_5, KEY_5_PAD},
      {SDL_SCANCODE_KP_6, KEY_6_PAD}, {SDL_SCANCODE_KP_7, KEY_7_PAD}, {SDL_SCANCODE_KP_8, KEY_8_PAD},
      {SDL_SCANCODE_KP_9, KEY_9_PAD},
      {SDL_SCANCODE_F1, KEY_F1}, {SDL_SCANCODE_F2, KEY_F2}, {SDL_SCANCODE_F3, KEY_F3}, {SDL_SCANCODE_F4, KEY_F4},
      {SDL_SCANCODE_F5, KEY_F5}, {SDL_SCANCODE_F6, KEY_F6}, {SDL_SCANCODE_F7, KEY_F7}, {SDL_SCANCODE_F8, KEY_F8},
      {SDL_SCANCODE_F9, KEY_F9}, {SDL_SCANCODE_F10, KEY_F10}, {SDL_SCANCODE_F11, KEY_F11},
      {SDL_SCANCODE_F12, KEY_F12}, {SDL_SCANCODE_ESCAPE, KEY_ESC}, {SDL_SCANCODE_GRAVE, KEY_TILDE},
      {SDL_SCANCODE_MINUS, KEY_MINUS}, {SDL_SCANCODE_EQUALS, KEY_EQUALS}, {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
      {SDL_SCANCODE_TAB, KEY_TAB}, {SDL_SCANCODE_RETURN, KEY_ENTER}, {SDL_SCANCODE_COMMA, KEY_COMMA},
      {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_INSERT, KEY_INSERT}, {SDL_SCANCODE_DELETE, KEY_DEL},
      {SDL_SCANCODE_PAGEUP, KEY_PGUP}, {SDL_SCANCODE_PAGEDOWN, KEY_PGDN}, {SDL_SCANCODE_LEFT, KEY_LEFT},
      {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_UP, KEY_UP}, {SDL_SCANCODE_DOWN, KEY_DOWN},
      {SDL_SCANCODE_KP_MINUS, KEY_MINUS_PAD}, {SDL_SCANCODE_KP_PLUS, KEY_PLUS_PAD},
      {SDL_SCANCODE_KP_PERIOD, KEY_DEL_PAD}, {SDL_SCANCODE_KP_ENTER, KEY_ENTER_PAD},
      {SDL_SCANCODE_PRINTSCREEN, KEY_PRTSCR},
      // keys that run nothing still keep their own codes
      {SDL_SCANCODE_LEFTBRACKET, KEY_OPENBRACE}, {SDL_SCANCODE_RIGHTBRACKET, KEY_CLOSEBRACE},
      {SDL_SCANCODE_APOSTROPHE, KEY_QUOTE}, {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
      {SDL_SCANCODE_NONUSBACKSLASH, KEY_BACKSLASH2}, {SDL_SCANCODE_PERIOD, KEY_STOP},
      {SDL_SCANCODE_SLASH, KEY_SLASH}, {SDL_SCANCODE_HOME, KEY_HOME}, {SDL_SCANCODE_END, KEY_END},
      {SDL_SCANCODE_KP_DIVIDE, KEY_SLASH_PAD}, {SDL_SCANCODE_KP_MULTIPLY, KEY_ASTERISK},
      {SDL_SCANCODE_PAUSE, KEY_PAUSE},
      // modifiers and locks: state, never a key in the buffer
      {SDL_SCANCODE_LSHIFT, KEY_LSHIFT}, {SDL_SCANCODE_RSHIFT, KEY_RSHIFT}, {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
      {SDL_SCANCODE_LALT, KEY_ALT}, {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK}, {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
  };
  // Gathers the expected codes, not the returned ones. The comparison in the loop ties the two
  // together, so a duplicate here means two positions that the program could not tell apart.
  std::set<int> keys;
  for (const Case& c : cases) {
    EXPECT_EQ(key_from_sdl_scancode(c.position), c.key) << SDL_GetScancodeName(c.position);
    keys.insert(c.key);
  }
  // A set drops repeats. Were keypad Enter expected to give KEY_ENTER like the main Enter, the set
  // would hold one code fewer than the table has rows. A row pasted twice fails here too.
  EXPECT_EQ(keys.size(), std::size(cases)) << "two positions give one key";
  // 0 is the answer for "no key". The values try both sides of the valid range (-1, and
  // SDL_NUM_SCANCODES, which is one past the last position), SDL's unknown position 0, a real key
  // without a code here (volume up) and a number far outside. A lookup that uses the position as
  // an index has to check both ends first.
  for (int s : {-1, 0, int(SDL_SCANCODE_VOLUMEUP), int(SDL_NUM_SCANCODES), 100000}) EXPECT_EQ(key_from_sdl_scancode(s), 0) << s;
  // Sweeps the whole range, since the table above cannot show that a code is absent. The
  // semicolon's place gives KEY_SEMICOLON, with or without Shift, because the lookup is not told
  // of modifiers.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) EXPECT_NE(key_from_sdl_scancode(s), KEY_COLON) << s;
}

// Left and right Shift, Ctrl and Alt fold into one flag per kind, while the two GUI keys keep a
// flag for each side. The locks are reported beside the held modifiers, so code that compares
// flags for equality has to allow for Num Lock being on.
TEST(WindowKeys, ModifiersAndLocksBecomeTheFlags) {
  // menu is passed apart from mod because SDL's modifier mask has no bit for the Menu key.
  struct Case { int mod; bool menu; int flags; };
  const Case cases[] = {
      {KMOD_NONE, false, 0},
      {KMOD_LSHIFT, false, KB_SHIFT_FLAG},
      {KMOD_RSHIFT, false, KB_SHIFT_FLAG},
      {KMOD_LCTRL, false, KB_CTRL_FLAG},
      {KMOD_RCTRL | KMOD_LSHIFT, false, KB_CTRL_FLAG | KB_SHIFT_FLAG},
      {KMOD_LALT, false, KB_ALT_FLAG},
      {KMOD_RALT, false, KB_ALT_FLAG},
      {KMOD_LGUI, false, KB_LWIN_FLAG},
      {KMOD_RGUI, false, KB_RWIN_FLAG},
      {KMOD_NONE, true, KB_MENU_FLAG},
      {KMOD_CAPS, false, KB_CAPSLOCK_FLAG},
      {KMOD_NUM, false, KB_NUMLOCK_FLAG},
      {KMOD_SCROLL, false, KB_SCROLOCK_FLAG},
      {KMOD_NUM | KMOD_CAPS | KMOD_LSHIFT, false, KB_NUMLOCK_FLAG | KB_CAPSLOCK_FLAG | KB_SHIFT_FLAG},
  };
  // The whole value is compared, so a stray extra flag fails as a missing one does. The mask is
  // printed in hexadecimal, to be read against the KMOD_* bits.
  for (const Case& c : cases) EXPECT_EQ(key_flags_from_sdl_mod(c.mod, c.menu), c.flags) << std::hex << c.mod;
}

// Shows which input decides the character: the text when there is one, the keycode for control
// codes and for keys that type nothing, and Alt, which suppresses both.
TEST(WindowKeys, EachPressCarriesItsCharacter) {
  // text is the code point typed with the press, 0 when none came. A character of 0 means that the
  // press carries none, and also stands for Ctrl+2 and Ctrl+Space, so the two cannot be told apart
  // by this value.
  struct Case { const char* what; int keycode, mod; uint32_t text; int character; };
  // Letter case comes from the text: Caps Lock with text 'A' gives 65 with no second change of
  // case. A code point above one byte is dropped: 0xE9 stays 233, 0x20AC becomes 0. Ctrl with a
  // letter gives its place in the alphabet, a as 1 and z as 26. Ctrl with the digits 3 to 7 runs
  // from 27 to 31, and 8 gives 127. The keypad's 3 follows the digit rule only under Num Lock.
  // Alt+a gives 0 though its text is 'a'.
  const Case cases[] = {
      {"a", 'a', KMOD_NONE, 'a', 97},
      {"Shift+a", 'a', KMOD_LSHIFT, 'A', 65},
      {"a, Caps Lock", 'a', KMOD_CAPS, 'A', 65},
      {"Shift+a, Caps Lock", 'a', KMOD_CAPS | KMOD_LSHIFT, 'a', 97},
      {"Shift+1", '1', KMOD_LSHIFT, '!', 33},
      {"é of a French 2 key", '2', KMOD_NONE, 0xE9, 233},
      {"a euro sign", 'e', KMOD_NONE, 0x20AC, 0},
      {"Ctrl+a", 'a', KMOD_LCTRL, 0, 1},
      {"Ctrl+z", 'z', KMOD_RCTRL, 0, 26},
      {"Ctrl+2", '2', KMOD_LCTRL, 0, 0},
      {"Ctrl+3", '3', KMOD_LCTRL, 0, 27},
      {"Ctrl+7", '7', KMOD_LCTRL, 0, 31},
      {"Ctrl+8", '8', KMOD_LCTRL, 0, 127},
      {"Ctrl+[", '[', KMOD_LCTRL, 0, 27},
      {"Ctrl+\\", '\\', KMOD_LCTRL, 0, 28},
      {"Ctrl+]", ']', KMOD_LCTRL, 0, 29},
      {"Ctrl+/", '/', KMOD_LCTRL, 0, 31},
      {"Ctrl+Space", ' ', KMOD_LCTRL, 0, 0},
      {"Ctrl+`", '`', KMOD_LCTRL, 0, 0},
      {"Ctrl+- types its text", '-', KMOD_LCTRL, '-', 45},
      {"Ctrl+keypad 3, Num Lock", SDLK_KP_3, KMOD_LCTRL | KMOD_NUM, 0, 27},
      {"Ctrl+keypad 0 types its text", SDLK_KP_0, KMOD_LCTRL | KMOD_NUM, '0', 48},
      {"Ctrl+keypad 3, no Num Lock", SDLK_KP_3, KMOD_LCTRL, 0, 0},
      {"Enter", SDLK_RETURN, KMOD_NONE, 0, 13},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, 0, 13},
      {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, 0, 13},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, 0, 27},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, 0, 8},
      {"Tab", SDLK_TAB, KMOD_NONE, 0, 9},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, 0, 0},
      {"Delete", SDLK_DELETE, KMOD_NONE, 0, 127},
      {"F1", SDLK_F1, KMOD_NONE, 0, 0},
      {"Ctrl+F1", SDLK_F1, KMOD_LCTRL, 0, 0},
      {"Left", SDLK_LEFT, KMOD_NONE, 0, 0},
      {"Alt+a", 'a', KMOD_LALT, 'a', 0},
      {"Alt+Escape", SDLK_ESCAPE, KMOD_LALT, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(key_character(c.keycode, c.mod, c.text), c.character) << c.what;
}
