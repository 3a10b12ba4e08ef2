// The confirmation window: questions from the request flags and their parameters, what OK runs,
// the local operations on the owners' tables, the refusals, and the life cycle through the real
// tenth tick, mouse callback, click dispatch and painter (recording back end, no timer).
#include "ui/ui_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"
#include "platform/window/window.h"
#include "core/tables/remote.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "windows/shell/frame.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"

namespace {

// Puts text into the typed entry as if an operator had keyed it in. The entry is emptied first, so
// nothing from an earlier case survives behind a shorter text. There is no bound check, so the
// text must fit into numeric; the longest one used here has 24 digits.
void type(const char* text) {
  reset_numeric_entry();
  const size_t n = std::strlen(text);
  // Only the characters are copied, without the terminating zero. The length travels in
  // numeric_postext: "12.5" leaves it at 4, and "" leaves it at 0, the same as nothing typed.
  std::memcpy(numeric, text, n);
  numeric_postext = static_cast<int>(n);
}

// A program folder of its own for the operations that write or read files (saves/, user/ and
// the import_export sub-folders); mondirectory points at it while it lives.
class TempProgramFolder {
 public:
  // Builds the folder tree first and redirects mondirectory last. The path is given a trailing
  // slash there because the program's folders are found by appending their names to it. The object
  // must outlive every operation of the test that touches files.
  TempProgramFolder() {
    namespace fs = std::filesystem;
    // The process number keeps test processes running side by side apart, and this counter keeps
    // apart the folders that several tests create within one process.
    static int n = 0;
    dir = fs::temp_directory_path() / ("olux_confirm_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    // create_directories also makes missing parents, so dir itself and import_export appear on the
    // way to their sub-folders.
    for (const char* sub : {"saves", "user", "import_export/ascii", "import_export/pdf", "import_export/morv"})
      fs::create_directories(dir / sub);
    // The whole array is kept, not just the string in it, so the destructor can put back exactly
    // the bytes that were there.
    std::memcpy(saved_, mondirectory, sizeof saved_);
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir.c_str());
  }
  // Gives mondirectory its old value before the tree is deleted, so the global never names a
  // folder that is already gone.
  ~TempProgramFolder() {
    std::memcpy(mondirectory, saved_, sizeof saved_);
    std::filesystem::remove_all(dir);
  }
  // A copy would restore mondirectory and delete the same tree a second time, while the first
  // object still relies on both.
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;
  // Public because the tests build the paths of expected and prepared files from it.
  std::filesystem::path dir;

 private:
  char saved_[sizeof mondirectory];
};

// Shared ground for the tests. A request consists of its own flag, its parameters and
// index_ask_confirm. question() and operations_confirmation() can be exercised without any window,
// while request() and click_dialog() go through the tick, the mouse callback and the paint.
class Confirm : public uitest::Frame {
 protected:
  // Brings the globals that requests, questions and windows depend on to a known state.
  // Table-driven tests call it again before each case, so it has to stay repeatable without a
  // TearDown in between, and a case must set its parameters after it, never before.
  void SetUp() override {
    uitest::Frame::SetUp();
    reset_window_opened_indexes();
    window_focus_id = 0;
    previous_window_focus_id = 0;
    nbre_fenetre_actives = 0;
    mouse_button = 0;
    mouse_released = 1;
    im_moving_a_window = false;
    expert_mode = 0;
    // The window's top left corner. Click points and expected drawing positions are written from
    // it: 300 + 275, 300 + 75 is on OK, 300 + 145, 300 + 75 is on ESC.
    XConfirm = YConfirm = 300;
    // Must be down before the tick on the next line, which would otherwise take a request left by
    // an earlier test as a new one and open the window.
    index_ask_confirm = false;
    dixiemes_de_secondes(); // settle the opening edge
    reset_indexs_confirmation();
    reset_index_actions();
    reset_numeric_entry();
    index_blind = false;
    // The memory tables are indexed by ten times the memory number: index 125 is Mem 12.5, index
    // 30 is Mem 3.0.
    std::fill(std::begin(MemoiresExistantes), std::end(MemoiresExistantes), false);
    std::fill(std::begin(Links_Memoires), std::end(Links_Memoires), false);
    // With the stage, the preset and the neighbouring memories at 0, a question can only name a
    // memory that the case itself has set or typed.
    position_onstage = position_preset = mem_before_one = other_mem_in_loop = 0;
    fader_selected_for_record = dock_selected_for_record = 0;
    string_Last_Order[0] = '\0';
  }
  // Takes the request down before the base fixture cleans up, and drops expert mode, since a test
  // that stops at a failed ASSERT leaves both as they were.
  void TearDown() override {
    index_ask_confirm = false;
    reset_indexs_confirmation();
    expert_mode = 0;
    uitest::Frame::TearDown();
  }
  // Takes memories in tenths, so exist({20}) creates Mem 2.0. It only adds; memories from earlier
  // calls stay until SetUp empties the table.
  static void exist(std::initializer_list<int> memories) {
    for (int m : memories) MemoiresExistantes[m] = true;
  }
  static std::string question() {
    // Emptied first so that a request without a question reads as "" and not as the text of the
    // previous case. Several rows of the question table depend on this.
    string_confirmation[0] = '\0';
    entetes_confirmation();
    return string_confirmation;
  }
  // A request as a requester raises it, then the tenth tick that opens the window.
  static void request(bool& flag) {
    // Both flags stand before the tick runs: the specific one says what to ask, index_ask_confirm
    // says that something is to be asked.
    flag = true;
    index_ask_confirm = true;
    dixiemes_de_secondes();
  }
  // A left press at (x, y) through the mouse callback, then one paint of the dialog.
  static void click_dialog(int x, int y) {
    // The position has to be in place before the button goes down, and the paint must come while
    // it is down, since the paint is what answers the press. Afterwards the pointer is parked at
    // 5000, 5000, far outside the window, so that a later paint meets neither a hover nor a press.
    ui_mouse_override(true, x, y);
    my_callback(MOUSE_HOOK_LEFT_DOWN);
    fenetre_confirm();
    my_callback(MOUSE_HOOK_LEFT_UP);
    ui_mouse_override(true, 5000, 5000);
  }
  // The state that must follow any answer, whether OK, ESC or a key: no flag standing, no request,
  // no window, no text. The argument names the route in a failure message.
  static void expect_idle(const char* after) {
    EXPECT_FALSE(confirmation_request_is_set()) << after;
    EXPECT_FALSE(index_ask_confirm) << after;
    EXPECT_FALSE(window_is_open(WINDOW_CONFIRM)) << after;
    EXPECT_STREQ(string_confirmation, "") << after;
  }
};

// ---- Questions ----

TEST_F(Confirm, EveryQuestionIsWrittenFromItsParameters) {
  // A row sets flags and parameters and gives the exact text expected, blanks included. An empty
  // text means that this choice of parameters has no question.
  struct Case {
    std::function<void()> set;
    const char* question;
  };
  // Memories are held in tenths and shown with one decimal, so 15 reads as 1.5. Most indexes count
  // from 0 and are shown one higher: fader 2 and dock 1 read as "Fader 3 Dock 2". A typed memory
  // goes before the stage or the preset. The last row raises two flags at once to show that one
  // question is chosen by the order of the rows, not by the order in which the flags were set.
  const Case cases[] = {
      {[] { type("12.5"), index_do_delete_mem = true; }, "Delete Mem 12.5?"},
      {[] { position_onstage = 30, index_do_delete_mem = true; }, "Delete Mem 3.0?"},
      {[] { position_preset = 40, index_blind = true, index_do_delete_mem = true; }, "Delete Mem 4.0?"},
      {[] { exist({10, 20, 30, 40, 50}), position_preset = 30, index_do_create_mem = true; },
       "Add a Memory to CueList  ?"},
      {[] { exist({10, 20}), type("7"), index_do_create_mem_plus_faders = true; }, "Create Mem 7.0 ?"},
      {[] { exist({10, 20}), type("2"), index_do_create_mem = true; }, "Sure to Over-Record Mem 2.0 ?"},
      {[] { position_onstage = 15, index_do_overecord_mem_plus_faders = true; }, "OverRecord Mem 1.5 plus faders ?"},
      {[] { CTRLC_mem_to_copy = 20, type("8"), index_copy_mem_in = true; }, "Create Mem 8.0 from Mem 2.0 ?"},
      {[] { exist({30}), CTRLC_mem_to_copy = 20, type("3"), index_copy_mem_in = true; },
       "! Replace Mem 3.0 by Mem 2.0 ?"},
      {[] { mem_before_one = 20, index_do_link_membefore = true; }, "Link Mem 2.0 ?"},
      {[] { position_preset = 20, Links_Memoires[20] = true, index_do_link_memonpreset = true; }, "Unlink Mem 2.0 ?"},
      {[] { fader_selected_for_record = 2, dock_selected_for_record = 1, index_do_record_on_faders = true; },
       "Record in Fader 3 Dock 2 ?"},
      {[] { type("4.5"), fader_selected_for_record = 2, dock_selected_for_record = 1, index_do_record_on_faders = true; },
       "Store in Fader 3 Dock 2 Mem 4.5 ?"},
      {[] { index_do_modify_on_faders = true; }, "Modify in Fader 1 Dock 1  ?"},
      {[] { dock_color_selected = 0, couleur_to_affect = 2, index_do_affect_color_trichro = true; },
       "Affect As BLUE for Color Preset 1  ?"},
      {[] { dock_roi_selected = 2, tracking_dock_selected = 1, index_do_affect_roi = true; },
       "Affect To ROI   3  in 2 ?"},
      {[] { position_preset = 40, index_blind = true, index_do_overrecord_mem = true; }, "Over Record 4.0 (Blind) ?"},
      {[] { mem_to_resurrect = 125, index_do_resurrect_mem = true; }, "Resurect Mem 12.5 ?"},
      {[] { std::strcpy(importfile_name, "show.asc"), index_export_choice = 0, index_do_export = true; },
       "Export ASCII as show.asc ?"},
      {[] { std::strcpy(importfile_name, "show.pdf"), index_export_choice = 3, index_do_export = true; },
       "Export pdf as show.pdf ?"},
      {[] { index_export_choice = 1, index_do_export = true; }, ""},
      {[] { std::strcpy(importfile_name, "x"), index_export_choice = 0, index_do_import = true; },
       "Import x as ASCII ?"},
      {[] { std::strcpy(importfile_name, "x"), index_export_choice = 1, index_do_import = true; },
       "Import x (morvenal folder)?"},
      {[] { std::strcpy(importfile_name, "x"), index_export_choice = 2, index_do_import = true; },
       "Import x  as ALQ ?"},
      {[] { index_export_choice = 3, index_do_import = true; }, ""},
      {[] { type("band"), index_do_ask_call_audio_folder = true; }, "Use in /audio, folder band ?"},
      {[] { audio_type_for_dock_affectation_is = 1, player_to_affect_to_dock = 1, index_do_audio_to_dock = true; },
       "Affect PlayerPan 2 to Fader 1 Dock1  ?"},
      {[] { wizard_amplitude_is_global = true, index_do_wizard_ch = true; }, "Do Wizard CH Action on ALL memories ?"},
      {[] { wizard_amplitude_is_global = false, wizard_from_mem = 10, wizard_to_mem = 35, index_do_wizard_mem = true; },
       "Do Wizard MEM from Mem 1.0 to Mem 3.5 ?"},
      {[] { multiple_direct_chan = true, index_do_record_direct_ch = true; },
       "Affect x12 Direct Channel to Fader 1 dock 1 ?"},
      {[] { curve_asked_for_fader = 16, index_ask_curv_to_fader = true; }, "Affect to Fader 1 Curve 16 ?"},
      {[] { RemoxaPageis = 0, RemoxaPageToCopyIn = 2, index_ask_remoxa_copyPage = 1; }, "Copy RemoxaPage 1 in Page 3?"},
      {[] { index_ask_remoxa_copyPage = 2; }, ""},
      {[] { editing_GUI_type_Remoxa = 0, index_ask_Remoxa_selectiv_clear = true; },
       "Clear selectively: FAMILY NO EDITABLE !!!"},
      {[] { editing_GUI_type_Remoxa = 3, RemoxaPageis = 1, index_ask_Remoxa_selectiv_clear = true; },
       "Clear selectively Strings in RemoxaPage 2?"},
      {[] { editing_GUI_type_Remoxa = 4, RemoxaPageis = 1, index_ask_Remoxa_selectiv_clear = true; },
       "Clear selectively Tracking Zones in RemoxaPage 2?"},
      {[] { editing_GUI_type_Remoxa = 7, index_ask_Remoxa_selectiv_clear = true; }, "Wrong case"},
      {[] { grid_to_clear = 1, step_grid_to_clear = 2, destination_grid_for_copy = 3, destination_step_for_copy = 4,
            index_for_copy_grid = true; },
       "Copy Grid 2 Step 3 in Grid 4 Step 5?"},
      {[] { grid_to_clear = 1, step_grid_to_clear = 2, from_gridstep_to = 9, destination_grid_for_copy = 3,
            destination_step_for_copy = 4, index_grid_tostep_or_not = true, index_for_copy_grid = true; },
       "Copy Grid 2 from Step 3 to 10 in Grid 4 Step 5?"},
      {[] { index_mem_to_be_affected_by_gpl = 15, gpl1_affect_step_to_mem = 3,
            index_do_affect_step_gridplayer_to_mem = true; },
       "Affect to Mem 1.5 Step 3 in GridPl.1?"},
      {[] { plot_layer_selected = 2, index_ask_delete_symbols_on_calc = true; }, "Clear Plot layer 3? "},
      {[] { index_menus_lighting_plot = 0, index_ask_general_clear_on_plot = true; }, "Clear Plot BACKGROUND ? "},
      {[] { index_menus_lighting_plot = 2, index_ask_general_clear_on_plot = true; }, "Clear Plot SYMBOLS? "},
      {[] { index_menus_lighting_plot = 3, index_ask_general_clear_on_plot = true; }, "Clear Plot LEGEND? "},
      {[] { index_menus_lighting_plot = 4, index_ask_general_clear_on_plot = true; }, ""},
      {[] { channel_view_is = 4, index_ask_report_selection_of_view = true; },
       "REPORT Selected CH to Channel View 5 ? "},
      {[] { index_banger_to_copy_in = 4, index_ask_clear_banger = true; }, "Clear Banger 5 ?"},
      {[] { index_affect_wave_to_dock = true; }, "Affect WAVE Buffer to Fader 1 Dock 1 ? "},
      {[] { index_do_quit_without_save = true; }, "Quit Ombrelux without save ?"},
      {[] { index_do_clear_dock = true, index_do_delete_mem = true, position_onstage = 10; }, "Delete Mem 1.0?"},
  };
  // Asking does not lower any flag, so each case has to start from a full reset; otherwise the
  // flag of an earlier row could win over the one under test.
  for (const Case& c : cases) {
    reset_indexs_confirmation();
    reset_numeric_entry();
    SetUp();
    c.set();
    EXPECT_EQ(question(), c.question);
  }
}

// Asks and then runs each build, so that the question and the operation are held to the same
// verdict: a source the question refuses must not be built from either.
TEST_F(Confirm, AViewBuildAsksForItsSourceAndRefusesAFaderOutsideOneToFortyEight) {
  struct Case {
    bool all;
    // As the questions show, 1 takes the typed memory and 2 the typed fader, while 0 names no
    // source. With all set, the typed entry plays no part and 0 stands for memories and faders
    // together.
    int behaviour;
    const char* typed;
    const char* question;
  } cases[] = {
      {false, 1, "2", "Build Channel View 3 from Mem 2.0 ? "},
      {false, 1, "9", "Mem 9.0 doesn't exist ! "},
      {false, 2, "12", "Build Channel View 3 from Fader 12 ? "},
      {false, 2, "48", "Build Channel View 3 from Fader 48 ? "},
      {false, 2, "0", "Fader number must be between 1 and 48 ! "},
      {false, 2, "49", "Fader number must be between 1 and 48 ! "},
      {false, 2, "999999999999999999999999", "Fader number must be between 1 and 48 ! "},
      {false, 0, "", ""},
      {true, 0, "", "Build Channel View 3 from ALL mems and faders? "},
      {true, 1, "", "Build Channel View 3 from ALL mems ? "},
      {true, 2, "", "Build Channel View 3 from ALL Faders ? "},
  };
  for (const Case& c : cases) {
    SetUp();
    // Mem 2.0 is the only one that exists, which makes "2" a valid source and "9" a missing one.
    exist({20});
    type(c.typed);
    channel_view_is = 2;
    channel_view_mode_builder[2] = c.all;
    channel_view_type_of_behaviour[2] = c.behaviour;
    // A marker. A build rewrites the name of the view, so the name tells afterwards whether one
    // took place.
    std::snprintf(channel_view_Name[2], sizeof channel_view_Name[2], "untouched");
    index_ask_build_view = true;
    // channel_view_is is 2 and shows as 3. The fader number, in contrast, is shown as typed: 48 is
    // the last one accepted, 0 and 49 are the first ones refused, and the 24-digit number must be
    // refused as well instead of wrapping into the range.
    EXPECT_EQ(question(), c.question) << c.typed;
    operations_confirmation();
    // The expected question decides what to expect of the operation: a text beginning with "Build"
    // means the view was built, while a refusal or an empty text means its name is still the
    // marker.
    if (std::strncmp(c.question, "Build", 5) == 0) EXPECT_STRNE(channel_view_Name[2], "untouched") << c.typed;
    else EXPECT_STREQ(channel_view_Name[2], "untouched") << c.typed;
    // The builder's settings go back to their defaults in both cases, so a refused build does not
    // leave its choice standing for the next one.
    EXPECT_EQ(channel_view_type_of_behaviour[2], 0);
    EXPECT_FALSE(channel_view_mode_builder[2]);
  }
}

// ---- What OK runs ----

TEST_F(Confirm, CreateWithNothingTypedTakesTheFirstFreeWholeMemoryFromThePreset) {
  // The preset is at 3.0, and 4.0 and 5.0 after it are taken, so the first free whole memory is
  // 6.0, at index 60.
  exist({10, 20, 30, 40, 50});
  position_preset = 30;
  index_do_create_mem = true;
  EXPECT_EQ(question(), "Add a Memory to CueList  ?");
  operations_confirmation();
  EXPECT_TRUE(MemoiresExistantes[60]);
  EXPECT_EQ(numeric_postext, 0);

  SetUp();
  // Fills each whole memory from 3.0 to 999.0, leaving 1.0 and 2.0 free below the preset. The
  // search does not turn back to them: it ends on 0.0, and since that one exists too, the question
  // becomes an over-record.
  for (int n = 3; n <= 999; n++) MemoiresExistantes[n * 10] = true;
  MemoiresExistantes[0] = true;
  position_preset = 30;
  index_do_create_mem = true;
  EXPECT_EQ(question(), "Sure to Over-Record Mem 0.0 ?");
}

TEST_F(Confirm, TypedMemoriesAreCheckedAndCopyingKeepsItsBounds) {
  // A 24-digit entry is refused by the memory store and changes nothing.
  type("999999999999999999999999");
  // The typed number is too large for any integer type in use, yet it must end as a plain "greater
  // than 1000" refusal and not as some wrapped memory number.
  index_do_delete_mem = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, "a Mem to be deleted > to 1000");
  type("-3");
  index_do_create_mem = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, "a Mem can't be < to 0");
  // Counts the whole table, since a badly converted number could have created a memory at an index
  // nobody would think of checking.
  EXPECT_EQ(std::count(std::begin(MemoiresExistantes), std::end(MemoiresExistantes), true), 0);

  exist({20});
  CTRLC_mem_to_copy = 20;
  // The two values lie on either side of the bound: 999.8 becomes index 9998 and is written, 999.9
  // becomes 9999 and is not. Either way the typed entry is emptied.
  for (const char* t : {"999.9", "999.8"}) {
    type(t);
    index_copy_mem_in = true;
    operations_confirmation();
  }
  EXPECT_FALSE(MemoiresExistantes[9999]) << "999.9 is never a copy target";
  EXPECT_TRUE(MemoiresExistantes[9998]);
  EXPECT_EQ(numeric_postext, 0);
}

TEST_F(Confirm, LinksFreezeBangersCurvesAndLockPresetsAreDoneOnTheOwnersTables) {
  // Links: the stage memory's link toggles; the other memory changes the sequence only when it
  // is the one after the stage.
  position_onstage = 40;
  // Lowered first, so that finding it up afterwards proves that this confirmation raised it.
  someone_changed_in_sequences = false;
  index_do_link_memonstage = true;
  operations_confirmation();
  EXPECT_TRUE(Links_Memoires[40]);
  EXPECT_TRUE(someone_changed_in_sequences);
  // Memory 7.0 is not the one after the stage, which is 5.0, so its link changes while the running
  // sequence does not need to be prepared again.
  other_mem_in_loop = 70, mem_after_one = 50, someone_changed_in_sequences = false;
  index_do_link_memother = true;
  operations_confirmation();
  EXPECT_TRUE(Links_Memoires[70]);
  EXPECT_FALSE(someone_changed_in_sequences);

  // Freeze holds the higher of the cue list and the faders; unfreezing gives it to the stage.
  std::fill(std::begin(Selected_Channel), std::end(Selected_Channel), false);
  // The same request freezes and unfreezes depending on these tables, so they have to be empty for
  // the first confirmation to be a freeze.
  reset_freeze_tables();
  Selected_Channel[5] = true;
  // The cue list gives 100 and the faders 180, so 180 is the level to hold. bufferSaisie starts at
  // 0, which means the 180 found there after the release can only have come from the frozen level.
  bufferSequenciel[5] = 100, bufferFaders[5] = 180, bufferSaisie[5] = 0;
  bufferSequenciel[6] = 90;
  index_do_freeze = true;
  operations_confirmation();
  EXPECT_EQ(freeze_array[5], 1);
  EXPECT_EQ(freeze_state[5], 180);
  EXPECT_EQ(freeze_array[6], 0) << "unselected channels are untouched";
  index_do_freeze = true;
  operations_confirmation();
  EXPECT_EQ(freeze_array[5], 0);
  EXPECT_EQ(bufferSaisie[5], 180);
  Selected_Channel[5] = false;

  // Bangers of memories, and a banger number outside the table.
  position_preset = 30, affect_banger_number = 7, Banger_Memoire[30] = 0;
  // The typed 5 is a decoy: the banger comes from affect_banger_number and the memory from the
  // preset, so 7 is stored for Mem 3.0.
  type("5");
  index_do_banger_memonpreset = true;
  operations_confirmation();
  EXPECT_EQ(Banger_Memoire[30], 7);
  EXPECT_STREQ(string_Last_Order, ">> Attributed banger 7 to memory 3.0");
  // A number outside the table must leave the earlier assignment of 7 alone and be named in the
  // status line.
  affect_banger_number = 200;
  index_do_banger_memonpreset = true;
  operations_confirmation();
  EXPECT_EQ(Banger_Memoire[30], 7);
  EXPECT_STREQ(string_Last_Order, ">> Banger 200 does not exist");

  // The curve is shown as typed, 1..16, and stored one less.
  fader_selected_for_record = 2, curve_asked_for_fader = 16, FaderCurves[2] = 0;
  index_ask_curv_to_fader = true;
  operations_confirmation();
  EXPECT_EQ(FaderCurves[2], 15);
  EXPECT_STREQ(string_Last_Order, ">> Affected curve 16 to Fader 3");
  // The first curve number above the range. Stored one less it would be 16, so the 15 from the
  // previous step must survive.
  curve_asked_for_fader = 17;
  index_ask_curv_to_fader = true;
  operations_confirmation();
  EXPECT_EQ(FaderCurves[2], 15);

  // Lock preset clear.
  lock_preset_selected_for_record = 2;
  // Three tables hold a lock preset per fader. All of them are set at the same fader, so that the
  // sum checked below is 0 only when each has been cleared.
  FaderLocked_Preset[2][7] = StateOfFaderBeforeLock_Preset[2][7] = LockFader_is_FullLevel_Preset[2][7] = 1;
  master_lock_preset[2] = 8;
  index_main_clear = true;
  index_do_clear_lock_preset = true;
  operations_confirmation();
  EXPECT_EQ(FaderLocked_Preset[2][7] + StateOfFaderBeforeLock_Preset[2][7] + LockFader_is_FullLevel_Preset[2][7], 0);
  EXPECT_EQ(master_lock_preset[2], 0);
  EXPECT_FALSE(index_main_clear);
}

TEST_F(Confirm, GridPlayerDocksStepsViewsAndPlanLayers) {
  // These are table indexes counted from 0, not the numbers an operator sees. The dock starts as
  // DOCK_EMPTY, so its new type can only come from the confirmation.
  fader_selected_for_record = 3, dock_selected_for_record = 1, gridplayer_to_affect_is = 2;
  DockTypeIs[3][1] = DOCK_EMPTY;
  index_do_affect_grid_to_fader = true;
  operations_confirmation();
  EXPECT_EQ(DockTypeIs[3][1], DOCK_GRID_PLAYER);
  EXPECT_EQ(faders_dock_grid_affectation[3][1], 2);
  EXPECT_EQ(gridplayer_to_affect_is, -1) << "the resets clear the grid parameters";

  // The step is a number counted from 1 and is stored one less: step 3 becomes 2. The parameter
  // then returns to 0, so it cannot slip into the next request.
  index_mem_to_be_affected_by_gpl = 15, gpl1_affect_step_to_mem = 3;
  index_do_affect_step_gridplayer_to_mem = true;
  operations_confirmation();
  EXPECT_EQ(set_from_seq_gridplayer1_next_step[15], 2);
  EXPECT_EQ(gpl1_affect_step_to_mem, 0);

  channel_view_is = 3;
  Channel_View_MODE[3] = false;
  index_ask_record_selection_of_view = true;
  operations_confirmation();
  EXPECT_TRUE(Channel_View_MODE[3]);
  // Given again so that the second request does not lean on what the first one left in the
  // parameter.
  channel_view_is = 3;
  index_ask_clear_selection_of_view = true;
  operations_confirmation();
  EXPECT_FALSE(Channel_View_MODE[3]);

  // Symbols clear all four layers.
  for (int l = 0; l < NB_PLOT_LAYERS; l++) nbre_symbols_on_plot[l] = 5;
  // Choice 2 is SYMBOLS, as in the table of questions. It works on the whole plot, unlike the
  // per-layer clear, which goes by plot_layer_selected.
  index_menus_lighting_plot = 2;
  index_ask_general_clear_on_plot = true;
  operations_confirmation();
  for (int l = 0; l < NB_PLOT_LAYERS; l++) EXPECT_EQ(nbre_symbols_on_plot[l], 0) << l;
}

// Each row puts one index outside its table while the others stay valid, so the refusal can be
// traced to that index. The step row uses grid 0 and the track row chaser 0 for this reason. The
// status shows the index plus one: 48 is named as Fader 49, -999 as Banger -998.
TEST_F(Confirm, IndexesOutOfTheirTablesRunNothingAndSaySo) {
  struct Case {
    std::function<void()> set;
    const char* status;
  } cases[] = {
      {[] { fader_selected_for_record = 48, index_do_clear_dock = true; }, ">> Fader 49 Dock 1 does not exist"},
      {[] { dock_selected_for_record = -1, index_do_record_on_faders = true; }, ">> Fader 1 Dock 0 does not exist"},
      {[] { grid_to_clear = 128, index_clear_a_grid = true; }, ">> Grid 129 does not exist"},
      {[] { grid_to_clear = 0, step_grid_to_clear = 1024, index_clear_a_grid_step = true; }, ">> Step 1025 does not exist"},
      {[] { chaser_selected_for_record = 200, index_do_clear_track = true; }, ">> Chaser 201 does not exist"},
      {[] { chaser_selected_for_record = 0, track_selected_for_record = 24, index_do_dock_track = true; },
       ">> Track 25 does not exist"},
      {[] { index_banger_to_copy_in = -999, index_ask_clear_banger = true; }, ">> Banger -998 does not exist"},
      {[] { RemoxaPageis = 8, index_ask_clear_Remoxapage = true; }, ">> Remoxa Page 9 does not exist"},
      {[] { channel_view_is = 16, index_ask_modify_selection_of_view = true; }, ">> Channel View 17 does not exist"},
      {[] { plot_layer_selected = 4, index_ask_delete_symbols_on_calc = true; }, ">> Plot layer 5 does not exist"},
      {[] { player_to_affect_to_dock = 999, index_do_audio_to_dock = true; }, ">> Player 1000 does not exist"},
      {[] { tracking_dock_to_clean = 6, index_do_clear_my_video_preset = true; }, ">> Video Preset 7 does not exist"},
      {[] { lock_preset_selected_for_record = 8, index_do_clear_lock_preset = true; }, ">> Lock Preset 9 does not exist"},
      {[] { xyrelativ_preset = 999, index_ask_clear_preset_relativ = true; }, ">> XY preset 1000 does not exist"},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set();
    // Run without asking first, which shows that the bounds are checked by the operation itself
    // and do not depend on the question having been written.
    operations_confirmation();
    EXPECT_STREQ(string_Last_Order, c.status);
    // A refused request is over as well; were its flag to stay up, it would be asked again or run
    // with the next one.
    EXPECT_FALSE(confirmation_request_is_set());
  }
}

TEST_F(Confirm, TheAudioFolderIsOneEntryOfTheAudioFolder) {
  // A known value to compare with: a refused name must leave the current folder as it is.
  std::strcpy(audio_folder, "demo");
  // One name for each way out of a plain entry: the parent folder, an absolute path, a backslash,
  // and a leading dot.
  for (const char* refused : {"..", "/etc", "a\\b", ".hidden"}) {
    type(refused);
    index_do_ask_call_audio_folder = true;
    operations_confirmation();
    EXPECT_STREQ(audio_folder, "demo") << refused;
    EXPECT_EQ(std::string(string_Last_Order), std::string(">> Audio folder refused: ") + refused);
  }
  type("band two");
  index_do_ask_call_audio_folder = true;
  operations_confirmation();
  EXPECT_STREQ(audio_folder, "band") << "the name ends at its first blank";
  // Index 5 would hold the "t" of "two" had the rest of the entry been copied along. It holds a
  // blank, so only "band" and its terminating zero were taken over.
  EXPECT_EQ(audio_folder[5], ' ');
  EXPECT_FALSE(index_type);
}

TEST_F(Confirm, ExportsImportsAndLoadsReportWhatTheirOperationReturns) {
  // Choice 0 is ASCII. With isASCII down, the file is turned away for its type before any export
  // is tried, hence a status different from that of a failed export.
  index_export_choice = 0;
  std::strcpy(importfile_name, "tour.asc");
  isASCII = false;
  index_do_export = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, ">>This file is not an ASCII type file (.ASC) !");

  // No exporter is built in yet: it fails, and the dialog never says done.
  isASCII = true;
  // Lowered so that the check below shows the failure itself opening the report.
  index_show_save_load_report = false;
  index_do_export = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, ">>ASCII export failed: see the report");
  EXPECT_TRUE(index_show_save_load_report);
  EXPECT_TRUE(there_is_an_error_on_save_load);
  EXPECT_STREQ(importfile_name, "tour.asc") << "kept for another try";

  // Choice 2 is the ALQ import. It uses the name kept from the export that failed just before.
  index_export_choice = 2;
  isAlq = true;
  index_do_import = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, ">>Alq import failed: see the report");
  // The text about where the show came from may only change after a successful load.
  EXPECT_STRNE(my_show_is_coming_from, "Loaded from ASCII ALQ tour.asc");

  // A show name with no show behind it loads nothing, and the save window closes.
  exist({10});
  // The save window is opened so that its closing can be observed; it has to close even though the
  // load finds nothing.
  add_a_window(WINDOW_SAVE);
  std::strcpy(savefile_name, "no_such_show");
  index_do_loadshow = true;
  operations_confirmation();
  EXPECT_STREQ(string_Last_Order, ">> Show not found: no_such_show");
  EXPECT_TRUE(MemoiresExistantes[10]) << "the show in memory is kept";
  EXPECT_FALSE(window_is_open(WINDOW_SAVE));
  EXPECT_FALSE(index_menu_save);
}

// The PDF export goes on after the confirmation, on its own thread: the save window is done
// with it at once, and its end says how it went.
TEST_F(Confirm, APdfExportSaysDoneOnceWrittenAndReportsAFailure) {
  namespace fs = std::filesystem;
  const TempProgramFolder folder;
  const fs::path& dir = folder.dir;
  // One export from the request to the end of its thread, used for both the success and the
  // failure. Everything the operation reads is set again on each call, because the first run
  // empties the file name.
  const auto export_as_pdf = [] {
    std::strcpy(importfile_name, "tour.pdf");
    index_export_choice = 3;
    isPdf = true;
    index_do_export = true;
    // Emptied so that the text read after the wait belongs to this export and not to the one
    // before.
    string_Last_Order[0] = '\0';
    {
      // Held for the confirmation only. The block ends before the wait below, so this thread does
      // not sit on the tables while the export is running.
      std::lock_guard<std::mutex> pass(tables_lock); // as the paint pass that met OK
      operations_confirmation();
    }
    // The name is gone as soon as the confirmation returns, whatever the export comes to later. A
    // failed ASCII export, by contrast, keeps it.
    EXPECT_STREQ(importfile_name, "");
    while (pdf_export_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The export no longer running is not enough to read its results; the join guarantees that
    // everything the thread wrote is visible here.
    stop_pdf_export(); // joins the finished thread
  };

  export_as_pdf();
  EXPECT_STREQ(string_Last_Order, ">>PDF export done");
  EXPECT_TRUE(fs::exists(dir / "import_export" / "pdf" / "tour.pdf"));

  // The file of the first run has to go, or its presence would hide that the second run wrote
  // nothing.
  fs::remove(dir / "import_export" / "pdf" / "tour.pdf");
  // A folder occupies the name of the temporary file, and a folder cannot be opened for writing as
  // a file.
  fs::create_directory(dir / "import_export" / "pdf" / ".tour.pdf.partial"); // the library cannot write
  index_show_save_load_report = false;
  export_as_pdf();
  // rfind with position 0 matches at the very beginning only, so this is a "starts with" test; the
  // rest of the message may vary.
  EXPECT_EQ(std::string(string_Last_Order).rfind("ERROR: error_no=", 0), 0u) << string_Last_Order;
  EXPECT_TRUE(index_show_save_load_report);
  EXPECT_TRUE(there_is_an_error_on_save_load);
  EXPECT_FALSE(fs::exists(dir / "import_export" / "pdf" / "tour.pdf"));
}

TEST_F(Confirm, OperationsFollowTheirOwnOrderWhereItDiffersFromTheQuestions) {
  // Row 4 is asked before row 5, row 5 runs before row 4.
  exist({20});
  // Both requests are fully usable, so the outcome depends on the order alone: the over-record
  // would act on Mem 2.0, the copy creates 6.0 from 2.0.
  CTRLC_mem_to_copy = 20, position_onstage = 20;
  type("6");
  index_do_overecord_mem_plus_faders = true;
  index_copy_mem_in = true;
  EXPECT_EQ(question(), "OverRecord Mem 2.0 plus faders ?");
  operations_confirmation();
  EXPECT_TRUE(MemoiresExistantes[60]) << "the copy ran";
  EXPECT_FALSE(confirmation_request_is_set()) << "both flags cleared";

  // Row 24 is asked before row 25, row 25 runs before row 24.
  mem_to_resurrect = 70;
  // Had the resurrection run, Mem 7.0 would exist afterwards. It does not, because the faders'
  // clear was the one to run.
  index_do_resurrect_mem = true;
  index_do_clear_on_faders = true;
  EXPECT_EQ(question(), "Resurect Mem 7.0 ?");
  operations_confirmation();
  EXPECT_FALSE(MemoiresExistantes[70]);
}

// ---- The window's life cycle ----

TEST_F(Confirm, OkRunsTheOperationAndGivesTheFocusBack) {
  // Gives the dialog a window to take the focus from, and so one to give it back to.
  add_a_window(WINDOW_TEMPLATE);
  position_onstage = 40;
  // The link does not use the typed entry; it is there only to show that OK empties it for any
  // operation.
  type("12");
  request(index_do_link_memonstage);
  ASSERT_TRUE(window_is_open(WINDOW_CONFIRM));
  EXPECT_EQ(window_focus_id, WINDOW_CONFIRM);
  EXPECT_EQ(previous_window_focus_id, WINDOW_TEMPLATE);

  fenetre_confirm(); // the pointer is away: a paint alone runs nothing
  EXPECT_STREQ(string_confirmation, "Link Mem 4.0 ?");
  click_dialog(350, 330); // inside the window, on no button
  // A press outside the dialog neither answers it nor closes it. The checks that follow cover both
  // presses together: no link, and the window still open.
  click_dialog(200, 200); // outside it: the dialog takes the press all the same
  EXPECT_FALSE(Links_Memoires[40]);
  EXPECT_TRUE(window_is_open(WINDOW_CONFIRM));

  click_dialog(300 + 275, 300 + 75);
  EXPECT_TRUE(Links_Memoires[40]);
  expect_idle("OK");
  EXPECT_EQ(window_focus_id, WINDOW_TEMPLATE);
  EXPECT_EQ(window_opened[0], WINDOW_TEMPLATE);
  EXPECT_EQ(numeric_postext, 0) << "OK always empties the typed entry";
}

// A delete asked for by its flag, confirmed by the OK button of the dialog the frame paints (the
// window table reaches window 911 through the command hook) or by Enter: the memory goes, the
// request and its flag go with it (the flags' clear is handed to core at start-up).
TEST_F(Confirm, ADeleteIsConfirmedByEnterAndByTheOkButton) {
  // Both routes have to end in the same state, so they share one body of checks. The pointer route
  // paints with main_actions_on_screen() and not with fenetre_confirm(), to prove that the frame
  // reaches the dialog.
  const struct {
    const char* route;
    void (*confirm)();
  } routes[] = {
      {"the OK button",
       [] {
         ui_mouse_override(true, 300 + 275, 300 + 75);
         my_callback(MOUSE_HOOK_LEFT_DOWN);
         main_actions_on_screen();
         my_callback(MOUSE_HOOK_LEFT_UP);
         ui_mouse_override(true, 5000, 5000);
       }},
      {"Enter", [] { confirmation_enter_key(); }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    // Created again for each route, since the previous one has deleted Mem 2.0.
    exist({10, 20});
    position_onstage = 20;
    request(index_do_delete_mem);
    ASSERT_TRUE(window_is_open(WINDOW_CONFIRM));
    index_do_create_mem = true; // a second request left standing: the reset clears it too
    r.confirm();
    EXPECT_FALSE(MemoiresExistantes[20]);
    EXPECT_TRUE(MemoiresExistantes[10]);
    EXPECT_STREQ(string_Last_Order, "Mem 2.0 deleted");
    EXPECT_FALSE(index_do_create_mem);
    expect_idle(r.route);
    // The request is down by now. This tick lets that be noticed, so the request of the next round
    // counts as a new one and opens the window again.
    dixiemes_de_secondes();
  }
}

TEST_F(Confirm, EscTheHandleAndTheEscKeyCancelWithNothingChanged) {
  add_a_window(WINDOW_TEMPLATE);
  position_onstage = 40;
  // Three ways out that take different paths: the ESC button is answered by the dialog's paint,
  // the handle by the general mouse handling, and the key by its own function without any paint.
  const std::function<void()> cancels[] = {
      [] { click_dialog(300 + 145, 300 + 75); },
      [] {
        ui_mouse_override(true, 300 + 20, 300 + 25);
        my_callback(MOUSE_HOOK_LEFT_DOWN);
        check_graphics_mouse_handling();
        my_callback(MOUSE_HOOK_LEFT_UP);
      },
      [] { confirmation_escape_key(); },
  };
  for (const auto& cancel : cancels) {
    request(index_do_link_memonstage);
    ASSERT_TRUE(window_is_open(WINDOW_CONFIRM));
    cancel();
    EXPECT_FALSE(Links_Memoires[40]);
    expect_idle("cancel");
    EXPECT_EQ(window_focus_id, WINDOW_TEMPLATE);
    EXPECT_EQ(window_opened[0], WINDOW_TEMPLATE);
    // The second slot must be empty: giving the focus back moves the window to the top and must
    // not enter it a second time.
    EXPECT_EQ(window_opened[1], 0);
    dixiemes_de_secondes();
  }
}

TEST_F(Confirm, EnterAndEscActBeforeTheWindowHasOpened) {
  add_a_window(WINDOW_TEMPLATE);
  position_onstage = 40;
  // Raised by hand instead of through request(), because no tick may run yet: the point is a key
  // that arrives between the request and the opening.
  index_do_link_memonstage = true;
  index_ask_confirm = true;
  // Returns true because it answered a request. With nothing pending it returns false, as checked
  // further down.
  EXPECT_TRUE(confirmation_enter_key());
  EXPECT_TRUE(Links_Memoires[40]);
  // The tick comes after the answer and must not open a window for a request that is already
  // settled.
  dixiemes_de_secondes();
  expect_idle("Enter");
  EXPECT_EQ(window_focus_id, WINDOW_TEMPLATE) << "the focus stays where it is";

  index_do_link_memonstage = true;
  index_ask_confirm = true;
  confirmation_escape_key();
  dixiemes_de_secondes();
  // The link is on from the first part, and running the request would toggle it off. Finding it
  // still on therefore proves that nothing ran.
  EXPECT_TRUE(Links_Memoires[40]) << "cancelled";
  expect_idle("ESC");
  EXPECT_FALSE(confirmation_enter_key()) << "nothing pending";

  // Enter on an open window.
  request(index_do_link_memonstage);
  EXPECT_TRUE(confirmation_enter_key());
  EXPECT_FALSE(Links_Memoires[40]);
  expect_idle("Enter on the window");
  EXPECT_EQ(window_focus_id, WINDOW_TEMPLATE);
}

TEST_F(Confirm, ExpertModeConfirmsOnTheFirstFrame) {
  add_a_window(WINDOW_TEMPLATE);
  position_onstage = 40;
  expert_mode = 1;
  request(index_do_link_memonstage);
  // The pointer is away and no button is down, so this single paint confirms on the strength of
  // expert_mode alone.
  fenetre_confirm();
  EXPECT_TRUE(Links_Memoires[40]);
  expect_idle("expert mode");
  EXPECT_EQ(window_focus_id, WINDOW_TEMPLATE);
}

TEST_F(Confirm, WithNoPreviousWindowNothingComesBackOnTheStack) {
  position_onstage = 40;
  request(index_do_link_memonstage);
  EXPECT_EQ(previous_window_focus_id, 0);
  click_dialog(300 + 145, 300 + 75); // ESC
  // Counting zeros across all slots shows an empty stack. A previous focus of 0 means "none" and
  // must not be put back as if it were a window.
  EXPECT_EQ(std::count(std::begin(window_opened), std::end(window_opened), 0), NB_WINDOW_SLOTS);
  request(index_do_link_memonstage);
  click_dialog(300 + 275, 300 + 75); // OK
  EXPECT_EQ(std::count(std::begin(window_opened), std::end(window_opened), 0), NB_WINDOW_SLOTS);
  EXPECT_EQ(window_focus_id, 0);
}

TEST_F(Confirm, AWindowClosedMeanwhileStaysClosed) {
  add_a_window(WINDOW_TEMPLATE);
  position_onstage = 40;
  request(index_do_link_memonstage);
  // The previous focus still names this window while the dialog is up, so the answer has to check
  // that it is open before giving the focus back.
  substract_a_window(WINDOW_TEMPLATE); // gone for good before the answer
  click_dialog(300 + 275, 300 + 75);
  EXPECT_TRUE(Links_Memoires[40]);
  EXPECT_FALSE(window_is_open(WINDOW_TEMPLATE));
  expect_idle("OK");
}

// The save window in CHOICE with the patch alone, as an operator leaves it before asking.
void choose_the_patch_alone() {
  // Both halves of the choice are needed: GLOBAL goes off, and the parts are emptied before the
  // one is set.
  index_save_global_is = false;
  std::fill(std::begin(specify_who_to_save_load), std::end(specify_who_to_save_load), false);
  specify_who_to_save_load[part_patch] = true;
}

// True only for the state of a fresh save window: GLOBAL on and each part flag set. One missing
// part is enough to make it false.
bool every_part_selected() {
  return index_save_global_is &&
         std::all_of(std::begin(specify_who_to_save_load), std::end(specify_who_to_save_load), [](bool f) { return f; });
}

// What the save window's buttons arm, with their parameters; the files an import reads.
struct SaveWindowRequest {
  // Names the request in failure messages.
  const char* what;
  // Points at the global request flag itself, so request() can raise it and a test can tell the
  // entries apart by address.
  bool* flag;
  // Runs after the save window is open and before the request. The folder it receives is the
  // temporary program folder, which only the import needs, to write the file it will read.
  void (*prepare)(const std::filesystem::path& dir);
};
// The order counts. Save comes before load so that the show "tour" exists when it is loaded, and
// the first three entries are the ones that the part choice test takes by index.
const SaveWindowRequest save_window_requests[] = {
    {"save", &index_do_saveshow, [](const std::filesystem::path&) { std::strcpy(savefile_name, "tour"); }},
    {"load", &index_do_loadshow, [](const std::filesystem::path&) { std::strcpy(savefile_name, "tour"); }},
    {"reset", &index_do_resetshow, [](const std::filesystem::path&) {}},
    {"import", &index_do_import,
     [](const std::filesystem::path& dir) {
       // Opened in binary mode so that the line ends reach the disk as written, carriage returns
       // included.
       FILE* f = std::fopen((dir / "import_export" / "ascii" / "in.asc").c_str(), "wb");
       std::fputs("IDENT 3.0\r\nCUE 4.5\r\nCHAN 1/Hff\r\nENDDATA\r\n", f);
       std::fclose(f);
       std::strcpy(importfile_name, "in.asc");
       index_export_choice = 0;
       isASCII = true;
     }},
    {"export", &index_do_export,
     [](const std::filesystem::path&) {
       std::strcpy(importfile_name, "out.asc");
       index_export_choice = 0;
       isASCII = true;
     }},
};

// OK or the ESC button: the save window comes back as at a fresh opening (GLOBAL, every part
// set, on top with the focus), also where the operation closed it (save, load) or the reset of
// the show emptied the window stack (import, reset).
TEST_F(Confirm, TheSaveWindowComesBackFreshAfterOkOrEsc) {
  const TempProgramFolder folder;
  struct Answer {
    const char* name;
    int x;
    // Tells whether the answer runs the operation, and so whether the status line must have
    // changed.
    bool runs;
  } answers[] = {{"OK", 300 + 275, true}, {"ESC", 300 + 145, false}};
  // The OK round comes first, so the files checked at the end stem from it; the ESC round goes
  // through the same five requests and must run none of them.
  for (const Answer& a : answers) {
    for (const SaveWindowRequest& r : save_window_requests) {
      const std::string at = std::string(r.what) + " then " + a.name;
      add_a_window(WINDOW_SAVE);
      r.prepare(folder.dir);
      // The reset gets all parts, windows included, because that is the case in which the window
      // stack is emptied under the dialog. The others start from a partial choice, so the return
      // to GLOBAL is visible.
      if (r.flag == &index_do_resetshow) set_all_saves_indexes_at(true); // the windows part too
      else choose_the_patch_alone();
      request(*r.flag);
      ASSERT_EQ(previous_window_focus_id, WINDOW_SAVE) << at;
      // A marker: an operation that ran overwrites it with its own report, a cancelled one leaves
      // it.
      std::strcpy(string_Last_Order, "before");
      click_dialog(a.x, 300 + 75);
      EXPECT_EQ(std::strcmp(string_Last_Order, "before") != 0, a.runs) << at << ": " << string_Last_Order;
      expect_idle(at.c_str());
      EXPECT_EQ(window_opened[0], WINDOW_SAVE) << at;
      EXPECT_EQ(window_focus_id, WINDOW_SAVE) << at;
      EXPECT_TRUE(index_menu_save) << at;
      EXPECT_TRUE(every_part_selected()) << at;
      dixiemes_de_secondes();
    }
  }
  EXPECT_TRUE(std::filesystem::exists(folder.dir / "import_export" / "ascii" / "out.asc"));
}

// A part choice serves the one operation it was confirmed for, whichever way it was confirmed:
// after it the selection is GLOBAL with every part flag set, so no later save leaves parts out.
TEST_F(Confirm, APartChoiceServesOnlyTheOperationItWasConfirmedFor) {
  const TempProgramFolder folder;
  // The three ways to confirm. They share one set of checks because the selection has to be reset
  // by the confirmation itself, not by one particular route.
  const std::function<void()> confirms[] = {
      [] { click_dialog(300 + 275, 300 + 75); },
      [] { confirmation_enter_key(); },
      [] {
        // Raised only around the paint, so that the next round is again answered by the route it
        // is meant to test.
        expert_mode = 1;
        fenetre_confirm();
        expert_mode = 0;
      },
  };
  const char* const routes[] = {"OK", "Enter", "expert mode"};
  for (int route = 0; route < 3; route++) {
    for (int op = 0; op < 3; op++) { // save, load, reset
      const SaveWindowRequest& r = save_window_requests[op];
      const std::string at = std::string(r.what) + " by " + routes[route];
      add_a_window(WINDOW_SAVE);
      r.prepare(folder.dir);
      choose_the_patch_alone();
      request(*r.flag);
      confirms[route]();
      expect_idle(at.c_str());
      EXPECT_TRUE(every_part_selected()) << at;
      dixiemes_de_secondes();
    }
  }
  // The choice did serve the save: the patch alone went to the named show.
  EXPECT_TRUE(std::filesystem::exists(folder.dir / "saves" / "tour" / "patch_channels.omx"));
  // The save ran with the patch alone, so the file for the memories must be absent. If the
  // selection had been reset before the save and not after it, this file would be there.
  EXPECT_FALSE(std::filesystem::exists(folder.dir / "saves" / "tour" / "memories.omx"));
}

TEST_F(Confirm, TwoContextsConfirmingOneRequestRunItOnce) {
  // Which of the two gets the lock first changes from run to run; many rounds make it likely that
  // both orders are met.
  for (int round = 0; round < 200; round++) {
    SetUp();
    exist({10});
    position_onstage = 10;
    request(index_do_delete_mem);
    ui_mouse_override(true, 300 + 275, 300 + 75);
    // The button is already down on OK before the thread starts, so both contexts are ready to
    // confirm and whichever is second must find the request gone. If the key wins, the paint still
    // comes with a press on OK and has to run nothing.
    my_callback(MOUSE_HOOK_LEFT_DOWN);
    // the key comes in the fast tick and the click in the paint pass: each holds the tables'
    // lock, as in the program
    std::thread enter([] {
      std::lock_guard<std::mutex> tables(tables_lock);
      confirmation_enter_key();
    });
    {
      std::lock_guard<std::mutex> tables(tables_lock);
      fenetre_confirm();
    }
    // Joined before the checks, because a failing ASSERT leaves the function, and destroying a
    // thread that is still joinable ends the program.
    enter.join();
    my_callback(MOUSE_HOOK_LEFT_UP);
    ASSERT_STREQ(string_Last_Order, "Mem 1.0 deleted") << "round " << round;
    ASSERT_FALSE(confirmation_request_is_set());
    ASSERT_FALSE(window_is_open(WINDOW_CONFIRM));
  }
}

// ---- The painter ----

TEST_F(Confirm, ThePainterDrawsTheFrameTheButtonsAndTheWrappedQuestion) {
  using uitest::same_colour;
  request(index_do_saveshow);
  // Set after the request and still part of the question, since the paint writes the text from the
  // current parameters.
  std::strcpy(savefile_name, "a rather long show name for the spring tour");
  // Fixed at a known value so that the colour of the blinking second fill can be compared exactly.
  alpha_blinker = 0.5f;
  ui_mouse_override(true, 300 + 275, 300 + 75); // over OK, no press
  fenetre_confirm();
  const gfx::DrawList& l = drawn();
  int frame_fills = 0;
  bool outline = false, ok_hover = false;
  for (const gfx::DrawCmd& c : l.cmds) {
    if (c.kind == gfx::Kind::Rect && c.x == 300 && c.y == 300 && c.w == 400 && c.h == 100 && c.roundness == 15) {
      // The frame is filled twice over the same rectangle, the background first and the blinking
      // tint second; frame_fills tells which of the two is being looked at.
      EXPECT_TRUE(frame_fills ? same_colour(c.color, CouleurBlind.WithAlpha(0.5f)) : same_colour(c.color, CouleurFond));
      ++frame_fills;
    }
    if (c.kind == gfx::Kind::RectOutline && c.x == 300 && c.y == 300 && c.w == 400)
      outline = same_colour(c.color, CouleurFader) && c.width == triple_epaisseur_ligne_fader;
    // The corner of the OK button lies 35 px left of and 15 px above the point under the pointer:
    // 575 - 35 is 540, and 375 - 15 is 360.
    if (c.kind == gfx::Kind::Rect && c.x == 540 && c.y == 360 && same_colour(c.color, CouleurFader)) ok_hover = true;
  }
  EXPECT_EQ(frame_fills, 2);
  EXPECT_TRUE(outline);
  EXPECT_TRUE(ok_hover);
  const gfx::DrawCmd* esc = gfx::find_text(l, "ESC");
  const gfx::DrawCmd* ok = gfx::find_text(l, "OK");
  ASSERT_TRUE(esc && ok);
  // The labels are placed from the window's corner: 300 + 128 for ESC, 300 + 263 for OK, both at
  // 300 + 78.
  EXPECT_EQ(esc->x, 428);
  EXPECT_EQ(esc->y, 378);
  EXPECT_EQ(ok->x, 563);
  EXPECT_EQ(ok->y, 378);

  // The question in lines no wider than 250 px, under each other, the last one not justified.
  std::string joined;
  // Pointers into the recorded list, in drawing order. They are good only until the recorder is
  // cleared for the second paint.
  std::vector<const gfx::DrawCmd*> lines;
  for (const gfx::DrawCmd& c : l.cmds)
    if (c.kind == gfx::Kind::Text && c.font == neuromoyen.font && c.size == neuromoyen.size) lines.push_back(&c);
  ASSERT_GE(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string_view t = l.text(*lines[i]);
    EXPECT_LE(neuromoyen.Width(t), 250.0f) << t;
    EXPECT_EQ(lines[i]->x, 410);
    // The first line is at 328, and each further one is 1.2 times the font size lower.
    EXPECT_FLOAT_EQ(lines[i]->y, 328 + neuromoyen.size * 1.2f * i);
    // The width is the one the line is stretched to. 250 justifies it, 0 leaves it at its natural
    // width, as the last line must be.
    EXPECT_EQ(lines[i]->w, i + 1 < lines.size() ? 250.0f : 0.0f);
    joined += (i ? " " : "") + std::string(t);
  }
  // Joined with single blanks the lines give the whole question again, so the wrapping lost no
  // word and repeated none.
  EXPECT_EQ(joined, "Save Show as a rather long show name for the spring tour ?");

  // A word wider than the window is cut, never drawn past it.
  gfx::recorder_clear();
  // Sixty letters without a blank offer no place to wrap, which forces the cut inside a word.
  std::memset(savefile_name, 'W', 60);
  savefile_name[60] = '\0';
  fenetre_confirm();
  for (const gfx::DrawCmd& c : drawn().cmds)
    if (c.kind == gfx::Kind::Text && c.font == neuromoyen.font) {
      EXPECT_LE(neuromoyen.Width(drawn().text(c)), 250.0f);
    }
}

TEST_F(Confirm, TheFramePaintsTheDialogWithItsHandle) {
  request(index_do_resetshow);
  main_actions_on_screen();
  EXPECT_TRUE(gfx::find_text(drawn(), "Reset the actual show in memory ?"));
  // The handle is recognised by its letter and its column together, as another text could also be
  // a single "M". It stands 35 px right of and 3 px below the point 20, 25 from the corner, where
  // the cancel test presses the handle.
  const gfx::DrawCmd* m = nullptr;
  for (const gfx::DrawCmd& c : drawn().cmds)
    if (c.kind == gfx::Kind::Text && drawn().text(c) == "M" && c.x == 300 + 20 + 35) m = &c;
  ASSERT_TRUE(m);
  EXPECT_EQ(m->y, 300 + 25 + 3);
}

} // namespace
