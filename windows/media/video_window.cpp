// The video window 904: the camera picture with its regions, size and mode choice, the filter
// panel, SNAP, the presets, region editing, DECAY and AFFECT TO DOCK, one pass: painting (main
// thread) also captures and measures the picture; clicking runs in the fast input tick. Both
// read the area functions below.
#include "windows/media/windows.h"
#include <algorithm>
#include <cstdio>
#include <vector>

#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "windows/media/media_midi_info.h"
#include "media/video.h"
#include "media/video_images.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"

using gfx::Rgba;

namespace {
// Corner of the picture relative to the window's origin. Painting, the regions and the mouse
// conversion share it, which keeps stored region coordinates in picture pixels: with videoX at
// 100, a mouse at x 215 is picture column 100.
constexpr int PICTURE_LEFT = 15, PICTURE_TOP = 61;
} // namespace

// The mouse in the picture's pixels: the picture sits at PICTURE_LEFT, PICTURE_TOP in the window.
void tracker_centre_to_mouse(int preset, int region, int mx, int my) {
    move_tracker_to(preset, region, mx - (videoX + PICTURE_LEFT), my - (videoY + PICTURE_TOP));
}

// Same conversion as for the centre. It starts from the globals videoX and videoY rather than from
// a Panel, so it can be called outside a pass.
void tracker_corner_to_mouse(int preset, int region, int mx, int my) {
    size_tracker_to(preset, region, mx - (videoX + PICTURE_LEFT), my - (videoY + PICTURE_TOP));
}

namespace {

// Has to run before any box below is asked for, because most of them hang from frame_video_y. Both
// dimensions must exceed 320 x 240 for the frame to follow the picture: 640 x 480 is kept, while
// 320 x 240 gives 345 x 240.
void frame_size() {
    const bool large = video_size_x > 320 && video_size_y > 240;
    frame_video_x = large ? video_size_x : 345;
    frame_video_y = large ? video_size_y : 240;
}

// The window's boxes from its origin.
ControlBox size_button(int k) { return {90 + 60 * k, 10, 50, 15}; }
// Six regions to a row: region index 7 lands in column 1 of the second row, at x 80 and y
// frame_video_y + 250.
ControlBox region_button(int r) { return {20 + 60 * (r % 6), frame_video_y + (r < 6 ? 200 : 250), 50, 30}; }
ControlBox mode_button() { return {30, frame_video_y + 150, 60, 30}; }
ControlBox snap_button() { return {100, frame_video_y + 150, 60, 30}; }
ControlBox filter_button() { return {180, frame_video_y + 140, 100, 40}; }
ControlBox clear_button() { return {300, frame_video_y + 150, 60, 30}; }
ControlBox preset_button(int k) { return {20 + 70 * k, frame_video_y + 370, 60, 30}; }
ControlBox size_mode_button() { return {30, frame_video_y + 300, 60, 30}; }
ControlBox move_mode_button() { return {110, frame_video_y + 300, 60, 30}; }
// The press zone is wider than the drawn track, which runs from x 200 to 327: 20 pixels on either
// side make both ends easy to reach.
ControlBox decay_slider() { return {180, frame_video_y + 310, 167, 30, Edges::closed}; }
ControlBox decay_out() { return {355, frame_video_y + 340, 20, 20}; }
ControlBox affect_button() { return {frame_video_y / 2 - 25, frame_video_y + 417, 130, 30}; }

// Filter panel.
ControlBox filter_slider(int k) { return {40, 70 + (k == 0 ? 0 : k == 1 ? 60 : 110), 255, 50}; }
// Placed from the picture's real height, not the frame's, like the panel background in
// filter_panel. That background ends at video_size_y + 140, so toggles from +110 to +135 stay
// inside it.
ControlBox filter_toggle(int k) { return {30 + 70 * k, video_size_y + 110, 60, 25}; }
// This array and the two after it are parallel: index k is the same toggle in the three of them,
// and filter_panel loops over exactly four.
int* const toggle_settings[4] = {&flip_image, &threshold_on, &erode_mode, &blur_on};
const int toggle_fields[4] = {-1, 8, 9, 10}; // entries of the mode's settings row; the flip has none
const char* const toggle_labels[4] = {"FLIP", "THRES.", "EROD", "BLUR"};

// Keeps the current mode's row in step with a setting the caller has already changed. Entries 0 to
// 2 belong to the sliders, which pass their own index; a negative field or a mode outside the
// table stores nothing.
void store_mode_setting(int field, int value) {
    if (field >= 0 && ocv_calcul_mode >= 0 && ocv_calcul_mode < NB_CAMERA_MODES)
        camera_modes_and_settings[ocv_calcul_mode][field] = value;
}

// Raises a request together with the confirmation prompt. Nothing is carried out here, so callers
// must set the target (dock_roi_selected, tracking_dock_to_clean) before calling it.
void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

// One press is read in order of precedence: MIDI learn first and alone, then inspection, then
// either the editing modes, an armed dock action or the plain on/off switch. Without a valid
// preset it does nothing, not even learn.
void region_click(int r) {
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    const int id = MIDI_VIDEO_REGION_FIRST + r;
    if (Midi_Faders_Affectation_Type != 0) {
        // the series learn binds regions 1..4 with the seven controls after them
        if (Midi_Faders_Affectation_Type == 2 && r < 4)
            attribute_midi_to_control(id, 2, Midi_Faders_Affectation_Mode);
        else
            attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
        // Under learn the press stops here, so binding a control never switches a region on or
        // off.
        return;
    }
    // Inspection comes on top of the press's normal effect: the code below still runs.
    if (index_inspekt) show_who_is_in_ROI_as_channel(p, r);
    // SIZE, MOVE and CLEAR outrank an armed dock, modify or report action. While one of them is
    // on, the press neither switches the region nor asks to affect a dock.
    const bool editing = edit_tracker || move_tracker || tracker_clearmode;
    const bool armed = index_do_dock || index_do_modify || index_do_report;
    if (!editing && !armed) tracking_spaces_on_off[p][r] = !tracking_spaces_on_off[p][r];
    if (!editing && armed) {
        dock_roi_selected = r;
        ask(index_do_affect_roi);
    }
    // Choosing a region to edit forces it on instead of toggling it, because ShowTrackers skips
    // regions that are off and the edited one would be invisible.
    if (!tracker_clearmode && (edit_tracker || move_tracker)) {
        tracker_to_edit = r;
        tracking_spaces_on_off[p][r] = true;
    }
    if (tracker_clearmode) {
        dock_roi_selected = r;
        ask(index_do_clear_my_roi);
    }
}

// The picture as one bitmap, grey to RGBA (main thread).
gfx::Bitmap picture_bitmap;
// Kept between frames, so its memory is reused while the picture size stays the same.
std::vector<uint8_t> rgba;
// Converts only when a new picture has been processed; otherwise the previous bitmap is drawn
// again. An empty picture, or one that is not 8-bit single channel, also leaves the last bitmap in
// place.
void draw_picture(int px, int py, bool fresh_picture) {
    const cv::Mat& a = video_images().affichage;
    if (fresh_picture && !a.empty() && a.type() == CV_8UC1) {
        rgba.resize((size_t)a.cols * a.rows * 4);
        for (int r = 0; r < a.rows; r++) {
            // The source row is fetched through ptr because OpenCV rows may be padded, while the
            // output is tightly packed: at 320 columns, row 2 starts at byte 2560.
            const uint8_t* row = a.ptr<uint8_t>(r);
            uint8_t* out = rgba.data() + (size_t)r * a.cols * 4;
            for (int c = 0; c < a.cols; c++)
                out[4 * c] = out[4 * c + 1] = out[4 * c + 2] = row[c], out[4 * c + 3] = 255;
        }
        // A bitmap of another size cannot take the new pixels, so it is released first. The next
        // test then counts on ok() being false to create one at the new size.
        if (picture_bitmap.ok() && (picture_bitmap.w != a.cols || picture_bitmap.h != a.rows))
            gfx::bitmap_free(picture_bitmap);
        if (!picture_bitmap.ok())
            picture_bitmap = gfx::bitmap_from_rgba(a.cols, a.rows, rgba.data());
        else
            gfx::bitmap_update(picture_bitmap, rgba.data());
    }
    if (picture_bitmap.ok() && camera_is_on) gfx::bitmap_draw(picture_bitmap, px, py);
}

// Draws the switched-on regions of the selected preset over the picture, so it has to come after
// draw_picture. The four numbers of a region are x, y, width and height in picture pixels; x and y
// here are the window's origin.
void ShowTrackers(int x, int y) {
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    char text[8];
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!tracking_spaces_on_off[p][r]) continue;
        const int* roi = tracking_coordonates[p][r];
        const float rx = x + PICTURE_LEFT + roi[0], ry = y + PICTURE_TOP + roi[1];
        // tracker_to_edit keeps its last value after editing ends, so the highlight also requires
        // SIZE or MOVE to be on.
        const bool edited = (edit_tracker || move_tracker) && r == tracker_to_edit;
        gfx::rect_outline(rx, ry, roi[2], roi[3], edited ? CouleurBlind : CouleurFader, 0, 1);
        std::snprintf(text, sizeof text, "%d", r + 1);
        petitpetitchiffre.Print(text, rx + 2, ry + 10);
        if (edited) {
            gfx::rect_fill(rx, ry + roi[3] + 2, 200, 14, CouleurFond.WithAlpha(0.5f));
            petitpetitchiffre.Print(string_tracker_edited_dat, rx + 2, ry + roi[3] + 12);
        }
    }
}

// The buttons' look: filled when on, outlined, at roundness 4.
void look(const Panel& p, const ControlBox& b, const char* label, bool on) {
    p.fill(b, on ? CouleurFader : CouleurFond, 4);
    p.outline(b, CouleurLigne, 4, 1);
    // The text baseline is set from the box's middle: 19 pixels down in a button 30 high.
    p.print(petitchiffre, label, b.x + 6, b.y + b.h / 2 + 4);
}

// Joins the common look to an action, so callers give just a label, a lit state and what a press
// does.
template <class Act>
void video_button(const Panel& p, const ControlBox& b, const char* label, bool on, Act&& act) {
    p.button(
        b, true, [&](ControlState) { look(p, b, label, on); }, act);
}

// The filter panel: three sliders that follow a press and keep it, four toggles.
void filter_panel(const Panel& p) {
    p.fill({30, 60, 280, video_size_y + 80}, CouleurFond.WithAlpha(0.8f));
    int* const levels[3] = {&threshold_level, &erode_level, &div_facteur};
    for (int k = 0; k < 3; k++) {
        // The divisor slider belongs to mode 0 alone. It is the last of the three, so leaving the
        // loop skips nothing else.
        if (k == 2 && ocv_calcul_mode != 0) break;
        const ControlBox s = filter_slider(k);
        if (p.clicking() && fresh_click() && p.over(s)) {
            // Distance from the track's left end, one pixel per unit. A press 130 pixels in sets a
            // threshold of 130, but an erode level of 130 / 25 = 5; the clamps hold the ranges to
            // 0..255 and 0..10.
            const int v = ui_mouse_x() - (p.x + 40);
            *levels[k] = k == 1 ? std::clamp(v / 25, 0, 10) : std::clamp(v, 0, 255);
            store_mode_setting(k, *levels[k]);
        }
        p.draw([&] {
            char text[48];
            if (k == 0)
                std::snprintf(text, sizeof text, "Threshold: %d / 255 :", threshold_level);
            else if (k == 1)
                std::snprintf(text, sizeof text, "Erode: %d / 10 :", erode_level);
            else
                std::snprintf(text, sizeof text, "Div amount: %d / 255 :", div_facteur);
            p.print(petitchiffre, text, s.x, s.y + 15);
        });
        // Erode is scaled back by the same 25 pixels per step, so level 5 draws 125 pixels and
        // level 10 draws 250 of the 255.
        p.fill({s.x, s.y + 25, k == 1 ? erode_level * 25 : *levels[k], 15}, CouleurFader);
        p.outline({s.x, s.y + 25, 255, 15}, CouleurLigne, 0, 1);
    }
    for (int k = 0; k < 4; k++) {
        const ControlBox b = filter_toggle(k);
        const auto toggle_look = [&](ControlState) {
            if (*toggle_settings[k]) p.fill(b, CouleurFader, 4);
            p.outline(b, CouleurLigne, 4, 1);
            p.print(petitchiffre, toggle_labels[k], b.x + 5, b.y + 17);
        };
        p.button(b, true, toggle_look, [k] {
            *toggle_settings[k] = *toggle_settings[k] ? 0 : 1;
            // Stored after the flip so that the mode's row receives the new value. FLIP passes
            // field -1 and is therefore not kept per mode.
            store_mode_setting(toggle_fields[k], *toggle_settings[k]);
        });
    }
}

// The camera's sizes: a change asks the camera and rebuilds the picture caches.
void size_row(const Panel& p) {
    for (int k = 0; k < 2; k++) {
        const ControlBox b = size_button(k);
        const auto size_look = [&](ControlState) {
            p.fill(b, CouleurFond, 4);
            p.outline(b, camera_size_settings_is == k ? CouleurFader : CouleurLigne, 4, 1);
            p.draw([&] {
                char text[24];
                // The array holds width and height in pairs: k = 1 reads entries 2 and 3.
                std::snprintf(text, sizeof text, "%dx%d", camera_size_array[2 * k],
                              camera_size_array[2 * k + 1]);
                p.print(petitpetitchiffre, text, b.x + 3, b.y + 11);
            });
        };
        p.button(b, true, size_look, [k] {
            // The choice is recorded first because the two calls take no argument. The caches are
            // rebuilt last, once the camera has been asked for the new size.
            camera_size_settings_is = k;
            set_camera_size();
            set_image_caches();
        });
    }
}

// The regions of the preset shown; without one their buttons still take a press.
void region_row(const Panel& p) {
    const int preset = tracking_dock_selected;
    const bool preset_ok = preset >= 0 && preset < NB_VIDEO_PRESETS;
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        const ControlBox b = region_button(r);
        // The guard protects the table lookups below, which would go out of range without a valid
        // preset; region_click makes the same check for presses.
        const auto region_look = [&](ControlState st) {
            if (!preset_ok) return;
            // The region's level follows the button columns, but its height hangs from the
            // picture: 76 pixels below video_size_y for the first six, 96 for the others.
            p.print_int(petitchiffre, tracker_level[preset][r], 30 + 60 * (r % 6),
                        video_size_y + (r < 6 ? 76 : 96));
            char text[16];
            std::snprintf(text, sizeof text, "%d", r + 1);
            look(p, b, text, tracking_spaces_on_off[preset][r]);
            if ((edit_tracker || move_tracker) && r == tracker_to_edit) p.outline(b, CouleurBlind, 4, 1);
            if (p.learning && p.focused && st.over) p.outline(b, CouleurBlind, 4, 1);
        };
        p.button(b, true, region_look, [r] { region_click(r); });
    }
}

// Mode, SNAP, the filter with its panel, and CLEAR.
void picture_row(const Panel& p) {
    // The shared label is written by the painting pass alone, so the input tick does not rewrite
    // it. A mode other than 0 or 1 keeps the previous text.
    if (p.painting()) {
        if (ocv_calcul_mode == 0)
            std::snprintf(string_ocv_mode, sizeof string_ocv_mode, "SUPPR.");
        else if (ocv_calcul_mode == 1)
            std::snprintf(string_ocv_mode, sizeof string_ocv_mode, " NONE");
    }
    video_button(p, mode_button(), string_ocv_mode, ocv_calcul_mode == 0, [] {
        // Any mode other than 0 returns to 0, so a press always ends in mode 0 or 1. The settings
        // are refreshed after the change, for the new mode.
        ocv_calcul_mode = ocv_calcul_mode == 0 ? 1 : 0;
        refresh_ocv_settings();
    });
    video_button(p, snap_button(), "SNAP", false, [] { Snap_Background(); });
    video_button(p, filter_button(), "IMAGE FILTER", ocvfilter_is_on,
                 [] { ocvfilter_is_on = !ocvfilter_is_on; });
    if (ocvfilter_is_on) filter_panel(p);
    video_button(p, clear_button(), "CLEAR", tracker_clearmode, [] {
        // CLEAR, SIZE and MOVE exclude one another: switching one on turns the other two off,
        // while switching it off leaves them alone. region_click depends on this to give a press a
        // single meaning.
        tracker_clearmode = !tracker_clearmode;
        if (tracker_clearmode) edit_tracker = move_tracker = false;
    });
}

// SIZE and MOVE; the edited region follows the mouse from track_edited_region.
void roi_editing_row(const Panel& p) {
    p.print(petitchiffre, "ROI editing:", 30, frame_video_y + 295);
    video_button(p, size_mode_button(), "SIZE", edit_tracker, [] {
        edit_tracker = !edit_tracker;
        if (edit_tracker) move_tracker = tracker_clearmode = false;
    });
    video_button(p, move_mode_button(), "MOVE", move_tracker, [] {
        move_tracker = !move_tracker;
        if (move_tracker) edit_tracker = tracker_clearmode = false;
    });
}

// While SIZE or MOVE is on, a press no button took moves the edited region; it leaves the press.
void track_edited_region() {
    if (!fresh_click()) return;
    if (edit_tracker) {
        // The filter panel lies over the picture, so it is closed as soon as a region is being
        // dragged.
        ocvfilter_is_on = false;
        tracker_corner_to_mouse(tracking_dock_selected, tracker_to_edit, ui_mouse_x(), ui_mouse_y());
    }
    if (move_tracker) {
        ocvfilter_is_on = false;
        tracker_centre_to_mouse(tracking_dock_selected, tracker_to_edit, ui_mouse_x(), ui_mouse_y());
    }
}

// The DECAY slider follows the pointer and keeps the press.
void decay_slider_pass(const Panel& p) {
    const int fy = frame_video_y;
    p.print(petitchiffre, "DECAY", 180, fy + 305);
    if (p.painting())
        raccrochage_midi_visuel_horizontal(p.x + 200, p.y + fy + 310, MIDI_TRACKING_DECAY_WHEEL, 127, 30);
    if (p.clicking() && fresh_click() && p.over(decay_slider())) {
        // The information line is updated before the learn test, so it shows during learn too. The
        // player argument is 0 and unused, as the format has no place for it.
        media_midi_info("DECAY is Ch: %d Pitch: %d Typ: %s", 0, MIDI_TRACKING_DECAY_WHEEL, false);
        if (!media_midi_learn(MIDI_TRACKING_DECAY_WHEEL)) {
            // The track's zero is at x 200, so a pointer at 264 gives 64. The decay is refreshed
            // before the value goes out as MIDI feedback.
            index_decay_tracker = ui_mouse_x() - (p.x + 200);
            refresh_decay();
            set_midi_value_with_feedback(MIDI_TRACKING_DECAY_WHEEL, index_decay_tracker);
        }
    }
    // The handle is 6 pixels wide and centred on the value: at 64 it covers x 261 to 267.
    p.fill({200 + index_decay_tracker - 3, fy + 310, 6, 30}, CouleurFader);
    p.outline({200, fy + 310, 127, 30}, CouleurLigne, 0, 1);
    p.draw([&] {
        if (midi_send_out[MIDI_TRACKING_DECAY_WHEEL])
            gfx::circle_fill(p.x + 365, p.y + fy + 350, 7, CouleurBlind);
        gfx::circle_outline(p.x + 365, p.y + fy + 350, 7, CouleurLigne);
    });
}

// DECAY's MIDI out and catch-up toggles take their press after a region edit had it (drawn with
// the slider).
void decay_toggles_clicks(const Panel& p) {
    if (fresh_click() && p.over(decay_out())) {
        // Taking the press makes the switch flip once, not on every tick while the button is held,
        // and makes the catch-up test below fail for the same press.
        take_click();
        midi_send_out[MIDI_TRACKING_DECAY_WHEEL] = !midi_send_out[MIDI_TRACKING_DECAY_WHEEL];
    }
    if (fresh_click())
        raccrochage_midi_logical_horizontal(p.x + 200, p.y + frame_video_y + 310, MIDI_TRACKING_DECAY_WHEEL,
                                            127, 30);
}

void preset_row(const Panel& p) {
    p.print(petitchiffre, "PRESETS:", 20, frame_video_y + 365);
    for (int k = 0; k < 5; k++) {
        // A one-character string built from the index, so k = 2 reads "3". This holds for single
        // digits, enough for the five presets.
        const char label[2] = {static_cast<char>('1' + k), '\0'};
        video_button(p, preset_button(k), label, tracking_dock_selected == k, [k] {
            // Learn comes before the rest, so binding a preset neither selects nor clears it. In
            // CLEAR mode a press asks to empty preset k and leaves the selection as it is.
            if (Midi_Faders_Affectation_Type != 0) {
                attribute_midi_solo_affectation(MIDI_VIDEO_PRESET_FIRST + k, Midi_Faders_Affectation_Mode);
            } else if (!tracker_clearmode) {
                tracking_dock_selected = k;
            } else {
                tracking_dock_to_clean = k;
                ask(index_do_clear_my_video_preset);
            }
        });
    }
}

void affect_pressed() {
    if (!index_affect_video_tracking_to_dock) {
        // The resets must come before the flag is set, or they could wipe out the action just
        // chosen.
        reset_index_actions();
        reset_indexs_confirmation();
        index_affect_video_tracking_to_dock = true;
    } else {
        reset_index_actions();
    }
    // Copied in both cases, so the dock action follows whatever the flag holds after the resets.
    // Armed this way, region_click turns a region press into a request for a dock.
    index_do_dock = index_affect_video_tracking_to_dock;
}
} // namespace

// Runs for painting and for clicking alike, with the Panel deciding which parts act. The frame
// size is settled first because the rows take their positions from it, and later controls paint
// over earlier ones.
void video_pass(Panel& p) {
    frame_size();
    const int fy = frame_video_y;
    const ControlBox frame{0, 0, frame_video_x + 35, fy + 460};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, 1);
    size_row(p);
    p.draw([&] {
        char text[24];
        std::snprintf(text, sizeof text, "FPS: %d", fps_video_rate);
        p.print(petitchiffre, text, 300, 20);
    });
    // the picture area's outline, then the picture when the camera gives one
    p.outline({PICTURE_LEFT, PICTURE_TOP, video_size_x, video_size_y}, CouleurLigne, 0, 1);
    // Capturing belongs to painting only. While the camera is being manipulated, neither the
    // picture nor its regions are drawn, and the outline stays empty.
    if (p.painting() && !manipulating_camera) {
        const bool processed = tracking_capture_and_measure();
        draw_picture(p.x + PICTURE_LEFT, p.y + PICTURE_TOP, processed);
        ShowTrackers(p.x, p.y);
    }
    region_row(p);
    picture_row(p);
    roi_editing_row(p);
    decay_slider_pass(p);
    preset_row(p);
    // the presses in the order the fast tick has always tried them: the presets and the editing
    // buttons before the region follows, the region before DECAY's toggles
    if (p.clicking()) {
        track_edited_region();
        decay_toggles_clicks(p);
    }
    video_button(p, affect_button(), "AFFECT TO DOCK", index_affect_video_tracking_to_dock, affect_pressed);
}
