/*
 * Holds the storage behind the cue list, channel views, macros, wizards and time window, and
 * returns parts of it to a blank show. The arrays start zeroed, which is not the same as reset:
 * the reset functions also write the line feeds, default times, -1 steps, view names and the first
 * memory that zeroes lack. Each reset covers its own part and none reads what another writes, so
 * they can run in any order. Tables are indexed by memory or by channel row, and those kept in
 * show files must keep their byte sizes.
 */
#include "core/tables/channels.h"

#include "core/zero_pages.h"

#include <cstdio>
#include <cstring>

// Memories
uint8_t Memoires[NB_MEMORIES][NB_CHANNEL_ROWS] = {};
// One byte an entry gives the 10000 bytes that the header asserts; a wider element type or a
// packed bitset would change the show file layout.
bool MemoiresExistantes[NB_MEMORIES] = {};
bool MemoiresDetruites[NB_MEMORIES] = {};
bool MemoiresExclues[NB_MEMORIES] = {};
float Times_Memoires[NB_MEMORIES][NB_MEMORY_TIMES] = {};
bool Links_Memoires[NB_MEMORIES] = {};
int Banger_Memoire[NB_MEMORIES] = {};
char descriptif_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE] = {};
char annotation_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE] = {};
int ratio_cross_manuel[NB_MEMORIES] = {};
int set_from_seq_gridplayer1_next_step[NB_MEMORIES] = {};

// Index 10 is memory 1.0 (1 * 10 + 0). Its entry in MemoiresExistantes is still false at this
// point; reset_memories_tables() sets it.
int position_onstage = 10;
int position_preset = 10;
int mem_before_one = 0;
uint8_t bufferSaisie[NB_CHANNEL_ROWS] = {};
uint8_t bufferBlind[NB_CHANNEL_ROWS] = {};
uint8_t bufferSequenciel[NB_CHANNEL_ROWS] = {};
uint8_t bufferFaders[NB_CHANNEL_ROWS] = {};
int ratio_X1X2_together = 0;
int CTRLC_mem_to_copy = 0;
// Also read by reset_memory_times_tables(), so a value changed before that reset ends up in the
// times of every memory.
float default_time = 3.0f;
bool index_blind = false;
bool someone_changed_in_sequences = false;
bool someone_changed_in_time_sequences = false;
int nbre_memoires_visualisables_en_preset = 8;
// The 8 is the starting number of rows listed after the preset, set just above: 9 * 35 + 215 =
// 530. The two must change together.
int hauteur_globale_sequenciel = (8 + 1) * 35 + 215;
int index_blink_change_memories = 0;
int dmx_view = 0;

// Crossfade and GO
int niveauX1 = 255;
int niveauX2 = 0;
// Float partners of niveauX1 and niveauX2, for steps smaller than a level: 255 levels over 3
// seconds at 50 ticks a second would be 1.7 a tick, which an integer cannot hold.
float floatX1 = 255.0f, floatX2 = 0.0f;
int crossfade_speed = 64;
float fraction_X1_out = 0.0f, fraction_X2_in = 0.0f;
// Counted in engine ticks, while memory times are in seconds: at the default rate of 50, a delay
// of 2 seconds is 100 ticks.
int crossfade_time_delay_out = 0, crossfade_time_delay_in = 0;
int crossfade_start_time = 0;
int crossfade_done_time = 0;
std::atomic<bool> index_go{false}, index_go_back{false}, index_pause{false};
std::atomic<bool> index_crossfading{false};
// One entry shorter than the other channel tables: 513 entries, channels 0..512. A loop up to
// NB_CHANNEL_ROWS would run past its end.
int channel_level_mofification_while_crossfade[NB_CHANNEL_ROWS - 1] = {};
bool index_link_is_on = true;
bool index_banger_is_on = true;
bool auto_reset_crossfade_speed_on_link = false;
bool index_auto_mute_cuelist_speed = false;
bool index_link_speed_crossfade_to_gpl1 = false;
bool show_gridplayer_in_seq = false;
bool Midi_Force_Go = false;

bool call_stage = false, call_preset = false;
// Sized from the type that formats the number, so the two cannot drift apart.
char string_next_mem[sizeof MemoryNumber::text] = "";
int other_mem_in_loop = 0;
int affect_banger_number = 0;
int gpl1_affect_step_to_mem = 0;
int index_mem_to_be_affected_by_gpl = 0;
int mem_to_resurrect = 0;
bool index_do_delete_mem = false, index_do_create_mem = false, index_do_create_mem_plus_faders = false,
     index_do_overecord_mem_plus_faders = false, index_copy_mem_in = false, index_do_overrecord_mem = false,
     index_do_reload_mem = false, index_do_resurrect_mem = false, index_do_jump_while_cross = false;
bool index_do_link_membefore = false, index_do_link_memonstage = false, index_do_link_memonpreset = false,
     index_do_link_memother = false;
bool index_do_banger_memonstage = false, index_do_banger_memonpreset = false,
     index_do_banger_membeforeone = false, index_do_banger_memother = false;
bool index_do_affect_step_gridplayer_to_mem = false;
bool index_ask_record_selection_of_view = false, index_ask_modify_selection_of_view = false,
     index_ask_clear_selection_of_view = false, index_ask_report_selection_of_view = false,
     index_ask_build_view = false;
bool index_do_wizard_ch = false, index_do_wizard_mem = false, index_do_exclude = false;
bool index_x1_x2_together = true;
int remapX1[256] = {}, remapX2[256] = {};

// Selection
bool Selected_Channel[NB_CHANNEL_ROWS] = {};
int last_ch_selected = 0;
bool index_level_attribue = false;
bool Temp_Selected_Channel[NB_CHANNEL_ROWS] = {};

// Views
int Channel_View_ROUTING[NB_CHANNEL_VIEWS][NB_CHANNEL_ROWS] = {};
int channel_number_in_View[NB_CHANNEL_VIEWS] = {};
int channel_number_of_lines[NB_CHANNEL_VIEWS] = {};
bool Channel_View_MODE[NB_CHANNEL_VIEWS] = {};
char channel_view_Name[NB_CHANNEL_VIEWS][CHANNEL_VIEW_NAME_SIZE] = {};
int channel_view_link_type[NB_CHANNEL_VIEWS] = {};
int channel_view_link_ref[NB_CHANNEL_VIEWS] = {};
int channel_view_is = 0;
bool index_do_build_view = false;
int channel_view_type_of_behaviour[NB_CHANNEL_VIEWS] = {};
bool channel_view_mode_builder[NB_CHANNEL_VIEWS] = {};

int hauteur_preset_titre = 30;
int scroll_pos_preset[NB_CHANNEL_VIEWS] = {};
int total_pixel_vision = 0;
float ratioview = 1.0f;

int show_first_dim_array[NB_CHANNEL_ROWS][NB_FIRST_DIMMERS_SHOWN] = {};
bool show_more_than_one_dim[NB_CHANNEL_ROWS] = {};
bool index_show_first_dim = false;

bool Channels_excluded_from_grand_master[NB_CHANNEL_ROWS] = {};

// None of the resets below touches this clipboard or its selection.
uint8_t bufferCopyPaste[NB_CHANNEL_ROWS] = {};
bool SelectedForCopyPaste[NB_CHANNEL_ROWS] = {};

int ChScrollX = 580, ChScrollY = 50;
int XChannels = -20, YChannels = 70;
float Ch_Scroll_Factor = 12.0f;
int hauteur_ChannelMenu = 30;
int ChannelXMenu = 0, ChannelYMenu = 0, largeur_ChannelMenu = 1180;
bool ClassicalChannelView = true;
int scroll_channelspace = 0;
bool index_moving_channel_scroller = false;

// Channel macros
bool macro_channel_on[NB_CHANNEL_ROWS][nbre_macros_per_channel] = {};
int channel_macro_reaction[NB_CHANNEL_ROWS][nbre_macros_per_channel] = {};
int channel_macro_action[NB_CHANNEL_ROWS][nbre_macros_per_channel] = {};
int channel_macro_val[NB_CHANNEL_ROWS][nbre_macros_per_channel][2] = {};
uint8_t previous_state_of_outputted_channels[NB_CHANNEL_ROWS] = {};
int chan_to_manipulate = 0;

// Fixture list
char descriptif_projecteurs[NB_CHANNEL_ROWS][FIXTURE_TEXT_SIZE] = {};
int line_list_is = 0;
bool index_edit_listproj = false;
int List_view_nbre_channels = 17;

// Wizards
int wizard_from_mem = 0, wizard_to_mem = 0;
bool wizard_amplitude_is_global = true;
int nbre_de_mems_manipulees = 0;
int wizard_action_mem = 0;
int mode_rebuild = 0;
int variable_wizard_mem = 0;
int wizard_action = 0;
int wizard_level_is = 5;
bool wizard_buffer_in[NB_CHANNEL_ROWS] = {};
bool wizard_buffer_out[NB_CHANNEL_ROWS] = {};
int number_inchannels = 0, number_outchannels = 0;
char show_buff_wizIN[WIZARD_PANEL_LINES][WIZARD_PANEL_LINE_SIZE] = {};
char show_buff_wizOUT[WIZARD_PANEL_LINES][WIZARD_PANEL_LINE_SIZE] = {};
int position_ligne_wizard_in = 0, position_ligne_wizard_out = 0;
bool index_wizard_ch_mode = true;
// The scratch tables have the same shapes as the ones they mirror, so whole tables or rows can be
// copied either way. Seven tables have such a twin: existence, levels, times, links, bangers and
// the two texts.
bool Wiz_MemoiresExistantes[NB_MEMORIES] = {};
uint8_t Wiz_Memoires[NB_MEMORIES][NB_CHANNEL_ROWS] = {};
float Wiz_Times_Memoires[NB_MEMORIES][NB_MEMORY_TIMES] = {};
bool Wiz_Links_Memoires[NB_MEMORIES] = {};
int Wiz_Banger_Memoire[NB_MEMORIES] = {};
char Wiz_descriptif_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE] = {};
char Wiz_annotation_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE] = {};

// Time window
int time_minutes = 0, time_secondes = 0, time_centiemes = 0;
int time_wheel_datatype_is = 1;
bool index_type_of_time_to_affect[4] = {};
bool index_affect_time = false;
bool show_im_recording_a_time[3] = {};
float angle_timesnap_min = 0, angle_timesnap_sec = 0, angle_timesnap_dix = 0;
float angle_timesnap = 0, time_angle = 0;
float position_curseur_time_x = 0, position_curseur_time_y = 0;
float vtimex = 0, vtimey = 0;
bool index_play_chrono = false;
int actual_tickers_chrono = 0;
bool index_show_chrono = true;
bool index_recording_tap_tempo = false;
int max_temp_tempo = 12;
int nbr_steps_tempo = 1;
int ticks_tap_tempo[16] = {};
int start_tempo_ticks = 0;
int tempo_interm = 0;
float tap_tempo_average = 0.0f;
char string_tap_tempo_average[64] = "";
char string_actual_tap_tempo[36] = "";
bool do_light_tap_tempo = false, do_light_send_tap = false;
char string_conversion_timeis[TIME_TEXT_SIZE] = "";

// Texts of memories and fixtures are reset to an empty text with a line feed in their last byte,
// as the show files have always carried them.
static void clear_text_field(char* field, int size) {
    // The caller passes the size because sizeof field would give that of a pointer. It must be at
    // least 1, since the next line writes at size - 1.
    std::memset(field, 0, size);
    // With 25 bytes, 0..23 are zero and 24 holds the line feed, so the field still reads as an
    // empty string. A text of 24 characters has to write its own terminator over this byte.
    field[size - 1] = '\n';
}

// Erases levels, texts and state flags of all memories, then leaves memory 1.0 as the only
// existing one, on stage and in preset. Times, links, bangers, ratios and grid player steps stay
// until their own resets run.
void reset_memories_tables() {
    std::memset(MemoiresExistantes, 0, sizeof MemoiresExistantes);
    std::memset(MemoiresDetruites, 0, sizeof MemoiresDetruites);
    std::memset(MemoiresExclues, 0, sizeof MemoiresExclues);
    for (int m = 0; m < NB_MEMORIES; m++) {
        clear_text_field(descriptif_memoires[m], MEMORY_TEXT_SIZE);
        clear_text_field(annotation_memoires[m], MEMORY_TEXT_SIZE);
    }
    fill_zero(Memoires, sizeof Memoires); // one compare a page, where one a row made ten thousand
    nbre_de_mems_manipulees = 0;
    position_onstage = 10;
    position_preset = 10;
    // Has to come after the clearing of this table above, or stage and preset would point at a
    // memory that does not exist.
    MemoiresExistantes[10] = true;
}

// Fills all 10000 rows, whether the memory exists or not, in the order delay in, in, delay out,
// out. With default_time at 3.0 each row becomes 0, 3, 0, 3 seconds.
void reset_memory_times_tables() {
    for (auto& t : Times_Memoires) {
        t[0] = 0.0f;
        t[1] = default_time;
        t[2] = 0.0f;
        t[3] = default_time;
    }
}

// Removes the link of each memory; the general switch index_link_is_on is separate and keeps its
// value.
void reset_memory_links_tables() { fill_zero(Links_Memoires, sizeof Links_Memoires); }
// Zero means no banger, as the valid numbers are 1..127, so a plain zero fill detaches them all.
void reset_memory_bangers_tables() { fill_zero(Banger_Memoire, sizeof Banger_Memoire); }
void reset_memory_ratio_tables() { fill_zero(ratio_cross_manuel, sizeof ratio_cross_manuel); }

// Works in two passes, because the tables have different first dimensions: fixture texts and
// macros over the 514 channel rows, then names, links and modes over the 16 views.
void reset_channel_views_tables() {
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) {
        clear_text_field(descriptif_projecteurs[c], FIXTURE_TEXT_SIZE);
        // Differs from the start value of 0 in the definition: after a reset the remembered level
        // is full.
        previous_state_of_outputted_channels[c] = 255;
        for (int i = 0; i < nbre_macros_per_channel; i++) {
            macro_channel_on[c][i] = false;
            // Zero is MACRO_TRIGGER_NONE here and MACRO_DO_NONE in the next line; the enums must
            // keep these entries first.
            channel_macro_reaction[c][i] = 0;
            channel_macro_action[c][i] = 0;
            channel_macro_val[c][i][0] = 0;
            channel_macro_val[c][i][1] = 0;
        }
    }
    line_list_is = 0;
    std::memset(Channel_View_ROUTING, 0, sizeof Channel_View_ROUTING);
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        // The whole name field goes into a show file, so the bytes behind the new text are cleared
        // too and no rest of a longer name remains.
        std::memset(channel_view_Name[v], 0, CHANNEL_VIEW_NAME_SIZE);
        // Views count from 0 in the tables and from 1 for the operator. The longest result,
        // "CHANNEL VIEW 16", takes 16 of the 25 bytes with its terminator.
        std::snprintf(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE, "CHANNEL VIEW %d", v + 1);
        channel_view_link_type[v] = 0;
        channel_view_link_ref[v] = 0;
        channel_number_in_View[v] = 0;
        channel_number_of_lines[v] = 0;
        Channel_View_MODE[v] = false;
    }
    ClassicalChannelView = true;
    // The loop has just named this view "CHANNEL VIEW 1", so this must follow it; the numbered
    // names then begin with "CHANNEL VIEW 2" at index 1.
    std::memset(channel_view_Name[0], 0, CHANNEL_VIEW_NAME_SIZE);
    std::snprintf(channel_view_Name[0], CHANNEL_VIEW_NAME_SIZE, "PATCHED CHANNELS");
}

void reset_grand_master_exclusion_tables() {
    std::memset(Channels_excluded_from_grand_master, 0, sizeof Channels_excluded_from_grand_master);
}

void reset_gridplayer1_cuelist_tables() {
    // Zero would be read as a step number, so "none" needs -1 and a zero fill will not do. The
    // reference makes the loop write to the table itself, not to a copy.
    for (int& s : set_from_seq_gridplayer1_next_step) s = -1;
}

// bufferSequenciel is left out: the engine tick rebuilds it from the crossfade.
void reset_channel_level_buffers() {
    std::memset(bufferSaisie, 0, sizeof bufferSaisie);
    std::memset(bufferFaders, 0, sizeof bufferFaders);
    std::memset(bufferBlind, 0, sizeof bufferBlind);
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
}

// Sets each master both as integer and as float, so the two forms agree when the next fade starts.
// A speed of 64 plays the stored times unchanged.
void reset_crossfade_state() {
    niveauX1 = 255;
    niveauX2 = 0;
    floatX1 = 255.0f;
    floatX2 = 0.0f;
    crossfade_speed = 64;
    crossfade_time_delay_in = crossfade_time_delay_out = 0;
    crossfade_start_time = crossfade_done_time = 0;
    // Cleared before index_crossfading, which the engine tick copies from it: in the other order,
    // a tick falling in between could raise the copy again.
    index_go = false;
    index_go_back = false;
    index_pause = false;
    index_crossfading = false;
    // Without this, offsets typed during the abandoned fade would still be there to be added to
    // the output of a later one.
    std::memset(channel_level_mofification_while_crossfade, 0,
                sizeof channel_level_mofification_while_crossfade);
}
