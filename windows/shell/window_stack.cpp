// Window stack operations; one lock serialises every rebuild across the five contexts. What
// each window opens, closes and resets comes from its row in windows/shell/window_table.cpp.
#include "windows/shell/window_stack.h"

#include <algorithm>
#include <mutex>

#include "core/confirmation_requests.h"
#include "core/screen_changes.h"
#include "windows/shell/window_table.h"

namespace {

// Recursive: an opening effect may itself open or close a window.
std::recursive_mutex g_stack_mutex;

// The upper bound is a variable, unlike the table's own limit LAST_WINDOW_ID.
bool valid_id(int v) { return v >= FIRST_WINDOW_ID && v <= max_window_identity_is; }

// The caller holds the lock. Bad entries become 0 where they stand; the gaps close at the next
// rebuild.
void clean_locked() {
    for (int32_t& e : window_opened)
        if (e > max_window_identity_is + 1 || e < FIRST_WINDOW_ID) e = 0;
}

} // namespace

void set_window_shown_flag(int id, bool v) {
    if (const WindowRow* r = window_row(id)) window_row_set_shown(*r, v);
}

// Rebuilds the list with id in front and the others in their old order: adding 902 to 905, 910,
// 902 gives 902, 905, 910. Dropping the old entry keeps an id from appearing twice.
void add_a_window(int id) {
    // an origin loaded, recalled or typed in may have put the handle out of reach
    if (const WindowRow* r = window_row(id)) keep_handle_within_reach(*r);
    std::lock_guard lock(g_stack_mutex);
    window_focus_id = id;
    int32_t rebuilt[NB_WINDOW_SLOTS] = {};
    int n = 0;
    rebuilt[n++] = id;
    // Empty entries are left out, which closes gaps; when the list is full the last window falls
    // off.
    for (int32_t e : window_opened)
        if (e != 0 && e != id && n < NB_WINDOW_SLOTS) rebuilt[n++] = e;
    std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
    if (const WindowRow* r = window_row(id)) {
        if (valid_id(id)) window_row_set_shown(*r, true);
        // Runs once the stack, focus and flag are set, so an effect that opens another window
        // builds on the finished state.
        if (r->on_open) r->on_open();
    }
    ++nbre_fenetre_actives;
    clean_locked();
    screen_changed();
}

void substract_a_window(int id) {
    std::lock_guard lock(g_stack_mutex);
    int32_t rebuilt[NB_WINDOW_SLOTS_USED] = {};
    int n = 0;
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
        if (window_opened[i] != 0 && window_opened[i] != id) rebuilt[n++] = window_opened[i];
    std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
    // Entry 0 is 0 when no window is left, which gives the focus to the main screen.
    window_focus_id = window_opened[0];
    reset_index_actions();
    // The row's effect comes after the focus is chosen, so it can replace it, as the confirmation
    // does to give the focus back.
    if (const WindowRow* r = window_row(id)) {
        if (valid_id(id)) window_row_set_shown(*r, false);
        if (r->on_close) r->on_close();
    }
    // When the count runs out the focus becomes 0, even if on_close has just set another.
    if (--nbre_fenetre_actives <= 0) {
        nbre_fenetre_actives = 0;
        window_focus_id = 0;
    }
    screen_changed();
}

// The shown flag decides, not the stack, so a row without a flag is opened each time.
void open_or_close_window(int id) {
    const WindowRow* r = window_row(id);
    if (r && window_row_shown(*r))
        substract_a_window(id);
    else
        add_a_window(id);
}

// Unlike add_a_window it runs no on_open effect and leaves the window count alone, so it can be
// called at each press.
int window_bring_to_front(int id) {
    std::lock_guard lock(g_stack_mutex);
    int32_t rebuilt[NB_WINDOW_SLOTS_USED] = {};
    int n = 0;
    rebuilt[n++] = id;
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
        if (window_opened[i] >= FIRST_WINDOW_ID && window_opened[i] != id) rebuilt[n++] = window_opened[i];
    std::copy(std::begin(rebuilt), std::end(rebuilt), window_opened);
    window_focus_id = id;
    screen_changed();
    return id;
}

void clear_non_desired_values_in_window_list() {
    std::lock_guard lock(g_stack_mutex);
    clean_locked();
}

int check_nbre_opened_windows() {
    std::lock_guard lock(g_stack_mutex);
    int n = 0;
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i) n += valid_id(window_opened[i]);
    return n;
}

// Passes over gaps left by clean_locked; the fallback, entry 0, is then below the first window id.
int window_who_is_on_top() {
    std::lock_guard lock(g_stack_mutex);
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
        if (window_opened[i] >= FIRST_WINDOW_ID) return window_opened[i];
    return window_opened[0];
}

bool window_is_open(int id) {
    std::lock_guard lock(g_stack_mutex);
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
        if (window_opened[i] == id) return true;
    return false;
}

bool ob_askConfirmWindowIsOpen() { return window_is_open(WINDOW_CONFIRM); }

// The array size in the parameter is not checked by the language: out must have room for
// NB_WINDOW_SLOTS entries.
void window_stack_copy(int32_t out[NB_WINDOW_SLOTS]) {
    std::lock_guard lock(g_stack_mutex);
    std::copy(std::begin(window_opened), std::end(window_opened), out);
}

void reset_window_positions() {
    {
        std::lock_guard lock(g_stack_mutex);
        for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; ++id) {
            // The loop stays within the table's ids, so the row is never null.
            const WindowRow& r = *window_row(id);
            if (r.reset_x != ORIGIN_NOT_RESET) *r.x = r.reset_x;
            if (r.reset_y != ORIGIN_NOT_RESET) *r.y = r.reset_y;
        }
        // The focus leaves the windows, but the stack and the shown flags stay as they are.
        window_focus_id = 0;
    }
    keep_handles_within_reach(); // the colour mixer's default origin puts its handle under the bar
}

// Empties the list alone; shown flags and focus are not touched.
void reset_window_opened_indexes() {
    std::lock_guard lock(g_stack_mutex);
    std::fill(window_opened, window_opened + NB_WINDOW_SLOTS_USED, 0);
}
