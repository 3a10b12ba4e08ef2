#pragma once
// The typed entry: the command line into which numbers (and names in typing mode) are typed
// before a key or a click takes them. Blank-padded: after reset_numeric_entry it is an empty text
// whose positions 1..23 hold blanks; typed characters overwrite the blanks.

constexpr int maxchar_numeric = 24;
extern char numeric[maxchar_numeric + 1];
extern int numeric_postext;        // characters typed, 0..24
extern bool index_type;            // typing mode: letters type into the entry
extern bool index_text_auto_close; // "AutoClose": typing mode ends once a typed name is taken

void reset_numeric_entry();
// What was typed: the first numeric_postext characters (0..24), terminated. out holds 25.
void typed_entry_text(char* out);
// Puts a text (at most 24 characters) into the entry, blank-padded, the cursor after it.
void set_typed_entry_text(const char* text);
// The entry read as a number: leading blanks, a sign, digits and, for the decimal form, one
// point; anything else ends it and an entry starting otherwise reads 0 (no "nan", no hex).
// Held within int and float range: 24 typed digits never overflow.
int typed_entry_int();
float typed_entry_float();

// The user key table: entries 0..4 hold the character code that runs user command 0..4
// (at level, channel +, channel -, thru, clear); 999 = no key; entries 5..127 unused. Stored with the show.
constexpr int kbd_ascii_map_size = 128;
extern int mapping_temporaire[kbd_ascii_map_size];
void reset_user_keys_tables(); // every entry 999
