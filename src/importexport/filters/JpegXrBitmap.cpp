#include "src/importexport/filters/JpegXrBitmap.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/AllocationCap.h"
#include "src/importexport/filters/JpegXrCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
std::uint32_t LittleEndian(const BYTE* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}
} // namespace

namespace {

// The container's first directory: "II", 0xBC, the version, its offset, then entries of tag,
// type, count and value. Calls visit with each entry; false when the bytes are no container.
template <class Visit>
bool VisitJpegXrDirectory(const BYTE* data, std::size_t size, Visit visit)
{
    if (!data || size < 8 || data[0] != 'I' || data[1] != 'I' || data[2] != 0xBC || data[3] > 1) return false;
    const std::uint64_t directory = LittleEndian(data + 4, 4);
    if (directory > size - 2) return false;
    const std::uint64_t count = LittleEndian(data + directory, 2);
    if (count > (size - directory - 2) / 12) return false;
    for (std::uint64_t i = 0; i < count; ++i) visit(data + directory + 2 + i * 12);
    return true;
}

} // namespace

bool GetJpegXrSize(const BYTE* data, std::size_t size, int& width, int& height)
{
    // The picture's width and height are tags 0xBC80 and 0xBC81.
    constexpr std::uint32_t kWidthTag = 0xBC80, kHeightTag = 0xBC81;
    std::int64_t found[2] = {0, 0};
    const bool container = VisitJpegXrDirectory(data, size, [&](const BYTE* entry) {
        const std::uint32_t tag = LittleEndian(entry, 2), type = LittleEndian(entry + 2, 2);
        if (tag != kWidthTag && tag != kHeightTag) return;
        // Short, long or byte values; all fit in the entry.
        const std::int64_t value = type == 3 ? LittleEndian(entry + 8, 2) : type == 1 ? entry[8] : LittleEndian(entry + 8, 4);
        found[tag == kWidthTag ? 0 : 1] = value;
    });
    if (!container || !OndixIMG::ImportLib::IsAcceptableSize(found[0], found[1])) return false;
    width = int(found[0]);
    height = int(found[1]);
    return true;
}

bool GetJpegXrFormatByte(const BYTE* data, std::size_t size, std::uint8_t& lastByte)
{
    // Tag 0xBC01 holds the pixel format's 16 bytes at the offset its value gives.
    constexpr std::uint32_t kPixelFormatTag = 0xBC01;
    bool found = false;
    const bool container = VisitJpegXrDirectory(data, size, [&](const BYTE* entry) {
        if (LittleEndian(entry, 2) != kPixelFormatTag || LittleEndian(entry + 4, 4) != 16) return;
        const std::uint64_t offset = LittleEndian(entry + 8, 4);
        if (offset + 16 > size) return;
        lastByte = data[offset + 15];
        found = true;
    });
    return container && found;
}

bool ReadJpegXrFromMemory(const BYTE* data, std::size_t size, LockedBitmap& target, JpegXrReadFlags flags)
{
    // The size the container claims is weighed before a decoding child starts: the data must
    // be able to code it, and the decode's memory must pass the allocation cap.
    int width = 0, height = 0;
    if (!GetJpegXrSize(data, size, width, height) || !JpegXrDataCanHold(width, height, size) ||
        !Kernel::AllocationCap::Permits(JpegXrDecodeBytes(width, height)))
        return false;
    JpegXrPixels pixels;
    // A floating-point picture is read only into float planes.
    if (!DecodeJpegXr(data, size, OndixIMG::ImportLib::IsAcceptableSize, pixels, kJpegXrTimeLimit, flags.forceColour) ||
        pixels.floating)
        return false;
    if (pixels.grey || pixels.sixteenBit) {
        // Grey (widened to grey and opaque alpha with the flag) and 16-bit red, green, blue
        // and alpha go in as samples.
        const OndixIMG::SampleLayout layout{pixels.grey ? (flags.alpha ? 2 : 1) : 4, pixels.sixteenBit ? 16 : 8};
        if (!OndixIMG::CreateForSamples(target, pixels.width, pixels.height, layout)) return false;
        const std::size_t sampleBytes = pixels.sixteenBit ? 2 : 1;
        std::vector<BYTE> samples(layout.RowBytes(pixels.width), 0xFF);
        for (int y = 0; y < pixels.height; ++y) {
            const BYTE* row = pixels.rows.data() + std::size_t(y) * pixels.RowBytes();
            if (layout.channels == 2)
                for (int x = 0; x < pixels.width; ++x)
                    std::copy_n(row + std::size_t(x) * sampleBytes, sampleBytes, &samples[std::size_t(x) * 2 * sampleBytes]);
            else
                std::copy_n(row, pixels.RowBytes(), samples.data());
            OndixIMG::StoreSamples(target, y, samples.data(), layout);
        }
    } else {
        const int bitsPerPixel = pixels.Channels() * 8;
        if (!target.Create(pixels.width, pixels.height, bitsPerPixel, Kernel::ColourOrder::BGR, 0)) return false;
        for (int y = 0; y < pixels.height; ++y)
            std::copy_n(pixels.rows.data() + std::size_t(y) * pixels.RowBytes(), pixels.RowBytes(), target.GetRow(y));
    }
    target.SetResolution(int(std::lround(pixels.xResolution)), int(std::lround(pixels.yResolution)));
    return true;
}
