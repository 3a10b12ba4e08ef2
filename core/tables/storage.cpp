/*
 * Holds the start-up state of the show storage: which parts are chosen, the folder names, the
 * packed records, and the choices of the save and configuration windows. There are no functions
 * here; the code that saves, loads or paints reads and writes these variables through the header.
 * All of them are unlocked globals. The array sizes come from the header's declarations, so a size
 * changed on one side alone doesn't compile.
 */
#include "core/tables/storage.h"

bool specify_who_to_save_load[NB_SAVE_FLAGS] = {};
// Paired with ShowPart by position only: entry 23, "Remoxa", is part_remote. The compiler accepts
// two swapped labels, and a missing one would leave a null pointer at the end, so change the enum
// and this list together.
const char* const show_part_label[NB_SHOW_PARTS] = {"MEMORIES",
                                                    "Mem.Times",
                                                    "Mem.Links",
                                                    "Mem.Bangers",
                                                    "Mem.Man.Ratio",
                                                    "Ch.List&Views",
                                                    "Ch.DirectCH",
                                                    "Ch.Freeze/Excl.",
                                                    "Patch.Circuits",
                                                    "Patch.LTP/HTP",
                                                    "Patch.Curves",
                                                    "BANGER",
                                                    "FADERS.Content",
                                                    "Faders.LFO/Times",
                                                    "Faders.Curves",
                                                    "MINIF.Prsts/Lcks",
                                                    "CHASERS",
                                                    "MIDI.Affectation",
                                                    "Midi.Cheat",
                                                    "TRICHROMY",
                                                    "VIDEO-TRACKING",
                                                    "ARDUINO",
                                                    "AUDIO.Conf",
                                                    "Remoxa",
                                                    "Windows",
                                                    "ColorProfile",
                                                    "Keyboard.conf",
                                                    "Indexes",
                                                    "MOVER",
                                                    "GRID",
                                                    "GridPl1.CueList",
                                                    "Light Plot",
                                                    "DRAW",
                                                    "ECHO",
                                                    "WAVE",
                                                    "Save Presets"};

// The show path is built by plain joining, so each folder piece carries its own closing slash:
// saves/ and last_save/ give saves/last_save/.
char rep_saves[16] = "saves/";
// The closing slash and the ending zero count in the 64 bytes.
char nomduspectacle[SHOW_NAME_SIZE] = "last_save/";
char rep[1024] = "";
char savefile_name[72] = "";
char my_show_is_coming_from[128] = "default";
char tmp_time[32] = "";
const char* const ombrelux_version = "Ombrelux 0.1";

// 128 ints make the 512 bytes that the header asserts.
int index_report_customs[index_size] = {};
// Three floats a colour and no alpha: 12 x 3 x 4 bytes give the 144 asserted in the header.
float couleurs_user[12][3] = {};
int windows_position[index_pos_fenetre_size] = {};
bool preset_specify_who_to_save_load[80][4] = {};
bool specify_who_to_save_PDF[save_pdf_size] = {};

bool index_menu_save = false;
bool index_save_global_is = false;
bool index_save_mode_export_or_binary = false;
int index_export_choice = 0;
char importfile_name[IMPORT_FILE_NAME_SIZE] = "";
bool isASCII = false, isPdf = false, isMorv = false, isAlq = false;
char string_typeexport_view[IMPORT_FILE_NAME_SIZE] = "";
// Zero-filled, so each row reads as an empty string until a folder is listed.
char list_import_files[NB_LISTED_FILES][LISTED_FILE_NAME_SIZE] = {};
int line_import = 0, importfile_selected = 0;
bool enable_export = false, enable_import = false;
// Has its own first line and selection, so scrolling one browser leaves the other where it was.
char list_save_files[NB_LISTED_FILES][LISTED_FILE_NAME_SIZE] = {};
int line_save = 0, savefile_selected = 0;
bool index_do_export = false, index_do_import = false, index_do_saveshow = false, index_do_loadshow = false,
     index_wizard_do_reload_from_disk = false;
int adapater_is_selected = 0;

// One page flag starts true while config_page_is starts at 0, outside its 1..7, as no page has
// been shown yet.
bool index_show_config_window = false, index_config_dmx = true, index_config_midi = false,
     index_config_network = false, index_setup_gfx = false, index_config_arduino = false,
     index_config_general = false, index_config_core = false;
int config_page_is = 0;
bool index_allow_multicore = false;
int core_to_assign = 0;

int expert_mode = 0;
int default_step_level = 1;
int check_channel_level = 255;
int wheellevel_absolutemode = 0;
int automatic_time_for_save = 10;
int index_fullscreen = 0;
int largeur_ecran = 1368, hauteur_ecran = 800;
int posX_mainwindow = 0, posY_mainwindow = 0;
