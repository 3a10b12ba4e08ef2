// Widget painters: what each draws, where, in which colour; the MIDI-learn outline; the
// command button looks; the template window's toggle and sliders.
#include "ui_fixture.h"

#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "windows/shell/frame.h"
#include "windows/shell/window_manager.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "core/typed_number.h"
#include "ui/panel.h"
#include "ui/widgets.h"

#include <cstdio>
#include <limits>
#include <string>

#include "core/names.h"
#include "platform/window/window.h"

namespace {
using uitest::same_colour;

// Fixture for the widget tests. The painters leave their output in the recorder, so a test checks
// looks by counting or finding recorded commands, and checks clicks through the global mouse state
// that TearDown puts back.
class Widgets : public uitest::Frame {
 protected:
  // The learn mode, the hipass flag and the mouse state are globals that outlive a test. Button 0
  // with released 1 is the idle mouse; left otherwise, the next test would start with a press
  // still waiting.
  void TearDown() override {
    Midi_Faders_Affectation_Type = 0;
    index_do_hipass = false;
    mouse_button = 0;
    mouse_released = 1;
    uitest::Frame::TearDown();
  }
  // Adds one for each filled rectangle in colour c since the last recorder_clear(), so a caller
  // that wants the count of one painter has to clear first.
  int fills(Rgba c) const {
    int n = 0;
    for (const gfx::DrawCmd& d : drawn().cmds) n += d.kind == gfx::Kind::Rect && same_colour(d.color, c);
    return n;
  }
  // The same count for outlined rectangles. The two kinds are kept apart so that a button's fill
  // in a colour is not taken for its learn outline in the same colour.
  int outlines(Rgba c) const {
    int n = 0;
    for (const gfx::DrawCmd& d : drawn().cmds) n += d.kind == gfx::Kind::RectOutline && same_colour(d.color, c);
    return n;
  }
};

// Runs the same checks over a table of painters that share one signature, each drawn at (40, 60)
// as a box 20 wide. A new media button needs only a row here.
TEST_F(Widgets, MediaButtonsFillWhenOnAndOutlineInLearnModeUnderTheMouse) {
  using Painter = void (*)(int, int, bool);
  // icon_lines is the number of Line commands expected both on and off. learn_outline is false for
  // the buttons that must show no outline even when learning is armed and the mouse is over them.
  struct Case { const char* name; Painter paint; Rgba on_fill; int icon_lines; bool learn_outline; };
  const Case cases[] = {
      {"play", play_button_view, CouleurFader, 3, true},
      {"seek", seek_button_view, CouleurFader, 4, true},
      {"seek end", seek_end_button_view, CouleurFader, 4, true},
      {"seek cue in", seek_cue_in_button_view, CouleurFader, 6, true},
      {"playstop", playstop_button_view, CouleurBlind, 7, true},
      {"autolaunch", autolaunch_button_view, CouleurFader, 3, true},
      {"next", next_button_view, CouleurBlind, 3, false},
      {"previous", previous_button_view, CouleurBlind, 3, false},
  };
  for (const Case& c : cases) {
    for (bool on : {false, true}) {
      gfx::recorder_clear();
      c.paint(40, 60, on);
      // Off must give exactly 0 and on exactly 1, so a fill drawn twice fails as well as a missing
      // one.
      EXPECT_EQ(fills(c.on_fill), on ? 1 : 0) << c.name << on;
      EXPECT_EQ(gfx::count_kind(drawn(), gfx::Kind::Line), c.icon_lines) << c.name;
      for (const gfx::DrawCmd& d : drawn().cmds)
        if (d.kind == gfx::Kind::Rect || d.kind == gfx::Kind::RectOutline) {
          EXPECT_EQ(d.x, 40);
          EXPECT_EQ(d.w, 20);
          EXPECT_EQ(d.roundness, 4);
        }
    }
    // MIDI learn armed, mouse strictly inside: one more outline in CouleurBlind.
    struct Hover { int mx, my; bool inside; };
    // The box runs from 40 to 60 across. x = 40 and x = 60 lie on its edges and must give no
    // outline, while (59, 79) is still inside.
    for (const Hover& h : {Hover{50, 70, true}, Hover{40, 70, false}, Hover{59, 79, true}, Hover{60, 70, false}}) {
      Midi_Faders_Affectation_Type = 1;
      ui_mouse_override(true, h.mx, h.my);
      gfx::recorder_clear();
      c.paint(40, 60, false);
      EXPECT_EQ(outlines(CouleurBlind), c.learn_outline && h.inside ? 1 : 0) << c.name << h.mx << "," << h.my;
    }
    // Learning is disarmed and the pointer parked far away, so that the next painter's fill and
    // line counts start with nothing under the mouse.
    Midi_Faders_Affectation_Type = 0;
    ui_mouse_override(true, 5000, 5000);
  }
}

// The label "%s%n" would be swallowed, or worse, if it were used as a printf format. Finding it
// whole among the recorded texts shows that it went through as plain text.
TEST_F(Widgets, LabelledBoxesPrintTheirLabelAsText) {
  bouton_text_view(10, 20, "%s%n", true);
  toggling_bar_view(100, 20, true, "LOOP");
  case_plus_view(200, 20, false);
  const gfx::DrawCmd* a = gfx::find_text(drawn(), "%s%n");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, 13);
  EXPECT_EQ(a->y, 34);
  ASSERT_NE(gfx::find_text(drawn(), "LOOP"), nullptr);
  EXPECT_EQ(gfx::find_text(drawn(), "LOOP")->y, 32);
  ASSERT_NE(gfx::find_text(drawn(), "+"), nullptr);
  EXPECT_EQ(gfx::find_text(drawn(), "+")->x, 203);
  // The recorder is not cleared between the three painters, so this counts the faint fills of all
  // of them together.
  EXPECT_EQ(fills(CouleurFond.WithAlpha(0.4f)), 2);
}

// The painters' numbers are printed without printf: the same bytes as its formats give.
TEST_F(Widgets, NumbersPrintAsPrintfWouldPrintThem) {
  struct Case {
    const char* before;
    int v;
  };
  // The lowest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would not have type int. With the highest int it covers both ends of the range, where
  // negating a value to print its digits would overflow.
  for (const Case& c : {Case{"", 0}, Case{"", -7}, Case{"Gr. ", 12}, Case{"Grp to ", 999}, Case{"d:", 255},
                        Case{"X:", -2147483647 - 1}, Case{"L.", 2147483647}}) {
    gfx::recorder_clear();
    print_int(petitchiffre, c.before, c.v, 10, 20);
    char want[64];
    std::snprintf(want, sizeof want, "%s%d", c.before, c.v);
    // Fatal on purpose: the lines below index the first command, which does not exist when nothing
    // was drawn.
    ASSERT_EQ(drawn().cmds.size(), 1u) << want;
    EXPECT_EQ(drawn().text(drawn().cmds[0]), want);
    EXPECT_EQ(drawn().cmds[0].x, 10);
    EXPECT_EQ(drawn().cmds[0].y, 20);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The values probe rounding. 0.125 and 0.375 are exact in binary, so two decimals make a true
  // tie, whereas 2.675f is stored slightly below its decimal and rounds down to 2.67. -0.005f and
  // -1e-30f check that the minus sign survives when the digits round to zero, and 1e30f needs 31
  // digits before the point.
  for (const float v : {0.0f, 1.0f, 0.125f, 0.375f, -0.005f, 2.675f, 6.5f, 1e30f, -1e-30f, nan, -nan, inf, -inf})
    for (const int decimals : {2, 3}) {
      gfx::recorder_clear();
      print_fixed(petitchiffre, v, decimals, 5, 6);
      char want[64];
      // Widening a float to double is exact, so snprintf formats the very value that print_fixed
      // was given.
      std::snprintf(want, sizeof want, "%.*f", decimals, static_cast<double>(v));
      ASSERT_EQ(drawn().cmds.size(), 1u) << want;
      EXPECT_EQ(drawn().text(drawn().cmds[0]), want);
    }
}

// Each row gives a button id, its state and the hipass mode, then one colour and whether a fill in
// that colour must appear. The id alone changes which colour stands for "on".
TEST_F(Widgets, CommandButtonLooksFollowTheirMidiId) {
  // Pinned because the expected colours of several rows carry this alpha. With another value their
  // fills would not match.
  alpha_blinker = 0.5f;
  struct Case { int id; int state; bool hipass; Rgba fill; bool filled; };
  const Case cases[] = {
      {1, 1, false, CouleurFader, true},
      {1, 0, false, CouleurFader, false},
      {754, 1, false, CouleurSurvol.WithAlpha(0.5f), true},
      {1335, 1, false, CouleurBlind.WithAlpha(0.5f), true},
      {1542, 0, true, CouleurFader.WithAlpha(0.5f), true}, // the hipass mode, not the state
      {1542, 1, false, CouleurFader.WithAlpha(0.5f), false},
      {1592, 1, false, CouleurYellowFgroup, true},
  };
  for (const Case& c : cases) {
    gfx::recorder_clear();
    index_do_hipass = c.hipass;
    command_button_view(300, 40, c.state, "Btn", "F1", c.id);
    EXPECT_EQ(fills(c.fill) > 0, c.filled) << c.id << " state " << c.state;
    ASSERT_NE(gfx::find_text(drawn(), "Btn"), nullptr);
    EXPECT_EQ(gfx::find_text(drawn(), "Btn")->x, 305);
    // The shortcut text is passed to the painter but must not show up among the drawn texts.
    EXPECT_EQ(gfx::find_text(drawn(), "F1"), nullptr);
  }
  // The MIDI-out flash of 1593 lasts one frame per request.
  do_light_midi_send_on_faders = 1;
  // The state is 0 and the request is not raised again inside the loop, so the fill of frame 0
  // comes from the request, and its absence in frame 1 shows that the first paint used it up.
  for (int frame = 0; frame < 2; ++frame) {
    gfx::recorder_clear();
    command_button_view(300, 40, 0, "M.Out", "", 1593);
    EXPECT_EQ(fills(CouleurFader), frame == 0 ? 1 : 0) << frame;
  }
}

TEST_F(Widgets, AButtonHitsItsBoxWithTheEdgesItIsGiven) {
  // Both sides of each edge of (100, 50, 40, 20): the point on an edge is in only when that
  // edge's bit is set, whatever the other bits say.
  struct Case { int mx, my; uint8_t edge; bool strictly_in; };
  // The box spans 100 to 140 across and 50 to 70 down. Each edge is tried one pixel outside, on it
  // and one pixel inside; edge is 0 for points that lie on no edge.
  const Case cases[] = {
      {99, 60, 0, false},  {100, 60, Edges::left, false},   {101, 60, 0, true},
      {139, 60, 0, true},  {140, 60, Edges::right, false},  {141, 60, 0, false},
      {120, 49, 0, false}, {120, 50, Edges::top, false},    {120, 51, 0, true},
      {120, 69, 0, true},  {120, 70, Edges::bottom, false}, {120, 71, 0, false},
  };
  const uint8_t masks[] = {Edges::open, Edges::left, Edges::right, Edges::top, Edges::bottom,
                           Edges::sides, Edges::ends, Edges::closed};
  for (const uint8_t edges : masks) {
    for (const Case& c : cases) {
      // The expected answer. For example (100, 60) is in with Edges::sides, which holds the left
      // bit, but out with Edges::top; (101, 60) is in with any mask.
      const bool in = c.strictly_in || (c.edge != 0 && (edges & c.edge) != 0);
      ui_mouse_override(true, c.mx, c.my);
      // A fresh press for each combination, since a click that was taken leaves mouse_released at
      // 1 and would make the next one miss.
      mouse_button = 1;
      mouse_released = 0;
      int looks = 0, acts = 0;
      ControlState seen{};
      const bool clicked = widget_button(
          {100, 50, 40, 20, edges}, true,
          [&](ControlState s) {
            seen = s;
            ++looks;
          },
          [&] { ++acts; });
      const std::string name = "edges " + std::to_string(edges) + " at " + std::to_string(c.mx) + "," +
                               std::to_string(c.my);
      EXPECT_EQ(clicked, in) << name;
      EXPECT_EQ(acts, in ? 1 : 0) << name;
      EXPECT_EQ(mouse_released, in ? 1 : 0) << name;
      // The look must run once even when the pointer is outside, or the button would vanish
      // whenever it is not pointed at.
      EXPECT_EQ(looks, 1) << "drawn on every pass";
      EXPECT_EQ(seen.over, in) << name;
      EXPECT_EQ(seen.clicked, in) << name;
      // The same box from an origin, and by its ends.
      const ControlBox local = ControlBox::span(60, 100, 20, 40, edges);
      // The span from (60, 20) to (100, 40), moved by the origin (40, 30), is again 100 to 140 by
      // 50 to 70, so the answer must match the one above.
      EXPECT_EQ(local.over(40, 30), in) << name;
      EXPECT_EQ(panel_pass(WINDOW_BANGERS, 40, 30).over(local), in) << name;
    }
  }
}

// The pointer's range must agree with the hit test: a point the box does not count as inside must
// not be reachable during the drag.
TEST_F(Widgets, AConfinedDragKeepsThePointerOnTheBoxsInsidePoints) {
  // x1, y1 and x2, y2 are the lowest and highest points the pointer may reach. An open box gives
  // 101 to 139 across; a set edge bit adds that edge's own pixel on its side only.
  struct Case { uint8_t edges; int x1, y1, x2, y2; };
  const Case cases[] = {
      {Edges::open, 101, 51, 139, 69},
      {Edges::sides, 100, 51, 140, 69},
      {Edges::closed, 100, 50, 140, 70},
      {Edges::left | Edges::bottom, 100, 51, 139, 70},
  };
  window_set_mouse_hook([](int) {}); // the program's reading of the pointer, as with a display
  // Feeding only queues the move; taking the events is what brings the position read by
  // window_mouse_x() and window_mouse_y() up to date.
  const auto pointer_at = [](int x, int y) {
    window_feed_mouse_event(MOUSE_HOOK_MOVE, x, y);
    window_take_mouse_events();
  };
  for (const Case& c : cases) {
    ControlBox{100, 50, 40, 20, c.edges}.confine();
    // Targets far beyond both corners make the range clamp the pointer, so the positions read back
    // are the limits themselves.
    pointer_at(0, 0);
    EXPECT_EQ(window_mouse_x(), c.x1) << int(c.edges);
    EXPECT_EQ(window_mouse_y(), c.y1) << int(c.edges);
    pointer_at(2000, 2000);
    EXPECT_EQ(window_mouse_x(), c.x2) << int(c.edges);
    EXPECT_EQ(window_mouse_y(), c.y2) << int(c.edges);
  }
  // The range and the hook belong to the window layer, not to the fixture, so they are released
  // here or later tests would have their pointer clamped to the last box.
  window_free_mouse_range();
  window_set_mouse_hook(nullptr);
}

TEST_F(Widgets, APanelPassReadsTheFocusAndTheLearnStateAndDrawsFromItsOrigin) {
  window_focus_id = WINDOW_BANGERS;
  Midi_Faders_Affectation_Type = 1;
  // The focus and the learn mode are read when the panel is made, which is why a new panel is
  // built below after each change.
  const Panel p = panel_pass(WINDOW_BANGERS, 40, 30);
  EXPECT_TRUE(p.focused);
  EXPECT_TRUE(p.learning);
  EXPECT_FALSE(panel_pass(WINDOW_CHASERS, 40, 30).focused);
  Midi_Faders_Affectation_Type = 0;
  EXPECT_FALSE(panel_pass(WINDOW_BANGERS, 40, 30).learning);
  window_focus_id = 0;

  gfx::recorder_clear();
  p.fill({10, 20, 30, 40}, CouleurFader, 5);
  p.outline({10, 20, 30, 40}, CouleurLigne, 5, 2);
  p.print_int(petitchiffre, -42, 7, 9);
  // Stops the test before the first two commands are indexed if they were not recorded.
  ASSERT_EQ(drawn().cmds.size() >= 2, true);
  const gfx::DrawCmd& fill = drawn().cmds[0];
  EXPECT_EQ(fill.kind, gfx::Kind::Rect);
  // Panel coordinates are relative to its origin: 40 + 10 across and 30 + 20 down both give 50.
  // The text below lands at 40 + 7 and 30 + 9 in the same way.
  EXPECT_EQ(fill.x, 50);
  EXPECT_EQ(fill.y, 50);
  EXPECT_EQ(fill.w, 30);
  EXPECT_EQ(fill.h, 40);
  EXPECT_EQ(fill.roundness, 5);
  EXPECT_EQ(drawn().cmds[1].kind, gfx::Kind::RectOutline);
  EXPECT_EQ(drawn().cmds[1].x, 50);
  const gfx::DrawCmd* label = gfx::find_text(drawn(), "-42");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 47);
  EXPECT_EQ(label->y, 39);
}

// Follows a single press through several controls on one box. mouse_button stays 1 from start to
// end, so what tells a taken click from a waiting one is mouse_released.
TEST_F(Widgets, AButtonTakesTheClickOnceAndItsLookShowsWhatTheClickDid) {
  ui_mouse_override(true, 120, 60);
  mouse_button = 1;
  mouse_released = 0;
  const ControlBox b{100, 50, 40, 20};
  int value = 0, drawn_value = -1;
  bool second_over = false;
  // Disabled: the pointer is over it, the click stays for the next control.
  EXPECT_FALSE(widget_button(b, false, [&](ControlState s) { second_over = s.over; }));
  EXPECT_TRUE(second_over);
  EXPECT_EQ(mouse_released, 0);
  // The first enabled control takes it; its look sees the value its action set.
  EXPECT_TRUE(widget_button(b, true, [&](ControlState) { drawn_value = value; }, [&] { ++value; }));
  // Shows the order inside the button: the action runs before the look. Drawn first, the look
  // would have stored 0 and the screen would lag one pass behind the click.
  EXPECT_EQ(drawn_value, 1);
  // A second control on the same box in the same pass, and the next tick, find it taken.
  EXPECT_FALSE(widget_button(b, true, [](ControlState) {}, [&] { ++value; }));
  EXPECT_FALSE(widget_button(b, true, [](ControlState) {}, [&] { ++value; }));
  EXPECT_EQ(value, 1);
  // The usual look: one faint box where the box is.
  gfx::recorder_clear();
  faint_box_view(b, 4);
  ASSERT_EQ(drawn().cmds.size(), 1u);
  const gfx::DrawCmd& d = drawn().cmds[0];
  EXPECT_EQ(d.kind, gfx::Kind::Rect);
  EXPECT_TRUE(same_colour(d.color, CouleurFond.WithAlpha(0.4f)));
  EXPECT_EQ(d.x, 100);
  EXPECT_EQ(d.y, 50);
  EXPECT_EQ(d.w, 40);
  EXPECT_EQ(d.h, 20);
  EXPECT_EQ(d.roundness, 4);
}

// Makes a new panel on each call, so a change of window_focus_id between two calls counts from the
// next one.
void template_pass(int x, int y, PassMode mode) {
  Panel p = panel_pass(WINDOW_TEMPLATE, x, y, mode);
  my_window_pass(p);
}

TEST_F(Widgets, TemplateWindowToggleAndSliders) {
  const int x = 100, y = 100;
  window_focus_id = 927;
  my_window_variable_boolean = false;
  // A fresh click on the toggle flips it once and consumes the click.
  ui_mouse_override(true, x + 270, y + 110);
  mouse_button = 1;
  mouse_released = 0;
  template_pass(x, y, PassMode::clicking);
  // The second pass sees the same held button. Had the first not consumed the click, this would
  // flip the toggle back to false.
  template_pass(x, y, PassMode::clicking);
  EXPECT_TRUE(my_window_variable_boolean);
  EXPECT_EQ(mouse_released, 1);

  struct Drag { int my; int value; };
  // A slider's value is 197 minus the pointer's offset from y, held to 0..127. Offset 130 gives
  // 67, offset 61 would give 136 and stops at 127, and offset 200 would give -3 and stops at 0.
  for (const Drag& d : {Drag{y + 70, 127}, Drag{y + 61, 127}, Drag{y + 197, 0}, Drag{y + 200, 0}, Drag{y + 130, 67}}) {
    // Starts from a value that no row expects, so a slider that ignores the press cannot pass by
    // chance.
    my_window_fader_value[2] = 50;
    // Sliders stand 35 pixels apart, which puts slider 2 at x + 90.
    ui_mouse_override(true, x + 35 * 2 + 20, d.my);
    mouse_released = 0;
    template_pass(x, y, PassMode::clicking);
    EXPECT_EQ(my_window_fader_value[2], d.value) << d.my;
    EXPECT_EQ(mouse_released, 0); // a slider keeps the click for dragging
  }
  // Without the focus nothing moves.
  window_focus_id = 0;
  // The pointer still rests at offset 130 with the press untaken, which would set 67. The lost
  // focus is the only thing that keeps the 5.
  my_window_fader_value[2] = 5;
  template_pass(x, y, PassMode::clicking);
  EXPECT_EQ(my_window_fader_value[2], 5);

  gfx::recorder_clear();
  my_window_fader_value[0] = 40;
  template_pass(x, y, PassMode::painting);
  bool bar = false;
  // The bar grows upwards from the slider's foot at y + 197: a value of 40 gives a height of 40
  // and a top at y + 157.
  for (const gfx::DrawCmd& c : drawn().cmds)
    bar |= c.kind == gfx::Kind::Rect && c.x == x + 10 && c.y == y + 157 && c.h == 40;
  EXPECT_TRUE(bar);
  EXPECT_NE(gfx::find_text(drawn(), "40"), nullptr);
}

// One function, two passes: painting draws and leaves the press alone (the main thread must not
// act on it), clicking takes it and draws nothing (the fast input tick has no screen).
TEST_F(Widgets, APaintingPassTakesNoClickAndAClickingPassDrawsNothing) {
  const int x = 100, y = 100;
  window_focus_id = WINDOW_TEMPLATE;
  my_window_variable_boolean = false;
  my_window_fader_value[0] = 3;
  // The first point lies on the toggle and the second on slider 0, so both kinds of control are
  // offered a press while painting.
  for (const auto& [mx, my] : {std::pair{x + 270, y + 110}, std::pair{x + 20, y + 100}}) {
    ui_mouse_override(true, mx, my);
    mouse_button = 1;
    mouse_released = 0;
    gfx::recorder_clear();
    template_pass(x, y, PassMode::painting);
    EXPECT_FALSE(drawn().cmds.empty());
    EXPECT_FALSE(my_window_variable_boolean);
    EXPECT_EQ(my_window_fader_value[0], 3);
    EXPECT_EQ(mouse_released, 0);
  }
  gfx::recorder_clear();
  // The press and pointer left by the last round of the loop are still in place. Offset 100 on the
  // slider gives 197 - 100 = 97.
  template_pass(x, y, PassMode::clicking); // on slider 0
  EXPECT_TRUE(drawn().cmds.empty());
  EXPECT_EQ(my_window_fader_value[0], 97);
  ui_mouse_override(true, x + 270, y + 110);
  // No new press is set up: the slider leaves the click untaken, so the toggle can still use it
  // and is the one to consume it.
  template_pass(x, y, PassMode::clicking); // on the toggle
  EXPECT_TRUE(drawn().cmds.empty());
  EXPECT_TRUE(my_window_variable_boolean);
  EXPECT_EQ(mouse_released, 1);
}

// A number field takes the typed entry on a click in its box; an entry it refuses leaves the
// value, the entry and the click for what lies under it; painting only draws.
TEST_F(Widgets, ANumberFieldTakesTheEntryOrRefusesItAndLeavesTheClick) {
  // With the panel's origin at (100, 100) the box covers 110 to 150 across and 110 to 130 down, so
  // a pointer at x = 130 is inside and one at 160 is outside.
  const ControlBox box{10, 10, 40, 20};
  const struct {
    const char* typed;
    int mx;
    PassMode mode;
    bool enabled;
    int value, released;
    const char* left; // the entry after the pass
  } cases[] = {
      {"42", 130, PassMode::clicking, true, 42, 1, ""},
      {"99", 130, PassMode::clicking, true, 7, 0, "99"},   // refused
      {"42", 160, PassMode::clicking, true, 7, 0, "42"},   // outside the box
      {"42", 130, PassMode::clicking, false, 7, 0, "42"},  // disabled
      {"42", 130, PassMode::painting, true, 7, 0, "42"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    int value = 7;
    bool looked = false;
    set_typed_entry_text(c.typed);
    ui_mouse_override(true, c.mx, 120);
    mouse_button = 1;
    mouse_released = 0;
    Panel p = panel_pass(WINDOW_TEMPLATE, 100, 100, c.mode);
    // The action's return value decides what becomes of the click: true takes it, false leaves it.
    // It therefore has to check the range before it changes the value or clears the entry, as 99
    // shows by leaving both as they were.
    p.number_field(box, c.enabled, [&](ControlState) { looked = true; }, [&] {
      const int v = typed_integer();
      if (v < 1 || v > 50) return false;
      value = v;
      reset_numeric_entry();
      return true;
    });
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(mouse_released, c.released);
    char left[maxchar_numeric + 1];
    typed_entry_text(left);
    EXPECT_STREQ(left, c.left);
    // The look belongs to the painting pass only, whether or not the entry was accepted.
    EXPECT_EQ(looked, c.mode == PassMode::painting);
  }
  // The last row leaves "42" typed, and the entry is shared by the whole program, so it is emptied
  // for the tests that follow.
  reset_numeric_entry();
}

TEST_F(Widgets, HandleHighlightsTheCircleUnderTheMouseOfTheFocusedWindow) {
  window_focus_id = 913;
  // The close circle is centred on the handle at (200, 300) and the move circle 40 pixels to its
  // right. (240, 315) is just too far below to light it, and the last row points at the close
  // circle without the focus.
  struct Case { int focus; int mx, my; bool close_lit, move_lit; };
  const Case cases[] = {{913, 200, 300, true, false}, {913, 240, 300, false, true},
                        {913, 240, 315, false, false}, {0, 200, 300, false, false}};
  for (const Case& c : cases) {
    window_focus_id = c.focus;
    ui_mouse_override(true, c.mx, c.my);
    gfx::recorder_clear();
    Panel p = panel_pass(913, 200, 300);
    window_handle_pass(p);
    bool close_lit = false, move_lit = false;
    for (const gfx::DrawCmd& d : drawn().cmds) {
      // A filled circle is the highlight; its x tells which of the two is lit. The outlines are
      // another kind and must number two in each case, lit or not.
      if (d.kind != gfx::Kind::Circle) continue;
      close_lit |= d.x == 200;
      move_lit |= d.x == 240;
    }
    EXPECT_EQ(close_lit, c.close_lit) << c.mx << "," << c.my;
    EXPECT_EQ(move_lit, c.move_lit) << c.mx << "," << c.my;
    EXPECT_EQ(gfx::count_kind(drawn(), gfx::Kind::CircleOutline), 2);
  }
  window_focus_id = 0;
}

} // namespace
