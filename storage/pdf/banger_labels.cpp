// The printed vocabulary of banger events: a label per family and per action within a family.
// Constant after the first call; runs in the thread that confirmed the export.
#include <cstdio>
#include <string>
#include <vector>

#include "storage/pdf/printers.h"

namespace {
using labels = std::vector<std::string>;

// Writes a run of numbered labels at indexes first to last, both included, each printing its index
// less shift. With 41, 52 and a shift of 40, index 41 reads "Kbd F1" and index 52 "Kbd F12"; a
// shift of -1 makes index 0 print 1. The format must hold exactly one int conversion, and text
// past 31 characters is cut.
labels numbered(labels l, int first, int last, const char* format, int shift) {
    for (int i = first; i <= last; i++) {
        char text[32];
        std::snprintf(text, sizeof text, format, i - shift);
        // Grows the list only when the index lies past its end: an entry already there is
        // overwritten, and a gap before first would stay as empty strings.
        if (static_cast<int>(l.size()) <= i) l.resize(i + 1);
        l[i] = text;
    }
    return l;
}

// Appends at the current end, so the index of an added label depends on how many came before it.
// Like numbered(), it takes the list by value and returns it, which lets the calls nest, innermost
// first.
labels then(labels l, std::initializer_list<const char*> more) {
    l.insert(l.end(), more.begin(), more.end());
    return l;
}

// The position is the family number, and the rows of actions() follow the same order: 19 entries
// here, 19 rows there. A family added or moved in one must be added or moved in the other, or
// events print under the wrong words.
const labels families = {"-",         "Faders",   "Send Midi",  "Windows",  "Alarm",       "AudioPlayers",
                         "Sequences", "Chasers",  "MiniFaders", "Remoxa",   "Chrono",      "SetChannel",
                         "SetBanger", "MidiMute", "GridPlayer", "Hardware", "Emulate Kbd", "Draw",
                         "Echo"};

// Must stay the position of "Alarm" in families. Its row in actions() is empty because the caller
// supplies the text.
constexpr int ALARM = 4;

// The order of the steps fixes the indexes: letters 0 to 25, SPACE 26, DOT 27, digits 28 to 37,
// SHIFT, CTRL and ESC 38 to 40, F1 to F12 41 to 52, then ENTER at 53 up to Arrow DEL at 62.
labels kbd() {
    labels l;
    for (char c = 'A'; c <= 'Z'; c++) l.push_back(std::string("Kbd ") + c);
    l = then(l, {"Kbd SPACE", "Kbd DOT"});
    // The bounds are absolute indexes, not counts: a label inserted above would be overwritten by
    // this run unless both bounds and the shift move with it.
    l = numbered(l, 28, 37, "Kbd %d", 28);
    l = then(l, {"Kbd SHIFT", "Kbd CTRL", "Kbd ESC"});
    l = numbered(l, 41, 52, "Kbd F%d", 40);
    return then(l, {"Kbd ENTER", "Kbd Bcksp", "Kbd Tab", "Kbd PLUS", "Kbd MINUS", "Kbd Arrow LEFT",
                    "Kbd Arrow RIGHT", "Kbd Arrow UP", "Kbd Arrow DOWN", "Kbd Arrow DEL"});
}

// One row per family, one column per action number. The function's static is built at the first
// call, and C++ lets a second thread arriving meanwhile wait for it.
const std::vector<labels>& actions() {
    static const std::vector<labels> table = {
        {},
        {"Lock",
         "Up",
         "Down",
         "Saw",
         "To Prev.Dock",
         "To Next Dock",
         "Up/Down loop",
         "Set Dock Looped",
         "Set All Looped",
         "Set Dock Is",
         "Set LFO at",
         "Set Fader at",
         "SetStopPos at",
         "StopPos ON/OFF",
         "Paste to Seq.",
         "Fader MidiOut",
         "ALL  : Faders at 0",
         "ALL  : Speed at 0",
         "ALL  : Lock at 0",
         "ALL  : LFO at 0",
         "ALL  : Loop at 0",
         "ALL  : All at 0",
         "ALL  : MidiOut at 0",
         "ALL : RECALL",
         "Lock Preset",
         "Fader: Set Curve",
         "Fader: LoadChaser",
         "Fader: PlayChaser",
         "Fader: SeekChaser",
         "Fader: LoopChaser",
         "Fader: Autol.Chaser",
         "Fader: Set DCH.",
         "Fader: SetCH Full",
         "Fader: SetCH 0",
         "Damper On/Off",
         "Damper SetDecay",
         "Damper SetDelta",
         "Damper Mode"},
        then(numbered({"Key-On V:127", "Key-On V:0", "Key-Off V:127", "Ctrl-Change V:127", "Ctrl-Change V:0"},
                      5, 20, "Ctrl-Change Ch:%d", 5),
             {"Set Faders/Sp Out", "Set ChasersTr Out", "Re-emit ALL Out", "MidiClock ON", "MidiClock OFF",
              "MidiClock RATE", "Msg START", "Msg STOP", "Msg CONTINUE"}),
        {"-", "Sequences", "Fader space", "MiniFaders", "Banger", "Audio Players", "Time Window",
         "Plot Window", "List Window", "Trichromy", "Video-tracking", "Chasers Window", "GridPlayers",
         "Draw Window", "Echo Window", "Mover Window", "NumPad Window", "CFG MENU", "Remoxa Builder"},
        {}, // Alarm: the banger's own alarm text
        {"Clear Player", "Load in Player", "SetPlay Player", "Load & Play", "SetLoop Player", "Seek Player",
         "SetVolume Player", "Set Cue Player", "Seek to CueIn Pl.", "SetPan Player", "SetPitch Player",
         "SetMidiOut Player"},
        {"SetMem onStage", "SetMem onPreset", "SetSpeed at", "SetLink On", "SetBanger On", "Reload Stage",
         "Reload Preset", "GO", "Set Blind"},
        {"Ch.Sel. Is", "Play", "Seek", "Loop", "Way", "Aller-Retour", "Time Mode", "Slave", "Set Beg Point",
         "Set End Point", "Set Position", "Toggle Track", "ALL ON", "ON INV", "ALL OFF", "ON Preset",
         "Ch.Sel. Level Track"},
        {"Select Num.", "Select All", "Sel. Flash", "Sel. Tog.Lock", "Sel. Tog.Loop", "Sel. Tog.Up",
         "Sel. Tog.Down", "Sel. Tog.Saw", "Sel. Tog. AllLoop", "Sel. AllAt", "Sel. Tog.StopPos.",
         "Sel. ToPrev", "Sel. ToNext", "Sel. Tog.Up/Down", "Sel. Dock -", "Sel. Dock +", "Sel. PlayChaser",
         "Minifader Preset"},
        {"Select Page Num", "Select Page -", "Select Page +", "Refresh Page", "Toggle Orientation"},
        {"Clear Chrono", "Play Chrono", "Set Chrono Page"},
        numbered(numbered({"/100 Set At", "/100 Set +", "/100 Set -", "/255 Set At", "/255 Set +",
                           "/255 Set -", "Macro ON", "Macro OFF"},
                          8, 11, "FromTo Macro%d ON", 7),
                 12, 15, "FromTo Macro%d OFF", 11),
        {"On/Off", "RollBack", "Loop ON", "Loop OFF"},
        {"[GLOBAL]", "GrandMaster", "Fader", "LFO", "Sequences", "Trichromy", "VideoTracking", "Audio Level",
         "Audio Pan", "Audio Pitch"},
        then(numbered(numbered({}, 0, 3, "%d-Load&Play", -1), 4, 7, "%d-Stop&Load", 3),
             {"Play/Pause", "Seek", "Autostop", "Macro Goto", "Macro Seek", "Macro StopPlay", "Set Seek",
              "Set Accel.", "Set Slave", "SnapFader", "Next Step", "Previous Step", "Goto=SeekStep",
              "Def.as SeekSt.", "Clear SeekSteps!", "Clear Grid in GPL !!!"}),
        {"Arduino ON/Off", "Arduino Baudrate", "Analog input ON"},
        kbd(),
        {"Select Matrix", "Set Brush", "Set DrawMode", "Set Pressure", "Set Damper", "Set Ghost", "Set GPL",
         "Set Offset", "Clear Drawing", "Snap Fader", "Snap GridPl."},
        {"Select Echo",  "S.Set Fader",  "S.ChanMode ", "S.SetChan /255", "S.SetChan /100", "S.Echo Mode",
         "S.SnapFader",  "S.Bounce !",   "S. S-K-B !",  "S.BackFader",    "S.SetGravity",   "S.SetMass",
         "S.SetEnergy",  "S.SetChanPos", "E.EchoMode",  "E.SetFader",     "E.SnapFader",    "E.Bounce !",
         "E. S-K-B !",   "E.BackFader",  "E.ChanMode",  "E.SetGravity",   "E.SetMass",      "E.SetEnergy",
         "E.SetChanPos", "E.ClearEcho"},
    };
    return table;
}
} // namespace

// Numbers outside 0 to 18 give "-", the same text as family 0.
std::string pdf_banger_family_label(int family) {
    return family >= 0 && family < static_cast<int>(families.size()) ? families[family] : "-";
}

// The alarm test comes before the table, whose empty row would give "-". The text is copied, so
// the view need only last for the call. An unknown family, or an action past the end of its row,
// also gives "-".
std::string pdf_banger_action_label(int family, int action, std::string_view alarm) {
    if (family == ALARM) return std::string(alarm);
    const std::vector<labels>& t = actions();
    if (family < 0 || family >= static_cast<int>(t.size())) return "-";
    const labels& l = t[family];
    return action >= 0 && action < static_cast<int>(l.size()) ? l[action] : "-";
}
