// The camera's module (platform/video/camera_module), loaded at the first open: beside the
// program, or where the build put it.
#include "platform/video/camera.h"

#include <string>
#include <unistd.h>

#include "platform/dl/dynlib.h"

namespace video {
namespace {

using OpenFn = Camera* (*)();

std::string beside_the_program(const char* name) {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return name;
    std::string path(exe, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

// Loaded once and kept: the cameras it made use its code until the program ends.
OpenFn camera_opener() {
    static const OpenFn open = [] {
        DynLib lib = dynlib_open(beside_the_program(CAMERA_MODULE_NAME).c_str());
#ifdef OMBRELUX_CAMERA_MODULE
        if (!lib) lib = dynlib_open(OMBRELUX_CAMERA_MODULE); // the build tree's tests
#endif
        return lib ? reinterpret_cast<OpenFn>(dynlib_symbol(lib, "ombrelux_camera_open")) : nullptr;
    }();
    return open;
}

} // namespace

std::unique_ptr<Camera> open_camera() {
    const OpenFn open = camera_opener();
    return std::unique_ptr<Camera>(open ? open() : nullptr);
}

} // namespace video
