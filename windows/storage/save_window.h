#pragma once
// The save window (915), its browsers and selectors, and the save/load report window (900).
// Painters run in the main thread; the do_logical_ functions in the fast input tick, while the
// window has the focus. Origins are screen pixels.

// Window 900: ten report lines from position_view_line, its two scroll buttons handled here.
extern int position_view_line; // first line shown, 0..245
int Show_report_save_load(int x, int y);
// The report painted once over the screen (after a load, at start-up and shut-down); does
// nothing off the main thread.
void show_report_once();

// Window 915.
int Save_Menu(int x, int y);
// GLOBAL with every part flag set: each opening, and after every confirmed save, load or reset
// (a CHOICE serves the one operation it was confirmed for).
void select_every_show_part();
int do_logical_Save_Menu(int x, int y);

// Its pieces, at the origins the window gives them.
int selecteur_binary_save_solo_global(int x, int y);
int do_logical_selecteur_binary_save_solo_global(int x, int y);
int choose_personnal_preset_binary_save_load(int x, int y);
int do_logical_choose_personnal_preset_binary_save_load(int x, int y);
int deroule_repertoire_classical_save(int x, int y, const char* folder);
int do_logical_deroule_repertoire_classical_save(int x, int y, const char* folder);
int deroule_repertoire_export_import(int x, int y, const char* folder);
int do_logical_deroule_repertoire_export_import(int x, int y, const char* folder);
int selecteur_PDF_save_solo_global(int x, int y);
int do_logical_selecteur_PDF_save_solo_global(int x, int y);
