// The symbol options panel of the plan window's SYMBOLS mode: the label switches of the plan, the
// console data of the selected symbols (channel, fixture text, gels, dimmer, notes) with the
// patch link, and the placing of their labels: the kinds the XY pad moves, the pad, the eight
// label-offset presets. Values shown are the shown symbol's (the last selected of the edited
// layer); edits go to every selected symbol.
// Painter in the main thread, clicks in the fast input tick; both under the plan lock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "windows/plan/panel_kit.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"

namespace {
using namespace plan_panel;

constexpr int ROWS = 8;
// Row numbers double as indexes into plot_show_options and row_labels; rows 2 to 4 between these
// two are the gels, so reordering rows means changing all of these together.
constexpr int ROW_NAME = 1, ROW_DIMMER = 5;
ControlBox row_switch(int i) { return {5, 70 + 20 * i, 10, 10}; }
// The null entry is the fixture text row, which prints the channel's text instead; paint_rows must
// leave that row before it reaches the label print.
constexpr const char* row_labels[ROWS] = {
    "CHANNEL", nullptr, "GEL 1:", "GEL 2:", "GEL 3:", "DIMMER:", "SHOW SYMBOL ID", "NOTES"};

constexpr ControlBox CHANNEL{100, 65, 50, 18};
constexpr ControlBox NAME{20, 85, 175, 18};
constexpr ControlBox DIMMER{100, 165, 50, 18};
ControlBox gel_number(int g) { return {70, 65 + 20 * (g + 2), 50, 18}; } // gel g 0..2 on rows 2..4
ControlBox gel_brand(int g) { return {130, 65 + 20 * (g + 2), 50, 18}; }
constexpr ControlBox NAME_SIZE{150, 210, 30, 10};
ControlBox note_line(int n) { return {5, 225 + 20 * n, 195, 18}; }
ControlBox label_kind(int k) { return {5, 320 + 20 * k, 10, 10}; }
constexpr ControlBox SOLO{75, 350, 10, 10};
constexpr ControlBox PAD{110, 320, 70, 70};
constexpr ControlBox PAD_CLICK = ControlBox::span(110, 180, 310, 380);
ControlBox preset(int p) { return {30 + 20 * p, 430, 10, 10}; }
constexpr ControlBox LINK{5, 450, 100, 18};
constexpr ControlBox LINK_CLICK = ControlBox::span(20, 120, 450, 468);
constexpr ControlBox CLEAR_PATCH{110, 450, 85, 18};
constexpr ControlBox CLEAR_PATCH_CLICK = ControlBox::span(110, 195, 450, 468);
constexpr ControlBox PATCH_BAND =
    ControlBox::span(0, 200, 450, 468); // a press between the two buttons does nothing

// The order is that of the label index k in adjust_xy_type, in relatif_plot_xy and in the MIDI ids
// counted from MIDI_PLOT_LABEL_KIND_FIRST.
constexpr const char* label_names[PLOT_LABELS] = {"Channel", "Name", "Gels", "Dimmer", "Notes"};
// The highest brand index is nbre_gelats_manufact itself, hence the extra element; next_brand and
// the painter's range test count the same way.
constexpr const char* brand_names[nbre_gelats_manufact + 1] = {"Lee", "Rosco", "GamCol.", "Apollo"};
gfx::Rgba brand_colour(int brand) {
    switch (brand) {
    case 0: return CouleurBleuProcedure;
    case 1: return CouleurBlind;
    case 2: return CouleurGreen;
    case 3: return CouleurSelection;
    default: return gfx::Rgba::INVISIBLE;
    }
}

// Zero means no dimmer and is refused here, so this test must come before any use of a dimmer as
// an index into Patch.
bool is_dimmer(int d) { return d >= 1 && d <= LAST_CHANNEL; }
// Zero is accepted as "none". The dimmer setter uses this test as well, since both numbers share
// the upper limit.
bool is_channel_or_none(int v) { return v >= 0 && v <= LAST_CHANNEL; }
// Falls back to slot 0, which for_selected never visits because symbols start at slot 1. The
// painter can therefore index the tables without a further check when no valid symbol was selected
// last.
int shown_slot() {
    return last_selected_symbol_is >= 0 && last_selected_symbol_is < PLOT_SLOTS ? last_selected_symbol_is : 0;
}

// Visits the selected symbols of one layer in slot order; with none selected, the edit does
// nothing. The order matters to set_dimmer_of_selected_symbols, where a later symbol can take the
// dimmer from an earlier one.
template <class F> void for_selected(int layer, F&& f) {
    for (int s = 1; s <= symbols_on(layer); s++)
        if (symbol_is_selected[layer][s]) f(s);
}

// The length is bounded by the field size, so a text that fills its field without a terminator is
// still read within bounds.
std::string_view text_of(const char* field, size_t size) { return {field, strnlen(field, size)}; }

// What was typed, as a name: the typed characters only, the rest of the field zeroed.
static_assert(maxchar_numeric + 1 == PLOT_TEXT_SIZE && FIXTURE_TEXT_SIZE == PLOT_TEXT_SIZE);
void typed_name(char (&out)[PLOT_TEXT_SIZE]) {
    std::memset(out, 0, sizeof out);
    typed_entry_text(out);
}

// Shared end of the two text edits. It must follow typed_name, which still needs the typed
// characters.
void name_taken() {
    take_typed_entry();
    if (index_text_auto_close) index_type = false;
}

// The text is stored by channel, not by symbol: every symbol on channel 5 shows the same text
// after an edit, on other layers too. Selected symbols without a channel are skipped.
void set_fixture_text(int layer) {
    char name[PLOT_TEXT_SIZE];
    typed_name(name);
    for_selected(layer, [&](int s) {
        const int c = symbol_channel_is[layer][s];
        if (is_channel(c)) std::memcpy(descriptif_projecteurs[c], name, FIXTURE_TEXT_SIZE);
    });
    name_taken();
}

void set_note(int layer, int n) {
    char note[PLOT_TEXT_SIZE];
    typed_name(note);
    for_selected(layer, [&](int s) { std::memcpy(symbol_note[layer][s][n], note, PLOT_TEXT_SIZE); });
    // The shown symbol gets the note even if it is no longer selected, so the panel displays what
    // was just typed.
    std::memcpy(symbol_note[layer][shown_slot()][n], note, PLOT_TEXT_SIZE);
    name_taken();
}

void set_gel(int layer, int g) {
    const int v = typed_number(); // any number, 0 no gel
    // The number was read once before the loop, so all selected symbols get the same gel, and the
    // entry is consumed only afterwards.
    for_selected(layer, [&](int s) { gelat[layer][s][g] = v; });
    take_typed_entry();
}

// Each symbol steps on from its own brand, so a mixed selection stays mixed. The last brand wraps
// to 0, and a value out of range also restarts at 0.
void next_brand(int layer, int g) {
    for_selected(layer, [&](int s) {
        int& brand = gelat_family[layer][s][g];
        brand = brand >= 0 && brand < nbre_gelats_manufact ? brand + 1 : 0;
    });
    plot_generate_appareils_list();
}

void learn_preset(int p) {
    // A series ends with the last preset: the ids after it belong to other controls.
    xyrelativ_preset = p;
    // With affectation type 2 the learning covers this preset and those after it: pressing index 5
    // of the eight gives 8 - 5 = 3 ids. Any other type learns one.
    const int count = Midi_Faders_Affectation_Type == 2 ? NB_RELATIVXY_PRESETS - p : 1;
    attribute_midi_to_controls(MIDI_PLOT_PRESET_FIRST + p, count, Midi_Faders_Affectation_Mode);
    // The preset index is set only for the duration of the assignment; 999 is outside the preset
    // range.
    xyrelativ_preset = 999;
}

// The controls above the pad, one row each, in the order they are tried: count places, the
// click area of place i, and what a press there does (false: nothing, the press is left).
struct option_control {
    int count;
    ControlBox (*at)(int i);
    bool (*act)(int layer, int i);
};
// These two adapters give a fixed box and a box function the same signature, so both fit the
// table's function pointer. A fixed box ignores the index, its count being 1.
template <const ControlBox& B> ControlBox one(int) { return B; }
template <ControlBox (*B)(int)> ControlBox each(int i) { return B(i); }

bool toggle_option(int, int i) {
    plot_show_options[i] = !plot_show_options[i];
    return true;
}
// The setter checks the range itself. The entry and the click are consumed even when it refuses
// the number, so a wrong value has to be typed again.
bool channel_typed(int, int) {
    set_channel_of_selected_symbols(typed_number());
    take_typed_entry();
    return true;
}
// Without an open text entry the press is refused, so a stray click cannot blank the fixture text
// of the selection.
bool fixture_typed(int layer, int) {
    if (!index_type) return false;
    set_fixture_text(layer);
    return true;
}
bool gel_typed(int layer, int g) {
    set_gel(layer, g);
    return true;
}
bool brand_stepped(int layer, int g) {
    next_brand(layer, g);
    return true;
}
bool dimmer_typed(int, int) {
    set_dimmer_of_selected_symbols(typed_number());
    take_typed_entry();
    return true;
}
bool name_size_toggled(int, int) {
    // Any value other than 1 turns into 1, so an unexpected stored value still toggles cleanly on
    // the first press.
    plot_name_text_size = plot_name_text_size == 1 ? 0 : 1;
    return true;
}
bool note_typed(int layer, int n) {
    if (!index_type) return false;
    set_note(layer, n);
    return true;
}
// While MIDI learning is armed the press only picks the control to learn and leaves the label
// kinds as they are; the presets follow the same rule.
bool label_kind_pressed(int, int k) {
    if (midi_learn_armed())
        learn(MIDI_PLOT_LABEL_KIND_FIRST + k);
    else
        plot_label_kind(k);
    return true;
}
bool solo_toggled(int, int) {
    mode_relatif_xy_solo = mode_relatif_xy_solo == 1 ? 0 : 1;
    return true;
}
bool preset_pressed(int, int q) {
    if (midi_learn_armed())
        learn_preset(q);
    else
        plot_preset_pressed(q);
    return true;
}
bool link_toggled(int, int) {
    index_build_patch_from_plot = !index_build_patch_from_plot;
    return true;
}
// Only raises the request and the confirmation flag; the patch itself is not changed here.
bool patch_clear_asked(int, int) {
    index_do_clear_all_the_patch = true;
    index_ask_confirm = true;
    return true;
}
// Returning true makes control_pressed consume the click, which is the whole purpose of the band.
bool nothing(int, int) { return true; }

// The first matching area wins, so the order counts: PATCH_BAND covers both patch buttons and must
// stay last, or it would swallow their presses.
constexpr option_control option_controls[] = {
    {ROWS, each<row_switch>, toggle_option},
    {1, one<CHANNEL>, channel_typed},
    {1, one<NAME>, fixture_typed},
    {PLOT_GELS, each<gel_number>, gel_typed},
    {PLOT_GELS, each<gel_brand>, brand_stepped},
    {1, one<DIMMER>, dimmer_typed},
    {1, one<NAME_SIZE>, name_size_toggled},
    {PLOT_NOTE_LINES, each<note_line>, note_typed},
    {PLOT_LABELS, each<label_kind>, label_kind_pressed},
    {1, one<SOLO>, solo_toggled},
    {NB_RELATIVXY_PRESETS, each<preset>, preset_pressed},
    {1, one<LINK_CLICK>, link_toggled},
    {1, one<CLEAR_PATCH_CLICK>, patch_clear_asked},
    {1, one<PATCH_BAND>, nothing},
};

// The first control under the pointer takes the press; true when it acted.
bool control_pressed(const pointer& p, int layer) {
    for (const option_control& c : option_controls)
        for (int i = 0; i < c.count; i++)
            if (p.in(c.at(i))) {
                // A refusal ends the search instead of trying later controls, and the click stays
                // available to the caller.
                if (!c.act(layer, i)) return false;
                take_click();
                return true;
            }
    return false;
}

// Reached when no control acted, and also on each tick of a running drag, when the controls are
// not tried at all. It either resets offsets or starts a drag.
void pad_pressed(const pointer& p, int layer) {
    if (!p.in(PAD_CLICK)) return;
    if (index_main_clear) {
        // The ticked labels go back onto their symbols; no drag follows this press.
        for_selected(layer, [&](int s) {
            // Only the ticked kinds go back to a zero offset; the other labels of the same symbol
            // keep their place.
            for (int k = 0; k < PLOT_LABELS; k++)
                if (adjust_xy_type[k]) relatif_plot_xy[layer][s][k][0] = relatif_plot_xy[layer][s][k][1] = 0;
        });
        // The clear mode serves one press. Taking the click as well keeps the held button from
        // starting a drag on the next tick.
        index_main_clear = false;
        take_click();
        return;
    }
    // The flag test keeps a held button from starting the drag again on each tick, which would
    // keep moving its starting point.
    if (!index_click_inside_relativ_xy && fresh_click()) {
        // The window moves the labels from here while the button is held (not consumed).
        index_click_inside_relativ_xy = true;
        // Runs once per drag, for the layer being edited when the button went down.
        store_relativ_xy_position_of_activ_calc(layer);
    }
}
} // namespace

// Gives every selected symbol of the edited layer the channel v, where 0 removes it, and keeps the
// channel selection and, when linked, the patch in step. The click handler calls it with the plan
// lock already held, so the guard must allow nesting on one thread.
void set_channel_of_selected_symbols(int v) {
    const plan_edit_guard guard;
    const int layer = edited_layer();
    if (is_channel_or_none(v)) {
        for_selected(layer, [&](int s) {
            const int old = symbol_channel_is[layer][s];
            // The old channel is deselected before the new one is selected. In the reverse order,
            // retyping a symbol's present channel would leave that channel deselected.
            if (is_channel(old)) Selected_Channel[old] = false;
            symbol_channel_is[layer][s] = v;
            if (is_channel(v)) Selected_Channel[v] = true;
            last_ch_selected = v;
            // A symbol without a dimmer is offered one, after its new channel is stored. The
            // dimmer is read again below because this call may have changed it.
            if (symbol_dimmer_is[layer][s] == 0) search_affect_first_dimmer_to_symbole(layer, s);
            const int d = symbol_dimmer_is[layer][s];
            // With the link on, channel 5 on a symbol with dimmer 12 writes Patch[12] = 5; channel
            // 0 writes 0 there. A symbol still without a dimmer leaves the patch alone.
            if (index_build_patch_from_plot && is_dimmer(d)) Patch[d] = v;
        });
    } else {
        status_printf(">> Plot: channel %d is outside 0..%d, nothing changed", v, LAST_CHANNEL);
    }
    // Runs once after all symbols are done, and also after a refused number.
    generate_channel_view_list_from_patched_circuits();
}

// Gives every selected symbol the dimmer v, 0 meaning none, while keeping a dimmer from being
// shared by symbols on different channels. A number out of range leaves everything unchanged.
void set_dimmer_of_selected_symbols(int v) {
    const plan_edit_guard guard;
    const int layer = edited_layer();
    if (!is_channel_or_none(v)) {
        status_printf(">> Plot: dimmer %d is outside 0..%d, nothing changed", v, LAST_CHANNEL);
        return;
    }
    for_selected(layer, [&](int s) {
        const int old = symbol_dimmer_is[layer][s];
        // The dimmer being left is unpatched first, while its number is still known; the
        // assignment further down overwrites it.
        if (index_build_patch_from_plot && is_dimmer(old)) Patch[old] = 0;
        const int channel = symbol_channel_is[layer][s];
        // Searches all layers, not just the edited one. If dimmer 12 goes to a symbol on channel
        // 7, a symbol on channel 5 that had 12 drops to 0, while another on channel 7 keeps it.
        // With two selected symbols on channels 5 and 7, the later slot therefore ends up with the
        // dimmer.
        for (int l = 0; l < NB_PLOT_LAYERS; l++)
            for (int o = 1; o <= symbols_on(l); o++)
                if (symbol_dimmer_is[l][o] == v && symbol_channel_is[l][o] != channel)
                    symbol_dimmer_is[l][o] = 0;
        symbol_dimmer_is[layer][s] = v;
    });
    // Done once after the loop, when conflicting symbols have already lost the dimmer, so the
    // patch is rebuilt from the final numbers.
    if (index_build_patch_from_plot) repatch_from_plot(layer);
}

namespace {
// What the painter's sections share in one pass.
struct options_view {
    // Filled once by symbol_edition_options, so all sections use the same pointer, layer and
    // symbol.
    int x, y;
    pointer p;
    bool hover, edit_marks; // the plan focused; and in edit mode
    int layer, s;           // the symbol shown

    void value_box(const ControlBox& b) const {
        fill(x, y, b, CouleurPlotLine.WithAlpha(0.2f), 3);
        // The highlight appears only in edit mode, the mode in which the click handler accepts a
        // press on these boxes.
        if (edit_marks && p.in(b)) outline(x, y, b, CouleurLigne.WithAlpha(0.5f), 3);
    }
    void text(std::string_view t, int dx, int dy) const { print(petitchiffrenoir, t, x, y, dx, dy); }
    void number(int v, int dx, int dy) const { print_int(petitchiffrenoir, v, x, y, dx, dy); }
};

void paint_gel_row(const options_view& v, int i) {
    // Rows 2 to 4 map to gels 0 to 2, the reverse of the offset in gel_number: row 3 is gel 1,
    // with its box at y 125.
    const int g = i - 2;
    v.value_box(gel_number(g));
    v.number(gelat[v.layer][v.s][g], 75, 78 + 20 * i);
    const int brand = gelat_family[v.layer][v.s][g];
    fill(v.x, v.y, gel_brand(g), brand_colour(brand).WithAlpha(0.5f), 3);
    if (v.edit_marks && v.p.in(gel_brand(g)))
        outline(v.x, v.y, gel_brand(g), CouleurLigne.WithAlpha(0.5f), 3);
    // The range test protects the name table; an unknown brand number gets no name.
    if (brand >= 0 && brand <= nbre_gelats_manufact) v.text(brand_names[brand], 135, 78 + 20 * i);
}

// The label switches, each row with its value: channel, fixture text, gels, dimmer.
void paint_rows(const options_view& v) {
    const int channel = symbol_channel_is[v.layer][v.s];
    for (int i = 0; i < ROWS; i++) {
        const ControlBox sw = row_switch(i);
        outline(v.x, v.y, sw, CouleurPlotLine);
        fill(v.x, v.y, sw, CouleurPlotLine.WithAlpha(plot_show_options[i] ? 1.0f : 0.0f));
        if (i == 0) {
            v.value_box(CHANNEL);
            v.number(channel, 105, 78);
        } else if (i == ROW_NAME) {
            v.value_box(NAME);
            // Symbols without a valid channel have no fixture text to look up, so the box stays
            // empty.
            if (is_channel(channel))
                v.text(text_of(descriptif_projecteurs[channel], FIXTURE_TEXT_SIZE), 25, 98);
            continue; // the fixture text is the row's label
        } else if (i >= 2 && i < 2 + PLOT_GELS) {
            paint_gel_row(v, i);
        } else if (i == ROW_DIMMER) {
            v.value_box(DIMMER);
            v.number(symbol_dimmer_is[v.layer][v.s], 105, 178);
        }
        v.text(row_labels[i], 25, 78 + 20 * i);
    }
}

void paint_notes(const options_view& v) {
    for (int n = 0; n < PLOT_NOTE_LINES; n++) {
        const ControlBox b = note_line(n);
        fill(v.x, v.y, b, CouleurPlotLine.WithAlpha(0.3f), 4);
        if (v.hover && v.p.in(b)) outline(v.x, v.y, b, CouleurPlotLine.WithAlpha(0.6f), 4);
        // Notes belong to the symbol itself, unlike the fixture text, which is looked up through
        // the channel.
        v.text(text_of(symbol_note[v.layer][v.s][n], PLOT_TEXT_SIZE), 8, 238 + 20 * n);
    }
    fill(v.x, v.y, NAME_SIZE, CouleurPlotLine.WithAlpha(plot_name_text_size == 1 ? 1.0f : 0.0f));
    outline(v.x, v.y, NAME_SIZE, CouleurPlotLine);
    v.text("Size", 115, 218);
}

// "Adjust XY": solo, the label kinds it moves and the pad.
void paint_adjust_xy(const options_view& v) {
    const int x = v.x, y = v.y;
    v.text("Adjust XY", 115, 315);
    fill(x, y, SOLO, CouleurBlind.WithAlpha(mode_relatif_xy_solo == 1 ? 1.0f : 0.0f));
    outline(x, y, SOLO, CouleurPlotLine.WithAlpha(0.5f));
    // Collects whether at least one kind is ticked; without one the pad has nothing to move and is
    // drawn as a bare outline, without its coordinates.
    bool any_kind = false;
    for (int k = 0; k < PLOT_LABELS; k++) {
        const ControlBox b = label_kind(k);
        fill(x, y, b, CouleurPlotLine.WithAlpha(adjust_xy_type[k] ? 1.0f : 0.0f));
        outline(x, y, b, CouleurPlotLine.WithAlpha(0.5f));
        v.text(label_names[k], 25, 328 + 20 * k);
        any_kind |= adjust_xy_type[k];
    }
    outline(x, y, PAD, CouleurPlotLine.WithAlpha(0.3f));
    // The thicker outline marks a drag in progress and stays while the pointer is outside the pad,
    // because it follows the flag and not the position.
    if (index_click_inside_relativ_xy) outline(x, y, PAD, CouleurFader, 0, 2);
    if (any_kind) {
        fill(x, y, PAD, CouleurBlind.WithAlpha(0.3f));
        char t[32];
        std::snprintf(t, sizeof t, "%d . %d", rlativ_xm, rlativ_ym);
        v.text(t, 130, 360);
    }
}

void paint_presets(const options_view& v) {
    v.text("AdjustXY Presets", 45, 425);
    for (int q = 0; q < NB_RELATIVXY_PRESETS; q++) {
        fill(v.x, v.y, preset(q),
             CouleurFader.WithAlpha(std::clamp(plot_light_preset_on_click[q], 0.0f, 1.0f)));
        outline(v.x, v.y, preset(q), CouleurPlotLine.WithAlpha(0.5f));
    }
    // The flash of the last preset used fades within about five frames.
    if (last_xyrelativ_preset >= 0 && last_xyrelativ_preset < NB_RELATIVXY_PRESETS) {
        // The painter changes this level in place, after the squares are drawn, so a flash of 1.0
        // is seen in full once before it steps down through 0.8, 0.6, 0.4 and 0.2 to 0.
        float& flash = plot_light_preset_on_click[last_xyrelativ_preset];
        if (flash > 0) flash = std::max(0.0f, flash - 0.2f);
    }
}

void paint_patch_buttons(const options_view& v) {
    fill(v.x, v.y, LINK, CouleurPlotLine.WithAlpha(0.5f), 3);
    // The link state is painted over the base fill at full or zero opacity, and the text comes
    // last to stay readable.
    fill(v.x, v.y, LINK, CouleurBlind.WithAlpha(index_build_patch_from_plot ? 1.0f : 0.0f), 3);
    v.text("Link To Patch", 15, 463);
    fill(v.x, v.y, CLEAR_PATCH, CouleurPlotLine.WithAlpha(0.5f), 3);
    v.text("Clear Patch !", 115, 463);
}

void paint_learn_marks(const options_view& v) {
    // Marks appear only where a press would be learned: with learning armed and the plan window in
    // focus.
    if (!midi_learn_armed() || !v.hover) return;
    for (int k = 0; k < PLOT_LABELS; k++)
        if (v.p.in(label_kind(k)))
            learn_outline(v.x, v.y, label_kind(k), 0, MIDI_PLOT_LABEL_KIND_FIRST + k, label_names[k]);
    for (int q = 0; q < NB_RELATIVXY_PRESETS; q++)
        if (v.p.in(preset(q))) {
            char name[24];
            // The name counts from 1 for the user, while the MIDI id and the box use the index
            // from 0: index 0 is "Plot Preset 1".
            std::snprintf(name, sizeof name, "Plot Preset %d", q + 1);
            learn_outline(v.x, v.y, preset(q), 0, MIDI_PLOT_PRESET_FIRST + q, name);
        }
}
} // namespace

// Paints the sections over the frame drawn by the edition panel. The learn marks go last so that
// no later fill covers them.
int symbol_edition_options(int x, int y) {
    const plan_edit_guard guard;
    const bool hover = window_has_focus(WINDOW_PLAN);
    const options_view v{
        x, y, pointer::from(x, y), hover, hover && index_edit_light_plot, edited_layer(), shown_slot()};
    paint_rows(v);
    paint_notes(v);
    paint_adjust_xy(v);
    paint_presets(v);
    paint_patch_buttons(v);
    paint_learn_marks(v);
    return 0;
}

// Outside edit mode the whole panel is read-only. Controls come first and the pad takes what they
// leave.
int logical_symbol_edition_options(int x, int y) {
    if (!window_has_focus(WINDOW_PLAN) || !fresh_click()) return 0;
    const plan_edit_guard guard;
    if (!index_edit_light_plot) return 0;
    const pointer p = pointer::from(x, y);
    const int layer = edited_layer();
    // During a drag the controls are skipped, so a pointer that wanders over a switch with the
    // button held does not toggle it.
    if (!index_click_inside_relativ_xy && control_pressed(p, layer)) return 0;
    pad_pressed(p, layer);
    return 0;
}
