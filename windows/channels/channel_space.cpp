// The channel space: the classical grid of 512 channels, the grids of the unfolded views and the
// scroller, one pass each. Painting runs in the main thread; clicking in the fast input tick, on
// every tick while the left button is down (a drag toggles each channel it crosses once).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "plan/plan.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr int CELL_W = 40, CELL_H = 65;
constexpr int GRID_ROWS = 43; // the last row holds channels 505..512

int memory_index_ok(int m) { return m >= 0 && m < NB_MEMORIES ? m : 0; }

int grid_scroll_pixels(int scroll) { return (int)(scroll * Ch_Scroll_Factor); }

int bottom_limit() { return index_show_faders ? YFader : hauteur_ecran; }

// A level as the cells show it: percent (truncated) or 0..255.
int shown(int level) { return dmx_view == 1 ? level : level_to_percent(level); }

// Numbers of the grid (up to five a cell, 512 cells a frame) without printf.
void print_number(gfx::TextRenderer& font, int value, float x, float y) {
    char text[16];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    font.Print(std::string_view(text, static_cast<size_t>(end - text)), x, y);
}

gfx::Rgba fx_colour(int type, bool* fill) {
    *fill = true;
    switch (type) {
    case 0: return CouleurFader;
    case 1: return CouleurFond;
    case 2: return CouleurRougePur;
    case 3: return CouleurLigne;
    case 4: return CouleurLevel;
    case 5: return CouleurBleuProcedure;
    default: *fill = false; return CouleurFond;
    }
}

// Inspect: the channels of the dock under the mouse, the fader that lights each channel most,
// and the chaser track under the mouse.
void inspect_marks(int ch, float x, float y) {
    if (!index_inspekt) return;
    if (show_who_is_in_FADER_DOCK[ch]) {
        gfx::rect_outline(x, y, CELL_W, CELL_H, CouleurFader, 10, epaisseur_ligne_fader);
        gfx::rect_fill(x + 15, y + 52, 35, 13, CouleurFader);
    }
    if (highest_level_comes_from_fader[ch] > 0)
        print_number(petitdoomInspekt, highest_level_comes_from_fader[ch], x + 20, y + 32);
    if (i_m_over_a_track && over_track_show_channel[ch] > 0) {
        gfx::rect_outline(x, y, CELL_W, CELL_H, CouleurGreen, 10, epaisseur_ligne_fader);
        gfx::rect_fill(x - 15, y + 52, 35, 13, CouleurGreen);
    }
}

void inspect_levels(int ch, float x, float y) {
    if (!index_inspekt) return;
    // Only a dock really under the mouse: nothing hovered leaves the indexes out of range.
    bool dock_hovered = over_fader >= 0 && over_fader < NB_FADERS && over_dock >= 0 && over_dock < NB_DOCKS;
    if (show_who_is_in_FADER_DOCK[ch] && dock_hovered)
        print_number(petitpetitchiffre, shown(FaderDockContains[over_fader][over_dock][ch]), x + 20, y + 60);
    if (i_m_over_a_track && (dmx_view == 1 || over_track_show_channel[ch] > 0))
        print_number(petitpetitchiffre, shown(constrain_data_to_dmx_range(over_track_show_channel[ch])),
                     x - 10, y + 60);
}

void channel_cell(int ch, float x, float y) {
    if (!is_channel(ch)) return;
    int seq = bufferSequenciel[ch], fad = bufferFaders[ch];
    if (seq > 0) gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurNiveau.WithAlpha(seq / 255.0f / 2), 10);
    if (fad > 0) gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurFader.WithAlpha(fad / 255.0f / 2), 10);
    if (index_blink_change_memories == 1) {
        int stage = memory_index_ok(position_onstage), preset = memory_index_ok(position_preset);
        if (!index_blind && bufferSaisie[ch] != Memoires[stage][ch])
            gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurNiveau.WithAlpha(alpha_blinker), 10);
        if (index_blind && bufferBlind[ch] != Memoires[preset][ch])
            gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurBlind.WithAlpha(alpha_blinker), 10);
    }
    char text[16] = " ";
    const char* end = std::to_chars(text + (ch < 100 ? 1 : 0), text + sizeof text, ch).ptr;
    petitchiffre.Print(std::string_view(text, static_cast<size_t>(end - text)), x + (ch < 100 ? 5 : 0),
                       y + 10);
    if (seq < bufferBlind[ch])
        petitpetitchiffre.Print("+", x + 20, y + 30);
    else if (seq > bufferBlind[ch])
        petitpetitchiffre.Print("-", x + 20, y + 30);
    inspect_marks(ch, x, y);
    if (seq > 0) print_number(circuitlevel, shown(seq), x + 5, y + 40);
    if (fad > 0) print_number(circuitfaderlevel, shown(fad), x + 5, y + 50);
    if (index_blind && bufferBlind[ch] > 0)
        print_number(circuitblindlevel, shown(bufferBlind[ch]), x + 5, y + 60);
    inspect_levels(ch, x, y);
    if (freeze_array[ch] == 1) {
        gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurBlind.WithAlpha(alpha_blinker), 10);
        print_number(petitchiffre, shown(freeze_state[ch]), x + 15, y + 30);
    }
    if (ch == go_channel_is && index_go && !index_pause) {
        gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurGreen.WithAlpha(alpha_blinker), 10);
        minidoomblanc.Print("GO", x + 5, y + 40);
    }
    if (ch == pause_channel_is && index_go && index_pause) {
        gfx::rect_fill(x, y, CELL_W, CELL_H, CouleurYellow.WithAlpha(alpha_blinker), 10);
        minidoomblanc.Print("PAUSE", x - 5, y + 40);
    }
    if (Channels_excluded_from_grand_master[ch]) gfx::circle_outline(x + 31, y + 12, 3, CouleurBlind);
    if (channel_is_touched_by_fader_fx[ch]) {
        bool fill;
        gfx::Rgba c = fx_colour(channel_is_touched_by_fader_type_fx[ch], &fill);
        if (fill) gfx::circle_fill(x + 31, y + 21, 3, c);
        gfx::circle_outline(x + 31, y + 21, 3, CouleurLigne);
        print_number(minichiffre, channel_is_touched_by_fader_number[ch] + 1, x + 35, y + 20);
    }
    if (Selected_Channel[ch])
        gfx::rect_outline(x, y, CELL_W, CELL_H, CouleurLigne, 10, epaisseur_ligne_fader);
    int offset = channel_level_mofification_while_crossfade[ch];
    if (offset != 0) {
        gfx::rect_fill(x + 25, y + 30, 20, 13, CouleurBlind);
        print_number(petitpetitchiffre, dmx_view == 1 ? offset : offset * 100 / 255, x + 30, y + 40);
    }
    if (index_show_first_dim) {
        for (int k = 0; k < NB_FIRST_DIMMERS_SHOWN; k++)
            if (show_first_dim_array[ch][k] != 0)
                print_number(petitdoomrouge, show_first_dim_array[ch][k], x + 10, y + 35 + 10 * k);
        if (show_more_than_one_dim[ch]) petitdoomrouge.Print("+", x + 25, y + 22);
    }
}

bool mouse_free_for_channels() { return !index_over_A_window && !index_over_faderspace; }

// A press on a cell toggles it against the selection taken when the button went down.
void toggle_from_snapshot(int ch, bool always_last) {
    if (index_level_attribue) {
        std::memset(Selected_Channel + 1, 0, 512);
        last_ch_selected = 0;
        if (index_plot_window) substract_channel_selection_to_layers_plot();
        index_level_attribue = false;
    }
    Selected_Channel[ch] = !Temp_Selected_Channel[ch];
    if (always_last || Selected_Channel[ch]) last_ch_selected = ch;
    if (index_plot_window) {
        add_channel_selection_to_layers_plot();
        substract_channel_selection_to_layers_plot();
    }
}

// Column j's cell is drawn at 45 j - 5 from the origin; its press box lies 5 pixels to the left,
// as it always has.
int cell_dx(int j) { return 45 * j - 5; }
ControlBox cell_hit(int j, int top, int height) { return {45 * j - 10, top, CELL_W, height}; }

// Line l of a view holds its counted positions from 12 l on, 12 at most. Past the count nothing
// is a cell, whatever the list holds there (a show file may leave a gap before a channel): its
// lines stay inside the band the layout gives the view, above the next view's title.
int view_line_columns(int v, int l) {
    return std::clamp(channel_number_in_View[v] - CHANNELS_PER_VIEW_LINE * l, 0, CHANNELS_PER_VIEW_LINE);
}

bool view_ok(int v) { return v >= 0 && v < NB_CHANNEL_VIEWS; }

constexpr int MIDI_CHANNELS_HANDLE = 1624;

// The handle takes presses from 5 above the scale to 20 below it, its left edge included.
constexpr ControlBox SCROLLER_REACH = ControlBox::span(-10, 90, -5, 270, Edges::left);

const char* const scroller_labels[] = {"  1 -48", " 49 -96", " 97-144", "145-192", "193-240", "241-288",
                                       "289-336", "337-384", "385-432", "433-480", "  ->512"};

void scroller_scale(const Panel& p) {
    const int x = p.x, y = p.y;
    gfx::line(x, y, x, y + 250, CouleurLigne);
    if (ClassicalChannelView) {
        for (int k = 0; k <= 10; k++) {
            gfx::line(x, y + 25 * k, x + 10, y + 25 * k, CouleurLigne);
            petitpetitchiffre.Print(scroller_labels[k], x + 25, y + 25 * k);
        }
        return;
    }
    float pos = 0;
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        if (!Channel_View_MODE[v]) continue;
        gfx::line(x, y + pos, x + 5, y + pos, CouleurLigne);
        char name[CHANNEL_VIEW_NAME_SIZE];
        std::memcpy(name, channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE);
        name[CHANNEL_VIEW_NAME_SIZE - 1] = '\0';
        minichiffre.Print(name, x + 6, y + pos);
        pos = scroll_pos_preset[v] * ratioview;
    }
}

} // namespace

void classical_grid_pass(const Panel& p, int pitch, int scroll) {
    if (p.clicking() && (!mouse_free_for_channels() || ui_mouse_y() <= ChannelYMenu + hauteur_ChannelMenu))
        return;
    const int s = grid_scroll_pixels(scroll);
    for (int r = 0; r < GRID_ROWS; r++) {
        const int top = pitch * r + 40 - s;
        // painting, only the rows on screen; a press reaches every row
        if (p.painting() && !(top > 0 && pitch * r + 60 - s < bottom_limit())) continue;
        for (int j = 1; j <= 12 && 12 * r + j <= LAST_CHANNEL; j++) {
            if (p.painting())
                channel_cell(12 * r + j, p.x + cell_dx(j), top);
            else if (p.over(cell_hit(j, top, 60)))
                toggle_from_snapshot(12 * r + j, false);
        }
    }
}

void channel_view_pass(const Panel& p, int y, int v) {
    if (!view_ok(v) || (p.clicking() && !mouse_free_for_channels())) return;
    for (int l = 0; l < channel_number_of_lines[v]; l++) {
        const int top = y + 70 * l;
        if (p.painting() && (top < -29 || top >= hauteur_ecran)) continue;
        // a press takes only the cells the painting draws
        const int columns = view_line_columns(v, l);
        for (int j = 1; j <= columns; j++) {
            const int pos = 12 * l + j - 1;
            if (pos >= NB_CHANNEL_ROWS) continue;
            const int ch = Channel_View_ROUTING[v][pos];
            if (p.painting())
                channel_cell(ch, p.x + cell_dx(j), top);
            else if (is_channel(ch) && p.over(cell_hit(j, top, 65)))
                toggle_from_snapshot(ch, true);
        }
    }
}

void channel_scroller_pass(Panel& p) {
    const ControlBox handle{-10, scroll_channelspace - 10, 100, 20};
    // its learn hover lies 10 pixels below the drawn handle, as it always has
    const ControlBox learn_hover{-10, scroll_channelspace, 100, 20};
    p.draw([&p] { scroller_scale(p); });
    p.outline(handle, CouleurFader, 10);
    if (p.learning && p.over(learn_hover)) {
        p.outline(handle, CouleurBlind, 10);
        p.draw([] { show_type_midi(MIDI_CHANNELS_HANDLE, "Channels Handle"); });
    }
    if (p.painting()) {
        refresh_positions_preset_view_poignee();
        return;
    }
    if (!p.over(SCROLLER_REACH) || !mouse_free_for_channels() || mouse_released != 0) return;
    if (p.learning) {
        attribute_midi_solo_affectation(MIDI_CHANNELS_HANDLE, Midi_Faders_Affectation_Mode);
        take_click();
        return;
    }
    scroll_channelspace = ui_mouse_y() - p.y;
    index_moving_channel_scroller = true;
}

void channel_space_pass(Panel& p) {
    if (p.clicking() && !(p.focused && index_over_channelspace)) return;
    if (ClassicalChannelView) {
        classical_grid_pass(p, YChannels, scroll_channelspace);
        return;
    }
    UnfoldedView views[NB_CHANNEL_VIEWS];
    const int n = unfolded_views_layout(views);
    for (int i = 0; i < n; i++) {
        channel_view_title_pass(p, views[i].title_y, views[i].view);
        channel_view_pass(p, views[i].grid_y, views[i].view);
    }
}
