// The whole current page drawn on the device: sliders, text zones and tracking zones (the
// buttons are in buttons.cpp), repeated as many times as the network box asks, then the values
// sent once more by the feedback refreshes. Runs in its caller's thread: the timer thread (the
// 10 Hz tick, the device's and bangers' page changes), the main thread (start-up, the builder)
// or the MIDI callback; the commands go out through the send queue, in order.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "channels/preset_time_texts.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "remote/drawing.h"
#include "remote/link.h"
#include "remote/remote.h"
#include "core/confirmation_requests.h"
#include "core/display_texts.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
// Builds the page slot by slot as text commands that create, place and style named models on the
// device; a model's name carries its slot number, so a later refresh can address it.
// do_refresh_Remoxa walks the slots of the current page, counted from 1, and passes the stored
// position and assignment to one drawing function for each sort of element. Each of those checks
// page and slot first, then doubles the stored coordinates and multiplies sizes by the slot's
// factor r. The drawing is collected and sent as a whole, and only then do the refreshes run,
// because they write into models that must already exist.
constexpr int FONT_VALUES = 0; // values, descriptions, times
constexpr int FONT_TITLES = 5; // dock names, memory numbers, zone titles
constexpr int FONT_LABELS = 6; // slider labels
constexpr int NB_MOVER_TARGETS = 16;

// Per slider kind: label offset left of the slider (in units of r) and the bar colour.
struct SliderLook {
    // In units of r, so the gap between label and slider grows with the slider.
    int label_offset_r;
    // When false, no colour command is sent from this table. The fader level is marked true but
    // takes its colour from its dock, so its bar entry isn't read.
    bool coloured;
    RemoteColour bar;
};
// Indexed by the slider kind, 0 to 12. There is no range check at the read: slider_target_ok has
// refused any other kind by then.
const SliderLook slider_looks[13] = {
    {0, false, {}},                // 0: nothing
    {5, true, {}},                 // fader level: colour by dock
    {0, true, {0.9f, 0.5f, 0.0f}}, // fader speed
    {0, false, {}},                // sequence
    {10, true, {0.7f, 0.0f, 0.0f}},
    {10, true, {0.0f, 0.7f, 0.7f}},
    {10, true, {0.5f, 0.0f, 0.7f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
    {5, true, {0.0f, 1.0f, 0.9f}},
};

bool draw_preset_ok(int p) { return p >= 0 && p < NB_DRAW_PRESETS; }

// A draw-preset value of kinds 7..12: which table, and the letter of its label.
const float* draw_value_table(int kind, char* letter) {
    switch (kind) {
    case SLIDER_DRAW_PRESSURE:
    case SLIDER_ACTIVE_PRESSURE: *letter = 'P'; return draw_level_to_do;
    case SLIDER_DRAW_DECAY:
    case SLIDER_ACTIVE_DECAY: *letter = 'D'; return draw_damper_decay_factor;
    default: *letter = 'G'; return draw_ghost_to_do;
    }
}

// Kinds 1..12 draw their bar, label and value only for a target in range (fader 1..48, mover
// parameter 1..16, draw preset 1..6, or a valid selected draw preset).
bool slider_target_ok(int kind, int target) {
    switch (kind) {
    // Null pointers ask only whether the fader and its dock are valid; the slider drawing calls it
    // again for the numbers.
    case SLIDER_FADER_LEVEL: return remote_fader_and_dock(target, nullptr, nullptr);
    case SLIDER_FADER_SPEED: return target >= 1 && target <= NB_FADERS;
    case SLIDER_SEQUENCE:
    case SLIDER_GRAND_MASTER:
    case SLIDER_LEVEL_WHEEL: return true;
    case SLIDER_MOVER: return target >= 1 && target <= NB_MOVER_TARGETS;
    case SLIDER_DRAW_PRESSURE:
    case SLIDER_DRAW_DECAY:
    case SLIDER_DRAW_GHOST: return draw_preset_ok(target - 1);
    case SLIDER_ACTIVE_PRESSURE:
    case SLIDER_ACTIVE_DECAY:
    case SLIDER_ACTIVE_GHOST: return draw_preset_ok(draw_preset_selected);
    default: return false;
    }
}

// The label of a slider whose target is in range; its value in *value when the kind shows one
// (the fader level sends its own, with the LFO-loop mark).
bool slider_label(int n, int kind, int target, int* value) {
    switch (kind) {
    case SLIDER_FADER_LEVEL: remote_sendf("model t%d text %d", n, target); return false;
    case SLIDER_FADER_SPEED:
        remote_sendf("model t%d text S.%d", n, target);
        *value = lfo_speed[target - 1] - 64;
        return true;
    // Another target passes the check but gets no label text.
    case SLIDER_SEQUENCE:
        if (target == 0)
            remote_sendf("model t%d text St", n);
        else if (target == 1)
            remote_sendf("model t%d text Pst", n);
        else if (target == 2)
            remote_sendf("model t%d text Sp", n);
        return false;
    case SLIDER_GRAND_MASTER: remote_sendf("model t%d text GM", n); return false;
    case SLIDER_LEVEL_WHEEL:
        remote_sendf("model t%d text LvA", n);
        *value = remote_shown_level(absolute_level_wheel);
        return true;
    case SLIDER_MOVER:
        remote_sendf("model t%d text MoV%d", n, n); // the slot, not the parameter
        *value = mover_params[target - 1][tracker_16b_edit ? 1 : 0];
        return true;
    default: break;
    }
    // Set by each branch of draw_value_table, so it is never read unset.
    char letter;
    const float* table = draw_value_table(kind, &letter);
    // The kinds up to SLIDER_DRAW_GHOST name their preset by the target, the later ones follow the
    // selection. Target 3 gives p = 2 and, for the pressure, the label P3.
    const int p = kind <= SLIDER_DRAW_GHOST ? target - 1 : draw_preset_selected;
    remote_sendf("model t%d text %c%d", n, letter, p + 1);
    *value = remote_times_127(table[p]);
    return true;
}
} // namespace

// Draws the slider's picture for any kind, and the bar, label and value only when the target is
// valid. It returns 0 in every case.
int To_Remoxa_DrawSlider(int n, int x, int y, int kind, int target) {
    const int page = remote_page();
    if (page < 0 || n < 0 || n >= REMOTE_SLIDER_SLOTS) return 0;
    const int r = remote_factor(ratio_Remoxa_slider[page][n]);
    const bool horizontal = Remoxa_orientation_slider[page][n];
    x = remote_coordinate(x);
    y = remote_coordinate(y);
    // A horizontal slider swaps width and height, so the half-size offset below still finds the
    // middle of the turned picture.
    const int w = horizontal ? RemoxaSlidersizeY : RemoxaSlidersizeX;
    const int h = horizontal ? RemoxaSlidersizeX : RemoxaSlidersizeY;
    const int X = 2 * x, Y = 2 * y;

    remote_send_picture("slider", n, "slider.jpg");
    if (horizontal) {
        remote_sendf("model slider%d rotate 0 90 0", n);
        // The two scale factors don't swap with the turn in the same way as the sizes: the full
        // factor r comes first here and second when upright. With r = 4 it sends 4 and 0.5,
        // against 0.5 and 4.
        remote_sendf("model slider%d scale %d %.1f 0", n, r, 0.125 * r);
    } else {
        remote_sendf("model slider%d scale %.1f %d 0", n, 0.125 * r, r);
    }
    remote_sendf("model slider%d position %d %d 0", n, X + (w * r) / 2, Y + (h * r) / 2);

    // From here kind is known to be within the look table and target within its own.
    if (slider_target_ok(kind, target)) {
        const SliderLook& look = slider_looks[kind];
        // The bar starts as a short line across the slider's resting end. Upright with X = 40, Y =
        // 60 and r = 2, it runs from 40, 316 to 72, 316.
        if (horizontal)
            remote_sendf("model level%d xyz %d %d 0 %d %d 0", n, X, Y, X, Y + 16 * r);
        else
            remote_sendf("model level%d xyz %d %d 0 %d %d 0", n, X, Y + 128 * r, X + 16 * r, Y + 128 * r);
        remote_sendf("model level%d width 100", n);
        int f = 0, d = 0;
        if (kind == SLIDER_FADER_LEVEL) {
            // Cannot fail here, since slider_target_ok made the same call. f and d are used again
            // below for the value and the dock name, in this kind only.
            remote_fader_and_dock(target, &f, &d);
            const RemoteColour c = remote_fader_bar_colour(f, d);
            remote_sendf("model level%d color %.1f %.1f %.1f", n, c.r, c.g, c.b);
        } else if (look.coloured) {
            remote_sendf("model level%d color %.1f %.1f %.1f", n, look.bar.r, look.bar.g, look.bar.b);
        }
        int value = 0;
        const bool has_value = slider_label(n, kind, target, &value);
        remote_sendf("model t%d position %d %d 0", n, X - look.label_offset_r * r, Y - 5);
        remote_sendf("model t%d font %s", n, remote_font(FONT_LABELS));
        remote_sendf("model t%d fontsize %d", n, kind == SLIDER_FADER_SPEED ? 16 : 20);
        // A fader's value goes through its own function; a kind without a value still has its tlev
        // model placed and styled below.
        if (kind == SLIDER_FADER_LEVEL)
            remote_send_fader_value(n, f, d);
        else if (has_value)
            remote_sendf("model tlev%d text %d", n, value);
        remote_sendf("model tlev%d position %d %d 0", n, X + 10 * r, Y);
        remote_sendf("model tlev%d font %s", n, remote_font(FONT_VALUES));
        remote_sendf("model tlev%d fontsize 12", n);
        if (kind == SLIDER_FADER_LEVEL) {
            // The precision keeps the read inside the name's field even without a closing zero.
            remote_sendf("model tdes%d text %.*s", n, DOCK_NAME_SIZE - 1, DockName[f][d]);
            remote_sendf("model tdes%d position %d %d 0", n, X - 5, Y + 128 * r);
            remote_sendf("model tdes%d rotate -90 0 0 1", n);
            remote_sendf("model tdes%d font %s", n, remote_font(FONT_TITLES));
            remote_sendf("model tdes%d fontsize 15", n);
        }
    }
    // Must stay after the upright placing: it sends new positions for the same models, and the
    // last one counts. It runs for an invalid target too, where it only moves models. With X = 40
    // and r = 2 the label goes to 306.
    if (horizontal) { // label and value right of the slider's end, the dock name flat at its corner
        remote_sendf("model t%d position %d %d 0", n, X + 10 + 128 * r, Y + 5 * r);
        remote_sendf("model tlev%d position %d %d 0", n, X + 10 + 128 * r, Y + 15 * r);
        remote_sendf("model tdes%d rotate 0 0 0 1", n);
        remote_sendf("model tdes%d position %d %d 0", n, X, Y);
    }
    return 0;
}

// ---- Text zones ----

namespace {
// The values are the string types stored in the page, so they can't be renumbered.
enum StringKind { STRING_FEEDBACK = 1, STRING_SEQUENCE = 2 };

// Returns nullptr for an unknown item. The texts are shared buffers or the thread's own one, so
// the caller has to use the pointer at once and not keep it.
const char* feedback_text(int item) {
    switch (item) {
    case 1: return string_numeric_entry;
    case 2: return string_last_ch;
    case 3: return string_secondary_feeback;
    case 4: {
        // The pointer is returned, so the buffer must outlive the call; one per thread keeps the
        // timer, main and MIDI threads from writing over each other. The next call on the same
        // thread replaces the text.
        thread_local char status[STATUS_LINE_SIZE + 1];
        status_line_copy(status);
        return status;
    }
    case 5: return string_confirmation;
    default: return nullptr;
    }
}

// One further model of a memory zone: text, place, font, size.
void further_model(const char* model, int n, const char* text, int X, int Y, int r) {
    remote_sendf("model %s%d text %s", model, n, text);
    remote_sendf("model %s%d position %d %d 0", model, n, X, Y);
    remote_sendf("model %s%d font %s", model, n, remote_font(FONT_VALUES));
    remote_sendf("model %s%d fontsize %d", model, n, 10 * r);
}

bool is_memory(int m) { return m >= 0 && m < NB_MEMORIES; }
} // namespace

// The link marker of a memory zone (the memory runs on into the next).
void remote_send_link_marker(int n, int x, int y, int r) {
    // Takes stored coordinates and doubles them itself, so a caller must pass x and y, not X and
    // Y. With x = 50 and r = 2 the marker lands at 220.
    x = remote_coordinate(x);
    y = remote_coordinate(y);
    remote_send_picture("Autogo", n, "autogo_view.jpg");
    remote_sendf("model Autogo%d position %d %d 0", n, 2 * x + 60 * r, 2 * y + 5 * r);
    // Divided as a floating number: whole division would turn r = 1 into a scale of 0 instead of
    // 0.5.
    remote_sendf("model Autogo%d scale %.1f %.1f 0", n, r / 2.0, r / 2.0);
}

// Walks up from the memory after the preset to the first that exists, LAST_MEMORY included, and
// returns -1 when there is none. With the preset at index 10 and the next existing memory at 15,
// it returns 15.
int remote_memory_after_preset() {
    for (int m = position_preset + 1; m <= LAST_MEMORY; m++)
        if (m >= 0 && MemoiresExistantes[m]) return m;
    return -1;
}

// A feedback zone sends one line and leaves early. A sequence zone picks a memory by item (1
// stage, 2 preset, 3 the one before, 4 the one after) and builds its number, description, times
// and notes from it. It returns 0 in every case.
int To_Remoxa_DrawString(int n, int x, int y, int kind, int item) {
    const int page = remote_page();
    if (page < 0 || n < 0 || n >= REMOTE_STRING_SLOTS) return 0;
    const int r = remote_factor(ratio_Remoxa_string[page][n]);
    x = remote_coordinate(x);
    y = remote_coordinate(y);
    const int X = 2 * x, Y = 2 * y;
    if (kind == STRING_FEEDBACK) {
        // An unknown item sends no text but still places the model. The dash in front means that
        // an empty text still sends one character.
        if (const char* text = feedback_text(item)) remote_sendf("model Str%d text -%s", n, text);
        remote_sendf("model Str%d position %d %d 0", n, X, Y + 12 * r);
        remote_sendf("model Str%d font %s", n, remote_font(FONT_VALUES));
        remote_sendf("model Str%d fontsize %d", n, 12 * r);
        return 0;
    }
    if (kind != STRING_SEQUENCE || item < 1 || item > 4) return 0;
    int m = 0;
    char number[TIME_TEXT_SIZE];
    switch (item) {
    case 1:
        m = position_onstage;
        std::snprintf(number, sizeof number, "%s", string_mem_onstage);
        break;
    case 2:
        m = position_preset;
        std::snprintf(number, sizeof number, "%s", string_mem_preset);
        break;
    case 3:
        m = mem_before_one;
        std::snprintf(number, sizeof number, "%s", string_mem_before_one);
        break;
    default:
        // Cleared before the search, so when no memory follows the preset the shared mem_after_one
        // stays 0 and the zone isn't drawn.
        mem_after_one = 0;
        m = remote_memory_after_preset();
        if (m < 0) return 0;
        mem_after_one = m;
        std::snprintf(number, sizeof number, "%s", memory_number(m).text);
        break;
    }
    // Guards the link, description and annotation tables below, which are all read at m.
    if (!is_memory(m)) return 0;
    const bool big = item <= 2; // stage and preset stand out
    const int size = (big ? 14 : 12) * r;
    static const RemoteColour colours[4] = {
        {0.0f, 0.5f, 0.6f}, {0.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    const RemoteColour c = colours[item - 1];
    remote_sendf("model Str%d text %s", n, number);
    remote_sendf("model Str%d position %d %d 0", n, X, Y + size);
    remote_sendf("model Str%d font %s", n, remote_font(FONT_TITLES));
    remote_sendf("model Str%d fontsize %d", n, size);
    remote_sendf("model Str%d color %.1f %.1f %.1f", n, c.r, c.g, c.b);
    // Passes x and y rather than X and Y, since the marker does its own doubling.
    if (Links_Memoires[m]) remote_send_link_marker(n, x, y, r);
    char text[REMOTE_COMMAND_SIZE];
    std::snprintf(text, sizeof text, "%.*s", MEMORY_TEXT_SIZE - 1, descriptif_memoires[m]);
    further_model("StrDesc", n, text, X, Y + (big ? 26 : 24) * r, r);
    // Has to run before the cross_ texts are read below; they would otherwise still hold the times
    // of the earlier memories.
    if (item <= 2) build_preset_time_texts(); // the page can be drawn in the tick of a GO
    // The stage shows its times out, the preset its note and its times in, one line lower. With Y
    // = 100 and r = 2, the stage has its times at 172, the preset its note at 172 and its times at
    // 192.
    if (item == 1) {
        std::snprintf(text, sizeof text, "D.Out: %s OUT: %s  ", cross_dout, cross_out);
        further_model("StrTime", n, text, X, Y + 36 * r, r);
    } else if (item == 2) {
        std::snprintf(text, sizeof text, "%.*s", MEMORY_TEXT_SIZE - 1, annotation_memoires[m]);
        further_model("StrAnn", n, text, X, Y + 36 * r, r);
        std::snprintf(text, sizeof text, "D.In: %s IN: %s  ", cross_din, cross_in);
        further_model("StrTime", n, text, X, Y + 46 * r, r);
    }
    return 0;
}

// ---- Tracking zones ----

int To_Remoxa_DrawTrackingZone(int n, int x, int y, int tracker_x, int tracker_y) {
    const int page = remote_page();
    if (page < 0 || n < 0 || n >= REMOTE_ZONE_SLOTS) return 0;
    const int r = remote_factor(ratio_Remoxa_trackzone[page][n]);
    x = remote_coordinate(x);
    y = remote_coordinate(y);
    tracker_x = remote_coordinate(tracker_x);
    tracker_y = remote_coordinate(tracker_y);
    const int kind = Remoxa_trackzone_type_is[page][n];
    const int S = largeur_trackzone * r;
    const int X = 2 * x, Y = 2 * y;
    if (kind == 1) { // the mover's X and Y pad
        // E and F cross in the middle of the square, level and upright.
        remote_sendf("model trackzoneE%d xyz %d %d 0 %d %d 0", n, X, Y + S / 2, X + S, Y + S / 2);
        remote_sendf("model trackzoneE%d color 0.4, 0.4, 0.4", n);
        remote_sendf("model trackzoneF%d xyz %d %d 0 %d %d 0", n, X + S / 2, Y, X + S / 2, Y + S);
        remote_sendf("model trackzoneF%d color 0.4, 0.4, 0.4", n);
        remote_send_picture("trackPosition", n, "rond_banger_on.png");
        remote_sendf("model trackPosition%d scale %.1f %.1f 0", n, 0.2 * r, 0.2 * r);
        // The tracker's offset is added as it stands, neither doubled nor multiplied by r, and the
        // text below shows the same two numbers.
        remote_sendf("model trackPosition%d position %d %d 0", n, X + tracker_x, Y + tracker_y);
        remote_sendf("model trackTextPos%d text %d-%d", n, tracker_x, tracker_y);
        remote_sendf("model trackTextPos%d position %d %d 0", n, X, Y - r);
        remote_sendf("model trackTextPos%d font %s", n, remote_font(FONT_TITLES));
        remote_sendf("model trackTextPos%d fontsize %d", n, 10 * r);
    } else if (kind == 2 || kind == 3) {
        const int target = Remoxa_trackzone_affectation_is[page][n];
        if (kind == 2)
            remote_sendf("model DrawAera%dTitle text %s", n, "Draw Activ");
        else
            remote_sendf("model DrawAera%dTitle text Draw Num %d", n, target);
        remote_sendf("model DrawAera%dTitle position %d %d 0", n, X, Y - r);
        remote_sendf("model DrawAera%dTitle font %s", n, remote_font(FONT_TITLES));
        remote_sendf("model DrawAera%dTitle fontsize %d", n, 8 * r);
        RemoteDrawGrid grid;
        // Without a valid grid the zone keeps its title and frame, and the cells and the cursor
        // are left out.
        if (remote_draw_grid(kind, target, &grid)) {
            const char* model = remote_draw_cells_model(kind);
            // Whole cells: a side of 255 with 4 columns gives 63, leaving 3 units free at the
            // right edge.
            const int cw = S / grid.cols, ch = S / grid.rows;
            for (int k = 0; k < grid.rows; k++) {
                for (int l = 0; l < grid.cols; l++) {
                    // Cells count row by row from 0: with 6 columns, row 2 and column 3 give cell
                    // 15. The same number picks the cell's colour, its channel and its model
                    // names.
                    const int c = k * grid.cols + l;
                    const int X0 = X + l * cw, X1 = X + (l + 1) * cw, Y0 = Y + k * ch, Y1 = Y + (k + 1) * ch;
                    // The corners go round the edge of the cell, which is the order a triangle fan
                    // needs; crossed corners would leave part of it unfilled.
                    remote_sendf("model %s%dOffstet%d xyz %d %d -1 %d %d -1 %d %d -1 %d %d -1", model, n, c,
                                 X0, Y0, X0, Y1, X1, Y1, X1, Y0);
                    remote_sendf("model %s%dOffstet%d render triangle_fan", model, n, c);
                    remote_send_draw_cell_colour(n, kind, grid.preset, c);
                    remote_sendf("model track%dNumCh%d text %d", n, c,
                                 draw_preset_channel_routing[grid.preset][c]);
                    // Worked out from the exact width, so it drifts from the whole cells: with a
                    // side of 255 and 4 columns, the last cell starts at 189 and its number at
                    // 191.
                    const int nx = X + static_cast<int>(static_cast<float>(S) / grid.cols * l);
                    const int ny = Y + 7 * r + static_cast<int>(static_cast<float>(S) / grid.rows * k);
                    remote_sendf("model track%dNumCh%d position %d %d 0", n, c, nx, ny);
                    remote_sendf("model track%dNumCh%d font %s", n, c, remote_font(FONT_TITLES));
                    remote_sendf("model track%dNumCh%d fontsize %d", n, c, 6 * r);
                }
            }
            // Gets x and y, not the doubled X and Y.
            remote_send_draw_cursor(n, x, y, r, grid);
            remote_sendf("model DrawAera%dCurseur render triangle_strip", n);
            remote_sendf("model DrawAera%dCurseur color 1.0 0. 0.", n);
        }
    }
    // The frame, side by side round the square, sent last and for every kind.
    remote_sendf("model trackzoneA%d xyz %d %d 0 %d %d 0", n, X, Y, X + S, Y);
    remote_sendf("model trackzoneB%d xyz %d %d 0 %d %d 0", n, X + S, Y, X + S, Y + S);
    remote_sendf("model trackzoneC%d xyz %d %d 0 %d %d 0", n, X + S, Y + S, X, Y + S);
    remote_sendf("model trackzoneD%d xyz %d %d 0 %d %d 0", n, X, Y + S, X, Y);
    return 0;
}

// ---- The whole page ----

void do_refresh_Remoxa(int) {
    finished_to_send_orders_to_Remoxa = false;
    index_false_shift = index_false_control = false;
    recalculate_RemoxaBuilder_window_size();
    const int page = remote_page();
    // Without a valid page nothing is drawn, but the refreshes below still run and the flag is
    // raised again.
    if (page >= 0) {
        // Declared before the first command, and its block closes before the refreshes start, so
        // only the drawing is repeated and not the live values.
        RemoteBatch once;
        remote_sendf("opengl 1");
        remote_sendf("orientation %d", Remoxa_preset_orientation[page]);
        // The count is held to the table's size because it bounds the slot index below. Slots
        // start at 1, so a count of 0 draws nothing.
        const int sliders = std::clamp(Remoxa_nbre_de_sliders[page], 0, max_sliders_remoxa);
        for (int s = 1; s <= sliders; s++)
            To_Remoxa_DrawSlider(s, Remoxa_pos_slider[page][s][0], Remoxa_pos_slider[page][s][1],
                                 Remoxa_affectation_slider_type_is[page][s],
                                 Remoxa_affectation_slider_value_is[page][s]);
        const int buttons = std::clamp(Remoxa_nbre_de_boutons[page], 0, max_buttons_remoxa);
        for (int b = 1; b <= buttons; b++)
            To_Remoxa_DrawButton(b, Remoxa_pos_bouton[page][b][0], Remoxa_pos_bouton[page][b][1],
                                 Remoxa_affectation_bouton_type_is[page][b],
                                 Remoxa_affectation_bouton_action_is[page][b],
                                 Remoxa_affectation_bouton_value_is[page][b]);
        const int strings = std::clamp(Remoxa_nbre_de_strings[page], 0, max_string_remoxa);
        for (int t = 1; t <= strings; t++)
            To_Remoxa_DrawString(t, Remoxa_pos_string[page][t][0], Remoxa_pos_string[page][t][1],
                                 Remoxa_affectation_string_type_is[page][t],
                                 Remoxa_affectation_string_action_is[page][t]);
        const int zones = std::clamp(Remoxa_nbre_de_tracking_zone[page], 0, max_trackzone_remoxa);
        for (int z = 1; z <= zones; z++)
            To_Remoxa_DrawTrackingZone(z, Remoxa_pos_trackzone[page][z][0], Remoxa_pos_trackzone[page][z][1],
                                       pos_Remoxa_tracker[page][z][0], pos_Remoxa_tracker[page][z][1]);
        // The repetitions are the only cover for lost datagrams: the same commands, in order.
        once.send(nbre_d_envois_de_l_info);
    }
    // Stays true through all the refreshes below and goes back to false before the page is
    // declared finished; the calls have to stay between the two.
    index_refresh_valeurs_continous = true;
    refresh_continuously_Remoxa_sliders();
    remote_refresh_buttons(true); // the buttons were drawn at rest: their states, every one
    refresh_continuously_Remoxa_trackerzones();
    // Both flags are raised before Stylopad_check_string is called, and after the sliders and
    // buttons have been refreshed.
    someone_changed_in_sequences = true;
    someone_changed_in_time_sequences = true;
    Stylopad_check_string();
    index_refresh_valeurs_continous = false;
    finished_to_send_orders_to_Remoxa = true;
}
