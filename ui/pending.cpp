// Operations of the frame declared for their callers; their bodies come with the dialogs.

#include "ui/frame.h"

void visual_numeric_pad(int, int) {}
void FunctionBoxChannel(int, int, int, int, int) {}
void Menus(int, int) {}

#include "ui/widgets.h"

int command_button_logical(int, int, int, std::string_view, std::string_view, int, int) { return 0; }

#include "ui/typed_entry.h"

void commandes_clavier() {}
void key_unselect_ch() {}
