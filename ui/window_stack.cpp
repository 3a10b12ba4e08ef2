// Window stack operations; one lock serialises every rebuild across the five contexts.
#include "ui/window_stack.h"

#include <algorithm>
#include <mutex>

#include "channels/tables.h"
#include "control/tables.h"
#include "core/patch.h"
#include "core/tables.h"
#include "dmx/tables.h"
#include "effects/tables.h"
#include "faders/tables.h"
#include "motion/tables.h"
#include "storage/report.h"
#include "storage/tables.h"
#include "ui/confirmation.h"

namespace {

// Recursive: an opening effect may itself open or close a window.
std::recursive_mutex g_stack_mutex;

// An empty slot holds 0 and so is not valid.
bool valid_id(int v) { return v >= FIRST_WINDOW_ID && v <= max_window_identity_is; }

// The caller must hold g_stack_mutex. Bad entries become 0 in place without closing the gap, so
// readers of the stack must skip zeros. One id above the maximum is kept here although valid_id
// refuses it.
void clean_locked() {
  for (int32_t& e : window_opened)
    if (e > max_window_identity_is + 1 || e < FIRST_WINDOW_ID) e = 0;
}

// Opening and closing effects whose owners have not landed their state yet (curve editing,
// plan modes and shape factors, save-folder scans, audio and grid dock arming, the
// configuration page memory) are added when those owners land.
void on_open(int id) {
  // Called by add_a_window with the lock held, after the stack and the flag are up to date.
  switch (id) {
  case 902: index_affect_color_to_dock = false; break;
  case 907:
    index_patch_overide = false;
    reset_check_grada_overide_dimmers();
    break;
  case 910: index_affect_wave_to_dock = false; break;
  case 915:
    index_save_global_is = true;
    // Each opening selects all entries again, whatever was chosen the time before.
    std::fill(std::begin(specify_who_to_save_load), std::end(specify_who_to_save_load), true);
    break;
  case 920:
    // Raises the flag of the remembered page only; page 2 sets index_config_midi, and a number
    // outside 1 to 7 sets none.
    switch (config_page_is) {
    case 1: index_config_dmx = true; break;
    case 2: index_config_midi = true; break;
    case 3: index_config_network = true; break;
    case 4: index_setup_gfx = true; break;
    case 5: index_config_arduino = true; break;
    case 6: index_config_general = true; break;
    case 7: index_config_core = true; break;
    default: break;
    }
    break;
  case 923: index_affect_chaser_to_dock = false; break;
  case 924: index_mouse_is_tracking = false; break;
  default: break;
  }
}

void on_close(int id) {
  // Called by substract_a_window after the focus has gone to the new top, so a case may replace
  // that choice.
  switch (id) {
  case 902: index_affect_color_to_dock = false; break;
  case 904: index_affect_video_tracking_to_dock = false; break;
  case 907:
    patch_unselect_all_dimmers();
    index_patch_overide = false;
    reset_check_grada_overide_dimmers();
    break;
  case 908: index_affect_time = false; break;
  case 910: index_affect_wave_to_dock = false; break;
  case 911:
    reset_indexs_confirmation();
    // Gives the focus back to the window that had it before the question, rather than to the top
    // of the stack.
    window_focus_id = previous_window_focus_id;
    break;
  case 917:
    over_banger_event = 0;
    over_banger_action = 0;
    over_family = 0;
    mouse_level_for_event = 0; // the wheel starts again from 0
    mouse_level_for_banger = 0;
    break;
  case 919:
    index_affect_audio_to_dock = false;
    break;
  case 920:
    index_affect_dmxin = false;
    Midi_Faders_Affectation_Type = 0;
    Midi_Faders_Affectation_Mode = 0;
    break;
  case 923: index_affect_chaser_to_dock = false; break;
  case 924: index_mouse_is_tracking = false; break;
  default: break;
  }
}

} // namespace

void set_window_shown_flag(int id, bool v) {
  // Touches the flag alone: no lock, no stack change, no effect. The layout functions rely on this
  // to show and hide windows in bulk.
  switch (id) {
  case 900: index_show_save_load_report = v; break;
  case 901: index_draw_window = v; break;
  case 902: index_trichro_window = v; break;
  case 903: index_visual_pad = v; break;
  case 904: index_video_window = v; break;
  case 905: if (!v) index_show_artpoll_reply_content = false; break; // the poll sets it
  case 906: index_show_faders = v; break;
  case 907: index_patch_window = v; break;
  case 908: index_time = v; break;
  case 909: index_window_sequentiel = v; break;
  case 910: index_wave_menu_window = v; break;
  case 911: index_ask_confirm = v; break;
  case 912: index_plot_window = v; break;
  case 913: index_show_echo_window = v; break;
  case 914: index_list_projecteurs = v; break;
  case 915: index_menu_save = v; break;
  case 916: index_show_main_menu = v; break;
  case 917: index_show_banger_window = v; break;
  case 919: index_show_audio_window = v; break;
  case 920: index_show_config_window = v; break;
  case 921: index_show_wizard_window = v; break;
  case 922: index_show_minifaders = v; break;
  case 923: index_window_chasers = v; break;
  case 924: index_show_mover_window = v; break;
  case 925: index_window_gui_Remoxa = v; break;
  case 926: index_grider_window = v; break;
  case 927: index_my_window = v; break;
  default: break; // 918 has no flag
  }
}

// Puts id in front and keeps the others in order, without a second copy of it: 905, 912, 909 with
// 909 added becomes 909, 905, 912. A window already open is thus just raised.
void add_a_window(int id) {
  std::lock_guard lock(g_stack_mutex);
  window_focus_id = id;
  int32_t rebuilt[NB_WINDOW_SLOTS] = {};
  int n = 0;
  rebuilt[n++] = id;
  // Zeros are skipped, which closes gaps. When the table is full and id is new, the last entry
  // drops out.
  for (int32_t e : window_opened)
    if (e != 0 && e != id && n < NB_WINDOW_SLOTS) rebuilt[n++] = e;
  std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
  // The confirmation's flag is not raised here, though substract_a_window does clear it;
  // window_is_open(911) reads the stack instead.
  if (valid_id(id) && id != 911) set_window_shown_flag(id, true);
  on_open(id);
  ++nbre_fenetre_actives;
  clean_locked();
}

// Takes id out, closes the gap and focuses the new front. For an id that is not in the stack the
// flag, the closing effect and the focus change still happen.
void substract_a_window(int id) {
  std::lock_guard lock(g_stack_mutex);
  int32_t rebuilt[NB_WINDOW_SLOTS_USED] = {};
  int n = 0;
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
    if (window_opened[i] != 0 && window_opened[i] != id) rebuilt[n++] = window_opened[i];
  std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
  window_focus_id = window_opened[0];
  reset_index_actions();
  if (valid_id(id)) set_window_shown_flag(id, false);
  // Must come after the focus is set above, or the focus that closing 911 restores would be
  // overwritten.
  on_close(id);
  // The count stops at 0, and reaching it clears the focus, even one that on_close has just
  // restored.
  if (--nbre_fenetre_actives <= 0) {
    nbre_fenetre_actives = 0;
    window_focus_id = 0;
  }
}

// Reorders only: no flag, effect or count changes. The id must already be in the stack, as it is
// when detection_over_window passes the one it found; its old place makes the room for the new
// one.
int window_bring_to_front(int id) {
  std::lock_guard lock(g_stack_mutex);
  int32_t rebuilt[NB_WINDOW_SLOTS_USED] = {};
  int n = 0;
  rebuilt[n++] = id;
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
    if (window_opened[i] >= FIRST_WINDOW_ID && window_opened[i] != id) rebuilt[n++] = window_opened[i];
  std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
  window_focus_id = id;
  return id;
}

void clear_non_desired_values_in_window_list() {
  std::lock_guard lock(g_stack_mutex);
  clean_locked();
}

// Counts the valid ids in the stack itself, independently of nbre_fenetre_actives.
int check_nbre_opened_windows() {
  std::lock_guard lock(g_stack_mutex);
  int n = 0;
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i) n += valid_id(window_opened[i]);
  return n;
}

int window_who_is_on_top() {
  std::lock_guard lock(g_stack_mutex);
  // Skips the gaps clean_locked can leave in front. With no window open the result is slot 0,
  // normally 0.
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
    if (window_opened[i] >= FIRST_WINDOW_ID) return window_opened[i];
  return window_opened[0];
}

// Looks in the stack, not at the shown flags. Asked for id 0, it answers true as soon as one slot
// is empty.
bool window_is_open(int id) {
  std::lock_guard lock(g_stack_mutex);
  for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
    if (window_opened[i] == id) return true;
  return false;
}

bool ob_askConfirmWindowIsOpen() { return window_is_open(911); }

// Copies the whole table, so out needs room for NB_WINDOW_SLOTS entries. The lock is released on
// return, and the copy may then lag behind the stack.
void window_stack_copy(int32_t out[NB_WINDOW_SLOTS]) {
  std::lock_guard lock(g_stack_mutex);
  std::copy(std::begin(window_opened), std::end(window_opened), out);
}

void reset_window_positions() {
  // Windows without a line here keep their place, and neither the stack nor the flags change.
  std::lock_guard lock(g_stack_mutex);
  x_Wdraw = 100, y_Wdraw = 200;
  xtrichro_window = 600, ytrichro_window = 200;
  xnum_window = 300, ynum_window = 200;
  videoX = 600, videoY = 200;
  YFader = 500;
  xpatch_window = 500, ypatch_window = 200;
  xtime_window = 100, ytime_window = 200;
  xseq_window = 500, yseq_window = 200;
  XConfirm = 300, YConfirm = 300;
  x_plot = 100, y_plot = 200;
  x_echo = 100, y_echo = 200;
  Xlistproj = 300, Ylistproj = 200;
  x_mainmenu = 300, y_mainmenu = 200;
  XAudio = 100, YAudio = 200;
  window_cfgX = 100, window_cfgY = 200;
  Xwizard = 100, Ywizard = 200;
  xMinifaders = 600, yMinifaders = 200;
  Xchasers = 100, Ychasers = 200;
  xmover_window = 100, ymover_window = 200;
  X_gui_Remoxa = 300, Y_gui_Remoxa = 200;
  grider_window_x = 200, grider_window_y = 200;
  // No window gets clicks until the next press or opening chooses one.
  window_focus_id = 0;
}

void reset_window_opened_indexes() {
  std::lock_guard lock(g_stack_mutex);
  // Empties the list only; the shown flags, the focus and the count of open windows are left to
  // the caller.
  std::fill(window_opened, window_opened + NB_WINDOW_SLOTS_USED, 0);
}
