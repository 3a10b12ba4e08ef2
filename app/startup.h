#pragma once
// The body of the program: ordered start-up, then the paint loop of the main thread
// (app/paint_loop.h) and the shut-down (app/shut_down.h). The periodic tasks know from the run
// flags of core/tables/core.h what they may touch.
#include <vector>

#include "app/progress_screen.h"
#include "core/tables/dmx.h"
#include "platform/gfx/gfx.h"

extern char tmp_ip_artnet[ARTNET_ADDRESS_SIZE]; // edit copy of ip_artnet, taken at start-up

// Start-up, loop, shut-down. 0 after a normal shut-down, 1 when its save did not reach the disk
// (the show or an installation file), -1 when another console runs on this program folder,
// the logo cannot be loaded or no screen can be opened (nothing is saved then).
int olux_main(int argc, char** argv);

// mondirectory = the executable's folder with its trailing '/'. False (and mondirectory
// left empty) when the path cannot be read or does not fit.
bool On_Open_name_of_directory();

// Start-up's progress lines (app/progress_screen.h), in its table's order.
std::vector<ProgressLine> start_up_progress_lines();
