// Rows of the show file table for video tracking and the audio players, with audio_conf.txt.
#include "storage/show/show_rows.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "core/report.h"
#include "core/text_format.h"
#include "storage/show/show_folder.h"
#include <cstring>

using namespace show_rows;

namespace {
// ---- audio_conf.txt: the audio folder of the show, one folder name inside audio/ ----
std::string render_audio_conf() { return std::string("#arguments: audiofolder\n") + audio_folder + "\n"; }

void load_audio_conf(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "audio_conf.txt");
    if (!f) {
        report_printf(true, "Error on opening audio_conf.txt");
        return;
    }
    report_printf(false, "audio_conf.txt opened");
    settings_reader r(f);
    if (r.comment_line())
        report_printf(false, "audio_conf.txt readed");
    else
        report_printf(true, "Error on reading audio_conf.txt");
    char name[sizeof audio_folder] = "";
    r.token(name, sizeof name);
    fclose(f);
    if (name_is_one_folder_entry(name, sizeof name))
        memcpy(audio_folder, name, sizeof audio_folder);
    else
        report_printf(true, "audio_conf.txt: audio folder %s refused", name);
}

const text_file_step audio_conf_text = {render_audio_conf, "Saved audio_conf.txt", "Error on audio_conf.txt",
                                        load_audio_conf};

bool autoload_record[8];
void pack_autoload() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        autoload_record[p] = audio_autoload[p];
        autoload_record[4 + p] = audio_autopause[p];
    }
}
void unpack_autoload() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        audio_autoload[p] = autoload_record[p];
        audio_autopause[p] = autoload_record[4 + p];
    }
}
void pack_positions() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) player_position_on_save[p] = position_of_file_in_player[p];
}

void after_video(const load_outcome&) { refresh_ocv_settings(); }

const show_step rows[] = {
    // part 20, video tracking
    ROW(part_video, "video_channels.omx", tracking_contents, B, 36864, boolean),
    ROW(part_video, "video_xy.omx", tracking_coordonates, I, 288, int32),
    ROW(part_video, "video_spaces_on.omx", tracking_spaces_on_off, B, 72, boolean),
    after(ROW(part_video, "camera_modes.omx", camera_modes_and_settings, I, 128, int32), after_video),
    // part 22, audio players: the folder is read first, written last
    text_step(part_audio, "audio_conf.txt", &audio_conf_text, step_when::load_only),
    with(ROW(part_audio, "audio_autoloadpause.omx", autoload_record, B, 8, boolean), pack_autoload,
         unpack_autoload),
    checked(ROW(part_audio, "audio_filenumber.omx", player_has_file_coming_from_pos, I, 4, int32),
            in_range(0, 127, 0)),
    with(ROW(part_audio, "audio_plposition.omx", player_position_on_save, I, 4, int32), pack_positions,
         nullptr),
    text_step(part_audio, "audio_conf.txt", &audio_conf_text, step_when::save_only),
};
} // namespace

extern const show_row_list media_show_rows = {rows, sizeof rows / sizeof rows[0]};

// The end of a load with the audio part: the folder listed again, its cues read, and each
// player given the file of its folder index.
void load_audio_players_after_show() {
    scan_audiofolder();
    Load_audiofiles_cues();
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        int index = player_has_file_coming_from_pos[p];
        if (index < 0 || index > 127) continue;
        audiofile_selected = index;
        snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[index]);
        if (audiofile_name[0]) AffectSoundFile(p);
    }
}
