#pragma once
// The channels' reading of the typed entry (the command line of the keyboard).

bool typed_entry_is_present(); // something has been typed
double typed_entry_value();    // the entry read as a decimal number (0 when it is not one)
int typed_memory_index();      // the entry as a memory index, -1 below 0, 10000 above 999.9
int typed_integer();           // the entry read as an integer (0 when it is not one)
void reset_typed_entry();      // empties the entry once it has been taken
