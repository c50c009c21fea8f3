#pragma once
// Paint Shop Pro files written byte by byte for the tests, block by block as the format lays
// them out: header, general image attributes, any other blocks, the layer bank (layer
// information, adjustment data, channel counts, channels) and a picture tube block.
#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PSPTest {

enum { kNone = 0, kRLE = 1, kZLib = 2 };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Channel {
    int bitmapType = 0;  // 0 image, 1 transparency, 2 user mask, 7 adjustment layer mask
    int channelType = 1; // 0 composite, 1 red, 2 green, 3 blue
    std::vector<BYTE> samples;
    // When set, written as the channel's data in place of the samples compressed.
    std::optional<std::vector<BYTE>> stored{};
};

struct Layer {
    std::string name = "Raster 1";
    int type = 1; // 1 raster, 2 floating selection, 3 vector, 4 adjustment
    Rect image{0, 0, 4, 3};
    Rect saved{0, 0, 4, 3};
    int opacity = 255;
    int blend = 0;
    int flags = 1; // bit 0 visible, bit 1 mask
    Rect mask{};
    Rect savedMask{};
    std::vector<std::array<BYTE, 4>> blendRanges{}; // written with a count of 8 when given
    int bitmapCount = 1;
    std::vector<Channel> channels{};
    int adjustmentType = 0; // written as an adjustment sub-block when not 0
    std::vector<BYTE> adjustmentData{};
};

struct Tube {
    std::uint32_t step = 0, cellsAcross = 1, cellsDown = 1, selectionMode = 0;
};

struct File {
    std::string signature = "Paint Shop Pro Image File\n\x1a";
    int major = 5;
    int width = 4, height = 3;
    double resolution = 72.0;
    int unit = 1;
    int compression = kNone;
    int depth = 24;
    int contents = 1;
    std::vector<std::pair<int, std::vector<BYTE>>> otherBlocks{}; // between the attributes and the bank
    std::vector<Layer> layers{};
    std::optional<Tube> tube{};
};

std::vector<BYTE> Write(const File& file);
// A small file of every kind the reader takes: a raster layer with a mask and a
// transparency channel, a levels adjustment layer, a picture tube block; in the compression.
File SampleFile(int compression);
// Red, green and blue channels of one value each.
std::vector<Channel> SolidRGB(int pixels, BYTE red, BYTE green, BYTE blue);
// Little-endian fields of an adjustment's data: 32-bit integers at their offsets.
std::vector<BYTE> AdjustmentData(std::size_t size, const std::vector<std::pair<std::size_t, std::int32_t>>& fields);
void Put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value);
void PutDouble(std::vector<BYTE>& bytes, std::size_t at, double value);

} // namespace PSPTest
