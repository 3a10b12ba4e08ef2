// Operations of the level engine's windows declared for their callers; their bodies come with
// those windows.
#include "core/patch.h"

void set_patch_scroll(int) {}
