#include "src/importexport/hdr/OpenExr.h"

#include "platform/gdi/filters/ImportLib.h"
#include "src/hdr/FloatPlane.h"

#include <ImfHeader.h>
#include <ImfRgbaFile.h>
#include <ImfThreading.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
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

// Walks the file's headers (attribute name, type, byte count and value, each header ending with
// an empty name): true when every attribute's bytes lie within the file. The library allocates
// an attribute's declared byte count before it reads the value, so a small file declaring
// gigabytes is refused here first.
bool AttributesFitTheFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    unsigned char start[8];
    if (error || !in.read(reinterpret_cast<char*>(start), sizeof start)) return false;
    const bool multipart = (start[5] & 0x10) != 0; // version flags, bit 12
    auto readName = [&](std::string& name) {
        name.clear();
        for (char c; in.get(c);) {
            if (c == 0) return true;
            if (name.size() == 255) return false;
            name += c;
        }
        return false;
    };
    std::string name, type;
    for (int headers = 0;; ++headers) {
        if (!readName(name)) return false;
        if (name.empty()) return headers > 0 || !multipart; // an empty header ends a multipart list
        for (;;) {
            unsigned char size[4];
            if (!readName(type) || !in.read(reinterpret_cast<char*>(size), sizeof size)) return false;
            const std::uint32_t bytes = std::uint32_t(size[0]) | std::uint32_t(size[1]) << 8 |
                                        std::uint32_t(size[2]) << 16 | std::uint32_t(size[3]) << 24;
            const std::uintmax_t at = std::uintmax_t(in.tellg());
            if (bytes > 0x7FFFFFFFu || bytes > fileSize - std::min(at, fileSize)) return false;
            in.seekg(std::streamoff(bytes), std::ios::cur);
            if (!readName(name)) return false;
            if (name.empty()) break;
        }
        if (!multipart) return true;
    }
}

bool Read(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green, HdrFiles::Plane& blue,
          int largestWidth)
{
    LimitImageSize();
    if (!AttributesFitTheFile(path)) return false;
    Imf::RgbaInputFile file(path.c_str(), Imf::globalThreadCount());
    const IMATH_NAMESPACE::Box2i window = file.dataWindow();
    const std::int64_t width64 = std::int64_t(window.max.x) - window.min.x + 1;
    const std::int64_t height64 = std::int64_t(window.max.y) - window.min.y + 1;
    if (!OndixIMG::ImportLib::IsAcceptableSize(width64, height64)) return false;
    const int width = int(width64), height = int(height64);
    const int step = HdrFiles::SubsampleStep(width, height, largestWidth);
    const int outWidth = width / step, outHeight = height / step;
    red = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    green = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    blue = HdrPlanes::CreateFloatPlane(outWidth, outHeight);
    if (!red || !green || !blue) return false;
    const int band = step == 1 ? kBandLines : 1;
    std::vector<Imf::Rgba> lines(std::size_t(width) * band);
    for (int row = 0; row < outHeight;) {
        const int first = window.min.y + row * step;
        const int count = std::min(band, outHeight - row);
        // The frame buffer's origin lies where pixel (0, 0) of the data window's coordinates
        // would be, so that line 'first' lands at the start of the buffer.
        Imf::Rgba* origin = lines.data() - window.min.x - std::ptrdiff_t(first) * width;
        file.setFrameBuffer(origin, 1, std::size_t(width));
        file.readPixels(first, first + count - 1);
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
