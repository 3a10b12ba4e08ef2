#pragma once
// Colour presets, the colour mixer's picker and the gel catalogue.

int affect_color_to(int preset, int role);       // role 0 red, 1 green, 2 blue, 3 yellow
int load_etat_picker_dans_dockcolor(int preset);
int stock_etat_picker_dans_dockcolor(int preset);
int load_gel_list_numerical();                   // ressources/gel_list_num_order.txt at start-up
