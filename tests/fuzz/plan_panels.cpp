// The plan window's side panels and their MIDI controls: plan state as a show, the indexes or
// another thread may leave it (out of range included), a typed entry, then presses, drags and
// releases anywhere on the panels, MIDI control ids 1590..1629 with any value, and paints.
#include <cstdint>
#include <cstring>

#include "core/tables/control.h"
#include "core/names.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"
#include "platform/gfx/gfx.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "platform/window/window.h"

namespace {
int small(fuzz::Bytes& in) { return static_cast<int8_t>(in.u8()); }       // -128..127
int wide(fuzz::Bytes& in) { return static_cast<int16_t>(in.u16()); }      // -32768..32767

void state_from(fuzz::Bytes& in) {
  index_menus_lighting_plot = in.u8() % 7 - 1;
  view_plot_calc_number_is = static_cast<int16_t>(small(in) % 6);
  for (int& n : nbre_symbols_on_plot) n = small(in) * 2;
  nbre_shapes_on_plot = small(in) * 2;
  symbol_selected_type = wide(in);
  shape_selected_type = small(in);
  last_selected_symbol_is = wide(in);
  index_last_shape_selected = wide(in);
  last_xyrelativ_preset = small(in);
  mode_relatif_xy_solo = small(in);
  color_pattern_selected = small(in);
  fonttype_selected = small(in);
  nbre_branches_polygon = small(in);
  const uint8_t flags = in.u8();
  index_edit_light_plot = flags & 1;
  index_edit_symbol_plot = flags & 2;
  index_main_clear = flags & 4;
  index_do_dock = flags & 8;
  index_type = flags & 16;
  index_build_patch_from_plot = flags & 32;
  index_click_inside_relativ_xy = flags & 64;
  index_adjusting_shape_x = flags & 128;
  Midi_Faders_Affectation_Type = in.u8() % 4;
  // A few symbols and shapes with whatever a damaged show holds.
  for (int i = 0; i < 4; i++) {
    const int layer = in.u8() % NB_PLOT_LAYERS, slot = in.u8() % PLOT_SLOTS;
    symbol_type[layer][slot] = wide(in);
    symbol_channel_is[layer][slot] = wide(in);
    symbol_dimmer_is[layer][slot] = wide(in);
    gelat_family[layer][slot][in.u8() % PLOT_GELS] = small(in);
    symbol_is_selected[layer][slot] = in.u8() & 1;
    const int shape = in.u8() % PLOT_SHAPE_SLOTS;
    shape_type[shape] = small(in);
    shape_groups[shape] = small(in);
    shape_selected[shape] = in.u8() & 1;
  }
  char typed[maxchar_numeric + 1] = {};
  const int n = in.u8() % (maxchar_numeric + 1);
  for (int i = 0; i < n; i++) typed[i] = static_cast<char>(32 + in.u8() % 95);
  set_typed_entry_text(typed);
}

void paint_panels() {
  gfx::recorder_clear();
  plot_symbol_list(110, 250);
  plot_symbol_edition(110, 400);
  symbol_edition_options(110, 475);
  plot_shape_list(110, 250);
  shape_edition(110, 400);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::program_folder();
    gfx::use_recorder();
    return true;
  }();
  (void)ready;
  reset_plan_tables(0, 0);
  fuzz::Bytes in{data, size};
  state_from(in);
  window_focus_id = WINDOW_PLAN;
  mouse_button = 0;
  mouse_released = 1;
  while (in.left() > 0) {
    switch (in.u8() % 5) {
    case 0: // a press at a point of the panel column (and a little around it)
      ui_mouse_override(true, 90 + in.u8(), 230 + 3 * in.u8());
      mouse_button = 1;
      mouse_released = 0;
      plan_window_pass_at(100, 200, PassMode::clicking);
      break;
    case 1: // the button held, the pointer moved
      ui_mouse_override(true, 90 + in.u8(), 230 + 3 * in.u8());
      plan_window_pass_at(100, 200, PassMode::clicking);
      break;
    case 2: my_callback(MOUSE_HOOK_LEFT_UP); break;
    case 3: {
      const int id = 1590 + in.u8() % 40;
      midi_levels[id] = small(in) * 2;
      plot_panel_midi(id, midi_levels[id]);
      break;
    }
    default: paint_panels(); break;
    }
  }
  paint_panels();
  ui_mouse_override(false);
  window_focus_id = 0;
  return 0;
}
