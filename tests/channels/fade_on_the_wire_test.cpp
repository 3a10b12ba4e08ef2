// A fade measured where the audience sees it: the ArtDmx datagrams sent on loopback, one per
// engine tick, follow the split formula to the tick.
#include <gtest/gtest.h>

#include "app/merge.h"
#include "core/patch.h"
#include "cue_fixture.h"
#include "dmx/artnet.h"
#include "dmx/dmx_test_util.h"
#include "dmx/interface_manager.h"

namespace {

constexpr int ARTDMX_DATA = 18; // slot 1 of the universe

class FadeOnTheWire : public CueList {
  protected:
    UdpPeer node{"127.0.0.1"};
    void SetUp() override {
        CueList::SetUp();
        ASSERT_GE(node.fd, 0);
        std::snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
        clientport_artnet = node.port;
        Univers = 0;
        // A plain merge: cue list on, faders silent, straight patch, linear curve 0.
        for (int& on : core_do_calculations)
            on = 0;
        core_do_calculations[1] = 1;
        niveauGMaster = 255;
        go_channel_is = pause_channel_is = 0;
        index_patch_overide = false;
        std::memset(freeze_array, 0, sizeof freeze_array);
        reset_grand_master_exclusion_tables();
        for (int d = 0; d < NB_CHANNEL_ROWS; d++) {
            Patch[d] = d;
            curves[d] = 0;
        }
        build_default_curve(0);
        do_DMX_out[DMX_KIND_ARTNET] = true;
        Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
        ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]) << string_Last_Order;
        while (!node.receive(100).empty()) {
        } // the poll an opening output sends
    }
    void TearDown() override {
        Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
        do_DMX_out[DMX_KIND_ARTNET] = false;
    }
    // One tick: the cue list, the whole merge, one ArtDmx; returns the datagram.
    std::vector<uint8_t> tick_on_the_wire() {
        engine_tick();
        Merger();
        artnet_dmx_sender().send(DmxFrame{DmxBlock, Univers});
        return node.receive(2000);
    }
};

} // namespace

TEST_F(FadeOnTheWire, EveryTickFollowsTheSplitFormula) {
    for (int gm : {255, 128}) {
        fresh_cue_list();
        niveauGMaster = gm;
        make_memory(10, 0, 0, 2, 0, 2);
        make_memory(20, 0, 0.2f, 2, 0, 1);
        Memoires[10][1] = 255;
        Memoires[20][1] = 0; // falls in 1 s
        Memoires[10][2] = 0;
        Memoires[20][2] = 255; // rises in 2 s after 0.2 s
        Memoires[10][3] = 90;
        Memoires[20][3] = 90; // holds
        Memoires[10][4] = 200;
        Memoires[20][4] = 60;
        Memoires[10][512] = 10;
        Memoires[20][512] = 250;
        put_on_stage(10);
        do_go_function();
        float up = 0, down = 255;
        int ticks_seen = 0;
        for (int n = 1; n <= 200; n++) {
            auto frame = tick_on_the_wire();
            ASSERT_EQ(frame.size(), 530u) << "tick " << n;
            if (!index_go) break; // the fade ended in this tick: the output is the new stage
            ticks_seen = n;
            if (n > 10) up = up + 255.0f / 100 < 255 ? up + 255.0f / 100 : 255; // delay in of 10 ticks
            down = down - 255.0f / 50 > 0 ? down - 255.0f / 50 : 0;
            int x1 = (int)down, x2 = (int)up;
            auto out = [gm](int level) { return level * gm / 255; };
            EXPECT_EQ(frame[ARTDMX_DATA + 0], out(0 + 255 * x1 / 255)) << n;
            EXPECT_EQ(frame[ARTDMX_DATA + 1], out(0 + 255 * x2 / 255)) << n;
            EXPECT_EQ(frame[ARTDMX_DATA + 2], out(90)) << "never dips, tick " << n;
            EXPECT_EQ(frame[ARTDMX_DATA + 3], out(60 + 140 * x1 / 255)) << n;
            EXPECT_EQ(frame[ARTDMX_DATA + 511], out(10 + 240 * x2 / 255)) << n;
            if (n <= 10) {
                EXPECT_EQ(frame[ARTDMX_DATA + 1], 0) << "held by the delay in, tick " << n;
            }
        }
        EXPECT_GE(ticks_seen, 109);
        EXPECT_LE(ticks_seen, 110);
        EXPECT_EQ(position_onstage, 20);
        auto frame = tick_on_the_wire();
        EXPECT_EQ(frame[ARTDMX_DATA + 1], 255 * gm / 255);
        EXPECT_EQ(frame[ARTDMX_DATA + 3], 60 * gm / 255);
    }
}
