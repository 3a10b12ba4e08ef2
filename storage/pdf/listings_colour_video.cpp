// PDF sections of the trichromy presets, the video tracking and the mover.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <string>

#include "core/names.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "storage/pdf/printers.h"

namespace {
// Prints the colour presets with their channels by role, the video settings with the tracking
// regions of each preset, and the mover's band. Presets and regions without channels are passed
// over by a scan made before anything of theirs is written. The channel lists of both sections go
// through channel_lines, which gathers text in the document's header_export and writes it out a
// line at a time; only one list can therefore be in progress at once.
constexpr int FLAG_TRICHROMY = 9, FLAG_VIDEO = 10, FLAG_MOVER = 12;
constexpr int CHANNELS_A_LINE = 13;

// Channels after a label, 13 to a line: each full line written at x, counter + 1 and the page
// test, the next ones on a line of their own; the unfinished line last.
class channel_lines {
public:
    // Replaces whatever header_export still held, so the label leads the first line only; later
    // lines start empty.
    channel_lines(pdf_document& d, float x, const char* label) : d_(d), x_(x) { d.header_export = label; }
    void add(int channel) {
        d_.append("%d   - ", channel);
        // Thirty channels come out as lines of 13, 13 and 4, the last of them left to write_rest.
        if (++on_line_ < CHANNELS_A_LINE) return;
        d_.write_header(x_);
        d_.next_line();
        d_.header_export.clear();
        on_line_ = 0;
    }
    // To be called once after the last add, or the channels of an unfinished line are lost. It
    // does not move the line counter; the caller does. With no channels at all, it writes the
    // label alone.
    void write_rest() { d_.write_header(x_); }

private:
    pdf_document& d_;
    float x_;
    // Channels waiting in header_export, 0 to 12 between calls.
    int on_line_ = 0;
};
} // namespace

void print_pdf_trichromy(pdf_document& d) {
    static constexpr const char* roles[NB_COLOR_ROLES] = {"RED: ", "GREEN: ", "BLUE: ", "YELLOW: "};
    d.band(FLAG_TRICHROMY, d.line_y());
    for (int p = 0; p < NB_COLOR_PRESETS; p++) {
        bool any = false;
        // Channels count from 1, so slot 0 is not looked at. Both loops test any, which ends the
        // whole scan at the first channel found.
        for (int r = 0; r < NB_COLOR_ROLES && !any; r++)
            for (int c = 1; c <= LAST_CHANNEL && !any; c++) any = dock_color_channels[p][r][c] != 0;
        if (!any) continue;
        // Type 1 adds the fourth colour to the title and the values; any other type is shown as
        // three colours.
        const bool quadri = dock_color_type[p] == 1;
        d.draw_title(
            50, d.line_y(),
            pdf_format(quadri ? "Color Preset %d in Quadrichromy Mode" : "Color Preset %d in Trichromy Mode",
                       p + 1));
        d.next_line();
        const int* c = picker_trichro[p];
        d.draw_info(100, d.line_y(),
                    quadri ? pdf_format("Actual Color is: R=%d G=%d B=%d Y=%d", c[0], c[1], c[2], c[3])
                           : pdf_format("Actual Color is: R=%d G=%d B=%d", c[0], c[1], c[2]));
        d.advance();
        // Each role gets its line, even one without channels.
        for (int r = 0; r < NB_COLOR_ROLES; r++) {
            channel_lines list(d, 100, roles[r]);
            for (int ch = 1; ch <= LAST_CHANNEL; ch++)
                if (dock_color_channels[p][r][ch]) list.add(ch);
            list.write_rest();
            d.next_line();
        }
        d.next_line();
    }
    d.section_end();
}

void print_pdf_video_tracking(pdf_document& d) {
    d.band(FLAG_VIDEO, d.line_y());
    d.draw_title(50, d.line_y(), "Settings:");
    d.advance();
    const auto line = [&](const std::string& text) {
        d.draw_info(50, d.line_y(), text);
        d.advance();
    };
    line(pdf_format("Camera Video Size: %d x %d      - FPS: %d", video_size_x, video_size_y, fps_video_rate));
    // Gathered into a single line; an option counts as on only when its flag is 1, and a level is
    // shown only with its option on.
    std::string image = "Image mode:";
    image += flip_image == 1 ? "Flip ON / " : "Flip OFF / ";
    image += threshold_on == 1 ? pdf_format("Threshold ON : %d / ", threshold_level) : "Threshold OFF / ";
    image += erode_mode == 1 ? pdf_format("Erode ON : %d / ", erode_level) : "Erode OFF / ";
    image += blur_on == 1 ? "Blur ON / " : "Blur OFF / ";
    line(image);
    line(std::string("Background suppression: ") + (ocv_calcul_mode == 0
                                                        ? pdf_format("SNAP ON , div factor: %d ", div_facteur)
                                                        : "SNAP OFF ( normal threshold capture)"));
    line(pdf_format("Decay position: %d", index_decay_tracker));
    d.next_line();
    for (int v = 0; v < NB_VIDEO_PRESETS; v++) {
        d.draw_title(50, d.line_y(), pdf_format("Video Preset %d:", v));
        d.advance();
        for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
            bool any = false;
            // Decides whether the region is printed at all; as in the list below, slot 0 is left
            // out.
            for (int c = 1; c < TRACKING_CHANNELS && !any; c++) any = tracking_contents[v][r][c];
            if (any) {
                const int* box = tracking_coordonates[v][r];
                d.draw_info(120, d.line_y(),
                            pdf_format("Roi %d :  X: %d Y: %d  - Size X: %d Size Y: %d ", r + 1, box[0],
                                       box[1], box[2], box[3]));
                // Leaves room between the region's box and its channels, since draw_info does not
                // move the counter.
                d.advance(2);
                channel_lines list(d, 120, "Chan: ");
                for (int c = 1; c < TRACKING_CHANNELS; c++)
                    if (tracking_contents[v][r][c]) list.add(c);
                list.write_rest();
                d.advance(2);
            }
            // Tested after every region, printed or not, so that the next one does not start past
            // the page's end.
            d.verification_fin_de_page();
        }
    }
    d.section_end();
}

void print_pdf_mover(pdf_document& d) {
    d.band(FLAG_MOVER, d.line_y());
    d.section_end();
}
