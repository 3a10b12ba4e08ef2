/*
 * Holds the state that the window frame shares between painters, mouse handling and the show's
 * window record: colours, text renderers, stack and focus, click flags, status texts and window
 * origins. A theme is copied from one of the constant colour series into the live colours, which
 * painters then read. Values crossing threads one at a time are atomic, but the colours and the
 * stack are plain, so nothing here makes a group of them change together. Windows start hidden at
 * fixed origins.
 */
#include "core/tables/ui.h"

// Live colours start in the default theme, so painting before the first theme application
// is still legible.
Rgba CouleurFond{0, 0, 0}, CouleurLigne{1, 1, 1}, CouleurFader{1, 0.4f, 0}, CouleurPatch{1, 0.2f, 0},
    CouleurSurvol{0.8f, 0, 0}, CouleurLevel{0.5f, 0.7f, 0.6f}, CouleurSelection{0.5f, 0, 0.7f},
    CouleurNiveau{0.1f, 0, 0.7f}, CouleurBlind{1, 0, 0}, CouleurLock{0, 0.4f, 0.2f},
    CouleurConfig{0.1f, 0.1f, 0.3f}, CouleurBleuProcedure{0, 0.2f, 0.5f};

// A const at namespace scope is private to its file unless already declared extern, so these need
// the header included above to be visible elsewhere. In the blues the number is the blue part in
// tenths: CouleurBleu8 has 0.8. Red and green stay at 0.1, except in CouleurBleu1, where they are
// 0.
const Rgba CouleurYellow{0.6f, 0.6f, 0}, CouleurYellowFgroup{1, 0.7f, 0}, CouleurGreen{0, 0.6f, 0},
    CouleurRed{0.6f, 0, 0}, CouleurRougePur{1, 0, 0}, CouleurBlanc{1, 1, 1},
    CouleurGrisTresClair{0.8f, 0.8f, 0.8f}, CouleurGrisClair{0.6f, 0.6f, 0.6f},
    CouleurGrisMoyen{0.4f, 0.4f, 0.4f}, CouleurGrisAnthracite{0.2f, 0.2f, 0.2f}, CouleurNoir{0, 0, 0},
    CouleurBleu10{0.1f, 0.1f, 1}, CouleurBleu8{0.1f, 0.1f, 0.8f}, CouleurBleu6{0.1f, 0.1f, 0.6f},
    CouleurBleu4{0.1f, 0.1f, 0.4f}, CouleurBleu2{0.1f, 0.1f, 0.2f}, CouleurBleu1{0, 0, 0.1f};

// Repeats the twelve starting values of the live colours one for one. Change a value in both
// places, or the colour shifts when the default theme is first applied.
const Rgba CouleurFondDefaut{0, 0, 0}, CouleurLigneDefaut{1, 1, 1}, CouleurFaderDefaut{1, 0.4f, 0},
    CouleurPatchDefaut{1, 0.2f, 0}, CouleurSurvolDefaut{0.8f, 0, 0}, CouleurLevelDefaut{0.5f, 0.7f, 0.6f},
    CouleurSelectionDefaut{0.5f, 0, 0.7f}, CouleurNiveauDefaut{0.1f, 0, 0.7f}, CouleurBlindDefaut{1, 0, 0},
    CouleurLockDefaut{0, 0.4f, 0.2f}, CouleurConfigDefaut{0.1f, 0.1f, 0.3f},
    CouleurBleuProcedureDefaut{0, 0.2f, 0.5f};

// Series order: 9 and 10 feed Config and BleuProcedure, 11 and 12 Blind and Lock.
const Rgba Discrete1{0.023529f, 0.023529f, 0.082353f}, Discrete2{0.2f, 0.2f, 0.4f},
    Discrete3{0.6f, 0.6f, 0.7f}, Discrete4{0.6f, 0.8f, 0.7f}, Discrete5{0.7f, 0.3f, 0.4f},
    Discrete6{0.9f, 0, 0}, Discrete7{0.1f, 0.8f, 0}, Discrete8{0.2f, 0.4f, 0.8f}, Discrete9{0.2f, 0.2f, 0.3f},
    Discrete10{0.8f, 0.7f, 0.7f}, Discrete11{0.9f, 0, 0.8f}, Discrete12{0.2f, 0.3f, 0.2f};
// Matrix2, Matrix6 and Matrix8 are the same full green, so elements painted with them differ only
// by shape or place. Only the last two carry any red.
const Rgba Matrix1{0, 0.1f, 0}, Matrix2{0, 1, 0}, Matrix3{0, 0.8f, 0}, Matrix4{0, 0.2f, 0},
    Matrix5{0, 0.9f, 0}, Matrix6{0, 1, 0}, Matrix7{0, 0.9f, 0}, Matrix8{0, 1, 0}, Matrix9{0, 0.2f, 0},
    Matrix10{0, 0.3f, 0}, Matrix11{0.6f, 0.9f, 0}, Matrix12{0.2f, 0.7f, 0.2f};

// The fourth value is written out because these start transparent; the colours above leave it to
// Rgba's default.
Rgba CouleurUser1{0, 0, 0, 0}, CouleurUser2{0, 0, 0, 0}, CouleurUser3{0, 0, 0, 0}, CouleurUser4{0, 0, 0, 0},
    CouleurUser5{0, 0, 0, 0}, CouleurUser6{0, 0, 0, 0}, CouleurUser7{0, 0, 0, 0}, CouleurUser8{0, 0, 0, 0},
    CouleurUser9{0, 0, 0, 0}, CouleurUser10{0, 0, 0, 0}, CouleurUser11{0, 0, 0, 0}, CouleurUser12{0, 0, 0, 0};
// The pointers are fixed but the colours behind them stay writable. The index is one less than the
// number in the name: CouleurUser[8] is CouleurUser9.
Rgba* const CouleurUser[NB_LIVE_COLOURS] = {&CouleurUser1, &CouleurUser2,  &CouleurUser3,  &CouleurUser4,
                                            &CouleurUser5, &CouleurUser6,  &CouleurUser7,  &CouleurUser8,
                                            &CouleurUser9, &CouleurUser10, &CouleurUser11, &CouleurUser12};

// Theme 0 agrees with the starting live colours, so number and screen match before a theme is
// applied.
int config_color_style_is = 0;

// Only default-constructed here; Load_Fonts gives them their fonts, so it has to run before text
// is drawn with them.
gfx::TextRenderer doom, doomblanc, doomrouge, petitdoomblanc, petitdoomInspekt, petitdoomrouge, minidoomblanc,
    axaxax12, neuro, neuromoyen, petitchiffre, petitpetitchiffre, minichiffre, petitpetitchiffregris,
    minichiffregris, minichiffrenoir, petitpetitchiffrerouge, petitchiffrerouge, minichiffrerouge,
    petitchiffrenoir, circuitlevel, circuitfaderlevel, circuitblindlevel, neuroTitle;

// Fixed-width entries keep the stored record at 72 x 4 = 288 bytes.
int32_t window_opened[NB_WINDOW_SLOTS] = {};
std::atomic<int> window_focus_id{0};
int previous_window_focus_id = 0;
int recall_windows_focus_id = 0;
int absolute_level_wheel = 0;
int nbre_fenetre_actives = 0;
int max_window_identity_is = LAST_WINDOW_ID;
bool index_over_A_window = false;
bool index_over_channelspace = false;
std::atomic<bool> im_moving_a_window{false};

// Starts as "no button down, click taken", so fresh_click() is false. A press is 1 and 0;
// take_click() puts mouse_released back to 1 while mouse_button may still be 1, which ends the
// fresh click but not a drag.
std::atomic<int> mouse_button{0}, mouse_released{1}, mouse_R_button{0}, mouse_R_released{1};
int original_posx = 0, original_posy = 0;
std::atomic<bool> right_click_for_menu{false};

int xnum_window = 300, ynum_window = 200;
int rayon_wheel_level = 20;
// 1.0 radian is about 57.3 degrees.
float angle_correction_wheel = 1.0f;
bool index_visual_pad = false;
int XConfirm = 300, YConfirm = 300;
std::atomic<bool> index_ask_confirm{false};
int x_mainmenu = 300, y_mainmenu = 200;
bool index_show_main_menu = false;
int my_window_x = 100, my_window_y = 100;
bool index_my_window = false;

bool my_window_variable_boolean = false;
int my_window_fader_value[6] = {};

bool index_false_shift = false, index_false_control = false;

// Each text holds 127 characters and its zero.
char string_numeric_entry[STATUS_TEXT_SIZE] = "";
char string_last_ch[STATUS_TEXT_SIZE] = "";
char string_last_copy_mem[STATUS_TEXT_SIZE] = "";
char string_secondary_feeback[STATUS_TEXT_SIZE] = "";
char visu_chrono_str[STATUS_TEXT_SIZE] = "";
char visu_big_chrono[STATUS_TEXT_SIZE] = "";
const char* const versionis = "Ombrelux 0.1";

int window_proc_x = 300, window_proc_y = 150;

int report_SL_X = 30, report_SL_Y = 40;
int x_Wdraw = 100, y_Wdraw = 200;
bool index_draw_window = false;
int videoX = 600, videoY = 200;
bool index_video_window = false;
int artpoll_replyX = 485, artpoll_replyY = 110;
int xpatch_window = 500, ypatch_window = 200;
bool index_patch_window = false;
int xtime_window = 100, ytime_window = 200;
bool index_time = false;
int xseq_window = 500, yseq_window = 200;
bool index_window_sequentiel = false;
int position_x_wave_menus = 100, position_y_wave_menus = 100;
bool index_wave_menu_window = false;
int x_plot = 100, y_plot = 200;
bool index_plot_window = false;
int x_echo = 100, y_echo = 200;
bool index_show_echo_window = false;
int Xlistproj = 300, Ylistproj = 200;
bool index_list_projecteurs = false;
// No shown flag beside this origin: index_menu_save in core/tables/storage.cpp plays that part.
int xsave_window = 200, ysave_window = 200;
int XAudio = 100, YAudio = 200;
bool index_show_audio_window = false;
int window_cfgX = 10, window_cfgY = 25;
int Xwizard = 100, Ywizard = 200;
bool index_show_wizard_window = false;
int xmover_window = 100, ymover_window = 200;
bool index_show_mover_window = false;
// remote_builder_layout() offsets are added to this origin. With a surface 160 high, the window is
// 480 high, its surface starts at 40, 120 and its editors at y 310.
int X_gui_Remoxa = 20, Y_gui_Remoxa = 20;
bool index_window_gui_Remoxa = false;
