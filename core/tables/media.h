#pragma once
// State of the four audio players, their folder and cue points, and of the camera trackers:
// regions of the video presets, filter settings and the tracker output read by docks of kind 4.
// The player and camera device objects are the platform layer's (platform/audio, platform/video).
#include <atomic>

#include "core/tables/core.h" // NB_CHANNEL_ROWS

// ---- Audio players (index 0..3, shown 1..4) ----
constexpr int NB_AUDIO_PLAYERS = 4;
constexpr int AUDIO_NAME_SIZE = 72;
constexpr int AUDIO_FOLDER_NAME_SIZE = 25; // 24 characters and a terminator
constexpr int AUDIO_FOLDER_ENTRIES = 128;  // entry 0 always empty
constexpr int AUDIO_RATE = 44100;          // frames per second for display, whatever the file
constexpr int AUDIO_DEVICE_NAME_SIZE = 256;

extern bool player_ignited[NB_AUDIO_PLAYERS];
extern bool player_is_playing[NB_AUDIO_PLAYERS];
extern bool player_is_onloop[NB_AUDIO_PLAYERS];
extern bool player_is_onloopCue[NB_AUDIO_PLAYERS];
extern int player_niveauson[NB_AUDIO_PLAYERS];         // volume 0..127, 127
extern int player_pan[NB_AUDIO_PLAYERS];               // 0..127, 64 centre
extern int player_pitch[NB_AUDIO_PLAYERS];             // 0..127, 64 normal speed
extern int length_of_file_in_player[NB_AUDIO_PLAYERS]; // sample frames
extern int position_of_file_in_player[NB_AUDIO_PLAYERS];
extern int player_seek_position[NB_AUDIO_PLAYERS];     // cue in
extern int player_loop_out_position[NB_AUDIO_PLAYERS]; // cue out
extern bool audio_autoload[NB_AUDIO_PLAYERS];
extern bool audio_autopause[NB_AUDIO_PLAYERS];
extern int player_has_file_coming_from_pos[NB_AUDIO_PLAYERS]; // folder index of the file; show
extern char sound_files[NB_AUDIO_PLAYERS][AUDIO_NAME_SIZE];
extern float show_player_niveauson[NB_AUDIO_PLAYERS];
extern float show_pan_value[NB_AUDIO_PLAYERS];
extern float show_pitch_value[NB_AUDIO_PLAYERS];
extern int player_position_on_save[NB_AUDIO_PLAYERS]; // show
extern bool audio_do_load_midi_prev_file[NB_AUDIO_PLAYERS];
extern bool audio_do_load_midi_next_file[NB_AUDIO_PLAYERS];
extern int audio_rate[NB_AUDIO_PLAYERS]; // 44100

static_assert(sizeof(player_has_file_coming_from_pos) == 16);
static_assert(sizeof(player_position_on_save) == 16);
static_assert(sizeof(audio_autoload) + sizeof(audio_autopause) == 8); // the packed autoload/pause record

extern std::atomic<bool> index_loading_a_sound_file; // a file open runs: the dock control keeps off
extern int index_preloaded_sounds;                   // 1

extern char audio_folder[AUDIO_FOLDER_NAME_SIZE]; // "demo"
extern char list_audio_files[AUDIO_FOLDER_ENTRIES][AUDIO_NAME_SIZE];
extern int audio_number_total_in_folder;                      // 0..127
extern int audiofile_cue_in_out_pos[AUDIO_FOLDER_ENTRIES][2]; // cue in, cue out per folder entry
extern int audiofile_selected;
extern char audiofile_name[AUDIO_NAME_SIZE];
extern char audio_device_name[AUDIO_DEVICE_NAME_SIZE];

// Audio window.
extern int index_nbre_players_visibles; // 1..4, 2
extern int line_audio;                  // 0..103
extern bool index_edit_audio;
extern bool midi_show_flash_seektouch[NB_AUDIO_PLAYERS];
extern bool midi_show_flash_backwardtouch[NB_AUDIO_PLAYERS];
extern bool midi_show_flash_forwardtouch[NB_AUDIO_PLAYERS];
extern bool midi_show_flash_cueIntouch[NB_AUDIO_PLAYERS];
extern bool midi_show_flash_cueOuttouch[NB_AUDIO_PLAYERS];
extern bool midi_show_flash_cueSeektouch[NB_AUDIO_PLAYERS];
// The players' display strings (string_niveauson, time_is_for_filePos...) are in ui/display_strings.h.
extern bool index_do_ask_call_audio_folder; // confirmation request to change the audio folder

// ---- Camera and trackers: 6 video presets of 12 regions ----
constexpr int NB_VIDEO_PRESETS = 6;
constexpr int NB_TRACKING_REGIONS = 12;
constexpr int TRACKING_CHANNELS = 512; // index = channel number; 0 holds none, 512 has no entry
constexpr int NB_CAMERA_MODES = 8;
constexpr int CAMERA_MODE_FIELDS = 16;

extern int camera_size_array[4]; // 320 x 240, 640 x 480
extern int camera_size_settings_is;
extern int video_size_x, video_size_y; // 320 x 200 until a camera opens
extern int fps_video_rate;             // 30
extern std::atomic<bool> camera_is_on;
extern std::atomic<bool> manipulating_camera; // a size change runs: capture and output pause
extern int camera_on_open;

extern int flip_image;      // 1
extern int threshold_on;    // 1
extern int threshold_level; // 65
extern int blur_on;
extern int div_facteur; // 1
extern int erode_mode, erode_level;
extern int ocv_calcul_mode; // 0 divided by background, 1 none, 2 absolute difference
extern char string_ocv_mode[8];
extern int camera_modes_and_settings[NB_CAMERA_MODES][CAMERA_MODE_FIELDS]; // show

extern int tracking_coordonates[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS][4]; // x, y, width, height; show
extern bool tracking_spaces_on_off[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS]; // show
extern bool tracking_contents[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS][TRACKING_CHANNELS]; // show
extern int tracking_dock_selected;
extern float tracker_target_val[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS];
extern float tracker_val[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS];
extern int tracker_level[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS];
extern int index_decay_tracker;             // 0..127, 10
extern float tracker_decay_constant;        // index_decay_tracker / 127; 1.0 until computed
extern float tracker_dt;                    // 1.0
extern int buffer_tracker[NB_CHANNEL_ROWS]; // tracker output by channel

static_assert(sizeof(tracking_contents) == 36864);
static_assert(sizeof(tracking_coordonates) == 1152);
static_assert(sizeof(tracking_spaces_on_off) == 72);
static_assert(sizeof(camera_modes_and_settings) == 512);

// Video window.
extern bool edit_tracker, move_tracker, tracker_clearmode; // SIZE, MOVE, CLEAR: at most one on
extern int tracker_to_edit;
extern bool ocvfilter_is_on;
extern int frame_video_x, frame_video_y; // the picture's frame: its size above 320 x 240, else 345 x 240
extern char string_tracker_edited_dat[48];
extern bool index_do_affect_roi, index_do_clear_my_roi,
    index_do_clear_my_video_preset; // confirmation requests
extern int dock_roi_selected;
extern int tracking_dock_to_clean;

// ---- Reset of the show parts held here ----
void set_to_default_this_tracker(int preset);       // the 12 regions at their default places
void set_to_default_my_roi(int preset, int region); // default place and size, channels cleared
void reset_video_tracking_tables();                 // show part 20
void reset_audio_tables();                          // show part 22
