// The Arduino page of the configuration window: the link settings, one row per digital pin and
// per analog input (kind, action, value, live state), the Kalman values of the selected input
// and the link's status line. Main thread. The painter and the click logic read one geometry
// (the boxes below), relative to the page origin.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/typed_number.h"
#include "control/arduino.h"
#include "windows/control/arduino_page.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/ticks.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {
// Boxes are 18 high on a 20 pitch, so neighbouring rows keep a 2 pixel gap. TEXT_DY drops the text
// from a box's top to its print position. Eleven rows starting at 30 end at 248, which leaves room
// for the Kalman boxes at 268; raising ROWS would run the lists into them.
constexpr int BOX_H = 18, ROW_H = 20, ROWS = 11, TEXT_DY = 13;

// ---- Settings: six fields from y + 30, 30 apart ----
enum Setting { SET_COM, SET_BAUD, SET_RATE, SET_LAST_IO, SET_LAST_ANALOG, SET_OPEN, NB_SETTINGS };
// Indexed by Setting, as are setting_box and the switches in setting_takes and paint_settings, so
// a new field needs its place in all of them.
constexpr const char* setting_labels[NB_SETTINGS] = {
    "DEVICE ON COM:", "BAUD-RATE:", "REQUEST-RATE:", "LAST I/O:", "LAST ANALOG:", "OPEN:"};
constexpr int SETTINGS_LABEL_X = 20, SETTINGS_BOX_X = 120;
constexpr int setting_top(int s) { return 30 + 30 * s; }
// The baud box is wider than the others, 65 against 50. The painter puts the unit of the rate
// field after the box's right edge, so it follows the width given here.
constexpr ControlBox setting_box(int s) {
    return {SETTINGS_BOX_X, setting_top(s), s == SET_BAUD ? 65 : 50, BOX_H};
}

// ---- Lists: rows from y + 30, 20 apart, and their scroll buttons ----
constexpr int row_top(int r) { return 30 + ROW_H * r; }
constexpr int SCROLL_Y = 15, SCROLL_R = 12;
struct ListColumns {
    int title_x, minus_x, plus_x;
};
// Both lists share SCROLL_Y and SCROLL_R, so a button is fully described by the x of its centre.
constexpr ListColumns digital_list{200, 400, 440}, analog_list{510, 660, 700};
constexpr const char* DIGITAL_TITLE = "Digital affectation:";
constexpr const char* ANALOG_TITLE = "Analog affectation:";
constexpr int LIST_TITLE_Y = 20;

enum DigitalColumn { PIN_KIND, PIN_ACTION, PIN_VALUE, NB_PIN_BOXES };
// Ordered as DigitalColumn. The y of 0 is a placeholder: in_row supplies the real top, so these
// boxes must not be tested or painted directly.
constexpr ControlBox pin_columns[NB_PIN_BOXES] = {
    {205, 0, 70, BOX_H}, {285, 0, 140, BOX_H}, {435, 0, 30, BOX_H}};
constexpr int PIN_STATE_X = 475;

enum AnalogColumn { AN_USE, AN_VALUE, AN_ACTIVE, AN_SELECTED, AN_FILTER, NB_ANALOG_BOXES };
// Ordered as AnalogColumn, with the same placeholder y as pin_columns. The gap between 665 and 710
// holds the live value printed at AN_LIVE_X.
constexpr ControlBox analog_columns[NB_ANALOG_BOXES] = {
    {525, 0, 105, BOX_H}, {635, 0, 30, BOX_H}, {710, 0, 15, BOX_H}, {730, 0, 70, BOX_H}, {805, 0, 15, BOX_H}};
constexpr int AN_NUMBER_X = 510, AN_LIVE_X = 675;

// Moves a column box to visible row r, not to a pin or input number. Row 3 gives a top of 30 + 20
// * 3 = 90, whatever the scroll position is.
constexpr ControlBox in_row(ControlBox column, int r) { return {column.x, row_top(r), column.w, column.h}; }

// ---- Kalman values of the selected input ----
constexpr int KALMAN_TITLE_X = 735, KALMAN_TITLE_Y = 20;
constexpr int KALMAN_HEADER_X = 540, KALMAN_HEADER_Y = 265, KALMAN_BOX_Y = 268;
constexpr const char* kalman_labels[3] = {"Proc.:", "Sign.:", "Estim.:"};
// v is 0, 1 or 2, in the order of kalman_labels and of the first index of kalman_params. For v = 1
// the box starts at 680 and its label at 642.
constexpr ControlBox kalman_box(int v) { return {580 + 100 * v, KALMAN_BOX_Y, 45, BOX_H}; }
constexpr int kalman_label_x(int v) { return 580 + 100 * v - 38; }

constexpr int STATUS_X = 10, STATUS_Y = 280;

// ---- Labels ----
const char* digital_label(int code, char* out, size_t size) {
    // The position in the table is the action code. The size is tied to ARDUINO_KEY_ON_CH0, so a
    // surplus label fails to compile, while a missing one leaves a null pointer at the end.
    static constexpr const char* labels[ARDUINO_KEY_ON_CH0] = {"-",
                                                               "Fader: UP",
                                                               "Fader: DOWN",
                                                               "Fader: SAW",
                                                               "Fader: ToPREVDock",
                                                               "Fader: ToNEXTDock",
                                                               "Fader: Up/Down",
                                                               "Fader: LOCK",
                                                               "Fader: FLASH",
                                                               "Fader: All at 0",
                                                               "Fader: L/Unloop dock",
                                                               "Fader: L/Unloop all",
                                                               "Seq: GO",
                                                               "Seq: GO BACK",
                                                               "Seq: JUMP",
                                                               "Seq: SHIFT-W",
                                                               "Seq: SHIFT-X",
                                                               "DO BANG !"};
    if (code >= 0 && code < ARDUINO_KEY_ON_CH0) return labels[code];
    // The channel number is the distance from ARDUINO_KEY_ON_CH0, so the sixteen key-on codes must
    // stay consecutive. This text is built in the caller's buffer, which has to live until the
    // label is printed; the table labels are static and ignore the buffer.
    if (code <= ARDUINO_KEY_ON_CH15) {
        snprintf(out, size, "As Key-On CH%d Pitch:", code - ARDUINO_KEY_ON_CH0);
        return out;
    }
    return "-";
}

const char* analog_label(int code, char* out, size_t size) {
    // Indexed by the function code, under the same size rule as the digital table: one label for
    // each code below ARDUINO_AN_CC_CH0.
    static constexpr const char* labels[ARDUINO_AN_CC_CH0] = {
        "-",         "Fader Level:", "Fader Speed:", "Fader Decay:", "Fader Delta:", "Grand Master",
        "Sequence:", "Draw X1",      "Draw X2",      "Draw Y1",      "Draw Y2",      "Chaser Track:"};
    if (code >= 0 && code < ARDUINO_AN_CC_CH0) return labels[code];
    if (code <= ARDUINO_AN_CC_CH15) {
        const int channel = code - ARDUINO_AN_CC_CH0;
        // The console has always spelled these two this way.
        snprintf(out, size,
                 channel == 6 || channel == 10 ? "As CC CH%d Picth:" : "As CC CH%d Pitch:", channel);
        return out;
    }
    // The wave code lies outside the table and the CC range, so it is tested separately, and a
    // code above the CC range that is not the wave gets the dash.
    return code == ARDUINO_AN_WAVE ? "Wave Slider" : "-";
}

// ---- Scroll positions ----
int last_pin() { return constrain_int_data_to_this_range(arduino_max_digital, 0, ARDUINO_DIGITAL_PINS - 1); }
// The configured last input is clamped to the array bounds here, so rows derived from it stay
// inside the per-input arrays even if the setting holds a value out of range. last_pin does the
// same for pins.
int last_input() {
    return constrain_int_data_to_this_range(arduino_max_analog, 0, ARDUINO_ANALOG_INPUTS - 1);
}
// The largest first row that still fills the list. With last = 13 it is 3, showing 3 to 13; with
// last = 5 everything fits and it is 0.
int highest_first_row(int last) { return last > ROWS - 1 ? last - (ROWS - 1) : 0; }
// Counts the rows from index 0 to last, capped at ROWS: last = 5 gives 6 rows, last = 13 gives 11.
// Together with a held first row, first + rows - 1 does not pass last.
int rows_shown(int last) { return (last < ROWS - 1 ? last : ROWS - 1) + 1; }

// A first row past its bound (the last pin or input was lowered) returns to 0.
void hold_scroll_positions() {
    // The return is to the top and not to the nearest bound: a first row of 5 becomes 0, not 3,
    // when the last pin drops to 13.
    if (position_line_io < 0 || position_line_io > highest_first_row(last_pin())) position_line_io = 0;
    if (position_line_ana < 0 || position_line_ana > highest_first_row(last_input())) position_line_ana = 0;
}

// ---- Clicks ----
ControlBox g_flashed{0, 0, 0, 0}; // the box that acted, filled once by the painter

// Compares squared distances, which avoids a square root. The comparison is strict, so a point
// exactly 12 pixels from the centre is outside.
bool over_circle(int x, int y, int cx, int cy) {
    const int dx = ui_mouse_x() - (x + cx), dy = ui_mouse_y() - (y + cy);
    return dx * dx + dy * dy < SCROLL_R * SCROLL_R;
}

// Expects a box in absolute coordinates, with the page origin already added, because box()
// compares it with absolute positions. A box passed relative to the page would not flash unless
// the origin is 0, 0.
void consume(ControlBox b) {
    take_click();
    g_flashed = b;
}

// The typed entry as an integer, emptied whatever it held; false when nothing was typed.
bool take_typed_integer(int* n) {
    // Presence and value are both read before the reset, which discards them. *n is written even
    // when the result is false, so callers test the result first.
    const bool present = typed_entry_is_present();
    *n = typed_integer();
    reset_numeric_entry();
    return present;
}

// Both ends are included.
bool in(int n, int low, int high) { return n >= low && n <= high; }

// Closes the device while the old setting is still in place, then stores the new one and
// initialises. The init runs even if the device was off, so entering a port or a baud rate also
// attempts to open the link.
void reopen_with(int* setting, int value) {
    if (arduino_device_0_is_ignited) arduino_close(0);
    *setting = value;
    arduino_init(0);
}

// A numeric settings field takes the click only for a number in its range.
bool setting_takes(int s) {
    // The open field is handled before the typed entry is touched, so toggling the link leaves a
    // number being typed intact.
    if (s == SET_OPEN) {
        if (arduino_device_0_is_ignited)
            arduino_close(0);
        else
            arduino_init(0);
        return true;
    }
    int n = 0;
    // The entry is emptied here, ahead of the range checks, so a refused number is gone too and
    // has to be typed again.
    if (!take_typed_integer(&n)) return false;
    switch (s) {
    case SET_COM:
        if (!in(n, ARDUINO_FIRST_PORT, ARDUINO_LAST_PORT)) return false;
        reopen_with(&arduino_com0, n);
        return true;
    case SET_BAUD:
        if (!arduino_speed_is_listed(n)) return false;
        reopen_with(&arduino_baud_rate0, n);
        return true;
    case SET_RATE:
        if (!in(n, ARDUINO_RATE_MIN, ARDUINO_RATE_MAX)) return false;
        ARDUINO_RATE = n;
        // The ticker is installed again after the rate is stored, so that it is set up with the
        // new value in place.
        install_ticker_arduino();
        return true;
    case SET_LAST_IO:
        if (!in(n, 0, ARDUINO_DIGITAL_PINS - 1)) return false;
        // Lowering this can leave the scroll position past its new bound; arduino_config_logic
        // holds the positions again right after this call.
        arduino_max_digital = n;
        return true;
    case SET_LAST_ANALOG:
        if (!in(n, 0, ARDUINO_ANALOG_INPUTS - 1)) return false;
        arduino_max_analog = n;
        return true;
    default: return false;
    }
}

void clear_pin(int pin) {
    arduino_digital_type[pin] = ARDUINO_PIN_NONE;
    arduino_digital_function_input[pin][0] = arduino_digital_function_input[pin][1] = 0;
    arduino_digital_function_output[pin][0] = arduino_digital_function_output[pin][1] = 0;
}

// Steps through 0 to count - 1 and wraps. With count = 4, 2 gives 3 and 3 gives 0; a negative or
// too large stored value also restarts at 0.
int next_of(int v, int count) { return v >= 0 && v < count - 1 ? v + 1 : 0; }

void pin_kind_click(int pin) {
    // While index_main_clear is set, a click empties the whole pin instead of stepping its kind.
    if (index_main_clear) {
        clear_pin(pin);
        return;
    }
    // The next kind is worked out before clear_pin, which resets the kind to none. The clearing
    // keeps an action or a source chosen under the old kind from surviving into the new one.
    const int kind = next_of(arduino_digital_type[pin], ARDUINO_PIN_PWM + 1);
    clear_pin(pin);
    arduino_digital_type[pin] = kind;
}

void pin_action_click(int pin) {
    // Clearing from the action box also drops the kind, not just the action.
    if (index_main_clear) {
        clear_pin(pin);
        return;
    }
    const int kind = arduino_digital_type[pin];
    if (kind == ARDUINO_PIN_INPUT) {
        int* action = arduino_digital_function_input[pin];
        action[0] = next_of(action[0], ARDUINO_DIGITAL_FUNCTIONS);
        // The value's meaning depends on the action (a fader number, a pitch and so on), so it
        // goes back to 0 whenever the action changes. The output source below follows the same
        // rule.
        action[1] = 0;
    } else if (kind == ARDUINO_PIN_OUTPUT || kind == ARDUINO_PIN_PWM) {
        int* source = arduino_digital_function_output[pin];
        source[0] = next_of(source[0], ARDUINO_SOURCE_FADER + 1);
        source[1] = 0;
    }
}

void pin_value_click(int pin) {
    int n = 0;
    // The entry is consumed before the kind is looked at, so a number typed on a pin without a
    // kind is emptied without being stored.
    if (!take_typed_integer(&n)) return;
    const int kind = arduino_digital_type[pin];
    if (kind == ARDUINO_PIN_INPUT) {
        int* action = arduino_digital_function_input[pin];
        const int code = action[0];
        // The accepted range follows the action: a fader number from 1 to NB_FADERS, 1 to 126 for
        // the bang, 0 to 127 for a key-on pitch. The number is stored as typed, unlike the analog
        // values, which are stored less one. Other actions leave the value unchanged.
        const bool ok = (in(code, ARDUINO_DO_NOTHING, ARDUINO_FADER_LOOP_ALL) && in(n, 1, NB_FADERS)) ||
                        (code == ARDUINO_DO_BANG && in(n, 1, 126)) ||
                        (in(code, ARDUINO_KEY_ON_CH0, ARDUINO_KEY_ON_CH15) && in(n, 0, 127));
        if (ok) action[1] = n;
    } else if (kind == ARDUINO_PIN_OUTPUT || kind == ARDUINO_PIN_PWM) {
        int* source = arduino_digital_function_output[pin];
        const bool ok = (source[0] == ARDUINO_SOURCE_CHANNEL && is_channel(n)) ||
                        (source[0] == ARDUINO_SOURCE_FADER && in(n, 1, NB_FADERS));
        if (ok) source[1] = n;
    }
}

void analog_use_click(int input) {
    if (!index_main_clear)
        arduino_analog_function_input[input] =
            next_of(arduino_analog_function_input[input], ARDUINO_ANALOG_FUNCTIONS);
    else
        arduino_analog_function_input[input] = ARDUINO_AN_NOTHING;
    // The value is reset with the function because its range changes. For the functions stored
    // from zero, the row then reads 1, since the painter adds one.
    arduino_analog_attribution_input[input] = 0;
}

void analog_value_click(int input) {
    int n = 0;
    if (!take_typed_integer(&n)) return;
    const int use = arduino_analog_function_input[input];
    int& value = arduino_analog_attribution_input[input];
    // Faders, sequence and chaser tracks are typed from 1 and stored from 0: typing 5 stores 4,
    // and paint_analog_row shows 5 again. This list of functions must match shown_plus_one there.
    // CC and wave values are stored as typed.
    if (in(use, ARDUINO_AN_FADER_LEVEL, ARDUINO_AN_FADER_DELTA) && in(n, 1, NB_FADERS))
        value = n - 1;
    else if (use == ARDUINO_AN_SEQUENCE && in(n, 1, 3))
        value = n - 1;
    else if (use == ARDUINO_AN_CHASER_TRACK && in(n, 1, 24))
        value = n - 1;
    else if (in(use, ARDUINO_AN_CC_CH0, ARDUINO_AN_WAVE) && in(n, 0, 127))
        value = n;
}

void analog_active_click(int input) {
    // With a MIDI assignment pending, the click binds this input's on/off control, numbered from
    // MIDI_ARDUINO_ANALOG_ON_FIRST, and leaves the state itself alone. Otherwise it toggles the
    // input.
    if (Midi_Faders_Affectation_Type != 0)
        attribute_midi_to_control(MIDI_ARDUINO_ANALOG_ON_FIRST + input, Midi_Faders_Affectation_Type,
                                  Midi_Faders_Affectation_Mode);
    else
        ventilate_analog_data[input] = !ventilate_analog_data[input];
}

// Guards the indexing of Arduino_Kalman and kalman_params by the selected input, since there may
// be fewer filters than inputs.
bool has_filter(int input) { return input >= 0 && input < ARDUINO_KALMAN_FILTERS; }

void kalman_click(int v) {
    const int input = Kalman_selected;
    if (!has_filter(input) || !typed_entry_is_present()) return;
    const double value = typed_entry_value();
    reset_numeric_entry();
    // The entry has already been emptied here, so a non-finite number is dropped and both the
    // stored value and the filter keep what they had.
    if (!std::isfinite(value)) return;
    // kalman_params is what the page shows and the filter holds its own setting, so both are
    // written together to stay in step.
    kalman_params[v][input] = value;
    Kalman& filter = Arduino_Kalman[input];
    if (v == 0)
        filter.setProcessNoiseCovariance(value);
    else if (v == 1)
        filter.setMeasurementNoiseCovariance(value);
    else
        filter.setEstimatiomErrorCovariance(value);
}

// The pin list's scroll buttons, every frame the button is held over them; the analog list's
// need the focus.
void scroll(int x, int y, const ListColumns& list, int* first, int last) {
    // Tests the held button rather than a fresh click, so the list moves one row per frame until
    // its bound. Each bound is tested before the step, which keeps the first row between 0 and
    // highest_first_row.
    if (mouse_button != 1) return;
    if (over_circle(x, y, list.minus_x, SCROLL_Y) && *first > 0) (*first)--;
    if (over_circle(x, y, list.plus_x, SCROLL_Y) && *first < highest_first_row(last)) (*first)++;
}

// ---- Painting ----
void print(const gfx::TextRenderer& font, std::string_view text, int x, int y) { font.Print(text, x, y); }

// A box: filled in `fill` when given, outlined; the hovered one outlined brighter, the one that
// just acted filled once.
void box(int x, int y, ControlBox b, const Rgba* fill = nullptr) {
    const int bx = x + b.x, by = y + b.y;
    // Drawn from back to front: fill, flash, normal outline, then the hover outline. Moving the
    // flash before the fill would hide it on boxes that are switched on.
    if (fill) gfx::rect_fill(bx, by, b.w, b.h, *fill, 2);
    // Matches on position alone; the width just tells whether anything was recorded, as the empty
    // value has width 0.
    if (g_flashed.w > 0 && g_flashed.x == bx && g_flashed.y == by)
        gfx::rect_fill(bx, by, b.w, b.h, CouleurBlind, 2);
    gfx::rect_outline(bx, by, b.w, b.h, CouleurLigne.WithAlpha(0.6f), 2, 1);
    if (b.over(x, y)) gfx::rect_outline(bx, by, b.w, b.h, CouleurSurvol, 2, 2);
}

void paint_settings(int x, int y) {
    char text[32];
    for (int s = 0; s < NB_SETTINGS; s++) {
        const ControlBox b = setting_box(s);
        print(petitchiffre, setting_labels[s], x + SETTINGS_LABEL_X, y + setting_top(s) + TEXT_DY);
        box(x, y, b);
        switch (s) {
        case SET_COM: snprintf(text, sizeof text, "%d", arduino_com0); break;
        case SET_BAUD: snprintf(text, sizeof text, "%d", arduino_baud_rate0); break;
        case SET_RATE: snprintf(text, sizeof text, "%d", ARDUINO_RATE); break;
        case SET_LAST_IO: snprintf(text, sizeof text, "%d", arduino_max_digital); break;
        case SET_LAST_ANALOG: snprintf(text, sizeof text, "%d", arduino_max_analog); break;
        default: snprintf(text, sizeof text, "%s", arduino_device_0_is_ignited ? "is ON" : "is OFF"); break;
        }
        print(petitchiffre, text, x + b.x + 5, y + b.y + TEXT_DY);
        if (s == SET_RATE) print(petitchiffre, "Hz", x + b.x + b.w + 5, y + b.y + TEXT_DY);
    }
}

void paint_scroll_buttons(int x, int y, const ListColumns& list) {
    const int cx[2] = {list.minus_x, list.plus_x};
    const char* sign[2] = {"-", "+"};
    for (int k = 0; k < 2; k++) {
        // The same circle test as scroll(), so the lit area is the one that reacts.
        const bool held = mouse_button == 1 && over_circle(x, y, cx[k], SCROLL_Y);
        if (held) gfx::circle_fill(x + cx[k], y + SCROLL_Y, SCROLL_R, CouleurBlind);
        gfx::circle_outline(x + cx[k], y + SCROLL_Y, SCROLL_R, CouleurLigne);
        print(neuro, sign[k], x + cx[k] - 4, y + SCROLL_Y + 5);
    }
}

void paint_pin_row(int x, int y, int r, int pin) {
    char text[32], label[32];
    const int kind = arduino_digital_type[pin];
    const int base = y + row_top(r) + TEXT_DY;
    const ControlBox kind_box = in_row(pin_columns[PIN_KIND], r),
                     action_box = in_row(pin_columns[PIN_ACTION], r),
                     value_box = in_row(pin_columns[PIN_VALUE], r);
    // Pins 0 and 1 show the link's byte counts in the state column and have no value box.
    // arduino_config_logic skips the same two pins, so they stay read-only on this page.
    if (pin <= 1) { // the serial line's receive and transmit pins
        box(x, y, kind_box);
        box(x, y, action_box);
        snprintf(text, sizeof text, "%d:Serial", pin);
        print(petitchiffre, text, x + kind_box.x + 3, base);
        print(petitchiffre, pin == 0 ? "Rx" : "Tx", x + action_box.x + 3, base);
        print_int(pin == 0 ? petitchiffrerouge : petitchiffre,
                  pin == 0 ? nBytesReadArduino0 : nBytesSendtoArduino, x + PIN_STATE_X, base);
        return;
    }
    static constexpr const char* kind_names[4] = {"-", "Input", "Output", "PWM"};
    const Rgba kind_fill[4] = {Rgba::INVISIBLE, CouleurRed, CouleurGreen, CouleurYellow};
    // A stored kind outside 0 to 3 is treated as none, because k indexes the two four-entry
    // tables. A k of 0 also passes no fill, leaving the box just outlined.
    const int k = in(kind, 0, 3) ? kind : 0;
    box(x, y, kind_box, k ? &kind_fill[k] : nullptr);
    snprintf(text, sizeof text, "%d:%s", pin, kind_names[k]);
    print(petitchiffre, text, x + kind_box.x + 3, base);
    box(x, y, action_box);
    box(x, y, value_box);
    const int* action = arduino_digital_function_input[pin];
    const int* source = arduino_digital_function_output[pin];
    if (k == ARDUINO_PIN_INPUT) {
        print(petitchiffre, digital_label(action[0], label, sizeof label), x + action_box.x + 3, base);
        print_int(petitchiffre, action[1], x + value_box.x + 3, base);
        print_int(petitchiffrerouge, digital_data_from_arduino[pin], x + PIN_STATE_X, base);
    } else if (k == ARDUINO_PIN_OUTPUT || k == ARDUINO_PIN_PWM) {
        static constexpr const char* output_names[3] = {"-", "Channel >10", "Fader >10"};
        static constexpr const char* pwm_names[3] = {"-", "Channel", "Fader"};
        // The same protection for the source, which indexes three-entry tables. Output and PWM
        // share the source codes and differ in wording and in the state array read below.
        const int s = in(source[0], 0, 2) ? source[0] : 0;
        print(petitchiffre, k == ARDUINO_PIN_OUTPUT ? output_names[s] : pwm_names[s], x + action_box.x + 3,
              base);
        print_int(petitchiffre, source[1], x + value_box.x + 3, base);
        print_int(petitchiffre,
                  k == ARDUINO_PIN_OUTPUT ? digital_data_to_arduino[pin] : pwm_data_to_arduino[pin],
                  x + PIN_STATE_X, base);
    }
}

void paint_analog_row(int x, int y, int r, int input) {
    char text[32], label[32];
    const int base = y + row_top(r) + TEXT_DY;
    const int use = arduino_analog_function_input[input], value = arduino_analog_attribution_input[input];
    // Inputs are numbered from 1 on screen while the arrays start at 0; pins are shown with their
    // array index.
    snprintf(text, sizeof text, "%d:", input + 1);
    print(petitchiffre, text, x + AN_NUMBER_X, base);
    const ControlBox use_box = in_row(analog_columns[AN_USE], r),
                     value_box = in_row(analog_columns[AN_VALUE], r);
    box(x, y, use_box);
    print(petitchiffre, analog_label(use, label, sizeof label), x + use_box.x + 3, base);
    box(x, y, value_box);
    const bool shown_plus_one = in(use, ARDUINO_AN_FADER_LEVEL, ARDUINO_AN_FADER_DELTA) ||
                                use == ARDUINO_AN_SEQUENCE || use == ARDUINO_AN_CHASER_TRACK;
    if (shown_plus_one)
        print_int(petitchiffre, value + 1, x + value_box.x + 3, base);
    else if (in(use, ARDUINO_AN_CC_CH0, ARDUINO_AN_CC_CH15))
        print_int(petitchiffre, value, x + value_box.x + 3, base);
    print_int(petitchiffrerouge, analog_data_from_arduino[input], x + AN_LIVE_X, base);

    const ControlBox active = in_row(analog_columns[AN_ACTIVE], r);
    box(x, y, active, ventilate_analog_data[input] ? &CouleurFader : nullptr);
    // While a MIDI assignment is pending, the hovered box gets this extra outline, because a click
    // would then bind the control instead of toggling the input.
    if (Midi_Faders_Affectation_Type != 0 && active.over(x, y))
        gfx::rect_outline(x + active.x, y + active.y, active.w, active.h, CouleurBlind, 2, 2);
    const ControlBox selected = in_row(analog_columns[AN_SELECTED], r);
    const bool is_selected = Kalman_selected == input;
    box(x, y, selected, is_selected ? &CouleurFader : nullptr);
    if (is_selected) print(petitchiffre, "Selected", x + selected.x + 5, base);
    box(x, y, in_row(analog_columns[AN_FILTER], r), kalman_is_on[input] ? &CouleurFader : nullptr);
}

void paint_kalman(int x, int y) {
    print(neuromoyen, "Kalman:", x + KALMAN_TITLE_X, y + KALMAN_TITLE_Y);
    print(petitchiffre, "Kalman Noise Covariance Selected:", x + KALMAN_HEADER_X, y + KALMAN_HEADER_Y);
    char text[32];
    for (int v = 0; v < 3; v++) {
        const ControlBox b = kalman_box(v);
        print(petitchiffre, kalman_labels[v], x + kalman_label_x(v), y + b.y + TEXT_DY);
        box(x, y, b);
        // Without a valid filter the labels and boxes are still drawn, but the values stay blank
        // and the array is not read.
        if (!has_filter(Kalman_selected)) continue;
        snprintf(text, sizeof text, "%.3f", kalman_params[v][Kalman_selected]);
        print(petitchiffre, text, x + b.x + 3, y + b.y + TEXT_DY);
    }
}
} // namespace

void arduino_config_logic(int x, int y) {
    // Done before anything else because scrolling and row lookup both build on these positions,
    // and the limits they depend on can have changed since the last frame.
    hold_scroll_positions();
    const bool focus = window_has_focus(WINDOW_CONFIG);
    scroll(x, y, digital_list, &position_line_io, last_pin());
    if (focus) scroll(x, y, analog_list, &position_line_ana, last_input());
    // Scrolling above runs on each call; everything below needs a fresh click and acts on at most
    // one box.
    if (!fresh_click()) return;

    if (focus) {
        for (int s = 0; s < NB_SETTINGS; s++) {
            const ControlBox b = setting_box(s);
            if (!b.over(x, y)) continue;
            // A refused number leaves the click untaken and the box unflashed, yet the search
            // still ends here, since the pointer was on this field.
            if (setting_takes(s)) consume({x + b.x, y + b.y, b.w, b.h});
            hold_scroll_positions();
            return;
        }
    }

    const int pins = rows_shown(last_pin());
    for (int r = 0; r < pins && focus; r++) {
        const int pin = position_line_io + r;
        // The row number is turned into a pin through the scroll position, so the two reserved
        // rows scroll away with the list.
        if (pin <= 1) continue; // the serial line's own pins
        for (int c = 0; c < NB_PIN_BOXES; c++) {
            const ControlBox b = in_row(pin_columns[c], r);
            if (!b.over(x, y)) continue;
            if (c == PIN_KIND)
                pin_kind_click(pin);
            else if (c == PIN_ACTION)
                pin_action_click(pin);
            else
                pin_value_click(pin);
            // Unlike the settings, a pin box takes the click and flashes even when its handler
            // changed nothing.
            consume({x + b.x, y + b.y, b.w, b.h});
            return;
        }
    }

    const int inputs = rows_shown(last_input());
    for (int r = 0; r < inputs; r++) {
        const int input = position_line_ana + r;
        for (int c = 0; c < NB_ANALOG_BOXES; c++) {
            const ControlBox b = in_row(analog_columns[c], r);
            // Without the focus, just the active box answers, so inputs can be switched or bound
            // to MIDI while another window holds it.
            if (!b.over(x, y) || (!focus && c != AN_ACTIVE)) continue;
            switch (c) {
            case AN_USE: analog_use_click(input); break;
            case AN_VALUE: analog_value_click(input); break;
            case AN_ACTIVE: analog_active_click(input); break;
            case AN_SELECTED:
                // An input without a filter cannot be selected; the click is still taken and the
                // previous selection stays.
                if (has_filter(input)) Kalman_selected = input;
                break;
            default: kalman_is_on[input] = !kalman_is_on[input]; break;
            }
            consume({x + b.x, y + b.y, b.w, b.h});
            return;
        }
    }

    for (int v = 0; v < 3 && focus; v++) {
        const ControlBox b = kalman_box(v);
        // Tested before kalman_click, which empties the entry. With nothing typed, the click is
        // left untaken.
        if (!b.over(x, y) || !typed_entry_is_present()) continue;
        kalman_click(v);
        consume({x + b.x, y + b.y, b.w, b.h});
        return;
    }
}

void arduino_config_paint(int x, int y) {
    // Repeated after the logic so the rows painted below are in range even when the painter is
    // called by itself.
    hold_scroll_positions();
    paint_settings(x, y);

    print(neuromoyen, DIGITAL_TITLE, x + digital_list.title_x, y + LIST_TITLE_Y);
    paint_scroll_buttons(x, y, digital_list);
    const int pins = rows_shown(last_pin());
    for (int r = 0; r < pins; r++) paint_pin_row(x, y, r, position_line_io + r);
    // Shows the configured last pin, then the pin on the bottom row. With a last pin of 13 and the
    // list at the top, this reads 13 / 10.
    snprintf(string_debug, sizeof string_debug, "%d / %d", arduino_max_digital, position_line_io + pins - 1);

    print(neuromoyen, ANALOG_TITLE, x + analog_list.title_x, y + LIST_TITLE_Y);
    paint_scroll_buttons(x, y, analog_list);
    const int inputs = rows_shown(last_input());
    for (int r = 0; r < inputs; r++) paint_analog_row(x, y, r, position_line_ana + r);

    paint_kalman(x, y);
    // The length is bounded by the array size, so a status that fills the buffer with no
    // terminator is still read within it.
    print(
        petitchiffre,
        std::string_view(string_Arduino_status, strnlen(string_Arduino_status, sizeof string_Arduino_status)),
        x + STATUS_X, y + STATUS_Y);
    // Cleared after all the boxes are painted, so a flash lasts one painting; clearing it earlier
    // would hide it from the boxes still to come.
    g_flashed = {0, 0, 0, 0};
}

// The logic runs first, so the painting in the same call shows the changed values and the flash of
// the box just clicked.
void do_arduino_config(int x, int y) {
    arduino_config_logic(x, y);
    arduino_config_paint(x, y);
}
