#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "remote/remote.h"

namespace {
struct Receive : ::testing::Test {
    void SetUp() override {
        for (auto* table : {SP_touch_point_begin, SP_touch_point_move, SP_touch_point_stationnary, SP_touch_point_end})
            for (int axis = 0; axis < 2; axis++)
                for (int& v : table[axis]) v = REMOTE_NO_POSITION;
        SP_BUFFER[0] = SP_IP[0] = '\0';
        RemoxaPageis = 0;
        clear_Remoxa_sliders(0);
    }
    static void receive(const char* text) {
        snprintf(Stylopad_message, sizeof Stylopad_message, "%s", text);
        ReceiveStylopad();
    }
};
} // namespace

TEST_F(Receive, BeginMoveStationaryEnd) {
    receive("B 100 200 1");
    EXPECT_EQ(SP_touch_point_begin[0][0], 100);
    EXPECT_EQ(SP_touch_point_move[1][0], 200);
    EXPECT_STREQ(SP_BUFFER, "B 100 200 1");
    receive("M 110 210 1");
    EXPECT_EQ(SP_touch_point_begin[0][0], 100);
    EXPECT_EQ(SP_touch_point_move[0][0], 110);
    receive("S 5 6 12");
    EXPECT_EQ(SP_touch_point_stationnary[0][11], 5);
    receive("E 7 8 1"); // point 1 holds no slider: its begin and move stay
    EXPECT_EQ(SP_touch_point_end[0][0], 7);
    EXPECT_EQ(SP_touch_point_begin[0][0], 100);
    EXPECT_EQ(SP_touch_point_move[0][0], 110);
}

TEST_F(Receive, EndReleasesTheSliderOfItsPoint) {
    Remoxa_nbre_de_sliders[0] = 3;
    slider_is_touched[0][2] = true;
    slider_is_controlled_by_point[0][2] = 1; // held by point index 1 (id 2)
    receive("B 1 1 2");
    receive("B 1 1 3");
    receive("E 1 1 3"); // point 3 holds nothing: its begin stays
    EXPECT_EQ(SP_touch_point_begin[0][2], 1);
    receive("E 1 1 2");
    EXPECT_FALSE(slider_is_touched[0][2]);
    EXPECT_EQ(slider_is_controlled_by_point[0][2], 0);
    EXPECT_EQ(SP_touch_point_begin[0][1], REMOTE_NO_POSITION);

    // Point 1 (index 0, also the "none" of a free slider) forgets only when it holds a slider.
    receive("B 5 5 1");
    receive("E 5 5 1");
    EXPECT_EQ(SP_touch_point_begin[0][0], 5) << "free sliders and slot 0 are not held by point 1";
    slider_is_touched[0][3] = true;
    slider_is_controlled_by_point[0][3] = 0;
    receive("B 5 5 1");
    receive("E 5 5 1");
    EXPECT_FALSE(slider_is_touched[0][3]);
    EXPECT_EQ(SP_touch_point_begin[0][0], REMOTE_NO_POSITION);

    Remoxa_nbre_de_sliders[0] = 9000; // a damaged count stays inside the slots
    RemoxaPageis = 12;                // and a damaged page reaches no table
    receive("E 1 1 2");
    RemoxaPageis = 0;
    Remoxa_nbre_de_sliders[0] = 0;
}

TEST_F(Receive, CountAddressAccelerometerAndOthers) {
    receive("B 3 4 2");
    SP_touch_point_stationnary[0][1] = 9;
    receive("X 2");
    EXPECT_EQ(nbre_remoxa_points_detectes, 2);
    EXPECT_EQ(SP_touch_point_begin[0][1], 3);
    receive("X 0");
    EXPECT_EQ(SP_touch_point_begin[0][1], REMOTE_NO_POSITION);
    EXPECT_EQ(SP_touch_point_stationnary[0][1], 9);
    EXPECT_EQ(before_nbre_remoxa_points_detectes, 0);

    receive("A 0.5 -1.25 9.8");
    EXPECT_FLOAT_EQ(sp_accelerometer[1], -1.25f);
    receive("IP 192.168.0.7");
    EXPECT_STREQ(SP_IP, "IP 192.168.0.7");
    EXPECT_STREQ(SP_BUFFER, "A 0.5 -1.25 9.8");
    receive("Z 1 2 3");
    EXPECT_STREQ(SP_BUFFER, "A 0.5 -1.25 9.8");
}

// What a network peer may send: nothing of it indexes outside the tables or is used as a format.
TEST_F(Receive, HostileMessages) {
    const char* messages[] = {"B 1", "B 1 2 0", "B 1 2 13", "M 5 5 -4", "E 1 1 99999999999", "S %s %n %d",
                              "B %n%n%n", "", "X -5", "A", "Mxyz", "E"};
    for (const char* m : messages) receive(m);
    for (int p = 0; p < REMOTE_TOUCH_POINTS; p++) EXPECT_EQ(SP_touch_point_begin[0][p], REMOTE_NO_POSITION) << p;
    receive("S %s %n %d");
    EXPECT_STREQ(SP_BUFFER, "S %s %n %d"); // stored as text
    const std::string longest(REMOTE_MESSAGE_SIZE, 'M');
    receive(longest.c_str());
    EXPECT_EQ(std::strlen(SP_BUFFER), static_cast<size_t>(REMOTE_MESSAGE_SIZE)); // kept whole
}
