// The remote's network box clicked with a synthetic mouse: what it takes, what it refuses, and
// the sockets it opens again, checked with a peer on loopback.
#include "tests/remote/recorder.h"

#include "core/names.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/remote/builder.h"

using namespace remote_test;

namespace {
// Every offset in the clicks below counts from this corner. click_address adds (20, -12) and then
// 5 each way, so it presses at (265, 143), just above the corner itself.
constexpr int X0 = 240, Y0 = 150;

// Runs BoxRemoxa against a live link with the configuration window focused, as the box takes no
// click without that focus. Focus, mouse and confirmation flags are globals, so both SetUp and
// TearDown put them back, and no test depends on what the one before it left.
struct NetworkBox : LinkFixture {
    void SetUp() override {
        LinkFixture::SetUp();
        gfx::use_recorder();
        window_focus_id = WINDOW_CONFIG;
        index_ask_confirm = false;
        index_ask_clear_img_remoxa = false;
    }
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
        mouse_released = 1;
        window_focus_id = 0;
        index_ask_confirm = false;
        index_ask_clear_img_remoxa = false;
        reset_numeric_entry();
        LinkFixture::TearDown();
    }
    // Types text, then clicks inside the field whose top-left offset is (dx, dy).
    static void click_with(const char* typed, int dx, int dy) {
        // The text must be in the typed entry before the box runs, because the box reads it during
        // the click. mouse_released = 0 marks a press nobody has taken yet. The box sets it to 1
        // even when it refuses the text, so this check holds for good and bad values alike.
        set_typed_entry_text(typed);
        ui_mouse_override(true, X0 + dx + 5, Y0 + dy + 5);
        mouse_button = 1;
        mouse_released = 0;
        BoxRemoxa(X0, Y0);
        EXPECT_EQ(mouse_released, 1) << "the click is taken";
        mouse_button = 0;
    }
    static void click_address(const char* typed) { click_with(typed, 20, -12); }
    static void click_server_port(const char* typed) { click_with(typed, 75, 15); }
    static void click_client_port(const char* typed) { click_with(typed, 75, 45); }
    static void click_iterations(const char* typed) { click_with(typed, 75, 75); }
    // A port nobody holds now.
    static int free_port() {
        // The socket is closed before the number is returned, so that the box can bind the same
        // port itself.
        const int fd = bound_socket("127.0.0.1");
        const int port = port_of(fd);
        close(fd);
        return port;
    }
};
} // namespace

TEST_F(NetworkBox, RefusedAddressesAndPortsKeepTheSettingAndTheSockets) {
    const int port = remote_receive_port();
    const int client = clientport_Remoxa;
    // Besides malformed texts, this covers well-formed addresses that name no single device:
    // broadcast, multicast and the all-zero address. The last text has 20 characters, more than
    // the 15 of the longest dotted address.
    for (const char* typed : {"phone", "", "10.0.0", "255.255.255.255", "224.0.0.5", "0.0.0.0", "1.2.3.4.5",
                              "192.168.100.200.1234"}) {
        click_address(typed);
        EXPECT_STREQ(specified_SP_ip, "127.0.0.1") << typed;
        EXPECT_NE(std::strstr(string_Last_Order, "is not a device address"), nullptr) << string_Last_Order;
    }
    // The long number does not fit in 32 bits, so it must be refused and not wrap into the valid
    // range. "12a" begins with a valid number and is refused for its tail.
    for (const char* typed : {"", "0", "70000", "-5", "12a", "99999999999999"}) {
        click_server_port(typed);
        click_client_port(typed);
        EXPECT_EQ(clientport_Remoxa, client) << typed;
        EXPECT_NE(std::strstr(string_Last_Order, "from 1 to 65535"), nullptr) << string_Last_Order;
    }
    EXPECT_EQ(remote_receive_port(), port) << "the sockets stayed as they were";
    EXPECT_EQ(Remoxa_serveur_is_initialized, 1);
    // A link that opens sends the device two datagrams, as the tests below show, so an empty
    // recorder means that no refused click opened one.
    EXPECT_TRUE(device.take().empty()) << "nothing was opened again";
}

TEST_F(NetworkBox, ANewReceivePortOpensTheLinkThereAndGreetsTheDevice) {
    const int port = free_port();
    click_server_port(std::to_string(port).c_str());
    EXPECT_EQ(serveurport_Remoxa, port);
    EXPECT_EQ(remote_receive_port(), port);
    EXPECT_EQ(numeric_postext, 0);
    const auto greeting = device.take();
    ASSERT_EQ(greeting.size(), 2u);
    // The comparison includes the length: 8 characters and 24 zero bytes make a 32-byte datagram.
    // The zeros are added as a std::string because a plain literal would end at the first one.
    EXPECT_EQ(greeting[0], std::string("opengl 1") + std::string(24, '\0'));

    device_says("B 4 5 1");
    // The result is the datagram's length, and "B 4 5 1" has 7 characters.
    EXPECT_EQ(remote_receive_datagram(Stylopad_message, REMOTE_MESSAGE_SIZE), 7);

    // The device's port: the next commands go there.
    Recorder other;
    click_client_port(std::to_string(other.port()).c_str());
    EXPECT_EQ(clientport_Remoxa, other.port());
    // Changing the device's port greets again, so the two datagrams reach the new recorder while
    // the old one stays empty.
    EXPECT_EQ(other.take().size(), 2u);
    EXPECT_TRUE(device.take().empty());
}

TEST_F(NetworkBox, AnAddressClickOpensAClosedLink) {
    fermeture_clientserveur_Remoxa();
    ASSERT_EQ(Remoxa_serveur_is_initialized, 0);
    // A different address is stored first, so that the comparison after the click can only pass if
    // the click wrote the setting.
    std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "%s", "10.1.1.1");
    click_address("127.0.0.1");
    EXPECT_STREQ(specified_SP_ip, "127.0.0.1");
    EXPECT_EQ(Remoxa_serveur_is_initialized, 1);
    EXPECT_EQ(device.take().size(), 2u);
}

TEST_F(NetworkBox, TheLongestAddressIsKeptWhole) {
    // The address alone has 15 characters, the most a dotted address can have, and the trailing
    // space must be dropped without costing the last digit.
    click_address("127.255.255.254 ");
    EXPECT_STREQ(specified_SP_ip, "127.255.255.254");
}

TEST_F(NetworkBox, IterationsStayAtLeastOneAndTheReloadAsksFirst) {
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"3", 3}, {"0", 1}, {"", 1}, {"-4", 1}};
    // The order matters: 3 is stored first, so the following "0" has to bring it down to 1, and
    // the last case leaves the 1 that the end of this test expects.
    for (const Case& c : cases) {
        click_iterations(c.typed);
        EXPECT_EQ(nbre_d_envois_de_l_info, c.stored) << c.typed;
    }
    click_with("", 75, 105);
    EXPECT_TRUE(index_ask_clear_img_remoxa);
    EXPECT_TRUE(index_ask_confirm);
    EXPECT_TRUE(device.take().empty()) << "nothing is fetched before the confirmation";

    // Without the focus of the configuration window nothing is taken.
    window_focus_id = 0;
    set_typed_entry_text("7");
    // This is the point click_iterations presses, (320, 230). The helper can't be used here
    // because it expects the click to be taken.
    ui_mouse_override(true, X0 + 80, Y0 + 80);
    mouse_button = 1;
    mouse_released = 0;
    BoxRemoxa(X0, Y0);
    EXPECT_EQ(mouse_released, 0);
    EXPECT_EQ(nbre_d_envois_de_l_info, 1);
}
