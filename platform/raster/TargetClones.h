#pragma once
// Marks a function to be compiled for several instruction sets, the best one chosen when the
// program loads. Under ThreadSanitizer the choice would run before the sanitizer's runtime is
// ready and crash the program at start, so such builds keep the default version only.
#if defined(__SANITIZE_THREAD__)
#define ONDIX_TARGET_CLONES(...)
#else
#define ONDIX_TARGET_CLONES(...) [[gnu::target_clones(__VA_ARGS__)]]
#endif

// Set by a test so that the kernels which ask the two functions below take their plain versions
// where the processor would run wider ones: both are then tested on one machine.
inline bool plainKernelsOnly = false;

// Whether the processor runs code built for x86-64-v4 (64-byte vectors) or x86-64-v3 (AVX2): for
// kernels whose versions are functions marked [[gnu::target]] and chosen at run time.
inline bool RunsX86_64V4()
{
    static const bool runs = __builtin_cpu_supports("x86-64-v4");
    return runs && !plainKernelsOnly;
}
// Whether it runs x86-64-v4 code with AVX-512 VBMI's byte permutes (vpermi2b) as well.
inline bool RunsX86_64V4Vbmi()
{
    static const bool runs = __builtin_cpu_supports("x86-64-v4") && __builtin_cpu_supports("avx512vbmi");
    return runs && !plainKernelsOnly;
}
inline bool RunsX86_64V3()
{
    static const bool runs = __builtin_cpu_supports("x86-64-v3");
    return runs && !plainKernelsOnly;
}
