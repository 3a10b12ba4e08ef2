// The console's own frames on the GL back end: drawn as the paint loop draws them (only the parts
// that may have changed recorded again, only what differs from the screen drawn again), each
// frame is pixel for pixel the frame drawn whole, while windows open, move and close, levels
// change, the pointer moves and the highlights blink.
#include "ui_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/timers.h"
#include "bench/full_load_show.h"
#include "core/tables/channels.h"
#include "core/screen_changes.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/motion.h"
#include "platform/gfx/damage.h"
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
    const bool input = whole || now.inputs != seen.inputs;
    plan_next_frame(input || now.changes != seen.changes, now.ticks != seen.ticks, input);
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

// With every window open, the mover window (1002 x 641) in front over the save menu, the main
// menu and the alarm, which blink at rest, and over the status area's sending light. Each step
// says whether its frame must reach the screen.
struct Step {
  const char* what;
  void (*act)();
  long long damage; // the frame draws at most this many pixels (-1: any)
  int shown;        // a frame is presented (1) or not (0); -1 either
  int blinks;       // afterwards the blink wakes the paint loop (1) or not (0): it does until a blink step
                    // shows nothing; -1 either
};

const Step every_window_steps[] = {
    {"every window open", [] {}, -1, true, true}, // what blinks is seen only at the next step
    {"the blink steps under the mover", [] {
       alpha_blinker = alpha_blinker + 0.3f;
       screen_ticked();
     }, 0, false, false},
    {"the alarm's text changes under the mover", [] {
       index_alarm_from_banger_num++;
       screen_changed();
     }, 0, false, false},
    {"the blink steps again", [] {
       alpha_blinker = alpha_blinker + 0.15f;
       screen_ticked();
     }, 0, false, false},
    {"every level changes, the grid all but its edge under windows", [] {
       for (int ch = 1; ch <= LAST_CHANNEL; ch++) bufferSequenciel[ch] = static_cast<unsigned char>(ch * 7 % 256);
       screen_changed();
     }, W * H / 100, false, false},
    {"the show closes the windows over the alarm and moves the mover off it", [] {
       for (int id = WINDOW_ALARM + 1; id <= LAST_WINDOW_ID; id++)
         if (id != WINDOW_MOVER) substract_a_window(id);
       xmover_window += 700;
       screen_changed();
     }, -1, true, -1},
    {"and the mover back over it", [] {
       xmover_window -= 700;
       screen_changed();
     }, -1, true, -1},
    {"the windows over the alarm closed, the mover dragged off it", [] {
       for (int id = WINDOW_ALARM + 1; id <= LAST_WINDOW_ID; id++)
         if (id != WINDOW_MOVER) substract_a_window(id);
       xmover_window += 700;
       screen_input_taken();
     }, -1, true, true},
    {"the alarm blinks where it shows", [] {
       alpha_blinker = alpha_blinker - 0.4f;
       screen_ticked();
     }, -1, true, true},
    {"the alarm comes to the front", [] {
       window_bring_to_front(WINDOW_ALARM);
       screen_input_taken();
     }, -1, true, true},
    {"the alarm blinks in front", [] {
       alpha_blinker = alpha_blinker + 0.25f;
       screen_ticked();
     }, -1, true, true},
    {"the alarm's text changes in front", [] {
       index_alarm_from_banger_num++;
       screen_changed();
     }, -1, true, true},
    {"the alarm dragged", [] {
       XAlarm += 37, YAlarm += 11;
       screen_input_taken();
     }, -1, true, true},
    {"the mover closed", [] {
       substract_a_window(WINDOW_MOVER);
     }, -1, true, true},
    {"the blink steps", [] {
       alpha_blinker = alpha_blinker + 0.05f;
       screen_ticked();
     }, -1, true, true},
    {"nothing new", [] {}, 0, false, true},
};

void every_window_open() {
  fresh_state();
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    if (id != WINDOW_CONFIRM && id != WINDOW_MOVER) add_a_window(id);
  add_a_window(WINDOW_MOVER);
  xmover_window = 100, ymover_window = 150; // over x 99..1102, y 109..751
  xsave_window = 200, ysave_window = 200;
  x_mainmenu = 300, y_mainmenu = 200;
  XAlarm = 300, YAlarm = 300;
  alpha_blinker = 0.2f;
  index_alarm_from_banger_num = 0;
}

// A show moving under every window: fader 1 and others sawing over their docks, chasers
// playing, the cue list fading from memory to memory, as the engine tick runs them and tells
// which of its tables changed.
void show_starts() {
  for (int& c : core_do_calculations) c = 1;
  niveauGMaster = 255;
  init_done = true;
  full_load_show::faders_typical();
  full_load_show::fader_moves_typical();
  full_load_show::chasers_typical();
  full_load_show::cue_list();
  index_window_sequentiel = true;
  screen_changed();
}
void show_moves() {
  for (int i = 0; i < 3; i++) engine_tick_for_screen();
  tenth_tick_for_screen();
}
void bring_to_front(int id) {
  window_bring_to_front(id);
  screen_input_taken();
}

const Step show_steps[] = {
    {"every window open, the fader panel and the sequence in front", [] {
       bring_to_front(WINDOW_SEQUENCE);
       bring_to_front(WINDOW_FADERS);
     }, -1, true, -1},
    {"the show starts", show_starts, -1, -1, -1},
    {"the show moves", show_moves, -1, -1, -1},
    {"the show moves on", show_moves, -1, -1, -1},
    {"the show moves on again", show_moves, -1, -1, -1},
    {"the chasers come to the front", [] { bring_to_front(WINDOW_CHASERS); }, -1, true, -1},
    {"the show moves under them", show_moves, -1, -1, -1},
    {"the show moves on under them", show_moves, -1, -1, -1},
    {"the minifaders come to the front", [] { bring_to_front(WINDOW_MINIFADERS); }, -1, true, -1},
    {"the show moves under the minifaders", show_moves, -1, -1, -1},
    {"the show moves on under the minifaders", show_moves, -1, -1, -1},
    {"the sequence comes to the front", [] { bring_to_front(WINDOW_SEQUENCE); }, -1, true, -1},
    {"the cue list fades on", show_moves, -1, -1, -1},
    {"the cue list fades on again", show_moves, -1, -1, -1},
};

// The frames of the steps as the paint loop draws them, or (whole) each recorded whole and drawn
// whole by the plain painter's order, no shape covering another.
template <size_t N> testx::Frames every_window_run(bool whole, const Step (&steps)[N]) {
  uitest::KeptWindowOrigins origins;
  every_window_open();
  gfx::detail::covers_off(whole);
  gfx::render_every_frame(whole);
  ScreenCounts seen{~0ull, ~0ull, ~0ull};
  testx::Frames shots;
  for (const Step& s : steps) {
    s.act();
    const ScreenCounts now = screen_counts();
    const bool input = whole || now.inputs != seen.inputs;
    // as the paint loop plans a pass: the groups told with the changes
    const uint64_t reads = now.changes != seen.changes ? screen_changed_reads_take() : READS_NONE;
    plan_next_frame(input || now.changes != seen.changes, now.ticks != seen.ticks, input,
                    reads == READS_NONE ? READS_ANY : reads);
    seen = now;
    const int before = gfx::frames_swapped();
    main_actions_on_screen();
    gfx::refresh();
    if (!whole) {
      if (s.shown >= 0) {
        EXPECT_EQ(gfx::frames_swapped() - before, s.shown) << s.what << ": a frame presented";
      }
      if (s.damage >= 0) {
        EXPECT_LE(gfx::last_frame_stats().damaged_pixels, s.damage) << s.what << ": pixels drawn";
      }

      const bool blinks = frame_blinks();
      if (s.blinks >= 0) {
        EXPECT_EQ(blinks, s.blinks == 1) << s.what << ": the blink wakes the paint loop";
      }
    }
    std::vector<uint8_t> shot;
    EXPECT_TRUE(gfx::screen_read(0, 0, W, H, shot));
    shots.push_back(std::move(shot));
  }
  gfx::render_every_frame(false);
  gfx::detail::covers_off(false);
  return shots;
}

template <size_t N> void every_window_same_as_whole_frames(const Step (&steps)[N]) {
  ASSERT_TRUE(gfx::screen_open(W, H, false, "every window test")) << gfx::screen_error();
  char error[128] = "";
  ASSERT_TRUE(load_fonts_from((uitest::font_folder().string() + "/").c_str(), error, sizeof error)) << error;
  every_window_run(false, steps); // the glyphs placed, the textures made
  const auto kept = every_window_run(false, steps);
  const auto whole = every_window_run(true, steps);
  testx::expect_same_frames(kept, whole, W); // frame f is step f
  gfx::screen_close();
}

// A change under windows in front draws and shows nothing and a blink there wakes nothing, while
// every frame shows what the plain painter's whole frame shows.
TEST(FrameDamageGL, WithEveryWindowOpenWhatWindowsInFrontCoverIsNotDrawnAndTheFramesAreTheWholeFrames) {
  testx::Xvfb x("1400x900x24");
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child([] { every_window_same_as_whole_frames(every_window_steps); });
}

// The show's engines follow the clock: each frame drawn as the paint loop draws it is compared
// with the same state recorded and drawn whole at once after it.
void show_frames_same_as_whole_frames() {
  ASSERT_TRUE(gfx::screen_open(W, H, false, "every window test")) << gfx::screen_error();
  char error[128] = "";
  ASSERT_TRUE(load_fonts_from((uitest::font_folder().string() + "/").c_str(), error, sizeof error)) << error;
  uitest::KeptWindowOrigins origins;
  every_window_open();
  ScreenCounts seen{~0ull, ~0ull, ~0ull};
  testx::Frames kept, whole;
  const auto shot = [](testx::Frames& to) {
    std::vector<uint8_t> s;
    EXPECT_TRUE(gfx::screen_read(0, 0, W, H, s));
    to.push_back(std::move(s));
  };
  for (int round = 0; round < 2; round++) // the first places the glyphs and makes the textures
    for (const Step& s : show_steps) {
      s.act();
      const ScreenCounts now = screen_counts();
      const bool input = now.inputs != seen.inputs;
      const uint64_t reads = now.changes != seen.changes ? screen_changed_reads_take() : READS_NONE;
      plan_next_frame(input || now.changes != seen.changes, now.ticks != seen.ticks, input,
                      reads == READS_NONE ? READS_ANY : reads);
      seen = now;
      main_actions_on_screen();
      gfx::refresh();
      frame_blinks();
      if (round == 1) shot(kept);
      gfx::detail::covers_off(true);
      gfx::render_every_frame(true);
      main_actions_on_screen(); // no plan: everything recorded again
      gfx::refresh();
      if (round == 1) shot(whole);
      gfx::render_every_frame(false);
      gfx::detail::covers_off(false);
    }
  testx::expect_same_frames(kept, whole, W); // frame f is step f
  gfx::screen_close();
}

// With a show moving, the parts that read none of the tables a tick changed are kept: every frame
// shows what the whole frame recorded from scratch shows.
TEST(FrameDamageGL, WithEveryWindowOpenAndAShowMovingThePartsKeptShowTheWholeFrames) {
  testx::Xvfb x("1400x900x24");
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(show_frames_same_as_whole_frames);
}

} // namespace
