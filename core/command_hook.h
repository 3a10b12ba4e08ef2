#pragma once
// The few calls a painter or a widget makes into code above it (a command button's action, the
// confirmation window, the title screen, two settings of the settings pages), as pointers that app/ fills at start-up
// (app/seams.cpp). Empty, the calls do nothing; every test program connects them as start-up does.
struct CommandHook {
    // A command button of the main menu, the channel menu bar or the plan's menu bar clicked
    // (windows/shell/main_menu.cpp). Fast input tick.
    int (*command_button_clicked)(int x, int y, int midi_id, int command) = nullptr;
    // Painter and click handler of the confirmation window 911 (commands/confirmation.cpp).
    void (*confirmation_window)() = nullptr;
    // The title screen under a progress message (app/startup.cpp). Main thread.
    void (*title_screen)() = nullptr;
    // Every window back to its place, from the screen settings (windows/shell/window_stack.cpp).
    void (*reset_window_positions)() = nullptr;
    // The keyboard mapping section of the general settings page: the dispatcher's user keys
    // (commands/keyboard.cpp). Main thread.
    void (*keyboard_mapping)(int x, int y) = nullptr;
    // A new engine or DMX input rate from the settings page, stored and installed at once; false
    // outside its range (app/timers.cpp).
    bool (*set_engine_rate)(int bps) = nullptr;
    bool (*set_dmxin_rate)(int rate) = nullptr;
    // The Unselect command, as the plan's right click gives it (commands/key_commands.cpp).
    void (*unselect_channels)() = nullptr;
};
extern CommandHook command_hook;
