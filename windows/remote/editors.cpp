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

// The editor at (ex, ey) on the current page, one pass. Each control is drawn and clicked in one
// call, its click taken there; the controls run in this order, each reading the slot and count
// the ones before it left.
class EditorPass {
public:
    EditorPass(const Editor& e, int ex, int ey, int page)
        : e_(e), ex_(ex), ey_(ey), page_(page), t_(remote_element_tables(e.kind)), count_(t_.counts[page]),
          selected_(*t_.selection) {
        count_ = std::clamp(count_, 0, t_.limit);
        selected_ = std::clamp(selected_, 0, count_);
        active_ = editing_GUI_type_Remoxa == e.kind;
        may_edit_ = !e.zone || active_;
    }
    void run() {
        header();
        selection();
        count_controls();
        size_and_orientation();
        kind();
        action();
        target();
        dub();
    }

private:
    const Editor& e_;
    const int ex_, ey_, page_;
    const RemoteElementTables t_;
    int& count_;
    int& selected_;
    bool active_;
    // Controls that change the selected slot: refused with none selected, and for the tracking
    // zones while their editor is inactive (as it was when the pass began).
    bool may_edit_;

    bool slot_editable() const {
        return window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit_ && selected_ > 0;
    }
    // A click the editor takes makes it the active one, but for the tracking zones.
    void activate() const {
        if (!e_.zone) editing_GUI_type_Remoxa = e_.kind;
    }
    void print(const char* text, int dx, int dy) const { petitpetitchiffre.Print(text, ex_ + dx, ey_ + dy); }

    // One box for paint and click; the label starts 25 in.
    void header() {
        constexpr int LABEL_DX = 25;
        const ControlBox box{ex_ - 15, ey_ - 10, 105, 20};
        const auto look = [&](ControlState) {
            faint_box_view(box, 4);
            if (active_) gfx::rect_fill(box.x, box.y, box.w, box.h, CouleurSurvol, 4);
            // "Tracking Zones" in a smaller face, 5 pixels clear of the outline on the right
            gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, e_.header, box.x + LABEL_DX,
                              ey_ + 2, box.w - LABEL_DX - 5 - 1);
        };
        if (widget_button(box, window_has_focus(WINDOW_REMOTE_BUILDER), look)) {
            if (index_main_clear) {
                index_ask_Remoxa_selectiv_clear = true;
                index_ask_confirm = true;
            } else {
                editing_GUI_type_Remoxa = active_ ? REMOTE_EDIT_NONE : e_.kind;
            }
            active_ = editing_GUI_type_Remoxa == e_.kind;
        }
    }

    // Previous and next slot, and "selected /count" between them.
    void selection() {
        const ControlBox previous{ex_ - 15, ey_ + 15, 20, 20}, next{ex_ + 50, ey_ + 15, 20, 20};
        widget_button(
            previous, window_has_focus(WINDOW_REMOTE_BUILDER),
            [&](ControlState c) { previous_button_view(previous.x, previous.y, c.clicked); },
            [&] {
                selected_ = selected_ == 0 ? count_ : selected_ - 1;
                activate();
            });
        widget_button(
            next, window_has_focus(WINDOW_REMOTE_BUILDER),
            [&](ControlState c) { next_button_view(next.x, next.y, c.clicked); },
            [&] {
                if (selected_ < count_)
                    selected_++;
                else if (e_.next_wraps)
                    selected_ = 0;
                activate();
            });
        faint_box_view({ex_ + 10, ey_ + 15, 35, 20}, 4);
        char text[32];
        std::snprintf(text, sizeof text, "%d /%d", selected_, count_);
        print(text, 12, 27);
    }

    // How many slots the page holds, and the selected one's place.
    void count_controls() {
        const ControlBox minus{ex_ + 75, ey_ + 15, 15, 15}, plus{ex_ + 75, ey_ + 35, 15, 15};
        widget_button(
            minus, window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit_,
            [&](ControlState c) { case_moins_view(minus.x, minus.y, c.clicked); },
            [&] {
                if (count_ > 0) count_--;
                selected_ = std::min(selected_, count_);
                activate();
            });
        widget_button(
            plus, window_has_focus(WINDOW_REMOTE_BUILDER) && may_edit_,
            [&](ControlState c) { case_plus_view(plus.x, plus.y, c.clicked); },
            [&] {
                if (count_ < t_.limit) count_++;
                selected_ = count_;
                activate();
            });
        const int* position = t_.position(page_, selected_);
        char text[32];
        std::snprintf(text, sizeof text, "X: %d Y: %d", position[0], position[1]);
        print(text, -10, 47);
    }

    void size_and_orientation() {
        int& size = *e_.size(page_, selected_);
        const ControlBox size_box{ex_ - 12, ey_ + 55, 30, 20};
        widget_button(
            size_box, slot_editable(),
            [&](ControlState) { pulse_bar_view(size_box.x, size_box.y, size_label(size, e_.zone)); },
            [&] {
                if (e_.zone)
                    size = size >= 0 && size < 4 ? size + 1 : 0;
                else
                    size = size >= 1 && size < 3 ? size + 1 : 1;
                activate();
            });
        if (!e_.oriented) return;
        bool& horizontal = Remoxa_orientation_slider[page_][selected_];
        const ControlBox bar{ex_ + 20, ey_ + 55, 60, 20};
        const auto bar_look = [&](ControlState) {
            toggling_bar_view(bar.x, bar.y, horizontal, horizontal ? "   Horizontal" : "     Vertical");
        };
        widget_button(bar, slot_editable(), bar_look, [&] {
            horizontal = !horizontal;
            activate();
        });
    }

    void kind() {
        int& type = *e_.type(page_, selected_);
        const ControlBox box{ex_ - 15, ey_ + 95, 100, 20};
        const auto look = [&](ControlState) {
            if (!e_.zone) print("Type:", -15, 90);
            faint_box_view(box, 4);
            print(label_of(e_.kinds, type), -7, 107);
        };
        widget_button(box, slot_editable(), look, [&] {
            type = type >= 0 && type < e_.kinds.count - 1 ? type + 1 : 0;
            if (e_.action) *e_.action(page_, selected_) = 0;
            if (e_.action_resets_target) *e_.target(page_, selected_) = 0;
            activate();
        });
    }

    // The action or item of the slot's kind.
    void action() {
        if (!e_.action) return;
        int& action = *e_.action(page_, selected_);
        const LabelList actions = e_.actions(*e_.type(page_, selected_));
        const ControlBox box{ex_ - 15, ey_ + 125, 100, 20};
        const auto look = [&](ControlState) {
            print("Action:", -15, 122);
            faint_box_view(box, 4);
            print(label_of(actions, action), -7, 137);
        };
        widget_button(box, slot_editable(), look, [&] {
            action = action >= 0 && action < actions.count - 1 ? action + 1 : 0;
            if (e_.action_resets_target) *e_.target(page_, selected_) = 0;
            activate();
        });
    }

    // The typed target, held to the kind's bound; a text zone has one only for the cue list.
    void target() {
        const int type = *e_.type(page_, selected_);
        const int bound = e_.bound(type);
        if (e_.kind == REMOTE_EDIT_STRINGS && type != STRING_SEQUENCES) return;
        const ControlBox box{ex_ + 40, ey_ + e_.target_y, 45, 20};
        int& target = *e_.target(page_, selected_);
        const bool over = window_has_focus(WINDOW_REMOTE_BUILDER) && box.over();
        // Resting on a button's or a cue-list zone's target makes its editor the one the surface drags.
        if (over && (e_.kind == REMOTE_EDIT_BUTTONS || e_.kind == REMOTE_EDIT_STRINGS))
            editing_GUI_type_Remoxa = e_.kind;
        const auto look = [&](ControlState) {
            faint_box_view(box, 5);
            if (over && may_edit_) gfx::rect_outline(box.x, box.y, box.w, box.h, CouleurLigne, 5);
            char text[32];
            std::snprintf(text, sizeof text, "%d", target);
            petitpetitchiffre.Print(text, ex_ + 55, box.y + 12);
        };
        widget_button(box, slot_editable(), look, [&] {
            if (bound != 0) {
                const int v = typed_value();
                target = bound == NO_BOUND ? v : std::min(v, bound);
                reset_numeric_entry();
            }
            activate();
        });
    }

    // The selected slot (slot 0 when none) copied into a new last slot, one snap step away.
    void dub() {
        if (!e_.dubbed) return;
        const ControlBox box{ex_ - 15, ey_ + 150, 30, 15};
        const auto look = [&](ControlState) {
            faint_box_view(box, 4);
            print("Dub", -10, 160);
        };
        widget_button(box, window_has_focus(WINDOW_REMOTE_BUILDER), look, [&] {
            if (count_ < t_.limit) copy_slot(selected_, count_ + 1);
            activate();
        });
    }
    void copy_slot(int from, int to) {
        const int step = grid_Remoxa_modulo;
        int* p_from = t_.position(page_, from);
        int* p_to = t_.position(page_, to);
        p_to[0] = p_from[0] + step;
        p_to[1] = p_from[1] + step;
        *e_.size(page_, to) = *e_.size(page_, from);
        *e_.type(page_, to) = *e_.type(page_, from);
        if (e_.action) *e_.action(page_, to) = *e_.action(page_, from);
        *e_.target(page_, to) = *e_.target(page_, from);
        if (e_.oriented) Remoxa_orientation_slider[page_][to] = Remoxa_orientation_slider[page_][from];
        count_ = to;
        selected_ = to;
        status_printf("%s", e_.dubbed);
    }
};

void run_editor(const Editor& e, int ex, int ey) {
    if (RemoxaPageis < 0 || RemoxaPageis >= NB_REMOTE_PAGES) return;
    EditorPass(e, ex, ey, RemoxaPageis).run();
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
