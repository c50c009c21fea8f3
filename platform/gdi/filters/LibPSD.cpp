/*
 * Reads the merged picture of a PSD file, the flat image stored after its sections, into a bitmap.
 * Parse checks the header, walks the three length-prefixed sections and fills a Merged with sizes
 * and offsets into the caller's bytes. GetInfo needs nothing more. Load goes on to ReadPlanes,
 * which unpacks one plane per colour channel, and then has PixelOf combine the planes pixel by
 * pixel into grey or colour rows. Parse must succeed first, and the same data must be passed on,
 * since the later steps rely on its checks and offsets.
 */
#include "platform/gdi/filters/LibPSD.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/PSDPlanes.h"
#include "platform/gdi/filters/PackBits.h"
#include "platform/common/ResString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace OndixIMG::LibPSD {

namespace {
constexpr int kGreyscale = 1;
constexpr int kIndexed = 2;
constexpr int kRGB = 3;
constexpr int kCMYK = 4;
constexpr int kLab = 9;
constexpr std::size_t kHeaderBytes = 26;
constexpr std::size_t kPaletteBytes = 768;

// What Parse learns about the file. The two offsets count from the start of the file data, and
// palette stays 0 unless the mode is indexed.
struct Merged {
    int width = 0, height = 0, depth = 0, channels = 0, mode = 0;
    int planes = 0;        // the planes read: the mode's channels
    int outChannels = 0;   // 1 grey, 3 colour
    int compression = 0;
    double resolution = 0;
    std::size_t palette = 0; // where an indexed file's colour table starts
    std::size_t data = 0;    // where the planes (or the RLE counts) start
};

// Big-endian number of up to four bytes. It checks no bounds, so callers first make sure that size
// bytes are there.
std::uint32_t BE(const BYTE* p, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | p[i];
    return value;
}

void NoteUnsupported(UINT id) { ImportLib::NoteFailure(OCResString(id, CodecStrings::Module()).str()); }

// The planes a colour mode's picture takes, and the channels it gives; 0 for a mode not read.
int PlanesOfMode(int mode)
{
    // Channels beyond these planes are left out of the picture: an RGB file with 5 channels still
    // gives 3 planes.
    switch (mode) {
    case kGreyscale:
    case kIndexed: return 1;
    case kRGB:
    case kLab: return 3;
    case kCMYK: return 4;
    default: return 0;
    }
}

// The sections before the merged data walked by their lengths.
bool Parse(const BYTE* data, std::size_t size, Merged& m)
{
    if (size < kHeaderBytes || std::memcmp(data, "8BPS", 4) != 0 || BE(data + 4, 2) != 1) return false;
    // A width or height of 2^31 or more turns negative here and is refused by the check for values
    // below 1.
    m.channels = int(BE(data + 12, 2));
    m.height = int(BE(data + 14, 4));
    m.width = int(BE(data + 18, 4));
    m.depth = int(BE(data + 22, 2));
    m.mode = int(BE(data + 24, 2));
    // Palette indices are single bytes, so an indexed file is accepted at 8 bits only.
    if ((m.depth != 8 && m.depth != 16) || (m.mode == kIndexed && m.depth != 8)) {
        NoteUnsupported(CodecStrings::IDS_PSD_DEPTH);
        return false;
    }
    m.planes = PlanesOfMode(m.mode);
    if (m.planes == 0) {
        NoteUnsupported(CodecStrings::IDS_PSD_COLOUR_MODE);
        return false;
    }
    m.outChannels = m.mode == kGreyscale ? 1 : 3;
    if (m.channels < m.planes || m.channels > 56 || m.width < 1 || m.height < 1 || m.width > kMaxSide ||
        m.height > kMaxSide || !ImportLib::IsAcceptableSize(m.width, m.height))
        return false;
    std::size_t pos = kHeaderBytes;
    // pos never passes size: each length is checked against what is left before it is added. That
    // keeps the unsigned size - pos from wrapping round.
    for (int section = 0; section < 3; ++section) {
        if (size - pos < 4) return false;
        const std::uint64_t length = BE(data + pos, 4);
        if (length > size - pos - 4) return false;
        // The first section holds the colour table, which PixelOf later reads without a check of
        // its own, so its 768 bytes are required here.
        if (section == 0 && m.mode == kIndexed) {
            if (length < kPaletteBytes) return false;
            m.palette = pos + 4;
        }
        if (section == 1) {
            // The resolution resource, when there is one.
            for (std::size_t r = pos + 4; r + 12 <= pos + 4 + length;) {
                const std::uint32_t id = BE(data + r + 4, 2);
                // The name is a length byte and its text, padded together to an even count: a
                // length of 0 takes 2 bytes, 3 takes 4 and 4 takes 6.
                const std::size_t nameBytes = (std::size_t(data[r + 6]) + 2) & ~std::size_t(1);
                if (r + 6 + nameBytes + 4 > pos + 4 + length) break;
                const std::uint64_t blockSize = BE(data + r + 6 + nameBytes, 4);
                const std::size_t start = r + 6 + nameBytes + 4;
                if (blockSize > pos + 4 + length - start) break;
                // The resolution is 16.16 fixed point: 0x00480000 / 65536 gives 72.
                if (id == 1005 && blockSize >= 4) m.resolution = BE(data + start, 4) / 65536.0;
                // Blocks are padded to an even size, so one of 5 bytes moves on by 6. Without this
                // the next block would be read one byte early.
                r = start + std::size_t((blockSize + 1) & ~std::uint64_t(1));
            }
        }
        pos += 4 + std::size_t(length);
    }
    if (size - pos < 2) return false;
    m.compression = int(BE(data + pos, 2));
    if (!PSDPlanes::IsKnown(m.compression)) {
        NoteUnsupported(CodecStrings::IDS_PSD_COMPRESSION);
        return false;
    }
    m.data = pos + 2;
    // The planes must fit what is left: their bytes, row counts or deflate's best.
    const std::uint64_t rowBytes = std::uint64_t(m.width) * std::uint64_t(m.depth / 8);
    const std::uint64_t rows = std::uint64_t(m.height);
    const std::uint64_t planes = std::uint64_t(m.planes);
    // Smallest size the data can have, checked before ReadPlanes allocates the planes. RLE needs a
    // 2-byte count for each row of every channel, and at least 2 bytes per 128 bytes of a row: a
    // row of 300 bytes takes 3 runs, so 6 bytes. Passing this also means that the whole table of
    // counts lies within the file.
    const std::uint64_t fewest =
        m.compression == PSDPlanes::kRaw   ? rowBytes * rows * planes
        : m.compression == PSDPlanes::kRLE ? std::uint64_t(m.channels) * rows * 2 + planes * rows * 2 * ((rowBytes + 127) / 128)
                                           : PSDPlanes::FewestBytes(rowBytes * planes, rows);
    if (fewest > size - m.data) {
        ImportLib::NoteFailure(OCResString(ImportLib::IDS_FAILURE_DAMAGED, CodecStrings::Module()).str());
        return false;
    }
    return true;
}

// The mode's planes, one after the other, as big-endian samples.
bool ReadPlanes(const BYTE* data, std::size_t size, const Merged& m, std::vector<BYTE>& planes)
{
    const std::size_t rowBytes = std::size_t(m.width) * std::size_t(m.depth / 8);
    const std::size_t rows = std::size_t(m.height) * std::size_t(m.planes);
    planes.assign(rowBytes * rows, 0);
    // Both zip kinds inflate the same way; the predicted kind then has its rows turned back from
    // differences into samples, which needs the inflated bytes.
    if (PSDPlanes::IsZip(m.compression)) {
        // One stream holds every channel; the mode's planes come first.
        if (!PSDPlanes::Inflate(data + m.data, size - m.data, planes)) return false;
        if (m.compression == PSDPlanes::kZipPredicted) PSDPlanes::Unpredict(planes.data(), rowBytes, rows, m.depth);
        return true;
    }
    if (m.compression == PSDPlanes::kRaw) {
        if (planes.size() > size - m.data) return false;
        std::memcpy(planes.data(), data + m.data, planes.size());
        return true;
    }
    // The counts of all channels come before the first packed row, including channels that are not
    // read. With 4 channels of 100 rows the rows start 800 bytes on, though an RGB picture uses
    // just the first 300 counts.
    std::size_t pos = m.data + std::size_t(m.channels) * std::size_t(m.height) * 2;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t length = BE(data + m.data + i * 2, 2);
        if (length > size - pos) return false;
        PackBitsDecode(data + pos, length, planes.data() + i * rowBytes, rowBytes);
        // Moves on by the stored count, not by what the decoder used, so a badly packed row does
        // not shift the rows after it.
        pos += length;
    }
    return true;
}

double SRGBEncoded(double linear)
{
    // Lab can describe colours outside sRGB; clamping keeps the result within 0 to 1, so the
    // samples made from it fit their depth.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// CIE L*a*b* (D50, as the file keeps it) as sRGB, each 0 to 1.
void LabToRGB(double l, double a, double b, double rgb[3])
{
    // L runs from 0 to 100. White (100, 0, 0) makes all three f values 1, and the matrix below
    // then gives about 1 for each of red, green and blue.
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    // Cube above 6/29 and a straight line below it; the two meet at that point. Black has f =
    // 16/116 = 4/29, which the line takes to exactly 0.
    const auto inverse = [](double f) { return f > 6.0 / 29 ? f * f * f : 3 * (6.0 / 29) * (6.0 / 29) * (f - 4.0 / 29); };
    const double x = 0.9642 * inverse(fx), y = inverse(fy), z = 0.8249 * inverse(fz);
    // XYZ (D50) to linear sRGB (D65), with the Bradford adaptation folded in.
    rgb[0] = SRGBEncoded(3.1339 * x - 1.6169 * y - 0.4906 * z);
    rgb[1] = SRGBEncoded(-0.9788 * x + 1.9161 * y + 0.0335 * z);
    rgb[2] = SRGBEncoded(0.0719 * x - 0.2290 * y + 1.4052 * z);
}

// The pixel at x of row y as the output's samples (0 to max), from the planes of its mode.
void PixelOf(const Merged& m, const BYTE* data, const std::vector<BYTE>& planes, std::size_t x, std::size_t y,
             unsigned out[3])
{
    const std::size_t sampleBytes = std::size_t(m.depth / 8);
    const std::size_t planeBytes = std::size_t(m.width) * std::size_t(m.height) * sampleBytes;
    const double max = m.depth == 16 ? 65535.0 : 255.0;
    unsigned in[4] = {};
    for (int c = 0; c < m.planes; ++c) {
        // Planes lie one after the other, so channels of a pixel are planeBytes apart. In an 8-bit
        // picture of 10 x 5, channel 1 at x 3, y 2 is byte 50 + 23 = 73.
        const BYTE* sample = planes.data() + std::size_t(c) * planeBytes + (y * std::size_t(m.width) + x) * sampleBytes;
        in[c] = sampleBytes == 2 ? unsigned(sample[0] << 8 | sample[1]) : sample[0];
    }
    switch (m.mode) {
    case kIndexed:
        // The table holds 256 reds, then 256 greens, then 256 blues: index 7 reads its bytes 7,
        // 263 and 519.
        for (int c = 0; c < 3; ++c) out[c] = data[m.palette + std::size_t(c) * 256 + in[0]];
        break;
    // With inverted inks, each colour is its ink scaled by black: 200 with a black of 128 gives
    // 200 * 128 / 255, rounded to 100.
    case kCMYK:
        // The file keeps each ink inverted: the most there is of it at 0.
        for (int c = 0; c < 3; ++c) out[c] = unsigned(std::lround(in[c] * double(in[3]) / max));
        break;
    case kLab: {
        double rgb[3];
        // Scales the samples to L from 0 to 100 and a and b from -128 to 127; an 8-bit a or b of
        // 128 is neutral.
        LabToRGB(in[0] * 100.0 / max, in[1] * 255.0 / max - 128, in[2] * 255.0 / max - 128, rgb);
        for (int c = 0; c < 3; ++c) out[c] = unsigned(std::lround(rgb[c] * max));
        break;
    }
    default:
        // Grey sets out[0] alone, so callers must read no more than outChannels values.
        for (int c = 0; c < m.outChannels; ++c) out[c] = in[c];
    }
}
} // namespace

// Parse also checks the length of the merged data, so a file cut short there can fail here and not
// only in Load. The depth reported is that of the decoded bitmap: an 8-bit CMYK file gives 24
// bits, not 32. On failure header is left as it was.
bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    Merged m;
    if (!Parse(data, size, m)) return false;
    header.width = header.canvasWidth = m.width;
    header.height = header.canvasHeight = m.height;
    header.bitsPerPixel = m.outChannels * m.depth;
    header.colourOrder = m.outChannels == 1 ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    header.xResolution = header.yResolution = m.resolution;
    return true;
}

// The target is created only once all planes are unpacked, so data that fails before then leaves
// it untouched.
bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions&)
{
    Merged m;
    std::vector<BYTE> planes;
    if (!Parse(data, size, m) || !ReadPlanes(data, size, m, planes)) return false;
    const SampleLayout layout{m.outChannels, m.depth};
    if (!CreateForSamples(target, m.width, m.height, layout)) return false;
    std::vector<BYTE> samples(layout.RowBytes(m.width));
    for (std::size_t y = 0; y < std::size_t(m.height); ++y) {
        for (std::size_t x = 0; x < std::size_t(m.width); ++x) {
            unsigned pixel[3];
            PixelOf(m, data, planes, x, y, pixel);
            for (int c = 0; c < m.outChannels; ++c) {
                if (m.depth == 16) {
                    // PixelOf has already joined the big-endian bytes, so 16-bit samples are
                    // stored in the machine's own byte order.
                    const std::uint16_t value = std::uint16_t(pixel[c]);
                    std::memcpy(&samples[(x * std::size_t(m.outChannels) + std::size_t(c)) * 2], &value, 2);
                } else {
                    samples[x * std::size_t(m.outChannels) + std::size_t(c)] = BYTE(pixel[c]);
                }
            }
        }
        StoreSamples(target, int(y), samples.data(), layout);
    }
    return true;
}

} // namespace OndixIMG::LibPSD
