// Pixel loops come in two builds: one for the baseline instruction set, whose 16-byte vectors every
// x86-64 processor has, and one compiled for AVX2, whose 32-byte vectors and byte shuffles copy a
// row in half the steps. The processor is asked once which build it can run.
#pragma once

// 64-bit Windows is left out: its compilers cannot keep the 32-byte stack alignment that spilled
// AVX registers need there.
#if (defined(__GNUC__) || defined(__clang__)) && \
    ((defined(__x86_64__) && !defined(_WIN32)) || defined(__i386__))
#define VESTARO_WIDE_VECTORS 1
#define VESTARO_TARGET_WIDE __attribute__((target("avx2")))
#else
#define VESTARO_WIDE_VECTORS 0
#endif

// The loop bodies are inlined into each build, so each is compiled for that build's target.
#if defined(__GNUC__) || defined(__clang__)
#define VESTARO_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define VESTARO_ALWAYS_INLINE inline
#endif

namespace vestaro {

// Set, tests run the baseline build on a processor that could run the wide one.
inline bool& baselineVectorsForced() {
    static bool forced = false;
    return forced;
}

// Whether the wide build may run on this processor.
inline bool wideVectorsAvailable() {
#if VESTARO_WIDE_VECTORS
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available && !baselineVectorsForced();
#else
    return false;
#endif
}

}  // namespace vestaro
