#pragma once
// A hot loop built for AVX-512 and AVX2 as well as the baseline, the machine's own chosen when
// the program loads. Not under ThreadSanitizer: that choice runs before its runtime is up, and
// the instrumented chooser crashes the program at load.
#if defined(__SANITIZE_THREAD__)
#define OLUX_VECTOR_CLONES
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OLUX_VECTOR_CLONES
#endif
#endif
#ifndef OLUX_VECTOR_CLONES
#define OLUX_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
