#pragma once
// The system window the GL screen lives in, for the window layer (platform/window): its input,
// place and pointer. Null while no screen is open. Main thread.
struct SDL_Window;

namespace gfx {
SDL_Window* gl_window();
} // namespace gfx
