#pragma once
// Exports and imports of the save window (folder import_export/) and its folder listings.
// Run by the confirmation window: main thread (OK) or fast input tick (Enter).

// Each returns 0 when done, anything else when it failed (the save/load report says why).
int do_ASCII_export();   // the show as an ASCII cue file, import_export/ascii/<importfile_name>
int do_pdf_export();     // the show's sheets as a PDF, import_export/pdf/<importfile_name>
int do_ASCII_import();   // an ASCII cue file into the reset show
int do_Morvenal_import();
int do_Alq_import();

// The save window's lists: the files of import_export/<sub> ("" the folder itself), the shows
// of saves/. Return 0.
int scan_importfolder(const char* sub);
int scan_savesfolder();
// The kind of importfile_name by its extension (index_export_choice, the four flags, the kind
// text) and the folder it lists; a sub-folder name lists that folder. Nothing while a save runs.
int check_import_type();
