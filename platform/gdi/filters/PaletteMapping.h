#pragma once
// Mapping 8-bit RGBA pixels to the entries of a palette, each pixel to its nearest entry or
// with the error of each choice spread over the pixels not yet mapped (Floyd-Steinberg:
// 7/16 to the right, 3/16, 5/16 and 1/16 to the row below).
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace OndixIMG::Palette {

struct Colour {
    BYTE red = 0, green = 0, blue = 0;
};

// The entry of the palette nearest to a colour (squared distance). Colours are looked up by
// cells of 4 x 4 x 4 values, each cell answered with the entry nearest to its centre, found
// on its first use.
class CNearestEntry {
public:
    explicit CNearestEntry(const std::vector<Colour>& palette);
    int operator()(int red, int green, int blue);

private:
    const std::vector<Colour>& m_palette;
    std::vector<std::int16_t> m_cells;
};

// Which entry a colour (each sample 0 to 255) takes.
using NearestEntry = std::function<int(int red, int green, int blue)>;

// Writes indices (one per pixel, rows top to bottom) for the pixels of rgba not marked clear;
// the colours of the entries are palette's. With diffuse, each pixel's error is spread.
void MapPixels(const std::vector<BYTE>& rgba, const std::vector<bool>& clear, int width, int height,
               const std::vector<Colour>& palette, const NearestEntry& nearest, bool diffuse, std::vector<BYTE>& indices);

} // namespace OndixIMG::Palette
