#pragma once
// The banger families and the labels of their actions, as the banger window and the PDF export
// show them. Constant tables: any context.

// The number of actions of the families whose actions are rows (commands/banger_rows.h); the
// label tables and the rows are held to it.
inline constexpr int BANGER_FADER_ACTIONS = 42;
inline constexpr int BANGER_SEND_MIDI_ACTIONS = 31;
inline constexpr int BANGER_AUDIO_ACTIONS = 16;
inline constexpr int BANGER_WINDOW_ACTIONS = 19;
inline constexpr int BANGER_SEQUENCE_ACTIONS = 9;
inline constexpr int BANGER_MINIFADER_ACTIONS = 18;
inline constexpr int BANGER_REMOTE_ACTIONS = 5;
inline constexpr int BANGER_CHRONO_ACTIONS = 3;
inline constexpr int BANGER_SET_CHANNEL_ACTIONS = 16;
inline constexpr int BANGER_SET_BANGER_ACTIONS = 4;
inline constexpr int BANGER_MIDI_MUTE_ACTIONS = 10;
inline constexpr int BANGER_HARDWARE_ACTIONS = 4;
inline constexpr int BANGER_ECHO_ACTIONS = 26;
inline constexpr int BANGER_CHASER_ACTIONS = 17;
inline constexpr int BANGER_GRID_PLAYER_ACTIONS = 24;
inline constexpr int BANGER_DRAW_ACTIONS = 11;
inline constexpr int BANGER_WAVE_ACTIONS = 13;

int banger_family_highest_action(int family); // -1 when the family's actions are not bounded
const char* banger_family_label(int family);
// The label of an action as the banger window shows it; "-" outside the family's table.
const char* banger_action_label(int family, int action);
