// The remote's link on loopback: the greeting, the framing of every command, the refused
// opens, the device's datagrams through the receive poll, and what a stranger cannot do.
#include "tests/remote/recorder.h"

#include "app/timers.h"

using namespace remote_test;

namespace {
// Each table has one row per axis and one column per touch point. With the no-position mark in all
// of them, a test can tell a slot that a message wrote from one that nothing reached.
void reset_touches() {
    for (auto* table : {SP_touch_point_begin, SP_touch_point_move, SP_touch_point_stationnary, SP_touch_point_end})
        for (int axis = 0; axis < 2; axis++)
            for (int& v : table[axis]) v = REMOTE_NO_POSITION;
    SP_BUFFER[0] = '\0';
}

// The receive poll of the fast input tick, once.
int poll_once() {
    // The count is passed on even when it is 0 or -1, because bytesreceivedRemoxa has to follow it
    // and a poll that read nothing must leave the touch tables alone.
    const int n = remote_receive_datagram(Stylopad_message, REMOTE_MESSAGE_SIZE);
    remote_take_datagram(n);
    return n;
}

struct Link : LinkFixture {
    void SetUp() override {
        // The base set-up runs first. The lines after it blank the touch tables and page 0, so a
        // test does not see what an earlier one left there.
        LinkFixture::SetUp();
        reset_touches();
        RemoxaPageis = 0;
        clear_Remoxa_page(0);
        do_send_Remoxa_init_page = false;
    }
};
} // namespace

TEST(RemoteOpen, GreetsWithTwo32ByteDatagramsAndClosesInOrder) {
    SavedRemoteState saved;
    Recorder device;
    enable_Remoxa = 1;
    std::snprintf(IP_Stylopad, sizeof IP_Stylopad, "%s", ""); // every local address
    std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "127.0.0.1");
    // Port 0 lets the system pick a free port, so the open cannot collide with one in use. The
    // number really bound is read back through remote_receive_port().
    serveurport_Remoxa = 0;
    clientport_Remoxa = device.port();
    // Filled with x beforehand, so the zero found in the first byte after the open must have been
    // written by the open.
    std::memset(Stylopad_message, 'x', REMOTE_MESSAGE_SIZE);
    initialisation_clientserveur_Remoxa();
    EXPECT_EQ(Remoxa_serveur_is_initialized, 1);
    EXPECT_FALSE(client_remoxa_is_closed);
    EXPECT_FALSE(index_re_init_clientserveur_remoxa);
    EXPECT_STREQ(string_Last_Order, "Stylopad Server initialized");
    EXPECT_EQ(Stylopad_message[0], '\0');
    EXPECT_NE(remote_receive_port(), 0);

    const auto greeting = device.take();
    // The greeting is padded with zeros to 32 bytes: 8 letters and 24 zeros, then 11 letters and
    // 21 zeros. Later commands are not padded, so the same "opengl 1" then takes 9 bytes.
    ASSERT_EQ(greeting.size(), 2u);
    for (const auto& d : greeting) EXPECT_EQ(d.size(), 32u);
    EXPECT_EQ(greeting[0], std::string("opengl 1") + std::string(24, '\0'));
    EXPECT_EQ(greeting[1], std::string("clearmodels") + std::string(21, '\0'));

    // The page index counts from 0 and the status line from 1, so index 2 is reported as page 3.
    load_Remoxa_page(2);
    send_to_Remoxa("opengl 1");
    const auto loaded = device.take();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], std::string("clearmodels", 12)); // the text and its zero
    EXPECT_EQ(loaded[1].size(), 9u);
    EXPECT_STREQ(string_Last_Order, "Loaded Remoxa page 3");
    EXPECT_EQ(RemoxaPageis, 2);

    fermeture_clientserveur_Remoxa();
    EXPECT_STREQ(string_Last_Order, ">>Closed Stylopad Client");
    EXPECT_EQ(Remoxa_serveur_is_initialized, 0);
    EXPECT_TRUE(client_remoxa_is_closed);
    EXPECT_EQ(send_to_Remoxa("opengl 1"), -1); // a closed link sends nothing
    EXPECT_TRUE(device.take().empty());
}

TEST(RemoteOpen, RefusedOpensLeaveTheLinkClosedAndSayWhy) {
    SavedRemoteState saved;
    Recorder device;
    // This socket must stay bound until the loop is over. Closed earlier, it would free the port
    // and the first case would have nothing to collide with.
    const int busy = bound_socket("127.0.0.1");
    struct Case {
        const char* device_ip;
        int receive_port;
        const char* reason;
    } cases[] = {
        {"127.0.0.1", port_of(busy), "port"},        // a receive port another program holds
        {"phone", 0, "not an IPv4 address"},
        {"", 0, "not an IPv4 address"},
        {"255.255.255.255", 0, "broadcast"},
        {"224.0.0.1", 0, "broadcast or multicast"},
        {"0.0.0.0", 0, "broadcast"},
    };
    for (const Case& c : cases) {
        std::snprintf(IP_Stylopad, sizeof IP_Stylopad, "127.0.0.1");
        std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "%s", c.device_ip);
        serveurport_Remoxa = c.receive_port;
        clientport_Remoxa = device.port();
        // Raised before every open, so finding it false afterwards shows that the refusal itself
        // lowers it.
        index_re_init_clientserveur_remoxa = true;
        initialisation_clientserveur_Remoxa();
        EXPECT_EQ(Remoxa_serveur_is_initialized, 0) << c.device_ip;
        EXPECT_TRUE(client_remoxa_is_closed) << c.device_ip;
        EXPECT_FALSE(index_re_init_clientserveur_remoxa) << "a refused open is not tried again every tick";
        EXPECT_NE(std::strstr(string_Last_Order, "not initialized"), nullptr) << string_Last_Order;
        EXPECT_NE(std::strstr(string_Last_Order, c.reason), nullptr) << string_Last_Order;
        EXPECT_EQ(remote_receive_port(), 0);
        EXPECT_TRUE(device.take().empty()) << c.device_ip;
    }
    close(busy);
}

TEST_F(Link, TheDevicesMessagesArriveOnePerPoll) {
    device_says("B 100 200 1");
    device_says("M 110 210 1");
    // Both datagrams are already waiting, and 11 is the length of "B 100 200 1" alone. A begin
    // fills the move table as well as its own, and point id 1 lands in column 0.
    EXPECT_EQ(poll_once(), 11);
    EXPECT_EQ(SP_touch_point_begin[0][0], 100);
    EXPECT_EQ(SP_touch_point_move[1][0], 200);
    EXPECT_STREQ(remote_sender_ip, "127.0.0.1");
    EXPECT_EQ(poll_once(), 11);
    EXPECT_EQ(SP_touch_point_begin[0][0], 100);
    EXPECT_EQ(SP_touch_point_move[0][0], 110);
    // Were the last message parsed again, 110 would replace this 7.
    SP_touch_point_move[0][0] = 7;
    EXPECT_EQ(poll_once(), -1); // nothing waiting: the last message is not applied again
    EXPECT_EQ(bytesreceivedRemoxa, -1);
    EXPECT_EQ(SP_touch_point_move[0][0], 7);

    device_says("");
    EXPECT_EQ(poll_once(), 0); // an empty datagram is one
    EXPECT_EQ(bytesreceivedRemoxa, 0);

    // A message of exactly the full size leaves no byte over for a zero within that size, so
    // comparing SP_IP as a string also checks that the copy is terminated after the last
    // character.
    std::string longest = "IP 10.0.0.7";
    longest.resize(REMOTE_MESSAGE_SIZE, ' ');
    device_says(longest);
    EXPECT_EQ(poll_once(), REMOTE_MESSAGE_SIZE);
    EXPECT_EQ(std::string(SP_IP), longest);
}

TEST_F(Link, AStrangerChangesNothing) {
    const int stranger = bound_socket("127.0.0.2");
    ASSERT_GE(stranger, 0);
    status_printf("before");
    send_from(stranger, "B 5 6 1", remote_receive_port());
    send_from(stranger, "X 0", remote_receive_port());
    EXPECT_EQ(poll_once(), -1);
    EXPECT_EQ(SP_touch_point_begin[0][0], REMOTE_NO_POSITION);
    EXPECT_STREQ(SP_BUFFER, "");
    EXPECT_STREQ(string_Last_Order, ">>Remote: refused a message from 127.0.0.2 (the device is 127.0.0.1)");

    // A fresh status text makes a second refusal visible: if the same sender were reported again,
    // "later" would be overwritten.
    status_printf("later");
    send_from(stranger, "B 5 6 1", remote_receive_port());
    device_says("B 1 2 3");
    EXPECT_EQ(poll_once(), 7); // the stranger's datagram skipped, the device's read in the same poll
    EXPECT_STREQ(string_Last_Order, "later") << "one status line per new sender";
    EXPECT_EQ(SP_touch_point_begin[0][2], 1);
    EXPECT_EQ(SP_touch_point_begin[0][0], REMOTE_NO_POSITION);
    close(stranger);
}

TEST_F(Link, ALongDatagramIsNotParsed) {
    std::string longer = "B 10 20 1";
    // The text starts as a valid begin, so cutting it to 64 bytes and parsing the rest would set a
    // position. The untouched table shows that the whole datagram of 65 bytes is dropped.
    longer.resize(REMOTE_MESSAGE_SIZE + 1, ' ');
    device_says(longer);
    EXPECT_EQ(poll_once(), -1);
    EXPECT_EQ(SP_touch_point_begin[0][0], REMOTE_NO_POSITION);
    EXPECT_NE(std::strstr(string_Last_Order, "longer than 64 bytes"), nullptr) << string_Last_Order;
    std::string fits = "B 10 20 1";
    fits.resize(REMOTE_MESSAGE_SIZE, ' ');
    device_says(fits);
    EXPECT_EQ(poll_once(), REMOTE_MESSAGE_SIZE);
    EXPECT_EQ(SP_touch_point_begin[0][0], 10);
}

TEST_F(Link, EveryCommandIsItsTextAndOneZero) {
    // A command as long as the status line, and texts with format characters: never cut, never
    // read as a format, one datagram each.
    char status[STATUS_LINE_SIZE];
    // Together with the 18 characters before it, this makes a text longer than the status line, so
    // a send buffer of only STATUS_LINE_SIZE would cut it.
    std::memset(status, '%', sizeof status - 1);
    status[sizeof status - 1] = '\0';
    remote_sendf("model Str23 text -%s", status);
    send_to_Remoxa("model t1 text %s%n");
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string("model Str23 text -") + status);
    EXPECT_EQ(texts[1], "model t1 text %s%n");

    {
        RemoteBatch batch; // gathered, then queued in order
        remote_sendf("opengl 1");
        remote_sendf("orientation %d", 1);
        // Both gathered texts go out as a pair, twice over. The command queued after this call
        // appears once, so send() does not keep the earlier texts for later.
        batch.send(2);
        remote_sendf("clearmodels");
    }
    EXPECT_EQ(sent(), (std::vector<std::string>{"opengl 1", "orientation 1", "opengl 1", "orientation 1", "clearmodels"}));
}
