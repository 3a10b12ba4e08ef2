// The paint pass through the recorder: the status area's texts at their places and colours,
// the typed-entry box, the latches, the windows back to front, the progress box and its log.
#include "ui/ui_fixture.h"

#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "core/tables/core.h"
#include "core/tables/storage.h"
#include "core/tables/control.h"
#include "windows/shell/frame.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

#include <thread>
#include "windows/shell/window_stack.h"

namespace {
using uitest::same_colour;

// Starts each test with no open window, no focus, nothing typed and both latches off. These are
// globals that the paint pass reads, and a leftover would add boxes or change colours in the
// recorded list.
class FramePaint : public uitest::Frame {
 protected:
  void SetUp() override {
    uitest::Frame::SetUp();
    reset_window_opened_indexes();
    window_focus_id = 0;
    nbre_fenetre_actives = 0;
    numeric_postext = 0;
    index_type = false;
    index_false_shift = index_false_control = false;
  }
  // Returns the first match in drawing order, or null. Exact comparison works because the
  // positions looked up are whole pixels, which a float holds exactly. The pointer leads into the
  // recorded list, so look it up again after recorder_clear().
  const gfx::DrawCmd* rect_at(gfx::Kind k, float x, float y) const {
    for (const gfx::DrawCmd& c : drawn().cmds)
      if (c.kind == k && c.x == x && c.y == y) return &c;
    return nullptr;
  }
};

TEST_F(FramePaint, StatusAreaShowsItsTextsAtTheirPlacesInTheirColours) {
  status_printf(">> Selection AT %d", 50);
  std::snprintf(string_numeric_entry, sizeof string_numeric_entry, "<< %s", "12");
  std::snprintf(string_last_ch, sizeof string_last_ch, "Last Ch. selected: %d", 7);
  main_actions_on_screen();
  const gfx::DrawList& l = drawn();
  ASSERT_FALSE(l.cmds.empty());
  // The background fill has to come first, since it would cover whatever was painted before it.
  EXPECT_EQ(l.cmds.front().kind, gfx::Kind::Fill);
  EXPECT_TRUE(same_colour(l.cmds.front().color, CouleurFond));

  struct Place { const char* text; float x, y; Rgba colour; };
  const Place places[] = {
      {">> Selection AT 50", 680, 145, CouleurBlind},
      {"<< 12", 680, 55, CouleurLigne},
      {"Last Ch. selected: 7", 680, 70, CouleurLigne},
      {">>MIDI IN:", 680, 115, CouleurLigne},
      {"Time Is:", 680, 130, CouleurLigne},
      {"Last_save / SAVE:", 685, 255, CouleurLigne},
      {"Nb.W.:", 1100, 50, CouleurLigne},
      {"Focus: ", 680, 220, CouleurLigne},
      {"F-Shift", 975, 252, CouleurLigne},
  };
  for (const Place& p : places) {
    const gfx::DrawCmd* c = gfx::find_text(l, p.text);
    // Stops the test on a missing text, which also lets the size checks after the loop use
    // find_text's result without testing it for null.
    ASSERT_NE(c, nullptr) << p.text;
    EXPECT_EQ(c->x, p.x) << p.text;
    EXPECT_EQ(c->y, p.y) << p.text;
    EXPECT_TRUE(same_colour(c->color, p.colour)) << p.text;
  }
  EXPECT_EQ(gfx::find_text(l, ">> Selection AT 50")->size, 12); // petitchiffrerouge
  EXPECT_EQ(gfx::find_text(l, "<< 12")->size, 20);              // neuro

  // A theme change shows in the next frame.
  config_color_style_is = 1;
  LoadOmbreluxColorProfil();
  // Without the clear, front() would still be the fill of the first frame, in the old theme's
  // colour.
  gfx::recorder_clear();
  main_actions_on_screen();
  EXPECT_TRUE(same_colour(drawn().cmds.front().color, CouleurGrisClair));
  EXPECT_TRUE(same_colour(gfx::find_text(drawn(), "Nb.W.:")->color, CouleurNoir));
}

TEST_F(FramePaint, UnterminatedStatusTextsArePrintedWithinTheirBuffers) {
  // Other threads write these while the frame paints: a torn write may leave no terminator.
  struct Buffer { char* text; size_t size; char fill; };
  const Buffer buffers[] = {{string_Last_Order, STATUS_LINE_SIZE, 'a'},
                            {my_midi_string, sizeof my_midi_string, 'b'},
                            {string_debug, sizeof string_debug, 'c'},
                            {string_secondary_feeback, sizeof string_secondary_feeback, 'd'}};
  // Fills each buffer to its last byte, leaving no terminator. Each has its own letter, so a run
  // of eight finds the right text in the drawn list.
  for (const Buffer& b : buffers) std::memset(b.text, b.fill, b.size);
  Boxes();
  for (const Buffer& b : buffers) {
    const gfx::DrawCmd* c = gfx::find_text_containing(drawn(), std::string(8, b.fill));
    ASSERT_NE(c, nullptr) << b.fill;
    // The drawn length equals the buffer size: the whole buffer is printed and nothing beyond it.
    EXPECT_EQ(drawn().text(*c).size(), b.size) << b.fill;
    // Puts a terminator back at once, since these globals outlive the test and later code reads
    // them as ordinary strings.
    b.text[0] = '\0';
  }
  status_printf(">> This is Last Order");
}

TEST_F(FramePaint, TypedEntryBoxGrowsWithTheTypedCharacters) {
  struct Case { int typed; bool typing; bool drawn; float inner_w; float outer_alpha; };
  // The inner width is 50 plus 14 for each typed character: 1 gives 64 and 3 gives 92. With
  // nothing typed the box appears only in typing mode, at the bare 50. The outer box turns opaque
  // in typing mode and has alpha 0 otherwise.
  const Case cases[] = {{0, false, false, 0, 0}, {1, false, true, 64, 0}, {3, false, true, 92, 0}, {0, true, true, 50, 1}};
  for (const Case& c : cases) {
    gfx::recorder_clear();
    numeric_postext = c.typed;
    index_type = c.typing;
    Boxes();
    const gfx::DrawCmd* outer = rect_at(gfx::Kind::Rect, 670, 27);
    const gfx::DrawCmd* inner = rect_at(gfx::Kind::Rect, 670, 32);
    EXPECT_EQ(outer != nullptr, c.drawn) << c.typed << c.typing;
    // The check above has already reported any mismatch; this keeps the ones below from reading a
    // null pointer.
    if (!c.drawn || !outer || !inner) continue;
    EXPECT_EQ(inner->w, c.inner_w);
    EXPECT_FLOAT_EQ(outer->color.a, c.outer_alpha);
    EXPECT_TRUE(same_colour(outer->color.WithAlpha(1), CouleurFader));
  }
}

TEST_F(FramePaint, LatchBoxesAreInvisibleWhileOffAndBlinkWhileOn) {
  // Pins the blinker to a known value, which a latch that is on must show as its alpha.
  alpha_blinker = 0.6f;
  for (bool on : {false, true}) {
    gfx::recorder_clear();
    index_false_shift = on;
    Boxes();
    const gfx::DrawCmd* shift = rect_at(gfx::Kind::Rect, 970, 240);
    const gfx::DrawCmd* ctrl = rect_at(gfx::Kind::Rect, 970, 265);
    // Both boxes are in the list even when off, with alpha 0, so a latch's state shows in its
    // alpha and not in whether its box exists.
    ASSERT_TRUE(shift && ctrl);
    EXPECT_FLOAT_EQ(shift->color.a, on ? 0.6f : 0.0f);
    EXPECT_FLOAT_EQ(ctrl->color.a, 0.0f);
  }
}

TEST_F(FramePaint, OpenWindowsArePaintedBackToFrontWithTheirHandle) {
  Boxes();
  EXPECT_EQ(gfx::find_text(drawn(), "My Window"), nullptr); // nothing open: no window
  // Opening the window also gives it the focus, which the first outline colour below relies on.
  add_a_window(927);
  gfx::recorder_clear();
  Boxes();
  const gfx::DrawCmd* title = gfx::find_text(drawn(), "My Window");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, my_window_x + 110);
  // The handle: its "M" at (x + 20 + 35, y + 20 + 3), after the window's own drawing.
  const gfx::DrawCmd* m = gfx::find_text(drawn(), "M");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, my_window_x + 55);
  EXPECT_EQ(m->y, my_window_y + 23);
  // Both pointers lead into the same command list, so the higher address is the later drawing.
  EXPECT_GT(m, title);
  // The focused window's outline is in CouleurFader, another's in CouleurLigne.
  const gfx::DrawCmd* edge = rect_at(gfx::Kind::RectOutline, my_window_x, my_window_y);
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(same_colour(edge->color, CouleurFader));
  EXPECT_FLOAT_EQ(edge->width, triple_epaisseur_ligne_fader);
  window_focus_id = 0;
  gfx::recorder_clear();
  Boxes();
  EXPECT_TRUE(same_colour(rect_at(gfx::Kind::RectOutline, my_window_x, my_window_y)->color, CouleurLigne));
  // Closes the window again, since the open windows are global state.
  substract_a_window(927);
}

TEST_F(FramePaint, TheWindowListShowsTheOpenIds) {
  add_a_window(927);
  add_a_window(916);
  show_windows_list_id(1100, 50);
  ASSERT_NE(gfx::find_text(drawn(), "916"), nullptr);
  EXPECT_EQ(gfx::find_text(drawn(), "916")->y, 60);
  // max_window_identity_is itself is left out of the list, as the frame has always done.
  EXPECT_EQ(gfx::find_text(drawn(), "927"), nullptr);
  EXPECT_NE(gfx::find_text(drawn(), "2"), nullptr);
  substract_a_window(916);
  substract_a_window(927);
}

TEST_F(FramePaint, PointerIsAShadedTriangleWithItsEdges) {
  // The fixture is taken down early, before the mouse is overridden. The test framework calls
  // TearDown again after the body, so the base version must bear running twice.
  uitest::Frame::TearDown();
  ui_mouse_override(true, 100, 200);
  DoMouse();
  ASSERT_EQ(gfx::count_kind(drawn(), gfx::Kind::Triangle), 1);
  // The triangle is the first command recorded, so its edge lines are painted over it.
  const gfx::DrawCmd& t = drawn().cmds.front();
  // The tip lies one pixel up and left of the mouse at (100, 200), and the third corner 30 to the
  // right and 10 below it.
  EXPECT_EQ(drawn().pts(t)[0], (gfx::Point{99, 199}));
  EXPECT_EQ(drawn().pts(t)[2], (gfx::Point{130, 210}));
  EXPECT_NEAR(t.color.g, 127 / 255.0, 1e-6);
  EXPECT_NEAR(t.color2.r, 125 / 255.0, 1e-6);
  EXPECT_EQ(gfx::count_kind(drawn(), gfx::Kind::Line), 3);
}

TEST_F(FramePaint, NoticeBoxCutsItsTitleAndText) {
  // Both texts are longer than their limits: 70 characters are cut to 64 in the title, and 130 to
  // 120 in the text.
  Procedure(std::string(70, 'T'), std::string(130, 'x'));
  ASSERT_NE(rect_at(gfx::Kind::Rect, 300, 150), nullptr);
  EXPECT_TRUE(same_colour(rect_at(gfx::Kind::Rect, 300, 150)->color, CouleurBleuProcedure));
  EXPECT_NE(gfx::find_text(drawn(), std::string(64, 'T')), nullptr);
  EXPECT_NE(gfx::find_text(drawn(), std::string(120, 'x')), nullptr);
}

// Points mondirectory at a temporary folder, where the log is then written, and restores it
// afterwards. The process id in the folder's name keeps test processes running at the same time
// out of each other's logs.
class Progress : public uitest::Frame {
 protected:
  void SetUp() override {
    uitest::Frame::SetUp();
    std::snprintf(saved_dir_, sizeof saved_dir_, "%s", mondirectory);
    dir_ = std::filesystem::temp_directory_path() / ("ui_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // A folder left by an earlier process with the same id may still hold a log. Messages are
    // appended, so old lines would spoil the comparison.
    std::filesystem::remove(dir_ / "log_file.txt");
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir_.c_str());
  }
  void TearDown() override {
    // The path is restored before the folder is deleted, so that mondirectory never names a folder
    // that is gone.
    std::snprintf(mondirectory, sizeof mondirectory, "%s", saved_dir_);
    std::filesystem::remove_all(dir_);
    uitest::Frame::TearDown();
  }
  // Blank lines are kept as empty strings. A missing log gives an empty vector, which then fails
  // the comparison in the test.
  std::vector<std::string> log_lines() const {
    std::ifstream f(dir_ / "log_file.txt");
    std::vector<std::string> lines;
    for (std::string s; std::getline(f, s);) lines.push_back(s);
    return lines;
  }
  std::filesystem::path dir_;
  char saved_dir_[512];
};

TEST_F(Progress, EachMessageIsShownCentredAndLoggedAsThreeLines) {
  std::snprintf(rep, sizeof rep, "%s", "/shows/saves/last_save/");
  largeur_ecran = 1280;
  hauteur_ecran = 1024;
  // This makes 93 characters, 13 of words and 80 of z, so the logged line is cut to 64 and ends
  // after 51 of them.
  const std::string long_message = "Loading show " + std::string(80, 'z');
  save_load_print_to_screen(long_message);
  save_load_print_to_screen("Init done");
  const std::vector<std::string> expected = {"", long_message.substr(0, 64), "/shows/saves/last_save/",
                                             "", "Init done", "/shows/saves/last_save/"};
  EXPECT_EQ(log_lines(), expected);

  // The box went to the screen at once (the frame was ended), centred on 1280 x 1024.
  const gfx::DrawList& f = gfx::last_frame();
  const gfx::DrawCmd* text = gfx::find_text(f, "Init done");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->x, 640 - 150);
  EXPECT_EQ(text->y, 512 - 60);
  bool box = false;
  // The box is 400 wide around the centre at 640, so it starts at 440, and its top is 100 above
  // the middle at 512. The text begins 50 to the right of that corner and 40 below it.
  for (const gfx::DrawCmd& c : f.cmds)
    box |= c.kind == gfx::Kind::RectOutline && c.x == 440 && c.y == 412 && c.w == 400 && c.h == 70 &&
           c.width == 6.0f && c.roundness == 15;
  EXPECT_TRUE(box);
  // One finished frame for each of the two messages.
  EXPECT_EQ(gfx::frames_refreshed(), 2);
}

TEST_F(Progress, AMessageFromAnotherThreadIsOnlyLoggedAndAnUnwritableLogIsSkipped) {
  rep[0] = '\0';
  // Joining at once makes sure the message has been handled before the checks, and keeps two
  // threads from using the log together.
  std::thread([] { save_load_print_to_screen("Quick save"); }).join();
  EXPECT_EQ(gfx::frames_refreshed(), 0);
  EXPECT_TRUE(drawn().cmds.empty());
  // The empty rep still gets its own line, so each entry keeps its three lines.
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"", "Quick save", ""}));

  std::snprintf(mondirectory, sizeof mondirectory, "%s", "/nonexistent/folder/");
  // Back on the test's own thread the box is drawn, although the log's folder does not exist: a
  // failed log must not stop the display.
  save_load_print_to_screen("Still shown");
  EXPECT_NE(gfx::find_text(gfx::last_frame(), "Still shown"), nullptr);
}

} // namespace
