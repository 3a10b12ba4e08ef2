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

// The functions between the two are vectorised with GCC's full cost model, which its default
// optimisation level does not try. Clang has no such option: its -O2 vectorises loops already.
#if defined(__clang__)
#define OLUX_VECTORISE_BEGIN
#define OLUX_VECTORISE_END
#else
#define OLUX_VECTORISE_BEGIN                                                                                 \
    _Pragma("GCC push_options") _Pragma("GCC optimize(\"tree-vectorize\", \"vect-cost-model=dynamic\")")
#define OLUX_VECTORISE_END _Pragma("GCC pop_options")
#endif
