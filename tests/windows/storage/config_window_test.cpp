// The configuration window under a synthetic mouse on the recording back end: tabs and the page
// remembered, the panel's title and SAVE CFG, the general and core pages' boxes, and the
// binding of every thread to one core.
#include "storage/storage_fixture.h"
#include "dmx/dmx_test_util.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "app/merge.h"
#include "core/tables/core.h"
#include "core/file_layer.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "core/tables/dmx.h"
#include "platform/net/udp.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "platform/gfx/gfx.h"
#include "storage/settings/settings_files.h"
#include "windows/storage/config_window.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "commands/confirmation.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"
#include "windows/pixel_trace.h"
#include "core/action_modes.h"

namespace {

constexpr int WX = 10, WY = 25;      // the window
constexpr int PX = WX, PY = WY + 40; // its panel

class ConfigWindow : public ProgramFolder {
public:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* t : {&neuromoyen, &petitchiffre, &petitpetitchiffre})
            ASSERT_TRUE(gfx::text_load(*t, font, 12, gfx::Rgba::BLACK));
    }
    void SetUp() override {
        ProgramFolder::SetUp();
        gfx::use_recorder();
        window_cfgX = WX;
        window_cfgY = WY;
        reset_numeric_entry();
        mouse_button = 0;
        mouse_released = 1;
    }
    void TearDown() override {
        substract_a_window(WINDOW_CONFIG);
        ui_mouse_override(false);
        mouse_button = 0;
        reset_numeric_entry();
        ProgramFolder::TearDown();
    }
    static void open(int page) {
        substract_a_window(WINDOW_CONFIG);
        config_page_is = page;
        add_a_window(WINDOW_CONFIG);
    }
    // One paint pass with the pointer at (x, y); click makes it a fresh click.
    static const gfx::DrawList& paint(int x = -100, int y = -100, bool click = false) {
        ui_mouse_override(true, x, y);
        mouse_button = click;
        mouse_released = !click;
        gfx::recorder_clear();
        config_general_menu();
        mouse_button = 0;
        return gfx::recorded();
    }
    // Typed, then a click on the panel point (dx, dy); true when the click was consumed.
    static bool typed_click(const char* typed, int dx, int dy) {
        if (typed) set_typed_entry_text(typed);
        else reset_numeric_entry();
        paint(PX + dx, PY + dy, true);
        return mouse_released == 1;
    }
    static std::string typed() {
        char t[maxchar_numeric + 1];
        typed_entry_text(t);
        return t;
    }
};

TEST_F(ConfigWindow, TabsAndThePageRemembered) {
    struct Case {
        int page;
        const char* title; // nullptr: none
        bool save_button;
        const char* page_text; // drawn by that page's painter alone
    } cases[] = {{0, nullptr, false, nullptr},
                 {1, "DMX CONFIGURATION PANEL", true, "ART-NET"},
                 {2, nullptr, false, "MIDI DEVICES"},
                 {3, "NETWORK/KBD", true, "Art-Net UDP Ports"},
                 {4, "SCREEN CONFIGURATION", false, "Matrix"},
                 {5, "ARDUINO CONFIGURATION", false, "Hz"},
                 {6, "MAIN CONFIGURATION", true, "On Start"},
                 {7, "CORE CONFIGURATION", true, "FPS RATE:"}};
    for (const Case& c : cases) {
        open(c.page);
        const gfx::DrawList& l = paint();
        EXPECT_EQ(shown_config_page(), c.page) << c.page;
        const gfx::DrawCmd* title = c.title ? find_text(l, c.title) : nullptr;
        EXPECT_EQ(title != nullptr, c.title != nullptr) << c.page;
        EXPECT_EQ(find_text(l, "SAVE CFG") != nullptr, c.save_button) << c.page;
        for (const Case& other : cases)
            if (other.page_text) {
                EXPECT_EQ(find_text(l, other.page_text) != nullptr, other.page == c.page) << c.page << " " << other.page_text;
            }
    }
    // The MIDI page takes its clicks at the panel's origin.
    open(2);
    midi_page = 0;
    paint(PX + 150 + 70, PY + 1 + 17, true); // "OPTIONS / PRESETS"
    EXPECT_EQ(midi_page, 1);
    const gfx::DrawCmd* devices = find_text(paint(), "MIDI DEVICES");
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->x, PX + 10);
    midi_page = 0;
    EXPECT_NE(find_text(paint(), "  core cfg"), nullptr);
    // A tab click leaves one flag; closing remembers it; reopening shows it.
    open(1);
    Midi_Faders_Affectation_Type = 1;
    paint(WX + 100 + 100 * 6 + 45, WY + 25, true);
    EXPECT_EQ(config_page_is, 7);
    EXPECT_EQ(Midi_Faders_Affectation_Type, 0);
    EXPECT_FALSE(index_config_dmx);
    paint(WX + 100 + 100 * 6, WY + 25, true); // a tab's border
    paint(WX + 195, WY + 25, true);           // between two tabs
    EXPECT_EQ(config_page_is, 7);
    substract_a_window(WINDOW_CONFIG);
    config_page_is = 0;
    index_config_core = true;
    close_config_window();
    EXPECT_EQ(config_page_is, 7);
    // Two flags from an indexes file: the panel shows the first of its order, and that is remembered.
    open(6);
    index_config_arduino = true;
    EXPECT_NE(find_text(paint(), "ARDUINO CONFIGURATION"), nullptr);
    substract_a_window(WINDOW_CONFIG);
    EXPECT_EQ(config_page_is, 5);
    // A window in front: the tabs act on nothing.
    open(6);
    window_focus_id = WINDOW_SAVE;
    paint(WX + 100 + 45, WY + 25, true);
    EXPECT_EQ(config_page_is, 6);
}

TEST_F(ConfigWindow, SaveCfgWritesTheShownPagesFile) {
    open(6);
    expert_mode = 1;
    paint(PX + 760, PY + 265, true);
    EXPECT_NE(read_file(root + "/user/config_onstart.txt").find("1"), std::string::npos);
    open(7);
    core_do_calculations[1] = 0;
    paint(PX + 760, PY + 265, true);
    const std::string core = read_file(root + "/user/config_core.txt");
    EXPECT_NE(core.find("\n1 / 0 / 1 / 1 /"), std::string::npos) << core;
    core_do_calculations[1] = 1;
    expert_mode = 0;
}

TEST_F(ConfigWindow, GeneralPage) {
    open(6);
    struct Case {
        int dmx_view;
        const char* typed;
        int dx, dy;
        int* value;
        int expected;
    } cases[] = {
        {0, "100", 170, 130, &check_channel_level, 255}, {0, "0", 170, 130, &check_channel_level, 0},
        {0, "75", 170, 160, &dimmer_check_level, 192},   {0, "20", 170, 160, &dimmer_check_level, 51},   {0, "300", 170, 130, &check_channel_level, 255},
        {1, "100", 170, 130, &check_channel_level, 100}, {1, "999", 170, 130, &check_channel_level, 255},
        {1, "7", 170, 100, &default_step_level, 7},      {0, "7", 170, 100, &default_step_level, 7},
        {0, nullptr, 170, 250, &index_nbre_players_visibles, 1}, {0, "9", 170, 250, &index_nbre_players_visibles, 4},
        {0, "1", 380, 130, &index_affichage_digit_time_unit, 0}, {0, "7", 380, 130, &index_affichage_digit_time_unit, 3},
        {0, "3", 380, 220, &nbre_memoires_visualisables_en_preset, 5},
        {0, "30", 380, 220, &nbre_memoires_visualisables_en_preset, 25},
        {0, "513", 380, 250, &go_channel_is, 0},         {0, "12", 380, 250, &go_channel_is, 12},
        {0, "0", 380, 280, &pause_channel_is, 0},
        {0, "800", 540, 275, &LargeurEspaceFaderSize, 1024}, {0, "5000", 540, 275, &LargeurEspaceFaderSize, 1368},
        {0, "999999999999999999999999", 380, 160, &nbre_track_visualisables, 24},
    };
    largeur_ecran = 1368;
    for (const Case& c : cases) {
        dmx_view = c.dmx_view;
        EXPECT_TRUE(typed_click(c.typed, c.dx, c.dy)) << c.typed;
        EXPECT_EQ(*c.value, c.expected) << (c.typed ? c.typed : "(empty)") << " at " << c.dx << "," << c.dy;
        EXPECT_EQ(typed(), "");
    }
    EXPECT_EQ(hauteur_globale_sequenciel, 26 * 35 + 215);
    dmx_view = 0;
    check_channel_level = 255;
    EXPECT_NE(find_text(paint(), "100"), nullptr); // shown in percent
    typed_click(nullptr, 170, 70);
    EXPECT_EQ(dmx_view, 1);
    typed_click(nullptr, 170, 70);
    EXPECT_EQ(dmx_view, 0);
    // Border points take nothing.
    set_typed_entry_text("3");
    paint(PX + 155, PY + 70, true);
    paint(PX + 205, PY + 70, true);
    EXPECT_EQ(typed(), "3");
    nbre_memoires_visualisables_en_preset = 8;
    hauteur_globale_sequenciel = 9 * 35 + 215;
    default_step_level = 1;
    check_channel_level = 255;
    dimmer_check_level = 192;
    index_nbre_players_visibles = 2;
    nbre_track_visualisables = 4;
    go_channel_is = pause_channel_is = 0;
}

TEST_F(ConfigWindow, CorePage) {
    open(7);
    EXPECT_FALSE(typed_click("49", 145, 75)); // faders: refused, click and entry left
    EXPECT_EQ(typed(), "49");
    EXPECT_EQ(core_user_define_nb_faders, 48);
    EXPECT_TRUE(typed_click("24", 145, 75));
    EXPECT_EQ(core_user_define_nb_faders, 24);
    EXPECT_EQ(typed(), "");
    // The mix takes faders 1..24 only: fader 30 is out of it.
    FaderDoDmx[23][11] = 100;
    FaderDoDmx[29][10] = 200;
    Merger_Faders();
    EXPECT_EQ(bufferFaders[11], 100);
    EXPECT_EQ(bufferFaders[10], 0);
    FaderDoDmx[23][11] = FaderDoDmx[29][10] = 0;
    EXPECT_FALSE(typed_click(nullptr, 145, 75)); // nothing typed
    DockIsSelected[30][3] = 1;
    EXPECT_TRUE(typed_click("4", 145, 105));
    EXPECT_EQ(core_user_define_nb_docks, 4);
    EXPECT_TRUE(DockIsSelected[30][0] && !DockIsSelected[30][3]);
    EXPECT_TRUE(typed_click("12", 145, 165));
    EXPECT_EQ(nbre_track_visualisables, 8);
    EXPECT_TRUE(typed_click("24", 145, 255));
    EXPECT_EQ(core_user_define_nb_echo, 24);
    // Switches flip without touching the entry.
    set_typed_entry_text("5");
    paint(PX + 325, PY + 70 + 25, true);
    EXPECT_EQ(core_do_calculations[1], 0);
    EXPECT_EQ(typed(), "5");
    paint(PX + 325, PY + 70 + 25, true);
    EXPECT_EQ(core_do_calculations[1], 1);
    // Rates: a refused one still takes the click.
    EXPECT_TRUE(typed_click("100", 495, 72));
    EXPECT_EQ(BPS_RATE, 100);
    EXPECT_EQ(ticker_rate, 11931);
    EXPECT_TRUE(typed_click("251", 495, 72));
    EXPECT_EQ(BPS_RATE, 100);
    EXPECT_EQ(typed(), "251");
    EXPECT_TRUE(typed_click("50", 495, 102));
    EXPECT_EQ(ticker_dmxIn_rate, 23863);
    typed_click("50", 495, 72);
    typed_click("25", 495, 102);
    core_user_define_nb_faders = 48;
    core_user_define_nb_docks = 6;
    core_user_define_nb_echo = 23;
    nbre_track_visualisables = 4;
    core_user_define_nb_tracks_per_chasers = 24;
}

TEST_F(ConfigWindow, NetworkPorts) {
    open(3);
    const int in_x = 240 + 95 + 20, port_y = 40 + 17; // the input field, from the panel
    index_re_init_serveur_artnet = index_ask_confirm = false;
    for (const char* refused : {(const char*)nullptr, "0", "70000", "-5"}) {
        EXPECT_TRUE(typed_click(refused, in_x, port_y));
        EXPECT_EQ(serveurport_artnet, 6454);
        EXPECT_FALSE(index_re_init_serveur_artnet || index_ask_confirm);
        EXPECT_EQ(std::string(string_Last_Order).rfind(">> Port", 0), 0u) << string_Last_Order;
    }
    // A port no one holds (6455 may be another run's): OK reopens the input socket on it.
    const int port = free_udp_port();
    std::snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "127.0.0.1");
    EXPECT_TRUE(typed_click(std::to_string(port).c_str(), in_x, port_y));
    EXPECT_EQ(serveurport_artnet, port);
    EXPECT_TRUE(index_re_init_serveur_artnet && index_ask_confirm);
    EXPECT_EQ(clientport_artnet, 6454);
    EXPECT_NE(find_text(paint(), std::to_string(port).c_str()), nullptr);
    EXPECT_TRUE(operations_confirmation());
    uint32_t bound_addr = 0;
    int bound_port = 0;
    ASSERT_TRUE(udp_local_address(sock, &bound_addr, &bound_port));
    EXPECT_EQ(bound_port, port);
    // Another port typed, then ESC: the number stays shown, the socket keeps its port.
    const int other = free_udp_port();
    EXPECT_TRUE(typed_click(std::to_string(other).c_str(), in_x, port_y));
    confirmation_escape_key();
    EXPECT_EQ(serveurport_artnet, other);
    ASSERT_TRUE(udp_local_address(sock, &bound_addr, &bound_port));
    EXPECT_EQ(bound_port, port);
    fermeture_serveur_artnet();
    IP_artnet_IN[0] = 0;
    serveurport_artnet = 6454;
    index_re_init_serveur_artnet = index_ask_confirm = false;
}

// ArtDmx goes to the port the output was opened with until the re-opening is confirmed.
TEST_F(ConfigWindow, OutputPortWaitsForItsConfirmation) {
    UdpPeer first("127.0.0.2"), second("127.0.0.2");
    ASSERT_TRUE(first.fd >= 0 && second.fd >= 0);
    reset_dmx_state();
    std::snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.2");
    clientport_artnet = first.port;
    ASSERT_EQ(initialisation_client_artnet(), 0);
    const auto frame_goes_to = [&] {
        first.drain();
        second.drain();
        artnet_dmx_sender().send(DmxFrame{DmxBlock, Univers});
        const bool at_first = first.receive(500).size() == 530, at_second = second.receive(100).size() == 530;
        return at_first && !at_second ? 1 : at_second && !at_first ? 2 : 0;
    };
    EXPECT_EQ(frame_goes_to(), 1);
    open(3);
    const int out_x = 240 + 20 + 20, port_y = 40 + 17;
    EXPECT_TRUE(typed_click(std::to_string(second.port).c_str(), out_x, port_y));
    EXPECT_TRUE(index_re_init_client_artnet && index_ask_confirm);
    EXPECT_EQ(clientport_artnet, second.port) << "stored and shown at once";
    EXPECT_EQ(frame_goes_to(), 1) << "while the question is open";
    confirmation_escape_key();
    EXPECT_EQ(frame_goes_to(), 1) << "after ESC";
    EXPECT_TRUE(typed_click(std::to_string(second.port).c_str(), out_x, port_y));
    EXPECT_TRUE(operations_confirmation());
    EXPECT_EQ(frame_goes_to(), 2) << "after OK";
    fermeture_client_artnet();
    clientport_artnet = 6454;
    index_re_init_client_artnet = index_ask_confirm = false;
    reset_dmx_state();
}

TEST_F(ConfigWindow, ScreenPage) {
    open(4);
    largeur_ecran = 1368;
    // Width is locked until "Set new size: " is on.
    EXPECT_FALSE(typed_click("1500", 130, 145));
    EXPECT_EQ(largeur_ecran, 1368);
    index_fullscreen = 1;
    paint(PX + 40, PY + 112, true); // Set new size
    EXPECT_TRUE(index_specify_size);
    EXPECT_EQ(index_fullscreen, 0);
    EXPECT_TRUE(typed_click("1023", 130, 145));
    EXPECT_STREQ(string_Last_Order, "Screen Width must be at minimum 1024 px");
    EXPECT_EQ(typed(), "1023");
    EXPECT_EQ(largeur_ecran, 1368);
    EXPECT_TRUE(typed_click("1024", 130, 145));
    EXPECT_EQ(largeur_ecran, 1024);
    EXPECT_TRUE(typed_click("599", 130, 180));
    EXPECT_STREQ(string_Last_Order, "Screen Height must be at minimum 600 px");
    paint(PX + 40, PY + 82, true); // Fullscreen
    EXPECT_EQ(index_fullscreen, 1);
    EXPECT_FALSE(index_specify_size);
    paint(PX + 40, PY + 82, true);
    EXPECT_EQ(index_fullscreen, 0);
    // Record and reload the positions.
    xpatch_window = 123, YFader = 456, grider_window_y = 77;
    paint(PX + 260, PY + 112, true); // Record Pos
    EXPECT_EQ(windows_position[2], 123);
    EXPECT_EQ(windows_position[15], 456);
    xpatch_window = YFader = grider_window_y = 0;
    paint(PX + 260, PY + 142, true); // Reload Pos
    EXPECT_EQ(xpatch_window, 123);
    EXPECT_EQ(YFader, 456);
    EXPECT_EQ(grider_window_y, 77);
    // Themes: the hit reaches 10 pixels above the box.
    paint(PX + 500, PY + 67 + 30 * 5, true);
    EXPECT_EQ(config_color_style_is, 5);
    // A received colour: the selected swatch follows the mixer while its Dock is armed.
    paint(PX + 705, PY + 150, true); // swatch 1
    EXPECT_EQ(index_color_user_selected, 1);
    paint(PX + 690, PY + 112, true); // Receive
    EXPECT_TRUE(receive_from_trichro);
    my_red = 255, my_green = 0, my_blue = 51;
    const float before = couleurs_user[1][0];
    couleurs_user[1][0] = before == 1.0f ? 0.5f : before;
    paint();
    EXPECT_NE(couleurs_user[1][0], 1.0f) << "nothing while the Dock is not armed";
    index_affect_color_to_dock = true;
    paint();
    EXPECT_EQ(CouleurLigne, gfx::Rgba(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_STREQ(descriptif_colors_user_conf, "Your color is:Lines");
    config_color_style_is = 0;
    LoadOmbreluxColorProfil();
    paint();
    EXPECT_NE(CouleurLigne, gfx::Rgba(1.0f, 0.0f, 0.2f, 1.0f)); // only theme 5 shows it
    index_affect_color_to_dock = receive_from_trichro = index_specify_size = false;
    largeur_ecran = 1368, hauteur_ecran = 800;
}

// The DMX page against a node of the test's own on 127.0.0.2 (a port of its own: no namespace).
TEST_F(ConfigWindow, DmxPage) {
    UdpPeer node("127.0.0.2");
    ASSERT_GE(node.fd, 0);
    reset_dmx_state();
    std::snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.2");
    clientport_artnet = node.port;
    open(1);
    const std::vector<uint8_t> artpoll = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x20, 0, 14, 0, 0};
    const int CALL_X = 720, ROW_Y = 70;
    // Call with the output off opens the socket for one ArtPoll; a second click stops the poll.
    EXPECT_TRUE(typed_click(nullptr, CALL_X, ROW_Y));
    EXPECT_TRUE(index_art_polling && index_show_artpoll_reply_content);
    std::vector<uint8_t> poll = node.receive(2000);
    ASSERT_EQ(poll.size(), artpoll.size());
    EXPECT_TRUE(std::equal(artpoll.begin(), artpoll.begin() + 10, poll.begin()));
    EXPECT_TRUE(node.receive(200).empty()) << "one ArtPoll a click";
    EXPECT_TRUE(typed_click(nullptr, CALL_X, ROW_Y));
    EXPECT_FALSE(index_art_polling);
    EXPECT_EQ(sockartnet, UDP_NO_SOCKET);
    EXPECT_TRUE(node.receive(200).empty());

    // Universe, address and mode wait for the Art-Net output.
    EXPECT_FALSE(typed_click("7", 265, ROW_Y));
    EXPECT_FALSE(typed_click("x", 570, ROW_Y));
    EXPECT_EQ(Univers, 0);
    EXPECT_EQ(index_broadcast, 0);
    EXPECT_EQ(typed(), "x");
    EXPECT_TRUE(typed_click(nullptr, 100, ROW_Y)); // the Art-Net row
    ASSERT_TRUE(do_DMX_out[1] && index_init_dmx_ok[1]);
    node.drain();
    struct Case {
        const char* typed;
        int universe;
    } universes[] = {{"16", 15}, {"-3", 0}, {"999999999999999999999999", 15}, {nullptr, 0}, {"7", 7}};
    for (const Case& c : universes) {
        EXPECT_TRUE(typed_click(c.typed, 265, ROW_Y)) << (c.typed ? c.typed : "(empty)");
        EXPECT_EQ(Univers, c.universe) << (c.typed ? c.typed : "(empty)");
        EXPECT_EQ(typed(), "");
    }
    // Mode reopens the output each time: the open's ArtPoll and ArtDmx, on the new universe.
    for (const char* shown : {"ART-NET: Broadcast to network 127.0.0.2 Univ. 7", "ART-NET: Unicast to 127.0.0.2 Univ. 7"}) {
        EXPECT_TRUE(typed_click(nullptr, 570, ROW_Y));
        EXPECT_STREQ(string_display_dmx_params, shown);
        EXPECT_EQ(node.receive(2000).size(), artpoll.size()) << shown;
        const std::vector<uint8_t> frame = node.receive(2000);
        ASSERT_EQ(frame.size(), 530u) << shown;
        EXPECT_EQ(frame[14], 7) << "universe";
    }
    EXPECT_EQ(index_broadcast, 0);
    // The address: nothing typed changes nothing; a text that is no address ("127002" from a
    // keyboard whose "." types nothing, a long text cut to 16) is refused and the output goes
    // on to the address it had; an address reopens the output to it.
    EXPECT_FALSE(typed_click(nullptr, 400, ROW_Y));
    EXPECT_STREQ(ip_artnet, "127.0.0.2");
    for (const char* slip : {"127002", "127.000.000.00299"}) {
        EXPECT_TRUE(typed_click(slip, 400, ROW_Y)) << slip;
        EXPECT_STREQ(ip_artnet, "127.0.0.2") << slip;
        EXPECT_NE(sockartnet, UDP_NO_SOCKET) << slip << ": the output goes on";
        EXPECT_NE(std::string(string_Last_Order).find("is not an IPv4 address, the output stays on 127.0.0.2"),
                  std::string::npos)
            << string_Last_Order;
        EXPECT_EQ(typed(), "");
    }
    EXPECT_TRUE(typed_click("127.0.0.3", 400, ROW_Y));
    EXPECT_STREQ(ip_artnet, "127.0.0.3");
    EXPECT_NE(sockartnet, UDP_NO_SOCKET);
    // A mode that is neither leaves the output closed.
    std::snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.2");
    Init_A_specific_dmx_interface(1);
    index_broadcast = 2;
    EXPECT_TRUE(typed_click(nullptr, 570, ROW_Y));
    EXPECT_EQ(index_broadcast, 2);
    EXPECT_FALSE(index_init_dmx_ok[1]);
    index_broadcast = 0;
    SelectDmxDevice(1);
    EXPECT_FALSE(do_DMX_out[1]);
    reset_dmx_state();
}

// Every task of the process follows the binding; a core the machine lacks is an error.
TEST_F(ConfigWindow, BindingToACore) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    auto allowed = [] {
        std::string lists;
        for (const std::string& task : file_layer_list_dir("/proc/self/task")) {
            std::ifstream in("/proc/self/task/" + task + "/status");
            for (std::string line; std::getline(in, line);)
                if (line.rfind("Cpus_allowed_list:", 0) == 0) lists += line.substr(line.find_last_of("\t ") + 1) + ";";
        }
        return lists;
    };
    std::thread worker([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    EXPECT_EQ(process_assign_to_core(2), 0);
    const std::string lists = allowed();
    EXPECT_GE(std::count(lists.begin(), lists.end(), ';'), 2) << lists; // the worker too
    EXPECT_EQ(lists.find_first_not_of("1;"), std::string::npos) << lists;
    EXPECT_NE(std::string(string_Last_Order).find(">>Assigned tests_windows to Core 2"), std::string::npos)
        << string_Last_Order;
    worker.join();
    if (CPU_COUNT(&before) < 8 && !CPU_ISSET(7, &before)) {
        EXPECT_NE(process_assign_to_core(8), 0);
        EXPECT_EQ(std::string(string_Last_Order).rfind(">>Could not assign", 0), 0u) << string_Last_Order;
    }
    sched_setaffinity(0, sizeof before, &before);
}

} // namespace

// The DMX and screen pages' traces on a 2-pixel grid, for comparing two builds (pixel_trace.h).
// The DMX page's presses that open or probe a device are left out.
void trace_config(const std::string& n, std::vector<trace::Region> r, std::function<bool(int, int)> here) {
    trace::Window t{"config_" + n, PX, PY, 830, 300, [] { config_general_menu(); }, [] { config_general_menu(); },
                    std::move(r)};
    t.step = 2;
    t.press_here = std::move(here);
    trace::run(t);
}

TEST_F(ConfigWindow, DmxPageTrace) {
    open(1);
    const std::vector<trace::Region> r = {
        trace::of(Univers),       trace::of(index_broadcast),           trace::of(index_allow_sunlite_dmxIN),
        trace::of(index_affect_dmxin), trace::of(index_do_dock),        trace::of(string_title_panel_config),
        trace::of(do_DMX_out),    trace::of(index_art_polling)};
    const auto in = [](int px, int py, int x, int y, int w, int h) {
        return px >= PX + x - 1 && px <= PX + x + w + 1 && py >= PY + y - 1 && py <= PY + y + h + 1;
    };
    // The output rows, Call and the Pro input open or probe devices; Mode reopens Art-Net.
    const auto safe = [&](int px, int py) {
        return !in(px, py, 10, 50, 200, 160) && !in(px, py, 670, 50, 100, 30) && !in(px, py, 240, 110, 180, 40) &&
               !in(px, py, 520, 50, 130, 30);
    };
    trace_config("dmx_off", r, safe);
    do_DMX_out[1] = true;
    do_DMX_out[4] = true;
    index_art_polling = true;
    index_allow_sunlite_dmxIN = true;
    trace_config("dmx_on", r, safe);
    set_typed_entry_text("7");
    trace_config("dmx_on_typed", r, safe);
    reset_numeric_entry();
    do_DMX_out[1] = do_DMX_out[4] = false;
    index_art_polling = false;
    index_allow_sunlite_dmxIN = false;
    window_focus_id = 0;
    trace_config("dmx_unfocused", r, safe);
}

TEST_F(ConfigWindow, ScreenPageTrace) {
    open(4);
    const std::vector<trace::Region> r = {
        trace::of(index_fullscreen),     trace::of(index_specify_size),          trace::of(largeur_ecran),
        trace::of(hauteur_ecran),        trace::of(index_set_pos),               trace::of(posX_mainwindow),
        trace::of(posY_mainwindow),      trace::of(config_color_style_is),       trace::of(receive_from_trichro),
        trace::of(index_color_user_selected), trace::of(windows_position),     trace::of(descriptif_colors_user_conf),
        trace::of(couleurs_user)};
    const auto all = [](int, int) { return true; };
    trace_config("screen_rest", r, all);
    set_typed_entry_text("1300");
    index_specify_size = true;
    index_set_pos = true;
    trace_config("screen_typed", r, all);
    reset_numeric_entry();
    index_fullscreen = 1;
    index_specify_size = false;
    index_set_pos = false;
    receive_from_trichro = true;
    index_affect_color_to_dock = true;
    index_color_user_selected = 2;
    trace_config("screen_receive", r, all);
    receive_from_trichro = false;
    index_affect_color_to_dock = false;
}
