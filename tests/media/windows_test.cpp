// The audio and video windows: a synthetic mouse into their logic, their painters on the
// recording back end.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "audio_fixture.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "media/video.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "core/display_texts.h"
#include "ui/console_fonts.h"
#include "ui/labels.h"
#include "windows/media/video_pass.h"
#include "windows/media/windows.h"

namespace {
// Where the window is drawn and clicked in these tests. Strips start at AX + 5 and follow each
// other every 140 pixels down: AY + 70, then AY + 210.
constexpr int AX = 100, AY = 200; // audio window origin
// Painting and clicking share one pass and differ only in the mode, so a click test and a paint
// test at the same origin use the same layout.
void audio_pass_at(int x, int y, PassMode mode) {
    Panel p = panel_pass(WINDOW_AUDIO, x, y, mode);
    audio_pass(p);
}
void audio_paint(int x, int y) { audio_pass_at(x, y, PassMode::painting); }
void audio_click(int x, int y) { audio_pass_at(x, y, PassMode::clicking); }
// Only sets the mouse state; nothing reacts until a click pass runs. Setting mouse_released to 0
// rearms the button, so repeated calls count as separate clicks.
void click(int x, int y) {
    ui_mouse_override(true, x, y);
    mouse_button = 1;
    mouse_released = 0;
}
// The console's fonts, loaded once for the painters.
void load_fonts_once() {
    // A failed load leaves this false, so the next caller tries again. The ASSERT below returns
    // from this helper only; the calling test goes on.
    static bool done = false;
    if (done) return;
    std::string error;
    done = uitest::load_console_fonts(&error);
    ASSERT_TRUE(done) << error;
}
// Fills the typed-entry buffer directly. Text and length go together: a consumed entry is
// recognised by numeric_postext being back at 0.
void type(const char* text) {
    std::snprintf(numeric, sizeof numeric, "%s", text);
    numeric_postext = (int)std::strlen(text);
}

// Two visible strips and twelve sound files, s1.wav to s12.wav, entry number matching file name.
// Twelve is one more than the last list row that two strips leave room for, which gives the tests
// a file that is out of reach.
class AudioWindow : public AudioFolder {
public:
    void SetUp() override {
        AudioFolder::SetUp();
        index_nbre_players_visibles = 2;
        line_audio = 0;
        Midi_Faders_Affectation_Type = 0;
        reset_numeric_entry();
        for (int e = 1; e <= 12; e++) entry(e, "s" + std::to_string(e) + ".wav", 200000);
    }
    void TearDown() override {
        ui_mouse_override(false);
        reset_numeric_entry();
        AudioFolder::TearDown();
    }
};
} // namespace

TEST_F(AudioWindow, ListRowsSelect) {
    // Rows are 20 pixels high and the 7 lands inside one. Row 11 is hit at y = 200 + 33 + 220 + 7
    // = 460, while 480 is already past the list.
    struct { int y; int selected; } cases[] = {
        {AY + 33 + 20 * 1 + 7, 1}, {AY + 33 + 20 * 11 + 7, 11},
        {AY + 33 + 20 * 12 + 7, -1}, // below row 11 with two strips: nothing
    };
    for (auto c : cases) {
        // Cleared for each case, so the miss shows as -1 and not as the previous hit.
        audiofile_selected = -1;
        click(AX + 400, c.y);
        audio_click(AX, AY);
        EXPECT_EQ(audiofile_selected, c.selected) << c.y;
    }
    // Still the name from the row 11 click: the miss after it changed nothing.
    EXPECT_STREQ(audiofile_name, "s11.wav");
    // 103 is the end of the scroll with two strips, so three more presses must not move it.
    line_audio = 103;
    for (int i = 0; i < 3; i++) {
        click(AX + 570, AY + 240); // "+" of two strips
        audio_click(AX, AY);
    }
    EXPECT_EQ(line_audio, 103);
}

TEST_F(AudioWindow, LoadBoxTakesATypedEntry) {
    const int sx = AX + 5, sy = AY + 70; // strip 1
    // Values just outside the accepted range. A refused number stays in the buffer and loads
    // nothing, whereas the accepted 5 below empties it.
    for (const char* bad : {"0", "127"}) {
        type(bad);
        click(sx + 90, sy + 65);
        audio_click(AX, AY);
        EXPECT_STREQ(numeric, bad);
        EXPECT_FALSE(player_ignited[0]);
    }
    type("5");
    click(sx + 90, sy + 65);
    audio_click(AX, AY);
    settle();
    EXPECT_TRUE(player_ignited[0]);
    EXPECT_STREQ(sound_files[0], "s5.wav");
    EXPECT_EQ(numeric_postext, 0);
    // with nothing typed it is the next file
    click(sx + 90, sy + 65);
    audio_click(AX, AY);
    EXPECT_STREQ(sound_files[0], "s6.wav");
    // The control's identity text counts players from 0, so strip 1 is Player 0.
    EXPECT_STREQ(string_last_midi_id, "LOAD FILE Player 0 is Ch: 999 Pitch: 999 Typ: ");
}

TEST_F(AudioWindow, StripControls) {
    const int sx = AX + 5, sy = AY + 210; // strip 2
    // Entry 1 goes into player index 1, which is the second strip. The stream pointer is kept to
    // watch its playing flag and to set its position by hand.
    open_entry(1, 1);
    FakeStream* s = opened;
    click(sx + 10, sy + 40); // play
    audio_click(AX, AY);
    EXPECT_TRUE(s->playing);
    EXPECT_EQ(mouse_released, 1);
    // pan at the far left of the track gives 1, not 0
    click(sx + 120 + 64 + 1, sy + 90);
    audio_click(AX, AY);
    ui_mouse_override(true, sx + 100, sy + 90);
    // Starting from 0 makes the 1 expected below something the click itself must have written.
    player_pan[1] = 0; // the handle moved under the pointer
    click(sx + 121, sy + 90);
    audio_click(AX, AY);
    EXPECT_EQ(player_pan[1], 1);
    // The pan is held twice, in the player and in the MIDI level table, and both have to agree.
    EXPECT_EQ(midi_levels[621], 1);
    EXPECT_EQ(mouse_released, 0); // sliders leave the click
    // the volume fader: from the foot
    click(sx + 300, sy + 127 - 64);
    audio_click(AX, AY);
    // The pointer is 64 pixels above the foot at sy + 127, which gives level 64.
    EXPECT_EQ(player_niveauson[1], 64);
    // cue points only with EDIT on
    s->pos = 5000;
    index_edit_audio = false;
    click(sx + 220, sy + 10);
    audio_click(AX, AY);
    EXPECT_EQ(player_seek_position[1], 0);
    // The control reports its identity even though EDIT is off and the cue stayed at 0.
    EXPECT_STREQ(string_last_midi_id, "SetCueIn Player 1 is Ch: 999 Pitch: 999 Typ: ");
    index_edit_audio = true;
    click(sx + 237, sy + 10); // the overlap of in and out: both
    audio_click(AX, AY);
    EXPECT_EQ(player_seek_position[1], 5000);
    // One click sets both points from position 5000. The out point lands one later, so the two are
    // not equal.
    EXPECT_EQ(player_loop_out_position[1], 5001);
    EXPECT_EQ(audiofile_cue_in_out_pos[1][0], 5000);
    EXPECT_EQ(audiofile_cue_in_out_pos[1][1], 5001);
    index_edit_audio = false;
    // learn assigns instead of acting
    Midi_Faders_Affectation_Type = 1;
    const bool was = s->playing;
    click(sx + 10, sy + 40);
    audio_click(AX, AY);
    EXPECT_EQ(s->playing, was);
    Midi_Faders_Affectation_Type = 0;
}

TEST_F(AudioWindow, AffectToDockChoice) {
    // The dock controls move down 120 pixels per strip. With two strips the button is at AY + 305,
    // under the list.
    const int n = 2;
    click(AX + 500, AY + 65 + 120 * n);
    audio_click(AX, AY);
    EXPECT_TRUE(index_affect_audio_to_dock);
    EXPECT_TRUE(index_do_dock);
    click(AX + 470 + 30, AY + 97 + 120 * n + 20); // player 2, pan
    audio_click(AX, AY);
    // Both choices are stored from 0: player 2 is 1, and pan is type 1.
    EXPECT_EQ(player_to_affect_to_dock, 1);
    EXPECT_EQ(audio_type_for_dock_affectation_is, 1);
    click(AX + 500, AY + 65 + 120 * n);
    audio_click(AX, AY);
    EXPECT_FALSE(index_affect_audio_to_dock);
    // The choice lives in globals that outlast this fixture object, so it is cleared by hand.
    reset_audio_indexs_to_dock();
}

TEST_F(AudioWindow, PainterShowsTheWindow) {
    load_fonts_once();
    gfx::use_recorder();
    // Parks the pointer outside the window, whose origin is 100, 200, so nothing is painted as
    // pointed at.
    ui_mouse_override(true, 0, 0);
    std::strcpy(sound_files[0], "s1.wav");
    audio_paint(AX, AY);
    const gfx::DrawList& l = gfx::recorded();
    for (const char* t : {"AudioPlayers", "demo", "rescan!", "EDIT", "AFFECT TO DOCK", "1 s1.wav", "s3.wav", "PREV",
                          "NEXT", "A.PAUSE", "Volume", "Pan", "Pitch"})
        EXPECT_NE(gfx::find_text(l, t), nullptr) << t;
    EXPECT_EQ(gfx::find_text(l, "s12.wav"), nullptr); // row 12 is not in a two-strip list
}

TEST_F(AudioWindow, LabelsStayInTheirBoxesAndClearOfTheCircles) {
    load_fonts_once();
    gfx::use_recorder();
    ui_mouse_override(true, 0, 0);
    player_pan[0] = player_pitch[0] = 64;
    // Three digits make a wider text than 64, so it comes nearer to its neighbours.
    player_pan[1] = 127;
    audio_paint(AX, AY);
    const gfx::DrawList& l = gfx::recorded();
    // Comparing with an empty list makes a failure print the offending labels.
    EXPECT_EQ(uitest::labels_past_their_boxes(l), std::vector<std::string>{});
    // the pan and pitch values beside the tracks' catch-up marks and the MIDI-out circles
    int values = 0;
    for (const gfx::DrawCmd& t : l.cmds) {
        if (t.kind != gfx::Kind::Text || (l.text(t) != "64" && l.text(t) != "127")) continue;
        values++;
        for (const gfx::DrawCmd& c : l.cmds) {
            if (c.kind != gfx::Kind::Circle && c.kind != gfx::Kind::CircleOutline) continue;
            EXPECT_FALSE(uitest::text_meets_circle(l, t, c))
                << l.text(t) << " at " << t.x << "," << t.y << " meets the circle at " << c.x << "," << c.y;
        }
    }
    // Guards the loops above: had no value text been found, they would pass without comparing
    // anything.
    EXPECT_GE(values, 4);
    // "Pos:" over "Total:", "In:" over "Out:": at their places, apart
    std::strcpy(time_is_for_filePos[0], "Pos: 123.4");
    std::strcpy(time_is_for_fileTotal[0], "Total: 567.8");
    std::strcpy(time_is_for_fileCueIn[0], "In: 12.3");
    std::strcpy(time_is_for_fileCueOut[0], "Out: 45.6");
    // Drops the first painting, so only the texts with the new times are compared.
    gfx::recorder_clear();
    audio_paint(AX, AY);
    // Matches by prefix because the numbers follow the label; rfind from position 0 is a
    // starts-with test.
    const auto times = [](std::string_view t) {
        return t.rfind("Pos:", 0) == 0 || t.rfind("Total:", 0) == 0 || t.rfind("In:", 0) == 0 || t.rfind("Out:", 0) == 0;
    };
    EXPECT_EQ(uitest::texts_that_touch(gfx::recorded(), 0, times), std::vector<std::string>{});
}

namespace {
using Segment = std::array<float, 4>; // from the box's corner, endpoints in order
// Reduces an icon to a form independent of where, in what order and in which direction its lines
// were drawn. A line from (16, 4) to (6, 10) in the box comes out as {6, 10, 16, 4}.
std::vector<Segment> icon_in_box(const gfx::DrawList& l, float bx, float by) {
    std::vector<Segment> icon;
    for (const gfx::DrawCmd& d : l.cmds) {
        if (d.kind != gfx::Kind::Line) continue;
        // Both ends must lie in the box, borders included, so lines that merely cross it are left
        // out.
        const bool inside = d.x >= bx && d.x <= bx + 20 && d.x2 >= bx && d.x2 <= bx + 20 && d.y >= by &&
                            d.y <= by + 20 && d.y2 >= by && d.y2 <= by + 20;
        if (!inside) continue;
        Segment s{d.x - bx, d.y - by, d.x2 - bx, d.y2 - by};
        // The smaller x goes first; on a vertical line y decides, so (4, 16) to (4, 4) becomes {4,
        // 4, 4, 16}.
        if (std::make_pair(s[0], s[1]) > std::make_pair(s[2], s[3])) s = {s[2], s[3], s[0], s[1]};
        icon.push_back(s);
    }
    std::sort(icon.begin(), icon.end());
    return icon;
}
} // namespace

// Seek to start, to end and to cue in each draw their own icon in their own 20 x 20 box: a
// bar and a left triangle, a right triangle and a bar, a bracket and a triangle.
TEST_F(AudioWindow, TransportIconsTellTheirControlsApart) {
    gfx::use_recorder();
    ui_mouse_override(true, 0, 0);
    audio_paint(AX, AY);
    const gfx::DrawList& l = gfx::recorded();
    // The same strip that the load box test calls strip 1.
    const float sx = AX + 5, sy = AY + 70; // strip 0
    const std::vector<Segment> start = icon_in_box(l, sx + 25, sy + 30), end = icon_in_box(l, sx + 75, sy + 30),
                               cue_in = icon_in_box(l, sx + 210, sy + 30);
    // Expected lists must be written in sorted order, as icon_in_box returns them. Exact
    // comparison works because these whole numbers are exact in float.
    const std::vector<Segment> bar_and_left_triangle = {
        {4, 4, 4, 16}, {6, 10, 16, 4}, {6, 10, 16, 16}, {16, 4, 16, 16}};
    const std::vector<Segment> right_triangle_and_bar = {
        {4, 4, 4, 16}, {4, 4, 14, 10}, {4, 16, 14, 10}, {16, 4, 16, 16}};
    const std::vector<Segment> bracket_and_triangle = {
        {4, 4, 4, 16}, {4, 4, 7, 4}, {4, 16, 7, 16}, {9, 10, 16, 4}, {9, 10, 16, 16}, {16, 4, 16, 16}};
    EXPECT_EQ(start, bar_and_left_triangle);
    EXPECT_EQ(end, right_triangle_and_bar);
    EXPECT_EQ(cue_in, bracket_and_triangle);
    for (float bx : {sx + 25, sx + 75, sx + 210}) { // the same boxes as before, outlined
        bool outlined = false;
        for (const gfx::DrawCmd& d : l.cmds)
            outlined |= d.kind == gfx::Kind::RectOutline && d.x == bx && d.y == sy + 30 && d.w == 20 && d.h == 20;
        EXPECT_TRUE(outlined) << bx - sx;
    }
}

namespace {
// Drives the video window through globals. The controls lie below the picture, so the height of
// 240 set here must match the fy used in the tests.
class VideoWindow : public ::testing::Test {
public:
    const int vx = 600, vy = 200;
    void SetUp() override {
        videoX = vx, videoY = vy;
        video_size_x = 320, video_size_y = 240;
        tracking_dock_selected = 0;
        for (int r = 0; r < NB_TRACKING_REGIONS; r++) tracking_spaces_on_off[0][r] = false;
        edit_tracker = move_tracker = tracker_clearmode = false;
        index_do_dock = index_do_modify = index_do_report = false;
        Midi_Faders_Affectation_Type = 0;
        ocv_calcul_mode = 1;
    }
    void TearDown() override {
        ui_mouse_override(false);
        // The decay test ends at 127, so the value is put back for whatever runs next.
        index_decay_tracker = 10;
        refresh_decay();
        tracker_decay_constant = 1.0f;
        edit_tracker = move_tracker = tracker_clearmode = false;
        // The dock and clear presses only raise a request and a confirmation flag; these are
        // lowered so that no request stays pending.
        index_ask_confirm = false;
        index_do_affect_roi = index_do_clear_my_roi = index_do_clear_my_video_preset = false;
        ocv_calcul_mode = 1;
    }
    void press(int x, int y) {
        click(x, y);
        video_click(vx, vy);
    }
};
} // namespace

TEST_F(VideoWindow, RegionButtonsByMode) {
    const int fy = 240;
    press(vx + 20 + 60 * 2 + 25, vy + fy + 215); // region 3
    EXPECT_TRUE(tracking_spaces_on_off[0][2]);
    press(vx + 20 + 60 * 2 + 25, vy + fy + 215);
    EXPECT_FALSE(tracking_spaces_on_off[0][2]);
    move_tracker = true;
    // Regions sit six to a row, 60 pixels apart, with rows 50 pixels apart. Column 2 of the second
    // row is 6 + 2 = index 8. In move mode the press picks the region to edit and also switches it
    // on.
    press(vx + 20 + 60 * 2 + 25, vy + fy + 265); // region 9
    EXPECT_EQ(tracker_to_edit, 8);
    EXPECT_TRUE(tracking_spaces_on_off[0][8]);
    move_tracker = false;
    index_do_dock = true;
    press(vx + 45, vy + fy + 215);
    EXPECT_TRUE(index_do_affect_roi && index_ask_confirm);
    EXPECT_EQ(dock_roi_selected, 0);
}

TEST_F(VideoWindow, ModeDecayAndPresets) {
    const int fy = 240;
    // Not a plain toggle between two values: mode 2 also goes to 0.
    struct { int from, to; } modes[] = {{1, 0}, {0, 1}, {2, 0}};
    for (auto m : modes) {
        ocv_calcul_mode = m.from;
        press(vx + 60, vy + fy + 165);
        EXPECT_EQ(ocv_calcul_mode, m.to) << m.from;
    }
    // The level is x - 200 held within 0 to 127, so 264 gives 64. Presses 20 pixels beyond either
    // end still count and give the end value.
    struct { int x, decay; } decays[] = {{180, 0}, {200, 0}, {264, 64}, {327, 127}, {347, 127}};
    for (auto d : decays) {
        press(vx + d.x, vy + fy + 320);
        EXPECT_EQ(index_decay_tracker, d.decay) << d.x;
        EXPECT_EQ(midi_levels[MIDI_TRACKING_DECAY_WHEEL], d.decay);
    }
    press(vx + 20 + 70 * 3 + 30, vy + fy + 385);
    EXPECT_EQ(tracking_dock_selected, 3);
    // In clear mode a preset button asks for that preset to be cleared and leaves the selection at
    // 3.
    tracker_clearmode = true;
    press(vx + 20 + 70 * 1 + 30, vy + fy + 385);
    EXPECT_EQ(tracking_dock_selected, 3);
    EXPECT_TRUE(index_do_clear_my_video_preset);
    EXPECT_EQ(tracking_dock_to_clean, 1);
    tracking_dock_selected = 0;
}

TEST_F(VideoWindow, PainterShowsModeAndControls) {
    load_fonts_once();
    gfx::use_recorder();
    ui_mouse_override(true, 0, 0);
    ocv_calcul_mode = 0;
    video_paint(vx, vy);
    const gfx::DrawList& l = gfx::recorded();
    for (const char* t : {"320x240", "640x480", "SUPPR.", "SNAP", "IMAGE FILTER", "CLEAR", "SIZE", "MOVE", "DECAY",
                          "PRESETS:", "AFFECT TO DOCK", "12"})
        EXPECT_NE(gfx::find_text(l, t), nullptr) << t;
    // Without a fresh list, the absence check below could find text from the mode 0 painting.
    gfx::recorder_clear();
    ocv_calcul_mode = 1;
    ocvfilter_is_on = true;
    video_paint(vx, vy);
    EXPECT_NE(gfx::find_text(gfx::recorded(), " NONE"), nullptr);
    EXPECT_NE(gfx::find_text_containing(gfx::recorded(), "Threshold: "), nullptr);
    EXPECT_EQ(gfx::find_text_containing(gfx::recorded(), "Div amount"), nullptr);
    // SetUp and TearDown do not touch this flag, so the test restores it itself.
    ocvfilter_is_on = false;
}
