#include "src/importexport/hdr/OpenExr.h"
#include "src/importexport/hdr/OpenExrHeaderWalk.h"

#include "platform/gdi/filters/ImportLib.h"
#include "src/hdr/FloatPlane.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfPartType.h>
#include <ImfRgbaFile.h>
#include <ImfThreading.h>
#include <ImfVersion.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Lines read at once in a full-size read.
constexpr int kBandLines = 64;

// The library refuses a data window wider or taller than the codecs' limit while it reads the
// header, before it allocates line buffers for it.
void LimitImageSize()
{
    static const bool limited = [] {
        Imf::Header::setMaxImageSize(int(OndixIMG::ImportLib::kMaxSide), int(OndixIMG::ImportLib::kMaxSide));
        Imf::Header::setMaxTileSize(int(OndixIMG::ImportLib::kMaxSide), int(OndixIMG::ImportLib::kMaxSide));
        return true;
    }();
    (void)limited;
}

// Reads lines first to first + count - 1 of the data window into lines, a band of the
// window's width.
void ReadBand(Imf::RgbaInputFile& file, const IMATH_NAMESPACE::Box2i& window, int width, int first, int count,
              std::vector<Imf::Rgba>& lines)
{
    // The frame buffer's origin lies where pixel (0, 0) of the data window's coordinates would
    // be, so that line 'first' lands at the start of the buffer.
    Imf::Rgba* origin = lines.data() - window.min.x - std::ptrdiff_t(first) * width;
    file.setFrameBuffer(origin, 1, std::size_t(width));
    file.readPixels(first, first + count - 1);
}

// The data window's width and height, false when the codecs refuse its size.
bool WindowSize(const IMATH_NAMESPACE::Box2i& window, int& width, int& height)
{
    const std::int64_t width64 = std::int64_t(window.max.x) - window.min.x + 1;
    const std::int64_t height64 = std::int64_t(window.max.y) - window.min.y + 1;
    if (!OndixIMG::ImportLib::IsAcceptableSize(width64, height64)) return false;
    width = int(width64), height = int(height64);
    return true;
}

// Whether the RGBA reader would hand over the file's samples as the file holds them: a
// scan-line file without luminance or chroma channels whose R, G and B channels, those it
// has, hold a half float at every pixel.
bool HoldsHalfRgb(const Imf::InputFile& file)
{
    const Imf::Header& header = file.header();
    if (header.hasType() ? Imf::isTiled(header.type()) : Imf::isTiled(file.version())) return false;
    const Imf::ChannelList& channels = header.channels();
    for (const char* name : {"Y", "RY", "BY"})
        if (channels.findChannel(name)) return false;
    for (const char* name : {"R", "G", "B"}) {
        const Imf::Channel* channel = channels.findChannel(name);
        if (channel && (channel->type != Imf::HALF || channel->xSampling != 1 || channel->ySampling != 1)) return false;
    }
    return true;
}

// Lines a chunk of a scan-line file holds under its compression (1 for any other, which only
// reads a chunk once for each of its lines).
int LinesPerChunk(Imf::Compression compression)
{
    switch (compression) {
    case Imf::ZIP_COMPRESSION:
    case Imf::PXR24_COMPRESSION:
        return 16;
    case Imf::PIZ_COMPRESSION:
    case Imf::B44_COMPRESSION:
    case Imf::B44A_COMPRESSION:
    case Imf::DWAA_COMPRESSION:
        return 32;
    case Imf::DWAB_COMPRESSION:
        return 256;
    default:
        return 1;
    }
}

// A full-size read of a file HoldsHalfRgb takes: the library converts R, G and B straight into
// the planes (a channel the file lacks reads as 0, as through the RGBA reader). Every chunk's
// stored bytes are read first (the library throws at a chunk the file does not hold whole),
// so that a few bytes claiming a large window never get planes of its size.
bool ReadHalfRgb(Imf::InputFile& file, int width, int height, HdrFiles::Plane& red, HdrFiles::Plane& green,
                 HdrFiles::Plane& blue)
{
    const IMATH_NAMESPACE::Box2i window = file.header().dataWindow();
    const int lines = LinesPerChunk(file.header().compression());
    for (int y = window.min.y; y <= window.max.y; y += lines) {
        const char* data = nullptr;
        int size = 0;
        file.rawPixelData(y, data, size);
    }
    red = HdrPlanes::CreateFloatPlane(width, height);
    green = HdrPlanes::CreateFloatPlane(width, height);
    blue = HdrPlanes::CreateFloatPlane(width, height);
    if (!red || !green || !blue) return false;
    Imf::FrameBuffer frame;
    const auto insert = [&](const char* name, Kernel::CBaseBitmap& plane) {
        // The slice's origin lies where pixel (0, 0) of the data window's coordinates would be.
        const std::size_t rowBytes = std::size_t(plane.GetRowIncrement());
        char* origin = reinterpret_cast<char*>(plane.GetRow(0)) - std::ptrdiff_t(window.min.x) * sizeof(float) -
                       std::ptrdiff_t(window.min.y) * std::ptrdiff_t(rowBytes);
        frame.insert(name, Imf::Slice(Imf::FLOAT, origin, sizeof(float), rowBytes, 1, 1, 0.0));
    };
    insert("R", *red);
    insert("G", *green);
    insert("B", *blue);
    file.setFrameBuffer(frame);
    file.readPixels(window.min.y, window.max.y);
    return true;
}

bool Read(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green, HdrFiles::Plane& blue,
          int largestWidth)
{
    LimitImageSize();
    if (!OpenExrAttributesFitTheFile(path)) return false;
    int width = 0, height = 0;
    {
        Imf::InputFile file(path.c_str(), Imf::globalThreadCount());
        if (!WindowSize(file.header().dataWindow(), width, height)) return false;
        if (HdrFiles::SubsampleStep(width, height, largestWidth) == 1 && HoldsHalfRgb(file))
            return ReadHalfRgb(file, width, height, red, green, blue);
    }
    Imf::RgbaInputFile file(path.c_str(), Imf::globalThreadCount());
    const IMATH_NAMESPACE::Box2i window = file.dataWindow();
    std::vector<Imf::Rgba> lines(std::size_t(width) * kBandLines);
    // Every line is read through a band first (the library throws at a line the file does not
    // hold whole), so that a few bytes claiming a large window never get planes of its size.
    for (int row = 0; row < height; row += kBandLines)
        ReadBand(file, window, width, window.min.y + row, std::min(kBandLines, height - row), lines);
    const int step = HdrFiles::SubsampleStep(width, height, largestWidth);
    const int outWidth = width / step, outHeight = height / step;
    red = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    green = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    blue = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    if (!red || !green || !blue) return false;
    const int band = step == 1 ? kBandLines : 1;
    for (int row = 0; row < outHeight;) {
        const int first = window.min.y + row * step;
        const int count = std::min(band, outHeight - row);
        ReadBand(file, window, width, first, count, lines);
        for (int i = 0; i < count; ++i, ++row) {
            const Imf::Rgba* line = lines.data() + std::size_t(i) * width;
            float* r = HdrPlanes::FloatRow(*red, row);
            float* g = HdrPlanes::FloatRow(*green, row);
            float* b = HdrPlanes::FloatRow(*blue, row);
            for (int x = 0; x < outWidth; ++x) {
                const Imf::Rgba& pixel = line[std::size_t(x) * step];
                r[x] = pixel.r;
                g[x] = pixel.g;
                b[x] = pixel.b;
            }
        }
    }
    return true;
}

} // namespace

bool ReadOpenExr(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green, HdrFiles::Plane& blue,
                 int largestWidth)
{
    if (path.empty()) return false;
    try {
        return Read(path, red, green, blue, largestWidth);
    } catch (...) {
        // The library's exceptions and a refused allocation alike.
        return false;
    }
}
