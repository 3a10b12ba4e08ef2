// PDF section of the faders: each fader's block, then its docks with the lines of their kind.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <cstring>
#include <string>
#include <string_view>

#include "core/memory_index.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/pdf/printers.h"

namespace {
constexpr int FLAG_FADERS = 7;
// The x positions of the page: fader and dock headings at LEFT, the details of a dock at LIST.
constexpr float LEFT = 50, LIST = 100;

void fader_block(pdf_document& d, int f) {
    // Curves are stored from 0 and shown from 1. The value is widened before 1 is added, so the
    // sum cannot overflow an int.
    d.write_line(LEFT, pdf_format("Curve [%lld] ", static_cast<long long>(FaderCurves[f]) + 1));
    const SmoothData& damper = Fader_dampered[f];
    // Both formats take the same three numbers, so the settings are printed even while the damper
    // is off. The casts cut the fraction: a decay of 0.5 becomes 63.5 and prints as 63.
    d.write_line(LEFT, pdf_format(fader_damper_is_on[f] ? "Damper ON/ D:%d D:%d Mode:%d"
                                                        : "Damper OFF/ D:%d D:%d Mode:%d",
                                  static_cast<int>(damper.getdecay() * 127),
                                  static_cast<int>(damper.getdt() * 127), damper.getdampermode()));
    // The first match wins: mode 1 or 2 is shown even if the cycle flag is also set, and saw
    // appears only when neither applies.
    const char* mode = lfo_mode_is[f] == 1   ? " up "
                       : lfo_mode_is[f] == 2 ? " down "
                       : lfo_cycle_is_on[f]  ? " saw "
                                             : " - ";
    d.write_line(LEFT, pdf_format("LFO: Speed: %d  Mode: %s", lfo_speed[f], mode));
    // The previous dock takes precedence if both step flags are set. The cycling flag is
    // independent and adds its text after either of them, and the line is written even when none
    // is set.
    std::string cycling = "Cycling docks : ";
    if (lfo_do_next_step[f][0])
        cycling += " to Previous dock";
    else if (lfo_do_next_step[f][1])
        cycling += " to Next dock";
    if (lfo_cycle_steps[f]) cycling += " | Cycling Previous-Next";
    d.write_line(LEFT, cycling);
    // 999 marks a cleared stop position: like 0, none.
    if (LevelStopPos[f] >= 1 && LevelStopPos[f] <= 255)
        d.write_line(LEFT, pdf_format("Stop position:  %d  %s", pdf_percent(LevelStopPos[f]),
                                      ActionnateStopOn[f] ? "is ON" : ""));
    if (autolaunch[f]) d.write_line(LEFT, "Autolaunch ON  ");
    for (int k = 0; k < NB_DOCKS; k++)
        if (DockIsSelected[f][k]) {
            d.write_line(LEFT, pdf_format("Dock selected: %d", k + 1));
            // Stops at the first selected dock, so at most one is printed per fader.
            break;
        }
    d.next_line();
    // Leaves no text behind in the line buffer, which the channel lists of the docks also use.
    d.header_export.clear();
    d.advance();
}

// The lines a dock's kind adds at x = 100, with the blank lines before and after them.
void dock_kind_lines(pdf_document& d, int f, int k) {
    // Gives single-line kinds their leading blank line. Colour presets and Art-Net call write_line
    // directly and go without it.
    const auto one = [&](const std::string& text) {
        d.advance();
        d.write_line(LIST, text);
    };
    switch (DockTypeIs[f][k]) {
    case DOCK_CHANNELS: {
        // The list breaks the line after 11 levels. It collects its text in the document's
        // header_export, so nothing else may use that buffer until finish.
        pdf_spaced_list levels(d, 11);
        for (int c = 1; c <= LAST_CHANNEL; c++)
            if (FaderDockContains[f][k][c] > 0)
                levels.add("%d=%d   ", c, pdf_percent(FaderDockContains[f][k][c]));
        levels.finish();
        return;
    }
    case DOCK_COLOR:
        // Searched from the preset's side: each preset stores a fader and a dock, and both must
        // match. Several presets may point at one dock, and each gets a line.
        for (int p = 0; p < NB_COLOR_PRESETS; p++)
            if (colorpreset_linked_to_dock[p][0] == f && colorpreset_linked_to_dock[p][1] == k)
                d.write_line(LIST, pdf_format("Trichromy preset %d \n", p + 1));
        return;
    case DOCK_ARTNET: d.write_line(LIST, pdf_format("Art-Net Sub 0, Universe %d ", DockNetIs[f][k])); return;
    case DOCK_DMX_IN: one("Dmx-IN "); return;
    case DOCK_VIDEO: one("Video-tracking "); return;
    // The object returned by memory_number lasts until the end of the full expression, so its text
    // is still valid while it is formatted.
    case DOCK_MEMORY: one(pdf_format("Memory: %s ", memory_number(DockHasMem[f][k]).text)); return;
    // The player number is printed as stored, as for pan and pitch, whereas chasers, grid players,
    // drawings and echoes have 1 added.
    case DOCK_AUDIO_VOLUME: one(pdf_format("Audio Volume Player %d  ", DockHasAudioVolume[f][k])); return;
    case DOCK_AUDIO_PAN: one(pdf_format("Audio Pan Player %d  ", DockHasAudioPan[f][k])); return;
    case DOCK_AUDIO_PITCH: one(pdf_format("Audio Pitch Player %d  ", DockHasAudioPitch[f][k])); return;
    case DOCK_DIRECT_CHANNEL: one(pdf_format("Direct Channel : %d", FaderDirectChan[f][k])); return;
    case DOCK_CHASER:
        one(pdf_format("Chaser : %lld", static_cast<long long>(ChaserAffectedToDck[f][k]) + 1));
        return;
    case DOCK_GRID_PLAYER:
        one(pdf_format("GridPlayer : %lld", static_cast<long long>(faders_dock_grid_affectation[f][k]) + 1));
        return;
    case DOCK_FADER_GROUP: {
        one("Fgroup containing faders:");
        // Collects the members on one line, counted from 1: faders at index 0 and 4 give " 1 - 5
        // -". An empty group still writes its line.
        std::string members;
        for (int m = 0; m < NB_FADERS; m++)
            if (fgroup[f][k][m]) members += pdf_format(" %d -", m + 1);
        d.write_line(LIST, members);
        return;
    }
    case DOCK_MOVER: one("Mover"); return;
    case DOCK_DRAW: one(pdf_format("Draw %lld", static_cast<long long>(DrawAffectedToDck[f][k]) + 1)); return;
    case DOCK_ECHO:
        one(pdf_format("Echo %lld", static_cast<long long>(echo_affected_to_dock[f][k]) + 1));
        return;
    default: return; // wave, and kinds outside the table: no line
    }
}
} // namespace

void print_pdf_faders(pdf_document& d) {
    d.band(FLAG_FADERS, d.line_y());
    for (int f = 0; f < NB_FADERS; f++) {
        bool any = false;
        // A fader whose docks are all empty is left out entirely, including its curve and damper
        // settings.
        for (int k = 0; k < NB_DOCKS; k++) any = any || DockTypeIs[f][k] != DOCK_EMPTY;
        if (!any) continue;
        d.draw_title(LEFT, d.line_y(), pdf_format("FADER %d ", f + 1));
        d.next_line();
        fader_block(d, f);
        // Checked between the fader's block and its docks, and again after each dock.
        d.verification_fin_de_page();
        for (int k = 0; k < NB_DOCKS; k++) {
            if (DockTypeIs[f][k] == DOCK_EMPTY) continue;
            // Keeps the dock number and its name on the same height; only the advance below leaves
            // that line.
            const float y = d.line_y();
            d.draw_info(LEFT, y, pdf_format("Dock %d: ", k + 1));
            const std::string_view name = pdf_field(DockName[f][k], DOCK_NAME_SIZE);
            d.draw_info(LIST, y, pdf_format("- %.*s", static_cast<int>(name.size()), name.data()));
            d.advance();
            // The four times are, in order, delay in, time in, delay out and time out.
            const float* t = time_per_dock[f][k];
            d.write_line(LIST,
                         pdf_format("dIn:%.1f  IN: %.1f  | dOUT:%.1f  OUT: %.1f", t[0], t[1], t[2], t[3]));
            if (is_dock_for_lfo_selected[f][k]) d.write_line(LIST, "Dock Loop ON");
            // Comes last because the number of lines depends on the dock's kind; the times and the
            // loop flag are common to all.
            dock_kind_lines(d, f, k);
            d.verification_fin_de_page();
        }
    }
    d.section_end();
}
