// Mover bank editing (steps loaded into and recorded from the live values, insert, delete,
// gotos, Set To Bank, TimeShift) and the output of the live values at their DMX addresses.
#include "motion/mover.h"

#include <algorithm>
#include <cstdlib>

// No function below takes this lock itself, so any locking is up to the callers.
std::mutex mover_mutex;

namespace {
constexpr int MAX_STEPS = NB_MOVER_STEPS - 1; // steps 1..47
// Rows of mover_params, whose second index is 0 for the main byte and 1 for the fine one. A step
// keeps rows 2 and up in dock_asservis at row - 2, so IRIS lands at 0 and ZOOM at 2.
constexpr int X = 0, Y = 1, IRIS = 2, FOCUS = 3, ZOOM = 4;

bool is_step(int s) { return s >= 1 && s <= MAX_STEPS; }
int time_from_speed() { return static_cast<int>(BPS_RATE * Tracker_speed_is); }

void copy_step(int bank, int to, int from) {
    dock_move_xy[bank][to][0] = dock_move_xy[bank][from][0];
    dock_move_xy[bank][to][1] = dock_move_xy[bank][from][1];
    dock_move_xy_16b[bank][to][0] = dock_move_xy_16b[bank][from][0];
    dock_move_xy_16b[bank][to][1] = dock_move_xy_16b[bank][from][1];
    dock_time[bank][to] = dock_time[bank][from];
    move_auto_stop[bank][to] = move_auto_stop[bank][from];
    std::copy(std::begin(dock_asservis[bank][from]), std::end(dock_asservis[bank][from]),
              dock_asservis[bank][to]);
}

// Only the first three dock_asservis entries are written; the others of the step keep what they
// held.
void record_live_values(int bank, int s, bool fine_too) {
    dock_move_xy[bank][s][0] = mover_params[X][0];
    dock_move_xy[bank][s][1] = mover_params[Y][0];
    if (fine_too) {
        dock_move_xy_16b[bank][s][0] = mover_params[X][1];
        dock_move_xy_16b[bank][s][1] = mover_params[Y][1];
    }
    dock_asservis[bank][s][0] = mover_params[IRIS][0];
    dock_asservis[bank][s][1] = mover_params[FOCUS][0];
    dock_asservis[bank][s][2] = mover_params[ZOOM][0];
    dock_time[bank][s] = time_from_speed();
}

// One output byte at a DMX address; addresses from a show outside the row write nothing.
void put(int address, int value) {
    // The value is cut to its low byte, not clamped: 256 goes out as 0.
    if (address >= 1 && address < NB_CHANNEL_ROWS)
        buffer_moving_head[address] = static_cast<unsigned char>(value & 0xFF);
}
} // namespace

// Row 0 is not a bank, which leaves 0 free to mean "no goto"; the last row is refused too.
bool is_mover_bank(int bank) { return bank >= 1 && bank <= NB_MOVER_BANKS - 2; }

// Counts and current steps come from show files: never walk past the 47 step entries.
int mover_step_count(int bank) {
    return is_mover_bank(bank) ? std::clamp(dock_moves_contains_steps[bank], 0, MAX_STEPS) : 0;
}

int mover_current_step(int bank) {
    // Held to the step entries, not to the bank's count, so the result can still lie beyond the
    // last step in use.
    return is_mover_bank(bank) ? std::clamp(dock_move_actual_step[bank], 0, MAX_STEPS) : 0;
}

// A goto read from a show may name row 31, a bank that is not one, or an empty bank: the move
// then ends in its own bank.
int mover_goto_bank(int bank, int step) {
    if (!is_mover_bank(bank) || step < 0 || step >= NB_MOVER_STEPS) return 0;
    const int target = GotoMoves[bank][step];
    return is_mover_bank(target) && mover_step_count(target) > 0 ? target : 0;
}

int mover_entry_step(int bank) {
    if (!is_mover_bank(bank)) return 1;
    const int entry = Moves_Inpoint[bank];
    // An entry point past the end falls back to 1: with 5 steps, 6 gives 1. An empty bank gives 1
    // as well, so a caller must check the count itself.
    return entry >= 1 && entry <= mover_step_count(bank) ? entry : 1;
}

void Move_refresh_xy(int bank) {
    if (!is_mover_bank(bank)) return;
    const int s = dock_move_actual_step[bank];
    // Step 0 is let through, as mover_step_after, Move_StepBackward and Move_DelStep can leave an
    // empty bank there.
    if (s < 0 || s >= NB_MOVER_STEPS) return;
    mover_params[X][0] = dock_move_xy[bank][s][0];
    mover_params[Y][0] = dock_move_xy[bank][s][1];
    if (tracker_mode) {
        mover_params[X][1] = dock_move_xy_16b[bank][s][0];
        mover_params[Y][1] = dock_move_xy_16b[bank][s][1];
    }
    mover_params[IRIS][0] = dock_asservis[bank][s][0];
    mover_params[FOCUS][0] = dock_asservis[bank][s][1];
    mover_params[ZOOM][0] = dock_asservis[bank][s][2];
    // The level counts eighths of BPS_RATE ticks, rounded down: at a BPS_RATE of 40, a time of 60
    // gives 12.
    if (BPS_RATE > 0)
        Tracker_speedlevel = static_cast<int>(static_cast<float>(dock_time[bank][s]) / BPS_RATE * 8);
    if (move_auto_stop[bank][s]) index_cycle = false;
}

// Only computes the step; Move_StepForward stores it. The last step wraps to 1, while a step
// beyond the count, or 0 in an empty bank, comes back unchanged.
int mover_step_after(int bank) {
    if (!is_mover_bank(bank)) return 0;
    const int n = dock_move_actual_step[bank], count = mover_step_count(bank);
    // From 0 too: a goto lands one step before its entry step, 0 for an entry of 1.
    if (n >= 0 && n < count) return n + 1;
    if (n == count && count > 0) return 1;
    return n;
}

void Move_StepForward(int bank) {
    if (!is_mover_bank(bank)) return;
    dock_move_actual_step[bank] = mover_step_after(bank);
    Move_refresh_xy(bank);
}

void Move_StepBackward(int bank) {
    if (!is_mover_bank(bank)) return;
    const int n = dock_move_actual_step[bank], count = mover_step_count(bank);
    // Step 1 wraps to the last one, or to 0 in an empty bank. A step beyond the count stays, and
    // its values are still reloaded.
    if (n > 1 && n <= count)
        dock_move_actual_step[bank] = n - 1;
    else if (n == 1)
        dock_move_actual_step[bank] = count;
    Move_refresh_xy(bank);
}

// Inserts after the current step and makes the new step current; a full bank is left as it is.
void Move_AddStep(int bank) {
    if (!is_mover_bank(bank)) return;
    const int count = mover_step_count(bank);
    if (count >= MAX_STEPS) return;
    const int current = std::clamp(dock_move_actual_step[bank], 0, count);
    // Runs from the top down so that no step is overwritten before it is copied: with 5 steps and
    // 2 current, 5 goes to 6, 4 to 5, 3 to 4, and 3 becomes the new one.
    for (int s = count; s > current; s--) copy_step(bank, s + 1, s);
    dock_moves_contains_steps[bank] = count + 1;
    const int added = current + 1;
    dock_move_actual_step[bank] = added;
    // The slot still holds the step that was shifted up, so the fine bytes are recorded whatever
    // tracker_mode says, and the auto stop mark is cleared next.
    record_live_values(bank, added, true);
    move_auto_stop[bank][added] = false;
}

void Move_RecStep(int bank) {
    if (!is_mover_bank(bank) || !is_step(dock_move_actual_step[bank])) return;
    // Outside tracker_mode the step keeps its stored fine bytes.
    record_live_values(bank, dock_move_actual_step[bank], tracker_mode);
}

void Move_DelStep(int bank) {
    if (!is_mover_bank(bank)) return;
    const int count = mover_step_count(bank);
    const int current = dock_move_actual_step[bank];
    if (count > 0 && is_step(current) && current <= count) {
        for (int s = current; s < count; s++) copy_step(bank, s, s + 1);
        dock_moves_contains_steps[bank] = count - 1;
        // Deleting step 1 of 4 lands on the new last step, 3; deleting the only step gives 0.
        dock_move_actual_step[bank] = current > 1 ? current - 1 : count - 1;
    }
    Move_refresh_xy(bank);
}

void Move_Autostop(int bank) {
    if (!is_mover_bank(bank) || !is_step(dock_move_actual_step[bank])) return;
    bool& mark = move_auto_stop[bank][dock_move_actual_step[bank]];
    mark = !mark;
}

void MoveAffectGoto(int bank, int target) {
    if (!is_mover_bank(bank) || !is_step(dock_move_actual_step[bank])) return;
    // The target is stored unchecked; mover_goto_bank decides on reading whether it can be used.
    GotoMoves[bank][dock_move_actual_step[bank]] = target;
    index_goto_record = false;
}

void ClearGotoStep(int bank) {
    if (!is_mover_bank(bank) || !is_step(dock_move_actual_step[bank])) return;
    GotoMoves[bank][dock_move_actual_step[bank]] = 0;
}

void ClearIntoStep(int bank) {
    if (is_mover_bank(bank)) Moves_Inpoint[bank] = 1;
}

void SetAllParams(int bank) {
    if (!is_mover_bank(bank)) return;
    const int current = dock_move_actual_step[bank];
    if (tracker_mode && is_step(current)) {
        mover_params[X][1] = dock_move_xy_16b[bank][current][0];
        mover_params[Y][1] = dock_move_xy_16b[bank][current][1];
    }
    const int count = mover_step_count(bank);
    // Copies each selected parameter into all steps in use. X and Y, rows 0 and 1, are left out as
    // they differ by step.
    for (int s = 1; s <= count; s++)
        for (int p = 2; p <= 15; p++)
            if (param_selected[p]) dock_asservis[bank][s][p - 2] = mover_params[p][0];
}

// Shares one total time among the steps in proportion to their travel: at a BPS_RATE of 40, level
// 16 gives 80 ticks, so travels of 100, 50 and 50 get 40, 20 and 20.
void TimeShift(int bank) {
    if (!is_mover_bank(bank)) return;
    const int count = mover_step_count(bank);
    if (count < 1) return;
    int length[NB_MOVER_STEPS] = {};
    int total = 0;
    for (int s = 1; s <= count; s++) {
        // The last step travels back to step 1. A bank of one step therefore has length 0 and
        // keeps its time.
        const int next = s < count ? s + 1 : 1;
        // Both axes move during the same time, so the longer one sets the length.
        length[s] = std::max(std::abs(dock_move_xy[bank][s][0] - dock_move_xy[bank][next][0]),
                             std::abs(dock_move_xy[bank][s][1] - dock_move_xy[bank][next][1]));
        total += length[s];
    }
    Tracker_speed_is = Tracker_speedlevel / 8.0f;
    // Every step at one place gives no length to share the time by: the times stay.
    if (total > 0) {
        const float rate = BPS_RATE * Tracker_speed_is / total;
        for (int s = 1; s <= count; s++) dock_time[bank][s] = static_cast<int>(length[s] * rate);
    }
    index_time_shift = false;
    const int current = dock_move_actual_step[bank];
    // The level now shows the current step's share instead of the total, and a second call would
    // start from that share.
    if (is_step(current) && BPS_RATE > 0)
        Tracker_speedlevel = static_cast<int>(static_cast<float>(dock_time[bank][current]) / BPS_RATE * 8);
}

void inversion_of_axes() {
    // Masked first, so that 255 minus the value stays within a byte. Inverting both bytes mirrors
    // the 16-bit position: 10 and 20 become 245 and 235, which is 65535 - 2580.
    const int x = mover_params[X][0] & 0xFF, x_fine = mover_params[X][1] & 0xFF;
    const int y = mover_params[Y][0] & 0xFF, y_fine = mover_params[Y][1] & 0xFF;
    put(xadress, invX_on ? 255 - x : x);
    if (tracker_mode) put(xadress + 1, invX_on ? 255 - x_fine : x_fine);
    put(yadress, invY_on ? 255 - y : y);
    if (tracker_mode) put(yadress + 1, invY_on ? 255 - y_fine : y_fine);
}

// Engine tick, right after Move_do_crossfade.
void ventilation_niveaux_mover() {
    // Written first: where addresses coincide, the later iris, focus or zoom value wins.
    inversion_of_axes();
    put(irisadress, mover_params[IRIS][0]);
    put(focusadress, mover_params[FOCUS][0]);
    put(zoomadress, mover_params[ZOOM][0]);
}
