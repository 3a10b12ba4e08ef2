#pragma once
// The main thread's calls that wait on the display server (a frame's present, reading the
// window's events). A server that is stopped holds such a call for as long as it is stopped:
// another thread may then take over a job the main thread would have done (serving a quit),
// and the main thread never comes back out of that call.
namespace gfx {

// Marks the span of one such call (main thread; a call inside another counts with it). Leaving
// it, or entering one, once the thread was taken over waits for the end of the process.
class DisplayCall {
public:
    DisplayCall();
    ~DisplayCall();
    DisplayCall(const DisplayCall&) = delete;
    DisplayCall& operator=(const DisplayCall&) = delete;
};

// Any thread: true when the main thread has been inside a display call for at least stuck_ms
// (or was taken over already); it is then held there for good.
bool take_over_display_thread(int stuck_ms);

} // namespace gfx
