#pragma once
// The three PNG decoders behind Png::Decode, tried in turn: libdeflate's, which inflates the
// whole image data at once into the picture's own block and serves the plain layouts (not
// interlaced, no palette or transparency key, 8 or 16 bits); libspng, which serves every
// common layout; and libpng, which reads what libspng refuses. Each decodes into a
// block of its own so that damaged data leaves the caller's bitmap alone, and each allocates
// under the allocation cap.
#include "platform/kernel/PixelBlock.h"

#include <cstddef>
#include <cstdint>

namespace OndixGDI::Png {

struct DecodedPicture {
    Kernel::CPixelBlock block;
    int order = 0;
};

// Largest side either decoder accepts, largest ancillary chunk it keeps and how many.
inline constexpr std::uint32_t kMaxSide = 1u << 20;
inline constexpr std::size_t kMaxChunkBytes = 16u << 20;
inline constexpr std::uint32_t kMaxCachedChunks = 1000;

// The colour order and depth both decoders give samples of this kind: colour pictures take the
// target's order when it is RGB or BGR and BGR otherwise; grey ones Grey (or the target's RGB
// or BGR order), grey with alpha GreyAlpha. False when no bitmap layout holds them.
bool DecodedLayout(bool colour, bool alpha, int bitDepth, int targetOrder, int& order, int& bitsPerPixel);

// Allocates the picture's rows; false when the size is above the block limit or the cap.
bool AllocateDecoded(std::uint32_t width, std::uint32_t height, int bitsPerPixel, DecodedPicture& picture);

// False when the data is not of a layout it serves (8- or 16-bit, not interlaced, no palette or
// transparency key), or when anything in it is damaged.
bool DecodeWithLibdeflate(const std::uint8_t* data, std::size_t size, int targetOrder, DecodedPicture& picture);
// False when libspng cannot read the data (an error or a layout it does not give).
bool DecodeWithSpng(const std::uint8_t* data, std::size_t size, int targetOrder, DecodedPicture& picture);
// False for data that is not a valid PNG.
bool DecodeWithLibpng(const std::uint8_t* data, std::size_t size, int targetOrder, DecodedPicture& picture);

} // namespace OndixGDI::Png
