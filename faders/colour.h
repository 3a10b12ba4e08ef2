#pragma once
// Colour presets, the colour mixer's picker and the gel catalogue. Presets 0..7, roles 0 red,
// 1 green, 2 blue, 3 yellow; anything outside does nothing.
// Callers: the colour mixer window's clicks and the gel choices (fast input tick), the picker
// (main thread), MIDI (MIDI callback), bangers (fast input tick), start-up (main thread).

int affect_color_to(int preset, int role);
int do_colors(); // the current preset's levels into its buffer and dock; a dock changed is told
int show_who_is_in_dock_color(int preset, int role);
int hue_angle_to_midi(float angle); // the colour wheel's MIDI value, 0..127
int load_etat_picker_dans_dockcolor(int preset);
int stock_etat_picker_dans_dockcolor(int preset);

// The current preset becomes p (outside 0..7: preset 1) and its picker is recalled; no level
// is written. The window's and MIDI's forms add their status lines.
int colour_preset_select(int p);
int colour_preset_select_from_window(int p); // ">>Dock Color Selected %d"
bool colour_preset_midi_action(int id);      // 949..956; false for any other id

// The picker read a colour: it becomes the four levels (yellow from it in quadrichromy only),
// then do_colors.
int colour_take_picked(int red, int green, int blue);
// A role button: a role request for the confirmation, or, pasting on the fly, the role's level
// into the selected channels of the stage (the preset in blind mode).
int colour_role_button(int role);
int colour_affect_to_dock_toggle(); // AFFECT TO DOCK armed or disarmed, Dock mode with it
int colour_mode_toggle();           // trichromy <-> quadrichromy of the current preset

// ---- gel catalogue ----
int load_gel_list_numerical(); // ressources/gel_list_num_order.txt at start-up
// The catalogue's error line again when it could not be read, after the start-up show load
// emptied the report.
void report_gel_list_error();
int report_gels_to_rvb_trichro(int brand, int slot); // the gel becomes the current colour
int gel_reference_search();                          // the typed reference in the shown brand
int gel_row_click(int row);                          // row 0..29 of the list
int gel_brand_next();                                // LEE, ROSCO, GAMCOLOR, APOLLO, LEE...
int gel_list_back();                                 // ten slots back, down to slot 0
int gel_list_on();                                   // ten slots on, never past 9999
