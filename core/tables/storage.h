#pragma once
// Tables of the show storage: the show-part flags, the show folder names, the packed indexes,
// the user colours and the save presets.
#include <atomic>
#include <cstdint>

constexpr int NB_SAVE_FLAGS = 72; // entries 0..35 are show parts, 36..71 travel with the array
constexpr int NB_SHOW_PARTS = 36;

// The show parts, in the order of the save window.
enum ShowPart : int {
    part_memories = 0,
    part_mem_times,
    part_mem_links,
    part_mem_bangers,
    part_mem_manual,
    part_channel_views,
    part_direct_channels,
    part_freeze,
    part_patch,
    part_patch_ltp,
    part_patch_curves,
    part_bangers,
    part_faders,
    part_faders_lfo,
    part_faders_curves,
    part_minifaders,
    part_chasers,
    part_midi_affect,
    part_midi_cheat,
    part_trichromy,
    part_video,
    part_arduino,
    part_audio,
    part_remote,
    part_windows,
    part_color_profile,
    part_keyboard,
    part_indexes,
    part_mover,
    part_grid,
    part_gridpl1_cues,
    part_plot,
    part_draw,
    part_echo,
    part_wave,
    part_save_presets
};
static_assert(part_save_presets == NB_SHOW_PARTS - 1);

extern bool specify_who_to_save_load[NB_SAVE_FLAGS];
extern const char* const show_part_label[NB_SHOW_PARTS]; // labels of the save window

// Show folder: mondirectory + rep_saves + nomduspectacle.
constexpr int SHOW_NAME_SIZE = 64;          // nomduspectacle holds a name of at most 63 characters
extern char rep_saves[16];                  // "saves/"
extern char nomduspectacle[SHOW_NAME_SIZE]; // "last_save/" except inside save-as and load-by-name
extern char rep[1024];                      // the folder of the last save or load
extern char savefile_name[72];              // name typed in the save window
extern char my_show_is_coming_from[128];
extern char tmp_time[32];                  // "%02uh %02umin %02usec", refreshed by the 10 Hz tick
extern const char* const ombrelux_version; // the line of ombrelux_version.txt

// Indexes file: the console options packed with the show.
constexpr int index_size = 128;
extern int index_report_customs[index_size];
static_assert(sizeof(index_report_customs) == 512);

// User colour profile (theme 5).
constexpr int color_profile_size = 36;
extern float couleurs_user[12][3];
static_assert(sizeof(couleurs_user) == 144);

// The window position record of the screen page.
constexpr int index_pos_fenetre_size = 48;
extern int windows_position[index_pos_fenetre_size];
static_assert(sizeof(windows_position) == 192);

// Personal presets of the save window and the PDF part flags.
constexpr int save_preset_size = 320;
extern bool preset_specify_who_to_save_load[80][4];
static_assert(sizeof(preset_specify_who_to_save_load) == 320);
constexpr int save_pdf_size = 36;
extern bool specify_who_to_save_PDF[save_pdf_size];
static_assert(sizeof(specify_who_to_save_PDF) == 36);

// Save window state.
extern bool index_menu_save;                  // the save window (915) is open
extern bool index_save_global_is;             // all-parts mode of the save window
extern bool index_save_mode_export_or_binary; // tab of the save window: show files or import/export
extern int adapater_is_selected;              // stored with the indexes and restored only

// Import and export of the save window: the chosen kind (0 ASCII, 1 Morvenal, 2 ALQ, 3 PDF),
// the file picked in import_export/ and the kind flags of that file.
extern int index_export_choice;
constexpr int IMPORT_FILE_NAME_SIZE = 72;
extern char importfile_name[IMPORT_FILE_NAME_SIZE];
extern bool isASCII, isPdf, isMorv, isAlq;
extern char string_typeexport_view[IMPORT_FILE_NAME_SIZE];
// The import and export browser: the entries of the folder browsed (127 used), the first line
// shown, the line last clicked, and which of its two buttons the chosen kind allows.
constexpr int NB_LISTED_FILES = 128;
constexpr int LISTED_FILE_NAME_SIZE = 72; // 71 characters and a zero
constexpr int LAST_LISTED_IMPORT = 126;   // entry 127 stays empty
constexpr int LAST_FIRST_LINE = 127;      // the scroll buttons stop there
extern char list_import_files[NB_LISTED_FILES][LISTED_FILE_NAME_SIZE];
extern int line_import, importfile_selected;
extern bool enable_export, enable_import;
// The saves browser: the show folders of saves/.
extern char list_save_files[NB_LISTED_FILES][LISTED_FILE_NAME_SIZE];
extern int line_save, savefile_selected;
// Confirmation requests of the save window and the wizard's reload (commands/confirmation.h).
extern bool index_do_export, index_do_import, index_do_saveshow, index_do_loadshow,
    index_wizard_do_reload_from_disk;

// Configuration window page flags and the last page shown (1..7).
extern bool index_show_config_window, index_config_dmx, index_config_midi, index_config_network,
    index_setup_gfx, index_config_arduino, index_config_general, index_config_core;
extern int config_page_is;
extern bool index_allow_multicore; // bind the program to one processor core
extern int core_to_assign;         // the core to bind to, 1..8

// Settings of the general and screen pages of the configuration window.
extern int expert_mode;                  // confirmations answered at once, edit switches forced on
extern int default_step_level;           // step of the level up and down keys, 1
extern int check_channel_level;          // level of the channel under the channel check, 255
extern int wheellevel_absolutemode;      // level wheel in absolute mode, 0
extern int automatic_time_for_save;      // seconds, 10: stored and restored only
extern int index_fullscreen;             // full screen at the next start
extern int largeur_ecran, hauteur_ecran; // screen area, 1368 x 800
// A stored time in seconds: a day at most, so that its count of ticks stays inside an int.
constexpr float LONGEST_TIME = 86400.0f;
constexpr int SCREEN_SIDE_MIN = 320, SCREEN_SIDE_MAX = 16384; // what config_screens.txt may give
extern int posX_mainwindow, posY_mainwindow;                  // desktop position of the main window
