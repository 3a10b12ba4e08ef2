#pragma once
// The page builder window 925 and its element editors: painters that also take the window's
// clicks, main thread. Each works on the current page RemoxaPageis.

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

int Tablier_GUI_editor(int x, int y); // the surface at (x, y), and the drag of the selected element
int Point_Viewing(int x, int y);      // the device's accelerometer and touch points 1..5

int Menu_edition_Remoxa_sliders(int x, int y);
int Menu_edition_Remoxa_boutons(int x, int y);
int Menu_edition_Remoxa_strings(int x, int y);
int Menu_edition_tracking_zone(int x, int y);

// Page builder window 925: the painter also handles the window's clicks.
int BoxGuiBuilder_Remoxa(int x, int y);

// The remote's box of the configuration window's network page, painted at (x, y) and clicked in
// the same pass (main thread): device address, ports, repetitions, picture reload.
int BoxRemoxa(int x, int y);
