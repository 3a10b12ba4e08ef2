#pragma once
// The text settings files: the installation files of user/ and the per-show text files, the
// indexes packed with the show and the user colour profile. Each reader and writer writes one
// line of the save/load report at idf and leaves idf for its caller to advance. The Save_ writers
// of user/ return 0, or -1 when the file did not reach the disk (told in the log and on stderr).
#include <string>

// Installation files (user/ of the program folder).
int load_onstart_config();
int Save_onstart_Config();
int load_screen_config();
int Save_Screen_Config();
int load_core_config();
int Save_Core_Config();
int Load_setup_conf();
int Save_setup_conf();
int Load_Launchpad_RetroLight();
int Save_Launchpad_RetroLight();
std::string render_launchpad_lighting(); // the text Save_Launchpad_RetroLight writes
int load_show_coming_from();
int write_show_coming_from();
int load_network_conf();
int save_network_settings();
int load_remoxa_pictures_conf(); // remoxa_pictures.txt: the remote's picture folder
int save_remoxa_pictures_conf();

// Per-show text files, in the given show folder: each a step of the show file table.
struct text_file_step;
extern const text_file_step arduino_text;     // arduino.txt
extern const text_file_step draw_states_text; // draw_presets_states.txt
int Load_Window_Conf(const std::string& folder);

// Indexes: packs the live options into index_report_customs (before the save writes indexs.omx)
// and unpacks them with their limits and follow-ups (every load, and once at start-up).
int write_indexes();
void write_indexes_for_save();
int load_indexes();
int process_assign_to_core(int core); // binds the program to processor core 1..8

// The end of a load with the audio part: the players reopen the files of their folder indexes.
void load_audio_players_after_show();

// User colour profile: reads user_color_profile.omx of the folder and rebuilds the live colours.
int Load_User_Profile(const std::string& folder);
