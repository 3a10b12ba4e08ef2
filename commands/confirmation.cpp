// The confirmation window 911: its painter and buttons (main thread), Enter and ESC (fast input
// tick) and expert mode. The resets every window close and action key share are in
// core/confirmation_requests.cpp.
#include "commands/confirmation.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "commands/confirmed_operations.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"

namespace {

// Held by whichever context serves a request (OK, Enter, expert mode, ESC, the cancel button):
// a second one arriving meanwhile finds it held and leaves the request, its parameters and the
// window to the first.
std::mutex g_serving;

// Caller holds g_serving. The row that ran, or nullptr.
const ConfirmedOperation* run_requested_operation() {
    const ConfirmedOperation* r = first_requested_operation();
    if (r) {
        r->flag.clear(); // taken: nothing can run it a second time
        r->run();
    }
    reset_indexs_confirmation();
    reset_numeric_entry();
    return r;
}

bool request_pending() { return index_ask_confirm || confirmation_request_is_set(); }

enum class Confirmed { by_ok_button, by_enter_key, by_expert_mode };

void confirm(Confirmed how) {
    std::unique_lock lock(g_serving, std::try_to_lock);
    if (!lock.owns_lock() || !request_pending()) return;
    const ConfirmedOperation* ran = run_requested_operation();
    reset_index_actions();
    reset_indexs_confirmation();
    const int previous = previous_window_focus_id;
    if (how == Confirmed::by_enter_key) {
        index_ask_confirm = false;
        if (ob_askConfirmWindowIsOpen()) substract_a_window(WINDOW_CONFIRM); // gives the focus back
        return;
    }
    take_click();
    substract_a_window(WINDOW_CONFIRM);
    window_focus_id = previous;
    // The window that had the focus comes to the front again, unless the operation closed it for
    // good; the save window comes back fresh after each of its operations.
    const bool comes_back = window_is_open(previous) || (ran != nullptr && ran->reopens_asking_window);
    if (how == Confirmed::by_ok_button && previous >= FIRST_WINDOW_ID && comes_back) add_a_window(previous);
}

void cancel_by_button() {
    std::unique_lock lock(g_serving, std::try_to_lock);
    if (!lock.owns_lock()) return;
    reset_indexs_confirmation();
    reset_index_actions();
    const int previous = previous_window_focus_id;
    substract_a_window(WINDOW_CONFIRM);
    take_click();
    window_focus_id = previous;
    if (previous != 0 && window_is_open(previous)) { // closed and opened again: to the front
        substract_a_window(previous);
        window_focus_id = previous;
        add_a_window(previous);
    }
}

// A dialog button: the fill, the hover fill while the dialog has the focus, the outline, the
// label. True on a fresh click inside.
bool dialog_button(int x, int y, const char* label, int label_dx) {
    gfx::rect_fill(x, y, 70, 30, CouleurFond, 7.5f);
    bool clicked = false;
    if (window_focus_id == WINDOW_CONFIRM && widget_hit(x, y, 70, 30)) {
        gfx::rect_fill(x, y, 70, 30, CouleurFader, 7.5f);
        clicked = fresh_click();
    }
    gfx::rect_outline(x, y, 70, 30, CouleurLigne, 7.5f, 1);
    petitchiffre.Print(label, x + label_dx, y + 18);
    return clicked;
}

} // namespace

bool confirmation_request_is_set() { return first_requested_question() != nullptr; }

void entetes_confirmation() {
    // While another context serves the request the question stays as it was.
    std::unique_lock lock(g_serving, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (const ConfirmedOperation* r = first_requested_question()) r->question();
}

bool operations_confirmation() {
    std::unique_lock lock(g_serving, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    run_requested_operation();
    return true;
}

bool confirmation_enter_key() {
    if (!index_ask_confirm) return false;
    confirm(Confirmed::by_enter_key);
    return true;
}

void confirmation_escape_key() {
    std::unique_lock lock(g_serving, std::try_to_lock);
    if (!lock.owns_lock()) return;
    reset_indexs_confirmation();
    reset_index_actions();
    if (!index_ask_confirm) return;
    index_ask_confirm = false;
    if (!ob_askConfirmWindowIsOpen()) return; // cancelled before the window opened
    substract_a_window(WINDOW_CONFIRM);       // gives the focus back
    const int previous = previous_window_focus_id;
    if (previous != 0 && window_is_open(previous)) window_bring_to_front(previous);
}

void fenetre_confirm() {
    const int x = XConfirm, y = YConfirm;
    entetes_confirmation();
    gfx::rect_fill(x, y, 400, 100, CouleurFond, 15);
    gfx::rect_fill(x, y, 400, 100, CouleurBlind.WithAlpha(alpha_blinker), 15);
    gfx::rect_outline(x, y, 400, 100, window_focus_id == WINDOW_CONFIRM ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    gfx::print_justified(
        neuromoyen,
        std::string_view(string_confirmation, strnlen(string_confirmation, CONFIRMATION_TEXT_SIZE)), x + 110,
        y + 28, 250);
    if (dialog_button(x + 110, y + 60, "ESC", 18)) cancel_by_button();
    if (dialog_button(x + 240, y + 60, "OK", 23)) confirm(Confirmed::by_ok_button);
    if (expert_mode == 1) confirm(Confirmed::by_expert_mode);
}
