// Fader operations whose engines and windows come later: they do nothing yet, so that the
// engine, start-up and storage can call them.
#include "faders/colour.h"
#include "faders/docks.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "faders/windows.h"

int mini_faders_panel_visu(int, int, int) { return 0; }
int mini_faders_panel_core(int, int, int) { return 0; }
int Interface_Trichromie(int, int, int, int) { return 0; }
int do_logical_Interface_Trichromie(int, int, int, int) { return 0; }
int trichro_back_buffer(int, int, int, int) { return 0; }
