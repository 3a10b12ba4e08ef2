// PDF sections of the Arduino link, the MIDI assignments and the remote's settings.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/tables/control.h"
#include "core/tables/remote.h"
#include "storage/pdf/midi_names.h"
#include "storage/pdf/printers.h"

namespace {
// Each section passes its own number to band, together with the line the page has reached. The
// numbers used by the sections are distinct, so a new section needs one that no other uses.
constexpr int FLAG_ARDUINO = 21, FLAG_MIDI = 22, FLAG_REMOTE = 23;
constexpr int FIRST_LISTED_PIN = 2; // 0 and 1 are the serial line

// The labels follow the Arduino page's numbering: pin type 2 is an output, 3 PWM; input
// function 17 fires a banger, 18..33 are the key-ons; analog 3 and 4 are decay and delta.
std::string pin_type_label(int pin, int type) {
    // The position in the array is the stored pin type, 0 to 3. A type outside that range gets the
    // same dash as type 0, so a damaged table still prints a line with its pin number.
    static constexpr const char* types[] = {"%d: -", "%d: Input", "%d:Output", "%d:PWM"};
    return pdf_format(type >= 0 && type < 4 ? types[type] : "%d: -", pin);
}

std::string input_function_label(int function, int value) {
    // Indexed directly by the function number, 0 to 17, so inserting an entry shifts the label of
    // each later function. Entries without %d leave the value unused.
    static constexpr const char* fader_functions[] = {
        "-",
        "Fader %d UP",
        "Fader: %d DOWN",
        "Fader: %d SAW",
        "Fader: %d ToPREVDock",
        "Fader: %d ToNEXTDock",
        "Fader: %d Up/Down",
        "Fader: %d LOCK",
        "Fader: %d FLASH",
        "Fader: %d All at 0",
        "Fader: %d L/Unloop dock",
        "Fader: %d L/Unloop all",
        "Seq: GO",
        "Seq: GO BACK",
        "Seq: JUMP",
        "Seq: SHIFT-W",
        "Seq: SHIFT-X",
        "DO BANG ! %d",
    };
    if (function == 0) return "-";
    if (function >= 1 && function <= 17) return pdf_format(fader_functions[function], value);
    // The key-on functions carry their MIDI channel in the function number: 18 gives CH0 and 33
    // gives CH15. The value is the pitch and is printed as stored.
    if (function >= 18 && function <= 33) return pdf_format("As Key-On CH%d Pitch %d", function - 18, value);
    return "-";
}

std::string output_source_label(int kind, int number) {
    // Kind 1 reads the number as a channel and kind 2 as a fader. Any other kind yields a dash,
    // and the number is then ignored.
    if (kind == 1) return pdf_format("Channel %d >10", number);
    if (kind == 2) return pdf_format("Fader %d >10", number);
    return "-";
}

std::string analog_function_label(int function, int value) {
    static constexpr const char* named[] = {"-",
                                            "Fader %d Level",
                                            "Fader %d Speed",
                                            "Fader %d Decay",
                                            "Fader %d Delta",
                                            "Grand Master",
                                            "Sequence: %d",
                                            "Draw X1",
                                            "Draw X2",
                                            "Draw Y1",
                                            "Draw Y2",
                                            "Chaser Track %d"};
    // The test keeps the addition from overflowing a signed int: a stored 0 is shown as 1, while
    // INT_MAX stays as it is.
    const int shown = value < INT_MAX ? value + 1 : value; // fader, sequence and track counted from 1
    // The bound must match the twelve entries of the array. Function 5, for example, prints "Grand
    // Master" and does not use the number.
    if (function >= 0 && function < 12) return pdf_format(named[function], shown);
    if (function >= 12 && function <= 27) {
        // Functions 12 to 27 map to channels 0 to 15, so function 20 is CH8. These labels take the
        // raw value and not the number counted from 1, because it is a controller number here.
        const int channel = function - 12;
        return pdf_format(channel == 6 || channel == 10 ? "As CC CH%d Picth %d" : "As CC CH%d Pitch %d",
                          channel, value);
    }
    if (function == 28) return "Wave Slider";
    return "-";
}

struct midi_group {
    const char* title;
    // The order of the ids is the order in which they are printed.
    std::vector<int> ids;
};

// Both ends of a range are included, and ranges are joined in the order given, without sorting or
// removing repeats. {145, 145}, {774, 792} and {794, 801} give 1 + 19 + 8 = 28 ids. A range whose
// first is above its last adds nothing.
std::vector<int> ids_from(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> out;
    for (auto [first, last] : ranges)
        for (int id = first; id <= last; id++) out.push_back(id);
    return out;
}

const std::vector<midi_group>& midi_groups_after_faders() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the caller's loop.
    static const std::vector<midi_group> groups = {
        {"MINIFADERS", ids_from({{145, 145}, {774, 792}, {794, 801}})},
        {"CUELIST", ids_from({{491, 496}, {768, 773}, {1591, 1591}, {1645, 1645}})},
        {"ALL AT ZERO", ids_from({{548, 555}})},
        {"LOCK PRESETS", ids_from({{605, 612}})},
        {"AUDIO PLAYERS", ids_from({{616, 663}, {1800, 1803}, {1805, 1824}})},
        {"NUMPAD", ids_from({{491, 511}, {1825, 1828}})},
        {"BANGER WINDOW", ids_from({{734, 742}})},
        {"BANGERS SOLOS", ids_from({{1343, 1469}})},
        {"FUNCTIONS", ids_from({{743, 748},
                                {747, 757},
                                {1329, 1342},
                                {757, 757},
                                {1625, 1625},
                                {1592, 1593},
                                {1626, 1626},
                                {1277, 1277},
                                {1594, 1594},
                                {1659, 1659},
                                {1662, 1662},
                                {1829, 1829},
                                {1541, 1542}})},
        {"MIDICLOCK", ids_from({{1894, 1910}})},
        {"TIME", ids_from({{758, 766}})},
        {"TRICHROMY", ids_from({{497, 497}, {949, 956}})},
        {"TRACKING VIDEO", ids_from({{498, 498}, {957, 973}})},
        {"CHASERS WINDOW", ids_from({{974, 1114}})},
        {"ARDUINO ANALOG IN : ", ids_from({{1830, 1892}})},
        {"Stylopad-Remoxa", ids_from({{1265, 1276}})},
        {"DRAW WINDOW", ids_from({{1646, 1661}})},
        {"ECHO WINDOW", ids_from({{1663, 1697}})},
    };
    return groups;
}

// The ids of one fader's controls, from its index 0..47.
constexpr int fader_families[] = {0,   48,  97,  146,  196,  245,  294,  343,  392,  441,  499,  556, 685,
                                  802, 851, 900, 1115, 1164, 1213, 1278, 1543, 1912, 1960, 2008, 2056};

// Moves no line itself: print_midi_command steps down after each assignment it prints and ignores
// unassigned ids. The title stands at x = 50 and the assignments at x = 120, so the two do not
// collide.
void group(pdf_document& d, const std::string& title, const std::vector<int>& ids) {
    d.draw_title(50, d.line_y(), title);
    for (int id : ids) print_midi_command(d, id);
}
} // namespace

void print_pdf_arduino(pdf_document& d) {
    d.band(FLAG_ARDUINO, d.line_y());
    // Draws at the current line and only then moves down, so each call leaves the position ready
    // for the next text.
    const auto line = [&](const std::string& text, int advance) {
        d.draw_info(50, d.line_y(), text);
        d.advance(advance);
    };
    d.draw_title(50, d.line_y(), "Settings:");
    d.advance();
    line(pdf_format("Device on COM: %d - BaudRate: %d - Request Rate: %d", arduino_com0, arduino_baud_rate0,
                    ARDUINO_RATE),
         1);
    line("Parameters: ", 1);
    line(pdf_format("Last I/O: %d Last ANALOG: %d", arduino_max_digital, arduino_max_analog), 2);
    d.draw_title(50, d.line_y(), "I/O affectation:");
    d.advance();
    // The stored maximum is inclusive and comes from the settings, so it is capped at the last
    // index of the pin tables. With a maximum below 2 the loop prints no pin.
    const int last_pin = std::min(arduino_max_digital, ARDUINO_DIGITAL_PINS - 1);
    for (int p = FIRST_LISTED_PIN; p <= last_pin; p++) {
        const int type = arduino_digital_type[p];
        std::string text = pin_type_label(p, type);
        // The type decides which table is read: inputs use the input table, outputs and PWM share
        // the output table. In both, column 0 selects the function or source and column 1 holds
        // its number. Other types keep the bare pin label.
        if (type == 1)
            text += input_function_label(arduino_digital_function_input[p][0],
                                         arduino_digital_function_input[p][1]);
        else if (type == 2 || type == 3)
            text += output_source_label(arduino_digital_function_output[p][0],
                                        arduino_digital_function_output[p][1]);
        line(text, 1);
        // Checked after each pin, so a long list can run over the end of a page.
        d.verification_fin_de_page();
    }
    d.advance();
    d.draw_title(50, d.line_y(), "Analog affectation:");
    d.next_line();
    // Capped like the pins, but this list starts at 0, so a maximum of 0 still prints one input.
    const int last_input = std::min(arduino_max_analog, ARDUINO_ANALOG_INPUTS - 1);
    for (int i = 0; i <= last_input; i++) {
        line(analog_function_label(arduino_analog_function_input[i], arduino_analog_attribution_input[i]), 1);
        d.verification_fin_de_page();
    }
    d.advance(4);
}

void print_pdf_midi_assignments(pdf_document& d) {
    // Must come before the first group, since print_midi_command takes its names from the table
    // this call fills.
    generate_list_midi_for_pdf();
    d.band(FLAG_MIDI, d.line_y());
    // These two groups and the 48 faders come first, then the fixed groups of
    // midi_groups_after_faders.
    group(d, "GRAND MASTER", {615});
    group(d, "MOVE FADER SPACE", {767, 1627});
    for (int f = 0; f < 48; f++) {
        std::vector<int> ids;
        // Each family starts at its first id and adds the fader's index. For f = 2, titled FADER
        // 3, the level is 0 + 2 = 2 and the lock is 146 + 2 = 148. The order of the families sets
        // the order of the lines.
        for (int first : fader_families) ids.push_back(first + f);
        group(d, pdf_format("FADER %d", f + 1), ids);
    }
    for (const midi_group& g : midi_groups_after_faders()) {
        group(d, g.title, g.ids);
        // The string_view compares the characters; comparing the two const char pointers would
        // only compare addresses.
        if (std::string_view(g.title) == "CHASERS WINDOW") d.advance();
    }
    d.section_end();
}

void print_pdf_remote(pdf_document& d) {
    // Must precede the band, which is placed at the current line: at 20 counted lines the section
    // continues on the page, at 21 it starts on a new one.
    if (d.cmptline_pdf > 20) d.saut_de_page();
    d.band(FLAG_REMOTE, d.line_y());
    d.advance(2);
    d.verification_fin_de_page();
    d.draw_title(50, d.line_y(), "Remoxa-Stylopad parameters:");
    const auto line = [&](const std::string& text) {
        d.draw_info(100, d.line_y(), text);
        d.advance();
    };
    // The fields are read with their sizes as limits, and the result need not end in a zero.
    const std::string_view local = pdf_field(IP_Stylopad, REMOTE_IP_SIZE);
    const std::string_view device = pdf_field(specified_SP_ip, REMOTE_DEVICE_IP_SIZE);
    // The %.*s precision must be an int, hence the cast of size(); it stops the output at the end
    // of the view.
    line(pdf_format("Ombrelux use adapter: %.*s", static_cast<int>(local.size()), local.data()));
    line(pdf_format("iOS device network adress is: %.*s", static_cast<int>(device.size()), device.data()));
    line(pdf_format("UDP PORTS: Server (IN) : %d Client (OUT): %d", serveurport_Remoxa, clientport_Remoxa));
    line(pdf_format("Data sending iteration: %d", nbre_d_envois_de_l_info));
    // Only surface type 1 is shown as iPad; every other value is shown as iPhone.
    line(surface_type == 1 ? "Working space: iPad" : "Working space: iPhone");
    for (int p = 0; p < NB_REMOTE_PAGES; p++) draw_pdf_Remoxa_preset(d, p);
}
