#pragma once
// Exports and imports of the save window (folder import_export/) and its folder listings.
// Run by the confirmation window: main thread (OK) or fast input tick (Enter).

// Each returns 0 when done, anything else when it failed (the save/load report says why).
int do_ASCII_export(); // the show as an ASCII cue file, import_export/ascii/<importfile_name>
int do_pdf_export();   // the show's sheets as a PDF, import_export/pdf/<importfile_name>
int do_ASCII_import(); // an ASCII cue file into the reset show
int do_Morvenal_import();
int do_Alq_import();

// The same PDF export on a thread of its own, so the engine never waits for the library: the
// name and the folder are checked at once (1 with the status line when refused, or while
// another export runs). Else 0: the tables are read a page at a time under tables_lock, the
// library writes with it released, and done(result) runs on that thread holding tables_lock
// once the file is in place (0) or has failed (1, the status line says why). The tables may
// change between two pages, as the show goes on.
int start_pdf_export(void (*done)(int result));
bool pdf_export_running();
int pdf_export_pages(); // pages the last export has handed to the library so far
// A running export stops (its old file stays, done is not called); returns once it has.
// Never while holding tables_lock.
void stop_pdf_export();

// The save window's lists: the files of import_export/<sub> ("" the folder itself), the shows
// of saves/. Return 0.
int scan_importfolder(const char* sub);
int scan_savesfolder();
// The kind of importfile_name by its extension (index_export_choice, the four flags, the kind
// text) and the folder it lists; a sub-folder name lists that folder. Nothing while a save runs.
int check_import_type();
