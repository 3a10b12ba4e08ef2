#pragma once
// Global state of the window frame: the live colours and their themes, the text renderers,
// line widths, the window stack and focus, the mouse click protocol, the status-area texts.
// The live colours are written by the main thread and the configuration page (timer thread)
// and read by every painter without a lock: a frame painted during a theme change may mix both.
#include <atomic>
#include <cstdint>

#include "core/names.h"
#include "platform/gfx/gfx.h"

using gfx::Rgba;

// ---- Colours ----
constexpr int NB_LIVE_COLOURS = 12;
constexpr int NB_COLOUR_THEMES = 6; // 0 default, 1 greys, 2 blues, 3 Discrete, 4 Matrix, 5 user

// The twelve live colours, in the order the themes fill them.
extern Rgba CouleurFond, CouleurLigne, CouleurFader, CouleurPatch, CouleurSurvol, CouleurLevel,
    CouleurSelection, CouleurNiveau, CouleurBlind, CouleurLock, CouleurConfig, CouleurBleuProcedure;

// Fixed colours.
extern const Rgba CouleurYellow, CouleurYellowFgroup, CouleurGreen, CouleurRed, CouleurRougePur, CouleurBlanc,
    CouleurGrisTresClair, CouleurGrisClair, CouleurGrisMoyen, CouleurGrisAnthracite, CouleurNoir,
    CouleurBleu10, CouleurBleu8, CouleurBleu6, CouleurBleu4, CouleurBleu2, CouleurBleu1;

// Theme sources.
extern const Rgba CouleurFondDefaut, CouleurLigneDefaut, CouleurFaderDefaut, CouleurPatchDefaut,
    CouleurSurvolDefaut, CouleurLevelDefaut, CouleurSelectionDefaut, CouleurNiveauDefaut, CouleurBlindDefaut,
    CouleurLockDefaut, CouleurConfigDefaut, CouleurBleuProcedureDefaut;
extern const Rgba Discrete1, Discrete2, Discrete3, Discrete4, Discrete5, Discrete6, Discrete7, Discrete8,
    Discrete9, Discrete10, Discrete11, Discrete12;
extern const Rgba Matrix1, Matrix2, Matrix3, Matrix4, Matrix5, Matrix6, Matrix7, Matrix8, Matrix9, Matrix10,
    Matrix11, Matrix12;
// User colours: edited on the screen page and stored with the show (opaque once set;
// transparent black until then).
extern Rgba CouleurUser1, CouleurUser2, CouleurUser3, CouleurUser4, CouleurUser5, CouleurUser6, CouleurUser7,
    CouleurUser8, CouleurUser9, CouleurUser10, CouleurUser11, CouleurUser12;
extern Rgba* const CouleurUser[NB_LIVE_COLOURS]; // CouleurUser1..12 by index 0..11

extern int config_color_style_is; // theme 0..5

// Line widths.
constexpr float epaisseur_ligne_fader = 2.0f;
constexpr float demi_epaisseur_ligne_fader = 1.0f;
constexpr float tiers_epaisseur_ligne_fader = 0.6666667f;
constexpr float sizefader_epaisseur_ligne_fader = 1.6f;
constexpr float double_epaisseur_ligne_fader = 4.0f;
constexpr float triple_epaisseur_ligne_fader = 6.0f;

// ---- Text renderers (loaded by Load_Fonts) ----
constexpr int NB_TEXT_RENDERERS = 24;
extern gfx::TextRenderer doom, doomblanc, doomrouge, petitdoomblanc, petitdoomInspekt, petitdoomrouge,
    minidoomblanc, axaxax12, neuro, neuromoyen, petitchiffre, petitpetitchiffre, minichiffre,
    petitpetitchiffregris, minichiffregris, minichiffrenoir, petitpetitchiffrerouge, petitchiffrerouge,
    minichiffrerouge, petitchiffrenoir, circuitlevel, circuitfaderlevel, circuitblindlevel, neuroTitle;

// ---- Window stack ----
constexpr int NB_WINDOW_SLOTS = 72;            // stored with the show (windows.omx)
constexpr int NB_WINDOW_SLOTS_USED = 63;       // slots 0..62 are scanned by most operations
extern int32_t window_opened[NB_WINDOW_SLOTS]; // slot 0 the front window, 0 empty
static_assert(sizeof(window_opened) == 288);
extern std::atomic<int> window_focus_id; // 0 the background, 911 while confirming
extern int previous_window_focus_id;
extern int recall_windows_focus_id; // the focus kept by the windows' snapshot (the indexes file)
extern int absolute_level_wheel;    // the last level set in absolute mode by the wheel, 0..255
extern int nbre_fenetre_actives;
extern int max_window_identity_is; // 927
extern bool index_over_A_window;
extern bool index_over_channelspace;
extern std::atomic<bool> im_moving_a_window;
// The channel menu bar strip (hauteur_ChannelMenu, largeur_ChannelMenu) is in core/tables/channels.h.

// The click protocol: one press, one action (the handler that acts takes the click).
extern std::atomic<int> mouse_button, mouse_released, mouse_R_button, mouse_R_released;
// A fresh press not yet taken; taking it makes one press act once. A continuous control (slider,
// wheel, drag) leaves it untaken and acts on every tick until the release.
inline bool fresh_click() { return mouse_button == 1 && mouse_released == 0; }
inline void take_click() { mouse_released = 1; }
extern int original_posx, original_posy;
extern std::atomic<bool> right_click_for_menu;

// Origins and shown flags of the frame's own windows.
extern int xnum_window, ynum_window; // 903 numeric pad
// The level wheels (numeric pad, MIDI clock): radius in pixels, angle of value 0 in radians.
extern int rayon_wheel_level;        // 20
extern float angle_correction_wheel; // 1.0
extern bool index_visual_pad;
extern int XConfirm, YConfirm; // 911 confirmation (its shown flag is index_ask_confirm)
extern std::atomic<bool> index_ask_confirm;
extern int x_mainmenu, y_mainmenu; // 916 main menu
extern bool index_show_main_menu;
extern int my_window_x, my_window_y; // 927 template window
extern bool index_my_window;

// Template window state.
constexpr int largeur_my_window = 400;
constexpr int hauteur_my_window = 250;
extern bool my_window_variable_boolean;
extern int my_window_fader_value[6]; // 0..127

// Virtual Shift and Ctrl latches.
extern bool index_false_shift, index_false_control;

// ---- Status-area texts ----
constexpr int STATUS_TEXT_SIZE = 128;
extern char string_numeric_entry[STATUS_TEXT_SIZE]; // "<< %s" of the typed entry
extern char string_last_ch[STATUS_TEXT_SIZE];       // "Last Ch. selected: %d"
extern char string_last_copy_mem[STATUS_TEXT_SIZE]; // "Mem to copy: %d.%d"
extern char string_secondary_feeback[STATUS_TEXT_SIZE];
extern char visu_chrono_str[STATUS_TEXT_SIZE]; // "Chrono: %d..%d.%d"
extern char visu_big_chrono[STATUS_TEXT_SIZE]; // "%d..%d"
extern const char* const versionis;

// Notice box origin.
extern int window_proc_x, window_proc_y; // 300, 150

// Origins and shown flags of windows whose owners keep neither (the window stack's table).
extern int report_SL_X, report_SL_Y; // 900 (its flag: core/report.h)
extern int x_Wdraw, y_Wdraw;         // 901
extern bool index_draw_window;
extern int videoX, videoY; // 904
extern bool index_video_window;
extern int artpoll_replyX, artpoll_replyY; // 905
extern int xpatch_window, ypatch_window;   // 907
extern bool index_patch_window;
extern int xtime_window, ytime_window; // 908
extern bool index_time;
extern int xseq_window, yseq_window; // 909
extern bool index_window_sequentiel;
extern int position_x_wave_menus, position_y_wave_menus; // 910
extern bool index_wave_menu_window;
extern int x_plot, y_plot; // 912
extern bool index_plot_window;
extern int x_echo, y_echo; // 913
extern bool index_show_echo_window;
extern int Xlistproj, Ylistproj; // 914
extern bool index_list_projecteurs;
extern int xsave_window, ysave_window; // 915
extern int XAudio, YAudio;             // 919
extern bool index_show_audio_window;
extern int window_cfgX, window_cfgY; // 920
extern int Xwizard, Ywizard;         // 921
extern bool index_show_wizard_window;
extern int xmover_window, ymover_window; // 924
extern bool index_show_mover_window;
extern int X_gui_Remoxa, Y_gui_Remoxa; // 925
extern bool index_window_gui_Remoxa;
