// Event type names and the type-blind fader flash controls.
#include <cstdio>
#include <cstring>

#include "control/midi.h"

void InitTblLibEv() {
    struct Name {
        int type;
        const char* text;
    };
    static const Name names[] = {
        {0, "Note"},          {1, "Key On"},        {2, "Key Off"},       {3, "Key Press"},
        {4, "Ctrl Change"},   {5, "Prog Change"},   {6, "Chan Press"},    {7, "Pitch Wheel"},
        {8, "SongPos"},       {9, "SongSel"},       {10, "Clock"},        {11, "Start"},
        {12, "Continue"},     {13, "Stop"},         {14, "Tune"},         {15, "Active Sens."},
        {16, "Reset"},        {17, "System Excl."}, {18, "Stream"},       {19, "Private"},
        {128, "Process"},     {129, "DProcess"},    {130, "QuarterFrame"}, {131, "Ctrl 14bits"},
        {132, "NonRegParam."}, {133, "Reg Param"},  {134, "Seq Number"},  {135, "Text"},
        {136, "Copyright"},   {137, "Seq Name"},    {138, "Instr Name"},  {139, "Lyric"},
        {140, "Marker"},      {141, "CuePoint"},    {142, "Chan Prefix"}, {143, "End Track"},
        {144, "Tempo"},       {145, "SMPTE Offset"}, {146, "Time Sign."}, {147, "Key Sign."},
        {148, "Specific"},    {149, "Port Prefix"}, {152, "Reserved"},    {255, "Dead"},
    };
    std::memset(TblLibEv, 0, sizeof TblLibEv);
    for (const auto& n : names) snprintf(TblLibEv[n.type], MIDI_TYPE_NAME_SIZE, "%-12s", n.text);
}

int midi_init_sepecial_case_key_on() {
    for (int id = MIDI_FLASH_FIRST_ID; id <= MIDI_FLASH_LAST_ID; id++) midi_needs_no_key_on_key_off[id] = true;
    return 0;
}
