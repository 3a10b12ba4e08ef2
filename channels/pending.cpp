// The channels' windows: declared for the frame, their bodies come with the window issues.
#include "channels/windows.h"
