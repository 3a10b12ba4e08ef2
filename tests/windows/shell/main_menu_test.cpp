// The main menu 916 and command_button_logical by synthetic mouse, clicking where the painter
// drew each button: window toggles, the exclusive action modes, MIDI learn, the direct channel
// cycle, MIDI mute, AutoClose, and the help page opened through a stand-in xdg-open.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "ui/keyboard_fixture.h"
#include "ui/labels.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "windows/shell/main_menu.h"
#include "core/status.h"
#include "core/ticks.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

namespace {

constexpr int X = 300, Y = 200;

void menu_pass(PassMode mode) {
  Panel p = panel_pass(WINDOW_MAIN_MENU, x_mainmenu, y_mainmenu, mode);
  main_menu_pass(p);
}

class Menu : public uitest::Keyboard {
 protected:
  void SetUp() override {
    uitest::Keyboard::SetUp();
    x_mainmenu = X;
    y_mainmenu = Y;
    add_a_window(WINDOW_MAIN_MENU);
    istyp = 4;
    ischan = 3;
    ispitch = 44;
  }
  void TearDown() override {
    Midi_Faders_Affectation_Type = 0;
    index_midi_mute = false;
    for (bool& armed : is_raccrochage_midi_remote) armed = false;
    uitest::Keyboard::TearDown();
  }
  // Where the menu painter printed a button's label: inside that button.
  std::pair<int, int> button(const char* label) {
    gfx::recorder_clear();
    menu_pass(PassMode::painting);
    const gfx::DrawCmd* c = gfx::find_text(drawn(), label);
    EXPECT_NE(c, nullptr) << label;
    return c ? std::pair{static_cast<int>(c->x) + 2, static_cast<int>(c->y) - 2} : std::pair{0, 0};
  }
  static void press_at(int x, int y) {
    ui_mouse_override(true, x, y);
    mouse_button = 1;
    mouse_released = 0;
  }
  // A press as the click dispatch serves it: the focused window's logic.
  void click(const char* label) {
    const auto [x, y] = button(label);
    press_at(x, y);
    window_focus_id = WINDOW_MAIN_MENU;
    menu_pass(PassMode::clicking);
  }
  // A command button of the channel menu bar, as its logic places it.
  static void bar_button(int dx, int midi_id, int command) {
    press_at(dx + 10, 10);
    window_focus_id = 0;
    command_button_logical(dx, 1, 0, "", "", midi_id, command);
  }
};

TEST_F(Menu, OpeningCommandClosesTheMenuAndTheSecondClickClosesTheWindow) {
  click("CUELIST");
  EXPECT_TRUE(index_window_sequentiel);
  EXPECT_FALSE(index_show_main_menu);
  EXPECT_EQ(window_focus_id, WINDOW_SEQUENCE);
  EXPECT_EQ(mouse_released, 1);
  add_a_window(WINDOW_MAIN_MENU);
  click("CUELIST");
  EXPECT_FALSE(index_window_sequentiel);
  EXPECT_TRUE(index_show_main_menu);
  int32_t stack[NB_WINDOW_SLOTS];
  window_stack_copy(stack);
  EXPECT_EQ(stack[0], WINDOW_MAIN_MENU);
}

TEST_F(Menu, EveryWindowButtonTogglesItsWindow) {
  const struct {
    const char* label;
    const bool* flag;
  } buttons[] = {{"TIME", &index_time}, {"PATCH", &index_patch_window}, {"FADERS", &index_show_faders},
                 {"N-Pad", &index_visual_pad}, {"Track.Vid.", &index_video_window},
                 {"AUDIO PL.", &index_show_audio_window}, {"BANGER", &index_show_banger_window}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.label);
    add_a_window(WINDOW_MAIN_MENU);
    click(b.label);
    EXPECT_TRUE(*b.flag);
    add_a_window(WINDOW_MAIN_MENU);
    click(b.label);
    EXPECT_FALSE(*b.flag);
  }
}

TEST_F(Menu, ConfirmationCommandsOnlyAskAndKeepTheMenu) {
  click("QUIT");
  EXPECT_TRUE(index_do_quit_with_save && index_ask_confirm);
  EXPECT_TRUE(index_show_main_menu);
  EXPECT_FALSE(index_quit);
  reset_indexs_confirmation();
  click("Freeze");
  EXPECT_TRUE(index_do_freeze);
}

TEST_F(Menu, NameSwitchesTypingModeAndEmptiesTheEntry) {
  set_typed_entry_text("12");
  click("NAME");
  EXPECT_TRUE(index_type);
  EXPECT_EQ(numeric_postext, 0);
}

TEST_F(Menu, AutoCloseSwitch) {
  index_text_auto_close = false;
  press_at(X + 345, Y + 15);
  window_focus_id = WINDOW_MAIN_MENU;
  menu_pass(PassMode::clicking);
  EXPECT_TRUE(index_text_auto_close);
  EXPECT_EQ(mouse_released, 1);
  index_text_auto_close = false;
}

TEST_F(Menu, AButtonActsOnlyWithItsFocusAndAFreshClick) {
  const auto [x, y] = button("TIME");
  press_at(x, y);
  window_focus_id = WINDOW_FADERS; // a window over the button took the press
  command_button_logical(X + 10, Y + 75, 0, "TIME", "", 748, 1);
  EXPECT_FALSE(index_time);
  window_focus_id = WINDOW_MAIN_MENU;
  mouse_released = 1;
  command_button_logical(X + 10, Y + 75, 0, "TIME", "", 748, 1);
  EXPECT_FALSE(index_time);
}

TEST_F(Menu, InMidiLearnAClickAssignsAndRunsNothingButTheLearnButtonCycles) {
  Midi_Faders_Affectation_Type = 1;
  Midi_Faders_Affectation_Mode = 0;
  index_midi_affectation_autoclose = false;
  index_midi_auto_desaffect = 0;
  click("PATCH");
  EXPECT_FALSE(index_patch_window);
  EXPECT_EQ(miditable[1][1331], 3);
  EXPECT_EQ(miditable[2][1331], 44);
  bar_button(620, 1625, 106);
  EXPECT_EQ(Midi_Faders_Affectation_Type, 2);
  bar_button(620, 1625, 106);
  EXPECT_EQ(Midi_Faders_Affectation_Type, 0);
}

TEST_F(Menu, ActionModesAreExclusive) {
  bar_button(830, 743, 102);
  EXPECT_TRUE(index_do_dock);
  bar_button(830, 743, 102);
  EXPECT_FALSE(index_do_dock);
  bar_button(830, 743, 102);
  index_affect_time = true;
  bar_button(900, 744, 103);
  EXPECT_FALSE(index_do_dock);
  EXPECT_FALSE(index_affect_time);
  EXPECT_TRUE(index_do_modify);
}

TEST_F(Menu, DirectChannelCyclesOffOneTwelveOffAndCancelsPendingRequests) {
  const bool want[][2] = {{true, false}, {true, true}, {false, false}};
  for (const auto& w : want) {
    index_do_delete_mem = true;
    index_ask_confirm = true;
    bar_button(340, 1333, 111);
    EXPECT_EQ(index_direct_chan, w[0]);
    EXPECT_EQ(multiple_direct_chan, w[1]);
    EXPECT_EQ(index_do_dock, w[0]);
  }
  EXPECT_FALSE(index_do_delete_mem); // the first and last steps cleared the requests
}

TEST_F(Menu, MidiMuteArmsAndClearsCatchUpOnEveryControl) {
  is_raccrochage_midi_remote[5] = true; // a control already caught
  bar_button(690, 1277, 107);
  EXPECT_TRUE(index_midi_mute);
  EXPECT_EQ(std::string(string_Last_Order), ">>Midi IN muted");
  for (int id = 0; id < NB_MIDI_CONTROLS; id++) ASSERT_TRUE(is_raccrochage_midi_remote[id]) << id;
  bar_button(690, 1277, 107);
  EXPECT_FALSE(index_midi_mute);
  EXPECT_EQ(std::string(string_Last_Order), ">>Midi IN un-muted");
  for (int id = 0; id < NB_MIDI_CONTROLS; id++) ASSERT_FALSE(is_raccrochage_midi_remote[id]) << id;
}

TEST_F(Menu, HipassAndInspectAndTheMenusButton) {
  bar_button(480, 1542, 113);
  EXPECT_TRUE(index_do_hipass);
  EXPECT_TRUE(index_inspekt);
  bar_button(480, 1542, 113);
  EXPECT_FALSE(index_do_hipass || index_inspekt);
  bar_button(1110, 1626, 108);
  EXPECT_FALSE(index_show_main_menu);
  bar_button(1110, 1626, 108);
  EXPECT_TRUE(index_show_main_menu);
}

TEST_F(Menu, EveryLabelEndsInsideItsButton) {
  gfx::recorder_clear();
  menu_pass(PassMode::painting);
  EXPECT_NE(gfx::find_text(drawn(), "Remoxa Builder"), nullptr);
  EXPECT_EQ(uitest::labels_past_their_boxes(drawn()), std::vector<std::string>{});
  // "MY WINDOW" touched its button's edge; the smallest face is the last resort ("Remoxa Builder")
  EXPECT_EQ(uitest::labels_near_their_outlines(drawn(), 3),
            std::vector<std::string>{});
}

TEST_F(Menu, HelpOpensTheSetPageWithXdgOpenAndNoShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("olux_help_" + std::to_string(getpid()));
  fs::create_directories(dir / "bin");
  const fs::path record = dir / "argv.txt";
  {
    std::ofstream opener(dir / "bin" / "xdg-open");
    opener << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record.string() << ".tmp\nmv "
           << record.string() << ".tmp " << record.string() << "\n";
  }
  fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir / "bin").string() + ":" + saved_path).c_str(), 1);
  char saved_dir[sizeof mondirectory];
  std::memcpy(saved_dir, mondirectory, sizeof saved_dir);
  const fs::path saved_cwd = fs::current_path();
  fs::current_path(dir); // where a shell reading the folder's name would leave its X

  // The run folder's page wherever the console is installed: its path percent-encoded, one
  // argument, nothing run but the opener.
  struct Case {
    const char* folder;
    const char* setting;
    const char* address; // after file://<dir>/
  } cases[] = {
      {"run", "doc/export/introduction.htm", "run/doc/export/introduction.htm"},
      {"run a", "doc/export/introduction.htm", "run%20a/doc/export/introduction.htm"},
      {"run $(touch X)", "doc/export/introduction.htm", "run%20%24%28touch%20X%29/doc/export/introduction.htm"},
      {"it's \"q\" `touch X`", "doc/x.htm", "it%27s%20%22q%22%20%60touch%20X%60/doc/x.htm"},
      {"run", "doc/export/introduction.htm;rm -rf /", "run/doc/export/introduction.htm%3Brm"},
      {"caf\xc3\xa9 #1?", "a%b.htm", "caf%C3%A9%20%231%3F/a%25b.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path run = dir / c.folder;
    fs::create_directories(run / "user");
    std::ofstream(run / "user" / "config_help.txt") << "#arguments: help page\n" << c.setting << "\n";
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", run.c_str());
    fs::remove(record);
    fs::remove(run / "log_file.txt"); // two cases share a folder: only this case's end counts
    add_a_window(WINDOW_MAIN_MENU);
    click("Help");
    EXPECT_FALSE(index_show_main_menu);
    EXPECT_FALSE(index_call_help);
    for (int i = 0; i < 500 && !fs::exists(record); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string arg, extra;
    std::getline(in, arg);
    EXPECT_EQ(arg, "file://" + dir.string() + "/" + c.address);
    EXPECT_FALSE(std::getline(in, extra)); // one argument: the address as it stands
    EXPECT_FALSE(fs::exists(dir / "X"));
    EXPECT_FALSE(fs::exists(run / "X"));
    // the opener's end told in this run folder's log, before the next case moves the folder
    const auto told = [&] {
      std::ifstream log(run / "log_file.txt");
      return std::string(std::istreambuf_iterator<char>(log), {}).find("Help page opened: ") != std::string::npos;
    };
    for (int i = 0; i < 500 && !told(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(told());
    std::lock_guard tables(tables_lock); // the reaper told it under this lock: it is done with the folder
  }

  // An address the setting gives is checked as it stands.
  for (const char* refused : {"-o://x", "ftp://host/page", "file://a\x01b", "file:///a%20b\x7f"}) {
    std::ofstream(dir / "run" / "user" / "config_help.txt") << "#arguments: help page\n" << refused << "\n";
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", (dir / "run").c_str());
    string_Last_Order[0] = '\0';
    EXPECT_FALSE(open_help_page()) << refused; // never an option of the opener, only web and file pages
    EXPECT_NE(std::string(string_Last_Order).find("user/config_help.txt"), std::string::npos);
  }
  std::ofstream(dir / "run" / "user" / "config_help.txt") << "#arguments: help page\nhttps://example.org/a?b=1#c\n";
  EXPECT_EQ(help_page_address(), "https://example.org/a?b=1#c");

  fs::current_path(saved_cwd);
  setenv("PATH", saved_path.c_str(), 1);
  std::memcpy(mondirectory, saved_dir, sizeof saved_dir);
  fs::remove_all(dir);
}

// Help on a machine whose opener is missing, cannot run or fails at once: the status line and
// log_file.txt say which program and which page, and no opener is taken for started.
TEST_F(Menu, HelpSaysWhenThePageCannotBeOpened) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("olux_help_fail_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path run = dir / "run";
  fs::create_directories(run / "user");
  fs::create_directories(dir / "empty");
  fs::create_directories(dir / "failing");
  fs::create_directories(dir / "unrunnable");
  std::ofstream(run / "user" / "config_help.txt") << "#arguments: help page\ndoc/export/introduction.htm\n";
  std::ofstream(dir / "failing" / "xdg-open") << "#!/bin/sh\nexit 3\n";
  fs::permissions(dir / "failing" / "xdg-open", fs::perms::owner_all);
  std::ofstream(dir / "unrunnable" / "xdg-open") << "not a program\n"; // no execute bit
  const std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  char saved_dir[sizeof mondirectory];
  std::memcpy(saved_dir, mondirectory, sizeof saved_dir);
  std::snprintf(mondirectory, sizeof mondirectory, "%s/", run.c_str());
  const std::string page = run.string() + "/doc/export/introduction.htm";
  const auto log = [&] {
    std::ifstream in(run / "log_file.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  struct Case {
    const char* path_dir;
    bool started;
    const char* why;
  } cases[] = {
      {"empty", false, "xdg-open not found"},
      {"unrunnable", false, "xdg-open could not be started"},
      {"failing", true, "xdg-open failed (exit status 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path_dir);
    setenv("PATH", (dir / c.path_dir).c_str(), 1);
    fs::remove(run / "log_file.txt");
    string_Last_Order[0] = '\0';
    add_a_window(WINDOW_MAIN_MENU);
    EXPECT_EQ(open_help_page(), c.started);
    if (c.started) // told by the opener's reaper once it has ended
      for (int i = 0; i < 500 && log().empty(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string status;
    {
      std::lock_guard tables(tables_lock); // as a painter reads it
      status = string_Last_Order;
    }
    EXPECT_NE(status.find(c.why), std::string::npos) << status;
    EXPECT_NE(status.find(", page "), std::string::npos) << status;
    EXPECT_NE(status.find("/introduction.htm"), std::string::npos) << status; // fitted, the file's name kept
    const std::string logged = log();
    EXPECT_NE(logged.find(c.why), std::string::npos) << logged;
    EXPECT_NE(logged.find(page), std::string::npos) << logged;
  }

  // an opener that succeeds after one that failed: the status line says the page was opened;
  // what the opener prints goes to the log, not to the terminal
  std::ofstream(dir / "failing" / "xdg-open") << "#!/bin/sh\necho opener out; echo opener err >&2; exit 0\n";
  setenv("PATH", (dir / "failing").c_str(), 1);
  fs::remove(run / "log_file.txt");
  EXPECT_TRUE(open_help_page());
  const auto told = [&](const std::string& text) {
    for (int i = 0; i < 500 && log().find(text) == std::string::npos; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard tables(tables_lock);
    return std::string(string_Last_Order);
  };
  EXPECT_EQ(told("Help page opened: "), ">> Help: page opened, doc/export/introduction.htm");
  EXPECT_NE(log().find("Help page opened: " + page), std::string::npos) << log();
  EXPECT_NE(log().find("opener out\n"), std::string::npos) << log();
  EXPECT_NE(log().find("opener err\n"), std::string::npos) << log();

  // a page whose path would run under the Grand Master fader: its end is shown, whole in the log
  const std::string deep = "doc/" + std::string(60, 'd') + "/introduction.htm";
  fs::create_directories(run / "doc" / std::string(60, 'd'));
  std::ofstream(run / "user" / "config_help.txt") << "#arguments: help page\n" << deep << "\n";
  fs::remove(run / "log_file.txt");
  EXPECT_TRUE(open_help_page());
  const std::string status = told("Help page opened: ");
  EXPECT_LE(petitchiffrerouge.Width(status), 360) << status; // left of the Grand Master fader
  EXPECT_EQ(status.rfind(">> Help: page opened, ...", 0), 0u) << status;
  EXPECT_EQ(status.substr(status.size() - 17), "/introduction.htm") << status;
  EXPECT_NE(log().find("Help page opened: " + run.string() + "/" + deep), std::string::npos) << log();

  setenv("PATH", saved_path.c_str(), 1);
  std::memcpy(mondirectory, saved_dir, sizeof saved_dir);
  fs::remove_all(dir);
}

} // namespace
