// Audio and video operations whose device layers, engines and windows are not built yet:
// they do nothing (no device is opened) and return the neutral value.
#include "media/audio.h"
#include "media/video.h"

int fenetre_audio(int, int) { return 0; }
int do_logical_fenetre_audio(int, int) { return 0; }

int Interface_video_window(int, int) { return 0; }
int do_logical_Interface_video_window(int, int) { return 0; }
