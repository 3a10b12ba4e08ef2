#pragma once
// State of the faders, their docks, locks, LFOs, minifaders, colour presets and gel catalogue.
// Faders are stored from 0 (shown from 1), docks 0..5 per fader. Tables are always sized for
// 48 faders and 6 docks; loops run to core_user_define_nb_faders / core_user_define_nb_docks.
// The LFO tables have a 49th row that nothing uses: the show files hold it.
#include "core/tables/core.h"

constexpr int NB_FADERS = 48;
constexpr int NB_FADER_ROWS_LFO = 49; // LFO and dock-time tables, row 48 unused
constexpr int NB_DOCKS = 6;
constexpr int DOCK_NAME_SIZE = 25; // 24 characters and a terminating 0
constexpr int NB_LOCK_PRESETS = 8;
constexpr int NB_MINIFADER_PRESETS = 8;
constexpr int NB_MINIFADER_COMMAND_LIGHTS = 24;
constexpr int NB_ALL_AT_ZERO_GROUPS = 5; // levels, speeds, locks, LFO modes, loops
constexpr int NB_COLOR_PRESETS = 8;
constexpr int NB_COLOR_ROLES = 4; // red, green, blue, yellow
constexpr int NB_GEL_BRANDS = 4;  // Lee, Rosco, GamColor, Apollo
constexpr int NB_GELS_PER_BRAND = 10000;
constexpr int GEL_NAME_SIZE = 96;
constexpr int HIGHEST_FADER_ROWS = 520;

constexpr int DEFAULT_LFO_SPEED = 64; // plays the dock times as stored

// Dock content kinds (DockTypeIs).
enum DockKind : unsigned char {
    DOCK_CHANNELS = 0,
    DOCK_COLOR = 1,
    DOCK_ARTNET = 2,
    DOCK_DMX_IN = 3,
    DOCK_VIDEO = 4,
    DOCK_MEMORY = 5,
    DOCK_AUDIO_VOLUME = 6,
    DOCK_AUDIO_PAN = 7,
    DOCK_AUDIO_PITCH = 8,
    DOCK_EMPTY = 9,
    DOCK_DIRECT_CHANNEL = 10,
    DOCK_CHASER = 11,
    DOCK_GRID_PLAYER = 12,
    DOCK_FADER_GROUP = 13,
    DOCK_MOVER = 14,
    DOCK_DRAW = 15,
    DOCK_ECHO = 16,
    DOCK_WAVE = 17,
};
constexpr int NB_DOCK_KINDS = 18;

// How many faders and docks are in use (the core configuration lowers them).
extern int core_user_define_nb_faders; // 1..48, default 48
extern int core_user_define_nb_docks;  // 1..6, default 6
// The counts the loops run to, held to the tables whatever was set: 0..48 faders, 1..6 docks.
inline int faders_in_use() {
    const int n = core_user_define_nb_faders;
    return n < 0 ? 0 : (n > NB_FADERS ? NB_FADERS : n);
}
inline int docks_in_use() {
    const int n = core_user_define_nb_docks;
    return n < 1 ? 1 : (n > NB_DOCKS ? NB_DOCKS : n);
}

// ---- faders and docks ----
extern unsigned char Fader[NB_FADERS];                    // level 0..255
extern unsigned char DockTypeIs[NB_FADERS][NB_DOCKS];     // DockKind, 9 after a reset
extern unsigned char DockIsSelected[NB_FADERS][NB_DOCKS]; // the dock the fader plays
extern int dock_used_by_fader_is[NB_FADERS];              // cache of detect_dock_used, 0.1 s
extern char DockName[NB_FADERS][NB_DOCKS][DOCK_NAME_SIZE];
extern unsigned char FaderDockContains[NB_FADERS][NB_DOCKS][NB_CHANNEL_ROWS]; // channel row of each dock
extern unsigned char FaderDoDmx[NB_FADER_ROWS_LFO][NB_CHANNEL_ROWS]; // output row, computed each tick
extern float time_per_dock[NB_FADER_ROWS_LFO][NB_DOCKS][4];          // delay in, in, delay out, out (s)
extern int FaderCurves[NB_FADERS];                                   // curve 0..15
extern int fader_mode_with_buffers[NB_FADERS];                       // blend mode 0..5
extern unsigned char fader_fx_route[NB_FADERS];                      // 0 faders buffer, 1 sequence buffer
extern unsigned char autolaunch[NB_FADERS];
extern unsigned char fader_damper_is_on[NB_FADERS];         // kept through a reset
extern unsigned char index_fader_is_manipulated[NB_FADERS]; // moved, or damper still moving
extern unsigned char beforeloop_for_directch[NB_FADERS];
extern unsigned char Fader_before[NB_FADERS];
extern int FaderManipulating; // fader the hipass commands write

// Per-kind references of a dock, meaningful only while the dock has that kind.
extern unsigned char DockNetIs[NB_FADERS][NB_DOCKS];          // 2: Art-Net universe 0..15
extern int DockHasMem[NB_FADERS][NB_DOCKS];                   // 5: memory N*10+d
extern int DockHasAudioVolume[NB_FADERS][NB_DOCKS];           // 6: player 1..4, 999 none
extern int DockHasAudioPan[NB_FADERS][NB_DOCKS];              // 7: player 1..4, 999 none
extern int DockHasAudioPitch[NB_FADERS][NB_DOCKS];            // 8: player 1..4, 999 none
extern int FaderDirectChan[NB_FADERS][NB_DOCKS];              // 10: channel 1..512
extern int ChaserAffectedToDck[NB_FADERS][NB_DOCKS];          // 11: chaser 0..127, 999 none
extern int faders_dock_grid_affectation[NB_FADERS][NB_DOCKS]; // 12: grid player 0..3, -1 none
extern unsigned char fgroup[NB_FADERS][NB_DOCKS][NB_FADERS];  // 13: member faders
extern int DrawAffectedToDck[NB_FADERS][NB_DOCKS];            // 15: draw preset 0..5
extern int echo_affected_to_dock[NB_FADERS][NB_DOCKS];        // 16: echo preset 0..23

// Effect marks of the blend, cleared at the start of each tick (displays).
extern unsigned char channel_is_touched_by_fader_fx[NB_CHANNEL_ROWS];
extern int channel_is_touched_by_fader_number[NB_CHANNEL_ROWS];
extern int channel_is_touched_by_fader_type_fx[NB_CHANNEL_ROWS];
extern std::atomic<bool> calculation_on_faders_done; // 0 while the per-fader pass of the tick runs

extern int highest_level_comes_from_fader[HIGHEST_FADER_ROWS]; // 1-based fader, 0 none
extern unsigned char show_who_is_in_FADER_DOCK[NB_CHANNEL_ROWS];
extern int over_fader, over_dock;
extern char string_last_over_dock[72];

// ---- LFOs, dock loops, stop positions, flash ----
extern int lfo_mode_is[NB_FADER_ROWS_LFO];               // 0 none, 1 rise, 2 fall
extern unsigned char lfo_cycle_is_on[NB_FADER_ROWS_LFO]; // saw
extern unsigned char lfo_running_is_upward[NB_FADER_ROWS_LFO];
extern int lfo_speed[NB_FADER_ROWS_LFO]; // 0..127, 64 nominal
extern float faders_in_float[NB_FADER_ROWS_LFO];
extern float fraction_lfo_in[NB_FADER_ROWS_LFO], fraction_lfo_out[NB_FADER_ROWS_LFO];
extern int time_delay_in[NB_FADER_ROWS_LFO], time_delay_out[NB_FADER_ROWS_LFO]; // ticks
extern int start_time_for_delays[NB_FADER_ROWS_LFO];
extern unsigned char index_lfoing[NB_FADER_ROWS_LFO];
extern unsigned char is_dock_for_lfo_selected[NB_FADER_ROWS_LFO][NB_DOCKS];
extern unsigned char lfo_do_next_step[NB_FADER_ROWS_LFO][2]; // [0] previous dock, [1] next dock
extern unsigned char lfo_cycle_steps[NB_FADER_ROWS_LFO];     // ping-pong through the loop docks
// The stop position tables are stored as 48 entries, so they hold 48.
extern unsigned char StopPosOn[NB_FADERS];
extern int LevelStopPos[NB_FADERS]; // 0..255, 999 cleared, 0 after a reset
extern unsigned char ActionnateStopOn[NB_FADERS];
extern unsigned char do_light_setpos[NB_FADERS];
extern int PreviousLevelStopPos[NB_FADERS];
extern unsigned char FaderIsFlash[NB_FADERS];
extern unsigned char FaderIsFlashBefore[NB_FADERS];
extern unsigned char LevelFaderBeforeFlash[NB_FADERS];

// ---- locks and lock presets ----
extern unsigned char FaderLocked[NB_FADERS];
extern unsigned char LockFader_is_FullLevel[NB_FADERS]; // lock master
extern unsigned char StateOfFaderBeforeLock[NB_FADERS];
extern unsigned char OldFaderLockProc[NB_FADERS];
extern int locklevel;
extern int actual_master_lock;
extern unsigned char FaderLocked_Preset[NB_LOCK_PRESETS][NB_FADERS];
extern unsigned char LockFader_is_FullLevel_Preset[NB_LOCK_PRESETS][NB_FADERS];
extern unsigned char StateOfFaderBeforeLock_Preset[NB_LOCK_PRESETS][NB_FADERS];
extern int master_lock_preset[NB_LOCK_PRESETS];    // 1-based first master, 0 none
extern unsigned char lock_preset[NB_LOCK_PRESETS]; // the applied preset, at most one
extern int lock_preset_selected_for_record;
extern int minifader_lockpreset_is;

// All-at-zero snapshot.
extern unsigned char SnapFader[NB_FADERS];
extern int Snaplfo_speed[NB_FADERS];
extern unsigned char SnapFaderLocked[NB_FADERS];
extern int Snaplfo_mode_is[NB_FADERS];
extern unsigned char Snaplfo_cycle_is_on[NB_FADERS];
extern unsigned char Snaplfo_cycle_steps[NB_FADERS];
extern unsigned char Snaplfo_do_next_step[NB_FADERS][2];
extern unsigned char Snapis_dock_for_lfo_selected[NB_FADERS][NB_DOCKS];
extern unsigned char stockage_all_at_zero_state[NB_ALL_AT_ZERO_GROUPS];

// ---- minifaders ----
extern unsigned char minifaders_selected[NB_FADERS];
extern unsigned char minifaders_preset_selection[NB_MINIFADER_PRESETS][NB_FADERS];
extern int position_minifader_selected;
extern int mf_preset_selected_is; // -999 when no preset matches
extern unsigned char minifader_preset_is_empty[NB_MINIFADER_PRESETS];
extern int minifader_preset_is;
extern unsigned char do_light_minifaders_commands[NB_MINIFADER_COMMAND_LIGHTS];
// Which light each MIDI control of the panel requests: previous 0, next 1, select 2, unselect 3,
// group command k (1..14) 4 + k, select all 23.
constexpr int MINIFADER_LIGHT_PREVIOUS = 0, MINIFADER_LIGHT_NEXT = 1, MINIFADER_LIGHT_SELECT = 2;
constexpr int MINIFADER_LIGHT_UNSELECT = 3, MINIFADER_LIGHT_COMMAND_FIRST = 4,
              MINIFADER_LIGHT_SELECT_ALL = 23;
constexpr int NB_MINIFADER_COMMANDS = 14;
constexpr int MINIFADER_DETAIL_LINES = 10; // lines 0..9 of str_minifader_feedback
extern unsigned char do_light_midi_send_on_faders;
extern char str_minifader_feedback[16][64];
extern char string_fader_stop_pos[NB_FADERS][4];
extern int max_faders; // 48
extern int over_minifader;
extern bool index_global_midi_send_on_faders;

// ---- autolaunch and call order ----
extern unsigned char Fader_previous[NB_FADERS];
extern int previous_dock_used[NB_FADERS];
extern float light_midi_do_order[NB_FADERS];

// ---- grand master ----
extern bool index_allow_grand_master; // 1 at start and after an indexes reset
extern char string_niveauGMaster[8];

// ---- windows of the faders (902 colour mixer, 906 faders, 922 minifaders) ----
extern bool index_show_faders, index_trichro_window, index_show_minifaders;
extern int XFader;                           // 200
extern int YFader;                           // top of the faders window, default 500
extern int xMinifaders, yMinifaders;         // 600, 200
extern int xtrichro_window, ytrichro_window; // centre of the hue wheel, 600, 200
extern float scroll_faderspace;
extern float facteur_scroll_fader_space; // 10.0: one handle pixel scrolls the strip by ten
extern float size_faders;                // 0.8
extern int LargeurEspaceFaderSize;
extern bool index_over_faderspace;
extern bool index_inspekt; // inspect mode: the tenth tick marks the fader lighting each channel
extern bool index_moving_fader_space;
extern bool index_moving_x_slide, index_moving_y_slide;
extern char string_niveau[8];
extern char string_channel[8];
extern int curve_asked_for_fader; // 1..16
extern bool index_ask_curv_to_fader;

// ---- dock operations: arm flags (the request's fader and dock are the confirmation dialog's) ----
extern bool index_do_hipass, index_do_fgroup, index_direct_chan, multiple_direct_chan;
extern bool index_affect_color_to_dock;
extern bool index_affect_video_tracking_to_dock;
extern bool index_affect_audio_to_dock;
extern int player_to_affect_to_dock;           // 0..3, 999 none
extern int audio_type_for_dock_affectation_is; // 0 volume, 1 pan, 2 pitch, 999 none
extern bool index_affect_to_dock_mover;
extern bool index_affect_dmxin;
extern bool index_do_affect_net_to_dock;
extern int select_artnet_to_listen;
extern bool index_affect_draw_to_dock;
extern bool index_affect_echo_to_dock;
extern bool index_affect_wave_to_dock;

// Confirmation requests of the dock and preset operations: the requester sets one with the
// fader and dock of the request, then index_ask_confirm; the dialog runs the operation on OK.
extern int fader_selected_for_record, dock_selected_for_record; // the request's fader and dock, 0-based
extern bool index_do_record_on_faders, index_do_modify_on_faders, index_do_report_on_faders;
extern bool index_do_clear_dock, index_do_clear_on_faders;
extern bool index_do_record_direct_ch, index_do_affect_fgroup, index_do_affect_color_on_faders;
extern bool index_do_affect_grid_to_fader, index_do_video_to_dock, index_do_audio_to_dock;
extern bool index_do_affect_mover, index_do_dmx_to_dock, index_do_artnet_to_dock;
extern bool index_do_draw_affect_to_dock, index_do_affect_echo_to_dock;
extern bool index_record_minifader_preset, index_clear_minifader_preset;
extern bool index_record_minifader_lockpreset, index_do_clear_lock_preset;
void reset_fader_requests(); // every flag above off (the dialog's reset calls it)

// ---- colour presets and the colour mixer ----
extern unsigned char dock_color_channels[NB_COLOR_PRESETS][NB_COLOR_ROLES][NB_CHANNEL_ROWS];
extern unsigned char dock_color_type[NB_COLOR_PRESETS];     // 0 trichromy, 1 quadrichromy
extern int colorpreset_linked_to_dock[NB_COLOR_PRESETS][2]; // fader, dock; -1 none
extern unsigned char dock_color_buffer_C[NB_COLOR_PRESETS][NB_CHANNEL_ROWS];
extern float angle_hue_par_colordock[NB_COLOR_PRESETS]; // radians, 0..6.28232
extern int x_y_picker_par_colordock[NB_COLOR_PRESETS][2];
extern int picker_trichro[NB_COLOR_PRESETS][4]; // red, green, blue, yellow
extern int dock_color_selected;
extern unsigned char index_quadri;
extern float angle_snap;
extern int r_pick, v_pick, b_pick; // 255, 0, 0 at start
extern float picker_x, picker_y;
extern int my_red, my_green, my_blue, my_yellow;
extern float position_curseur_hue_x, position_curseur_hue_y;
extern unsigned char index_paste_on_the_fly;
extern int couleur_to_affect;
extern bool index_do_affect_color_trichro;
extern bool index_snap_color_wheel_levels;
extern int previous_trichro_wheel;
extern int colorpicker;
extern bool show_gel_list; // 1 at start
extern bool show_designer_list;
extern int gel_size_window; // 400

// The colour wheel spans 0..6.28232 rad (half turn 3.14116, as the MIDI mapping has it).
constexpr float COLOR_WHEEL_HALF_TURN = 3.14116f;
constexpr float COLOR_WHEEL_TURN = 6.28232f;

// ---- gel catalogue (read once at start-up, not saved) ----
extern int refs_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND];
extern char name_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND][GEL_NAME_SIZE];
extern int rvb_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND][3];
extern float gel_transimission[NB_GEL_BRANDS][NB_GELS_PER_BRAND]; // percent, -1 when not given
extern int index_gel_type_selected;
extern int gel_position[NB_GEL_BRANDS];
extern int call_ref_number;
extern bool index_use_transmission;

// Sizes of the tables saved with the show.
static_assert(sizeof(Fader) == 48);
static_assert(sizeof(DockIsSelected) == 288);
static_assert(sizeof(DockTypeIs) == 288);
static_assert(sizeof(DockNetIs) == 288);
static_assert(sizeof(DockName) == 7200);
static_assert(sizeof(FaderDockContains) == 148032);
static_assert(sizeof(FaderLocked) == 48);
static_assert(sizeof(LockFader_is_FullLevel) == 48);
static_assert(sizeof(StateOfFaderBeforeLock) == 48);
static_assert(sizeof(colorpreset_linked_to_dock) == 64);
static_assert(sizeof(DockHasAudioVolume) + sizeof(DockHasAudioPan) + sizeof(DockHasAudioPitch) == 3456);
static_assert(sizeof(ChaserAffectedToDck) == 1152);
static_assert(sizeof(DockHasMem) == 1152);
static_assert(sizeof(faders_dock_grid_affectation) == 1152);
static_assert(sizeof(fader_mode_with_buffers) == 192);
static_assert(sizeof(fader_fx_route) == 48);
static_assert(sizeof(fgroup) == 13824);
static_assert(sizeof(DrawAffectedToDck) == 1152);
static_assert(sizeof(echo_affected_to_dock) == 1152);
static_assert(sizeof(fader_damper_is_on) == 48);
static_assert(sizeof(FaderDirectChan) == 1152);
static_assert(sizeof(time_per_dock) == 4704);
static_assert(sizeof(is_dock_for_lfo_selected) == 294);
static_assert(sizeof(lfo_speed) == 196);
static_assert(sizeof(lfo_mode_is) == 196);
static_assert(sizeof(lfo_cycle_is_on) == 49);
static_assert(sizeof(lfo_do_next_step) == 98);
static_assert(sizeof(lfo_cycle_steps) == 49);
static_assert(sizeof(LevelStopPos) == 192);
static_assert(sizeof(ActionnateStopOn) == 48);
static_assert(sizeof(StopPosOn) == 48);
static_assert(sizeof(autolaunch) == 48);
static_assert(sizeof(FaderCurves) == 192);
static_assert(sizeof(lock_preset) == 8);
static_assert(sizeof(FaderLocked_Preset) == 384);
static_assert(sizeof(LockFader_is_FullLevel_Preset) == 384);
static_assert(sizeof(StateOfFaderBeforeLock_Preset) == 384);
static_assert(sizeof(minifaders_preset_selection) == 384);
static_assert(sizeof(dock_color_type) == 8);
static_assert(sizeof(x_y_picker_par_colordock) == 64);
static_assert(sizeof(angle_hue_par_colordock) == 32);
static_assert(sizeof(picker_trichro) == 128);
static_assert(sizeof(dock_color_channels) == 16448);
static_assert(sizeof(dock_color_buffer_C) == 4112);

// Resets by show part (GlobInit calls the ones whose part is selected).
void reset_fader_direct_channel_tables(); // part 6: direct-channel docks become empty docks
void reset_fader_contents_tables();       // part 12, the fader dampers included
void reset_fader_damper(int f);           // at rest on 0, decay 1.0, time step 0.1
void reset_fader_dampers();               // the 48 fader dampers alone: at rest on 0, decay 1.0, step 0.1
void reset_fader_lfo_tables();            // part 13
void reset_fader_curves_tables();         // part 14
void reset_minifader_preset_tables();     // part 15
void reset_trichromy_tables();            // part 19
void reset_grand_master_indexes();        // part 27: grand master allowed (its level is core's)
