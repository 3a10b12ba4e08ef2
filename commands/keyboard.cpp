// The keyboard dispatcher (fast input tick): one key a call, its command chosen by the key, by
// Shift and Ctrl (held when the key went down, or latched), by typing mode and for a few keys
// by the focused window; then the user keys. Also the typed entry's editing and the keyboard
// mapping section of the general configuration page (main thread).
#include "commands/keyboard.h"

#include <cstdio>
#include <cstring>

#include "channels/channel_views.h"
#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/plan.h"
#include "platform/gfx/gfx.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "commands/key_commands.h"
#include "windows/shell/main_menu.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"

// Takes at most one key event a call, finds its row by scancode, and either types the row's letter
// or runs its command with the modifiers. A user mapping on the character code can then run a
// further command. Keys, commands and the configuration page share the typed entry, made of
// numeric and the position numeric_postext, which is brought back into range after every key.
// Risky operations only raise a request flag here and are carried out after confirmation. The key
// names must be generated before the first key for its name to be shown.
int scan_ascii_is = 0;
int scan_key_is = 0;
char string_key_id[KEY_ID_SIZE] = "";
char list_keyname[NB_KEY_NAMES][KEY_NAME_SIZE] = {};

namespace {

// Entries of list_keyname; 0..39 as the mapping page has always shown them, 40 our Page Up.
enum KeyName {
    NAME_NONE = -1,
    NAME_PGDN = 0,
    NAME_UP,
    NAME_DOWN,
    NAME_ENTER,
    NAME_ENTER_PAD,
    NAME_PLUS,
    NAME_PLUS_PAD,
    NAME_MINUS,
    NAME_MINUS_PAD,
    NAME_ESC,
    NAME_TAB,
    NAME_SPACE,
    NAME_A = 12, // A..L are 12..23
    NAME_N = 24,
    NAME_O = 25,
    NAME_Q = 26, // Q..Z are 26..35
    NAME_LEFT = 36,
    NAME_RIGHT,
    // M and P sit outside the A..L and Q..Z runs, which is why letter_name() gives them cases of
    // their own.
    NAME_M,
    NAME_P,
    NAME_PGUP,
};

// The two runs are computed, the rest looked up: C gives 12 + 2 = 14 and S gives 26 + 2 = 28.
// Anything but A..Z, such as the 0 of a row without a letter, gives NAME_NONE.
constexpr int letter_name(char c) {
    if (c >= 'A' && c <= 'L') return NAME_A + (c - 'A');
    if (c >= 'Q' && c <= 'Z') return NAME_Q + (c - 'Q');
    if (c == 'M') return NAME_M;
    if (c == 'N') return NAME_N;
    if (c == 'O') return NAME_O;
    if (c == 'P') return NAME_P;
    return NAME_NONE;
}

// Nothing is carried out here: the request flag tells which question to put, and index_ask_confirm
// tells that one is pending. Requests already raised stay raised.
void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}
// F1, F3 and Delete: the new request replaces whatever was pending.
void ask_alone(bool& request) {
    // The reset has to come first, or it would wipe the request being made.
    reset_indexs_confirmation();
    ask(request);
}

// Callers pass true for at most one mode, so turning one on turns the other three off.
void modes_to(bool dock, bool modify, bool report, bool clear) {
    index_do_dock = dock;
    index_do_modify = modify;
    index_do_report = report;
    index_main_clear = clear;
}

} // namespace

// The focused window's dock assignment flag takes the new STORE state.
void store_arms_focused_window() {
    // Reads the mode as it stands, so it must be called after index_do_dock has changed.
    const bool on = index_do_dock;
    switch (window_focus_id) {
    case WINDOW_DRAW: index_affect_draw_to_dock = on; break;
    case WINDOW_COLOUR_MIXER: index_affect_color_to_dock = on; break;
    case WINDOW_VIDEO: index_affect_video_tracking_to_dock = on; break;
    case WINDOW_TIME: index_affect_time = on; break;
    case WINDOW_ECHO: index_affect_echo_to_dock = on; break;
    case WINDOW_AUDIO:
        index_affect_audio_to_dock = on;
        // Each change of STORE in the audio window puts the player and the type back to 0, whether
        // it is being armed or disarmed.
        player_to_affect_to_dock = 0;
        audio_type_for_dock_affectation_is = 0;
        break;
    case WINDOW_CONFIG:
        if (config_page_is == 1)
            index_affect_dmxin = on;
        else if (config_page_is == 3)
            index_do_affect_net_to_dock = on;
        break;
    case WINDOW_CHASERS: index_affect_chaser_to_dock = on; break;
    case WINDOW_MOVER: index_affect_to_dock_mover = on; break;
    case WINDOW_GRIDS:
        if (!on) {
            // -1 stands for no grid player, since 0 is a valid one.
            gridplayer_to_affect_is = -1;
        } else {
            for (int p = 0; p < NB_GRID_PLAYERS; p++)
                if (index_show_grid_player[p]) {
                    // The lowest numbered player shown is taken, and the search stops there.
                    gridplayer_to_affect_is = p;
                    break;
                }
        }
        break;
    default: break;
    }
}

namespace {

void key_f1(const KeyMods& m) {
    if (m.ctrl) {
        ask_alone(index_do_overrecord_mem);
        window_clear_keybuf();
    } else if (m.shift) {
        // A plain F1 toggles STORE and passes it to the focused window; with Ctrl or Shift the
        // mode is left alone and only a request is made.
        ask_alone(index_do_create_mem);
    } else {
        modes_to(!index_do_dock, false, false, false);
        store_arms_focused_window();
    }
}

void key_f3(const KeyMods& m) {
    if (m.ctrl || m.shift) {
        reset_indexs_confirmation();
        // Report mode is forced on here, not toggled, and the request follows the reset that would
        // otherwise clear it.
        modes_to(false, false, true, false);
        // Both operands are variables of the same type, so the conditional yields the flag itself
        // and ask() sets the one chosen.
        ask(m.ctrl ? index_do_overecord_mem_plus_faders : index_do_create_mem_plus_faders);
    } else {
        modes_to(false, false, !index_do_report, false);
    }
}

void key_f11(const KeyMods& m) {
    if (m.shift)
        open_or_close_window(WINDOW_CONFIG);
    else if (m.ctrl)
        index_blind = !index_blind;
    else
        open_or_close_banger_window();
}

void key_f12(const KeyMods& m) {
    // Shift: only the request. What a quit without saving changes (the show parts, the report)
    // is done when it is confirmed, so a cancelled one leaves the next save whole.
    if (m.ctrl)
        ask(index_do_quit_with_save);
    else if (m.shift)
        ask(index_do_quit_without_save);
    else
        blackout();
}

// The confirmation is cancelled before the clear, which takes the modifiers along: with left Shift
// held the channel selection survives.
void key_escape(const KeyMods& m) {
    confirmation_escape_key();
    key_unselect_ch(m);
    Midi_Faders_Affectation_Type = 0;
    if (window_focus_id == WINDOW_CONFIRM) { // a confirmation window left without its request
        // Read before the window closes, because closing may change the focus history.
        const int previous = previous_window_focus_id;
        substract_a_window(WINDOW_CONFIRM);
        take_click();
        // The earlier window gets the front back only if it is still open; a stale id is ignored.
        if (previous >= FIRST_WINDOW_ID && window_is_open(previous)) window_bring_to_front(previous);
    }
}

void key_insert(const KeyMods& m) {
    if (m.ctrl)
        toggle_numerical_midi_way = !toggle_numerical_midi_way;
    else
        midi_learn_cycle();
}

void key_c(const KeyMods& m) {
    if (m.ctrl) {
        // The entry decides what Ctrl+C copies: a typed memory number if there is one, otherwise
        // the channels.
        if (typed_entry_is_present())
            snap_mem_to_copy();
        else
            channel_copy();
    } else if (m.shift) {
        open_or_close_window(WINDOW_CHASERS);
    } else {
        key_roi(8);
    }
}

// The typed memory, checked before any table is read with it.
bool typed_memory(int& m) {
    // The number is written to m even when it is invalid, so callers must return on false without
    // using it.
    m = typed_memory_index();
    if (memory_index_is_valid(m)) return true;
    status_printf("a Mem can't be > to 1000");
    return false;
}

void key_g(const KeyMods& m) {
    // Ctrl without a typed entry falls back to the plain key's region.
    if (!m.ctrl || !typed_entry_is_present()) {
        key_roi(4);
        return;
    }
    int mem;
    if (!typed_memory(mem)) return;
    if (MemoiresExistantes[mem])
        Get_channels_from_memory(mem);
    else
        status_printf("Get Sel. channel from %s: mem doesn't exist", memory_number(mem).text);
}

void key_s(const KeyMods& m) {
    if (!m.ctrl) {
        key_roi(1);
        return;
    }
    // Only the request: the tenth tick saves, under index_is_saving.
    if (index_is_saving) return;
    index_save_global_is = true;
    // No memory is written on this thread; a press during a running save is dropped, not queued.
    index_do_quick_save = true;
}

void key_v(const KeyMods& m) {
    if (!m.ctrl)
        key_roi(9);
    else if (typed_entry_is_present())
        ask(index_copy_mem_in);
    else
        channel_paste();
}

void key_w(const KeyMods& m) {
    if (m.ctrl) {
        ask(index_do_reload_mem);
    } else if (m.shift) {
        int mem;
        if (!typed_memory(mem)) return;
        // Set before the request is raised, so the target is in place by the time the question is
        // put.
        mem_to_resurrect = mem;
        ask(index_do_resurrect_mem);
    } else {
        key_presetvideo(1);
    }
}

// These three serve as the every_mode column of the key table: they name the modifiers under which
// a letter key keeps its command in typing mode.
bool ctrl_held(const KeyMods& m) { return m.ctrl; }
bool shift_held(const KeyMods& m) { return m.shift; }
bool ctrl_or_shift_held(const KeyMods& m) { return m.ctrl || m.shift; }

void type_dot(const KeyMods&) { type_character('.'); }
// Each value yields a function of its own with the table's signature, so a row can hold a plain
// pointer without carrying a parameter.
template <char C> void type_digit(const KeyMods&) { type_character(C); }
template <int Region> void roi(const KeyMods&) { key_roi(Region); }
template <int Preset> void preset(const KeyMods&) { key_presetvideo(Preset); }
template <int Window> void window_key(const KeyMods&) { open_or_close_window(Window); }

// One key and what it does. A row without a letter runs its command in typing mode too, which is
// why digits, arrows and function keys still work there. A row with a letter types it in that mode
// unless every_mode accepts the modifiers.
struct KeyRow {
    int scancode;
    void (*run)(const KeyMods&);
    char letter = 0;                              // typing mode types it instead (AZERTY, upper case)
    bool (*every_mode)(const KeyMods&) = nullptr; // cases that still run in typing mode
    int name = NAME_NONE;                         // string_key_id after the command
};

// Lists ten rows in digit order for a set of ten scancodes, used once for the main keys and once
// for the pad. The last row has no comma after it because the place of use supplies one.
#define DIGIT_ROWS(K0, K1, K2, K3, K4, K5, K6, K7, K8, K9)                                                   \
    {K0, type_digit<'0'>}, {K1, type_digit<'1'>}, {K2, type_digit<'2'>}, {K3, type_digit<'3'>},              \
        {K4, type_digit<'4'>}, {K5, type_digit<'5'>}, {K6, type_digit<'6'>}, {K7, type_digit<'7'>},          \
        {K8, type_digit<'8'>}, {                                                                             \
        K9, type_digit<'9'>                                                                                  \
    }

// Scancodes name key positions while the letters are those of an AZERTY keyboard: KEY_A types Q,
// KEY_Q types A, KEY_SEMICOLON types M and KEY_M gives the dot. The trailing columns keep their
// defaults when left out, so a row that sets only a name must still fill the letter and
// every_mode.
const KeyRow key_rows[] = {
    {KEY_A, roi<0>, 'Q'},
    {KEY_B, roi<10>, 'B'},
    {KEY_C, key_c, 'C'},
    {KEY_D, roi<2>, 'D'},
    {KEY_E, preset<2>, 'E'},
    {KEY_F, roi<3>, 'F'},
    {KEY_G, key_g, 'G'},
    {KEY_H, roi<5>, 'H'},
    {KEY_I, key_full, 'I'},
    {KEY_J, key_time_out, 'J'},
    {KEY_K, key_time_in, 'K'},
    {KEY_L, key_time_in_out, 'L'},
    {KEY_SEMICOLON,
     [](const KeyMods& m) {
         if (m.shift) open_or_close_window(WINDOW_MOVER);
     },
     'M'},
    {KEY_M, type_dot},
    {KEY_N, roi<11>, 'N'},
    {KEY_O, key_at_zero, 'O'},
    {KEY_P, [](const KeyMods& m) { open_or_close_window(m.shift ? WINDOW_PATCH : WINDOW_NUMERIC_PAD); }, 'P',
     shift_held},
    {KEY_Q, [](const KeyMods& m) { m.ctrl ? open_or_close_audio_window() : key_presetvideo(0); }, 'A',
     ctrl_held},
    {KEY_R, preset<3>, 'R'},
    {KEY_S, key_s, 'S'},
    {KEY_T, preset<4>, 'T'},
    {KEY_U, [](const KeyMods&) { key_select_inv(); }, 'U'},
    {KEY_V, key_v, 'V'},
    {KEY_W, key_w, 'Z', ctrl_or_shift_held},
    {KEY_X, [](const KeyMods& m) { m.any ? key_forward(m) : key_roi(7); }, 'X'},
    {KEY_Y, key_select_all, 'Y'},
    {KEY_Z, [](const KeyMods& m) { m.any ? key_backward(m) : key_roi(6); }, 'W'},
    DIGIT_ROWS(KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9),
    DIGIT_ROWS(KEY_0_PAD, KEY_1_PAD, KEY_2_PAD, KEY_3_PAD, KEY_4_PAD, KEY_5_PAD, KEY_6_PAD, KEY_7_PAD,
               KEY_8_PAD, KEY_9_PAD),
    {KEY_F1, key_f1},
    {KEY_F2, [](const KeyMods&) { modes_to(false, !index_do_modify, false, false); }},
    {KEY_F3, key_f3},
    {KEY_F4, [](const KeyMods&) { modes_to(false, false, false, !index_main_clear); }},
    {KEY_F5,
     [](const KeyMods&) {
         // The entry is emptied on both switches, so letters typed in typing mode are not later
         // read as a number.
         index_type = !index_type;
         reset_numeric_entry();
     }},
    {KEY_F6, window_key<WINDOW_TIME>},
    {KEY_F7, window_key<WINDOW_COLOUR_MIXER>},
    {KEY_F8, window_key<WINDOW_VIDEO>},
    {KEY_F9, window_key<WINDOW_SEQUENCE>},
    {KEY_F10, [](const KeyMods& m) { open_or_close_window(m.shift ? WINDOW_MINIFADERS : WINDOW_FADERS); }},
    {KEY_F11, key_f11},
    {KEY_F12, key_f12},
    {KEY_ESC, key_escape, 0, nullptr, NAME_ESC},
    {KEY_TILDE,
     [](const KeyMods&) {
         // The key acts only while the plan has the focus, as the view port it moves belongs to
         // that window.
         if (window_focus_id == WINDOW_PLAN) index_move_plot_view_port = !index_move_plot_view_port;
     }},
    {KEY_MINUS, key_minus_ch, 0, nullptr, NAME_MINUS},
    {KEY_EQUALS, key_add_ch, 0, nullptr, NAME_PLUS},
    {KEY_BACKSPACE, [](const KeyMods&) { erase_last_character(); }},
    {KEY_TAB,
     [](const KeyMods& m) {
         // Without a typed number Tab does nothing. The user key for THRU calls key_thruth()
         // directly and has no such condition.
         if (numeric_postext > 0) key_thruth(m);
     },
     0, nullptr, NAME_TAB},
    {KEY_ENTER, key_affectation, 0, nullptr, NAME_ENTER},
    {KEY_COMMA, type_dot},
    {KEY_SPACE, key_go, ' ', nullptr, NAME_SPACE},
    {KEY_INSERT, key_insert},
    {KEY_DEL,
     [](const KeyMods& m) {
         if (m.shift) ask_alone(index_do_delete_mem);
     }},
    {KEY_PGUP, key_switch_window_up, 0, nullptr, NAME_PGUP},
    {KEY_PGDN, key_switch_window_down, 0, nullptr, NAME_PGDN},
    {KEY_LEFT, key_left, 0, nullptr, NAME_LEFT},
    {KEY_RIGHT, key_right, 0, nullptr, NAME_RIGHT},
    {KEY_UP, key_up, 0, nullptr, NAME_UP},
    {KEY_DOWN, key_down, 0, nullptr, NAME_DOWN},
    {KEY_MINUS_PAD, key_minus_ch, 0, nullptr, NAME_MINUS_PAD},
    {KEY_PLUS_PAD, key_add_ch, 0, nullptr, NAME_PLUS_PAD},
    {KEY_DEL_PAD, type_dot},
    {KEY_ENTER_PAD, key_affectation, 0, nullptr, NAME_ENTER_PAD},
    {KEY_PRTSCR, key_printscreen},
};
#undef DIGIT_ROWS

constexpr int LAST_COMMAND_SCANCODE = 105; // higher scancodes (the modifiers, the locks) do nothing

const KeyRow* row_of(int scancode) {
    // The first matching row wins, so a second row for the same scancode would never run. Keys
    // without a row give null.
    for (const KeyRow& r : key_rows)
        if (r.scancode == scancode) return &r;
    return nullptr;
}

// The letter rows carry their names: the AZERTY letter they type.
int name_of(const KeyRow& r) { return r.name != NAME_NONE ? r.name : letter_name(r.letter); }

void set_key_name(int entry, const char* text) {
    std::snprintf(list_keyname[entry], KEY_NAME_SIZE, "%s", text);
}

void set_key_id(const char* text) { std::snprintf(string_key_id, sizeof string_key_id, "%s", text); }

struct UserCommand {
    const char* label;  // on the mapping page
    const char* key_id; // string_key_id once run
    void (*run)(const KeyMods&);
};
// Row n goes with mapping_temporaire[n]; reordering the rows would attach the mapped codes to
// other commands.
const UserCommand user_commands[nbre_key_persos] = {
    {"AT LEVEL", "At Level", key_affectation},
    {"CH +", "Ch +", key_add_ch},
    {"CH -", "Ch -", key_minus_ch},
    {"THRU", "To Ch", key_thruth},
    {"CLEAR", "Clear", [](const KeyMods& m) { key_unselect_ch(m); }},
};

// 999 marks a command without a key: it can never equal a character code, which is at most 255.
// Code 0 is refused because run_key() skips keys that give no character.
bool valid_user_key(int code) { return (code >= 1 && code <= 254) || code == 999; }

} // namespace

KeyMods key_mods_from(int shifts, bool left_shift) {
    KeyMods m;
    m.shift = (shifts & KB_SHIFT_FLAG) != 0 || index_false_shift;
    m.ctrl = (shifts & KB_CTRL_FLAG) != 0 || index_false_control;
    // Taken from the event's flags alone, so a latched Shift or Ctrl does not raise it, while a
    // flag other than those two does.
    m.any = shifts != 0;
    // A latched Shift counts as the left one, which lets it reach the left Shift variants of the
    // clear.
    m.left_shift = left_shift || index_false_shift;
    return m;
}

KeyMods live_key_mods() { return key_mods_from(window_key_shifts(), window_key_down(KEY_LSHIFT)); }

void type_character(char c) {
    if (numeric_postext < 0) numeric_postext = 0;
    // A full entry of 24 characters steps back to position 23, so another character replaces the
    // last and position 24 is never written.
    if (numeric_postext >= maxchar_numeric) numeric_postext = maxchar_numeric - 1; // the last one is replaced
    numeric[numeric_postext++] = c;
}

void erase_last_character() {
    if (numeric_postext > maxchar_numeric) numeric_postext = maxchar_numeric;
    if (numeric_postext <= 0) {
        // Erasing an empty entry still leaves a blank in the first position and the cursor at 0.
        numeric[0] = ' ';
        numeric_postext = 0;
        return;
    }
    if (numeric_postext < maxchar_numeric) numeric[numeric_postext] = ' '; // position 24 is the terminator
    // With three characters typed, position 3 is blanked above, then the cursor moves to 2 and the
    // third character is blanked.
    numeric_postext--;
    numeric[numeric_postext] = ' ';
}

void run_key(int key, const KeyMods& mods, bool injected) {
    // The key value packs the scancode in bits 8 to 15 and the character code in the low byte.
    const int scancode = (key >> 8) & 0xFF, ascii = key & 0xFF;
    if (scancode <= LAST_COMMAND_SCANCODE) {
        if (const KeyRow* r = row_of(scancode)) {
            // Noted before the command runs, because the command usually empties the entry; the
            // Tab test below needs to know whether there was one.
            const bool with_entry = numeric_postext > 0;
            // Letters are typed in place of their command only in typing mode, and only if the row
            // does not claim these modifiers for its command.
            if (index_type && r->letter && !(r->every_mode && r->every_mode(mods)))
                type_character(r->letter);
            else
                r->run(mods);
            const int name = name_of(*r);
            if (name != NAME_NONE && (r->scancode != KEY_TAB || with_entry)) set_key_id(list_keyname[name]);
        }
    }
    // Injected keys do not reach the user mapping, nor do keys without a character code.
    if (!injected && ascii != 0) {
        // No stop at the first match: a code mapped on two rows runs both commands, and they come
        // on top of the key's own command above.
        for (int i = 0; i < nbre_key_persos; i++) {
            if (mapping_temporaire[i] != ascii) continue;
            user_commands[i].run(mods);
            set_key_id(user_commands[i].key_id);
        }
    }
    // Commands can move the position themselves, so it is brought back to 0..maxchar_numeric
    // before the next key uses it.
    if (numeric_postext > maxchar_numeric) numeric_postext = maxchar_numeric;
    if (numeric_postext < 0) numeric_postext = 0;
}

void commandes_clavier() {
    KeyEvent e;
    // One event at most is taken a call, and further ones wait for the next tick. The entry's text
    // below is rebuilt even when no key came.
    if (window_read_key_event(&e)) {
        scan_ascii_is = e.key & 0xFF;
        scan_key_is = (e.key >> 8) & 0xFF;
        run_key(e.key, key_mods_from(e.shifts, e.left_shift), e.injected);
    }
    // "<< %.*s" of the entry, written without printf: it costs a tenth of an idle fast pass.
    static_assert(sizeof string_numeric_entry > 3 + maxchar_numeric);
    // An entry without a terminator in its first 24 characters is copied at full length: 3 + 24
    // characters and the closing zero take 28 bytes, which the assertion above guarantees.
    const void* end = std::memchr(numeric, '\0', maxchar_numeric);
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - numeric) : maxchar_numeric;
    std::memcpy(string_numeric_entry, "<< ", 3);
    std::memcpy(string_numeric_entry + 3, numeric, n);
    string_numeric_entry[3 + n] = '\0';
}

void generation_Tableau_noms_clavier_FR() {
    // The order must match the first twelve KeyName values, 0 to 11, since the position here is
    // the index written.
    static const char* const fixed[] = {"PGDN",     "UP",    "DOWN",      "ENTER", "ENTER_PAD", "PLUS",
                                        "PLUS_PAD", "MINUS", "MINUS_PAD", "ESC",   "TAB",       "SPACE"};
    // Everything is emptied first, so an entry that gets no name below reads as an empty text.
    for (auto& name : list_keyname) name[0] = '\0';
    for (int i = 0; i < static_cast<int>(std::size(fixed)); i++) set_key_name(i, fixed[i]);
    for (char c = 'A'; c <= 'Z'; c++) {
        const char letter[2] = {c, '\0'};
        // letter_name() has an entry for each letter from A to Z, so the index is never NAME_NONE
        // here.
        set_key_name(letter_name(c), letter);
    }
    set_key_name(NAME_LEFT, "LEFT");
    set_key_name(NAME_RIGHT, "RIGHT");
    set_key_name(NAME_PGUP, "PGUP");
}

void init_kbd_custom() {
    // A code that could not be matched is turned into 999, so the command has no key until one is
    // set on the page.
    for (int i = 0; i < nbre_key_persos; i++)
        if (!valid_user_key(mapping_temporaire[i])) mapping_temporaire[i] = 999;
}

void do_keyboard_conf(int x, int y) {
    petitchiffre.Print("Keyboard Mapping: ", x, y);
    gfx::line(x, y + 5, x + 90, y + 5, CouleurLigne);
    char text[96];
    // The precision limits how much of the name is read, so the print stays within the array.
    std::snprintf(text, sizeof text, "Asc= %d Allg= %d KEY= %.*s ", scan_ascii_is, scan_key_is, KEY_ID_SIZE,
                  string_key_id);
    petitchiffre.Print(text, x, y + 20);
    for (int i = 0; i < nbre_key_persos; i++) {
        const ControlBox b{x + 60, y + 25 + 30 * i, 50, 25};
        // Drawn through the button with its current state; the buffer is shared with the line
        // above, which has already been printed by then.
        const auto look = [&](ControlState c) {
            gfx::rect_fill(b.x, b.y, b.w, b.h, CouleurFond.WithAlpha(0.5f), 7.5f);
            petitpetitchiffre.Print(user_commands[i].label, x, y + 40 + 30 * i);
            std::snprintf(text, sizeof text, "%d", mapping_temporaire[i]);
            petitpetitchiffre.Print(text, x + 75, y + 40 + 30 * i);
            if (c.over) gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLevel, 7.5f, 1);
        };
        if (widget_button(b, true, look)) {
            // The code comes from the typed entry: typing 65 and clicking a box maps that command
            // to the character A, and 999 removes its key.
            const int code = typed_integer();
            if (valid_user_key(code)) mapping_temporaire[i] = code;
            // The entry is emptied even when the code was refused and the mapping stayed as it
            // was.
            reset_numeric_entry();
        }
    }
}
