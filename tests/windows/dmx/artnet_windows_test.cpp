/*
 * Checks the network page's boxes by pressing them with a synthetic mouse and reading back both
 * the shared state they change and the commands they draw. A press moves the pointer, marks the
 * click as not yet taken, empties the recorder and runs one box function at its origin. The box
 * then writes addresses, the universe or mode flags, and raises request flags instead of reopening
 * a connection in the press itself. Those flags are globals, so the fixture puts them back before
 * each test, and the table-driven tests repeat that for each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "windows/dmx/artnet_windows.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/remote.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {

// The network page's boxes at their places on a configuration window at (100, 200), focused.
class ArtnetWindows : public ::testing::Test {
protected:
  // Same origins go to the box functions and to the pointer, so the offsets in the tests are
  // relative to a box.
  const int rx = 120, ry = 270; // routing box
  const int ax = 120, ay = 450; // input box
  static void SetUpTestSuite() {
    ASSERT_TRUE(gfx::text_load(petitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10,
                               gfx::Rgba::WHITE));
  }
  void SetUp() override {
    gfx::use_recorder();
    // The boxes act on a press only while this window has the focus; the universe test shows the
    // other case.
    window_focus_id = WINDOW_CONFIG;
    mouse_button = 1;
    // A lone "-" marks a line without an address, which a press must refuse. Only rows 0 and 1
    // hold something to choose.
    for (auto& line : IP_detected_dmxOUT) std::strcpy(line, "-");
    std::strcpy(IP_detected_dmxOUT[0], "127.0.0.1");
    std::strcpy(IP_detected_dmxOUT[1], "127.0.0.2");
    IP_artnet_IN[0] = IP_artnet_OUT[0] = IP_Stylopad[0] = '\0';
    index_re_init_serveur_artnet = index_re_init_client_artnet = index_ask_reinit_SP_client = false;
    index_ask_confirm = false;
    select_artnet_to_listen = 0;
    string_Last_Order[0] = '\0';
    reset_numeric_entry();
  }
  void TearDown() override {
    ui_mouse_override(false);
    window_focus_id = 0;
    mouse_button = 0;
    index_ask_confirm = false;
    index_re_init_serveur_artnet = index_re_init_client_artnet = index_ask_reinit_SP_client = false;
  }
  void press(int mx, int my, void (*box)(int, int), int x, int y) {
    ui_mouse_override(true, mx, my);
    // A box sets this to 1 when it takes a click, so it has to return to 0 or a second press would
    // count as held.
    mouse_released = 0;
    gfx::recorder_clear();
    box(x, y);
  }
  // The filled circles drawn, by the universe of their centre.
  static std::vector<std::pair<int, Rgba>> lit(int x) {
    // Centres lie at x + 10 + 20 * universe, so with x = 680 a circle centred at 750 gives (750 -
    // 680 - 10) / 20 = 3.
    std::vector<std::pair<int, Rgba>> out;
    for (const auto& c : gfx::recorded().cmds)
      if (c.kind == gfx::Kind::Circle) out.emplace_back((static_cast<int>(c.x) - x - 10) / 20, c.color);
    return out;
  }
};

TEST_F(ArtnetWindows, RoutingRowsTakeAnAddressAndAskToReopen) {
  struct Case {
    int row, dx;
    const char* in;
    const char* out;
    const char* remote;
    bool* request;
  };
  const Case cases[] = {
      {0, 105, "127.0.0.1", "", "", &index_re_init_serveur_artnet},
      {1, 135, "", "127.0.0.2", "", &index_re_init_client_artnet},
      {1, 170, "", "", "127.0.0.2", &index_ask_reinit_SP_client},
      {2, 105, "", "", "", nullptr}, // "-"
      {2, 135, "", "", "", nullptr},
      {2, 170, "", "", "", nullptr},
      {0, 120, "", "", "", nullptr}, // between two columns
  };
  for (const Case& c : cases) {
    // Row and column offset share one number in a failure message: row 1 at offset 135 reads 1135.
    SCOPED_TRACE(c.row * 1000 + c.dx);
    // Without this the address and request left by one case would still be there for the next.
    SetUp();
    press(rx + c.dx, ry + 20 * c.row - 5, Box_IP_routing, rx, ry);
    EXPECT_STREQ(IP_artnet_IN, c.in);
    EXPECT_STREQ(IP_artnet_OUT, c.out);
    EXPECT_STREQ(IP_Stylopad, c.remote);
    // A null request stands for a press that must change nothing: no address, no confirmation, and
    // the click left untaken.
    EXPECT_EQ(index_ask_confirm.load(), c.request != nullptr);
    if (c.request) {
      EXPECT_TRUE(*c.request);
    }
    EXPECT_EQ(mouse_released.load(), c.request ? 1 : 0);
  }
  // the chosen address is marked in its colour
  std::strcpy(IP_Stylopad, "127.0.0.2");
  // The pointer is away from the rows, so this pass only paints. The other two addresses are empty
  // after the last case, which leaves one mark to count.
  press(0, 0, Box_IP_routing, rx, ry);
  int marks = 0;
  for (const auto& cmd : gfx::recorded().cmds)
    if (cmd.kind == gfx::Kind::Rect && cmd.w == 10 && cmd.color == CouleurBlind) marks++;
  EXPECT_EQ(marks, 1);
}

TEST_F(ArtnetWindows, AnAddressIsCutToItsField) {
  std::memset(IP_detected_dmxOUT[3], '1', ARTNET_ADDRESS_SIZE); // the whole line, no end
  // Row 3 is pressed at 20 * 3 - 5 below the origin. The copy must stop one character short of the
  // field to keep room for the terminator.
  press(rx + 105, ry + 60 - 5, Box_IP_routing, rx, ry);
  EXPECT_EQ(std::strlen(IP_artnet_IN), static_cast<size_t>(ARTNET_ADDRESS_SIZE - 1));
}

TEST_F(ArtnetWindows, UniverseFieldTakesTheTypedNumber) {
  const struct {
    const char* typed;
    int universe;
    const char* status;
  } cases[] = {{"5", 5, ""}, {"15", 15, ""}, {"16", 0, "Universe must be from 0 to 15"}, {"0", 0, ""}};
  // Universes run from 0 to 15, so 15 passes and 16 gives 0 with a message. The typed entry is
  // emptied in both cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    set_typed_entry_text(c.typed);
    press(ax + 160, ay + 30, do_artnet_affect_config, ax, ay);
    EXPECT_EQ(select_artnet_to_listen, c.universe);
    EXPECT_STREQ(string_Last_Order, c.status);
    EXPECT_EQ(numeric_postext, 0);
  }
  // another window's focus: the box only paints
  window_focus_id = WINDOW_PATCH;
  set_typed_entry_text("7");
  press(ax + 160, ay + 30, do_artnet_affect_config, ax, ay);
  EXPECT_EQ(select_artnet_to_listen, 0);
}

TEST_F(ArtnetWindows, AffectToDockArmsTheDockMode) {
  index_do_affect_net_to_dock = false;
  index_do_dock = false;
  press(ax + 50, ay + 25, do_artnet_affect_config, ax, ay);
  EXPECT_TRUE(index_do_affect_net_to_dock);
  EXPECT_TRUE(index_do_dock);
  // The second press undoes the first: both flags rise together and fall together.
  press(ax + 50, ay + 25, do_artnet_affect_config, ax, ay);
  EXPECT_FALSE(index_do_affect_net_to_dock);
  EXPECT_FALSE(index_do_dock);
}

TEST_F(ArtnetWindows, UniverseLights) {
  const int x = 680, y = 160;
  // The output's light needs both flags, the output wanted and the interface open.
  do_DMX_out[DMX_KIND_ARTNET] = true;
  index_init_dmx_ok[DMX_KIND_ARTNET] = true;
  Univers = 3;
  index_do_light_diode_artnet = false;
  gfx::recorder_clear();
  artnet_universe_lights(x, y);
  auto l = lit(x);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].first, 3);
  EXPECT_EQ(l[0].second, CouleurGreen.WithAlpha(alpha_blinker));
  alpha_blinker = 0.25f; // the output's light blinks with the blink phase
  gfx::recorder_clear();
  artnet_universe_lights(x, y);
  EXPECT_EQ(lit(x)[0].second, CouleurGreen.WithAlpha(0.25f));

  incoming_universe = 7;
  index_do_light_diode_artnet = true;
  index_init_dmx_ok[DMX_KIND_ARTNET] = false; // wanted, not open
  gfx::recorder_clear();
  artnet_universe_lights(x, y);
  l = lit(x);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].first, 7);
  EXPECT_EQ(l[0].second, CouleurFader.WithAlpha(alpha_blinker));
  // Painting the light consumes the flag, so the pass that follows draws no filled circle until
  // another packet raises it.
  EXPECT_FALSE(index_do_light_diode_artnet);
  gfx::recorder_clear();
  artnet_universe_lights(x, y); // once per packet
  EXPECT_TRUE(lit(x).empty());
  EXPECT_EQ(gfx::count_kind(gfx::recorded(), gfx::Kind::CircleOutline), 16);

  incoming_universe = 16; // the 17th received universe has no light
  index_do_light_diode_artnet = true;
  gfx::recorder_clear();
  artnet_universe_lights(x, y);
  EXPECT_TRUE(lit(x).empty());
  // TearDown does not restore this one, so the test does it itself.
  do_DMX_out[DMX_KIND_ARTNET] = false;
}

TEST_F(ArtnetWindows, ReplyWindowListsNodesUnderAnEmptyFirstLine) {
  for (auto& line : PollReplyIs) line[0] = '\0';
  std::strcpy(PollReplyIs[1], "node one");
  std::strcpy(PollReplyIs[2], "node two");
  gfx::recorder_clear();
  show_artpoll_reply(485, 110);
  const gfx::DrawList& l = gfx::recorded();
  ASSERT_NE(gfx::find_text(l, "ARTPOLLREPLY from ( up to 16 devices ):"), nullptr);
  const gfx::DrawCmd* one = gfx::find_text(l, "node one");
  const gfx::DrawCmd* two = gfx::find_text(l, "node two");
  ASSERT_TRUE(one && two);
  // Entry i is drawn at y + 40 + 10 * i: entry 1 at 160 and entry 2 at 170 for a window at y =
  // 110.
  EXPECT_EQ(one->y, 110 + 50);
  EXPECT_EQ(two->y, 110 + 60);
  int texts = 0;
  for (const auto& c : l.cmds) texts += c.kind == gfx::Kind::Text;
  // The heading and two nodes make three; the empty entries add no text command.
  EXPECT_EQ(texts, 3);
  for (auto& line : PollReplyIs) line[0] = '\0';
}

} // namespace
