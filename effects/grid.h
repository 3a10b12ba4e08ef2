#pragma once
// Grids (128 grids of 1024 steps) and their four players.

// Step store. Arguments outside the tables are ignored.
int clear_a_grid_step(int grid, int step);
int clear_part_of_a_grid(int grid, int first_step, int last_step);
int clear_a_grid(int grid);
int copy_step_to_step(int grid, int step, int dest_grid, int dest_step);
int copy_grid_partially(int grid, int first_step, int last_step, int dest_grid, int dest_step);
int insert_steps(int grid, int step, int count);

// Players (engine tick).
int do_grid();
float grid_speed_factor(int speed);   // 64 plays the stored times; 1..127
int gridder_prepare_cross(int player, int grid, int step);
int gridplayer_seek(int player);
int gridplayer_step_minus(int player);
int gridplayer_step_plus(int player);
int asservissement_gridplayer(int f, int d);
int refresh_hauteur_fenetre_grider();
