/*
 * Defines the storage behind MIDI and Arduino control, plus three resets that put back the parts
 * belonging to a show. Zero is the start value of most tables; those that need another one are
 * filled by an initialiser at the end, while the program loads. The MIDI assignment, level,
 * feedback and light tables share one index, the control id, just as the Arduino tables share a
 * pin or input number. The resets write in place, element by element, and take no lock.
 */
#include "core/tables/control.h"

#include <algorithm>
#include <cstring>

// Zero cannot mean blank here: a zeroed entry would read as event type 0, channel 0, pitch 0,
// which is a real note signal. The load-time filler and reset_midi_assignment_tables() write 999
// instead.
int miditable[MIDI_TABLE_ROWS][NB_MIDI_CONTROLS];
int midi_levels[NB_MIDI_CONTROLS] = {};
bool midi_send_out[NB_MIDI_CONTROLS] = {};
bool index_send_midi_out[NB_MIDI_CONTROLS] = {};
bool is_raccrochage_midi_remote[NB_MIDI_CONTROLS] = {};
int val_raccrochage_midi[NB_MIDI_CONTROLS] = {};
bool midi_needs_no_key_on_key_off[NB_MIDI_CONTROLS] = {};
unsigned char midi_launchpad_state[NB_MIDI_CONTROLS] = {};
unsigned char midi_launchpad_state_before[NB_MIDI_CONTROLS] = {};
int launchpad_color_defined[NB_MIDI_CONTROLS];

int midi_change_vel_type[NB_MIDI_CHANNELS][NB_MIDI_PITCHES] = {};
bool midi_recognize_on_off[NB_MIDI_CHANNELS][NB_MIDI_PITCHES] = {};

const int default_bpm_personnal[NB_BPM_PRESETS] = {160, 140, 120, 100, 90, 80, 70, 60,
                                                   50,  40,  30,  20,  10, 5,  2,  1};
int midi_BPM = 120;
// 24 clock pulses per beat: 71590860 / (120 * 24) = 24857 timer units, the fraction dropped, or
// about 48 pulses a second. The 120 repeats midi_BPM, so the two have to change together.
int ticker_midi_clock_rate = TIMER_UNITS_PER_MINUTE / (120 * 24);
std::atomic<bool> index_midi_clock_on{false};
int relativ_encoder_midi_clock_value = 10;
bool clocklevel_absolutemode = false;
// Same list as default_bpm_personnal, since these values are in use before a reset copies the
// defaults over them.
int bpm_personnal[NB_BPM_PRESETS] = {160, 140, 120, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2, 1};
float angle_snap_clock = 0;
float clock_vx = 0, clock_vy = 0;
float position_curseur_clock_x = 0, position_curseur_clock_y = 0;

char TblLibEv[NB_MIDI_EVENT_TYPES][MIDI_TYPE_NAME_SIZE] = {};
// Type 0 is a real event type, so at start it is the 999 in channel and pitch that says no signal
// has arrived.
int istyp = 0, ischan = MIDI_UNASSIGNED, ispitch = MIDI_UNASSIGNED, isvel = 0;
char typ[MIDI_TEXT_SIZE] = "";
char my_midi_original_string[MIDI_TEXT_SIZE] = "";
char my_midi_string[MIDI_TEXT_SIZE] = "";
char string_debug[STRING_DEBUG_SIZE] = "";

bool cheat_key_off_to_key_on = true;
bool cheat_key_off = false;
bool index_midi_auto_demute = false;
bool index_midi_global_thruth = false;
std::atomic<bool> index_midi_mute{false};
unsigned char index_midi_mute_on_lfo = 0;

char midi_historic[MIDI_HISTORY_LINES][MIDI_TEXT_SIZE];
int midi_historic_data[MIDI_HISTORY_LINES][4];
int position_midi_historic = 0;

int Midi_Faders_Affectation_Type = 0;
int Midi_Faders_Affectation_Mode = 0;
int fakemiditype = MIDI_EVENT_CTRL_CHANGE, fakemidichan = 0, fakemidipitch = 1;
bool toggle_numerical_midi_way = false;
int index_midi_auto_desaffect = 0;
bool index_midi_affectation_autoclose = true;
char thetypinfo[MIDI_TYPEINFO_SIZE] = "";
char string_last_midi_id[MIDI_ID_TEXT_SIZE] = "";
char string_shortview_midi[MIDI_SHORTVIEW_SIZE] = "";

int midi_keyboard_wait = 100;
int midi_wait = 150;
std::atomic<bool> index_get_back_faders_need_to_be_done{false};

int midi_page = 0;
int compt_midi_in = 0, compt_midi_out = 0;
char tableau_peripheriques_in[MIDI_DEVICE_SLOTS][MIDI_DEVICE_NAME_SIZE] = {};
char tableau_peripheriques_out[MIDI_DEVICE_SLOTS][MIDI_DEVICE_NAME_SIZE] = {};
bool midi_in_is_connected[MIDI_DEVICE_SLOTS] = {};
bool midi_out_is_connected[MIDI_DEVICE_SLOTS] = {};
int do_connect_in[MIDI_DEVICE_SLOTS] = {};
int do_connect_out[MIDI_DEVICE_SLOTS] = {};
int change_vel_midichan_selected = 0;
int line_midi_changesignal = 0;
char string_midichan[MIDI_TEXT_SIZE] = "Midi Ch: 0";

int lch_orange = 63, lch_green = 60, lch_yellow = 62, lch_red = 15, lch_ambre = 31, lch_orange_fonce = 30;
// Repeats the six lch_ velocities in the same order. Neither is derived from the other, so a
// changed colour needs both edits.
int launchpad_color[6] = {63, 60, 62, 15, 31, 30};
std::atomic<bool> enable_launchpad{false};
int chaser_midi_rows = 8;

int arduino_com0 = 4;
int arduino_baud_rate0 = 9600;
int ARDUINO_RATE = 20;
int arduino_max_digital = 13;
int arduino_max_analog = 5;
int open_arduino_on_open = 0;
std::atomic<bool> arduino_device_0_is_ignited{false};
char string_Arduino_status[ARDUINO_BUFFER_SIZE] = "";
int nBytesSendtoArduino = 0;
int nBytesReadArduino0 = 0;
std::atomic<int> arduino_frames_dropped{0};
char input_str_arduino[ARDUINO_BUFFER_SIZE] = {};

int arduino_digital_type[ARDUINO_DIGITAL_PINS] = {};
int arduino_digital_function_input[ARDUINO_DIGITAL_PINS][2] = {};
int arduino_digital_function_output[ARDUINO_DIGITAL_PINS][2] = {};
int digital_data_from_arduino[ARDUINO_DIGITAL_PINS] = {};
int previous_digital_data_from_arduino[ARDUINO_DIGITAL_PINS] = {};
int digital_data_to_arduino[ARDUINO_DIGITAL_PINS] = {};
int pwm_data_to_arduino[ARDUINO_DIGITAL_PINS] = {};

int analog_data_from_arduino[ARDUINO_ANALOG_INPUTS] = {};
int previous_analog_data_from_arduino[ARDUINO_ANALOG_INPUTS] = {};
bool ventilate_analog_data[ARDUINO_ANALOG_INPUTS] = {};
int arduino_analog_function_input[ARDUINO_ANALOG_INPUTS] = {};
int arduino_analog_attribution_input[ARDUINO_ANALOG_INPUTS] = {};

Kalman Arduino_Kalman[ARDUINO_KALMAN_FILTERS];
// Has 64 switches, while Arduino_Kalman and the rows of kalman_params hold 63 entries. Input 63
// therefore has a switch but no filter, and an input number must be below ARDUINO_KALMAN_FILTERS
// before it indexes those two.
bool kalman_is_on[ARDUINO_ANALOG_INPUTS] = {};
double kalman_params[3][ARDUINO_KALMAN_FILTERS] = {};
int Kalman_selected = 0;

int arduino_x1_input_value = 0;
int arduino_x2_input_value = 0;
int draw_arduino_xy[4] = {};

int position_line_io = 0, position_line_ana = 0;

// Clears the assignments together with the levels, pending feedback and catch-up state kept under
// the same ids, so nothing left from the old show acts on a new assignment.
// midi_needs_no_key_on_key_off is left alone because its marks come from the start-up, not from
// the show; the Launchpad tables are not touched either.
void reset_midi_assignment_tables() {
    for (auto& row : miditable) std::fill(std::begin(row), std::end(row), MIDI_UNASSIGNED);
    std::fill(std::begin(midi_levels), std::end(midi_levels), 0);
    std::fill(std::begin(midi_send_out), std::end(midi_send_out), false);
    std::fill(std::begin(index_send_midi_out), std::end(index_send_midi_out), false);
    std::fill(std::begin(is_raccrochage_midi_remote), std::end(is_raccrochage_midi_remote), false);
    std::fill(std::begin(val_raccrochage_midi), std::end(val_raccrochage_midi), 0);
}

void reset_midi_settings_tables() {
    for (auto& row : midi_change_vel_type) std::fill(std::begin(row), std::end(row), 0);
    for (auto& row : midi_recognize_on_off) std::fill(std::begin(row), std::end(row), false);
    // The length comes from the source and the destination is a bare pointer, so both arrays must
    // keep NB_BPM_PRESETS entries.
    std::copy(std::begin(default_bpm_personnal), std::end(default_bpm_personnal), bpm_personnal);
}

// Clears what the pins and inputs are assigned to, then sets the link limits. Received and
// outgoing data, the Kalman tables, the port number and the exchange rate keep their values.
void reset_arduino_tables() {
    // Every pin and input, the last ones included, so a new show keeps no stale assignment.
    for (int pin = 0; pin < ARDUINO_DIGITAL_PINS; pin++) {
        arduino_digital_type[pin] = 0;
        arduino_digital_function_input[pin][0] = arduino_digital_function_input[pin][1] = 0;
        arduino_digital_function_output[pin][0] = arduino_digital_function_output[pin][1] = 0;
    }
    for (int in = 0; in < ARDUINO_ANALOG_INPUTS; in++) {
        arduino_analog_function_input[in] = 0;
        arduino_analog_attribution_input[in] = 0;
    }
    // Differs from the 9600 set at load, so the rate depends on whether a reset has run.
    arduino_baud_rate0 = 14400;
    arduino_max_digital = 13;
    arduino_max_analog = 5;
}

namespace {
// Tables whose start value is not all zeros.
[[maybe_unused]] const bool control_tables_started = [] {
    // Runs once during static initialisation. The order between source files is unspecified, so an
    // initialiser elsewhere that reads these tables could still find zeros.
    for (auto& row : miditable) std::fill(std::begin(row), std::end(row), MIDI_UNASSIGNED);
    // A plain zero would be another velocity than the 8 that stands for dark.
    std::fill(std::begin(launchpad_color_defined), std::end(launchpad_color_defined), LAUNCHPAD_DARK);
    // A blank history line is one space, not an empty string, and its four data values are 999 to
    // match.
    for (auto& line : midi_historic) std::strcpy(line, " ");
    for (auto& data : midi_historic_data) std::fill(std::begin(data), std::end(data), MIDI_UNASSIGNED);
    // The lambda is there for its side effects; the returned value only gives the constant
    // something to hold.
    return true;
}();
} // namespace
