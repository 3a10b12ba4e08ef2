#pragma once
// Asking for a confirmed operation, from any floor: the caller sets the operation's request flag
// (in its owner's tables) and index_ask_confirm; the confirmation window (911, commands/) asks the
// question, runs the operation on OK, Enter or expert mode, and cancels on ESC. The resets below
// serve every window close and action key. Any context; the flags are plain fields written whole.

constexpr int CONFIRMATION_TEXT_SIZE = 128;
extern char string_confirmation[CONFIRMATION_TEXT_SIZE]; // the question shown

// A request flag as its owner declares it: a bool, a byte (set when not 0) or an int (set when 1).
struct RequestFlag {
    bool* b = nullptr;
    unsigned char* byte = nullptr;
    int* i = nullptr;
    constexpr RequestFlag(bool& f) : b(&f) {}
    constexpr RequestFlag(unsigned char& f) : byte(&f) {}
    constexpr RequestFlag(int& f) : i(&f) {}
    bool is_set() const { return b ? *b : byte ? *byte != 0 : *i == 1; }
    void clear() const {
        if (b) *b = false;
        if (byte) *byte = 0;
        if (i) *i = 0;
    }
};

// The confirmed operations' table (commands/confirmed_operations.cpp) hands over what clears
// all its request flags; install_command_hooks() does it at start-up.
void set_request_flags_clear(void (*clear_all_request_flags)());

// Clears the 93 request flags, the action modes, the network/video/DMX-in/colour/wave arming,
// the view build flag, the virtual Shift and Ctrl latches, the grid parameters
// (gridplayer_to_affect_is to -1), the memory and channel view parameters, and empties
// string_confirmation. Leaves index_ask_confirm alone.
void reset_indexs_confirmation();
// Disarms the four action modes and the fourteen dock-arming flags.
void reset_index_actions();
