#pragma once
// Colour presets, the colour mixer's picker and the gel catalogue.

int affect_color_to(int preset, int role);       // role 0 red, 1 green, 2 blue, 3 yellow
int do_colors();                                 // the current preset's levels into its buffer and dock
int show_who_is_in_dock_color(int preset, int role);
int hue_angle_to_midi(float angle);              // the colour wheel's MIDI value, 0..127
int load_etat_picker_dans_dockcolor(int preset);
int stock_etat_picker_dans_dockcolor(int preset);
int load_gel_list_numerical();                   // ressources/gel_list_num_order.txt at start-up
int report_gels_to_rvb_trichro(int brand, int slot); // the gel becomes the current colour
