#pragma once
// The title screen that stands behind every start-up, save and load message (main thread).
#include "platform/gfx/gfx.h"

extern gfx::Bitmap logo; // gfx/logo.png, read at start-up

// The logo, "OMBRELUX" and the version; the progress box draws its own frame over it.
void show_title();
