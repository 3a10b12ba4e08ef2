// The mover's runs: a move from the live values to the next step, straight or along the spline
// path, the end of a move (goto, stepping, CYCLE, auto-stop) and the GO / GO BACK switches.
// The engine tick runs the moves (mover_tick, timer thread); GO and GO BACK come from the
// window (main thread). Both hold mover_mutex.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "core/tables/core.h"
#include "motion/mover.h"

namespace {
constexpr int X = 0, Y = 1, IRIS = 2, FOCUS = 3, ZOOM = 4;

// The value an axis moves by: coarse * 256 + fine in 16-bit mode, the coarse byte otherwise.
int axis_value(int coarse, int fine) { return tracker_mode ? convert_bytes_to_int(coarse, fine) : coarse; }

void load_target(int bank, int from_bank, int step) {
    if (step < 0 || step >= NB_MOVER_STEPS) return;
    x_val_at_end[bank] = static_cast<float>(
        axis_value(dock_move_xy[from_bank][step][0], dock_move_xy_16b[from_bank][step][0]));
    y_val_at_end[bank] = static_cast<float>(
        axis_value(dock_move_xy[from_bank][step][1], dock_move_xy_16b[from_bank][step][1]));
    iris_at_end[bank] = static_cast<float>(dock_asservis[from_bank][step][0]);
    focus_at_end[bank] = static_cast<float>(dock_asservis[from_bank][step][1]);
    zoom_at_end[bank] = static_cast<float>(dock_asservis[from_bank][step][2]);
}

void increment(float start, float end, int time, float& fract) {
    if (start != end && time > 0) fract = std::abs(end - start) / static_cast<float>(time);
}

// The value at elapsed ticks on the straight line, truncated toward zero. Held between start
// and target: a bank selected mid-run plays increments prepared for another move.
int straight(float start, float end, float fract, int elapsed) {
    if (start == end) return static_cast<int>(end);
    const float v = start > end ? start - fract * static_cast<float>(elapsed)
                                : start + fract * static_cast<float>(elapsed);
    return static_cast<int>(std::clamp(v, std::min(start, end), std::max(start, end)));
}

// Puts an axis value into the live coarse (and, in 16-bit mode, fine) byte.
void set_axis(int row, int value) {
    if (tracker_mode) {
        mover_params[row][0] = value >> 8;
        mover_params[row][1] = value & 0xFF;
    } else {
        mover_params[row][0] = value;
    }
}

// The target of a move, as the live values take it when the move ends.
void set_axis_at_end(int row, float target) {
    const int v = static_cast<int>(std::clamp(target, 0.0f, 65535.0f));
    if (tracker_mode) {
        mover_params[row][0] = std::clamp(v >> 8, 0, 255);
        mover_params[row][1] = v & 0xFF;
    } else {
        mover_params[row][0] = std::clamp(v, 0, 255);
    }
}

int dmx(float v) { return static_cast<int>(std::clamp(v, 0.0f, 255.0f)); }

// The path point of this tick; the tick count passes 255 when SPLINE is switched on mid-move.
int spline_point() {
    if (!(actual_spline_tick > 0.0f)) return 0;
    return actual_spline_tick >= SPLINE_PATH_POINTS - 1 ? SPLINE_PATH_POINTS - 1
                                                        : static_cast<int>(actual_spline_tick);
}

void move_in_progress(int bank) {
    const int e = move_elapsed_time;
    if (index_spline) {
        const int p = spline_point();
        mover_params[X][0] = std::clamp(my_spline_path_X[p], 0, 255);
        mover_params[Y][0] = std::clamp(my_spline_path_Y[p], 0, 255);
    } else {
        set_axis(X, straight(x_val_at_beg[bank], x_val_at_end[bank], x_fract[bank], e));
        set_axis(Y, straight(y_val_at_beg[bank], y_val_at_end[bank], y_fract[bank], e));
    }
    mover_params[IRIS][0] = straight(iris_at_beg[bank], iris_at_end[bank], iris_fract[bank], e);
    mover_params[FOCUS][0] = straight(focus_at_beg[bank], focus_at_end[bank], focus_fract[bank], e);
    mover_params[ZOOM][0] = straight(zoom_at_beg[bank], zoom_at_end[bank], zoom_fract[bank], e);
}

void move_over(int bank) {
    int played = bank;
    const int g = mover_goto_bank(bank, mover_current_step(bank));
    if (g != 0 && !index_move_back) {
        // One step before the entry: the step forward below lands on it.
        dock_move_selected = g;
        dock_move_actual_step[g] = mover_entry_step(g) - 1;
        played = g;
    }
    set_axis_at_end(X, x_val_at_end[bank]);
    set_axis_at_end(Y, y_val_at_end[bank]);
    mover_params[IRIS][0] = dmx(iris_at_end[bank]);
    mover_params[FOCUS][0] = dmx(focus_at_end[bank]);
    mover_params[ZOOM][0] = dmx(zoom_at_end[bank]);
    if (index_move_forward)
        Move_StepForward(played);
    else if (index_move_back)
        Move_StepBackward(played);
    if (!index_cycle) {
        index_move_crossfade_is_on = false;
        if (index_move_forward)
            index_move_forward = false;
        else
            index_move_back = false;
    } else {
        prepare_move_values(played);
    }
}
} // namespace

void prepare_move_values(int bank) {
    if (!is_mover_bank(bank)) return;
    x_val_at_beg[bank] = static_cast<float>(axis_value(mover_params[X][0], mover_params[X][1]));
    y_val_at_beg[bank] = static_cast<float>(axis_value(mover_params[Y][0], mover_params[Y][1]));
    iris_at_beg[bank] = static_cast<float>(mover_params[IRIS][0]);
    focus_at_beg[bank] = static_cast<float>(mover_params[FOCUS][0]);
    zoom_at_beg[bank] = static_cast<float>(mover_params[ZOOM][0]);

    const int a = mover_current_step(bank), count = mover_step_count(bank);
    const int g = mover_goto_bank(bank, a);
    if (index_move_forward) {
        index_move_back = false;
        if (g != 0) {
            next_step[bank] = mover_entry_step(g);
            load_target(bank, g, next_step[bank]);
        } else {
            next_step[bank] = a < count + 1 ? a + 1 : 1;
            if (a < count)
                load_target(bank, bank, a + 1);
            else if (a == count)
                load_target(bank, bank, 1);
        }
    } else if (index_move_back) {
        // Going backward the goto plays no part.
        next_step[bank] = a > 1 ? a - 1 : count;
        load_target(bank, bank, next_step[bank]);
    } else if (g != 0) {
        next_step[bank] = mover_entry_step(g);
    }

    // A time of 0 or less divides nothing: the move ends at the first tick after its start.
    const int time = dock_time[bank][a];
    increment(x_val_at_beg[bank], x_val_at_end[bank], time, x_fract[bank]);
    increment(y_val_at_beg[bank], y_val_at_end[bank], time, y_fract[bank]);
    increment(iris_at_beg[bank], iris_at_end[bank], time, iris_fract[bank]);
    increment(focus_at_beg[bank], focus_at_end[bank], time, focus_fract[bank]);
    increment(zoom_at_beg[bank], zoom_at_end[bank], time, zoom_fract[bank]);
    move_start_value = ticks_move;
    const int64_t end = static_cast<int64_t>(ticks_move) + std::max(time, 0);
    move_end_value = static_cast<int>(std::min<int64_t>(end, INT_MAX));
    if (index_spline) Prepare_Cross_Spline(bank);
}

void Move_do_crossfade(int bank) {
    if (!index_move_crossfade_is_on || !is_mover_bank(bank)) return;
    move_elapsed_time = move_current_time - move_start_value;
    if (move_current_time < move_end_value)
        move_in_progress(bank);
    else if (move_current_time > move_end_value)
        move_over(bank);
}

namespace {
void count_move_tick() {
    ticks_move++;
    actual_spline_tick += spline_tick_fraction;
    move_current_time = ticks_move;
}
} // namespace

void mover_tick() {
    std::lock_guard lock(mover_mutex);
    Move_do_crossfade(dock_move_selected);
    ventilation_niveaux_mover();
    count_move_tick();
}

void mover_tick_at_rest() {
    std::lock_guard lock(mover_mutex);
    count_move_tick();
}

void mover_go() {
    if (!index_move_crossfade_is_on) {
        index_move_back = false;
        index_move_forward = true;
        index_move_crossfade_is_on = true;
        prepare_move_values(dock_move_selected);
    } else {
        index_move_crossfade_is_on = false;
        index_move_forward = false;
    }
}

void mover_go_back() {
    const int bank = dock_move_selected;
    if (index_move_back) {
        index_move_crossfade_is_on = false;
        index_move_forward = index_move_back = false;
        prepare_move_values(bank);
        return;
    }
    if (index_move_crossfade_is_on && index_move_forward && is_mover_bank(bank)) {
        // The forward move heads for the next step: the way back starts from there. The
        // live values stay where the run left them.
        dock_move_actual_step[bank] = mover_step_after(bank);
    }
    index_move_forward = false;
    index_move_back = true;
    index_move_crossfade_is_on = true;
    prepare_move_values(bank);
}

void mover_stop_run() {
    index_move_crossfade_is_on = false;
    index_move_forward = false;
    index_move_back = false;
}
