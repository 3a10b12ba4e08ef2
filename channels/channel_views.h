#pragma once
// Channel selection, the 16 channel views, the first-dimmer preview, grand master exclusion and
// the channel clipboard. Runs in the fast input tick (keys, clicks, confirmations); the selection
// snapshot runs in the mouse callback.

int check_presence_of_a_channel_in_views(int ch);
int check_wich_channel_is_in_view(int ch);
int check_presence_of_any_channel_in_A_view(int view);
int check_presence_of_A_channel_in_A_view(int view, int ch);
int detect_last_activ_channel_in_activ_view(int view);
int count_number_of_channels_in_view(int view);
int clear_selection_in(int view);
int build_preset_view_from_mem(int mem, int view);
int build_preset_view_from_fader(int fader, int view);
int build_preset_view_from_all_existing_mems(int view);
int build_preset_view_from_all_faders(int view);
int build_preset_view_from_all_existing_mems_and_faders(int view);
int record_selection_in(int view);
int modify_selection_in(int view);
int report_selection_in(int view);
int reorder_channel_view_list_of_channels(int view);
int generate_channel_view_list_from_patched_circuits();
int reset_channel_first_dimmer_list();
int generate_channel_preview_patch_list();
int refresh_positions_preset_view_poignee();
int set_channel_scroll(int ch);
// Where each unfolded view sits on screen, in order: its title bar and, 60 pixels lower, its grid,
// the stack moved up by the views' scroll. One layout for the frame's painter and the clicks.
struct UnfoldedView {
    int view, title_y, grid_y;
};
int unfolded_views_layout(UnfoldedView* out); // out holds NB_CHANNEL_VIEWS; returns how many
int Channel_select_thruth(int a, int b);
int snap_channels_selection_array();
int channel_copy();
int channel_paste();
int exclude_reinclude_channels_from_grand_master_action();
int unselect_ch_and_symbols();
