#pragma once
// One paint pass of the main thread: background, channel space, status area, the open
// windows back to front with their handles, the channel menu bar, the typed entry, the pointer.
// The main loop then ends the frame with gfx::refresh(), which renders and swaps.
#include <cstdint>

#include "core/screen_changes.h"

void main_actions_on_screen();

// The parts of the frame and what the next pass records again (the paint loop decides, from
// core/screen_changes.h): everything, only the parts that read the blink phase or the tick count
// (ticked), or nothing new. The other parts are copied from the last frame (gfx::part_begin). A
// pass without a plan records everything; a plan serves one pass.
enum FramePart {
    PART_CHANNELS = 1,
    PART_STATUS,
    PART_MENU_BAR,
    PART_TYPED_ENTRY,
    PART_POINTER,
    PART_CHRONO,
    PART_NOTICE,
    // the windows are parts under their ids (900..927)
};
// for_input: what asks for the pass is input (or the first pass), not the show alone. changed:
// the groups of tables told changed (core/screen_changes.h): a part that reads none of them is
// kept when the windows stand as in the last pass.
void plan_next_frame(bool record_all, bool ticked, bool for_input = true, uint64_t changed = READS_ANY);
// What the part `key` reads of the watched tables: a window's row, or the main screen's part.
uint64_t frame_part_reads(int key);
// The painter of a main screen's part (channels, status, menu bar, typed entry, pointer), or nullptr.
void (*main_part_painter(int key))();
// Runs painter as part `key` of the frame, kept from the last frame when the plan allows it.
void frame_part(int key, void (*painter)());
template <class Painter> void frame_part(int key, Painter painter) {
    static Painter* current = nullptr;
    current = &painter;
    frame_part(
        key, +[] { (*current)(); });
}
// Some part of the last frame read the blink phase or the tick count, and shows what it read: it
// changes at every tick. Asked once the frame is drawn (gfx::refresh): a part whose blink drew
// nothing the screen shows, under windows in front, counts no more until it is recorded whole.
bool frame_blinks();
void Boxes();                            // the frame painter
void RetourInfos(int x, int y);          // the status panel, at (680, 40)
void show_windows_list_id(int x, int y); // the open-window list, at (1100, 50)
void DoMouse();                          // the pointer

// The frame's own dialogs: the numeric pad in windows/shell/numeric_pad.h, the main menu in
// windows/shell/main_menu.h, the confirmation in commands/confirmation.h.

// The template window 927, one pass (ui/panel.h).
struct Panel;
void my_window_pass(Panel& p);
