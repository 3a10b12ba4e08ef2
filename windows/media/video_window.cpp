// The video window 904: the camera picture with its regions, size and mode choice, the filter
// panel, SNAP, the presets, region editing, DECAY and AFFECT TO DOCK. The painter (main
// thread) also captures and measures the picture; the logic runs in the fast input tick.
// Both read the area functions below.
#include "windows/media/windows.h"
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
#include "ui/widgets.h"
#include "control/midi_feedback.h"

using gfx::Rgba;

namespace {
// The window's buttons in screen pixels, with their look: filled or outlined at roundness 4.
void fill(const ControlBox& b, Rgba c) { gfx::rect_fill(b.x, b.y, b.w, b.h, c, 4); }
void outline(const ControlBox& b, Rgba c) { gfx::rect_outline(b.x, b.y, b.w, b.h, c, 4, 1); }
constexpr int PICTURE_LEFT = 15, PICTURE_TOP = 61;

bool fresh() { return mouse_released == 0; }
} // namespace

// The mouse in the picture's pixels: the picture sits at PICTURE_LEFT, PICTURE_TOP in the window.
void do_logical_Move_Tracker(int preset, int region, int mx, int my) {
    move_tracker_to(preset, region, mx - (videoX + PICTURE_LEFT), my - (videoY + PICTURE_TOP));
}

void do_logical_Edit_Tracker_Size(int preset, int region, int mx, int my) {
    size_tracker_to(preset, region, mx - (videoX + PICTURE_LEFT), my - (videoY + PICTURE_TOP));
}

namespace {

void frame_size() {
    const bool large = video_size_x > 320 && video_size_y > 240;
    frame_video_x = large ? video_size_x : 345;
    frame_video_y = large ? video_size_y : 240;
}

ControlBox size_button(int x, int y, int k) { return {x + 90 + 60 * k, y + 10, 50, 15}; }
ControlBox region_button(int x, int y, int r) {
    return {x + 20 + 60 * (r % 6), y + frame_video_y + (r < 6 ? 200 : 250), 50, 30};
}
ControlBox mode_button(int x, int y) { return {x + 30, y + frame_video_y + 150, 60, 30}; }
ControlBox snap_button(int x, int y) { return {x + 100, y + frame_video_y + 150, 60, 30}; }
ControlBox filter_button(int x, int y) { return {x + 180, y + frame_video_y + 140, 100, 40}; }
ControlBox clear_button(int x, int y) { return {x + 300, y + frame_video_y + 150, 60, 30}; }
ControlBox preset_button(int x, int y, int k) { return {x + 20 + 70 * k, y + frame_video_y + 370, 60, 30}; }
ControlBox size_mode_button(int x, int y) { return {x + 30, y + frame_video_y + 300, 60, 30}; }
ControlBox move_mode_button(int x, int y) { return {x + 110, y + frame_video_y + 300, 60, 30}; }
ControlBox decay_slider(int x, int y) { return {x + 180, y + frame_video_y + 310, 167, 30, Edges::closed}; }
ControlBox decay_out(int x, int y) { return {x + 355, y + frame_video_y + 340, 20, 20}; }
ControlBox affect_button(int x, int y) {
    return {x + frame_video_y / 2 - 25, y + frame_video_y + 417, 130, 30};
}

// Filter panel.
ControlBox filter_slider(int x, int y, int k) {
    return {x + 40, y + 70 + (k == 0 ? 0 : k == 1 ? 60 : 110), 255, 50};
}
ControlBox filter_toggle(int x, int y, int k) { return {x + 30 + 70 * k, y + video_size_y + 110, 60, 25}; }
int* const toggle_settings[4] = {&flip_image, &threshold_on, &erode_mode, &blur_on};
const int toggle_fields[4] = {-1, 8, 9, 10}; // entries of the mode's settings row; the flip has none
const char* const toggle_labels[4] = {"FLIP", "THRES.", "EROD", "BLUR"};

void store_mode_setting(int field, int value) {
    if (field >= 0 && ocv_calcul_mode >= 0 && ocv_calcul_mode < NB_CAMERA_MODES)
        camera_modes_and_settings[ocv_calcul_mode][field] = value;
}

void do_logical_Set_Filtering_Image(int x, int y) {
    const int mx = ui_mouse_x();
    const int v = mx - (x + 40);
    auto clamp = [](int a, int lo, int hi) { return a < lo ? lo : a > hi ? hi : a; };
    if (fresh() && filter_slider(x, y, 0).over()) {
        threshold_level = clamp(v, 0, 255);
        store_mode_setting(0, threshold_level);
    }
    if (fresh() && filter_slider(x, y, 1).over()) {
        erode_level = clamp(v / 25, 0, 10);
        store_mode_setting(1, erode_level);
    }
    if (fresh() && ocv_calcul_mode == 0 && filter_slider(x, y, 2).over()) {
        div_facteur = clamp(v, 0, 255);
        store_mode_setting(2, div_facteur);
    }
    for (int k = 0; k < 4; k++) {
        if (!fresh() || !filter_toggle(x, y, k).over()) continue;
        take_click();
        *toggle_settings[k] = *toggle_settings[k] ? 0 : 1;
        store_mode_setting(toggle_fields[k], *toggle_settings[k]);
    }
}

void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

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
        return;
    }
    if (index_inspekt) show_who_is_in_ROI_as_channel(p, r);
    const bool editing = edit_tracker || move_tracker || tracker_clearmode;
    const bool armed = index_do_dock || index_do_modify || index_do_report;
    if (!editing && !armed) tracking_spaces_on_off[p][r] = !tracking_spaces_on_off[p][r];
    if (!editing && armed) {
        dock_roi_selected = r;
        ask(index_do_affect_roi);
    }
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
std::vector<uint8_t> rgba;
void draw_picture(int px, int py, bool fresh_picture) {
    const cv::Mat& a = video_images().affichage;
    if (fresh_picture && !a.empty() && a.type() == CV_8UC1) {
        rgba.resize((size_t)a.cols * a.rows * 4);
        for (int r = 0; r < a.rows; r++) {
            const uint8_t* row = a.ptr<uint8_t>(r);
            uint8_t* out = rgba.data() + (size_t)r * a.cols * 4;
            for (int c = 0; c < a.cols; c++)
                out[4 * c] = out[4 * c + 1] = out[4 * c + 2] = row[c], out[4 * c + 3] = 255;
        }
        if (picture_bitmap.ok() && (picture_bitmap.w != a.cols || picture_bitmap.h != a.rows))
            gfx::bitmap_free(picture_bitmap);
        if (!picture_bitmap.ok())
            picture_bitmap = gfx::bitmap_from_rgba(a.cols, a.rows, rgba.data());
        else
            gfx::bitmap_update(picture_bitmap, rgba.data());
    }
    if (picture_bitmap.ok() && camera_is_on) gfx::bitmap_draw(picture_bitmap, px, py);
}

void ShowTrackers(int x, int y) {
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    char text[8];
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!tracking_spaces_on_off[p][r]) continue;
        const int* roi = tracking_coordonates[p][r];
        const float rx = x + PICTURE_LEFT + roi[0], ry = y + PICTURE_TOP + roi[1];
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

void Set_Filtering_Image(int x, int y) {
    gfx::rect_fill(x + 30, y + 60, 280, video_size_y + 80, CouleurFond.WithAlpha(0.8f));
    char text[48];
    const int values[3] = {threshold_level, erode_level * 25, div_facteur};
    for (int k = 0; k < 3; k++) {
        if (k == 2 && ocv_calcul_mode != 0) break;
        const ControlBox s = filter_slider(x, y, k);
        if (k == 0)
            std::snprintf(text, sizeof text, "Threshold: %d / 255 :", threshold_level);
        else if (k == 1)
            std::snprintf(text, sizeof text, "Erode: %d / 10 :", erode_level);
        else
            std::snprintf(text, sizeof text, "Div amount: %d / 255 :", div_facteur);
        petitchiffre.Print(text, s.x, s.y + 15);
        gfx::rect_fill(s.x, s.y + 25, values[k], 15, CouleurFader);
        gfx::rect_outline(s.x, s.y + 25, 255, 15, CouleurLigne, 0, 1);
    }
    for (int k = 0; k < 4; k++) {
        const ControlBox b = filter_toggle(x, y, k);
        if (*toggle_settings[k]) fill(b, CouleurFader);
        outline(b, CouleurLigne);
        petitchiffre.Print(toggle_labels[k], b.x + 5, b.y + 17);
    }
}

void button(const ControlBox& b, const char* label, bool on, Rgba lit = CouleurFader) {
    fill(b, on ? lit : CouleurFond);
    outline(b, CouleurLigne);
    petitchiffre.Print(label, b.x + 6, b.y + b.h / 2 + 4);
}
} // namespace

int Interface_video_window(int x, int y) {
    frame_size();
    const int fy = frame_video_y;
    const bool focused = window_focus_id == WINDOW_VIDEO;
    gfx::rect_fill(x, y, frame_video_x + 35, fy + 460, CouleurFond, 15);
    gfx::rect_outline(x, y, frame_video_x + 35, fy + 460, focused ? CouleurFader : CouleurLigne, 15, 1);
    char text[48];
    for (int k = 0; k < 2; k++) {
        std::snprintf(text, sizeof text, "%dx%d", camera_size_array[2 * k], camera_size_array[2 * k + 1]);
        const ControlBox b = size_button(x, y, k);
        fill(b, CouleurFond);
        outline(b, camera_size_settings_is == k ? CouleurFader : CouleurLigne);
        petitpetitchiffre.Print(text, b.x + 3, b.y + 11);
    }
    std::snprintf(text, sizeof text, "FPS: %d", fps_video_rate);
    petitchiffre.Print(text, x + 300, y + 20);
    // the picture area's outline, then the picture when the camera gives one
    gfx::rect_outline(x + PICTURE_LEFT, y + PICTURE_TOP, video_size_x, video_size_y, CouleurLigne, 0, 1);
    if (!manipulating_camera) {
        const bool processed = tracking_capture_and_measure();
        draw_picture(x + PICTURE_LEFT, y + PICTURE_TOP, processed);
        ShowTrackers(x, y);
    }
    const int p = tracking_dock_selected;
    const bool preset_ok = p >= 0 && p < NB_VIDEO_PRESETS;
    for (int r = 0; r < NB_TRACKING_REGIONS && preset_ok; r++) {
        std::snprintf(text, sizeof text, "%d", tracker_level[p][r]);
        petitchiffre.Print(text, x + 30 + 60 * (r % 6), y + video_size_y + (r < 6 ? 76 : 96));
        const ControlBox b = region_button(x, y, r);
        std::snprintf(text, sizeof text, "%d", r + 1);
        button(b, text, tracking_spaces_on_off[p][r]);
        if ((edit_tracker || move_tracker) && r == tracker_to_edit) outline(b, CouleurBlind);
        if (Midi_Faders_Affectation_Type != 0 && focused && b.over()) outline(b, CouleurBlind);
    }
    if (ocv_calcul_mode == 0)
        std::snprintf(string_ocv_mode, sizeof string_ocv_mode, "SUPPR.");
    else if (ocv_calcul_mode == 1)
        std::snprintf(string_ocv_mode, sizeof string_ocv_mode, " NONE");
    button(mode_button(x, y), string_ocv_mode, ocv_calcul_mode == 0);
    button(snap_button(x, y), "SNAP", false);
    button(filter_button(x, y), "IMAGE FILTER", ocvfilter_is_on);
    if (ocvfilter_is_on) Set_Filtering_Image(x, y);
    button(clear_button(x, y), "CLEAR", tracker_clearmode);
    petitchiffre.Print("ROI editing:", x + 30, y + fy + 295);
    button(size_mode_button(x, y), "SIZE", edit_tracker);
    button(move_mode_button(x, y), "MOVE", move_tracker);
    petitchiffre.Print("DECAY", x + 180, y + fy + 305);
    raccrochage_midi_visuel_horizontal(x + 200, y + fy + 310, MIDI_TRACKING_DECAY_WHEEL, 127, 30);
    gfx::rect_fill(x + 200 + index_decay_tracker - 3, y + fy + 310, 6, 30, CouleurFader);
    gfx::rect_outline(x + 200, y + fy + 310, 127, 30, CouleurLigne, 0, 1);
    if (midi_send_out[MIDI_TRACKING_DECAY_WHEEL]) gfx::circle_fill(x + 365, y + fy + 350, 7, CouleurBlind);
    gfx::circle_outline(x + 365, y + fy + 350, 7, CouleurLigne);
    petitchiffre.Print("PRESETS:", x + 20, y + fy + 365);
    for (int k = 0; k < 5; k++) {
        std::snprintf(text, sizeof text, "%d", k + 1);
        button(preset_button(x, y, k), text, tracking_dock_selected == k);
    }
    button(affect_button(x, y), "AFFECT TO DOCK", index_affect_video_tracking_to_dock);
    return 0;
}

namespace {
// The presses row by row as the painter lays them out, in the order the fast tick has always
// tried them: the first box taking the press ends it for the others.

// The camera's sizes: a change asks the camera and rebuilds the picture caches.
void size_row_clicks(int x, int y) {
    for (int k = 0; k < 2; k++) {
        if (!fresh() || !size_button(x, y, k).over()) continue;
        take_click();
        camera_size_settings_is = k;
        set_camera_size();
        set_image_caches();
    }
}

void region_row_clicks(int x, int y) {
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!fresh() || !region_button(x, y, r).over()) continue;
        take_click();
        region_click(r);
    }
}

// Mode, SNAP, the filter and CLEAR; the open filter panel comes before its button.
void picture_row_clicks(int x, int y) {
    if (fresh() && mode_button(x, y).over()) {
        take_click();
        ocv_calcul_mode = ocv_calcul_mode == 0 ? 1 : 0;
        refresh_ocv_settings();
    }
    if (fresh() && snap_button(x, y).over()) {
        take_click();
        Snap_Background();
    }
    if (ocvfilter_is_on) do_logical_Set_Filtering_Image(x, y);
    if (fresh() && filter_button(x, y).over()) {
        take_click();
        ocvfilter_is_on = !ocvfilter_is_on;
    }
    if (fresh() && clear_button(x, y).over()) {
        take_click();
        tracker_clearmode = !tracker_clearmode;
        if (tracker_clearmode) edit_tracker = move_tracker = false;
    }
}

void preset_row_clicks(int x, int y) {
    for (int k = 0; k < 5; k++) {
        if (!fresh() || !preset_button(x, y, k).over()) continue;
        take_click();
        if (Midi_Faders_Affectation_Type != 0) {
            attribute_midi_solo_affectation(MIDI_VIDEO_PRESET_FIRST + k, Midi_Faders_Affectation_Mode);
        } else if (!tracker_clearmode) {
            tracking_dock_selected = k;
        } else {
            tracking_dock_to_clean = k;
            ask(index_do_clear_my_video_preset);
        }
    }
}

// SIZE and MOVE, then the edited region following the mouse.
void roi_editing_clicks(int x, int y) {
    if (fresh() && size_mode_button(x, y).over()) {
        take_click();
        edit_tracker = !edit_tracker;
        if (edit_tracker) move_tracker = tracker_clearmode = false;
    }
    if (fresh() && move_mode_button(x, y).over()) {
        take_click();
        move_tracker = !move_tracker;
        if (move_tracker) edit_tracker = tracker_clearmode = false;
    }
    // the region follows the mouse while the button is held: these leave the click
    if (fresh() && edit_tracker) {
        ocvfilter_is_on = false;
        do_logical_Edit_Tracker_Size(tracking_dock_selected, tracker_to_edit, ui_mouse_x(), ui_mouse_y());
    }
    if (fresh() && move_tracker) {
        ocvfilter_is_on = false;
        do_logical_Move_Tracker(tracking_dock_selected, tracker_to_edit, ui_mouse_x(), ui_mouse_y());
    }
}

// The DECAY slider follows the pointer and keeps the press; its MIDI out toggle takes it.
void decay_clicks(int x, int y) {
    if (fresh() && decay_slider(x, y).over()) {
        media_midi_info("DECAY is Ch: %d Pitch: %d Typ: %s", 0, MIDI_TRACKING_DECAY_WHEEL, false);
        if (!media_midi_learn(MIDI_TRACKING_DECAY_WHEEL)) {
            index_decay_tracker = ui_mouse_x() - (x + 200);
            refresh_decay();
            set_midi_value_with_feedback(MIDI_TRACKING_DECAY_WHEEL, index_decay_tracker);
        }
    }
    if (fresh() && decay_out(x, y).over()) {
        take_click();
        midi_send_out[MIDI_TRACKING_DECAY_WHEEL] = !midi_send_out[MIDI_TRACKING_DECAY_WHEEL];
    }
    if (fresh())
        raccrochage_midi_logical_horizontal(x + 200, y + frame_video_y + 310, MIDI_TRACKING_DECAY_WHEEL, 127,
                                            30);
}

void affect_click(int x, int y) {
    if (!fresh() || !affect_button(x, y).over()) return;
    take_click();
    if (!index_affect_video_tracking_to_dock) {
        reset_index_actions();
        reset_indexs_confirmation();
        index_affect_video_tracking_to_dock = true;
    } else {
        reset_index_actions();
    }
    index_do_dock = index_affect_video_tracking_to_dock;
}
} // namespace

int do_logical_Interface_video_window(int x, int y) {
    frame_size();
    size_row_clicks(x, y);
    region_row_clicks(x, y);
    picture_row_clicks(x, y);
    preset_row_clicks(x, y);
    roi_editing_clicks(x, y);
    decay_clicks(x, y);
    affect_click(x, y);
    return 0;
}
