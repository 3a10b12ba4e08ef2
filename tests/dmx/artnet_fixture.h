#pragma once
// A test of the Art-Net node: a scratch folder and a clean state, and both sides closed after.
#include <gtest/gtest.h>

#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "dmx_test_util.h"

struct ArtnetFixture : ::testing::Test {
  ScratchFolder folder;
  void SetUp() override {
    reset_dmx_state();
    reset_poll_list();
  }
  void TearDown() override {
    Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
    fermeture_serveur_artnet();
    reset_dmx_state();
  }
};
