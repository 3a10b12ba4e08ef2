#include "storage/pdf/tables.h"

// Flags 15 to 20 select nothing.
const char* const pdf_selector_labels[NB_PDF_SELECTOR_FLAGS] = {
    "MEMORIES", "CHANNEL VIEW", "CHANNELS from Plot and List", "PATCH: per CHANNELS view",
    "PATCH: per DIMMERS view", "BANGER", "AUDIO LIST OF FILES", "FADERS",
    "CHASERS", "TRICHROMY", "VIDEOTRACKING", "GRIDPLAYERS",
    "MOVER", "ECHO", "DRAW", "-",
    "-", "-", "-", "-",
    "-", "ARDUINO", "MIDI AFFECTATIONS", "Remoxa PRESETS"};
