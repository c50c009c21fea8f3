#pragma once
// DCRAWOptions: how a camera raw file is developed, as LibRaw takes it.
namespace DCRAW {
enum class WhiteBalance { Camera, Auto };
// LibRaw's output colour spaces, numbered as it numbers them.
enum class ColourSpace { Raw = 0, SRGB = 1, AdobeRGB = 2, WideGamut = 3, ProPhoto = 4, XYZ = 5 };
// What happens to clipped highlights: clipped to white, left unclipped, blended, or rebuilt
// (3 to 9, more rebuilding the higher).
enum Highlights { kClip = 0, kUnclip = 1, kBlend = 2, kRebuildLeast = 3, kRebuildMost = 9 };
} // namespace DCRAW

struct DCRAWOptions {
    // 8 or 16.
    int bitsPerChannel = 16;
    DCRAW::WhiteBalance whiteBalance = DCRAW::WhiteBalance::Camera;
    DCRAW::ColourSpace colourSpace = DCRAW::ColourSpace::SRGB;
    // Half the width and height, each pixel one mosaic cell (much faster).
    bool halfSize = false;
    int highlightMode = DCRAW::kClip;
};
