#include <gtest/gtest.h>

#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "dmx_test_util.h"
#include "platform/net/udp.h"

namespace {
const char DMX_CONF_COMMENT[] =
    "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n";

struct Manager : ::testing::Test {
  ScratchFolder folder;
  void SetUp() override {
    reset_dmx_state();
    // No real device may be touched: point the USB Pro search at an empty folder.
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "%s/no-ports", folder.path.c_str());
    ScratchFolder::mkdir_p(enttec_pro_device_dir);
  }
  void TearDown() override {
    Close_dmx_interface();
    reset_dmx_state();
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "/dev/serial/by-id");
  }
};
} // namespace

TEST_F(Manager, ConfigFileByteForByte) {
  do_DMX_out[1] = true;
  Save_my_dmx_conf();
  EXPECT_EQ(folder.read("user/config_dmx.txt"), std::string(DMX_CONF_COMMENT) + "0 / 1 / 0 / 0 / 0 / 0 /\n");
  EXPECT_EQ(strlen(DMX_CONF_COMMENT), 96u);
  EXPECT_STREQ(string_Last_Order, ">>Saved DMX configuration");

  do_DMX_out[1] = false;
  EXPECT_EQ(load_dmx_conf(), 0);
  bool want[NB_DMX_KINDS] = {false, true, false, false, false, false};
  for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_EQ(do_DMX_out[k], want[k]) << k;
}

TEST_F(Manager, ConfigFileBadOrMissingLeavesEveryOutputOff) {
  struct Case {
    const char* content; // nullptr: no file
    int result;
  } cases[] = {
      {nullptr, 1},
      {"", 1},
      {"#comment only\n", 1},
      {"#c\n1 / 1 / x / 1 / 1 / 1 /\n", 1},
      {"#c\n1 / 1 /\n", 1},
  };
  for (const auto& c : cases) {
    remove((folder.path + "/user/config_dmx.txt").c_str());
    if (c.content) folder.write("user/config_dmx.txt", c.content);
    for (auto& f : do_DMX_out) f = true;
    EXPECT_EQ(load_dmx_conf(), c.result) << (c.content ? c.content : "(none)");
    for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_FALSE(do_DMX_out[k]) << k;
  }
  Init_dmx_interface(); // nothing wanted: nothing opened
  for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_FALSE(index_init_dmx_ok[k]);
}

TEST_F(Manager, SavedOnlyWhenWritten) {
  snprintf(mondirectory, sizeof mondirectory, "%s/missing-folder/", folder.path.c_str());
  Save_my_dmx_conf();
  EXPECT_STRNE(string_Last_Order, ">>Saved DMX configuration");
  EXPECT_STREQ(string_Last_Order, ">>DMX configuration NOT saved: cannot write user/config_dmx.txt");
}

TEST_F(Manager, StartOpensTheOutputsTheFileWants) {
  UdpPeer node("127.0.0.1");
  folder.write("user/config_dmx.txt", std::string(DMX_CONF_COMMENT) + "0 / 1 / 0 / 1 / 0 / 0 /\n");
  ASSERT_EQ(load_dmx_conf(), 0);
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  clientport_artnet = node.port;
  Init_dmx_interface();
  EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_PRO]); // no port in the search folder
  EXPECT_STREQ(string_display_dmx_params, "Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_SUNLITE]);
  Close_dmx_interface();
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  EXPECT_STREQ(string_Last_Order, ">>Closed Art-Net Client");
}

TEST_F(Manager, SelectTogglesWantAndOpen) {
  UdpPeer node("127.0.0.1");
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  clientport_artnet = node.port;
  SelectDmxDevice(DMX_KIND_ARTNET);
  EXPECT_TRUE(do_DMX_out[DMX_KIND_ARTNET]);
  EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  SelectDmxDevice(DMX_KIND_ARTNET);
  EXPECT_FALSE(do_DMX_out[DMX_KIND_ARTNET]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  SelectDmxDevice(-1); // out of the table: nothing
  SelectDmxDevice(NB_DMX_KINDS);
  EXPECT_EQ(folder.read("user/config_dmx.txt"), ""); // only SAVE CFG writes the file
}

TEST_F(Manager, VendorLibraryMissingOrWithoutItsEntryPoint) {
  struct Case {
    const char* library;
    const char* status;
  } cases[] = {
      {"DasHard2006.dll", "Impossible to load sunlite DLL"},
      {"", "Impossible to load sunlite DLL"},
      {"libm.so.6", "Impossible to Get ProcAdress DASHARD"},
  };
  for (const auto& c : cases) {
    snprintf(sunlite_library_name, sizeof sunlite_library_name, "%s", c.library);
    SelectDmxDevice(DMX_KIND_SUNLITE);
    EXPECT_TRUE(do_DMX_out[DMX_KIND_SUNLITE]);
    EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_SUNLITE]) << c.library;
    EXPECT_STREQ(string_display_dmx_params, c.status) << c.library;
    SendData_to_interface(); // skipped, no call into a missing library
    Receive_DMX_IN();
    SelectDmxDevice(DMX_KIND_SUNLITE);
    SelectDmxDevice(DMX_KIND_SUNLITE); // off, on and off again
    SelectDmxDevice(DMX_KIND_SUNLITE);
    EXPECT_STREQ(string_display_dmx_params, ">>Sunlite closed");
  }
  snprintf(sunlite_library_name, sizeof sunlite_library_name, "DasHard2006.dll");
}
