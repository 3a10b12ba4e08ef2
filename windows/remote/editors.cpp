// The four element editors under the page builder's surface: sliders, buttons, text zones and
// tracking zones. Each chooses how many elements of its kind the current page holds, selects
// one, and sets its size, orientation, kind, action or item and target; sliders and buttons can
// be dubbed into a new slot. One family of rows drives all four, inside window 925's pass.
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

// The editor at the Panel's origin on the current page, one pass. Each control is drawn or
// clicked in one call, its click taken there; the controls run in this order, each reading the
// slot and count the ones before it left.
class EditorPass {
public:
    EditorPass(Panel& p, const Editor& e, int page)
        : p_(p), e_(e), page_(page), t_(remote_element_tables(e.kind)), count_(t_.counts[page]),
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
    Panel& p_;
    const Editor& e_;
    const int page_;
    const RemoteElementTables t_;
    int& count_;
    int& selected_;
    bool active_;
    // Controls that change the selected slot: refused with none selected, and for the tracking
    // zones while their editor is inactive (as it was when the pass began).
    bool may_edit_;

    bool slot_editable() const { return p_.focused && may_edit_ && selected_ > 0; }
    // A click the editor takes makes it the active one, but for the tracking zones.
    void activate() const {
        if (!e_.zone) editing_GUI_type_Remoxa = e_.kind;
    }
    void print(const char* text, int dx, int dy) const { p_.print(petitpetitchiffre, text, dx, dy); }
    // A small button lit while the press that it takes is held on it.
    bool held(ControlState c, bool enabled) const { return enabled && c.over && mouse_button == 1; }

    // One box for paint and click; the label starts 25 in.
    void header() {
        constexpr int LABEL_DX = 25;
        const ControlBox box{-15, -10, 105, 20};
        const auto look = [&](ControlState) {
            const ControlBox at = p_.place(box);
            faint_box_view(at, 4);
            if (active_) p_.fill(box, CouleurSurvol, 4);
            // "Tracking Zones" in a smaller face, 5 pixels clear of the outline on the right
            gfx::print_fitted({&petitchiffre, &petitpetitchiffre, &minichiffre}, e_.header, at.x + LABEL_DX,
                              p_.y + 2, box.w - LABEL_DX - 5 - 1);
        };
        p_.button(box, p_.focused, look, [&] {
            if (index_main_clear) {
                index_ask_Remoxa_selectiv_clear = true;
                index_ask_confirm = true;
            } else {
                editing_GUI_type_Remoxa = active_ ? REMOTE_EDIT_NONE : e_.kind;
            }
            active_ = editing_GUI_type_Remoxa == e_.kind;
        });
    }

    // Previous and next slot, and "selected /count" between them.
    void selection() {
        const ControlBox previous{-15, 15, 20, 20}, next{50, 15, 20, 20};
        const bool enabled = p_.focused;
        p_.button(
            previous, enabled,
            [&](ControlState c) {
                previous_button_view(p_.x + previous.x, p_.y + previous.y, held(c, enabled));
            },
            [&] {
                selected_ = selected_ == 0 ? count_ : selected_ - 1;
                activate();
            });
        p_.button(
            next, enabled,
            [&](ControlState c) { next_button_view(p_.x + next.x, p_.y + next.y, held(c, enabled)); },
            [&] {
                if (selected_ < count_)
                    selected_++;
                else if (e_.next_wraps)
                    selected_ = 0;
                activate();
            });
        p_.draw([&] {
            faint_box_view(p_.place({10, 15, 35, 20}), 4);
            char text[32];
            std::snprintf(text, sizeof text, "%d /%d", selected_, count_);
            print(text, 12, 27);
        });
    }

    // How many slots the page holds, and the selected one's place.
    void count_controls() {
        const ControlBox minus{75, 15, 15, 15}, plus{75, 35, 15, 15};
        const bool enabled = p_.focused && may_edit_;
        p_.button(
            minus, enabled,
            [&](ControlState c) { case_moins_view(p_.x + minus.x, p_.y + minus.y, held(c, enabled)); },
            [&] {
                if (count_ > 0) count_--;
                selected_ = std::min(selected_, count_);
                activate();
            });
        p_.button(
            plus, enabled,
            [&](ControlState c) { case_plus_view(p_.x + plus.x, p_.y + plus.y, held(c, enabled)); },
            [&] {
                if (count_ < t_.limit) count_++;
                selected_ = count_;
                activate();
            });
        p_.draw([&] {
            const int* position = t_.position(page_, selected_);
            char text[32];
            std::snprintf(text, sizeof text, "X: %d Y: %d", position[0], position[1]);
            print(text, -10, 47);
        });
    }

    void size_and_orientation() {
        int& size = *e_.size(page_, selected_);
        const ControlBox size_box{-12, 55, 30, 20};
        p_.button(
            size_box, slot_editable(),
            [&](ControlState) {
                pulse_bar_view(p_.x + size_box.x, p_.y + size_box.y, size_label(size, e_.zone));
            },
            [&] {
                if (e_.zone)
                    size = size >= 0 && size < 4 ? size + 1 : 0;
                else
                    size = size >= 1 && size < 3 ? size + 1 : 1;
                activate();
            });
        if (!e_.oriented) return;
        bool& horizontal = Remoxa_orientation_slider[page_][selected_];
        const ControlBox bar{20, 55, 60, 20};
        const auto bar_look = [&](ControlState) {
            toggling_bar_view(p_.x + bar.x, p_.y + bar.y, horizontal,
                              horizontal ? "   Horizontal" : "     Vertical");
        };
        p_.button(bar, slot_editable(), bar_look, [&] {
            horizontal = !horizontal;
            activate();
        });
    }

    void kind() {
        int& type = *e_.type(page_, selected_);
        const ControlBox box{-15, 95, 100, 20};
        const auto look = [&](ControlState) {
            if (!e_.zone) print("Type:", -15, 90);
            faint_box_view(p_.place(box), 4);
            print(label_of(e_.kinds, type), -7, 107);
        };
        p_.button(box, slot_editable(), look, [&] {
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
        const ControlBox box{-15, 125, 100, 20};
        const auto look = [&](ControlState) {
            print("Action:", -15, 122);
            faint_box_view(p_.place(box), 4);
            print(label_of(actions, action), -7, 137);
        };
        p_.button(box, slot_editable(), look, [&] {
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
        const ControlBox box{40, e_.target_y, 45, 20};
        int& target = *e_.target(page_, selected_);
        const bool over = p_.focused && p_.over(box);
        // Resting on a button's or a cue-list zone's target makes its editor the one the surface
        // drags: in both passes, so that a press acts as the rest before it did.
        if (over && (e_.kind == REMOTE_EDIT_BUTTONS || e_.kind == REMOTE_EDIT_STRINGS))
            editing_GUI_type_Remoxa = e_.kind;
        const auto look = [&](ControlState) {
            faint_box_view(p_.place(box), 5);
            if (over && may_edit_) p_.outline(box, CouleurLigne, 5);
            p_.print_int(petitpetitchiffre, target, 55, box.y + 12);
        };
        // a kind that takes no target still takes the click, and leaves the entry
        p_.number_field(box, slot_editable(), look, [&] {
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
        const ControlBox box{-15, 150, 30, 15};
        const auto look = [&](ControlState) {
            faint_box_view(p_.place(box), 4);
            print("Dub", -10, 160);
        };
        p_.button(box, p_.focused, look, [&] {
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

void remote_editor_pass(Panel& p, int kind) {
    if (RemoxaPageis < 0 || RemoxaPageis >= NB_REMOTE_PAGES) return;
    const Editor* editors[] = {&sliders, &buttons, &strings, &zones};
    if (kind < REMOTE_EDIT_SLIDERS || kind > REMOTE_EDIT_ZONES) return;
    EditorPass(p, *editors[kind - REMOTE_EDIT_SLIDERS], RemoxaPageis).run();
}
