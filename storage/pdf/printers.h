#pragma once
// The printers of the PDF sections, each behind its part flag: the band, the lines, the common
// end (counter + 3, page test). They read the show's tables and hold every index to its table.
// Run by the export (storage/pdf/export.cpp) holding the tables' lock; the background export lets
// it go between two slices of marks, so a table may change between two of a printer's lines.
#include <string>
#include <string_view>

#include "storage/pdf/document.h"

void print_pdf_memories(pdf_document& d);
void print_pdf_channel_views(pdf_document& d, bool after_memories);
void print_pdf_patch_per_channels(pdf_document& d);
void print_pdf_patch_per_dimmers(pdf_document& d);

// The whole document on d's back end: the first page titled with the chosen name, the sections
// whose flag is set, the last page's number. Stops after the section where the back end failed.
void print_pdf_document(pdf_document& d, std::string_view title);

// A level 0..255 in percent, the fraction dropped: 255 gives 100, 128 gives 50, 1 gives 0.
constexpr int pdf_percent(int level) { return level * 100 / 255; }

// A list of items gathered a fixed number to a line, each line written at x = 100 after a blank
// one (the counter advances as the first item of a line is added), then the page test.
class pdf_spaced_list {
public:
    pdf_spaced_list(pdf_document& d, int per_line) : d_(d), per_line_(per_line) { d.header_export.clear(); }
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void finish(); // the unfinished line, even empty
private:
    void write();
    pdf_document& d_;
    int per_line_;
    int on_line_ = 0;
};

// The printed labels of banger events; "-" outside the lists. An Alarm event's action label is
// its banger's alarm text.
std::string pdf_banger_family_label(int family);
std::string pdf_banger_action_label(int family, int action, std::string_view alarm);
void print_pdf_faders(pdf_document& d);
void print_pdf_bangers(pdf_document& d);
void print_pdf_audio_folder(pdf_document& d);
void print_pdf_channels(pdf_document& d);
// The plot lines (every symbol carrying the channel, its gels and notes) and the macro lines of
// one channel 1..512.
void print_ch_from_plot(pdf_document& d, int channel);
void print_ch_macro(pdf_document& d, int channel);
void print_pdf_trichromy(pdf_document& d);
void print_pdf_video_tracking(pdf_document& d);
void print_pdf_mover(pdf_document& d);
void print_pdf_arduino(pdf_document& d);
void print_pdf_midi_assignments(pdf_document& d);
void print_pdf_remote(pdf_document& d); // the remote's settings, then its eight pages
void print_pdf_chasers(pdf_document& d);
void draw_pdf_chaser(pdf_document& d, int chaser); // the block of chaser 0..127 from the current line
void print_pdf_grid_players(pdf_document& d);
bool check_there_is_someone_in_grid(int grid);
void draw_pdf_grid_players_config(pdf_document& d);
void draw_pdf_gridayer_state(pdf_document& d, int player);
void draw_pdf_grid(pdf_document& d, int grid, float x, float y);
void pdf_draw_little_gridplayer(pdf_document& d, float x, float y);
void pdf_draw_channels_on_grid(pdf_document& d, float x, float y, int grid, int step);
void pdf_draw_infos_of_step(pdf_document& d, float x, float y, int grid, int step);
void print_pdf_echo(pdf_document& d);
void print_pdf_draw(pdf_document& d);
void draw_pdf_echo_config(pdf_document& d);
void draw_pdf_draw_config(pdf_document& d);
void draw_pdf_Remoxa_preset(pdf_document& d, int page); // remote page 0..7, then a forced break
