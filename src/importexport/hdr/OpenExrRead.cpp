#include "src/importexport/hdr/OpenExr.h"
#include "src/importexport/hdr/OpenExrHeaderWalk.h"

#include "platform/gdi/filters/ImportLib.h"
#include "src/hdr/FloatPlane.h"

#include <ImfHeader.h>
#include <ImfRgbaFile.h>
#include <ImfThreading.h>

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

bool Read(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green, HdrFiles::Plane& blue,
          int largestWidth)
{
    LimitImageSize();
    if (!OpenExrAttributesFitTheFile(path)) return false;
    Imf::RgbaInputFile file(path.c_str(), Imf::globalThreadCount());
    const IMATH_NAMESPACE::Box2i window = file.dataWindow();
    const std::int64_t width64 = std::int64_t(window.max.x) - window.min.x + 1;
    const std::int64_t height64 = std::int64_t(window.max.y) - window.min.y + 1;
    if (!OndixIMG::ImportLib::IsAcceptableSize(width64, height64)) return false;
    const int width = int(width64), height = int(height64);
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
