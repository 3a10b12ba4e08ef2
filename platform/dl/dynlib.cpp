/*
 * Wraps dlopen, dlsym and dlclose; a failed load or lookup copies dlerror's text into a per-thread
 * buffer, so dynlib_error must be asked on the thread that failed.
 */
#include "platform/dl/dynlib.h"

#include <cstdio>
#include <dlfcn.h>

namespace {
// dlerror's text lives only until the next dl call: keep a copy.
thread_local char last_error[256] = "";
void keep_error() {
    const char* e = dlerror();
    snprintf(last_error, sizeof last_error, "%s", e ? e : "");
}
} // namespace

DynLib dynlib_open(const char* name) {
    if (!name || !name[0]) return nullptr;
    DynLib lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!lib) keep_error();
    return lib;
}

void* dynlib_symbol(DynLib lib, const char* symbol) {
    if (!lib) return nullptr;
    // Clears an error left by an earlier dl call, so the text kept below belongs to this lookup.
    dlerror();
    void* s = dlsym(lib, symbol);
    if (!s) keep_error();
    return s;
}

void dynlib_close(DynLib lib) {
    if (lib) dlclose(lib);
}

const char* dynlib_error() { return last_error; }
