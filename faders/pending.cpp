// Fader operations whose engines and windows come later: they do nothing yet, so that the
// engine, start-up and storage can call them.
#include "faders/colour.h"
#include "faders/docks.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "faders/windows.h"

