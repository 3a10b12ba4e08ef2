/*
 * Drives the keyboard dispatcher from text in tests. A key name is looked up in a table built from
 * the program's own key list, packed with its character into one key code and fed to the window's
 * key buffer, from which commandes_clavier takes it. The fixture sets the globals that the
 * dispatcher reads to known values before each test and clears pending keys, confirmations and
 * windows afterwards.
 */
#include "keyboard_fixture.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "channels/cue_fixture.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "platform/window/key_list.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "commands/keyboard.h"
#include "core/messages.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "windows/shell/window_stack.h"

namespace uitest {

namespace {
struct NamedKey {
  const char* name;
  int scancode;
};
// Turns each entry of the key list into its name as text and its value, so a key added to that
// list can be pressed by name without a change here.
#define OLUX_NAMED_KEY(name, value) {#name, value},
const NamedKey named_keys[] = {OLUX_KEY_LIST(OLUX_NAMED_KEY)};
#undef OLUX_NAMED_KEY

// The character a US keyboard gives the key (no Shift), as the driver reports it.
int character_of(const std::string& name, int scancode) {
  // Letters come out in lower case, "C" as 'c'. The size test keeps names such as "0_PAD" out, so
  // keypad digits carry character 0 and are told apart by scancode alone.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0] - 'A' + 'a';
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
  if (scancode == KEY_SPACE) return ' ';
  if (scancode == KEY_ENTER || scancode == KEY_ENTER_PAD) return '\r';
  if (scancode == KEY_COMMA) return ',';
  if (scancode == KEY_ASTERISK) return '*';
  return 0;
}
} // namespace

// The match is exact and case-sensitive: "A" is found, "a" gives -1.
int scancode_of(const std::string& name) {
  for (const NamedKey& k : named_keys)
    if (name == k.name) return k.scancode;
  return -1;
}

void dispatch_waiting_keys() {
  // A handled key may put further keys in the buffer; the guard ends the loop after
  // KEY_BUFFER_SIZE calls even if it never empties.
  for (int guard = 0; window_keypressed() && guard < KEY_BUFFER_SIZE; ++guard) commandes_clavier();
}

// A key is dispatched before the next one is fed, so it meets the state its predecessors left.
void press(const std::string& keys) {
  std::istringstream in(keys);
  std::string token;
  while (in >> token) {
    int shifts = 0;
    bool left_shift = false;
    // Strips one modifier per turn, so "ctrl+shift+F12" takes two. A plus sign at the very end is
    // not taken as a separator.
    for (size_t plus; (plus = token.find('+')) != std::string::npos && plus + 1 < token.size();) {
      const std::string mod = token.substr(0, plus);
      if (mod == "shift") {
        shifts |= KB_SHIFT_FLAG;
        left_shift = true;
      } else if (mod == "ctrl") {
        shifts |= KB_CTRL_FLAG;
      } else if (mod == "alt") {
        shifts |= KB_ALT_FLAG;
      } else if (mod == "numlock") {
        shifts |= KB_NUMLOCK_FLAG;
      } else {
        // The unknown prefix stays in the token, so the lookup below fails and the message shows
        // it whole.
        break;
      }
      token = token.substr(plus + 1);
    }
    const int scancode = scancode_of(token);
    // A failed ASSERT returns from press only: the remaining keys are not sent, but the calling
    // test goes on.
    ASSERT_GE(scancode, 0) << "no key named " << token;
    // The scancode sits above the low byte, which holds the character. Shift changes only the
    // flags: "shift+A" still carries 'a'.
    window_feed_key(scancode << 8 | character_of(token, scancode), shifts, left_shift);
    commandes_clavier();
  }
}

std::string typed() {
  char text[maxchar_numeric + 1];
  typed_entry_text(text);
  return text;
}

// The base class sets up first, so the values set here are the ones the test starts with.
void Keyboard::SetUp() {
  Frame::SetUp();
  fresh_cue_list();
  window_clear_keybuf();
  reset_window_opened_indexes();
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++) set_window_shown_flag(id, false);
  window_focus_id = 0;
  previous_window_focus_id = 0;
  nbre_fenetre_actives = 0;
  mouse_button = 0;
  mouse_released = 1;
  index_ask_confirm = false;
  reset_indexs_confirmation();
  reset_index_actions();
  index_type = false;
  dmx_view = 0;
  default_step_level = 1;
  check_channel_level = 255;
  index_do_hipass = false;
  index_is_saving = false;
  index_do_quick_save = false;
  index_quit = false; // a confirmed quit in an earlier test
  index_patch_window = index_video_window = index_time = index_visual_pad = false;
  index_show_main_menu = false;
  ClassicalChannelView = true;
  std::fill(std::begin(Channel_View_MODE), std::end(Channel_View_MODE), false);
  last_ch_selected = 0;
  index_level_attribue = false;
  Midi_Faders_Affectation_Type = 0;
  reset_user_keys_tables();
  std::memset(Dimmers_selected, 0, sizeof Dimmers_selected);
  string_monitor_patch[0] = '\0';
  index_patch_affect_is_done = false;
  last_dim_selected = 0;
  std::memset(highest_level_comes_from_fader, 0, sizeof highest_level_comes_from_fader);
  generation_Tableau_noms_clavier_FR();
}

// Undoes the shared state in the reverse order, with the base class last.
void Keyboard::TearDown() {
  window_clear_keybuf();
  index_ask_confirm = false;
  reset_indexs_confirmation();
  reset_window_opened_indexes();
  Frame::TearDown();
}

} // namespace uitest
