/*
 * Finds a picture's size and depth by walking the blocks behind the file header; ReadHeader must
 * succeed first, as its size check lets the walk start at kHeaderSize.
 */
#include "platform/gdi/filters/LibPSP.h"

#include <cstring>

namespace OndixIMG::LibPSP {

bool ReadHeader(const BYTE* data, std::size_t size, int& majorVersion)
{
    if (size < kHeaderSize || std::memcmp(data, kSignature, kSignatureLength) != 0) return false;
    majorVersion = int(LE(data + 32, 2));
    return true;
}

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    int major = 0;
    if (!ReadHeader(data, size, major) || major < kFirstLayeredVersion) return false;
    bool found = false;
    // Each block takes at least its header, so the walk ends.
    for (std::size_t at = kHeaderSize; size - at >= kBlockHeaderSize;) {
        const int id = int(LE(data + at + 4, 2));
        const std::uint64_t length = LE(data + at + 6, 4);
        at += kBlockHeaderSize;
        // Comparing with the bytes left keeps at within size, so size - at cannot wrap; a cut-off
        // block ends the walk but keeps an earlier find.
        if (length > size - at) break;
        if (id == kAttributesBlock && length >= kAttributesSize) {
            header.width = int(LE(data + at + 4, 4));
            header.height = int(LE(data + at + 8, 4));
            header.bitsPerPixel = int(LE(data + at + 23, 2));
            // Sizes from 2^31 up have turned negative as int and fail here.
            found = header.width > 0 && header.height > 0;
        }
        at += std::size_t(length);
    }
    return found;
}

} // namespace OndixIMG::LibPSP
