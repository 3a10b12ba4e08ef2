#pragma once
// Minifader selection, its presets, lock presets and the all-at-zero snapshot.

int minifader_selection_record(int p);
int minifader_selection_clear(int p);
int minifader_lockselection_record(int p);
int clear_lock_preset(int p);                 // the confirmed clear of a lock preset
int match_minifaders();
int refresh_minifader_state_view_core(int f);
int do_action_on_selected_minifaders(int cmd); // 1..14, others do nothing
int do_stock_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops);
int do_recall_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops);
