/*
 * Holds the state of the faders and their docks in global tables and puts that state back to a new
 * show, one part at a time. The reset functions share these tables and overlap in places: dock
 * times and memory references are cleared by both the contents reset and the LFO reset. At program
 * start a static initialiser at the end runs init_fader_tables, which writes the "none" references
 * and then calls the part resets. The resets cover the full table sizes, not the configured
 * counts, so rows beyond the faders in use are reset as well.
 */
#include "core/tables/faders.h"

#include <cstring>

#include "core/tables/channels.h"
#include "core/smooth_data.h"
#include "core/zero_pages.h"

// These counts limit how many rows are in use, not how many exist. Lowering them leaves the table
// dimensions, and so the saved sizes, unchanged.
int core_user_define_nb_faders = 48;
int core_user_define_nb_docks = 6;
unsigned char Fader[NB_FADERS]{};
// Zero is DOCK_CHANNELS, a real dock kind, so zero-initialisation alone does not make the docks
// empty. reset_fader_contents_tables writes DOCK_EMPTY (9) during start-up.
unsigned char DockTypeIs[NB_FADERS][NB_DOCKS]{};
unsigned char DockIsSelected[NB_FADERS][NB_DOCKS]{};
int dock_used_by_fader_is[NB_FADERS]{};
char DockName[NB_FADERS][NB_DOCKS][DOCK_NAME_SIZE]{};
unsigned char FaderDockContains[NB_FADERS][NB_DOCKS][NB_CHANNEL_ROWS]{};
unsigned char FaderDoDmx[NB_FADER_ROWS_LFO][NB_CHANNEL_ROWS]{};
// The size is part of the show format: 49 rows x 6 docks x 4 floats of 4 bytes = 4704 bytes, which
// the header asserts. Changing a dimension stops the build there.
float time_per_dock[NB_FADER_ROWS_LFO][NB_DOCKS][4]{};
int FaderCurves[NB_FADERS]{};
int fader_mode_with_buffers[NB_FADERS]{};
unsigned char fader_fx_route[NB_FADERS]{};
unsigned char autolaunch[NB_FADERS]{};
unsigned char fader_damper_is_on[NB_FADERS]{};
unsigned char index_fader_is_manipulated[NB_FADERS]{};
unsigned char beforeloop_for_directch[NB_FADERS]{};
unsigned char Fader_before[NB_FADERS]{};
int FaderManipulating{};
unsigned char DockNetIs[NB_FADERS][NB_DOCKS]{};
// The memory number is held as an integer with one decimal digit folded in: N = 12 and d = 5 give
// 125.
int DockHasMem[NB_FADERS][NB_DOCKS]{};
int DockHasAudioVolume[NB_FADERS][NB_DOCKS]{};
int DockHasAudioPan[NB_FADERS][NB_DOCKS]{};
int DockHasAudioPitch[NB_FADERS][NB_DOCKS]{};
int FaderDirectChan[NB_FADERS][NB_DOCKS]{};
int ChaserAffectedToDck[NB_FADERS][NB_DOCKS]{};
int faders_dock_grid_affectation[NB_FADERS][NB_DOCKS]{};
// The last index is the member fader, not a channel. A non-zero fgroup[2][1][5] makes fader 5 a
// member of the group held by dock 1 of fader 2, all counted from 0.
unsigned char fgroup[NB_FADERS][NB_DOCKS][NB_FADERS]{};
int DrawAffectedToDck[NB_FADERS][NB_DOCKS]{};
int echo_affected_to_dock[NB_FADERS][NB_DOCKS]{};
unsigned char channel_is_touched_by_fader_fx[NB_CHANNEL_ROWS]{};
int channel_is_touched_by_fader_number[NB_CHANNEL_ROWS]{};
int channel_is_touched_by_fader_type_fx[NB_CHANNEL_ROWS]{};
// Starts true because no per-fader pass is running before the first tick.
std::atomic<bool> calculation_on_faders_done{true};
int highest_level_comes_from_fader[HIGHEST_FADER_ROWS]{};
unsigned char show_who_is_in_FADER_DOCK[NB_CHANNEL_ROWS]{};
int over_fader{};
int over_dock{};
char string_last_over_dock[72]{};
int lfo_mode_is[NB_FADER_ROWS_LFO]{};
unsigned char lfo_cycle_is_on[NB_FADER_ROWS_LFO]{};
unsigned char lfo_running_is_upward[NB_FADER_ROWS_LFO]{};
int lfo_speed[NB_FADER_ROWS_LFO]{};
float faders_in_float[NB_FADER_ROWS_LFO]{};
float fraction_lfo_in[NB_FADER_ROWS_LFO]{};
float fraction_lfo_out[NB_FADER_ROWS_LFO]{};
int time_delay_in[NB_FADER_ROWS_LFO]{};
int time_delay_out[NB_FADER_ROWS_LFO]{};
int start_time_for_delays[NB_FADER_ROWS_LFO]{};
unsigned char index_lfoing[NB_FADER_ROWS_LFO]{};
unsigned char is_dock_for_lfo_selected[NB_FADER_ROWS_LFO][NB_DOCKS]{};
unsigned char lfo_do_next_step[NB_FADER_ROWS_LFO][2]{};
unsigned char lfo_cycle_steps[NB_FADER_ROWS_LFO]{};
unsigned char StopPosOn[NB_FADERS]{};
int LevelStopPos[NB_FADERS]{};
unsigned char ActionnateStopOn[NB_FADERS]{};
unsigned char do_light_setpos[NB_FADERS]{};
int PreviousLevelStopPos[NB_FADERS]{};
unsigned char FaderIsFlash[NB_FADERS]{};
unsigned char FaderIsFlashBefore[NB_FADERS]{};
unsigned char LevelFaderBeforeFlash[NB_FADERS]{};
unsigned char FaderLocked[NB_FADERS]{};
unsigned char LockFader_is_FullLevel[NB_FADERS]{};
unsigned char StateOfFaderBeforeLock[NB_FADERS]{};
unsigned char OldFaderLockProc[NB_FADERS]{};
int locklevel{};
int actual_master_lock{};
unsigned char FaderLocked_Preset[NB_LOCK_PRESETS][NB_FADERS]{};
unsigned char LockFader_is_FullLevel_Preset[NB_LOCK_PRESETS][NB_FADERS]{};
unsigned char StateOfFaderBeforeLock_Preset[NB_LOCK_PRESETS][NB_FADERS]{};
int master_lock_preset[NB_LOCK_PRESETS]{};
unsigned char lock_preset[NB_LOCK_PRESETS]{};
int lock_preset_selected_for_record{};
int minifader_lockpreset_is{};
unsigned char SnapFader[NB_FADERS]{};
int Snaplfo_speed[NB_FADERS]{};
unsigned char SnapFaderLocked[NB_FADERS]{};
int Snaplfo_mode_is[NB_FADERS]{};
unsigned char Snaplfo_cycle_is_on[NB_FADERS]{};
unsigned char Snaplfo_cycle_steps[NB_FADERS]{};
unsigned char Snaplfo_do_next_step[NB_FADERS][2]{};
unsigned char Snapis_dock_for_lfo_selected[NB_FADERS][NB_DOCKS]{};
unsigned char stockage_all_at_zero_state[NB_ALL_AT_ZERO_GROUPS]{};
unsigned char minifaders_selected[NB_FADERS]{};
unsigned char minifaders_preset_selection[NB_MINIFADER_PRESETS][NB_FADERS]{};
int position_minifader_selected{};
int mf_preset_selected_is = -999;
unsigned char minifader_preset_is_empty[NB_MINIFADER_PRESETS]{};
int minifader_preset_is{};
unsigned char do_light_minifaders_commands[NB_MINIFADER_COMMAND_LIGHTS]{};
unsigned char do_light_midi_send_on_faders{};
char str_minifader_feedback[16][64]{};
char string_fader_stop_pos[NB_FADERS][4]{};
int max_faders = 48;
int over_minifader{};
bool index_global_midi_send_on_faders{};
unsigned char Fader_previous[NB_FADERS]{};
int previous_dock_used[NB_FADERS]{};
float light_midi_do_order[NB_FADERS]{};
bool index_allow_grand_master = true;
char string_niveauGMaster[8]{};
bool index_show_faders{};
bool index_trichro_window{};
bool index_show_minifaders{};
int XFader = 200;
int YFader = 500;
int xMinifaders = 600;
int yMinifaders = 200;
int xtrichro_window = 600;
int ytrichro_window = 200;
float scroll_faderspace{};
float facteur_scroll_fader_space = 10.0f;
float size_faders = 0.8f;
int LargeurEspaceFaderSize = 1024;
bool index_over_faderspace{};
bool index_inspekt{};
bool index_moving_fader_space{};
bool index_moving_x_slide{};
bool index_moving_y_slide{};
char string_niveau[8]{};
char string_channel[8]{};
int curve_asked_for_fader = 1;
bool index_ask_curv_to_fader{};
bool index_do_hipass{};
bool index_do_fgroup{};
bool index_direct_chan{};
bool multiple_direct_chan{};
bool index_affect_color_to_dock{};
bool index_affect_video_tracking_to_dock{};
bool index_affect_audio_to_dock{};
// Player 0 is a valid choice here, so "none" needs a value outside 0..3. The audio type below uses
// 999 for the same reason.
int player_to_affect_to_dock = 999;
int audio_type_for_dock_affectation_is = 999;
bool index_affect_to_dock_mover{};
bool index_affect_dmxin{};
bool index_do_affect_net_to_dock{};
int select_artnet_to_listen{};
bool index_affect_draw_to_dock{};
bool index_affect_echo_to_dock{};
bool index_affect_wave_to_dock{};
unsigned char dock_color_channels[NB_COLOR_PRESETS][NB_COLOR_ROLES][NB_CHANNEL_ROWS]{};
unsigned char dock_color_type[NB_COLOR_PRESETS]{};
int colorpreset_linked_to_dock[NB_COLOR_PRESETS][2]{};
unsigned char dock_color_buffer_C[NB_COLOR_PRESETS][NB_CHANNEL_ROWS]{};
float angle_hue_par_colordock[NB_COLOR_PRESETS]{};
int x_y_picker_par_colordock[NB_COLOR_PRESETS][2]{};
int picker_trichro[NB_COLOR_PRESETS][4]{};
int dock_color_selected{};
unsigned char index_quadri{};
float angle_snap{};
int r_pick = 255;
int v_pick{};
int b_pick{};
float picker_x{};
float picker_y{};
int my_red{};
int my_green{};
int my_blue{};
int my_yellow{};
float position_curseur_hue_x{};
float position_curseur_hue_y{};
unsigned char index_paste_on_the_fly{};
int couleur_to_affect{};
bool index_do_affect_color_trichro{};
bool index_snap_color_wheel_levels{};
int previous_trichro_wheel{};
int colorpicker{};
bool show_gel_list = true;
bool show_designer_list{};
int gel_size_window = 400;
int refs_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND]{};
// The largest table here: 4 x 10000 x 96 = 3,840,000 bytes. Raising any of the three gel constants
// multiplies that.
char name_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND][GEL_NAME_SIZE]{};
int rvb_of_gels[NB_GEL_BRANDS][NB_GELS_PER_BRAND][3]{};
float gel_transimission[NB_GEL_BRANDS][NB_GELS_PER_BRAND]{};
int index_gel_type_selected{};
int gel_position[NB_GEL_BRANDS]{};
int call_ref_number{};
bool index_use_transmission{};

int fader_selected_for_record{}, dock_selected_for_record{};
bool index_do_record_on_faders{}, index_do_modify_on_faders{}, index_do_report_on_faders{};
bool index_do_clear_dock{}, index_do_clear_on_faders{};
bool index_do_record_direct_ch{}, index_do_affect_fgroup{}, index_do_affect_color_on_faders{};
bool index_do_affect_grid_to_fader{}, index_do_video_to_dock{}, index_do_audio_to_dock{};
bool index_do_affect_mover{}, index_do_dmx_to_dock{}, index_do_artnet_to_dock{};
bool index_do_draw_affect_to_dock{}, index_do_affect_echo_to_dock{};
bool index_record_minifader_preset{}, index_clear_minifader_preset{};
bool index_record_minifader_lockpreset{}, index_do_clear_lock_preset{};

// Drops every pending confirmation request by walking a list of pointers to the flags. The list is
// kept by hand: a new request flag must be added to it, or it stays set after the dialog is reset.
// The colour mixer's index_do_affect_color_trichro is included although it is declared apart from
// the others. The fader and dock of the request keep their values, as do the arm flags such as
// index_do_hipass.
void reset_fader_requests() {
    bool* flags[] = {&index_do_record_on_faders,
                     &index_do_modify_on_faders,
                     &index_do_report_on_faders,
                     &index_do_clear_dock,
                     &index_do_clear_on_faders,
                     &index_do_record_direct_ch,
                     &index_do_affect_fgroup,
                     &index_do_affect_color_on_faders,
                     &index_do_affect_grid_to_fader,
                     &index_do_video_to_dock,
                     &index_do_audio_to_dock,
                     &index_do_affect_mover,
                     &index_do_dmx_to_dock,
                     &index_do_artnet_to_dock,
                     &index_do_draw_affect_to_dock,
                     &index_do_affect_echo_to_dock,
                     &index_record_minifader_preset,
                     &index_clear_minifader_preset,
                     &index_record_minifader_lockpreset,
                     &index_do_clear_lock_preset,
                     &index_do_affect_color_trichro};
    for (bool* flag : flags) *flag = false;
}

// A damper at rest on level 0 with the settings of a new show.
void reset_fader_damper(int f) {
    // A reference, so the calls below change the table entry itself and not a copy. f indexes the
    // table directly and must be a valid fader, 0..47.
    SmoothData& damper = Fader_dampered[f];
    damper.fix_all_damper_state_value(0);
    // State and target must both be 0: a target left from earlier use would differ from the state,
    // and the damper would not be at rest.
    damper.set_target_val(0);
    damper.set_damper_decay(1.0f);
    damper.set_damper_dt(0.1f);
}

// Leaves the levels in Fader and the switches in fader_damper_is_on as they are.
void reset_fader_dampers() {
    for (int f = 0; f < NB_FADERS; f++) reset_fader_damper(f);
}

// A cleared name: empty, with a line feed in its last byte as the show files have always held it.
static void clear_dock_name(char* name) {
    // The whole field is cleared, not just its first byte, so no remains of an old name are saved
    // with the show. This has to come before the line feed is written, or it would erase it.
    std::memset(name, 0, DOCK_NAME_SIZE);
    // Index 24, the last of 25 bytes. Code reading the name as a string stops at the zero in index
    // 0 and sees an empty name.
    name[DOCK_NAME_SIZE - 1] = '\n';
}

// Only docks of kind 10 change, to kind 9; other kinds keep their content. The channel numbers in
// FaderDirectChan stay, since they mean something only while the dock has kind 10.
void reset_fader_direct_channel_tables() {
    for (auto& fader : DockTypeIs)
        for (unsigned char& kind : fader)
            if (kind == DOCK_DIRECT_CHANNEL) kind = DOCK_EMPTY;
}

// Delay in 0, in 3 s, delay out 0, out 3 s.
static void reset_dock_times(int f, int d) {
    // Points at the four times of one dock. f may go up to 48 here, because this table has the
    // extra LFO row, while d stays within 0..5.
    float* t = time_per_dock[f][d];
    t[0] = 0.0f;
    t[1] = default_time;
    t[2] = 0.0f;
    t[3] = default_time;
}

// Empties every dock and brings the faders and their locks to 0. Most per-kind references, such as
// DockNetIs or ChaserAffectedToDck, are left alone: they have no meaning once the dock kind is
// DOCK_EMPTY. The damper switches are kept, though the dampers themselves are reset.
void reset_fader_contents_tables() {
    for (int f = 0; f < NB_FADERS; f++) {
        Fader[f] = 0;
        FaderLocked[f] = 0;
        LockFader_is_FullLevel[f] = 0;
        StateOfFaderBeforeLock[f] = 0;
        fader_mode_with_buffers[f] = 0;
        fader_fx_route[f] = 0;
        autolaunch[f] = 0;
        for (int d = 0; d < NB_DOCKS; d++) {
            DockTypeIs[f][d] = DOCK_EMPTY;
            DockIsSelected[f][d] = 0;
            DockHasMem[f][d] = 0;
            DrawAffectedToDck[f][d] = 0;
            clear_dock_name(DockName[f][d]);
            reset_dock_times(f, d); // the dock times belong to the faders part too
        }
        // Must follow the dock loop, which has just deselected all six docks. Each fader ends with
        // exactly one selected dock, the first.
        DockIsSelected[f][0] = 1;
        // The cached dock number is set along with the selection, so the two agree at once instead
        // of after the next refresh.
        dock_used_by_fader_is[f] = 0;
        reset_fader_damper(f);
    }
    fill_zero(FaderDockContains, sizeof FaderDockContains); // in one piece: its zeros stay out of memory
}

// Can run without the contents reset, so it restores the dock times itself. It needs two loops
// because the tables differ in length: 49 rows for the LFO tables, 48 for the stop positions and
// flash states.
void reset_fader_lfo_tables() {
    for (int f = 0; f < NB_FADER_ROWS_LFO; f++) {
        lfo_mode_is[f] = 0;
        lfo_cycle_is_on[f] = 0;
        lfo_cycle_steps[f] = 0;
        lfo_running_is_upward[f] = 0;
        lfo_do_next_step[f][0] = lfo_do_next_step[f][1] = 0;
        // Not 0: 64 is the nominal speed, at which the dock times play as stored.
        lfo_speed[f] = DEFAULT_LFO_SPEED;
        for (int d = 0; d < NB_DOCKS; d++) {
            is_dock_for_lfo_selected[f][d] = 0;
            // Also covers row 48, which reset_fader_contents_tables does not reach.
            reset_dock_times(f, d);
        }
    }
    // Stops at 48 rows; running to NB_FADER_ROWS_LFO would write past the end of these tables.
    for (int f = 0; f < NB_FADERS; f++) {
        StopPosOn[f] = 0;
        LevelStopPos[f] = 0;
        PreviousLevelStopPos[f] = 0;
        ActionnateStopOn[f] = 0;
        do_light_setpos[f] = 0;
        FaderIsFlash[f] = FaderIsFlashBefore[f] = LevelFaderBeforeFlash[f] = 0;
        // The memory references go even when only the LFO part is reset. The dock kinds are not
        // changed here.
        for (int d = 0; d < NB_DOCKS; d++) DockHasMem[f][d] = 0;
    }
}

void reset_fader_curves_tables() {
    for (int& c : FaderCurves) c = 0;
}

// Clears the stored presets and the current minifader selection. The live locks in FaderLocked are
// not touched; reset_fader_contents_tables clears those.
void reset_minifader_preset_tables() {
    std::memset(minifaders_selected, 0, sizeof minifaders_selected);
    std::memset(FaderLocked_Preset, 0, sizeof FaderLocked_Preset);
    std::memset(StateOfFaderBeforeLock_Preset, 0, sizeof StateOfFaderBeforeLock_Preset);
    std::memset(LockFader_is_FullLevel_Preset, 0, sizeof LockFader_is_FullLevel_Preset);
    std::memset(minifaders_preset_selection, 0, sizeof minifaders_preset_selection);
    // Masters are stored from 1, so 0 means none: fader 0 as master would be stored as 1.
    for (int& m : master_lock_preset) m = 0;
    position_minifader_selected = 0;
}

void reset_trichromy_tables() {
    for (int p = 0; p < NB_COLOR_PRESETS; p++) {
        // Both entries need -1, because 0, 0 is a valid link: it would tie every preset to the
        // first dock of the first fader.
        colorpreset_linked_to_dock[p][0] = colorpreset_linked_to_dock[p][1] = -1;
        dock_color_type[p] = 0;
        angle_hue_par_colordock[p] = 0.1f;
        for (int& c : picker_trichro[p]) c = 0;
    }
    // One call clears all presets, colour roles and channels, 16448 bytes, so it stands outside
    // the preset loop.
    std::memset(dock_color_channels, 0, sizeof dock_color_channels);
}

// Restores only the permission; the grand master level is not changed.
void reset_grand_master_indexes() { index_allow_grand_master = true; }

// Start-up values of the references that no reset touches, then the reset of every part:
// the tables hold a new show before GlobInit first runs.
static void init_fader_tables() {
    // These references need their "none" values written out, since the zeros they start with can
    // be real choices: chaser 0 and grid player 0 both exist.
    for (int f = 0; f < NB_FADERS; f++)
        for (int d = 0; d < NB_DOCKS; d++) {
            DockHasAudioVolume[f][d] = DockHasAudioPan[f][d] = DockHasAudioPitch[f][d] = 999;
            ChaserAffectedToDck[f][d] = 999;
            faders_dock_grid_affectation[f][d] = -1;
        }
    // Gives the all-at-zero snapshot the nominal speed before any snapshot has been taken.
    for (int& s : Snaplfo_speed) s = DEFAULT_LFO_SPEED;
    // Contents and LFO resets write the same values where they overlap, so their order does not
    // matter. The direct-channel reset is not needed because this call already empties every dock,
    // and the grand master flag is true from its definition.
    reset_fader_contents_tables();
    reset_fader_lfo_tables();
    reset_fader_curves_tables();
    reset_minifader_preset_tables();
    reset_trichromy_tables();
}
// The comma expression runs init_fader_tables and then yields true, which makes the call part of
// static initialisation. The tables above have constant initialisers, applied before this one
// runs, so they cannot overwrite what it sets. Nothing reads the variable, hence maybe_unused;
// removing it would remove the start-up reset.
[[maybe_unused]] static const bool fader_tables_ready = (init_fader_tables(), true);
