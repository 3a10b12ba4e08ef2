#include "platform/window/window.h"

#include <allegro.h>
#include <jpgalleg.h>
#include <loadpng.h>
#include <xalleg.h>

#include "platform/gfx/gfx.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {
bool system_up = false;
bool input_up = false;
std::atomic<bool> events_run{false};
std::thread events_thread;
char last_error[256] = "";
std::atomic<bool> quit_request{false};

void set_error(const char* what) {
  std::snprintf(last_error, sizeof last_error, "%s: %s", what, allegro_error);
}

// Runs in Allegro's X event thread: only raise the flag.
void on_close_button() { quit_request.store(true); }

int take_typed_key(int k); // the keyboard buffer's feed, below

void (*display_lost_handler)() = nullptr;
std::atomic<bool> display_lost{false};

// Xlib's I/O error handler: called with the display's lock held, on the thread that met the
// broken connection; returning would let Xlib exit the process there and then.
int on_display_io_error(Display*) {
  gfx::screen_lost();
  if (!display_lost.exchange(true) && display_lost_handler != nullptr) display_lost_handler();
  for (;;) pause(); // the first thread to meet the loss ends the process
}

// The window's events are read as they come: the thread sleeps on the display's connection and
// looks once a frame (16 ms) for events another thread's calls queued. The library's pass runs
// on every wake (it delivers some events only on a later pass); after it a millisecond goes by,
// as in Allegro's own thread, so a busy pointer costs no more than there.
void serve_window_events() {
  pthread_setname_np(pthread_self(), "window events");
  using QueuedFn = int (*)(Display*, int);
  auto queued = reinterpret_cast<QueuedFn>(dlsym(RTLD_DEFAULT, "XEventsQueued"));
  const int fd = ConnectionNumber(_xwin.display);
  while (events_run.load()) {
    pollfd p{fd, POLLIN, 0};
    // what came is read into the queue first: the library's pass looks at the queue only, and
    // the connection would stay readable
    if (poll(&p, 1, 16) > 0 && queued != nullptr) queued(_xwin.display, QueuedAfterReading);
    _xwin_handle_input();
    usleep(1000);
  }
}

void hook_display_io_errors() {
  using HandlerFn = int (*)(Display*);
  using SetFn = HandlerFn (*)(HandlerFn);
  if (auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"))) set(on_display_io_error);
}
} // namespace

void window_on_display_lost(void (*handler)()) {
  display_lost_handler = handler;
  hook_display_io_errors();
}

bool window_display_lost() { return display_lost.load(); }

bool window_system_init() {
  if (system_up) return true;
  // The GL swap (main thread) and Allegro's X event thread share one display connection:
  // Xlib has to be told before its first call.
  using InitThreadsFn = int (*)();
  if (auto init_threads = reinterpret_cast<InitThreadsFn>(dlsym(RTLD_DEFAULT, "XInitThreads")))
    init_threads();
  hook_display_io_errors();
  if (allegro_init() != 0) {
    set_error("Allegro could not start");
    std::fprintf(stderr, "%s\n", last_error);
    return false;
  }
  hook_display_io_errors(); // over any handler the library set for itself
  system_up = true;
  return true;
}

void window_system_exit() {
  if (!system_up) return;
  set_close_button_callback(nullptr);
  mouse_callback = nullptr;
  keyboard_callback = nullptr;
  if (events_thread.joinable()) { // Allegro's thread must run again to be joined
    events_run.store(false);
    events_thread.join();
    _unix_bg_man->enable_interrupts();
  }
  allegro_exit();
  system_up = false;
  input_up = false;
}

const char* window_last_error() { return last_error; }

bool window_desktop_size(int* w, int* h) {
  if (!system_up) return false;
  return get_desktop_resolution(w, h) == 0;
}

bool window_move(int x, int y) {
  if (!system_up || _xwin.display == nullptr || _xwin.window == None) return false;
  // Xlib is loaded with the windowing library; take its calls from there rather than link it.
  using MoveFn = int (*)(Display*, Window, int, int);
  using SyncFn = int (*)(Display*, Bool);
  using LockFn = void (*)(Display*);
  auto move = reinterpret_cast<MoveFn>(dlsym(RTLD_DEFAULT, "XMoveWindow"));
  auto sync = reinterpret_cast<SyncFn>(dlsym(RTLD_DEFAULT, "XSync"));
  auto lock = reinterpret_cast<LockFn>(dlsym(RTLD_DEFAULT, "XLockDisplay"));
  auto unlock = reinterpret_cast<LockFn>(dlsym(RTLD_DEFAULT, "XUnlockDisplay"));
  if (move == nullptr || sync == nullptr || lock == nullptr || unlock == nullptr) return false;
  lock(_xwin.display);
  move(_xwin.display, _xwin.window, x, y);
  sync(_xwin.display, False);
  unlock(_xwin.display);
  return true;
}

bool window_install_input() {
  if (!system_up) return false;
  if (input_up) return true;
  install_timer();
  three_finger_flag = FALSE; // before install_keyboard, or Ctrl+Alt+End kills the program
  bool ok = true;
  if (install_keyboard() != 0) {
    set_error("No keyboard");
    std::fprintf(stderr, "%s\n", last_error);
    ok = false;
  }
  if (install_mouse() < 0) {
    set_error("No mouse");
    std::fprintf(stderr, "%s\n", last_error);
    ok = false;
  }
  keyboard_callback = take_typed_key;
  // Allegro's background thread polls the events every millisecond, a few per cent of a core
  // with nothing happening: it is held, and a thread of ours reads them when they come.
  if (_unix_bg_man != nullptr && _unix_bg_man->multi_threaded && _xwin.display != nullptr) {
    _unix_bg_man->disable_interrupts();
    events_run.store(true);
    events_thread = std::thread(serve_window_events);
  }
  input_up = true;
  return ok;
}

void window_install_joystick() {
  if (system_up) install_joystick(JOY_TYPE_AUTODETECT);
}

void window_install_image_loaders() {
  register_png_file_type();
  jpgalleg_init();
}

int window_set_background_mode() {
  if (!system_up) return 0;
  if (set_display_switch_mode(SWITCH_BACKGROUND) == 0) return 1;
  if (set_display_switch_mode(SWITCH_BACKAMNESIA) == 0) return 2;
  return 0;
}

void window_message_box(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  if (system_up) allegro_message("%s", text);
}

namespace {
void quit_signal_set(sigset_t* set) {
  sigemptyset(set);
  sigaddset(set, SIGTERM);
  sigaddset(set, SIGINT);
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
  // taken by one thread of their own: no handler runs inside a buffer swap or a library call,
  // and Allegro's own handlers (which abort) never see them.
  std::signal(SIGPIPE, SIG_IGN); // a write to a closed connection reports it, never kills
  sigset_t set;
  quit_signal_set(&set);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  pthread_atfork(nullptr, nullptr, unblock_quit_signals_in_child);
  std::thread([set] {
    for (;;) {
      int sig = 0;
      if (sigwait(&set, &sig) == 0) quit_request.store(true);
    }
  }).detach();
}

void window_hook_close_button() {
  if (system_up) set_close_button_callback(on_close_button);
}

bool window_quit_requested() { return quit_request.load(); }
void window_clear_quit_request() { quit_request.store(false); }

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

// Allegro's keyboard thread, for every key it would buffer: key_shifts and key[] are those of
// this very key event here. The key goes to our buffer instead of the library's.
int take_typed_key(int k) {
  window_feed_key(k, key_shifts, key[KEY_LSHIFT] != 0);
  return 0;
}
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
  {
    std::lock_guard<std::mutex> hold(key_lock);
    key_first = key_count = 0;
  }
  if (input_up) clear_keybuf();
}
bool window_key_down(int scancode) {
  return input_up && scancode > 0 && scancode < KEY_MAX && key[scancode] != 0;
}
int window_key_shifts() { return input_up ? key_shifts : 0; }

// --- mouse ---
// Allegro's input thread only queues each event with the pointer it came with; the fast tick
// hands them to the hook in order. A dispatch pass then sees one press and one pointer from its
// start to its end: read live, a release and a move landing in the middle of a pass gave a drag
// the pointer's next place (a speed handle thrown to 117, a fader to the foot of its track).
// The confinement is ours too, applied to the pointer handed on: the library's own range, set by
// the tick after the input thread had freed it, held the next move inside a released drag.
namespace {
struct MouseEvent {
  int flags, x, y;
};
constexpr int MOUSE_QUEUE_SIZE = 256; // moves merge; past this many clicks queued, new ones drop
constexpr int MOVES_ONLY = MOUSE_HOOK_MOVE | MOUSE_HOOK_MOVE_Z;
std::mutex mouse_lock; // the queue; never held while the hook or the library runs
MouseEvent mouse_queue[MOUSE_QUEUE_SIZE];
int mouse_first = 0, mouse_count = 0;
std::atomic<void (*)(int)> mouse_hook{nullptr};
std::atomic<int> pointer_x{0}, pointer_y{0}; // as of the last event handed on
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

// Allegro's mouse callback, in its input thread.
void on_library_mouse_event(int flags) { queue_mouse_event(flags, mouse_x, mouse_y); }

bool take_mouse_event(MouseEvent* e) {
  std::lock_guard<std::mutex> hold(mouse_lock);
  if (mouse_count == 0) return false;
  *e = mouse_queue[mouse_first];
  mouse_first = (mouse_first + 1) % MOUSE_QUEUE_SIZE;
  --mouse_count;
  return true;
}
} // namespace

void window_feed_mouse_event(int flags, int x, int y) { queue_mouse_event(flags, x, y); }

void window_take_mouse_events() {
  MouseEvent e;
  while (take_mouse_event(&e)) {
    pointer_x = e.x;
    pointer_y = e.y;
    if (auto hook = mouse_hook.load()) hook(e.flags);
    // Each press gets a dispatch pass of its own before the events behind it.
    if (e.flags & (MOUSE_HOOK_LEFT_DOWN | MOUSE_HOOK_RIGHT_DOWN)) return;
  }
}

int window_mouse_x() {
  if (mouse_hook.load()) return held(pointer_x, range_x1, range_x2);
  return input_up ? mouse_x : 0;
}
int window_mouse_y() {
  if (mouse_hook.load()) return held(pointer_y, range_y1, range_y2);
  return input_up ? mouse_y : 0;
}
// Without a display the wheel is a value of our own, so that tests can turn it.
static std::atomic<int> headless_mouse_z{0};
int window_mouse_z() { return input_up ? mouse_z : headless_mouse_z.load(); }
void window_position_mouse_z(int z) {
  if (input_up) position_mouse_z(z);
  else headless_mouse_z = z;
}
int window_mouse_b() { return input_up ? mouse_b : 0; }
void window_position_mouse(int x, int y) {
  if (input_up) position_mouse(x, y);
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
  if (input_up) {
    pointer_x = mouse_x;
    pointer_y = mouse_y;
    mouse_callback = hook ? on_library_mouse_event : nullptr;
  }
  mouse_hook = hook;
}

static_assert(MOUSE_HOOK_MOVE == MOUSE_FLAG_MOVE && MOUSE_HOOK_LEFT_DOWN == MOUSE_FLAG_LEFT_DOWN &&
              MOUSE_HOOK_LEFT_UP == MOUSE_FLAG_LEFT_UP && MOUSE_HOOK_RIGHT_DOWN == MOUSE_FLAG_RIGHT_DOWN &&
              MOUSE_HOOK_RIGHT_UP == MOUSE_FLAG_RIGHT_UP &&
              MOUSE_HOOK_MIDDLE_DOWN == MOUSE_FLAG_MIDDLE_DOWN &&
              MOUSE_HOOK_MIDDLE_UP == MOUSE_FLAG_MIDDLE_UP && MOUSE_HOOK_MOVE_Z == MOUSE_FLAG_MOVE_Z,
              "mouse hook flags are the library's");
