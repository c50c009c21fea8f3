#pragma once
// Marks a function to be compiled for several instruction sets, the best one chosen when the
// program loads. Under ThreadSanitizer the choice would run before the sanitizer's runtime is
// ready and crash the program at start, so such builds keep the default version only.
#if defined(__SANITIZE_THREAD__)
#define ONDIX_TARGET_CLONES(...)
#else
#define ONDIX_TARGET_CLONES(...) [[gnu::target_clones(__VA_ARGS__)]]
#endif
