// Pixel loops come in two builds: one for the baseline instruction set, whose 16-byte vectors every
// x86-64 processor has, and one compiled for AVX2, whose 32-byte vectors and byte shuffles copy a
// row in half the steps. The masked copy has a third, for AVX-512 with byte masks: it stores only
// the bytes that change, 64 at a time, without reading the destination first. The processor is
// asked once which build it can run.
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

// The AVX-512 build only on 64-bit targets that have the AVX2 build: Windows stays out, as its
// compilers keep 64-byte stack alignment no better than 32-byte.
#if VESTARO_WIDE_VECTORS && defined(__x86_64__)
#define VESTARO_WIDEST_VECTORS 1
#define VESTARO_TARGET_WIDEST __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#else
#define VESTARO_WIDEST_VECTORS 0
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

// Set, tests run the AVX2 build on a processor that could run the AVX-512 one.
inline bool& widestVectorsBarred() {
    static bool barred = false;
    return barred;
}

// Whether the AVX-512 build may run on this processor.
inline bool widestVectorsAvailable() {
#if VESTARO_WIDEST_VECTORS
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
               __builtin_cpu_supports("avx512vl") != 0;
    }();
    return available && wideVectorsAvailable() && !widestVectorsBarred();
#else
    return false;
#endif
}

}  // namespace vestaro
