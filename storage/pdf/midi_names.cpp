// The names the PDF export prints beside each assigned MIDI control id, and the line printer of
// one assignment. Built just before the MIDI section; nothing else reads them.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include "storage/pdf/midi_names.h"

#include <cstdio>
#include <cstring>

#include "control/midi_assign.h"
#include "core/tables/control.h"

// Turns ranges of MIDI control ids into printable names and prints one line for each control that
// has an assignment. The rows of a constant table each cover a range of ids and say how its labels
// are made. generate_list_midi_for_pdf expands them into this array, indexed by id, and
// print_midi_command combines the name found there with the type, channel and pitch in miditable.
// The array must therefore be filled before the first line is printed; until then all its names
// are empty.
char list_midi_affect[NB_MIDI_CONTROLS][MIDI_NAME_SIZE];

namespace {
// Selects how generate_list_midi_for_pdf reads a row, and thereby which of its other fields count.
enum row_kind {
    // The label is copied as plain text, so a percent sign in it would have no special meaning.
    same,     // one label for every id of the range
    // The list is indexed by id - first and must hold at least last - first + 1 strings.
    each,     // one label per id, from a list
    // The label is itself the format, so it needs exactly one %d, and a literal percent sign would
    // have to be doubled.
    numbered, // the label with id - offset in place of %d
    grid,     // "Grid L.%d, Pos %d": row and position 1..8 from id - offset
};

// Describes one range of ids. Either label or labels is set, depending on the kind, and the
// pointers refer to constants that last as long as the program.
struct name_row {
    // Both ends belong to the range, so a single control has the same number twice.
    int first, last;
    row_kind kind;
    // Only numbered and grid rows use it. An offset one below first starts the numbers at 1, as
    // 616 - 615 does for the first player; an offset equal to first starts them at 0, as with the
    // lock presets from 605.
    int offset;
    const char* label;
    // Left out in most rows, where the aggregate initialisation makes it null; rows of kind each
    // put null in label and their list here.
    const char* const* labels;
};

// Eight strings for 491 to 498. The MIDI section spreads them over several groups: 497, for
// example, is "Thichromy Wheel" and is printed under TRICHROMY.
constexpr const char* names_491[] = {
    "Stage Fader", "Preset Fader", "Speed",           "GO BACK",
    "GO",          "DOUBLE GO",    "Thichromy Wheel", "Tracking Decay Wheel",
};
constexpr const char* names_548[] = {
    "Faders", "Speed", "Lock", "Lfo", "Loop", "All", "Midiout", "Recall",
};
constexpr const char* names_664[] = {
    "Midi Level Wheel", "ENTER", "+", "-", "Up", "Down",
};
// Continues directly after the digits, which end at 679, so 680 is "Point" and 684 is "To".
constexpr const char* names_670[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
constexpr const char* names_680[] = {
    "Point", "Esc", "All", "Inv", "To",
};
// The longest list, 53 strings for 741 to 793, crossing several groups of the listing. An entry
// added or removed in the middle would shift all later names. As a check, 767 is index 26, "Faders
// Handle Horizontal", and 793 is the last, "NOTHING FREE".
constexpr const char* names_741[] = {
    "Banger Page -",
    "Banger Page +",
    "DOCK F1",
    "MODIFY F2",
    "REPORT F3",
    "CLEAR F4",
    "Call Name window",
    "Call Time window",
    "Call Trichro window",
    "Call Tracking video",
    "Call Cue List",
    "Call Faders Window",
    "Call Banger window",
    "Blind mode",
    "Call CFG MENU",
    "Call Audio window",
    "QUIT",
    "Time Wheel",
    "Switch Time Type",
    "Delay IN",
    "IN",
    "Delay OUT",
    "OUT",
    "Affect Time",
    "Chrono",
    "Reset Chrono",
    "Faders Handle Horizontal",
    "Create New Mem",
    "Delete Mem",
    "Stage Minus",
    "Stage Plus",
    "Preset Minus",
    "Preset Plus",
    "Selection -",
    "Selection +",
    "Select",
    "Unselect",
    "FLASH",
    "LOCK",
    "LOOP",
    "UP",
    "DOWN",
    "SAW",
    "ALL LOOP",
    "At Zero",
    "Set StopPos",
    "To PrevDock",
    "To NextDock",
    "UPDOWN",
    "Select Dock-",
    "Select Dock+",
    "-",
    "NOTHING FREE",
};
// Thirteen strings for 974 to 986; the chaser names go on in the next two lists, up to 997, and in
// the numbered track rows after them.
constexpr const char* names_974[] = {
    "Select Chaser -", "Select Chaser +", "View track up", "View track down", "Chaser Play",
    "Chaser Seek",     "Chaser Loop",     "Forward way",   "Backward way",    "Aller-Retour",
    "ON: ALL",         "ON: INV",         "ON: ALL OFF",
};
constexpr const char* names_987[] = {
    "ON: Preset 1",
    "ON: Preset 2",
    "ON: Preset 3",
    "ON: Preset 4",
};
constexpr const char* names_991[] = {
    "Operator UP",
    "Operator STAY",
    "Operator DOWN",
    "TIME MODE (Std / Join)",
    "Begin Step",
    "End Step",
    "On Timeline Step Position",
};
// Follows the 64 grid cells: the last cell is 1111 and this list starts at 1112.
constexpr const char* names_1112[] = {
    "NOTHING FREE",
    "Grid Pos -",
    "Grid Pos +",
};
constexpr const char* names_1265[] = {
    "Remoxa Page -",
    "Remoxa Page +",
};
constexpr const char* names_1275[] = {
    "Remoxa Page Orientation",
    "Remoxa Page Refresh",
    "MidiMute (Global)",
};
// Fourteen strings for 1329 to 1342. The numbered bangers begin at 1343, so another window needs
// an id elsewhere, not another string here.
constexpr const char* names_1329[] = {
    "Call Wizard window",  "Call Save window", "Call Patch window", "Call List window",
    "Direct CH mode",      "View mode",        "Freeze mode",       "Call Minifaders window",
    "Call Chaser window",  "Call Numeric pad", "Call Mover window", "Call Grider window",
    "Call Remoxa builder", "Call Help window",
};
constexpr const char* names_1540[] = {
    "Slave Speed CueList Gpl1",
    "Exclude CH. from GM",
    "Hipass Mode",
};
constexpr const char* names_1591[] = {
    "Autoreset Crossfade Speed",
    "Fgroup Mode",
    "Send MidiOut Faders",
    "Call Plot window",
    "Show Levels",
    "Show Levels from faders",
    "Plot UP list",
    "Plot DOWN list",
    "Plot CC list",
    "Plot ADD list",
    "Rotate selected",
    "DUB selected",
    "Delete selected",
    "SentTo/Grp selected",
};
constexpr const char* names_1605[] = {
    "Select Layer 1",
    "Select Layer 2",
    "Select Layer 3",
    "Select Layer 4",
};
constexpr const char* names_1609[] = {
    "Layer MODE", "Relativ xy CH", "Relativ xy Name", "Relativ xy Gels", "Relativ xy Dim", "Relativ xy Notes",
};
// The last of these, 1627, is the vertical handle. It is printed together with 767, the horizontal
// one, under MOVE FADER SPACE.
constexpr const char* names_1624[] = {
    "Channel Handle Bar",
    "Midi Affectation",
    "Call Menus Widow",
    "Faders Handle Vertical",
};
constexpr const char* names_1644[] = {
    "Classical CH View",
    "GOTO",
};
constexpr const char* names_1652[] = {
    "Draw Mode", "Brush Pressure", "Brush Angle", "Ghost Level", "Continuous GPL",
};
constexpr const char* names_1658[] = {
    "Brush Type", "Call Draw window", "Draw MidiX", "Draw MidiY", "Call Echo window",
};
constexpr const char* names_1686[] = {
    "ECHO MODE", "SNAP FADER", "BOUNCE", "SNAP KILL & BOUNCE", "RECALL FADER", "Previous Chan", "Next Chan",
    "Gravity",   "Mass",       "Energy", "ChanMode",
};
// Five strings for 1825 to 1829. The first four are printed under NUMPAD and the last one under
// FUNCTIONS.
constexpr const char* names_1825[] = {
    "Check minus", "Check plus", "AtFull", "AtZero", "Call Krambol window",
};

// The ranges rise and do not overlap, so each id is named at most once and the result does not
// depend on the order of the rows. Ids in the gaps, such as 144 or 194, keep an empty name. Ranges
// of 48 ids hold one control for each fader, all with the same label, since the group title
// already tells which fader is meant.
constexpr name_row name_rows[] = {
    {0, 47, same, 0, "Level", nullptr},
    {48, 95, same, 0, "Dock -", nullptr},
    {96, 143, same, 0, "Dock +", nullptr},
    {145, 145, same, 0, "Select All", nullptr},
    {146, 193, same, 0, "Lock", nullptr},
    {196, 243, same, 0, "Lfo speed", nullptr},
    {245, 292, same, 0, "Up", nullptr},
    {294, 341, same, 0, "Down", nullptr},
    {343, 390, same, 0, "Saw", nullptr},
    {392, 439, same, 0, "Cycle Dock -", nullptr},
    {441, 488, same, 0, "CycleDock +", nullptr},
    {491, 498, each, 0, nullptr, names_491},
    {499, 546, same, 0, "Cycle Up and Down", nullptr},
    {548, 555, each, 0, nullptr, names_548},
    {556, 603, same, 0, "Midi Do Action", nullptr},
    {605, 612, numbered, 605, "Lock Preset %d", nullptr},
    {615, 615, same, 0, "Grand Master level", nullptr},
    {616, 619, numbered, 615, " %d LEVEL", nullptr},
    {620, 623, numbered, 619, " %d Pan", nullptr},
    {624, 627, numbered, 623, " %d Pitch", nullptr},
    {628, 631, numbered, 627, " %d PLAY", nullptr},
    {632, 635, numbered, 631, " %d Seek To 0", nullptr},
    {636, 639, numbered, 635, " %d General Loop", nullptr},
    {640, 643, numbered, 639, " %d Backward", nullptr},
    {644, 647, numbered, 643, " %d Forward", nullptr},
    {648, 651, numbered, 647, " %d Set IN", nullptr},
    {652, 655, numbered, 651, " %d Set Out", nullptr},
    {656, 659, numbered, 655, " %d Cue On/Off", nullptr},
    {660, 663, numbered, 659, " %d Seek Cue", nullptr},
    {664, 669, each, 0, nullptr, names_664},
    {670, 679, each, 0, nullptr, names_670},
    {680, 684, each, 0, nullptr, names_680},
    {685, 732, same, 0, "Set Stop Pos", nullptr},
    {734, 734, same, 0, "Bang it !", nullptr},
    {735, 740, numbered, 734, "Bang %d", nullptr},
    {741, 793, each, 0, nullptr, names_741},
    {794, 801, numbered, 794, "MiniFader Preset %d", nullptr},
    {802, 849, same, 0, "Loop One", nullptr},
    {851, 898, same, 0, "Loop All", nullptr},
    {900, 947, same, 0, "Flash", nullptr},
    {949, 956, numbered, 948, "Dock Color %d", nullptr},
    {957, 968, numbered, 956, "ROI %d", nullptr},
    {969, 973, numbered, 968, "Video Preset %d", nullptr},
    {974, 986, each, 0, nullptr, names_974},
    {987, 990, each, 0, nullptr, names_987},
    {991, 997, each, 0, nullptr, names_991},
    {998, 1021, numbered, 997, "ON Track %d", nullptr},
    {1024, 1047, numbered, 1023, "LEVEL Track %d", nullptr},
    {1048, 1111, grid, 1048, "Grid L.%d, Pos %d", nullptr},
    {1112, 1114, each, 0, nullptr, names_1112},
    {1115, 1162, same, 0, "Embeded Play", nullptr},
    {1164, 1211, same, 0, "Embeded Seek", nullptr},
    {1213, 1260, same, 0, "Embeded Loop/Autostop", nullptr},
    {1265, 1266, each, 0, nullptr, names_1265},
    {1267, 1274, numbered, 1266, "Call Remoxa Page %d", nullptr},
    {1275, 1277, each, 0, nullptr, names_1275},
    {1278, 1325, same, 0, "Embeded Autolaunch", nullptr},
    {1329, 1342, each, 0, nullptr, names_1329},
    {1343, 1469, numbered, 1342, "Banger N°%d", nullptr},
    {1472, 1475, numbered, 1471, "On/Off View Gpl %d", nullptr},
    {1476, 1479, numbered, 1475, "Minus sel Gpl %d", nullptr},
    {1480, 1483, numbered, 1479, "Plus sel Gpl %d", nullptr},
    {1484, 1487, numbered, 1483, "Minus Step Gpl %d", nullptr},
    {1488, 1491, numbered, 1487, "Plus Step Gpl %d", nullptr},
    {1492, 1495, numbered, 1491, "Play Gpl %d", nullptr},
    {1496, 1499, numbered, 1495, "Seek Gpl %d", nullptr},
    {1500, 1503, numbered, 1499, "AutostopGpl %d", nullptr},
    {1504, 1507, numbered, 1503, "Slave Gpl %d", nullptr},
    {1508, 1511, numbered, 1507, "Speed Gpl %d", nullptr},
    {1512, 1515, numbered, 1511, "Goto ON Gpl %d", nullptr},
    {1516, 1519, numbered, 1515, "Count ON Gpl %d", nullptr},
    {1520, 1523, numbered, 1519, "SeekPos ON Gpl %d", nullptr},
    {1524, 1527, numbered, 1523, "StopPlay ON Gpl %d", nullptr},
    {1528, 1531, numbered, 1527, "GridCall Gpl %d", nullptr},
    {1532, 1535, numbered, 1531, "StepCallx7 Gpl %d", nullptr},
    {1536, 1539, numbered, 1535, "StepCall Gpl %d", nullptr},
    {1540, 1542, each, 0, nullptr, names_1540},
    {1543, 1590, same, 0, "FX Mode", nullptr},
    {1591, 1604, each, 0, nullptr, names_1591},
    {1605, 1608, each, 0, nullptr, names_1605},
    {1609, 1614, each, 0, nullptr, names_1609},
    {1615, 1622, numbered, 1614, "Relativ Preset %d", nullptr},
    {1624, 1627, each, 0, nullptr, names_1624},
    {1628, 1643, numbered, 1627, "Channel View %d", nullptr},
    {1644, 1645, each, 0, nullptr, names_1644},
    {1646, 1651, numbered, 1645, "Draw Matrix %d", nullptr},
    {1652, 1656, each, 0, nullptr, names_1652},
    {1658, 1662, each, 0, nullptr, names_1658},
    {1663, 1685, numbered, 1662, "Echo Preset %d", nullptr},
    {1686, 1696, each, 0, nullptr, names_1686},
    {1800, 1803, numbered, 1799, " %d Autoload", nullptr},
    {1805, 1808, numbered, 1804, " %d Autostop", nullptr},
    {1809, 1812, numbered, 1808, " %d Loadfile num", nullptr},
    {1813, 1816, numbered, 1812, " %d Prev track", nullptr},
    {1817, 1820, numbered, 1816, " %d Next track", nullptr},
    {1821, 1824, numbered, 1820, " %d SeektoEnd", nullptr},
    {1825, 1829, each, 0, nullptr, names_1825},
    {1830, 1892, numbered, 1830, "Arduino analog in %d ON/OFF", nullptr},
    {1894, 1894, same, 0, "MidiClock Level", nullptr},
    {1895, 1910, numbered, 1894, "MidiClock Speed_%d", nullptr},
    {1912, 1959, same, 0, "Damper On/off", nullptr},
    {1960, 2007, same, 0, "Damper Decay", nullptr},
    {2008, 2055, same, 0, "Damper Mode", nullptr},
    {2056, 2103, same, 0, "Damper Delta", nullptr},
};
} // namespace

void generate_list_midi_for_pdf() {
    // Clears names left by an earlier export and gives the ids that no row covers an empty,
    // terminated string.
    std::memset(list_midi_affect, 0, sizeof list_midi_affect);
    for (const name_row& r : name_rows)
        for (int id = r.first; id <= r.last && id < NB_MIDI_CONTROLS; id++) {
            // The loop has already limited id to the table's size, so a row reaching beyond it is
            // cut short. snprintf likewise cuts a label that is too long and still ends it with a
            // zero.
            char* name = list_midi_affect[id];
            switch (r.kind) {
            case same: std::snprintf(name, MIDI_NAME_SIZE, "%s", r.label); break;
            // The first id of the row takes string 0: for 1594 in the row from 1591 this is index
            // 3, "Call Plot window".
            case each: std::snprintf(name, MIDI_NAME_SIZE, "%s", r.labels[id - r.first]); break;
            // For id 1000 with offset 997 the label "ON Track %d" becomes "ON Track 3".
            case numbered: std::snprintf(name, MIDI_NAME_SIZE, r.label, id - r.offset); break;
            case grid:
                // Eight positions make a row: 1057 is 9 past the offset, so 9 / 8 + 1 = 2 and 9 %
                // 8 + 1 = 2 give "Grid L.2, Pos 2". The last id, 1111, gives row 8, position 8.
                std::snprintf(name, MIDI_NAME_SIZE, r.label, (id - r.offset) / 8 + 1,
                              (id - r.offset) % 8 + 1);
                break;
            }
        }
}

void print_midi_command(pdf_document& d, int id) {
    // The bounds are tested first, because the table may only be read with a valid id. A channel
    // of 999 marks a control without assignment; it returns before anything is drawn and takes up
    // no line.
    if (id < 0 || id >= NB_MIDI_CONTROLS || miditable[1][id] == 999) return;
    // The dash is passed as the text to fall back on for the type.
    const char* type_text = midi_type_name(miditable[0][id], "-");
    const std::string_view name = pdf_field(list_midi_affect[id], MIDI_NAME_SIZE);
    // Row 0 of miditable holds the type, row 1 the channel and row 2 the pitch, each indexed by
    // the control id. An id without a name still prints its assignment.
    d.draw_info(120, d.line_y(),
                pdf_format(" %.*s: %s Chan %d Pitch %d \n", static_cast<int>(name.size()), name.data(),
                           type_text, miditable[1][id], miditable[2][id]));
    // Moves on only after a printed assignment, so the lines of a group stay together when some of
    // its ids are unassigned.
    d.next_line();
}
