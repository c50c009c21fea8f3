#pragma once
// SampleCounts8: counts of the 8-bit samples at offsets kOffsets... of pixels, all offsets in one
// pass over the pixels. Each offset has a table for each of kLanes lanes of consecutive pixels,
// so that neighbouring equal values do not wait on one counter; the lanes are summed when read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

template <int kLanes, int... kOffsets>
class SampleCounts8 {
public:
    static constexpr int kCount = sizeof...(kOffsets);

    // Adds count pixels, stride bytes apart from pixel (kStride, when not 0, is the stride).
    template <std::size_t kStride = 0>
    void Add(const std::uint8_t* pixel, int count, std::size_t stride = kStride)
    {
        if constexpr (kStride != 0) stride = kStride;
        int x = 0;
        for (; x + kLanes <= count; x += kLanes, pixel += kLanes * stride)
            [&]<std::size_t... kLane>(std::index_sequence<kLane...>) {
                (AddPixel(pixel + kLane * stride, kLane, 1u), ...);
            }(std::make_index_sequence<kLanes>());
        for (; x < count; ++x, pixel += stride) AddPixel(pixel, 0, 1u);
    }

    // Takes the samples of one pixel added before off again.
    void TakeOff(const std::uint8_t* pixel) { AddPixel(pixel, 0, ~0u); }

    // How many samples at the index-th offset have the level.
    std::uint32_t Count(int index, int level) const
    {
        std::uint32_t sum = 0;
        for (int lane = 0; lane < kLanes; ++lane) sum += m_tables[std::size_t(index * kLanes + lane)][std::size_t(level)];
        return sum;
    }

private:
    static constexpr std::array<int, kCount> kOffsetList{kOffsets...};

    void AddPixel(const std::uint8_t* pixel, std::size_t lane, std::uint32_t one)
    {
        [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
            ((m_tables[kIndex * kLanes + lane][pixel[kOffsetList[kIndex]]] += one), ...);
        }(std::make_index_sequence<kCount>());
    }

    std::array<std::array<std::uint32_t, 256>, std::size_t(kCount * kLanes)> m_tables{};
};
