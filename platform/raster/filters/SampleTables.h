#pragma once
// CSampleTables: what a point map that changes each colour channel by that channel's own value
// gives every sample value of one depth, worked out once, so that a bitmap is mapped by table
// look-ups in its own samples. The tables round as the float pictures do (FloatPicture.h), so
// the result is the one the map gives through them: grey takes the Rec. 601 luma of the three
// mapped channels, alpha stays.
#include "platform/kernel/BaseBitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CSampleTables {
public:
    CSampleTables() = default;
    // map gets red, green, blue and alpha (0 to 1) and changes the colour channels in place,
    // each by its own value alone; maxValue is 255 or 65535.
    CSampleTables(const std::function<void(float* rgba)>& map, std::uint16_t maxValue);

    // True for the colour orders tables map: RGB, BGR and grey.
    static bool MapsColourOrder(const Kernel::CBaseBitmap& bitmap);
    // Maps the rectangle of input into output (the same layout, of the tables' depth; they may
    // be one bitmap).
    void Map(const Kernel::CBaseBitmap& input, Kernel::CBaseBitmap& output, const CRect& rect) const;

private:
    std::uint16_t m_maxValue = 0;
    std::array<std::vector<std::uint16_t>, 3> m_colour; // red, green, blue
    std::vector<std::uint16_t> m_grey;
    std::vector<std::uint16_t> m_same; // alpha
    // The same tables in bytes when maxValue is 255, read by the 8-bit loop.
    std::array<std::array<BYTE, 256>, 3> m_colour8{};
    std::array<BYTE, 256> m_grey8{}, m_same8{};
};
