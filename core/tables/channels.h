#pragma once
// Global tables of the channels and memories: the cue list (memories, stage, preset, crossfade),
// the channel selection and views, the channel macros, the fixture texts, the wizards and the
// time window. Tables marked "show" go into a show file: their byte sizes are fixed.
#include <atomic>
#include <cstdint>

#include "core/memory_index.h"
#include "core/tables/core.h" // NB_CHANNEL_ROWS

// ---------------------------------------------------------------------------------------------
// Memories (a memory N.d is the index N*10+d, 0..9999)
constexpr int NB_MEMORIES = 10000;
constexpr int LAST_MEMORY = NB_MEMORIES - 1;
constexpr int MEMORY_TEXT_SIZE = 25;         // 24 characters and a terminator
constexpr int NB_MEMORY_TIMES = 4;           // delay in, in, delay out, out
constexpr int NB_BANGERS_FOR_MEMORIES = 127; // a memory fires banger 1..127, 0 none

extern uint8_t Memoires[NB_MEMORIES][NB_CHANNEL_ROWS];          // show
extern bool MemoiresExistantes[NB_MEMORIES];                    // show
extern bool MemoiresDetruites[NB_MEMORIES];                     // show
extern bool MemoiresExclues[NB_MEMORIES];                       // show
extern float Times_Memoires[NB_MEMORIES][NB_MEMORY_TIMES];      // show
extern bool Links_Memoires[NB_MEMORIES];                        // show
extern int Banger_Memoire[NB_MEMORIES];                         // show
extern char descriptif_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE]; // show
extern char annotation_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE]; // show
extern int ratio_cross_manuel[NB_MEMORIES];                     // show
extern int set_from_seq_gridplayer1_next_step[NB_MEMORIES];     // show; grid player 1 step, -1 none

static_assert(sizeof(Memoires) == 5140000);
static_assert(sizeof(MemoiresExistantes) == 10000);
static_assert(sizeof(MemoiresDetruites) == 10000);
static_assert(sizeof(MemoiresExclues) == 10000);
static_assert(sizeof(Times_Memoires) == 160000);
static_assert(sizeof(Links_Memoires) == 10000);
static_assert(sizeof(Banger_Memoire) == 40000);
static_assert(sizeof(descriptif_memoires) == 250000);
static_assert(sizeof(annotation_memoires) == 250000);
static_assert(sizeof(ratio_cross_manuel) == 40000);
static_assert(sizeof(set_from_seq_gridplayer1_next_step) == 40000);

// Stage, preset and sequence positions and buffers.
extern int position_onstage;                      // memory on stage
extern int position_preset;                       // memory in preset, target of the next GO
extern int mem_before_one;                        // memory before the stage one, target of GO BACK
extern uint8_t bufferSaisie[NB_CHANNEL_ROWS];     // stage levels
extern uint8_t bufferBlind[NB_CHANNEL_ROWS];      // preset levels and blind edits
extern uint8_t bufferSequenciel[NB_CHANNEL_ROWS]; // crossfade output, rebuilt every engine tick
extern uint8_t bufferFaders[NB_CHANNEL_ROWS];     // faders output, rebuilt by the merge
extern int ratio_X1X2_together;                   // manual crossfade curve value in use (-254..14, 0 linear)
extern int CTRLC_mem_to_copy;                     // source of the next memory copy
extern float default_time;                        // in and out time of new memories, seconds (default 3.0)
extern bool index_blind;                          // recording and level edits address the preset
extern bool someone_changed_in_sequences;         // the remote re-sends memory texts and numbers
extern bool someone_changed_in_time_sequences;    // the remote re-sends memory times
extern int nbre_memoires_visualisables_en_preset; // rows listed after the preset, 5..25 (default 8)
extern int hauteur_globale_sequenciel;            // sequence window height, (n + 1) * 35 + 215
extern int index_blink_change_memories;           // 1: cells blink where stage and memory differ
extern int dmx_view;                              // levels shown and typed in percent (0) or 0..255 (1)

// ---------------------------------------------------------------------------------------------
// Crossfade and GO
extern int niveauX1; // stage master, 255 at rest
extern int niveauX2; // preset master, 0 at rest
extern float floatX1, floatX2;
extern int crossfade_speed;                                   // 0..127, 64 plays the stored times
extern float fraction_X1_out, fraction_X2_in;                 // per-tick steps
extern int crossfade_time_delay_out, crossfade_time_delay_in; // ticks
extern int crossfade_start_time;                              // actual_time when the GO started or resumed
extern int crossfade_done_time;                               // ticks run in this fade, for display
// GO comes from the fast input tick, the MIDI callback and the remote; the engine tick steps it.
extern std::atomic<bool> index_go, index_go_back, index_pause;
extern std::atomic<bool> index_crossfading; // the engine tick's copy of index_go
// Levels typed on channels during a fade, carried as offsets onto the output (channels 0..512).
extern int channel_level_mofification_while_crossfade[NB_CHANNEL_ROWS - 1];
extern bool index_link_is_on;   // links of memories active (reset 1)
extern bool index_banger_is_on; // bangers of memories active (reset 1)
extern bool auto_reset_crossfade_speed_on_link;
extern bool index_auto_mute_cuelist_speed;
extern bool index_link_speed_crossfade_to_gpl1; // grid player 1 takes the cue-list speed
extern bool show_gridplayer_in_seq;             // grid player 1 is driven by the cue list
extern bool Midi_Force_Go;                      // option "GO Midi ForceMode"

// Sequence window state (memory list, crossfaders).
extern bool call_stage, call_preset;
extern char string_next_mem[sizeof MemoryNumber::text]; // one row's number, as memory_number() writes it
extern int other_mem_in_loop;
extern int affect_banger_number;
extern int gpl1_affect_step_to_mem;
extern int index_mem_to_be_affected_by_gpl;
extern int mem_to_resurrect;      // the deleted memory a confirmed restore brings back
extern bool index_x1_x2_together; // moving one crossfader moves the other (initial 1)
extern int remapX1[256], remapX2[256];

// ---------------------------------------------------------------------------------------------
// Channel selection
extern bool Selected_Channel[NB_CHANNEL_ROWS];
extern int last_ch_selected;      // 1..512, 0 none
extern bool index_level_attribue; // the next channel typed or clicked empties the selection
extern bool Temp_Selected_Channel[NB_CHANNEL_ROWS];

// Channel views (16 views, shown to the operator as 1..16)
constexpr int NB_CHANNEL_VIEWS = 16;
constexpr int CHANNEL_VIEW_NAME_SIZE = 25;
constexpr int CHANNELS_PER_VIEW_LINE = 12;
extern int Channel_View_ROUTING[NB_CHANNEL_VIEWS][NB_CHANNEL_ROWS]; // show
extern int channel_number_in_View[NB_CHANNEL_VIEWS];
extern int channel_number_of_lines[NB_CHANNEL_VIEWS];
extern bool Channel_View_MODE[NB_CHANNEL_VIEWS];                         // show
extern char channel_view_Name[NB_CHANNEL_VIEWS][CHANNEL_VIEW_NAME_SIZE]; // show
extern int channel_view_link_type[NB_CHANNEL_VIEWS];                     // show
extern int channel_view_link_ref[NB_CHANNEL_VIEWS];                      // show
extern int channel_view_is;
extern int channel_view_type_of_behaviour[NB_CHANNEL_VIEWS]; // 1 memory, 2 fader, 0 none
extern bool channel_view_mode_builder[NB_CHANNEL_VIEWS];     // "ALL"
extern bool index_do_build_view;                             // a view build waits for its source
static_assert(sizeof(Channel_View_ROUTING) == 32896);
static_assert(sizeof(Channel_View_MODE) == 16);
static_assert(sizeof(channel_view_Name) == 400);
static_assert(sizeof(channel_view_link_type) == 64);
static_assert(sizeof(channel_view_link_ref) == 64);

extern int hauteur_preset_titre; // 30
extern int scroll_pos_preset[NB_CHANNEL_VIEWS];
extern int total_pixel_vision;
extern float ratioview;

// First four dimmers patched to each channel.
constexpr int NB_FIRST_DIMMERS_SHOWN = 4;
extern int show_first_dim_array[NB_CHANNEL_ROWS][NB_FIRST_DIMMERS_SHOWN];
extern bool show_more_than_one_dim[NB_CHANNEL_ROWS];
extern bool index_show_first_dim;

extern bool Channels_excluded_from_grand_master[NB_CHANNEL_ROWS]; // show
static_assert(sizeof(Channels_excluded_from_grand_master) == 514);

// Channel clipboard (not part of the show).
extern uint8_t bufferCopyPaste[NB_CHANNEL_ROWS];
extern bool SelectedForCopyPaste[NB_CHANNEL_ROWS];

// Channel space layout and state.
extern int ChScrollX, ChScrollY;
extern int XChannels, YChannels;
extern float Ch_Scroll_Factor;
extern int hauteur_ChannelMenu;
extern int ChannelXMenu, ChannelYMenu, largeur_ChannelMenu;
extern bool ClassicalChannelView; // 1 the classical grid, 0 the unfolded views
extern int scroll_channelspace;
extern bool index_moving_channel_scroller;

// ---------------------------------------------------------------------------------------------
// Confirmation requests of the memories, the channel views, the wizards and the grand master
// exclusion: set with index_ask_confirm, run by the confirmation window (commands/confirmation.h).
extern bool index_do_delete_mem, index_do_create_mem, index_do_create_mem_plus_faders,
    index_do_overecord_mem_plus_faders, index_copy_mem_in, index_do_overrecord_mem, index_do_reload_mem,
    index_do_resurrect_mem, index_do_jump_while_cross;
extern bool index_do_link_membefore, index_do_link_memonstage, index_do_link_memonpreset,
    index_do_link_memother;
extern bool index_do_banger_memonstage, index_do_banger_memonpreset, index_do_banger_membeforeone,
    index_do_banger_memother;
extern bool index_do_affect_step_gridplayer_to_mem;
extern bool index_ask_record_selection_of_view, index_ask_modify_selection_of_view,
    index_ask_clear_selection_of_view, index_ask_report_selection_of_view, index_ask_build_view;
extern bool index_do_wizard_ch, index_do_wizard_mem, index_do_exclude;

// Channel macros (4 per channel)
constexpr int nbre_macros_per_channel = 4;
// Stored codes of channel_macro_reaction: when the macro fires.
enum ChannelMacroTrigger {
    MACRO_TRIGGER_NONE,
    MACRO_TRIGGER_AT_LEAST,
    MACRO_TRIGGER_ABOVE,
    MACRO_TRIGGER_EQUAL,
    MACRO_TRIGGER_DIFFERENT,
    MACRO_TRIGGER_AT_MOST,
    MACRO_TRIGGER_BELOW,
    MACRO_TRIGGER_FOLLOW,     // the argument channel follows the level
    MACRO_TRIGGER_FOLLOW_INV, // the argument channel takes 255 minus the level
};
// Stored codes of channel_macro_action: what it does.
enum ChannelMacroAction {
    MACRO_DO_NONE,
    MACRO_DO_BANG,
    MACRO_DO_LOAD_AUDIO,
    MACRO_DO_PLAY,
    MACRO_DO_STOP,
    MACRO_DO_SEEK,
    MACRO_DO_LOOP_ON,
    MACRO_DO_LOOP_OFF,
    MACRO_DO_VOLUME,
    MACRO_DO_PAN,
    MACRO_DO_PITCH,
    MACRO_DO_MIDI_CC,
    MACRO_DO_MIDI_KEY_ON,
    MACRO_DO_MIDI_KEY_OFF,
    MACRO_DO_FADER_LEVEL,
    MACRO_DO_FADER_LFO_SPEED,
    MACRO_DO_CH_TO_FADER,
    MACRO_DO_CH_TO_STAGE,
};
constexpr int max_channel_macro_reaction = MACRO_TRIGGER_FOLLOW_INV;
constexpr int max_channel_macro_action = MACRO_DO_CH_TO_STAGE;
extern bool macro_channel_on[NB_CHANNEL_ROWS][nbre_macros_per_channel];      // show
extern int channel_macro_reaction[NB_CHANNEL_ROWS][nbre_macros_per_channel]; // show
extern int channel_macro_action[NB_CHANNEL_ROWS][nbre_macros_per_channel];   // show
extern int channel_macro_val[NB_CHANNEL_ROWS][nbre_macros_per_channel][2];   // show
extern uint8_t previous_state_of_outputted_channels[NB_CHANNEL_ROWS];
extern int chan_to_manipulate;
static_assert(sizeof(macro_channel_on) == 2056);
static_assert(sizeof(channel_macro_reaction) == 8224);
static_assert(sizeof(channel_macro_action) == 8224);
static_assert(sizeof(channel_macro_val) == 16448);

// Fixture list
constexpr int FIXTURE_TEXT_SIZE = 25;
extern char descriptif_projecteurs[NB_CHANNEL_ROWS][FIXTURE_TEXT_SIZE]; // show
extern int line_list_is; // first channel shown is line_list_is + 1
extern bool index_edit_listproj;
extern int List_view_nbre_channels; // 17: lines 1..16
static_assert(sizeof(descriptif_projecteurs) == 12850);

// ---------------------------------------------------------------------------------------------
// Memory and channel wizards
extern int wizard_from_mem, wizard_to_mem;
extern bool wizard_amplitude_is_global;
extern int nbre_de_mems_manipulees;
extern int wizard_action_mem;
extern int mode_rebuild;
extern int variable_wizard_mem;
extern int wizard_action;
extern int wizard_level_is;
extern bool wizard_buffer_in[NB_CHANNEL_ROWS];
extern bool wizard_buffer_out[NB_CHANNEL_ROWS];
extern int number_inchannels, number_outchannels;
constexpr int WIZARD_PANEL_LINES = 36;
constexpr int WIZARD_PANEL_LINE_SIZE = 72;
extern char show_buff_wizIN[WIZARD_PANEL_LINES][WIZARD_PANEL_LINE_SIZE];
extern char show_buff_wizOUT[WIZARD_PANEL_LINES][WIZARD_PANEL_LINE_SIZE];
extern int position_ligne_wizard_in, position_ligne_wizard_out;
extern bool index_wizard_ch_mode;
// Scratch copy of the memory tables while memories change numbers.
extern bool Wiz_MemoiresExistantes[NB_MEMORIES];
extern uint8_t Wiz_Memoires[NB_MEMORIES][NB_CHANNEL_ROWS];
extern float Wiz_Times_Memoires[NB_MEMORIES][NB_MEMORY_TIMES];
extern bool Wiz_Links_Memoires[NB_MEMORIES];
extern int Wiz_Banger_Memoire[NB_MEMORIES];
extern char Wiz_descriptif_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE];
extern char Wiz_annotation_memoires[NB_MEMORIES][MEMORY_TEXT_SIZE];

// ---------------------------------------------------------------------------------------------
// Time window, chronometer and tap tempo
extern int time_minutes, time_secondes, time_centiemes;
extern int time_wheel_datatype_is; // 0 minutes, 1 seconds, 2 hundredths
extern bool index_type_of_time_to_affect[4];
extern bool index_affect_time;
extern bool show_im_recording_a_time[3];
extern float angle_timesnap_min, angle_timesnap_sec, angle_timesnap_dix;
extern float angle_timesnap, time_angle;
extern float position_curseur_time_x, position_curseur_time_y;
extern float vtimex, vtimey;
extern bool index_play_chrono;
extern int actual_tickers_chrono;
extern bool index_show_chrono;
extern bool index_recording_tap_tempo;
extern int max_temp_tempo;
extern int nbr_steps_tempo;
extern int ticks_tap_tempo[16];
extern int start_tempo_ticks;
extern int tempo_interm;
extern float tap_tempo_average;
extern char string_tap_tempo_average[64];
extern char string_actual_tap_tempo[36];
extern bool do_light_tap_tempo, do_light_send_tap;
constexpr int TIME_TEXT_SIZE = 24;
extern char string_conversion_timeis[TIME_TEXT_SIZE];

// ---------------------------------------------------------------------------------------------
// Resets of the show parts (called by the show reset, each for its part).
void reset_memories_tables();               // part 0: memories, texts, states; 1.0 on stage and in preset
void reset_memory_times_tables();           // part 1
void reset_memory_links_tables();           // part 2
void reset_memory_bangers_tables();         // part 3
void reset_memory_ratio_tables();           // part 4
void reset_channel_views_tables();          // part 5: fixture texts, channel macros, channel views
void reset_grand_master_exclusion_tables(); // part 7 (the freeze tables are the engine's)
void reset_gridplayer1_cuelist_tables();    // part 30
void reset_channel_level_buffers();         // always: stage, preset, faders buffers and the selection
void reset_crossfade_state();               // masters, speed, flags and offsets back to rest
