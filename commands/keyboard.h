#pragma once
// The command keyboard: the dispatcher that takes one key of the keyboard buffer a fast input
// tick and runs its command, the typed entry's editing, the five user keys and the key names
// of the keyboard mapping page. Keys are read by position (scancodes); the letter commands sit
// where a French AZERTY keyboard has their letters.
// Threads: commandes_clavier in the timer thread (fast input tick); do_keyboard_conf in the
// main thread (the configuration window's painter); the key-name table is filled once at start.

// Shift and Ctrl of one key: the real keys held when it went down, or the virtual latches.
struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool any = false;        // any modifier or lock state of the real keys (latches not counted)
    bool left_shift = false; // the left Shift key itself, or the Shift latch
};
// The modifiers of a key whose shift word was `shifts` (KB_*_FLAG bits), with the latches now.
KeyMods key_mods_from(int shifts, bool left_shift);
// The modifiers held now (for commands run outside the dispatcher: the mouse callback).
KeyMods live_key_mods();

// ---- the dispatcher ----
extern int scan_ascii_is; // character of the last key read (0 for injected keys)
extern int scan_key_is;   // scancode of the last key read
constexpr int KEY_ID_SIZE = 32;
extern char string_key_id[KEY_ID_SIZE]; // name of the last key or user command
constexpr int NB_KEY_NAMES = 128;
constexpr int KEY_NAME_SIZE = 16;
extern char list_keyname[NB_KEY_NAMES][KEY_NAME_SIZE];
constexpr int nbre_key_persos = 5; // user commands, entries 0..4 of mapping_temporaire

// The keyboard dispatcher: one key of the keyboard buffer a fast input tick.
void commandes_clavier();

// Runs one key as the dispatcher would: its command, then the user commands whose character it
// carries (never for an injected key). What commandes_clavier does with each key it reads.
void run_key(int key, const KeyMods& mods, bool injected);
// The focused window's dock assignment flag takes the store mode (F1, and MIDI "DOCK F1").
void store_arms_focused_window();

// ---- the typed entry ----
void type_character(char c); // at the write position; the 25th character replaces the 24th
void erase_last_character(); // Backspace

// ---- start-up ----
void generation_Tableau_noms_clavier_FR(); // the key-name table
void init_kbd_custom();                    // the user keys of the loaded show: bad codes become 999

// ---- the keyboard mapping section of the general configuration page ----
void do_keyboard_conf(int x, int y);
