// The four element editors under the page builder's surface: sliders, buttons, text zones and
// tracking zones. Each chooses how many elements of its kind the current page holds, selects
// one, and sets its size, orientation, kind, action or item and target; sliders and buttons can
// be dubbed into a new slot. One family of rows drives all four. Main thread, inside window
// 925's pass.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/names.h"
#include "windows/remote/builder.h"
#include "remote/remote.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {
constexpr int NO_BOUND = -1;

const char* const slider_kinds[] = {"-",
                                    "Fader Level:",
                                    "Fader Speed:",
                                    "Sequences:",
                                    "GrandMaster",
                                    "Level Wheel",
                                    "Mover:",
                                    "Draw Press.:",
                                    "Draw Decay:",
                                    "Draw Ghost:",
                                    "Draw Act.Press",
                                    "Draw Act.Decay",
                                    "Draw Act.Ghost"};
constexpr int slider_bounds[] = {NO_BOUND, 48, 48, NO_BOUND, 3, NO_BOUND, 16, 6, 6, 6, 6, NO_BOUND, NO_BOUND};

const char* const button_families[] = {
    "-", "Faders:", "MiniFaders:", "Sequences:", "Emulate Kbd:", "Bangers", "Remoxa navigation:", "Draw:"};
constexpr int button_bounds[] = {NO_BOUND, 48, 48, NO_BOUND, 3, 127, NO_BOUND, 6};
const char* const no_actions[] = {"-"};
const char* const fader_actions[] = {
    "-",    "UP",    "DOWN",          "SAW",          "ToPREVDock",    "ToNEXTDock",    "Up/Down",
    "LOCK", "FLASH", "L/Unloop dock", "L/Unloop all", "Play embedded", "Seek embedded", "Loop embedded"};
const char* const minifader_actions[] = {"-",
                                         "UP",
                                         "DOWN",
                                         "SAW",
                                         "ToPREVDock",
                                         "ToNEXTDock",
                                         "Up/Down",
                                         "LOCK",
                                         "FLASH",
                                         "L/Unloop dock",
                                         "L/Unloop all",
                                         "Dock -",
                                         "Dock +",
                                         "Play embedded",
                                         "All at 0",
                                         "SetPos",
                                         "Select MF",
                                         "UnSelect All MF",
                                         "Select All MF",
                                         "Select MF Pst",
                                         "Select Lock Pst"};
const char* const sequence_actions[] = {"-",       "GO",       "GO BACK",  "JUMP", "STAGE -",
                                        "STAGE +", "PRESET -", "PRESET +", "GOTO"};
const char* const key_actions[] = {"0",    "1",  "2",     "3",     "4",   "5",    "6",    "7",     "8",
                                   "9",    ".",  "PLUS",  "MINUS", "ALL", "INV",  "TAB",  "ESC",   "ENT",
                                   "/100", "/0", "BCKSP", "DEL",   "UP",  "DOWN", "LEFT", "RIGHT", "F1",
                                   "F2",   "F3", "F4",    "F11",   "F12", "SHFT", "CTRL"};
const char* const banger_actions[] = {"-", "Bang Solo"};
const char* const navigation_actions[] = {"-",         "Page -",       "Page +",
                                          "Page Num:", "Refresh Page", "Page Orientation"};
const char* const draw_actions[] = {
    "-", "Activ BrushType", "Activ Draw Mode", "Matrix BrushType", "Matrix Draw Mode", "Select Matrix Num:"};

struct LabelList {
    const char* const* labels;
    int count;
};
template <int N> constexpr LabelList list(const char* const (&labels)[N]) { return {labels, N}; }
const LabelList button_actions[] = {list(no_actions),         list(fader_actions), list(minifader_actions),
                                    list(sequence_actions),   list(key_actions),   list(banger_actions),
                                    list(navigation_actions), list(draw_actions)};

const char* const string_kinds[] = {"-", "Feedback:", "Sequences:"};
const char* const feedback_items[] = {"-", "Input", "Last CH.", "DIM.", "Last Order", "Confirm"};
const char* const sequence_items[] = {"-", "Stage", "Preset", "Mem. Before 1", "Mem. After 1"};
const LabelList string_items[] = {list(no_actions), list(feedback_items), list(sequence_items)};
constexpr int STRING_SEQUENCES = 2;
constexpr int STRING_TARGET_BOUND = 12;

const char* const zone_kinds[] = {"-", "Mover", "Draw Activ", "Draw Matrix"};
constexpr int zone_bounds[] = {0, 48, 0, 6}; // 0: the kind takes no target

const char* label_of(const LabelList& l, int i) { return i >= 0 && i < l.count ? l.labels[i] : "-"; }

// What sets the editors apart: one row each.
struct Editor {
    int kind;
    const char* header;
    const char* dubbed; // the status line of "Dub"; nullptr: no "Dub"
    bool next_wraps;    // next past the last slot selects none
    bool zone;          // sizes 0..4; active by its header only; no "Type:" label
    bool oriented;      // the vertical / horizontal bar
    int target_y;
    LabelList kinds;
    int* (*size)(int page, int slot);
    int* (*type)(int page, int slot);
    int* (*action)(int page, int slot); // nullptr: no action or item box
    int* (*target)(int page, int slot);
    LabelList (*actions)(int type); // the action or item labels of a kind
    int (*bound)(int type);         // NO_BOUND, else the target's highest value (0: not taken)
    bool action_resets_target;
};

LabelList button_actions_of(int family) {
    return family >= 0 && family < static_cast<int>(std::size(button_actions)) ? button_actions[family]
                                                                               : list(no_actions);
}
LabelList string_items_of(int kind) {
    return kind >= 0 && kind < static_cast<int>(std::size(string_items)) ? string_items[kind]
                                                                         : list(no_actions);
}
template <const int* bounds, int N> int bound_in(int type) {
    return type >= 0 && type < N ? bounds[type] : NO_BOUND;
}

const Editor sliders = {
    REMOTE_EDIT_SLIDERS,
    "Sliders",
    "Dubbed Remoxa Slider !",
    true,
    false,
    true,
    120,
    list(slider_kinds),
    [](int p, int s) { return &ratio_Remoxa_slider[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_slider_type_is[p][s]; },
    nullptr,
    [](int p, int s) { return &Remoxa_affectation_slider_value_is[p][s]; },
    nullptr,
    bound_in<slider_bounds, static_cast<int>(std::size(slider_bounds))>,
    false,
};
const Editor buttons = {
    REMOTE_EDIT_BUTTONS,
    "Buttons",
    "Dubbed Remoxa Button !",
    false,
    false,
    false,
    150,
    list(button_families),
    [](int p, int s) { return &ratio_Remoxa_button[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_bouton_type_is[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_bouton_action_is[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_bouton_value_is[p][s]; },
    button_actions_of,
    bound_in<button_bounds, static_cast<int>(std::size(button_bounds))>,
    true,
};
const Editor strings = {
    REMOTE_EDIT_STRINGS,
    "Strings",
    nullptr,
    false,
    false,
    false,
    150,
    list(string_kinds),
    [](int p, int s) { return &ratio_Remoxa_string[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_string_type_is[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_string_action_is[p][s]; },
    [](int p, int s) { return &Remoxa_affectation_string_value_is[p][s]; },
    string_items_of,
    [](int type) { return type == STRING_SEQUENCES ? STRING_TARGET_BOUND : 0; },
    false,
};
const Editor zones = {
    REMOTE_EDIT_ZONES,
    "Tracking Zones",
    nullptr,
    false,
    true,
    false,
    120,
    list(zone_kinds),
    [](int p, int s) { return &ratio_Remoxa_trackzone[p][s]; },
    [](int p, int s) { return &Remoxa_trackzone_type_is[p][s]; },
    nullptr,
    [](int p, int s) { return &Remoxa_trackzone_affectation_is[p][s]; },
    nullptr,
    bound_in<zone_bounds, static_cast<int>(std::size(zone_bounds))>,
    false,
};

const char* size_label(int r, bool zone) {
    switch (r) {
    case 1: return "small";
    case 2: return "med.";
    case 3: return "big";
    case 4: return zone ? "B I G" : "-";
    default: return "-";
    }
}

int typed_value() {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    return std::atoi(typed);
}

// The editor at (ex, ey) on the current page. Each control is drawn and clicked in one call,
// its click taken there.
void run_editor(const Editor& e, int ex, int ey) {
    if (RemoxaPageis < 0 || RemoxaPageis >= NB_REMOTE_PAGES) return;
    const int page = RemoxaPageis;
    const RemoteElementTables t = remote_element_tables(e.kind);
    int& count = t.counts[page];
    int& selected = *t.selection;
    count = std::clamp(count, 0, t.limit);
    selected = std::clamp(selected, 0, count);
    bool active = editing_GUI_type_Remoxa == e.kind;
    char text[32];

    // A click the editor takes makes it the active one, but for the tracking zones.
    auto activate = [&] {
        if (!e.zone) editing_GUI_type_Remoxa = e.kind;
    };
    // Controls that change the selected slot: refused with none selected, and for the tracking
    // zones while their editor is inactive.
    const bool may_edit = !e.zone || active;
    auto slot_editable = [&] { return window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit && selected > 0; };

    // Header: one box for paint and click; the label starts 25 in.
    constexpr int LABEL_DX = 25;
    const ControlBox header{ex - 15, ey - 10, 105, 20};
    const auto header_look = [&](ControlState) {
        faint_box_view(header, 4);
        if (active) gfx::rect_fill(header.x, header.y, header.w, header.h, CouleurSurvol, 4);
        // "Tracking Zones" in a smaller face, 5 pixels clear of the outline on the right
        gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, e.header, header.x + LABEL_DX,
                          ey + 2, header.w - LABEL_DX - 5 - 1);
    };
    if (widget_button(header, window_has_focus(WINDOW_REMOTE_BUILDER), header_look)) {
        if (index_main_clear) {
            index_ask_Remoxa_selectiv_clear = true;
            index_ask_confirm = true;
        } else {
            editing_GUI_type_Remoxa = active ? REMOTE_EDIT_NONE : e.kind;
        }
        active = editing_GUI_type_Remoxa == e.kind;
    }

    // Selection.
    const ControlBox previous{ex - 15, ey + 15, 20, 20}, next{ex + 50, ey + 15, 20, 20};
    widget_button(
        previous, window_has_focus(WINDOW_REMOTE_BUILDER),
        [&](ControlState c) { previous_button_view(previous.x, previous.y, c.clicked); },
        [&] {
            selected = selected == 0 ? count : selected - 1;
            activate();
        });
    widget_button(
        next, window_has_focus(WINDOW_REMOTE_BUILDER),
        [&](ControlState c) { next_button_view(next.x, next.y, c.clicked); },
        [&] {
            if (selected < count)
                selected++;
            else if (e.next_wraps)
                selected = 0;
            activate();
        });
    faint_box_view({ex + 10, ey + 15, 35, 20}, 4);
    std::snprintf(text, sizeof text, "%d /%d", selected, count);
    petitpetitchiffre.Print(text, ex + 12, ey + 27);

    // Count.
    const ControlBox minus{ex + 75, ey + 15, 15, 15}, plus{ex + 75, ey + 35, 15, 15};
    widget_button(
        minus, window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit,
        [&](ControlState c) { case_moins_view(minus.x, minus.y, c.clicked); },
        [&] {
            if (count > 0) count--;
            selected = std::min(selected, count);
            activate();
        });
    widget_button(
        plus, window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit,
        [&](ControlState c) { case_plus_view(plus.x, plus.y, c.clicked); },
        [&] {
            if (count < t.limit) count++;
            selected = count;
            activate();
        });

    const int* position = t.position(page, selected);
    std::snprintf(text, sizeof text, "X: %d Y: %d", position[0], position[1]);
    petitpetitchiffre.Print(text, ex - 10, ey + 47);

    // Size.
    int& size = *e.size(page, selected);
    const ControlBox size_box{ex - 12, ey + 55, 30, 20};
    widget_button(
        size_box, slot_editable(),
        [&](ControlState) { pulse_bar_view(size_box.x, size_box.y, size_label(size, e.zone)); },
        [&] {
            if (e.zone)
                size = size >= 0 && size < 4 ? size + 1 : 0;
            else
                size = size >= 1 && size < 3 ? size + 1 : 1;
            activate();
        });

    // Orientation.
    if (e.oriented) {
        bool& horizontal = Remoxa_orientation_slider[page][selected];
        const ControlBox bar{ex + 20, ey + 55, 60, 20};
        const auto bar_look = [&](ControlState) {
            toggling_bar_view(bar.x, bar.y, horizontal, horizontal ? "   Horizontal" : "     Vertical");
        };
        widget_button(bar, slot_editable(), bar_look, [&] {
            horizontal = !horizontal;
            activate();
        });
    }

    // Kind.
    int& type = *e.type(page, selected);
    const ControlBox kind_box{ex - 15, ey + 95, 100, 20};
    const auto kind_look = [&](ControlState) {
        if (!e.zone) petitpetitchiffre.Print("Type:", ex - 15, ey + 90);
        faint_box_view(kind_box, 4);
        petitpetitchiffre.Print(label_of(e.kinds, type), ex - 7, ey + 107);
    };
    widget_button(kind_box, slot_editable(), kind_look, [&] {
        type = type >= 0 && type < e.kinds.count - 1 ? type + 1 : 0;
        if (e.action) *e.action(page, selected) = 0;
        if (e.action_resets_target) *e.target(page, selected) = 0;
        activate();
    });

    // Action or item.
    if (e.action) {
        int& action = *e.action(page, selected);
        const LabelList actions = e.actions(type);
        const ControlBox action_box{ex - 15, ey + 125, 100, 20};
        const auto action_look = [&](ControlState) {
            petitpetitchiffre.Print("Action:", ex - 15, ey + 122);
            faint_box_view(action_box, 4);
            petitpetitchiffre.Print(label_of(actions, action), ex - 7, ey + 137);
        };
        widget_button(action_box, slot_editable(), action_look, [&] {
            action = action >= 0 && action < actions.count - 1 ? action + 1 : 0;
            if (e.action_resets_target) *e.target(page, selected) = 0;
            activate();
        });
    }

    // Target: a text zone has one only for the cue list.
    const int bound = e.bound(type);
    const bool has_target = e.kind != REMOTE_EDIT_STRINGS || type == STRING_SEQUENCES;
    if (has_target) {
        const ControlBox target_box{ex + 40, ey + e.target_y, 45, 20};
        int& target = *e.target(page, selected);
        const bool over = window_has_focus(WINDOW_REMOTE_BUILDER) && target_box.over();
        // Resting on a button's or a cue-list zone's target makes its editor the one the surface drags.
        if (over && (e.kind == REMOTE_EDIT_BUTTONS || e.kind == REMOTE_EDIT_STRINGS))
            editing_GUI_type_Remoxa = e.kind;
        const auto target_look = [&](ControlState) {
            const ControlBox& b = target_box;
            faint_box_view(b, 5);
            if (over && may_edit) gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 5);
            std::snprintf(text, sizeof text, "%d", target);
            petitpetitchiffre.Print(text, ex + 55, target_box.y + 12);
        };
        widget_button(target_box, slot_editable(), target_look, [&] {
            if (bound != 0) {
                const int v = typed_value();
                target = bound == NO_BOUND ? v : std::min(v, bound);
                reset_numeric_entry();
            }
            activate();
        });
    }

    // Dub: the selected slot (slot 0 when none) copied into a new last slot, one snap step away.
    if (e.dubbed) {
        const ControlBox dub{ex - 15, ey + 150, 30, 15};
        const auto dub_look = [&](ControlState) {
            faint_box_view(dub, 4);
            petitpetitchiffre.Print("Dub", ex - 10, ey + 160);
        };
        widget_button(dub, window_has_focus(WINDOW_REMOTE_BUILDER), dub_look, [&] {
            if (count < t.limit) {
                const int from = selected, to = count + 1;
                const int step = grid_Remoxa_modulo;
                int* p_from = t.position(page, from);
                int* p_to = t.position(page, to);
                p_to[0] = p_from[0] + step;
                p_to[1] = p_from[1] + step;
                *e.size(page, to) = *e.size(page, from);
                *e.type(page, to) = *e.type(page, from);
                if (e.action) *e.action(page, to) = *e.action(page, from);
                *e.target(page, to) = *e.target(page, from);
                if (e.oriented) Remoxa_orientation_slider[page][to] = Remoxa_orientation_slider[page][from];
                count = to;
                selected = to;
                status_printf("%s", e.dubbed);
            }
            activate();
        });
    }
}
} // namespace

RemoteElementTables remote_element_tables(int kind) {
    switch (kind) {
    case REMOTE_EDIT_SLIDERS:
        return {Remoxa_nbre_de_sliders, max_sliders_remoxa, &Remoxa_select_editing_slider,
                [](int p, int s) { return Remoxa_pos_slider[p][s]; }};
    case REMOTE_EDIT_BUTTONS:
        return {Remoxa_nbre_de_boutons, max_buttons_remoxa, &Remoxa_select_editing_button,
                [](int p, int s) { return Remoxa_pos_bouton[p][s]; }};
    case REMOTE_EDIT_STRINGS:
        return {Remoxa_nbre_de_strings, max_string_remoxa, &Remoxa_select_editing_string,
                [](int p, int s) { return Remoxa_pos_string[p][s]; }};
    default:
        return {Remoxa_nbre_de_tracking_zone, max_trackzone_remoxa, &Remoxa_select_tracking_zone,
                [](int p, int s) { return Remoxa_pos_trackzone[p][s]; }};
    }
}

int Menu_edition_Remoxa_sliders(int x, int y) {
    run_editor(sliders, x, y);
    return 0;
}
int Menu_edition_Remoxa_boutons(int x, int y) {
    run_editor(buttons, x, y);
    return 0;
}
int Menu_edition_Remoxa_strings(int x, int y) {
    run_editor(strings, x, y);
    return 0;
}
int Menu_edition_tracking_zone(int x, int y) {
    run_editor(zones, x, y);
    return 0;
}
