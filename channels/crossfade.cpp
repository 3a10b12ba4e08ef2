/*
 * Moves the output from the stage memory to the preset memory and back. niveauX1 is the stage
 * master, falling from 255 to 0 during a GO, and niveauX2 the preset master, rising from 0 to 255;
 * floatX1 and floatX2 carry their fractions between ticks. The key functions set flags and start
 * times, prepare_crossfade turns the preset's times into steps and delays, and do_crossfade or
 * do_goback moves the masters. Merger_Sequenciel then mixes bufferSaisie and bufferBlind into
 * bufferSequenciel. When both masters arrive, end_of_go makes the preset the new stage.
 */
#include "channels/crossfade.h"

#include <cmath>
#include <cstring>

#include "channels/memories.h"
#include "channels/neighbours.h"
#include "control/midi_feedback.h"
#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/display_texts.h"
#include "core/status.h"

// Delays are held far below INT_MAX so that start + delay never overflows, whatever the times.
constexpr double LONGEST_DELAY_TICKS = 1 << 30;

// Speed 64 plays a time as recorded. A time of 10 becomes 20 at speed 32, about 4.84 at 96 and 0
// at 127; at 0 it becomes infinite.
float crossfade_scaled_time(float t, int speed) {
    if (!(t > 0.0f)) return 0.0f; // a time of 0 (or a negative one from a file) plays as 0
    if (speed <= 0) return INFINITY;
    if (speed < 64) return t * 64 / speed;
    if (speed == 64) return t;
    if (speed >= 127) return 0.0f;
    return t - (t / 64) * (speed - 63);
}

static int delay_ticks(float scaled, int rate) {
    double ticks = (double)scaled * rate;
    if (!(ticks > 0.0)) return 0;
    // The limit is applied before the cast, because converting an infinite or too large double to
    // int is undefined.
    if (ticks > LONGEST_DELAY_TICKS) return (int)LONGEST_DELAY_TICKS;
    return (int)ticks;
}

// At speed 0 nothing moves: both fractions are 0 whatever the time, a time of 0 included.
static float fraction_for(float scaled, int rate, int speed) {
    if (speed <= 0) return 0.0f;
    // A fade of 4 seconds at 50 ticks a second moves 255 / 200 = 1.275 per tick.
    return 255.0f / (scaled * rate); // a time of 0 gives +inf: the master jumps in one tick
}

void prepare_crossfade() {
    int speed = constrain_int_data_to_this_range(crossfade_speed, 0, 127);
    int rate = BPS_RATE > 0 ? BPS_RATE : 1;
    // The times come from the memory being faded to, not the one on stage, so position_preset must
    // be set before this is called.
    int m = memory_index_is_valid(position_preset) ? position_preset : 0;
    const float* t = Times_Memoires[m];
    // The four times are, in order, delay in, time in, delay out and time out.
    float din = crossfade_scaled_time(t[0], speed), tin = crossfade_scaled_time(t[1], speed);
    float dout = crossfade_scaled_time(t[2], speed), tout = crossfade_scaled_time(t[3], speed);
    fraction_X2_in = fraction_for(tin, rate, speed);
    fraction_X1_out = fraction_for(tout, rate, speed);
    crossfade_time_delay_in = speed > 0 ? delay_ticks(din, rate) : 0;
    crossfade_time_delay_out = speed > 0 ? delay_ticks(dout, rate) : 0;
}

void set_crossfade_speed(int speed) {
    crossfade_speed = constrain_int_data_to_this_range(speed, 0, 127);
    if (index_link_speed_crossfade_to_gpl1) gridplayer1_takes_speed_now(crossfade_speed);
    mark_midi_feedback(MIDI_CUELIST_SPEED);
    // Recomputing at once lets a running fade go on at the new pace from where its masters stand.
    prepare_crossfade();
    someone_changed_in_time_sequences = true;
}

static bool delay_has_passed(int delay) {
    // The comparison is strict: with a start at tick 1000 and a delay of 125, the first movement
    // comes at tick 1126.
    return (long long)crossfade_start_time + delay < (long long)actual_time.load();
}

static void masters_feedback() {
    mark_midi_feedback(MIDI_STAGE_MASTER);
    mark_midi_feedback(MIDI_PRESET_MASTER);
}

static void speed_catch_up_if_muted() {
    if (index_auto_mute_cuelist_speed && crossfade_speed != 64) arm_midi_catch_up(MIDI_CUELIST_SPEED);
}

static void gridplayer1_follows_speed() {
    if (index_link_speed_crossfade_to_gpl1) set_gridplayer1_speed(crossfade_speed);
}

static void stage_takes_current_output() {
    // Entry 0 is no channel, so the copy starts at 1 and is one entry shorter than the table.
    std::memcpy(bufferSaisie + 1, bufferSequenciel + 1, NB_CHANNEL_ROWS - 1);
}

// The caller sets the masters and position_preset first: the steps come from that memory's times
// and the fractional masters from the integer ones.
static void start_fade_from_current_masters() {
    prepare_crossfade();
    floatX1 = niveauX1;
    floatX2 = niveauX2;
    crossfade_start_time = actual_time;
    index_go = true;
}

void next_mem_crossfade_finished(int m) {
    if (!memory_index_is_valid(m)) return;
    position_onstage = m;
    // Must run while bufferBlind still holds the memory that has just arrived, before the preset
    // moves on. Stage levels and masters change together, so the mix gives the same output before
    // and after.
    std::memcpy(bufferSaisie + 1, bufferBlind + 1, NB_CHANNEL_ROWS - 1);
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    detect_mem_before_one();
    niveauX1 = 255;
    niveauX2 = 0;
    mark_midi_feedback(MIDI_CUELIST_SPEED);
    someone_changed_in_sequences = true;
}

static void end_of_go() {
    next_mem_crossfade_finished(position_preset);
    // Adds the level changes made during the fade to the new stage. Done earlier, they would be
    // overwritten by the copy of the preset.
    refresh_modified_levels_in_crossfade();
    index_go = false;
    // Has to come before the speed is reset, since it tests whether the speed differs from 64.
    speed_catch_up_if_muted();
    // position_onstage is already the memory that just arrived, so its own link decides whether
    // the next fade starts by itself. While a chain of links runs, the speed is kept.
    bool link_follows = index_link_is_on && Links_Memoires[position_onstage];
    if (auto_reset_crossfade_speed_on_link && !link_follows) crossfade_speed = 64;
    crossfade_done_time = 0;
    string_time_left_is[0] = '\0';
    gridplayer1_follows_speed();
    masters_feedback();
    if (link_follows) {
        crossfade_start_time = actual_time;
        prepare_crossfade();
        floatX1 = niveauX1;
        floatX2 = niveauX2;
        index_go = true;
        fire_preset_banger();
        gridplayer1_towards_preset(GPL1_START_WHEN_STEP_DIFFERS);
    }
}

void do_crossfade() {
    if (!index_go && !index_go_back && !index_pause) {
        // At rest the fractional masters follow the integer ones, so a GO starts from wherever the
        // masters have been put.
        prepare_crossfade();
        floatX1 = niveauX1;
        floatX2 = niveauX2;
        crossfade_done_time = 0;
    }
    if (index_go && !index_pause) {
        crossfade_done_time++;
        if (delay_has_passed(crossfade_time_delay_out)) {
            floatX1 -= fraction_X1_out;
            // Written as a negated test so that a NaN also ends at 0. An infinite step gives minus
            // infinity here, and the fade is over in one tick.
            if (!(floatX1 > 0.0f)) floatX1 = 0.0f;
            niveauX1 = (int)floatX1;
            // A passed delay is cleared so that a later pause finds nothing left to wait for.
            crossfade_time_delay_out = 0;
        }
        if (delay_has_passed(crossfade_time_delay_in)) {
            floatX2 += fraction_X2_in;
            if (!(floatX2 < 255.0f)) floatX2 = 255.0f;
            niveauX2 = (int)floatX2;
            crossfade_time_delay_in = 0;
        }
        // In and out run on their own times, so the fade ends with the slower of the two.
        if (niveauX1 == 0 && niveauX2 == 255) end_of_go();
    }
    if (index_go || index_go_back) masters_feedback();
}

void do_goback() {
    if (!index_go_back || index_pause) return;
    crossfade_done_time = 0;
    crossfade_time_delay_in = 0;
    crossfade_time_delay_out = 0;
    // Goes back with the same steps as the fade forward but without delays: at 1.275 per tick,
    // half way takes about 100 ticks.
    floatX1 += fraction_X1_out;
    if (!(floatX1 < 255.0f)) floatX1 = 255.0f;
    floatX2 -= fraction_X2_in;
    if (!(floatX2 > 0.0f)) floatX2 = 0.0f;
    niveauX1 = (int)floatX1;
    niveauX2 = (int)floatX2;
    gridplayer1_step_back();
    if (niveauX1 == 255 && niveauX2 == 0) {
        index_go_back = false;
        string_time_left_is[0] = '\0';
        speed_catch_up_if_muted();
        crossfade_speed = 64;
        refresh_integrated_gridplayer1();
        gridplayer1_follows_speed();
    }
}

void Merger_Sequenciel() {
    int x1 = constrain_data_to_dmx_range(niveauX1);
    int x2 = constrain_data_to_dmx_range(niveauX2);
    bool offsets = index_crossfading || index_pause;
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        // A falling channel follows the stage master and a rising one the preset master, while
        // equal levels stay put, so a channel common to both memories doesn't dip. From 200 to 100
        // with x1 at 128 gives 150; from 100 to 200 with x2 at 64 gives 125.
        int s = bufferSaisie[c], p = bufferBlind[c];
        int out;
        if (s == p)
            out = p;
        else if (s > p)
            out = p + (s - p) * x1 / 255;
        else
            out = s + (p - s) * x2 / 255;
        // Clamped before the cast to a byte, where a sum such as 260 would wrap to 4.
        if (offsets) out = constrain_data_to_dmx_range(out + channel_level_mofification_while_crossfade[c]);
        bufferSequenciel[c] = (uint8_t)out;
    }
}

void reset_modified_levels_in_crossfade() {
    std::memset(channel_level_mofification_while_crossfade, 0,
                sizeof channel_level_mofification_while_crossfade);
}

void refresh_modified_levels_in_crossfade() {
    for (int c = 1; c <= LAST_CHANNEL; c++)
        bufferSaisie[c] = (uint8_t)constrain_data_to_dmx_range(bufferSaisie[c] +
                                                               channel_level_mofification_while_crossfade[c]);
    // The changes are now part of the stage levels and would otherwise be added a second time.
    reset_modified_levels_in_crossfade();
}

// What remains of a delay that has not passed yet, at the moment of a pause.
static int remaining_delay(int delay, int elapsed) {
    if (delay <= 0) return 0;
    // With a delay of 250 ticks, a pause after 100 leaves 150.
    int left = delay - elapsed;
    return left > 0 ? left : 0;
}

void do_go_function() {
    // Also reached during a go-back: the masters are not touched, so the fade turns round and goes
    // on from their present position.
    if (!index_go) {
        index_go = true;
        index_go_back = false;
        index_pause = false;
        crossfade_start_time = actual_time;
        gridplayer1_towards_preset(GPL1_START_WHEN_STOPPED_AND_STEP_DIFFERS);
    } else if (!index_pause) {
        index_pause = true;
        int elapsed = actual_time - crossfade_start_time;
        crossfade_time_delay_in = remaining_delay(crossfade_time_delay_in, elapsed);
        crossfade_time_delay_out = remaining_delay(crossfade_time_delay_out, elapsed);
        gridplayer1_pause();
    } else {
        // The delays were cut to their remainder at the pause, so the clock must restart here or
        // the time before the pause would count twice.
        crossfade_start_time = actual_time;
        index_pause = false;
        gridplayer1_resume();
    }
}

int memory_left_by_go_back() { return !index_go && !index_go_back ? position_onstage : position_preset; }

void do_go_back_function() {
    if (!index_go && !index_go_back) {
        // At rest, going back is a normal fade with the memory before as its preset. The current
        // output is saved as the stage before the masters are set, so the light doesn't jump.
        stage_takes_current_output();
        niveauX1 = 255;
        niveauX2 = 0;
        position_preset = memory_index_is_valid(mem_before_one) ? mem_before_one : position_preset;
        refresh_mem_onpreset(position_preset);
        index_pause = false;
        // The fade towards the memory before counts its delays from now, like any GO.
        start_fade_from_current_masters();
        gridplayer1_go_back_from_rest();
    } else if (index_go) {
        // During a GO the same two memories stay in place and do_goback drives the masters back.
        index_go_back = true;
        index_go = false;
        index_pause = false;
    } else {
        index_pause = !index_pause;
    }
}

// Stops every fade and makes the current output the stage, before a fade to a new preset.
static void restart_from_current_output() {
    index_go = false;
    index_pause = false;
    index_go_back = false;
    stage_takes_current_output();
    niveauX1 = 255;
    niveauX2 = 0;
    crossfade_speed = 64;
}

void do_double_go_function() {
    restart_from_current_output();
    // The copied output already contains these changes, so keeping them would add them again.
    reset_modified_levels_in_crossfade();
    int p = memory_index_is_valid(position_preset) ? position_preset : 0;
    // Searches upward and wraps to 0 after the last memory. The final round comes back to the
    // start, so a lone memory finds itself; if none exists, the preset stays as it was.
    for (int n = 1; n <= NB_MEMORIES; n++) {
        int m = (p + n) % NB_MEMORIES;
        if (MemoiresExistantes[m]) {
            position_preset = m;
            break;
        }
    }
    refresh_mem_onpreset(position_preset);
    start_fade_from_current_masters();
    refresh_integrated_gridplayer1();
    gridplayer1_towards_preset(GPL1_START_WHEN_STOPPED);
}

void do_load_mem_preset_while_crossfade(int m) {
    // Tested before anything is stopped, so a refused number leaves a running fade untouched.
    if (m >= NB_MEMORIES || m < 0) {
        status_printf(m < 0 ? "a Mem can't be < to 0" : "a Mem can't be > to 1000");
        return;
    }
    restart_from_current_output();
    position_preset = m;
    // The preset's content and number are in place before the fade starts, because its steps are
    // computed from that memory's times.
    refresh_mem_onpreset(position_preset);
    start_fade_from_current_masters();
    refresh_integrated_gridplayer1();
}
