#pragma once
// The program's window and its input on SDL (X11 or Wayland, as the desktop offers; the
// SDL_VIDEODRIVER variable chooses): set-up, keyboard, mouse, the close button, the window's
// place, the message box, the background mode.
// The only place that talks to SDL's video and events; subsystem code includes this header
// (and keys.h for the scancodes), never SDL.
#include <cstdint>

// Where the layer's notices go (log_file.txt): a missing display, what Wayland refuses. Set it
// first; any thread may call it once set.
void window_set_log(void (*log)(const char* line));

// Program set-up. False when the display cannot be opened: the display's name and SDL's reason
// are in window_last_error(), on stderr and in the log; nothing else may be called then. A
// display that does not answer ends the process after a time limit, with the same report.
bool window_system_init();
void window_system_exit();
const char* window_last_error();

// The main window and its GL screen (through the drawing kit, platform/gfx), at its place,
// under the same time limit. A full screen takes the size of the desktop's monitor under
// (x, y), whatever size is asked. False with the reason in gfx::screen_error(), or when the X
// server refused a request meanwhile (logged).
// From then on an X error never ends the process through Xlib: it is logged, and taken for the
// display lost (window_on_display_lost).
bool window_open_screen(int width, int height, bool fullscreen, int x, int y, const char* title);
// Moves the main window, keeping its size; false when there is no system window to move.
bool window_move(int x, int y);
// The desktop's size (every monitor); false before the system is up.
bool window_desktop_size(int* w, int* h);

// Keyboard and mouse: from here on the main thread reads the window's events while it waits
// for the next frame (window_wait_events_until is the drawing kit's frame wait).
bool window_install_input();
void window_install_joystick(); // automatic detection; a refusal is harmless
// The main thread's wait: reads the window's events as they come, sleeping on SDL's queue (the
// display's connection) until the deadline (monotonic nanoseconds). No thread of its own.
void window_wait_events_until(int64_t deadline_ns);
// Ends that wait early, from any thread: the painter has something new to show.
void window_wake_waiter();
// What the window's events hold now, without waiting (main thread; start-up's steps).
void window_read_events();
// Called on the main thread once the window's events read put a typed key in the buffer or
// queued a mouse button or wheel event: whoever takes input may be woken. nullptr: none.
void window_on_input(void (*listener)());

// Keeps running while another window has the focus; falls back to the mode with amnesia.
// Returns the mode taken: 1 background, 2 background with amnesia, 0 none.
int window_set_background_mode();

// A blocking system message box, xmessage or SDL's own (and the same text on stderr).
void window_message_box(const char* text);

// Requests to end the program: SIGTERM, SIGINT, SIGHUP and the window's close button only raise
// a flag here and tell the listener; the program quits in order, the show saved.
// The signals: first thing in main, before any thread exists. The close button: once the
// system is up.
void window_install_quit_requests();
void window_hook_close_button();
bool window_quit_requested();
// The requests so far came from the window (its close, the quit window) and none from a signal:
// the operator is at the screen, and a quit whose save fails can leave the console running.
bool window_quit_requested_by_the_operator();
// The quit window's request, as the close button's.
void window_request_quit();
void window_clear_quit_request();
// Called at each request, on the thread that took it (the signals' own, or the main thread for
// the close button): it only hands the request on.
void window_on_quit_request(void (*listener)());

// A lost display (the X server died, the session closed): Xlib would end the process from
// whichever thread met the broken connection while the others run on. Instead the handler runs
// once, on that thread, after the drawing kit is told the screen is gone; it must not return
// (it ends the process itself). Threads that meet the loss afterwards wait for that end. A
// crash of the GL driver (SIGSEGV, SIGBUS, SIGABRT) while the X server is gone is the same loss.
// Installed first thing in main.
void window_on_display_lost(void (*handler)());
bool window_display_lost();

// The executable's full path (from /proc/self/exe); false when it cannot be read or does
// not fit in size bytes.
bool window_executable_path(char* out, int size);

// --- keyboard buffer (keys packed as scancode << 8 | character) ---
// Each key keeps the modifiers and lock states held when it went down (the live state, read ms
// later by the timer thread, misses a quick shift+F1). The window's events (main thread), the
// timer thread, the MIDI callback and the remote all put keys in it; one lock guards it.
// Without a display (tests) it works the same, fed by window_feed_key.
struct KeyEvent {
    int key = 0;             // scancode << 8 | character (0 for injected keys)
    int shifts = 0;          // KB_*_FLAG bits held when the key went down
    bool left_shift = false; // the left Shift key itself was down
    bool injected = false;   // put by window_simulate_keypress, not typed
};
constexpr int KEY_BUFFER_SIZE = 64; // keys past this are dropped until the dispatcher reads
bool window_keypressed();
bool window_read_key_event(KeyEvent* out); // false when the buffer is empty
int window_readkey();                      // the next key, 0 when the buffer is empty
// A key for the dispatcher, as if typed, with the modifiers held now and extra_shifts (KB_*_FLAG
// bits this key alone carries). Any thread.
void window_simulate_keypress(int key, int extra_shifts = 0); // e.g. (KEY_ENTER << 8)
// A typed key with the modifiers held when it went down: what the keyboard driver puts (tests).
void window_feed_key(int key, int shifts, bool left_shift = false);
void window_clear_keybuf();
bool window_key_down(int scancode); // live state of one key
int window_key_shifts();            // live modifiers, KB_*_FLAG of keys.h

// --- mouse ---
int window_mouse_x();
int window_mouse_y();
int window_mouse_z(); // wheel position
// Sets the wheel position. Without a display the wheel is this value alone (tests turn it).
void window_position_mouse_z(int z);
int window_mouse_b(); // bit 0 left, 1 right, 2 middle
void window_position_mouse(int x, int y);
// Confines the pointer the program reads (any thread); freed by window_free_mouse_range.
void window_set_mouse_range(int x1, int y1, int x2, int y2);
void window_free_mouse_range();
// Flags passed to the mouse hook.
constexpr int MOUSE_HOOK_MOVE = 1;
constexpr int MOUSE_HOOK_LEFT_DOWN = 2;
constexpr int MOUSE_HOOK_LEFT_UP = 4;
constexpr int MOUSE_HOOK_RIGHT_DOWN = 8;
constexpr int MOUSE_HOOK_RIGHT_UP = 16;
constexpr int MOUSE_HOOK_MIDDLE_DOWN = 32;
constexpr int MOUSE_HOOK_MIDDLE_UP = 64;
constexpr int MOUSE_HOOK_MOVE_Z = 128;
// Once hooked, the window's events only queue each mouse event with its pointer, and
// window_take_mouse_events (the fast tick) hands them to the hook in order, the pointer read by
// window_mouse_x/y being the event's: the hook and the dispatch after it run in one thread and
// see one press, one pointer. It stops after a press, so each press gets a dispatch pass before
// the release behind it, and before a release behind other events, so a drag's last moves get a
// pass with the button still held. Without a display it works the same, fed by
// window_feed_mouse_event.
void window_set_mouse_hook(void (*hook)(int flags)); // nullptr unhooks
void window_take_mouse_events();
void window_feed_mouse_event(int flags, int x, int y); // an event as the window queues it (tests)
