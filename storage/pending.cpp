// Exports, imports and folder listings of the save window, declared for the confirmation window
// and the window table; their bodies come with the save window and the export issues. Until then
// an export or import is not available: it fails, so nothing reports it done.
#include "storage/import_export.h"

int do_ASCII_export() { return -1; }
int do_ASCII_import() { return -1; }
int do_Morvenal_import() { return -1; }
int do_Alq_import() { return -1; }

int scan_importfolder(const char*) { return 0; }
int scan_savesfolder() { return 0; }
