// The MIDI pages of the configuration window at an origin of their own, on the recording back
// end: a mouse of the test's own clicks them, the typed entry feeds their numbers, and what they
// draw is read back. The devices page lists the ports of a private JACK server.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "control/launchpad.h"
#include "windows/control/midi_pages.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "platform/gfx/gfx.h"
#include "tests/control/jack_server.h"
#include "tests/control/midi_tap.h"
#include "tests/eventually.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {
constexpr int OX = 40, OY = 80; // the pages' origin inside window 920

// A thread stuck on a lock never returns to fail its test: past 20 s the program ends, failed.
class Watchdog {
public:
    explicit Watchdog(const char* what) : thread_([this, what] {
        for (int i = 0; i < 200 && !done_; i++) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done_) return;
        std::fprintf(stderr, "%s\n", what);
        std::_Exit(1);
    }) {}
    ~Watchdog() { stop(); }
    void stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class MidiPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* t : {&petitchiffre, &petitchiffrerouge, &petitpetitchiffre, &petitpetitchiffrerouge,
                                     &neuro, &neuromoyen})
            ASSERT_TRUE(gfx::text_load(*t, font, 11, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        gfx::use_recorder();
        window_focus_id = WINDOW_CONFIG;
        reset_numeric_entry();
        reset_midi_assignment_tables();
        reset_midi_settings_tables();
        Midi_Faders_Affectation_Mode = 0;
        string_Last_Order[0] = '\0';
    }
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
        mouse_released = 1;
        window_focus_id = 0;
        midi_page = 0;
        Midi_Faders_Affectation_Mode = 0;
        reset_numeric_entry();
        reset_midi_assignment_tables();
        reset_midi_settings_tables();
    }
    // One frame of the tab with the mouse at (x, y) of the pages, pressed afresh or not (or held:
    // pressed, the click already taken); returns whether a control took the click. Under the
    // tables' lock, as the paint pass runs the tab.
    static bool frame_at(int x, int y, int button, int released = 0) {
        gfx::recorder_clear();
        ui_mouse_override(true, OX + x, OY + y);
        std::lock_guard<std::mutex> tables(tables_lock);
        mouse_button = button;
        mouse_released = released;
        midi_config_logic(OX, OY);
        midi_config_paint(OX, OY);
        const bool taken = button == 1 && released == 0 && mouse_released == 1;
        mouse_button = 0;
        return taken;
    }
    static bool click(int x, int y, const char* typed = nullptr) {
        if (typed) set_typed_entry_text(typed);
        return frame_at(x, y, 1);
    }
    static bool drawn(const char* text) { return gfx::find_text(gfx::recorded(), text) != nullptr; }
    static void page(int p) { click(150 * p + 70, 18); }
};

TEST_F(MidiPages, PageButtonsAndTheFocus) {
    page(1);
    EXPECT_EQ(midi_page, 1);
    EXPECT_TRUE(drawn("Change Reaction :"));
    EXPECT_TRUE(drawn("To LAUNCHPAD"));
    page(2);
    EXPECT_EQ(midi_page, 2);
    EXPECT_TRUE(drawn("Numerical Serial Way"));
    window_focus_id = WINDOW_PLAN;
    EXPECT_FALSE(click(70, 18)) << "another window has the focus";
    EXPECT_EQ(midi_page, 2);
}

TEST_F(MidiPages, OptionsFlipAndTheLaunchpadColours) {
    midi_page = 1;
    int colours_before[6];
    std::memcpy(colours_before, launchpad_color, sizeof colours_before);
    const int rows_before = chaser_midi_rows;
    const bool thru = index_midi_global_thruth;
    EXPECT_TRUE(click(40, 45 + 30 * 7 + 10));
    EXPECT_NE(index_midi_global_thruth, thru);
    // "To LAUNCHPAD" on resets the pad: its first message is B0 00 00.
    midi_tap::clear();
    set_midi_send_tap(midi_tap::record);
    enable_launchpad = false;
    {
        Watchdog watchdog("\"To LAUNCHPAD\" took the tables' lock the paint pass holds");
        EXPECT_TRUE(click(40, 45 + 30 * 6 + 10));
    }
    EXPECT_TRUE(enable_launchpad);
    const auto reset = midi_tap::sent();
    set_midi_send_tap(nullptr);
    enable_launchpad = false;
    ASSERT_FALSE(reset.empty());
    EXPECT_EQ(reset[0].size, 3);
    EXPECT_EQ(reset[0].bytes[0], 0xB0);
    EXPECT_EQ(reset[0].bytes[1] + reset[0].bytes[2], 0);
    // Colour boxes at (230 + 45, 60 + 30 + 25 i).
    struct Case {
        const char* typed;
        int box, expected;
    } colours[] = {{"13", 0, 13}, {"200", 0, 13}, {"127", 5, 127}, {"-1", 5, 127}};
    for (const auto& c : colours) {
        EXPECT_TRUE(click(230 + 60, 60 + 30 + 25 * c.box + 10, c.typed)) << c.typed;
        EXPECT_EQ(launchpad_color[c.box], c.expected) << c.typed;
        EXPECT_EQ(numeric_postext, 0) << "the entry is emptied all the same";
    }
    EXPECT_EQ(lch_orange, 13);
    EXPECT_EQ(launchpad_color_defined[245], 13) << "every family takes the new colour at once";
    struct Rows {
        const char* typed;
        int rows;
    } rows[] = {{"12", 8}, {"0", 1}, {"5", 5}};
    for (const auto& r : rows) {
        click(230 + 60, 60 + 185 + 10, r.typed);
        EXPECT_EQ(chaser_midi_rows, r.rows) << r.typed;
    }
    std::memcpy(launchpad_color, colours_before, sizeof colours_before);
    refresh_launchpad_color_callibration();
    chaser_midi_rows = rows_before;
    index_midi_global_thruth = thru;
}

TEST_F(MidiPages, TheReactionEditorScrollsToItsBlankRows) {
    midi_page = 1;
    const int ex = 355, ey = 70; // the editor's origin
    change_vel_midichan_selected = 3;
    line_midi_changesignal = 0;
    EXPECT_TRUE(click(ex + 20, ey + 20 * 2 + 7));
    EXPECT_EQ(midi_change_vel_type[3][2], 1);
    EXPECT_TRUE(drawn("2: Inversed 127-0"));
    for (int i = 0; i < 200; i++) frame_at(ex + 170, ey + 185, 1, 1); // "+" held, the click taken long ago
    EXPECT_EQ(line_midi_changesignal, 127);
    EXPECT_TRUE(drawn("127: Normal 0-127"));
    EXPECT_FALSE(click(ex + 20, ey + 20 * 3 + 7)) << "a row past pitch 127 is blank and takes no click";
    click(ex + 150, ey - 20);
    EXPECT_EQ(change_vel_midichan_selected, 4);
    change_vel_midichan_selected = 15;
    click(ex + 150, ey - 20);
    EXPECT_EQ(change_vel_midichan_selected, 0);
}

TEST_F(MidiPages, TheAffectPage) {
    midi_page = 2;
    struct Case {
        const char* what;
        const char* typed;
        int x, y;
        int* field;
        int expected;
        const char* status;
    } cases[] = {
        {"channel", "9", 120, 168, &fakemidichan, 9, ""},
        {"channel past 15", "16", 120, 168, &fakemidichan, 0, "A midi channel is from 0 to 15"},
        {"pitch", "64", 210, 168, &fakemidipitch, 64, ""},
        {"pitch past 127", "128", 210, 168, &fakemidipitch, 1, "A midi pitch is from 0 to 127"},
    };
    for (const auto& c : cases) {
        string_Last_Order[0] = '\0';
        EXPECT_TRUE(click(c.x, c.y, c.typed)) << c.what;
        EXPECT_EQ(*c.field, c.expected) << c.what;
        EXPECT_STREQ(string_Last_Order, c.status) << c.what;
        EXPECT_EQ(numeric_postext, 0) << c.what;
    }
    fakemiditype = MIDI_EVENT_KEY_ON;
    for (int expected : {MIDI_EVENT_KEY_OFF, MIDI_EVENT_CTRL_CHANGE, MIDI_EVENT_KEY_ON}) {
        click(140, 208);
        EXPECT_EQ(fakemiditype, expected);
    }

    click(40, 50 + 25 * 3 + 7); // "Fake Midi Input:"
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 2);
    click(40, 50 + 25 * 2 + 7); // "Clear !" while Fake is armed
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 0);
    click(40, 50 + 25 * 2 + 7);
    EXPECT_EQ(Midi_Faders_Affectation_Mode, 1);

    // The learn button's own assignment.
    miditable[0][1625] = 7;
    click(200, 253);
    EXPECT_EQ(miditable[0][1625], MIDI_EVENT_NOTE) << "another type becomes a note";
    click(200, 253);
    EXPECT_EQ(miditable[0][1625], MIDI_EVENT_KEY_ON);
    click(320, 253, "16");
    EXPECT_NE(miditable[1][1625], 16);
    EXPECT_GT(numeric_postext, 0) << "a channel past 15 stays typed";
    click(320, 253, "15");
    EXPECT_EQ(miditable[1][1625], 15);
    click(420, 253, "127");
    EXPECT_EQ(miditable[2][1625], 127);
}

TEST_F(MidiPages, AHistoryClickSetsTheLastSignal) {
    midi_page = 2;
    position_midi_historic = 5;
    midi_historic_data[3][0] = MIDI_EVENT_CTRL_CHANGE;
    midi_historic_data[3][1] = 2;
    midi_historic_data[3][2] = 77;
    isvel = 42;
    const int hx = 575, hy = 10; // the list's origin
    // Line l shows entry position - l, its baseline at y + 30 + 10 l.
    EXPECT_TRUE(click(hx + 40, hy + 30 + 10 * 2 - 4));
    EXPECT_EQ(istyp, MIDI_EVENT_CTRL_CHANGE);
    EXPECT_EQ(ischan, 2);
    EXPECT_EQ(ispitch, 77);
    EXPECT_EQ(isvel, 42);
    click(hx + 220, hy + 100); // "+"
    EXPECT_EQ(position_midi_historic, 6);
    position_midi_historic = MIDI_HISTORY_LINES - 1;
    click(hx + 220, hy + 100);
    EXPECT_EQ(position_midi_historic, MIDI_HISTORY_LINES - 1);
    click(hx + 220, hy + 210); // "-"
    EXPECT_EQ(position_midi_historic, MIDI_HISTORY_LINES - 2);
}

// Rescan clicked while the MIDI thread waits for the tables' lock the paint pass holds: the
// client is reopened by the main loop outside the lock, never inside the pass (where closing it
// waits for that thread).
TEST_F(MidiPages, RescanLeavesTheReopeningToTheMainLoop) {
    init_done = true;
    setenv("OMBRELUX_MIDI", "none", 1); // the thread runs, no port opens
    InitMidi();
    ASSERT_TRUE(midi_thread_running());
    Watchdog watchdog("Rescan inside the paint pass waited for the MIDI thread");
    midi_page = 0;
    frame_at(0, 0, 0);
    const gfx::DrawCmd* rescan = gfx::find_text(gfx::recorded(), "Rescan");
    ASSERT_NE(rescan, nullptr);
    {
        std::lock_guard<std::mutex> pass(tables_lock);
        const uint8_t press[3] = {0xB0, 1, 64};
        midi_queue_bytes(press, 3); // the thread now waits for the lock
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ui_mouse_override(true, static_cast<int>(rescan->x) + 5, static_cast<int>(rescan->y) - 4);
        mouse_button = 1;
        mouse_released = 0;
        midi_config_logic(OX, OY);
        EXPECT_EQ(mouse_released, 1) << "Rescan took the click";
    }
    watchdog.stop();
    serve_midi_requests(); // the main loop, outside the lock
    EXPECT_TRUE(midi_thread_running()) << "the client is open again";
    EXPECT_TRUE(midi_thread_wait_idle(std::chrono::seconds(5)));
    QuitMidi();
    unsetenv("OMBRELUX_MIDI");
    init_done = false;
}

// A program of the test's own with one MIDI output, which connects itself to the console. It can
// hold the server's cycle, as a loaded machine does: the server shows a connection made or broken
// only from its next cycle.
TEST(MidiDevicesPage, AConnectionMadeElsewhereShowsAndAClickUndoesIt) {
    JackServer server;
    ASSERT_TRUE(server.up());
    jack_client_t* peer = nullptr;
    for (int attempt = 0; attempt < 20 && peer == nullptr; attempt++) {
        peer = jack_client_open("peer", JackNoStartServer, nullptr);
        if (peer == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(peer, nullptr);
    jack_port_t* out = jack_port_register(peer, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_NE(out, nullptr);
    static jack_port_t* out_port;
    static std::atomic<bool> hold{false}, holding{false};
    out_port = out;
    jack_set_process_callback(
        peer,
        [](jack_nframes_t n, void*) {
            jack_midi_clear_buffer(jack_port_get_buffer(out_port, n)); // sends nothing
            // Held for 3 s at most, within the server's timeout.
            for (int i = 0; i < 300 && hold; i++) {
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            holding = false;
            return 0;
        },
        nullptr);
    ASSERT_EQ(jack_activate(peer), 0);
    InitMidi();

    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (gfx::TextRenderer* t : {&petitchiffre, &neuro, &neuromoyen}) ASSERT_TRUE(gfx::text_load(*t, font, 11, gfx::Rgba::WHITE));
    gfx::use_recorder();
    window_focus_id = WINDOW_CONFIG;
    midi_page = 0;
    const auto row_of = [](const char* name) {
        midi_list_and_choose_devices();
        for (int r = 0; r < compt_midi_in; r++)
            if (std::string(tableau_peripheriques_in[r]) == name) return r;
        return -1;
    };
    const int row = row_of("peer:out");
    ASSERT_GE(row, 0) << "the program's output is an input slot";
    EXPECT_FALSE(midi_in_is_connected[row]);

    std::string console_in;
    const std::string pattern = std::string("^") + AppliName + "[^:]*:in$";
    if (const char** names = jack_get_ports(peer, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, 0)) {
        if (names[0] != nullptr) console_in = names[0];
        jack_free(names);
    }
    ASSERT_FALSE(console_in.empty());
    ASSERT_EQ(jack_connect(peer, "peer:out", console_in.c_str()), 0); // the program connects itself
    EXPECT_TRUE(eventually([&] { return row_of("peer:out") == row && midi_in_is_connected[row]; }, 10))
        << "connected by another program";
    ASSERT_EQ(row_of("peer:out"), row);

    // A click on the row (inputs panel at (15, 40) of the page, itself 10 below the tab), while
    // the server's cycle is held: the row shows at once what the click did.
    hold = true;
    ASSERT_TRUE(eventually([] { return holding.load(); }, 10));
    gfx::recorder_clear();
    ui_mouse_override(true, OX + 15 + 5 + 90, OY + 10 + 40 + 30 + 30 * row + 12);
    mouse_button = 1;
    mouse_released = 0;
    midi_config_logic(OX, OY);
    ui_mouse_override(false);
    mouse_button = 0;
    EXPECT_FALSE(midi_in_is_connected[row]);
    hold = false;
    EXPECT_TRUE(eventually([&] { return !jack_port_connected_to(out, console_in.c_str()); }, 10));
    ASSERT_EQ(row_of("peer:out"), row);
    EXPECT_FALSE(midi_in_is_connected[row]) << "and the server's list says so too";

    QuitMidi();
    jack_client_close(peer);
    window_focus_id = 0;
    mouse_released = 1;
}
} // namespace
