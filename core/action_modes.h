#pragma once
// The action modes of the keys F1 to F4: what the next click on a dock, preset or slot does.
// Set from the keyboard and the menus (fast input tick), read by every window's click logic.

extern bool index_do_dock;    // F1 store
extern bool index_do_modify;  // F2 modify
extern bool index_do_report;  // F3 report
extern bool index_main_clear; // F4 clear
