// The seams filled: every upward call of the console is listed here. Main thread, before the
// first tick; calling it again changes nothing.
#include "app/seams.h"

#include "commands/confirmation.h"
#include "commands/confirmed_operations.h"
#include "core/command_hook.h"
#include "core/confirmation_requests.h"
#include "windows/shell/main_menu.h"

void connect_seams() {
    command_hook.command_button_clicked = command_button_clicked;
    command_hook.confirmation_window = fenetre_confirm;
    set_request_flags_clear(clear_request_flags);
}
