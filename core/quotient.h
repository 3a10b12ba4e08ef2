#pragma once
// a / b rounded as the division rounds it, for vector loops where a division costs several
// fused multiply-adds. Any thread.
//
// With by_b = 1 / b (rounded), q = a x by_b is within an ulp of a / b, its remainder a - q x b is
// exact under a fused multiply-add, and q + remainder x by_b rounded once is a / b rounded
// (Markstein's correction), for every a and b whose quotient and remainder neither overflow
// nor fall under the normal range (never for levels, steps and times). Tests check it over
// every significand for the divisors the engines use.
template <bool fused>
[[gnu::always_inline]] inline float quotient(float a, float b, float by_b) {
    if constexpr (fused) {
        const float q = a * by_b;
        return __builtin_fmaf(__builtin_fmaf(-q, b, a), by_b, q);
    } else {
        return a / b;
    }
}

// The loop builds a machine can run: AVX-512 and AVX2 each with FMA (where `quotient<true>`
// is cheap), or plain x86-64. Chosen once, at the first call (no resolver at load: those run
// before ThreadSanitizer's runtime).
enum class FusedBuild { plain, avx2, avx512 };
inline FusedBuild fused_build() {
    static const FusedBuild b = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
            __builtin_cpu_supports("fma"))
            return FusedBuild::avx512;
        if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return FusedBuild::avx2;
        return FusedBuild::plain;
    }();
    return b;
}
#define OLUX_TARGET_AVX512_FMA __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq,avx2,fma")))
#define OLUX_TARGET_AVX2_FMA __attribute__((target("avx2,fma")))
