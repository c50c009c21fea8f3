#pragma once
// Paint Shop Pro image files as the filter manager sees them: the file header and the block
// walk that finds the general image attributes, for the file's size and depth. The layers
// are read by the program's own filter; no flat picture is decoded here.
#include "platform/gdi/filters/ImportLib.h"

#include <cstddef>
#include <cstdint>

namespace OndixIMG::LibPSP {

constexpr char kSignature[] = "Paint Shop Pro Image File";
constexpr std::size_t kSignatureLength = sizeof(kSignature) - 1;
constexpr std::size_t kHeaderSize = 36;      // signature text (32), major and minor version
constexpr std::size_t kBlockHeaderSize = 10; // signature (4), id (16), length (32)
constexpr std::size_t kAttributesSize = 46;
// Layered files start at this major version.
constexpr int kFirstLayeredVersion = 4;
constexpr int kAttributesBlock = 0;

// Little-endian fields.
inline std::uint32_t LE(const BYTE* p, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
}

// True when the bytes start with a file header bearing the signature; the major version
// is stored then.
bool ReadHeader(const BYTE* data, std::size_t size, int& majorVersion);
// The width, height and depth (bits per pixel) of the general image attributes; false for
// another format, a major version below kFirstLayeredVersion or no attributes block.
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header);

} // namespace OndixIMG::LibPSP
