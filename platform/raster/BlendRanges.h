#pragma once
// CBlendRanges: a layer's blend ranges. For each channel (0 grey, 1 red, 2 green, 3 blue) a
// range for this layer's pixel and one for the underlying pixel, each four values 0..255:
// black low, black high, white low, white high. A value below black low or above white high
// hides the layer there; between black low and black high and between white low and white
// high it fades in and out. Range index 2c is channel c of this layer, 2c + 1 the underlying.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/BlendPixel.h"

#include <array>

class CArchive;

class CBlendRanges {
public:
    struct Range {
        int blackLow = 0;
        int blackHigh = 0;
        int whiteLow = 255;
        int whiteHigh = 255;
        bool operator==(const Range&) const = default;
        // Values within 0..255 with each pair in order.
        bool IsValid() const;
        // How much of the layer shows for a value 0..255.
        float Weight(float value) const;
    };
    static constexpr int kChannels = 4;
    static constexpr int kRanges = 2 * kChannels;

    bool operator==(const CBlendRanges&) const = default;

    const Range& GetRange(int index) const { return m_ranges[size_t(index)]; }
    // False (nothing changed) for an index outside 0..7 or an invalid range.
    bool SetRange(int index, const Range& range);
    void Reset() { m_ranges = {}; }

    // True when any range differs from the full range (0, 0, 255, 255).
    bool IsActive() const;
    // How much of the source shows over the target: the product of every channel's weights.
    float Weight(const BlendPixel& source, const BlendPixel& target, CBlendPixelFormat::Model model) const;

    // Archive form: eight ranges of four int32; a value out of range or out of order is refused.
    void Serialize(CArchive& ar);
    // Property form: one item per range with "BlackLow", "BlackHigh", "WhiteLow", "WhiteHigh".
    bool GetProperties(IClassProperty& list) const;
    bool SetProperties(IClassProperty& list);

private:
    std::array<Range, kRanges> m_ranges{};
};
