#pragma once
// The system window the GL screen lives in, for the window layer (platform/window): its input,
// place and pointer. Null while no screen is open. Main thread.
struct SDL_Window;

namespace gfx {
SDL_Window* gl_window();
// Asks SDL for a desktop's display only, before its video starts: without, a display that does
// not answer leaves SDL drawing off-screen, on a frame buffer of another kind nobody sees.
// Wayland natively where the session offers it, else X11; SDL_VIDEODRIVER overrides.
void ask_for_a_desktop_display();
} // namespace gfx
