#pragma once
// State of the MIDI and Arduino control: the control table keyed by control id, MIDI input
// normalisation and history, learn state, MIDI clock, Launchpad lights, the Arduino link and
// its pin and analog input tables with their Kalman filters.
// The control tables are plain arrays shared by the MIDI callback, the engine tick and the
// paint loop without locks (byte and int stores); only the gates between threads are atomics.
#include <atomic>
#include <cstdint>

#include "core/kalman.h"
#include "core/tables/core.h"

// ---- Control table (one entry per drivable control id) ----
constexpr int NB_MIDI_CONTROLS = 3072; // control ids 0..3071
constexpr int MIDI_UNASSIGNED = 999;   // 999 in a type, channel or pitch: no assignment / no signal
constexpr int MIDI_TABLE_ROWS = 3;     // [0] event type, [1] channel 0..15, [2] pitch or controller 0..127
constexpr int MIDI_EVENT_NOTE = 0, MIDI_EVENT_KEY_ON = 1, MIDI_EVENT_KEY_OFF = 2, MIDI_EVENT_CTRL_CHANGE = 4;

extern int miditable[MIDI_TABLE_ROWS][NB_MIDI_CONTROLS];     // show part 17
extern int midi_levels[NB_MIDI_CONTROLS];                    // value 0..127
extern bool midi_send_out[NB_MIDI_CONTROLS];                 // feedback on; show part 17
extern bool index_send_midi_out[NB_MIDI_CONTROLS];           // feedback pending for the next engine tick
extern bool is_raccrochage_midi_remote[NB_MIDI_CONTROLS];    // catch-up armed
extern int val_raccrochage_midi[NB_MIDI_CONTROLS];           // last physical value received, 0..127
extern bool midi_needs_no_key_on_key_off[NB_MIDI_CONTROLS];  // matched on channel and pitch alone
extern unsigned char midi_launchpad_state[NB_MIDI_CONTROLS]; // wanted Launchpad light, 0 off 1 on
extern unsigned char midi_launchpad_state_before[NB_MIDI_CONTROLS]; // light last sent
extern int launchpad_color_defined[NB_MIDI_CONTROLS];               // velocity of the light when on, 8 = dark

static_assert(sizeof(miditable) == 36864);
static_assert(sizeof(midi_send_out) == 3072);

// Fader flash buttons are type-blind: the start-up marks them.
constexpr int MIDI_FLASH_FIRST_ID = 900, MIDI_FLASH_LAST_ID = 947;

// ---- Per-key change reaction (show part 18) ----
constexpr int NB_MIDI_CHANNELS = 16;
constexpr int NB_MIDI_PITCHES = 128;
extern int midi_change_vel_type[NB_MIDI_CHANNELS][NB_MIDI_PITCHES];   // reaction 0..6
extern bool midi_recognize_on_off[NB_MIDI_CHANNELS][NB_MIDI_PITCHES]; // toggle state for reaction 2
static_assert(sizeof(midi_change_vel_type) == 8192);

// ---- MIDI clock ----
constexpr int NB_BPM_PRESETS = 16;
constexpr int TIMER_CLOCK_HZ = 1193181; // the timer clock the periods are counted in
// TIMER_UNITS_PER_MINUTE (TIMER_CLOCK_HZ * 60) is the engine's, in core/tables/core.h.
extern int midi_BPM;                          // 120
extern int ticker_midi_clock_rate;            // TIMER_UNITS_PER_MINUTE / (midi_BPM * 24)
extern std::atomic<bool> index_midi_clock_on; // read by the clock timer
extern int relativ_encoder_midi_clock_value;  // 10
extern bool clocklevel_absolutemode;          // 0 relative "R", 1 absolute "A"
extern int bpm_personnal[NB_BPM_PRESETS];     // show part 18
extern float angle_snap_clock;
extern float clock_vx, clock_vy;
extern float position_curseur_clock_x, position_curseur_clock_y;
static_assert(sizeof(bpm_personnal) == 64);
extern const int default_bpm_personnal[NB_BPM_PRESETS];

// ---- Event type names and the last signal ----
constexpr int NB_MIDI_EVENT_TYPES = 256;
constexpr int MIDI_TYPE_NAME_SIZE = 20;
constexpr int MIDI_TEXT_SIZE = 64;
extern char TblLibEv[NB_MIDI_EVENT_TYPES][MIDI_TYPE_NAME_SIZE];
extern int istyp, ischan, ispitch, isvel; // last signal; 999 in type, channel or pitch: none
extern char typ[MIDI_TEXT_SIZE];
extern char my_midi_original_string[MIDI_TEXT_SIZE];
extern char my_midi_string[MIDI_TEXT_SIZE];
constexpr int STRING_DEBUG_SIZE = 120;
extern char string_debug[STRING_DEBUG_SIZE];

// Input normalisation and options (packed into the indexes file).
extern bool cheat_key_off_to_key_on; // default on
extern bool cheat_key_off;           // default off
extern bool index_midi_auto_demute;
extern bool index_midi_global_thruth;
extern std::atomic<bool> index_midi_mute; // read by the MIDI callback
extern unsigned char index_midi_mute_on_lfo;

// Input history.
constexpr int MIDI_HISTORY_LINES = 256;
extern char midi_historic[MIDI_HISTORY_LINES][MIDI_TEXT_SIZE]; // a blank line is " "
extern int midi_historic_data[MIDI_HISTORY_LINES][4];          // type, channel, pitch, value; blank 999
extern int position_midi_historic;

// ---- MIDI learn ----
extern int Midi_Faders_Affectation_Type;              // 0 off, 1 one control, 2 a series of 8
extern int Midi_Faders_Affectation_Mode;              // 0 last signal, 1 clear, 2 typed signal
extern int fakemiditype, fakemidichan, fakemidipitch; // 4, 0, 1
extern bool toggle_numerical_midi_way;                // 0 pitch rises, 1 channel rises
extern int index_midi_auto_desaffect;
extern bool index_midi_affectation_autoclose; // default on
constexpr int MIDI_TYPEINFO_SIZE = 12;
constexpr int MIDI_ID_TEXT_SIZE = 128;
constexpr int MIDI_SHORTVIEW_SIZE = 24;
extern char thetypinfo[MIDI_TYPEINFO_SIZE];
extern char string_last_midi_id[MIDI_ID_TEXT_SIZE];
extern char string_shortview_midi[MIDI_SHORTVIEW_SIZE];

// ---- Actions ----
extern int midi_keyboard_wait;                                  // ms, 100
extern int midi_wait;                                           // ms, 150
extern std::atomic<bool> index_get_back_faders_need_to_be_done; // MIDI callback and Arduino tick

// ---- MIDI configuration pages ----
constexpr int MIDI_DEVICE_SLOTS = 32;
constexpr int MIDI_DEVICE_NAME_SIZE = 64;
extern int midi_page; // 0 devices, 1 options / presets, 2 affect
extern int compt_midi_in, compt_midi_out;
extern char tableau_peripheriques_in[MIDI_DEVICE_SLOTS][MIDI_DEVICE_NAME_SIZE];
extern char tableau_peripheriques_out[MIDI_DEVICE_SLOTS][MIDI_DEVICE_NAME_SIZE];
extern bool midi_in_is_connected[MIDI_DEVICE_SLOTS];
extern bool midi_out_is_connected[MIDI_DEVICE_SLOTS];
extern int do_connect_in[MIDI_DEVICE_SLOTS];
extern int do_connect_out[MIDI_DEVICE_SLOTS];
extern int change_vel_midichan_selected; // 0..15
extern int line_midi_changesignal;       // 0..127
extern char string_midichan[MIDI_TEXT_SIZE];

// ---- Launchpad ----
constexpr int LAUNCHPAD_DARK = 8; // velocity that leaves a pad dark
extern int lch_orange, lch_green, lch_yellow, lch_red, lch_ambre, lch_orange_fonce;
extern int launchpad_color[6];
extern std::atomic<bool> enable_launchpad; // read by the engine tick
extern int chaser_midi_rows;               // 1..8

// ---- Arduino link ----
constexpr int ARDUINO_DIGITAL_PINS = 128;
constexpr int ARDUINO_ANALOG_INPUTS = 64;
constexpr int ARDUINO_KALMAN_FILTERS = 63;   // inputs 0..62 have a filter
constexpr int ARDUINO_KALMAN_ON_STORED = 12; // the show file holds the switches of inputs 0..11
constexpr int ARDUINO_BUFFER_SIZE = 128;
extern int arduino_com0;        // 4
extern int arduino_baud_rate0;  // 9600, 14400 after a reset
extern int ARDUINO_RATE;        // exchanges per second, 20
extern int arduino_max_digital; // 13
extern int arduino_max_analog;  // 5
extern int open_arduino_on_open;
extern std::atomic<bool> arduino_device_0_is_ignited; // read by the Arduino tick
extern char string_Arduino_status[ARDUINO_BUFFER_SIZE];
extern int nBytesSendtoArduino;
extern int nBytesReadArduino0;
extern std::atomic<int> arduino_frames_dropped;     // frames the driver did not take whole (since the start)
extern char input_str_arduino[ARDUINO_BUFFER_SIZE]; // at most 127 bytes read: the last stays 0

// Stored codes of the pin and input tables.
enum ArduinoPinKind {
    ARDUINO_PIN_NONE = 0,
    ARDUINO_PIN_INPUT = 1,
    ARDUINO_PIN_OUTPUT = 2,
    ARDUINO_PIN_PWM = 3
};
enum ArduinoOutputSource { ARDUINO_SOURCE_NONE = 0, ARDUINO_SOURCE_CHANNEL = 1, ARDUINO_SOURCE_FADER = 2 };
// A digital input's action; its value is a fader 1..48 (1..11), a banger 1..126 (17) or a pitch.
enum ArduinoDigitalFunction {
    ARDUINO_DO_NOTHING = 0,
    ARDUINO_FADER_UP = 1,
    ARDUINO_FADER_DOWN,
    ARDUINO_FADER_SAW,
    ARDUINO_FADER_TO_PREV_DOCK,
    ARDUINO_FADER_TO_NEXT_DOCK,
    ARDUINO_FADER_UP_DOWN,
    ARDUINO_FADER_LOCK,
    ARDUINO_FADER_FLASH,
    ARDUINO_FADER_ALL_AT_0,
    ARDUINO_FADER_LOOP_DOCK,
    ARDUINO_FADER_LOOP_ALL = 11,
    ARDUINO_SEQ_GO = 12,
    ARDUINO_SEQ_GO_BACK,
    ARDUINO_SEQ_JUMP,
    ARDUINO_SEQ_SHIFT_W,
    ARDUINO_SEQ_SHIFT_X = 16,
    ARDUINO_DO_BANG = 17,
    ARDUINO_KEY_ON_CH0 = 18,
    ARDUINO_KEY_ON_CH15 = 33, // MIDI channel = code - 18
    ARDUINO_DIGITAL_FUNCTIONS = 34
};
// An analog input's use; its value is a fader entry 0..47 (1..4), 0 X1 1 X2 2 speed (6), a
// track 0..23 (11) or a controller 0..127 (12..27).
enum ArduinoAnalogFunction {
    ARDUINO_AN_NOTHING = 0,
    ARDUINO_AN_FADER_LEVEL = 1,
    ARDUINO_AN_FADER_SPEED,
    ARDUINO_AN_FADER_DECAY,
    ARDUINO_AN_FADER_DELTA = 4,
    ARDUINO_AN_GRAND_MASTER = 5,
    ARDUINO_AN_SEQUENCE = 6,
    ARDUINO_AN_DRAW_X1 = 7,
    ARDUINO_AN_DRAW_X2,
    ARDUINO_AN_DRAW_Y1,
    ARDUINO_AN_DRAW_Y2 = 10,
    ARDUINO_AN_CHASER_TRACK = 11,
    ARDUINO_AN_CC_CH0 = 12,
    ARDUINO_AN_CC_CH15 = 27, // MIDI channel = code - 12
    ARDUINO_AN_WAVE = 28,
    ARDUINO_ANALOG_FUNCTIONS = 29
};
enum ArduinoSequenceUse { ARDUINO_SEQUENCE_X1 = 0, ARDUINO_SEQUENCE_X2 = 1, ARDUINO_SEQUENCE_SPEED = 2 };

extern int arduino_digital_type[ARDUINO_DIGITAL_PINS];               // ArduinoPinKind
extern int arduino_digital_function_input[ARDUINO_DIGITAL_PINS][2];  // {ArduinoDigitalFunction, value}
extern int arduino_digital_function_output[ARDUINO_DIGITAL_PINS][2]; // {ArduinoOutputSource, number}
extern int digital_data_from_arduino[ARDUINO_DIGITAL_PINS];
extern int previous_digital_data_from_arduino[ARDUINO_DIGITAL_PINS];
extern int digital_data_to_arduino[ARDUINO_DIGITAL_PINS];
extern int pwm_data_to_arduino[ARDUINO_DIGITAL_PINS];

extern int analog_data_from_arduino[ARDUINO_ANALOG_INPUTS];
extern int previous_analog_data_from_arduino[ARDUINO_ANALOG_INPUTS];
extern bool ventilate_analog_data[ARDUINO_ANALOG_INPUTS];
constexpr int MIDI_ARDUINO_ANALOG_ON_FIRST = 1830; // the MIDI control that switches input i is 1830 + i
extern int arduino_analog_function_input[ARDUINO_ANALOG_INPUTS];
// One value per analog input 0..63, like the other analog tables and the show file.
extern int arduino_analog_attribution_input[ARDUINO_ANALOG_INPUTS];

extern Kalman Arduino_Kalman[ARDUINO_KALMAN_FILTERS];
extern bool kalman_is_on[ARDUINO_ANALOG_INPUTS];
extern double
    kalman_params[3][ARDUINO_KALMAN_FILTERS]; // 0 process noise, 1 measurement noise, 2 estimation error
extern int Kalman_selected;

static_assert(sizeof(arduino_digital_type) == 512);
static_assert(sizeof(arduino_digital_function_input) == 1024);
static_assert(sizeof(arduino_analog_function_input) == 256);
static_assert(sizeof(arduino_analog_attribution_input) == 256);
static_assert(sizeof(ventilate_analog_data) == 64);
static_assert(sizeof(arduino_digital_function_output) == 1024);
static_assert(sizeof(kalman_params) == 1512);
static_assert(sizeof(bool) * ARDUINO_KALMAN_ON_STORED == 12);

// Input action state kept between exchanges.
extern int arduino_x1_input_value; // last value of the input used as crossfader X1
extern int arduino_x2_input_value; // 255 - last value of the input used as X2
extern int draw_arduino_xy[4];     // Draw X1, X2, Y1, Y2

// Arduino configuration page scroll positions.
extern int position_line_io, position_line_ana;

// The "M.Out Fad." switch index_global_midi_send_on_faders and its one-shot light are in core/tables/faders.h.

// ---- Reset of the show parts held here ----
void reset_midi_assignment_tables(); // show part 17
void reset_midi_settings_tables();   // show part 18
void reset_arduino_tables();         // show part 21
