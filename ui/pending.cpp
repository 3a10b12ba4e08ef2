// Operations of the frame declared for their callers; their bodies come with the dialogs.

#include "ui/frame.h"

void visual_numeric_pad(int, int) {}
void FunctionBoxChannel(int, int, int, int, int) {}
void Menus(int, int) {}

#include "ui/typed_entry.h"

void commandes_clavier() {}
