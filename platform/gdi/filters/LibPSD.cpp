#include "platform/gdi/filters/LibPSD.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/PackBits.h"
#include "platform/common/ResString.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace OndixIMG::LibPSD {

namespace {
constexpr int kGreyscale = 1;
constexpr int kRGB = 3;
constexpr int kRaw = 0;
constexpr int kRLE = 1;
constexpr std::size_t kHeaderBytes = 26;

struct Merged {
    int width = 0, height = 0, depth = 0, channels = 0, colourChannels = 0;
    int compression = 0;
    double resolution = 0;
    std::size_t data = 0; // where the planes (or the RLE counts) start
};

std::uint32_t BE(const BYTE* p, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | p[i];
    return value;
}

void NoteUnsupported(UINT id) { ImportLib::NoteFailure(OCResString(id, CodecStrings::Module()).str()); }

// The sections before the merged data walked by their lengths.
bool Parse(const BYTE* data, std::size_t size, Merged& m)
{
    if (size < kHeaderBytes || std::memcmp(data, "8BPS", 4) != 0 || BE(data + 4, 2) != 1) return false;
    m.channels = int(BE(data + 12, 2));
    m.height = int(BE(data + 14, 4));
    m.width = int(BE(data + 18, 4));
    m.depth = int(BE(data + 22, 2));
    const int mode = int(BE(data + 24, 2));
    if (m.depth != 8 && m.depth != 16) {
        NoteUnsupported(CodecStrings::IDS_PSD_DEPTH);
        return false;
    }
    m.colourChannels = mode == kRGB ? 3 : mode == kGreyscale ? 1 : 0;
    if (m.colourChannels == 0) {
        NoteUnsupported(CodecStrings::IDS_PSD_COLOUR_MODE);
        return false;
    }
    if (m.channels < m.colourChannels || m.channels > 56 || m.width < 1 || m.height < 1 || m.width > kMaxSide ||
        m.height > kMaxSide || !ImportLib::IsAcceptableSize(m.width, m.height))
        return false;
    std::size_t pos = kHeaderBytes;
    for (int section = 0; section < 3; ++section) {
        if (size - pos < 4) return false;
        const std::uint64_t length = BE(data + pos, 4);
        if (length > size - pos - 4) return false;
        if (section == 1) {
            // The resolution resource, when there is one.
            for (std::size_t r = pos + 4; r + 12 <= pos + 4 + length;) {
                const std::uint32_t id = BE(data + r + 4, 2);
                const std::size_t nameBytes = (std::size_t(data[r + 6]) + 2) & ~std::size_t(1);
                if (r + 6 + nameBytes + 4 > pos + 4 + length) break;
                const std::uint64_t blockSize = BE(data + r + 6 + nameBytes, 4);
                const std::size_t start = r + 6 + nameBytes + 4;
                if (blockSize > pos + 4 + length - start) break;
                if (id == 1005 && blockSize >= 4) m.resolution = BE(data + start, 4) / 65536.0;
                r = start + std::size_t((blockSize + 1) & ~std::uint64_t(1));
            }
        }
        pos += 4 + std::size_t(length);
    }
    if (size - pos < 2) return false;
    m.compression = int(BE(data + pos, 2));
    if (m.compression != kRaw && m.compression != kRLE) {
        NoteUnsupported(CodecStrings::IDS_PSD_COMPRESSION);
        return false;
    }
    m.data = pos + 2;
    // The colour planes must fit what is left: raw bytes, or the row counts and PackBits' best.
    const std::uint64_t rowBytes = std::uint64_t(m.width) * std::uint64_t(m.depth / 8);
    const std::uint64_t fewest = m.compression == kRaw ? rowBytes * std::uint64_t(m.height) * std::uint64_t(m.colourChannels)
                                                       : std::uint64_t(m.channels) * std::uint64_t(m.height) * 2 +
                                                             std::uint64_t(m.colourChannels) * std::uint64_t(m.height) * 2 *
                                                                 ((rowBytes + 127) / 128);
    if (fewest > size - m.data) {
        ImportLib::NoteFailure(OCResString(ImportLib::IDS_FAILURE_DAMAGED, CodecStrings::Module()).str());
        return false;
    }
    return true;
}
} // namespace

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    Merged m;
    if (!Parse(data, size, m)) return false;
    header.width = header.canvasWidth = m.width;
    header.height = header.canvasHeight = m.height;
    header.bitsPerPixel = m.colourChannels * m.depth;
    header.colourOrder = m.colourChannels == 1 ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    header.xResolution = header.yResolution = m.resolution;
    return true;
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions&)
{
    Merged m;
    if (!Parse(data, size, m)) return false;
    const SampleLayout layout{m.colourChannels, m.depth};
    if (!CreateForSamples(target, m.width, m.height, layout)) return false;
    const std::size_t sampleBytes = std::size_t(m.depth / 8);
    const std::size_t rowBytes = std::size_t(m.width) * sampleBytes;
    const std::size_t rows = std::size_t(m.height);
    // Row y of plane c starts at starts[c * height + y].
    std::vector<std::size_t> starts(std::size_t(m.colourChannels) * rows);
    std::vector<std::size_t> lengths(starts.size(), rowBytes);
    std::size_t pos = m.data + (m.compression == kRLE ? std::size_t(m.channels) * rows * 2 : 0);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (m.compression == kRLE) lengths[i] = BE(data + m.data + i * 2, 2);
        starts[i] = pos;
        pos += lengths[i];
    }
    if (pos > size) return false;
    std::vector<BYTE> plane(rowBytes), samples(layout.RowBytes(m.width));
    for (std::size_t y = 0; y < rows; ++y) {
        for (int c = 0; c < m.colourChannels; ++c) {
            const std::size_t i = std::size_t(c) * rows + y;
            if (m.compression == kRLE) {
                std::fill(plane.begin(), plane.end(), 0);
                PackBitsDecode(data + starts[i], lengths[i], plane.data(), rowBytes);
            } else {
                std::memcpy(plane.data(), data + starts[i], rowBytes);
            }
            for (std::size_t x = 0; x < std::size_t(m.width); ++x) {
                BYTE* sample = &samples[(x * std::size_t(m.colourChannels) + std::size_t(c)) * sampleBytes];
                if (sampleBytes == 1) {
                    sample[0] = plane[x];
                } else {
                    const std::uint16_t value = std::uint16_t(plane[x * 2] << 8 | plane[x * 2 + 1]);
                    std::memcpy(sample, &value, 2);
                }
            }
        }
        StoreSamples(target, int(y), samples.data(), layout);
    }
    return true;
}

} // namespace OndixIMG::LibPSD
