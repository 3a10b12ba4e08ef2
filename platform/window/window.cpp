#include "platform/window/window.h"

#include "platform/gfx/display_call.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gl_window.h"
#include "platform/window/keys.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/x11_server.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The painter's wake from another thread. On X, an eventfd the wait polls beside the display's
// connection: an event pushed into SDL's queue would be sent through the X server and back, a
// round trip for every tick of a blink. Elsewhere (Wayland) an event of our own in SDL's queue.
// One wake at a time is enough.
constexpr Uint32 NO_WAKE_EVENT = static_cast<Uint32>(-1);
Uint32 wake_event = NO_WAKE_EVENT;
int wake_fd = -1;
std::atomic<bool> waits_on_fd{false}; // the painter's wait polls wake_fd
std::atomic<bool> wake_sent{false};
bool woken = false; // main thread: the wait under way was ended by a wake

bool system_up = false;
bool input_up = false;
char last_error[512] = "";
std::atomic<bool> quit_request{false};
std::atomic<bool> quit_by_signal{false}; // one of the requests came from a signal
std::atomic<void (*)()> quit_listener{nullptr};

// SIGTERM, SIGINT, SIGHUP or the close button (signal thread or main thread).
void request_quit(bool from_signal) {
    if (from_signal) quit_by_signal.store(true);
    quit_request.store(true);
    if (auto told = quit_listener.load()) told();
}
std::atomic<void (*)(const char*)> log_sink{nullptr};
int desktop_w = 0, desktop_h = 0;

void log_line(const char* line) {
    if (auto log = log_sink.load()) log(line);
}

// The display SDL is asked for, as the user named it.
std::string display_name() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    const bool wants_wayland = driver != nullptr && std::strcmp(driver, "wayland") == 0;
    if (wants_wayland || (x11 == nullptr && wayland != nullptr)) return wayland ? wayland : "wayland-0";
    if (x11 != nullptr) return x11;
    return "(none: DISPLAY and WAYLAND_DISPLAY are not set)";
}

// What SDL does not say when an X display is missing: how its local socket answers.
std::string local_x11_socket_state() {
    const int refusal = x11_socket_refusal();
    if (refusal < 0) return {};
    if (refusal == 0) return " (its server is there but refused the connection)";
    return std::string(" (") + x11_socket_path() + ": " + std::strerror(refusal) + ")";
}

void report(const char* text) {
    std::snprintf(last_error, sizeof last_error, "%s", text);
    std::fprintf(stderr, "%s\n", text);
    log_line(text);
}

// Said once each in the log: what the desktop (Wayland) does not let a program do.
void notice_once(std::atomic<bool>& said, const char* text) {
    if (!said.exchange(true)) log_line(text);
}
std::atomic<bool> said_no_placing{false}, said_no_warping{false};

bool on_wayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

// A start-up step that waits on the display: past the limit the display is taken as not
// answering (a server stopped, a connection that hangs) and the program ends, nothing saved.
constexpr int DISPLAY_ANSWER_LIMIT_S = 15;
class DisplayWatch {
public:
    explicit DisplayWatch(const char* step) : step_(step), thread_([this] { watch(); }) {}
    ~DisplayWatch() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void watch() {
        pthread_setname_np(pthread_self(), "display watch");
        std::unique_lock<std::mutex> hold(lock_);
        if (wake_.wait_for(hold, std::chrono::seconds(DISPLAY_ANSWER_LIMIT_S), [this] { return done_; }))
            return;
        char text[512];
        std::snprintf(text, sizeof text,
                      "The display %s did not answer within %d s (%s): the console cannot start",
                      display_name().c_str(), DISPLAY_ANSWER_LIMIT_S, step_);
        report(text);
        _exit(255); // the step holds the display's lock: nothing more can be done in order
    }
    const char* step_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

void (*display_lost_handler)() = nullptr;
std::atomic<bool> display_lost{false};

// Xlib's I/O error handler: called with the display's lock held, on the thread that met the
// broken connection; returning would let Xlib exit the process there and then.
struct XDisplay;
int on_display_io_error(XDisplay*) {
    gfx::screen_lost();
    if (!display_lost.exchange(true) && display_lost_handler != nullptr) display_lost_handler();
    for (;;) pause(); // the first thread to meet the loss ends the process
}

// The GL driver talks to the X server on its own connection too, and a server that dies under
// it (making the window's GL context, swapping) can crash it with SIGSEGV, SIGBUS or SIGABRT:
// when the server is gone that is the display lost, and the orderly quit runs all the same.
// Any other such signal ends the process as it would have. Another thread that met the loss
// meanwhile ends the process itself.
void on_crash_signal(int sig) {
    const auto lost = [] { return display_lost.load(); };
    if (lost())
        for (;;) pause();
    if (x11_server_gone(500, lost) || lost()) {
        gfx::screen_lost();
        if (!display_lost.exchange(true) && display_lost_handler != nullptr) display_lost_handler();
        for (;;) pause();
    }
    std::signal(sig, SIG_DFL);
    raise(sig);
}

void catch_crashes_of_a_lost_display() {
    x11_server_find();
    struct sigaction a {};
    a.sa_handler = on_crash_signal;
    sigemptyset(&a.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT}) sigaction(sig, &a, nullptr);
}

// A request the X server refused. Xlib's own handler prints it and ends the process there and
// then, nothing saved and nothing logged. Here it is logged; while the screen opens it refuses
// the opening (a full screen then falls back to a window), afterwards it is the display lost.
// Called with the display's lock held, on the thread whose request or reply met it.
std::atomic<bool> screen_opening{false};
std::atomic<bool> screen_refused{false};

int on_display_error(Display* display, XErrorEvent* e) {
    char what[160] = "";
    using TextFn = int (*)(Display*, int, char*, int);
    if (auto text = reinterpret_cast<TextFn>(dlsym(RTLD_DEFAULT, "XGetErrorText")))
        text(display, e->error_code, what, sizeof what);
    const bool opening = screen_opening.load();
    char line[400];
    std::snprintf(line, sizeof line, "X error: %s (request %d.%d, serial %lu): %s",
                  what[0] ? what : "unknown", e->request_code, e->minor_code, e->serial,
                  opening ? "the screen cannot be opened this way" : "the display is taken as lost");
    std::fprintf(stderr, "%s\n", line);
    log_line(line);
    if (opening) {
        screen_refused = true;
        return 0;
    }
    gfx::screen_lost();
    if (!display_lost.exchange(true) && display_lost_handler != nullptr) display_lost_handler();
    return 0; // with no handler to end the process, Xlib goes on; the paint loop sees the loss
}

// Xlib comes with SDL's X11 video (loaded at run time): its calls are taken from there.
void hook_display_errors() {
    using IoHandlerFn = int (*)(XDisplay*);
    using SetIoFn = IoHandlerFn (*)(IoHandlerFn);
    if (auto set = reinterpret_cast<SetIoFn>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
        set(on_display_io_error);
    using HandlerFn = int (*)(Display*, XErrorEvent*);
    using SetFn = HandlerFn (*)(HandlerFn);
    if (auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "XSetErrorHandler"))) set(on_display_error);
}

// What the X server has still to say about the requests sent so far (errors included).
void sync_display() {
    SDL_Window* w = gfx::gl_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w == nullptr || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return;
    using SyncFn = int (*)(Display*, int);
    if (auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"))) sync(info.info.x11.display, 0);
}

void measure_desktop() {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (i == 0 || r.x < x1) x1 = r.x;
        if (i == 0 || r.y < y1) y1 = r.y;
        if (i == 0 || r.x + r.w > x2) x2 = r.x + r.w;
        if (i == 0 || r.y + r.h > y2) y2 = r.y + r.h;
    }
    desktop_w = x2 - x1;
    desktop_h = y2 - y1;
}

} // namespace

void window_set_log(void (*log)(const char* line)) { log_sink = log; }

void window_on_display_lost(void (*handler)()) {
    display_lost_handler = handler;
    hook_display_errors();
    catch_crashes_of_a_lost_display();
}

bool window_display_lost() { return display_lost.load(); }

bool window_system_init() {
    if (system_up) return true;
    // SIGINT, SIGTERM and SIGHUP are ours (window_install_quit_requests); SDL would turn the first
    // two into a quit event of its own. The screen saver behaves as the desktop sets it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    gfx::ask_for_a_desktop_display();
    // The swap (main thread) and the display-lost path may meet on one X connection: Xlib has to
    // be told before its first call.
    using InitThreadsFn = int (*)();
    if (auto init_threads = reinterpret_cast<InitThreadsFn>(dlsym(RTLD_DEFAULT, "XInitThreads")))
        init_threads();
    hook_display_errors();
    int status = 0;
    {
        DisplayWatch watch("opening it");
        status = SDL_Init(SDL_INIT_VIDEO);
    }
    if (status != 0) {
        char text[512];
        const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const bool x11 = driver == nullptr || std::strstr(driver, "x11") != nullptr;
        std::snprintf(text, sizeof text, "The display %s cannot be opened: %s%s", display_name().c_str(),
                      SDL_GetError(), x11 ? local_x11_socket_state().c_str() : "");
        report(text);
        return false;
    }
    hook_display_errors(); // over the handlers the library set for itself
    measure_desktop();
    system_up = true;
    return true;
}

void window_system_exit() {
    if (!system_up) return;
    gfx::set_frame_waiter(nullptr);
    SDL_Quit();
    system_up = false;
    input_up = false;
}

const char* window_last_error() { return last_error; }

namespace {

// A full screen takes the desktop of the monitor under its place as it is, and its window is
// made at that size: made at another size and resized to the desktop, its first frame was drawn
// at one size and copied at the other, which the X server refused (BadValue in X_ShmPutImage).
void take_the_desktop_size(int x, int y, int& width, int& height) {
    int chosen = 0;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) {
            chosen = i;
            break;
        }
    }
    SDL_Rect r;
    if (SDL_GetDisplayBounds(chosen, &r) != 0 || r.w <= 0 || r.h <= 0 || (r.w == width && r.h == height))
        return;
    char text[160];
    std::snprintf(text, sizeof text, "Full screen at the desktop's size, %d x %d (%d x %d asked)", r.w, r.h,
                  width, height);
    log_line(text);
    width = r.w;
    height = r.h;
}

} // namespace

bool window_open_screen(int width, int height, bool fullscreen, int x, int y, const char* title) {
    if (fullscreen && system_up) take_the_desktop_size(x, y, width, height);
    bool ok = false;
    screen_refused = false;
    screen_opening = true;
    {
        DisplayWatch watch("opening the window");
        ok = gfx::screen_open(width, height, fullscreen, title, x, y);
        hook_display_errors();
        if (ok) { // a first frame, black: what the server refuses of the window shows here
            gfx::canvas_fill(gfx::Rgba::BLACK);
            gfx::refresh();
            sync_display();
        }
    }
    screen_opening = false;
    if (ok && screen_refused.load()) {
        gfx::screen_close();
        return false;
    }
    return ok;
}

bool window_desktop_size(int* w, int* h) {
    if (!system_up || desktop_w <= 0 || desktop_h <= 0) return false;
    *w = desktop_w;
    *h = desktop_h;
    return true;
}

bool window_move(int x, int y) {
    SDL_Window* w = gfx::gl_window();
    if (!system_up || w == nullptr) return false;
    if (on_wayland()) {
        notice_once(said_no_placing,
                    "Wayland places the window itself: the configured window position is not used");
        return false;
    }
    SDL_SetWindowPosition(w, x, y);
    return true;
}

bool window_install_input() {
    if (!system_up) return false;
    if (input_up) return true;
    wake_event = SDL_RegisterEvents(1);
    if (wake_fd < 0) wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    gfx::set_frame_waiter(window_wait_events_until);
    input_up = true;
    return true;
}

void window_install_joystick() {
    if (!system_up) return;
    // Detected, not read: with its events off, waiting on the window's events never turns into a
    // poll for the joystick.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) SDL_JoystickEventState(SDL_IGNORE);
}

int window_set_background_mode() {
    if (!system_up) return 0;
    // Keeps running and showing while another window has the focus, in full screen too.
    return SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0") ? 1 : 0;
}

void window_message_box(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    if (!system_up) return;
    // xmessage, as desktops without a toolkit have it; SDL's own box where it cannot run.
    char* const argv[] = {const_cast<char*>("xmessage"), const_cast<char*>("-buttons"),
                          const_cast<char*>("OK:101"),   const_cast<char*>("-default"),
                          const_cast<char*>("OK"),       const_cast<char*>("-center"),
                          const_cast<char*>(text),       nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xmessage", nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) == 101) return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ombrelux", text, gfx::gl_window());
}

namespace {
void quit_signal_set(sigset_t* set) {
    sigemptyset(set);
    sigaddset(set, SIGTERM);
    sigaddset(set, SIGINT);
    sigaddset(set, SIGHUP); // the terminal closed, the session ended: quit in order, show saved
}

// Programs started from here get the signals back.
void unblock_quit_signals_in_child() {
    sigset_t set;
    quit_signal_set(&set);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
} // namespace

void window_install_quit_requests() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The signals are blocked in every thread (this one and all the threads made after it) and
    // taken by one thread of their own: no handler runs inside a buffer swap or a library call.
    std::signal(SIGPIPE, SIG_IGN); // a write to a closed connection reports it, never kills
    sigset_t set;
    quit_signal_set(&set);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_atfork(nullptr, nullptr, unblock_quit_signals_in_child);
    std::thread([set] {
        for (;;) {
            int sig = 0;
            if (sigwait(&set, &sig) == 0) request_quit(true);
        }
    }).detach();
}

// The close button's event is kept in SDL's queue until the main thread reads it: hooked from
// the start, it is never lost.
void window_hook_close_button() {}

bool window_quit_requested() { return quit_request.load(); }
bool window_quit_requested_by_the_operator() { return quit_request.load() && !quit_by_signal.load(); }
void window_request_quit() { request_quit(false); }
void window_on_quit_request(void (*listener)()) { quit_listener = listener; }
void window_clear_quit_request() {
    quit_by_signal.store(false);
    quit_request.store(false);
}

bool window_executable_path(char* out, int size) {
    if (out == nullptr || size <= 0) return false;
    out[0] = '\0';
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size));
    if (n <= 0 || n >= size) { // readlink does not terminate; a full buffer may be cut
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

namespace {
std::mutex key_lock;
KeyEvent key_ring[KEY_BUFFER_SIZE];
int key_first = 0, key_count = 0;

void push_key(const KeyEvent& e) {
    std::lock_guard<std::mutex> hold(key_lock);
    if (key_count == KEY_BUFFER_SIZE) return;
    key_ring[(key_first + key_count) % KEY_BUFFER_SIZE] = e;
    ++key_count;
}

// The keyboard as the window's events left it (main thread writes, any thread reads).
std::atomic<bool> keys_down[KEY_MAX] = {};
std::atomic<int> live_shifts{0};
} // namespace

bool window_keypressed() {
    std::lock_guard<std::mutex> hold(key_lock);
    return key_count > 0;
}

bool window_read_key_event(KeyEvent* out) {
    std::lock_guard<std::mutex> hold(key_lock);
    if (key_count == 0) return false;
    *out = key_ring[key_first];
    key_first = (key_first + 1) % KEY_BUFFER_SIZE;
    --key_count;
    return true;
}

int window_readkey() {
    KeyEvent e;
    return window_read_key_event(&e) ? e.key : 0;
}

void window_simulate_keypress(int k, int extra_shifts) {
    KeyEvent e;
    e.key = k;
    e.shifts = window_key_shifts() | extra_shifts;
    e.left_shift = window_key_down(KEY_LSHIFT);
    e.injected = true;
    push_key(e);
}

void window_feed_key(int k, int shifts, bool left_shift) {
    KeyEvent e;
    e.key = k;
    e.shifts = shifts;
    e.left_shift = left_shift;
    push_key(e);
}

void window_clear_keybuf() {
    std::lock_guard<std::mutex> hold(key_lock);
    key_first = key_count = 0;
}
bool window_key_down(int scancode) {
    return scancode > 0 && scancode < KEY_MAX && keys_down[scancode].load();
}
int window_key_shifts() { return live_shifts.load(); }

// --- mouse ---
// The window's events only queue each mouse event with the pointer it came with; the fast tick
// hands them to the hook in order. A dispatch pass then sees one press and one pointer from its
// start to its end: read live, a release and a move landing in the middle of a pass gave a drag
// the pointer's next place (a speed handle thrown to 117, a fader to the foot of its track).
// The confinement is applied to the pointer handed on, the same on every desktop.
namespace {
struct MouseEvent {
    int flags, x, y;
};
constexpr int MOUSE_QUEUE_SIZE = 256; // moves merge; past this many clicks queued, new ones drop
constexpr int MOVES_ONLY = MOUSE_HOOK_MOVE | MOUSE_HOOK_MOVE_Z;
std::mutex mouse_lock; // the queue; never held while the hook runs
MouseEvent mouse_queue[MOUSE_QUEUE_SIZE];
int mouse_first = 0, mouse_count = 0;
std::atomic<void (*)(int)> mouse_hook{nullptr};
std::atomic<int> pointer_x{0}, pointer_y{0};                      // as of the last event handed on
std::atomic<int> live_x{0}, live_y{0}, live_buttons{0}, wheel{0}; // as the window's events left them
constexpr int NO_BOUND = 1 << 30;
std::atomic<int> range_x1{-NO_BOUND}, range_y1{-NO_BOUND}, range_x2{NO_BOUND}, range_y2{NO_BOUND};

int held(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void queue_mouse_event(int flags, int x, int y) {
    std::lock_guard<std::mutex> hold(mouse_lock);
    if (mouse_count > 0 && (flags & ~MOVES_ONLY) == 0) {
        MouseEvent& last = mouse_queue[(mouse_first + mouse_count - 1) % MOUSE_QUEUE_SIZE];
        if ((last.flags & ~MOVES_ONLY) == 0) {
            last = {last.flags | flags, x, y};
            return;
        }
    }
    if (mouse_count == MOUSE_QUEUE_SIZE) return;
    mouse_queue[(mouse_first + mouse_count) % MOUSE_QUEUE_SIZE] = {flags, x, y};
    ++mouse_count;
}

// A release waits for the next pass when this one has taken events already: the moves in front
// of it then get a dispatch pass with the button still held, so a drag ends where the pointer
// let go (taken together, a late tick left the handle or the fader at the move before).
bool take_mouse_event(MouseEvent* e, bool release_waits) {
    std::lock_guard<std::mutex> hold(mouse_lock);
    if (mouse_count == 0) return false;
    if (release_waits && (mouse_queue[mouse_first].flags & (MOUSE_HOOK_LEFT_UP | MOUSE_HOOK_RIGHT_UP)))
        return false;
    *e = mouse_queue[mouse_first];
    mouse_first = (mouse_first + 1) % MOUSE_QUEUE_SIZE;
    --mouse_count;
    return true;
}

// One event of the window's, at its own pointer position.
void mouse_changed(int flags, int x, int y) {
    live_x = x;
    live_y = y;
    if (mouse_hook.load() != nullptr) queue_mouse_event(flags, x, y);
}

int button_bit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

int button_flags(uint8_t button, bool down) {
    switch (button) {
    case SDL_BUTTON_LEFT: return down ? MOUSE_HOOK_LEFT_DOWN : MOUSE_HOOK_LEFT_UP;
    case SDL_BUTTON_RIGHT: return down ? MOUSE_HOOK_RIGHT_DOWN : MOUSE_HOOK_RIGHT_UP;
    case SDL_BUTTON_MIDDLE: return down ? MOUSE_HOOK_MIDDLE_DOWN : MOUSE_HOOK_MIDDLE_UP;
    default: return 0;
    }
}

// A key press waits for the text it typed, which SDL queues right behind it.
struct PendingKey {
    bool waiting = false;
    int key = 0, keycode = 0, mod = 0;
};
PendingKey pending;

std::atomic<void (*)()> input_listener{nullptr};
bool input_came = false; // main thread: the events read hold a key or a button

void put_pending_key(uint32_t text) {
    if (!pending.waiting) return;
    pending.waiting = false;
    input_came = true;
    const int character = key_character(pending.keycode, pending.mod, text);
    window_feed_key(pending.key << 8 | character,
                    key_flags_from_sdl_mod(pending.mod, keys_down[KEY_MENU].load()),
                    keys_down[KEY_LSHIFT].load());
}

uint32_t first_code_point(const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    if (p[0] < 0x80) return p[0];
    if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return 0x100; // beyond Latin-1: no character code
}

void key_event(const SDL_KeyboardEvent& k) {
    const int key = key_from_sdl_scancode(k.keysym.scancode);
    const bool down = k.state == SDL_PRESSED;
    if (key > 0 && key < KEY_MAX) keys_down[key] = down;
    live_shifts = key_flags_from_sdl_mod(k.keysym.mod, keys_down[KEY_MENU].load());
    // Modifier and lock keys change the state only; every other press, auto-repeat too, is a key.
    if (!down || key == 0 || key >= KEY_MODIFIERS) return;
    pending = {true, key, k.keysym.sym, k.keysym.mod};
}

void take_event(const SDL_Event& e) {
    if (e.type == wake_event && wake_event != NO_WAKE_EVENT) {
        wake_sent = false;
        woken = true;
        return;
    }
    if (e.type != SDL_TEXTINPUT) put_pending_key(0);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key_event(e.key); break;
    case SDL_TEXTINPUT: put_pending_key(first_code_point(e.text.text)); break;
    case SDL_MOUSEMOTION: mouse_changed(MOUSE_HOOK_MOVE, e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = e.button.state == SDL_PRESSED;
        const int bit = button_bit(e.button.button);
        if (bit == 0) break;
        if (down)
            live_buttons |= bit;
        else
            live_buttons &= ~bit;
        mouse_changed(button_flags(e.button.button, down), e.button.x, e.button.y);
        input_came = true;
        break;
    }
    case SDL_MOUSEWHEEL: {
        const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (steps == 0) break;
        wheel += steps;
        mouse_changed(MOUSE_HOOK_MOVE_Z, live_x, live_y);
        input_came = true;
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: request_quit(false); break;
        // what the window showed is lost (without a compositor nothing keeps it): shown again whole
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN: gfx::screen_exposed(); break;
        default: break;
        }
        break;
    case SDL_QUIT: request_quit(false); break;
    default: break;
    }
}

// Everything SDL's queue holds now (read from the display by the last wait or pump).
void take_events() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) take_event(e);
    put_pending_key(0);
    if (!input_came) return;
    input_came = false;
    if (auto told = input_listener.load()) told();
}

int64_t monotonic_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The X connection of the window, -1 when it is not X's (then SDL's own wait serves).
int display_fd() {
    static SDL_Window* known = nullptr;
    static int fd = -1;
    SDL_Window* w = gfx::gl_window();
    if (w == known) return fd;
    known = w;
    fd = -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w != nullptr && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display)
        fd = ConnectionNumber(info.info.x11.display);
    return fd;
}

// Whether a wake came (sent, or the descriptor readable), taking it: the flag is cleared before
// the descriptor is read, so that one sent meanwhile is never lost.
bool take_wake(bool readable) {
    const bool sent = wake_sent.exchange(false);
    if (!sent && !readable) return false;
    uint64_t n = 0;
    const bool got = read(wake_fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
    return sent || got;
}
} // namespace

void window_wait_events_until(int64_t deadline_ns) {
    const auto sleep_until_deadline = [deadline_ns] {
        const timespec due{static_cast<time_t>(deadline_ns / 1'000'000'000),
                           static_cast<long>(deadline_ns % 1'000'000'000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {}
    };
    if (!input_up || display_lost.load()) {
        sleep_until_deadline();
        return;
    }
    const int fd = wake_fd >= 0 ? display_fd() : -1;
    waits_on_fd = fd >= 0;
    woken = false;
    if (fd >= 0) {
        // What the display sent is read first (a reply awaited by the last frame may have brought
        // events along), also when the deadline has passed: a pass slower than its slot (a held
        // button draws every pass) read nothing else, and the button's release was never seen.
        // Then the thread sleeps on the connection and the wake until the deadline.
        for (;;) {
            if (display_lost.load()) { // its connection stays readable
                sleep_until_deadline();
                return;
            }
            {
                const gfx::DisplayCall reads_the_server;
                SDL_PumpEvents();
            }
            take_events();
            if (take_wake(false) || woken) return;
            const int64_t left_ns = deadline_ns - monotonic_ns();
            if (left_ns <= 0) return;
            pollfd p[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
            const timespec left{static_cast<time_t>(left_ns / 1'000'000'000),
                                static_cast<long>(left_ns % 1'000'000'000)};
            if (ppoll(p, 2, &left, nullptr) > 0 && (p[1].revents & POLLIN) && take_wake(true)) return;
        }
    }
    // Whole milliseconds, rounded up: one wake a frame, at most a millisecond late (the frame
    // clock counts from its deadlines, so nothing adds up). A wake from another thread ends it.
    // What is queued is read first, late or not.
    woken = false;
    {
        const gfx::DisplayCall reads_the_server;
        SDL_PumpEvents();
    }
    take_events();
    while (!woken) {
        const int64_t left_ns = deadline_ns - monotonic_ns();
        if (left_ns <= 0) break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>((left_ns + 999'999) / 1'000'000))) {
            take_event(e);
            take_events();
        }
    }
}

void window_wake_waiter() {
    // No display, no event: the quit that follows its loss must not meet the X connection again.
    if (!input_up || display_lost.load() || wake_event == NO_WAKE_EVENT) return;
    if (wake_sent.exchange(true)) return; // one on its way is enough
    if (waits_on_fd.load()) {
        const uint64_t one = 1;
        if (write(wake_fd, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) wake_sent = false;
        return;
    }
    SDL_Event e{};
    e.type = wake_event;
    if (SDL_PushEvent(&e) != 1) wake_sent = false;
}

void window_read_events() {
    if (!input_up || display_lost.load()) return;
    {
        const gfx::DisplayCall reads_the_server;
        SDL_PumpEvents();
    }
    take_events();
}

void window_on_input(void (*listener)()) { input_listener = listener; }

void window_feed_mouse_event(int flags, int x, int y) { queue_mouse_event(flags, x, y); }

void window_take_mouse_events() {
    MouseEvent e;
    bool taken = false;
    while (take_mouse_event(&e, taken)) {
        taken = true;
        pointer_x = e.x;
        pointer_y = e.y;
        if (auto hook = mouse_hook.load()) hook(e.flags);
        // Each press gets a dispatch pass of its own before the events behind it.
        if (e.flags & (MOUSE_HOOK_LEFT_DOWN | MOUSE_HOOK_RIGHT_DOWN)) return;
    }
}

int window_mouse_x() {
    if (mouse_hook.load()) return held(pointer_x, range_x1, range_x2);
    return live_x;
}
int window_mouse_y() {
    if (mouse_hook.load()) return held(pointer_y, range_y1, range_y2);
    return live_y;
}
// Without a display the wheel is this value alone, so that tests can turn it.
int window_mouse_z() { return wheel.load(); }
void window_position_mouse_z(int z) { wheel = z; }
int window_mouse_b() { return live_buttons.load(); }
void window_position_mouse(int x, int y) {
    SDL_Window* w = gfx::gl_window();
    if (!input_up || w == nullptr) return;
    if (on_wayland()) {
        notice_once(said_no_warping,
                    "Wayland does not let the console move the pointer: it stays where it is");
        return;
    }
    SDL_WarpMouseInWindow(w, x, y);
    live_x = x;
    live_y = y;
}
void window_set_mouse_range(int x1, int y1, int x2, int y2) {
    range_x1 = x1 < x2 ? x1 : x2;
    range_x2 = x1 < x2 ? x2 : x1;
    range_y1 = y1 < y2 ? y1 : y2;
    range_y2 = y1 < y2 ? y2 : y1;
}
void window_free_mouse_range() {
    range_x1 = range_y1 = -NO_BOUND;
    range_x2 = range_y2 = NO_BOUND;
}
void window_set_mouse_hook(void (*hook)(int flags)) {
    pointer_x = live_x.load();
    pointer_y = live_y.load();
    mouse_hook = hook;
}
