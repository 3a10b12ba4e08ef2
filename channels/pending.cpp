// The channels' windows: declared for the frame, their bodies come with the window issues.
#include "channels/windows.h"

int Draw_Channel_Preset_Title(int, int, int) {
    return 0;
}
int do_logical_Draw_Channel_Preset_Title(int, int, int) {
    return 0;
}
int Time_Window(int, int, int) {
    return 0;
}
int do_logical_Time_Window(int, int, int) {
    return 0;
}
int show_foreground_chrono(int, int) {
    return 0;
}
