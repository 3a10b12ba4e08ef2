// Audio and video operations whose device layers, engines and windows are not built yet:
// they do nothing (no device is opened) and return the neutral value.
#include "media/audio.h"
#include "media/video.h"


