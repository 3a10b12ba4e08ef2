// The banger families and the labels of their actions, as the banger window shows them; an
// action's highest number is its table's last row. Read from any context: constant tables.
#include <iterator>
#include <span>

#include "effects/banger_labels.h"
#include "core/tables/effects.h"

namespace {
// A label's position is its action number, so "Lock" is 0 and "Render Buffer" is 41. Stored
// bangers keep only the number: add a label at the end, because one put in the middle would rename
// every action after it.
constexpr const char* faders[] = {
    "Lock",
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
    "Damper Mode",
    "Dock --",
    "Dock ++",
    "FX mode",
    "Render Buffer",
};
// Stops the build when a label is added or dropped without changing the shared count. A forgotten
// comma is caught too, since it joins two strings into one and leaves 41 entries. Two labels that
// change places still pass.
static_assert(std::size(faders) == BANGER_FADER_ACTIONS);
// The channel labels run without a gap from action 5, so "Ctrl-Change Ch:n" is action n + 5: Ch:0
// is 5 and Ch:15 is 20.
constexpr const char* send_midi[] = {
    "Key-On V:127",      "Key-On V:0",        "Key-Off V:127",     "Ctrl-Change V:127", "Ctrl-Change V:0",
    "Ctrl-Change Ch:0",  "Ctrl-Change Ch:1",  "Ctrl-Change Ch:2",  "Ctrl-Change Ch:3",  "Ctrl-Change Ch:4",
    "Ctrl-Change Ch:5",  "Ctrl-Change Ch:6",  "Ctrl-Change Ch:7",  "Ctrl-Change Ch:8",  "Ctrl-Change Ch:9",
    "Ctrl-Change Ch:10", "Ctrl-Change Ch:11", "Ctrl-Change Ch:12", "Ctrl-Change Ch:13", "Ctrl-Change Ch:14",
    "Ctrl-Change Ch:15", "Set Faders/Sp Out", "Set ChasersTr Out", "Re-emit ALL Out",   "MidiClock ON",
    "MidiClock OFF",     "MidiClock RATE",    "Msg START",         "Msg STOP",          "Msg CONTINUE",
    "Send Prg Change",
};
static_assert(std::size(send_midi) == BANGER_SEND_MIDI_ACTIONS);
// Row 0 is a real entry that reads "-", the same text banger_action_label gives for a number
// outside the table. It keeps "Sequences" at 1 and makes 18 the highest action.
constexpr const char* windows[] = {
    "-",
    "Sequences",
    "Fader space",
    "MiniFaders",
    "Banger",
    "Audio Players",
    "Time Window",
    "Plot Window",
    "List Window",
    "Trichromy",
    "Video-tracking",
    "Chasers Window",
    "GridPlayers",
    "Draw Window",
    "Echo Window",
    "Mover Window",
    "NumPad Window",
    "CFG MENU",
    "Remoxa Builder",
};
static_assert(std::size(windows) == BANGER_WINDOW_ACTIONS);
constexpr const char* audio[] = {
    "Clear Player",      "Load in Player",  "SetPlay Player",   "Load & Play",
    "SetLoop Player",    "Seek Player",     "SetVolume Player", "Set Cue Player",
    "Seek to CueIn Pl.", "SetPan Player",   "SetPitch Player",  "Prev.Tr. Player",
    "Next.Tr. Player",   "AutoLoad Player", "AutoPause Player", "SetMidiOut Player",
};
static_assert(std::size(audio) == BANGER_AUDIO_ACTIONS);
constexpr const char* sequences[] = {
    "SetMem onStage", "SetMem onPreset", "SetSpeed at", "SetLink On", "SetBanger On",
    "Reload Stage",   "Reload Preset",   "GO",          "Set Blind",
};
static_assert(std::size(sequences) == BANGER_SEQUENCE_ACTIONS);
// The 17 labels give actions 0 to 16; "Ch.Sel. Level Track" stands last, apart from "Ch.Sel. Is"
// at 0.
constexpr const char* chasers[] = {
    "Ch.Sel. Is",
    "Play",
    "Seek",
    "Loop",
    "Way",
    "Aller-Retour",
    "Time Mode",
    "Slave",
    "Set Beg Point",
    "Set End Point",
    "Set Position",
    "Toggle Track",
    "ALL ON",
    "ON INV",
    "ALL OFF",
    "ON Preset",
    "Ch.Sel. Level Track",
};
static_assert(std::size(chasers) == BANGER_CHASER_ACTIONS);
constexpr const char* minifaders[] = {
    "Select Num.",       "Select All",      "Sel. Flash",       "Sel. Tog.Lock",     "Sel. Tog.Loop",
    "Sel. Tog.Up",       "Sel. Tog.Down",   "Sel. Tog.Saw",     "Sel. Tog. AllLoop", "Sel. AllAt",
    "Sel. Tog.StopPos.", "Sel. ToPrev",     "Sel. ToNext",      "Sel. Tog.Up/Down",  "Sel. Dock -",
    "Sel. Dock +",       "Sel. PlayChaser", "Minifader Preset",
};
static_assert(std::size(minifaders) == BANGER_MINIFADER_ACTIONS);
constexpr const char* remote[] = {
    "Select Page Num", "Select Page -", "Select Page +", "Refresh Page", "Toggle Orientation",
};
static_assert(std::size(remote) == BANGER_REMOTE_ACTIONS);
constexpr const char* chrono[] = {
    "Clear Chrono",
    "Play Chrono",
    "Set Chrono Page",
};
static_assert(std::size(chrono) == BANGER_CHRONO_ACTIONS);
// The order is regular: 0 to 2 work on the /100 scale and 3 to 5 repeat them on /255. "FromTo
// Macro" ON labels take 8 to 11 and the OFF labels 12 to 15, so OFF is ON plus 4: Macro2 is 9 and
// 13.
constexpr const char* set_channel[] = {
    "/100 Set At",       "/100 Set +",        "/100 Set -",        "/255 Set At",
    "/255 Set +",        "/255 Set -",        "Macro ON",          "Macro OFF",
    "FromTo Macro1 ON",  "FromTo Macro2 ON",  "FromTo Macro3 ON",  "FromTo Macro4 ON",
    "FromTo Macro1 OFF", "FromTo Macro2 OFF", "FromTo Macro3 OFF", "FromTo Macro4 OFF",
};
static_assert(std::size(set_channel) == BANGER_SET_CHANNEL_ACTIONS);
constexpr const char* set_banger[] = {
    "On/Off",
    "RollBack",
    "Loop ON",
    "Loop OFF",
};
static_assert(std::size(set_banger) == BANGER_SET_BANGER_ACTIONS);
constexpr const char* midi_mute[] = {
    "[GLOBAL]",  "GrandMaster",   "Fader",       "LFO",       "Sequences",
    "Trichromy", "VideoTracking", "Audio Level", "Audio Pan", "Audio Pitch",
};
static_assert(std::size(midi_mute) == BANGER_MIDI_MUTE_ACTIONS);
// For the first eight labels the leading digit n gives the action: Load&Play is n - 1 and
// Stop&Load is n + 3, so "3-Stop&Load" is 6.
constexpr const char* gridplayer[] = {
    "1-Load&Play",   "2-Load&Play",    "3-Load&Play",      "4-Load&Play",
    "1-Stop&Load",   "2-Stop&Load",    "3-Stop&Load",      "4-Stop&Load",
    "Play/Pause",    "Seek",           "Autostop",         "Macro Goto",
    "Macro Seek",    "Macro StopPlay", "Set Seek",         "Set Accel.",
    "Set Slave",     "SnapFader",      "Next Step",        "Previous Step",
    "Goto=SeekStep", "Def.as SeekSt.", "Clear SeekSteps!", "Clear Grid in GPL !!!",
};
static_assert(std::size(gridplayer) == BANGER_GRID_PLAYER_ACTIONS);
constexpr const char* hardware[] = {
    "Arduino ON/Off",
    "Arduino Baudrate",
    "Analog input ON",
    "Rescan Midi",
};
static_assert(std::size(hardware) == BANGER_HARDWARE_ACTIONS);
// No count constant is tied to this table, so its own length sets the highest action: 63 labels
// give 62. Digits sit at 28 plus the digit and function keys at 40 plus their number, so "Kbd 5"
// is 33 and "Kbd F12" is 52.
constexpr const char* keyboard[] = {
    "Kbd A",        "Kbd B",          "Kbd C",         "Kbd D",     "Kbd E",          "Kbd F",
    "Kbd G",        "Kbd H",          "Kbd I",         "Kbd J",     "Kbd K",          "Kbd L",
    "Kbd M",        "Kbd N",          "Kbd O",         "Kbd P",     "Kbd Q",          "Kbd R",
    "Kbd S",        "Kbd T",          "Kbd U",         "Kbd V",     "Kbd W",          "Kbd X",
    "Kbd Y",        "Kbd Z",          "Kbd SPACE",     "Kbd DOT",   "Kbd 0",          "Kbd 1",
    "Kbd 2",        "Kbd 3",          "Kbd 4",         "Kbd 5",     "Kbd 6",          "Kbd 7",
    "Kbd 8",        "Kbd 9",          "Kbd SHIFT",     "Kbd CTRL",  "Kbd ESC",        "Kbd F1",
    "Kbd F2",       "Kbd F3",         "Kbd F4",        "Kbd F5",    "Kbd F6",         "Kbd F7",
    "Kbd F8",       "Kbd F9",         "Kbd F10",       "Kbd F11",   "Kbd F12",        "Kbd ENTER",
    "Kbd Bcksp",    "Kbd Tab",        "Kbd PLUS",      "Kbd MINUS", "Kbd Arrow LEFT", "Kbd Arrow RIGHT",
    "Kbd Arrow UP", "Kbd Arrow DOWN", "Kbd Arrow DEL",
};
constexpr const char* draw[] = {
    "Select Matrix", "Set Brush",  "Set DrawMode",  "Set Pressure", "Set Damper",   "Set Ghost",
    "Set GPL",       "Set Offset", "Clear Drawing", "Snap Fader",   "Snap GridPl.",
};
static_assert(std::size(draw) == BANGER_DRAW_ACTIONS);
// The S. labels take 1 to 13 and the E. labels 14 to 25, but the two groups differ in order. No
// fixed offset leads from one to the other: SnapFader goes from 6 to 16, SetGravity from 10 to 21.
constexpr const char* echo[] = {
    "Select Echo",  "S.Set Fader",  "S.ChanMode ", "S.SetChan /255", "S.SetChan /100", "S.Echo Mode",
    "S.SnapFader",  "S.Bounce !",   "S. S-K-B !",  "S.BackFader",    "S.SetGravity",   "S.SetMass",
    "S.SetEnergy",  "S.SetChanPos", "E.EchoMode",  "E.SetFader",     "E.SnapFader",    "E.Bounce !",
    "E. S-K-B !",   "E.BackFader",  "E.ChanMode",  "E.SetGravity",   "E.SetMass",      "E.SetEnergy",
    "E.SetChanPos", "E.ClearEcho",
};
static_assert(std::size(echo) == BANGER_ECHO_ACTIONS);
constexpr const char* wave[] = {
    "Set Slider", "Set Pos Brush", "Set Chan.Pr",  "Set Brush Pr", "Set Decay", "Set Delta", "Set Damper Mod",
    "Clear Wave", "Clear Brush",   "Clear Buffer", "Set Play",     "Seek",      "Set BPM",
};
static_assert(std::size(wave) == BANGER_WAVE_ACTIONS);

// The span only points at a label table and carries its length, so nothing is copied. The tables
// are constants of the whole program and outlive every use.
struct Family {
    const char* label;
    std::span<const char* const> actions; // empty: the action is not used (Alarm)
};
// The position of a row is the family number kept in bangers_type, so rows must not be reordered.
// More rows than NB_BANGER_FAMILIES do not compile, but fewer do, and the rows left out would have
// a null label.
constexpr Family families[NB_BANGER_FAMILIES] = {
    {"-", {}},
    {"Faders", faders},
    {"Send Midi", send_midi},
    {"Windows", windows},
    {"Alarm", {}},
    {"AudioPlayers", audio},
    {"Sequences", sequences},
    {"Chasers", chasers},
    {"MiniFaders", minifaders},
    {"Remoxa", remote},
    {"Chrono", chrono},
    {"SetChannel", set_channel},
    {"SetBanger", set_banger},
    {"MidiMute", midi_mute},
    {"GridPlayer", gridplayer},
    {"Hardware", hardware},
    {"Emulate Kbd", keyboard},
    {"Draw", draw},
    {"Echo", echo},
    {"Wave", wave},
};
// Must match the position of the "Alarm" row in families; constrain_banger_param tests the same
// number 4.
constexpr int ALARM = 4;
// Each public function calls this before it indexes families, as the number may come from stored
// data.
bool family(int f) { return f >= 0 && f < NB_BANGER_FAMILIES; }
} // namespace

// constrain_banger_param sets an action above this value back to 0. For Chrono, three labels give
// 2, so action 2 stays and action 3 becomes 0.
int banger_family_highest_action(int f) {
    if (!family(f)) return 0;
    // A caller must treat -1 as a case of its own: in a plain "action > highest" test even action
    // 0 would be too high. constrain_banger_param handles Alarm before it asks.
    if (f == ALARM) return -1; // not bounded: the action is not used
    // Family 0 has an empty table, and size minus one would give -1, the value that means not
    // bounded. It answers 0 instead, so its action is held at 0.
    return f == 0 ? 0 : static_cast<int>(families[f].actions.size()) - 1;
}

const char* banger_family_label(int f) { return family(f) ? families[f].label : "-"; }

// "-" for family 0 and for a number outside the tables (a show file can hold one).
const char* banger_action_label(int f, int action) {
    // The family is tested first because the size is read from its row. The size is cast to int to
    // keep the comparison signed. Alarm has size 0, so each of its actions gives "-".
    if (!family(f) || action < 0 || action >= static_cast<int>(families[f].actions.size())) return "-";
    return families[f].actions[action];
}
