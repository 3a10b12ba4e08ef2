#pragma once
// Names that several subsystems share: the channel bounds, the window ids and the MIDI control
// ids read by more than one file. One name per value: add a name here rather than a second
// constant in a .cpp. Plain constants, safe to read from any thread.

// ---- Channels: rows 1..512; row 0 is no channel, row 513 the spare ----
constexpr int LAST_CHANNEL = 512;
constexpr int SPARE_CHANNEL_ROW = 513;
constexpr bool is_channel(int ch) { return ch >= 1 && ch <= LAST_CHANNEL; }

// ---- Window ids (the window stack, focus and shown flags use them) ----
constexpr int WINDOW_SAVE_REPORT = 900;
constexpr int WINDOW_DRAW = 901;
constexpr int WINDOW_COLOUR_MIXER = 902;
constexpr int WINDOW_NUMERIC_PAD = 903;
constexpr int WINDOW_VIDEO = 904;
constexpr int WINDOW_ARTPOLL_REPLIES = 905;
constexpr int WINDOW_FADERS = 906;
constexpr int WINDOW_PATCH = 907;
constexpr int WINDOW_TIME = 908;
constexpr int WINDOW_SEQUENCE = 909;
constexpr int WINDOW_WAVE = 910;
constexpr int WINDOW_CONFIRM = 911;
constexpr int WINDOW_PLAN = 912;
constexpr int WINDOW_ECHO = 913;
constexpr int WINDOW_FIXTURE_LIST = 914;
constexpr int WINDOW_SAVE = 915;
constexpr int WINDOW_MAIN_MENU = 916;
constexpr int WINDOW_BANGERS = 917;
constexpr int WINDOW_ALARM = 918;
constexpr int WINDOW_AUDIO = 919;
constexpr int WINDOW_CONFIG = 920;
constexpr int WINDOW_WIZARD = 921;
constexpr int WINDOW_MINIFADERS = 922;
constexpr int WINDOW_CHASERS = 923;
constexpr int WINDOW_MOVER = 924;
constexpr int WINDOW_REMOTE_BUILDER = 925;
constexpr int WINDOW_GRIDS = 926;
constexpr int WINDOW_TEMPLATE = 927;
constexpr int FIRST_WINDOW_ID = WINDOW_SAVE_REPORT;
constexpr int LAST_WINDOW_ID = WINDOW_TEMPLATE;

// ---- MIDI control ids (index into miditable, midi_levels, midi_send_out) ----
// Per-fader families start at their first id and add the fader 0..47.
constexpr int MIDI_FADER_LEVEL_FIRST = 0;
constexpr int MIDI_FADER_LFO_SPEED_FIRST = 196;
constexpr int MIDI_DAMPER_DECAY_FIRST = 1960;
constexpr int MIDI_DAMPER_DT_FIRST = 2056;
constexpr int MIDI_FADER_DOCK_DOWN_FIRST = 48, MIDI_FADER_DOCK_UP_FIRST = 96;
constexpr int MIDI_FADER_LOCK_FIRST = 146;
constexpr int MIDI_FADER_RISE_FIRST = 245, MIDI_FADER_FALL_FIRST = 294, MIDI_FADER_SAW_FIRST = 343;
constexpr int MIDI_FADER_PREVIOUS_DOCK_FIRST = 392, MIDI_FADER_NEXT_DOCK_FIRST = 441;
constexpr int MIDI_FADER_PING_PONG_FIRST = 499;
constexpr int MIDI_FADER_CALL_FIRST = 556;
constexpr int MIDI_FADER_STOP_POS_FIRST = 685;
constexpr int MIDI_FADER_LOOP_DOCK_FIRST = 802, MIDI_FADER_LOOP_ALL_FIRST = 851;
constexpr int MIDI_FADER_BLEND_FIRST = 1543;
constexpr int MIDI_DAMPER_ON_FIRST = 1912, MIDI_DAMPER_MODE_FIRST = 2008;
constexpr int MIDI_ALL_AT_ZERO_FIRST = 548; // 548..555, commands 0..7
constexpr int MIDI_LOCK_PRESET_FIRST = 605; // 605..612, lock presets 1..8
constexpr int MIDI_FADERS_MIDI_OUT = 1593;  // MIDI out of every fader
// The faders window: 767 scrolls the strip, 1627 moves the window up and down.
constexpr int MIDI_FADER_SPACE_SCROLL = 767, MIDI_FADER_SPACE_TOP = 1627;

// The cue list.
constexpr int MIDI_STAGE_MASTER = 491;  // X1
constexpr int MIDI_PRESET_MASTER = 492; // X2
constexpr int MIDI_CUELIST_SPEED = 493;
constexpr int MIDI_GO_BACK = 494;
constexpr int MIDI_GO = 495;
constexpr int MIDI_DOUBLE_GO = 496;
constexpr int MIDI_AUTO_RESET = 1591;

constexpr int MIDI_COLOUR_WHEEL = 497;
constexpr int MIDI_TRACKING_DECAY_WHEEL = 498;
constexpr int MIDI_COLOUR_PRESET_FIRST = 949; // 949..956, colour presets 1..8

// The minifaders panel: the current minifader, the selection, the group commands and presets.
constexpr int MIDI_MINIFADERS_SELECT_ALL = 145;
constexpr int MIDI_MINIFADER_PREVIOUS = 774, MIDI_MINIFADER_NEXT = 775;
constexpr int MIDI_MINIFADER_SELECT = 776, MIDI_MINIFADERS_UNSELECT = 777;
constexpr int MIDI_MINIFADERS_FLASH = 778;       // command k (1..14) is 778 + k
constexpr int MIDI_MINIFADER_PRESET_FIRST = 794; // 794..801, presets 1..8
constexpr int MIDI_MINIFADERS_LAST = 801;

// What the played dock of fader f holds (chaser, grid player, audio player): f + these.
constexpr int MIDI_FADER_PLAY_FIRST = 1115;
constexpr int MIDI_FADER_SEEK_FIRST = 1164;
constexpr int MIDI_FADER_LOOP_FIRST = 1213;
constexpr int MIDI_FADER_AUTOLAUNCH_FIRST = 1278;

// The audio players: each family starts at player 0 and adds the player 0..3.
constexpr int MIDI_AUDIO_VOLUME_FIRST = 616;
constexpr int MIDI_AUDIO_PAN_FIRST = 620;
constexpr int MIDI_AUDIO_PITCH_FIRST = 624;
constexpr int MIDI_AUDIO_PLAY_FIRST = 628;
constexpr int MIDI_AUDIO_SEEK_START_FIRST = 632;
constexpr int MIDI_AUDIO_LOOP_FIRST = 636;
constexpr int MIDI_AUDIO_BACKWARD_FIRST = 640;
constexpr int MIDI_AUDIO_FORWARD_FIRST = 644;
constexpr int MIDI_AUDIO_CUE_IN_FIRST = 648;
constexpr int MIDI_AUDIO_CUE_OUT_FIRST = 652;
constexpr int MIDI_AUDIO_CUE_LOOP_FIRST = 656;
constexpr int MIDI_AUDIO_SEEK_CUE_FIRST = 660;
constexpr int MIDI_AUDIO_AUTOLOAD_FIRST = 1800;
constexpr int MIDI_AUDIO_AUTOPAUSE_FIRST = 1805;
constexpr int MIDI_AUDIO_LOAD_FIRST = 1809;
constexpr int MIDI_AUDIO_PREVIOUS_FIRST = 1813;
constexpr int MIDI_AUDIO_NEXT_FIRST = 1817;
constexpr int MIDI_AUDIO_SEEK_END_FIRST = 1821;
// The video window: regions 1..12 and presets 1..5.
constexpr int MIDI_VIDEO_REGION_FIRST = 957;
constexpr int MIDI_VIDEO_PRESET_FIRST = 969;
// The wave window's damper decay, time step and mode, and its cursor.
constexpr int MIDI_WAVE_DECAY = 2114, MIDI_WAVE_DT = 2115, MIDI_WAVE_MODE = 2116, MIDI_WAVE_CURSOR = 2117;
// The bangers: "Bang it !", the solo keys of events 1..6, the banger shown minus and plus, and
// the launch grid, 1343 + row.
constexpr int MIDI_BANG_IT = 734, MIDI_BANG_SOLO_FIRST = 735, MIDI_BANG_SOLO_LAST = 740;
constexpr int MIDI_BANGER_MINUS = 741, MIDI_BANGER_PLUS = 742, MIDI_BANGER_FIRST = 1343;
constexpr int MIDI_GRAND_MASTER = 615;
constexpr int MIDI_MUTE = 1277;

// The chasers: controls of the selected chaser and the Launchpad view of its steps.
constexpr int MIDI_CHASER_FIRST = 974;
constexpr int MIDI_CHASER_PREVIOUS = 974, MIDI_CHASER_NEXT = 975;
constexpr int MIDI_CHASER_VIEW_UP = 976, MIDI_CHASER_VIEW_DOWN = 977;
constexpr int MIDI_CHASER_PLAY = 978, MIDI_CHASER_SEEK = 979, MIDI_CHASER_LOOP = 980;
constexpr int MIDI_CHASER_FORWARD = 981, MIDI_CHASER_BACKWARD = 982, MIDI_CHASER_PINGPONG = 983;
constexpr int MIDI_CHASER_ALL_ON = 984, MIDI_CHASER_INVERSE = 985, MIDI_CHASER_ALL_OFF = 986;
constexpr int MIDI_CHASER_PRESET = 987;   // 987..990, presets 1..4
constexpr int MIDI_CHASER_OPERATOR = 991; // 991 fade in, 992 stay, 993 fade out
constexpr int MIDI_CHASER_TIME_MODE = 994;
constexpr int MIDI_CHASER_BEGIN = 995, MIDI_CHASER_END = 996, MIDI_CHASER_TIMELINE = 997;
constexpr int MIDI_CHASER_TRACK_ON = 998;     // 998..1021, tracks 1..24
constexpr int MIDI_CHASER_TRACK_LEVEL = 1023; // 1023..1046
constexpr int MIDI_CHASER_PADS = 1048;        // 1048..1111: 8 rows of 8 pads
constexpr int MIDI_CHASER_PAD_MINUS = 1113, MIDI_CHASER_PAD_PLUS = 1114;
constexpr int MIDI_CHASER_LAST = 1114;

// Grid player 1 as the sequence window embeds it.
constexpr int MIDI_GRIDPLAYER1_GRID_MINUS = 1476, MIDI_GRIDPLAYER1_GRID_PLUS = 1480;
constexpr int MIDI_GRIDPLAYER1_SPEED = 1508;
constexpr int MIDI_GRIDPLAYER1_SPEED_IS_CUELIST = 1540;
// The grid players window: each id is grid player 1's, player p adds p (four players).
constexpr int MIDI_GRIDPLAYER1_VIEW = 1472;
constexpr int MIDI_GRIDPLAYER1_STEP_MINUS = 1484, MIDI_GRIDPLAYER1_STEP_PLUS = 1488;
constexpr int MIDI_GRIDPLAYER1_PLAY = 1492, MIDI_GRIDPLAYER1_SEEK = 1496, MIDI_GRIDPLAYER1_AUTOSTOP = 1500;
constexpr int MIDI_GRIDPLAYER1_SLAVE = 1504;
constexpr int MIDI_GRIDPLAYER1_GOTO_MODE = 1512; // then Count, SeekStep, StopPlay, 4 apart
constexpr int MIDI_GRIDPLAYER1_CALL_GRID = 1528, MIDI_GRIDPLAYER1_CALL_STEP = 1532;
constexpr int MIDI_GRIDPLAYER1_CALL_STEP_X7 = 1536;
