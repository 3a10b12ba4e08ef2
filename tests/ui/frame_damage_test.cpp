// The console's own frames on the GL back end: drawn as the paint loop draws them (only the parts
// that may have changed recorded again, only what differs from the screen drawn again), each
// frame is pixel for pixel the frame drawn whole, while windows open, move and close, levels
// change, the pointer moves and the highlights blink.
#include "ui_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "core/screen_changes.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "platform/xvfb_server.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

namespace {

constexpr int W = 1368, H = 800;

// What happens before frame f: a task's change and its telling, as the ticks and input do.
void step(int f) {
  switch (f % 12) {
  case 0: // levels of a fade
    for (int ch = 1; ch <= 40; ch++) bufferSequenciel[ch] = static_cast<unsigned char>((f * 3 + ch) % 256);
    screen_changed();
    break;
  case 1:
  case 2:
  case 3: // the blink alone
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(f % 16);
    screen_ticked();
    break;
  case 4:
    add_a_window(f % 24 < 12 ? WINDOW_SEQUENCE : WINDOW_FADERS); // opening tells
    break;
  case 5: { // the front window dragged
    if (const WindowRow* r = window_row(window_opened[0])) *r->x += 37, *r->y += 11;
    screen_input_taken();
    break;
  }
  case 6:
    ui_mouse_override(true, 100 + 13 * f, 300 + (f % 5) * 20); // the pointer moved
    screen_input_taken();
    break;
  case 7:
    index_false_shift = !index_false_shift; // a latch that blinks while on
    screen_changed();
    break;
  case 8:
  case 9: // blinking latch and light
    alpha_blinker = 0.2f + 0.05f * static_cast<float>((f * 5) % 16);
    screen_ticked();
    break;
  case 10:
    substract_a_window(window_opened[0]); // closing tells
    break;
  case 11: // nothing new: the next frame is the same
    break;
  }
}

void fresh_state() {
  GlobInit();
  config_color_style_is = 0;
  LoadOmbreluxColorProfil();
  reset_window_opened_indexes();
  window_focus_id = 0;
  nbre_fenetre_actives = 0;
  reset_window_positions();
  index_false_shift = false;
  alpha_blinker = 0.5f;
  ui_mouse_override(true, 700, 400);
  do_DMX_out[DMX_KIND_ARTNET] = index_init_dmx_ok[DMX_KIND_ARTNET] = true; // the sending light blinks
}

// Every frame of the run; whole: each recorded and drawn whole.
testx::Frames run(int frames, bool whole) {
  uitest::KeptWindowOrigins origins; // drags move windows that no reset puts back
  fresh_state();
  ScreenCounts seen{~0ull, ~0ull, ~0ull};
  return testx::frames_read_back(frames, whole, W, H, [&](int f) {
    step(f);
    // as the paint loop plans a pass
    const ScreenCounts now = screen_counts();
    plan_next_frame(whole || now.inputs != seen.inputs || now.changes != seen.changes, now.ticks != seen.ticks);
    seen = now;
    main_actions_on_screen();
  });
}

void same_as_whole_frames() {
  ASSERT_TRUE(gfx::screen_open(W, H, false, "frame damage test")) << gfx::screen_error();
  char error[128] = "";
  ASSERT_TRUE(load_fonts_from((uitest::font_folder().string() + "/").c_str(), error, sizeof error)) << error;
  constexpr int FRAMES = 60;
  const auto kept = run(FRAMES, false);
  const auto whole = run(FRAMES, true);
  testx::expect_same_frames(kept, whole, W); // frame f's step is f % 12
  gfx::screen_close();
}

TEST(FrameDamageGL, TheConsolesFramesDrawnAsThePaintLoopDrawsThemAreTheWholeFrames) {
  testx::Xvfb x("1400x900x24");
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(same_as_whole_frames);
}

} // namespace
