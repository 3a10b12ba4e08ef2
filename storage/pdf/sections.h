#pragma once
// The PDF export's sections by part flag (specify_who_to_save_PDF 0..23), in document order: the
// label the save window's selector shows (flags 0..11 in its first column, 12..23 in its second),
// the text and colour of the band that opens the section. Flags 15..20 gate nothing: "-", no band.
// Constant: read from any thread.
#include "core/tables/storage.h"

struct pdf_section {
    const char* selector_label;
    const char* band_text; // nullptr: the flag prints nothing
    float r, g, b;         // the band's stroke colour, 0..1
};

constexpr int PDF_SHOWN_FLAGS = 24;
static_assert(PDF_SHOWN_FLAGS <= save_pdf_size);

inline constexpr pdf_section pdf_sections[PDF_SHOWN_FLAGS] = {
    {"MEMORIES", "Memories", 1, 0, 0},
    {"CHANNEL VIEW", "Channel Views", 0, 0, 0.7f},
    {"CHANNELS from Plot and List", "Channels: Plot + List ", 0.5f, 0, 1},
    {"PATCH: per CHANNELS view", "Patch per channels", 1, 0, 0},
    {"PATCH: per DIMMERS view", "Patch per dimmers", 1, 0, 0},
    {"BANGER", "Banger", 1, 0, 0},
    {"AUDIO LIST OF FILES", "Audio folder", 0, 0, 1},
    {"FADERS", "Faders", 1, 0.6f, 0},
    {"CHASERS", "Chasers", 0, 0.5f, 0},
    {"TRICHROMY", "Trichromy", 0.5f, 0.6f, 0},
    {"VIDEOTRACKING", "Tracking Video", 0.6f, 0.6f, 0},
    {"GRIDPLAYERS", "GRIDPLAYERS", 0.2f, 0.9f, 0},
    {"MOVER", "MOVER", 0.6f, 0, 0.6f},
    {"ECHO", "ECHO", 0, 0.4f, 0.9f},
    {"DRAW", "DRAW", 0, 0.9f, 0.8f},
    {"-", nullptr, 0, 0, 0},
    {"-", nullptr, 0, 0, 0},
    {"-", nullptr, 0, 0, 0},
    {"-", nullptr, 0, 0, 0},
    {"-", nullptr, 0, 0, 0},
    {"-", nullptr, 0, 0, 0},
    {"ARDUINO", "ARDUINO", 0, 0.8f, 0.8f},
    {"MIDI AFFECTATIONS", "MIDI AFFECTATIONS", 1, 0, 0},
    {"Remoxa PRESETS", "Stylopad-Remoxa Interface Builder", 0, 0.6f, 0.8f},
};
