// Operations whose bodies come in the next commits; they do nothing yet.
#include "channels/memories.h"
#include "channels/crossfade.h"
#include "channels/channel_views.h"
#include "channels/channel_macros.h"
#include "channels/time_format.h"
#include "channels/tables.h"
#include <cstdio>

int memory_index_from_value(double) { return -1; }
int memory_index_from_text(const char*) { return -1; }
bool memory_index_is_valid(int) { return false; }
void refresh_mem_onstage(int) {  }
void refresh_mem_onpreset(int) {  }
void refresh_stage() {  }
void record_memory(int) {  }
void record_memory_plus_faders(int) {  }
void overrecord_memory_plus_faders(int) {  }
void create_memory(int) {  }
void create_memory_plus_faders(int) {  }
void delete_memory(int) {  }
void snap_mem_to_copy() {  }
void copy_mem_in(int) {  }
void call_mem_onstage() {  }
void call_mem_onpreset() {  }
void Get_channels_from_memory(int) {  }
void detect_mem_before_one() {  }
void detect_mem_preset() {  }
void detect_mem_preset_previous() {  }
void detect_next_preset() {  }
void affect_time_entry_to_mem(int, int) {  }
void affect_time_from_chrono_to_mem(int) {  }
int first_free_whole_memory_from_preset() { return 0; }
void do_go_function() {  }
void do_go_back_function() {  }
void do_double_go_function() {  }
void do_load_mem_preset_while_crossfade(int) {  }
void prepare_crossfade() {  }
void do_crossfade() {  }
void do_goback() {  }
void next_mem_crossfade_finished(int) {  }
void Merger_Sequenciel() {  }
void reset_modified_levels_in_crossfade() {  }
void refresh_modified_levels_in_crossfade() {  }
void refresh_integrated_gridplayer1() {  }
void set_crossfade_speed(int) {  }
float crossfade_scaled_time(float, int) { return 0.0f; }
int check_presence_of_a_channel_in_views(int) { return 0; }
int check_wich_channel_is_in_view(int) { return 0; }
int check_presence_of_any_channel_in_A_view(int) { return 0; }
int check_presence_of_A_channel_in_A_view(int, int) { return 0; }
int detect_last_activ_channel_in_activ_view(int) { return 0; }
int count_number_of_channels_in_view(int) { return 0; }
int clear_selection_in(int) { return 0; }
int build_preset_view_from_mem(int, int) { return 0; }
int build_preset_view_from_fader(int, int) { return 0; }
int build_preset_view_from_all_existing_mems(int) { return 0; }
int build_preset_view_from_all_faders(int) { return 0; }
int build_preset_view_from_all_existing_mems_and_faders(int) { return 0; }
int record_selection_in(int) { return 0; }
int modify_selection_in(int) { return 0; }
int report_selection_in(int) { return 0; }
int reorder_channel_view_list_of_channels(int) { return 0; }
int generate_channel_view_list_from_patched_circuits() { return 0; }
int reset_channel_first_dimmer_list() { return 0; }
int generate_channel_preview_patch_list() { return 0; }
int refresh_positions_preset_view_poignee() { return 0; }
int set_channel_scroll(int) { return 0; }
int Channel_select_thruth(int, int) { return 0; }
int snap_channels_selection_array() { return 0; }
int channel_copy() { return 0; }
int channel_paste() { return 0; }
int exclude_reinclude_channels_from_grand_master_action() { return 0; }
int unselect_ch_and_symbols() { return 0; }
void do_channels_macro() {  }
void do_the_macro_of_the_channel(int, int) {  }
void reset_temp_state_for_channel_macros_launch() {  }
int affichage_time_format(float) { return 0; }
void format_duration(char*, int, float) {  }
const char* const channel_macro_reaction_label[9] = {};
const char* const channel_macro_action_label[18] = {};
