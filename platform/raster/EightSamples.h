#pragma once
// Eight samples at a time as a vector of floats: 8-bit samples widen and narrow through byte
// shuffles, which compile to single instructions where a direct conversion of a byte vector
// would go one byte at a time. For code built for several instruction sets (target_clones);
// vectors pass by reference so that the calling convention does not depend on them.
#include <cstdint>
#include <cstring>

namespace EightSamples {

using Floats = float __attribute__((vector_size(32)));
using Ints = int __attribute__((vector_size(32)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(16)));
using Longs2 = long long __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void Load(const std::uint8_t* p, Floats& v)
{
    long long bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const Longs2 low = {bytes, 0};
    const Words words = Words(
        __builtin_shuffle(Bytes16(low), Bytes16{}, Bytes16{0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16}));
    v = __builtin_convertvector(__builtin_convertvector(words, Ints), Floats);
}

// Samples of two bytes, in memory order.
[[gnu::always_inline]] inline void LoadWords(const std::uint8_t* p, Floats& v)
{
    Words words;
    std::memcpy(&words, p, sizeof words);
    v = __builtin_convertvector(__builtin_convertvector(words, Ints), Floats);
}

// v already rounded and within 0 … 255.
[[gnu::always_inline]] inline void Store(std::uint8_t* p, const Ints& v)
{
    const Words words = __builtin_convertvector(v, Words);
    const Bytes16 bytes = __builtin_shuffle(Bytes16(words), Bytes16{0, 2, 4, 6, 8, 10, 12, 14});
    std::memcpy(p, &bytes, 8);
}

// Sixteen samples, low's then high's, each already rounded and within 0 … 255.
[[gnu::always_inline]] inline void StoreSixteen(std::uint8_t* p, const Ints& low, const Ints& high)
{
    const Words lowWords = __builtin_convertvector(low, Words), highWords = __builtin_convertvector(high, Words);
    const Bytes16 bytes = __builtin_shuffle(Bytes16(lowWords), Bytes16(highWords),
                                            Bytes16{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30});
    std::memcpy(p, &bytes, sizeof bytes);
}

// v already rounded and within 0 … 65535.
[[gnu::always_inline]] inline void StoreWords(std::uint8_t* p, const Ints& v)
{
    const Words words = __builtin_convertvector(v, Words);
    std::memcpy(p, &words, sizeof words);
}

} // namespace EightSamples
