// Rows of the show file table for the tables of control/.
#include "storage/show/show_rows.h"
#include "control/arduino.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "storage/settings/settings_files.h"
using namespace show_rows;

namespace {
// the fader levels and LFO speeds as MIDI values
void after_midi_send_out(const load_outcome&) { load_Fader_state_to_midi_array(); }
// the filters work with the settings the show holds, loaded or not (start-up loads too)
void after_kalman_params(const load_outcome&) { apply_kalman_params(); }

const show_step rows[] = {
    // part 17, MIDI assignments
    ROW(part_midi_affect, "midi_affectation.omx", miditable, I, 9216, int32),
    after(ROW(part_midi_affect, "midi_send_out.omx", midi_send_out, B, 3072, boolean), after_midi_send_out),
    // part 18; a tempo of 0 would divide the clock period by zero
    checked(ROW(part_midi_cheat, "midi_properties.omx", midi_change_vel_type, I, 2048, int32),
            in_range(0, 6, 0)),
    checked(ROW(part_midi_cheat, "midi_clock.omx", bpm_personnal, I, 16, int32), in_range(1, 100000, 120)),
    // part 21, Arduino: its settings file is read before the tables and written after them
    text_step(part_arduino, "arduino.txt", &arduino_text, step_when::load_only),
    checked(ROW(part_arduino, "arduino_IO_typ.omx", arduino_digital_type, I, 128, int32), in_range(0, 3, 0)),
    ROW(part_arduino, "arduino_IO_aff.omx", arduino_digital_function_input, I, 256, int32),
    ROW(part_arduino, "arduino_AN_typ.omx", arduino_analog_function_input, I, 64, int32),
    ROW(part_arduino, "arduino_AN_aff.omx", arduino_analog_attribution_input, I, 64, int32),
    ROW(part_arduino, "arduino_AN_ON.omx", ventilate_analog_data, B, 64, boolean),
    ROW(part_arduino, "arduino_PWM_typ.omx", arduino_digital_function_output, I, 256, int32),
    after(ROW(part_arduino, "arduino_Kalman.omx", kalman_params, 8, 189, float64), after_kalman_params),
    ROW(part_arduino, "arduino_Kalman_on.omx", kalman_is_on, B, ARDUINO_KALMAN_ON_STORED, boolean),
    text_step(part_arduino, "arduino.txt", &arduino_text, step_when::save_only),
};
} // namespace

extern const show_row_list control_show_rows = {rows, sizeof rows / sizeof rows[0]};
