/*
 * Gives the audio player, camera and tracker tables their starting values and puts parts of them
 * back on a reset. The tracker resets run from large to small: reset_video_tracking_tables goes
 * through the presets, set_to_default_this_tracker through the regions of one, and
 * set_to_default_my_roi computes each place. Default places are not zero, so a constant at the end
 * of the file fills them during static initialisation, while the other tables rely on their
 * initialisers. No function here takes a lock.
 */
#include "core/tables/media.h"

#include <algorithm>
#include <cstring>

bool player_ignited[NB_AUDIO_PLAYERS] = {};
bool player_is_playing[NB_AUDIO_PLAYERS] = {};
bool player_is_onloop[NB_AUDIO_PLAYERS] = {};
bool player_is_onloopCue[NB_AUDIO_PLAYERS] = {};
// One value per player is written out here and for pan, pitch and rate: if NB_AUDIO_PLAYERS grew,
// the added players would start at 0, since C++ zero-fills missing initialisers.
int player_niveauson[NB_AUDIO_PLAYERS] = {127, 127, 127, 127};
int player_pan[NB_AUDIO_PLAYERS] = {64, 64, 64, 64};
int player_pitch[NB_AUDIO_PLAYERS] = {64, 64, 64, 64};
int length_of_file_in_player[NB_AUDIO_PLAYERS] = {};
int position_of_file_in_player[NB_AUDIO_PLAYERS] = {};
int player_seek_position[NB_AUDIO_PLAYERS] = {};
int player_loop_out_position[NB_AUDIO_PLAYERS] = {};
bool audio_autoload[NB_AUDIO_PLAYERS] = {};
bool audio_autopause[NB_AUDIO_PLAYERS] = {};
int player_has_file_coming_from_pos[NB_AUDIO_PLAYERS] = {};
char sound_files[NB_AUDIO_PLAYERS][AUDIO_NAME_SIZE] = {};
float show_player_niveauson[NB_AUDIO_PLAYERS] = {};
float show_pan_value[NB_AUDIO_PLAYERS] = {};
float show_pitch_value[NB_AUDIO_PLAYERS] = {};
int player_position_on_save[NB_AUDIO_PLAYERS] = {};
bool audio_do_load_midi_prev_file[NB_AUDIO_PLAYERS] = {};
bool audio_do_load_midi_next_file[NB_AUDIO_PLAYERS] = {};
int audio_rate[NB_AUDIO_PLAYERS] = {AUDIO_RATE, AUDIO_RATE, AUDIO_RATE, AUDIO_RATE};

std::atomic<bool> index_loading_a_sound_file{false};
int index_preloaded_sounds = 1;

char audio_folder[AUDIO_FOLDER_NAME_SIZE] = "demo";
char list_audio_files[AUDIO_FOLDER_ENTRIES][AUDIO_NAME_SIZE] = {};
int audio_number_total_in_folder = 0;
int audiofile_cue_in_out_pos[AUDIO_FOLDER_ENTRIES][2] = {};
int audiofile_selected = 0;
char audiofile_name[AUDIO_NAME_SIZE] = "";
char audio_device_name[AUDIO_DEVICE_NAME_SIZE] = "";

int index_nbre_players_visibles = 2;
int line_audio = 0;
bool index_edit_audio = false;
bool midi_show_flash_seektouch[NB_AUDIO_PLAYERS] = {};
bool midi_show_flash_backwardtouch[NB_AUDIO_PLAYERS] = {};
bool midi_show_flash_forwardtouch[NB_AUDIO_PLAYERS] = {};
bool midi_show_flash_cueIntouch[NB_AUDIO_PLAYERS] = {};
bool midi_show_flash_cueOuttouch[NB_AUDIO_PLAYERS] = {};
bool midi_show_flash_cueSeektouch[NB_AUDIO_PLAYERS] = {};
bool index_do_ask_call_audio_folder = false;

int camera_size_array[4] = {320, 240, 640, 480};
int camera_size_settings_is = 0;
int video_size_x = 320, video_size_y = 200;
int fps_video_rate = 30;
std::atomic<bool> camera_is_on{false};
std::atomic<bool> manipulating_camera{false};
int camera_on_open = 0;

int flip_image = 1;
int threshold_on = 1;
int threshold_level = 65;
int blur_on = 0;
int div_facteur = 1;
int erode_mode = 0, erode_level = 0;
int ocv_calcul_mode = 1;
// Matches ocv_calcul_mode 1. The array takes seven characters and a terminator.
char string_ocv_mode[8] = " NONE";
int camera_modes_and_settings[NB_CAMERA_MODES][CAMERA_MODE_FIELDS] = {};

// All zero until media_tables_started runs, which gives every region its place and size.
int tracking_coordonates[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS][4];
bool tracking_spaces_on_off[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS] = {};
bool tracking_contents[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS][TRACKING_CHANNELS] = {};
int tracking_dock_selected = 0;
float tracker_target_val[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS] = {};
float tracker_val[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS] = {};
int tracker_level[NB_VIDEO_PRESETS][NB_TRACKING_REGIONS] = {};
int index_decay_tracker = 10;
float tracker_decay_constant = 1.0f;
float tracker_dt = 1.0f;
int buffer_tracker[NB_CHANNEL_ROWS] = {};

bool edit_tracker = false, move_tracker = false, tracker_clearmode = false;
int tracker_to_edit = 0;
bool ocvfilter_is_on = false;
int frame_video_x = 345, frame_video_y = 240;
char string_tracker_edited_dat[48] = "";
bool index_do_affect_roi = false, index_do_clear_my_roi = false, index_do_clear_my_video_preset = false;
int dock_roi_selected = 0;
int tracking_dock_to_clean = 0;

constexpr int DEFAULT_REGION_SIZE = 25;

// Region 8 shows the layout: column 8 % 6 = 2, so x = 25 + 40 * 2 = 105, and as it is not below 6
// it falls in the second row, y = 150. A 25-pixel square every 40 pixels leaves a gap of 15. An
// index out of range changes nothing.
void set_to_default_my_roi(int preset, int region) {
    if (preset < 0 || preset >= NB_VIDEO_PRESETS || region < 0 || region >= NB_TRACKING_REGIONS) return;
    // Two rows of six regions, 40 pixels apart.
    const int column = region % 6;
    int* roi = tracking_coordonates[preset][region];
    roi[0] = 25 + 40 * column;
    roi[1] = region < 6 ? 100 : 150;
    roi[2] = roi[3] = DEFAULT_REGION_SIZE;
    // Starts at 1 because entry 0 stands for no channel.
    for (int c = 1; c < TRACKING_CHANNELS; c++) tracking_contents[preset][region][c] = false;
}

void set_to_default_this_tracker(int preset) {
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) set_to_default_my_roi(preset, r);
}

// Also empties the channel lists, through set_to_default_my_roi. Of the camera and filter settings
// only ocv_calcul_mode goes back to its start; threshold, blur, erosion and picture size keep
// their values.
void reset_video_tracking_tables() {
    ocv_calcul_mode = 1;
    tracking_dock_selected = 0;
    tracker_clearmode = false;
    for (int p = 0; p < NB_VIDEO_PRESETS; p++) {
        set_to_default_this_tracker(p);
        for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
            tracker_level[p][r] = 0;
            tracking_spaces_on_off[p][r] = false;
        }
    }
}

// Volume, pan, pitch, cue points and the list of files in the folder are left as they are, so a
// caller who wants those changed must do it separately.
void reset_audio_tables() {
    std::strcpy(audio_folder, "demo");
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        audio_autoload[p] = false;
        audio_autopause[p] = false;
        player_has_file_coming_from_pos[p] = 0;
        player_position_on_save[p] = 0;
    }
}

namespace {
// Nobody reads this constant: its initialiser is there to run the lambda. It fills only the
// regions, since levels and on/off flags already start at zero.
[[maybe_unused]] const bool media_tables_started = [] {
    for (int p = 0; p < NB_VIDEO_PRESETS; p++) set_to_default_this_tracker(p);
    return true;
}();
} // namespace
