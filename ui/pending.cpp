// Operations of the frame declared for their callers, built with the confirmation dialog.
#include "ui/confirmation.h"

void reset_indexs_confirmation() {}
void reset_index_actions() {}

#include "ui/frame.h"

void visual_numeric_pad(int, int) {}
void FunctionBoxChannel(int, int, int, int, int) {}
void fenetre_confirm() {}
void Menus(int, int) {}
