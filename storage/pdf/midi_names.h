#pragma once
// The short names of the MIDI control ids that the PDF export prints beside their assignment.
// Runs in the export's thread (storage/pdf/export.cpp).
#include "core/tables/control.h"
#include "storage/pdf/document.h"

constexpr int MIDI_NAME_SIZE = 36; // 35 bytes and a terminator
extern char list_midi_affect[NB_MIDI_CONTROLS][MIDI_NAME_SIZE];

// Every named id's name into list_midi_affect; the others empty.
void generate_list_midi_for_pdf();
// " name: type Chan c Pitch p \n" at x = 120 on the current line, then counter + 1 and the page
// test; nothing for a control without a MIDI channel (999).
void print_midi_command(pdf_document& d, int id);
