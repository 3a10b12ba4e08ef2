/*
 * Compiles a small C library at run time, points the Sunlite code at it and checks the commands
 * that reach it. The tests choose the library's answers through environment variables, then open,
 * send, receive or close through the interface manager or directly. Each command appends a line to
 * a log, so the expected strings fix both the order of the calls and their arguments. The
 * interface state is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "dmx/interface_manager.h"
#include "dmx/sunlite.h"
#include "dmx_test_util.h"

namespace {
// A stand-in for the vendor library, built by the test: every command is logged to a file,
// and the answers to "open" and "serial number" come from the environment.
const char FAKE_LIBRARY[] = R"(
#include <stdio.h>
#include <stdlib.h>
int DasUsbCommand(int command, int parameter, unsigned char* buffer) {
  FILE* f = fopen(getenv("FAKE_SUNLITE_LOG"), "a");
  if (f) {
    if (buffer) fprintf(f, "%d %d %d %d\n", command, parameter, buffer[0], buffer[511]);
    else fprintf(f, "%d %d\n", command, parameter);
    fclose(f);
  }
  switch (command) {
    case 9: return 3;
    case 1: return atoi(getenv("FAKE_SUNLITE_OPEN"));
    case 7: return 12;
    case 14: return atoi(getenv("FAKE_SUNLITE_SERIAL"));
    case 2: return 1;
    default: return 0;
  }
}
)";

struct Sunlite : ::testing::Test {
  ScratchFolder folder;
  std::string log;
  void SetUp() override {
    reset_dmx_state();
    folder.write("fake.c", FAKE_LIBRARY);
    std::string cc = "cc -shared -fPIC -o '" + folder.path + "/libfakesunlite.so' '" + folder.path + "/fake.c' 2>&1";
    if (system(cc.c_str()) != 0) GTEST_SKIP() << "no C compiler to build the stand-in library";
    snprintf(sunlite_library_name, sizeof sunlite_library_name, "%s/libfakesunlite.so", folder.path.c_str());
    log = folder.path + "/calls.txt";
    // The library runs inside this process and reads its environment at each command, so the
    // variables must be set before the first open.
    setenv("FAKE_SUNLITE_LOG", log.c_str(), 1);
    string_sunlite_is[0] = 0;
    index_is_siudi_8C = false;
  }
  void TearDown() override {
    Close_A_specific_dmx_interface(DMX_KIND_SUNLITE);
    snprintf(sunlite_library_name, sizeof sunlite_library_name, "DasHard2006.dll");
    reset_dmx_state();
  }
  std::string calls() {
    std::string c = folder.read("calls.txt");
    // Deleting the log makes each check cover only the commands since the previous one; the
    // library recreates it at its next command.
    remove(log.c_str());
    return c;
  }
};
} // namespace

TEST_F(Sunlite, OpenedOnlyWhenTheInterfaceAnswers) {
  struct Case {
    const char* open_result;
    bool open;
    // The 3 in the last status is the library's answer to command 9.
    const char* status;
  } cases[] = {
      {"1", true, "Sunlite open=Ok"},
      {"0", false, "Impossible to to open interface, is it PLUGGED ? Error: 0"},
      {"7", false, "Init Sunlite DLL version 3=Ok"}, // an answer that is neither: status left as it was
  };
  for (const auto& c : cases) {
    setenv("FAKE_SUNLITE_OPEN", c.open_result, 1);
    setenv("FAKE_SUNLITE_SERIAL", "1", 1);
    do_DMX_out[DMX_KIND_SUNLITE] = true;
    Init_A_specific_dmx_interface(DMX_KIND_SUNLITE);
    EXPECT_EQ(index_init_dmx_ok[DMX_KIND_SUNLITE], c.open) << c.open_result;
    EXPECT_STREQ(string_display_dmx_params, c.status) << c.open_result;
    // Version and serial number are asked for even when the open is refused; command 10 then
    // follows at once and the function pointer is cleared.
    EXPECT_EQ(calls(), c.open ? "9 0\n1 0\n7 0\n14 0\n" : "9 0\n1 0\n7 0\n14 0\n10 0\n") << c.open_result;
    EXPECT_EQ(dasusbcommand != nullptr, c.open);
    // The library logs buffer[0] and buffer[511], so 21 and 22 show that the 512 bytes sent start
    // at DmxBlock[1], not at index 0.
    DmxBlock[1] = 21;
    DmxBlock[512] = 22;
    SendData_to_interface();
    EXPECT_EQ(calls(), c.open ? "4 512 21 22\n" : "") << c.open_result;
    Close_A_specific_dmx_interface(DMX_KIND_SUNLITE);
    EXPECT_EQ(calls(), c.open ? "2 0\n10 0\n" : "") << c.open_result;
    EXPECT_STREQ(string_display_dmx_params, ">>Sunlite closed");
    close_sunlite(); // twice: nothing calls into the released library
    EXPECT_EQ(calls(), "");
  }
}

TEST_F(Sunlite, ModelFromTheSerialNumber) {
  struct Case {
    const char* serial;
    const char* model;
    bool siudi_8c;
  } cases[] = {
      {"200000", "SIDUI-8C interface", true},       {"150002", "SIDUI-8C interface", true},
      {"562200000", "SIDUI-5C interface", false},   {"61900000", "SIDUI-6C interface", false},
      {"150001", "", false},
  };
  setenv("FAKE_SUNLITE_OPEN", "1", 1);
  for (const auto& c : cases) {
    string_sunlite_is[0] = 0;
    index_is_siudi_8C = false;
    setenv("FAKE_SUNLITE_SERIAL", c.serial, 1);
    ASSERT_TRUE(open_sunlite());
    EXPECT_STREQ(string_sunlite_is, c.model) << c.serial;
    EXPECT_EQ(index_is_siudi_8C, c.siudi_8c) << c.serial;
    EXPECT_EQ(sunlite_serial_number, atoi(c.serial));
    EXPECT_EQ(sunlite_version_number, 12);
    close_sunlite();
  }
}

TEST_F(Sunlite, InputLandsAtSlotTwoOnwardsOnlyWhenAllowed) {
  setenv("FAKE_SUNLITE_OPEN", "1", 1);
  setenv("FAKE_SUNLITE_SERIAL", "1", 1);
  do_DMX_out[DMX_KIND_SUNLITE] = true;
  Init_A_specific_dmx_interface(DMX_KIND_SUNLITE);
  // The library never writes to the buffer it is given, so these 9s are still there when the input
  // is read.
  memset(dmxINsunlite, 9, sizeof dmxINsunlite);
  memset(dmxIN, 0, sizeof dmxIN);
  index_allow_sunlite_dmxIN = false;
  Receive_DMX_IN();
  EXPECT_EQ(dmxIN[2], 0);
  index_allow_sunlite_dmxIN = true;
  Receive_DMX_IN();
  EXPECT_EQ(dmxIN[1], 0);
  EXPECT_EQ(dmxIN[2], 9);
  EXPECT_EQ(dmxIN[512], 9);
  EXPECT_EQ(dmxIN[513], 0);
  // Both are globals that outlive the fixture, so they are put back for the tests that follow.
  index_allow_sunlite_dmxIN = false;
  memset(dmxINsunlite, 0, sizeof dmxINsunlite);
}
