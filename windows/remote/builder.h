#pragma once
// The page builder window 925 and its element editors, one pass (ui/panel.h): painting on the
// main thread, clicking in the fast input tick. Each works on the current page RemoxaPageis.
struct Panel;

// The active editor (editing_GUI_type_Remoxa) and the element kinds the surface shows.
enum RemoteEditKind {
    REMOTE_EDIT_NONE = 0,
    REMOTE_EDIT_SLIDERS = 1,
    REMOTE_EDIT_BUTTONS = 2,
    REMOTE_EDIT_STRINGS = 3,
    REMOTE_EDIT_ZONES = 4,
};

// One element kind's page tables: counts per page, its most elements, the editor's selected
// slot, and a slot's position (x, y in builder units).
struct RemoteElementTables {
    int* counts;
    int limit;
    int* selection;
    int* (*position)(int page, int slot);
};
RemoteElementTables remote_element_tables(int kind); // kind 1..4

// The editor of one element kind (1..4) at the Panel's origin.
void remote_editor_pass(Panel& p, int kind);

// Page builder window 925.
void builder_pass(Panel& p);

// The remote's box of the configuration window's network page, painted at (x, y) and clicked in
// the same pass (main thread): device address, ports, repetitions, picture reload.
int BoxRemoxa(int x, int y);
