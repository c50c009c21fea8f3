#include "platform/gdi/filters/LibPNG.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/PaletteQuantiser.h"

#include <climits>
#include <cstring>

namespace OndixIMG::LibPNG {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr double kMetresPerInch = 0.0254;

DWORD BigEndian32(const BYTE* p) { return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | p[3]; }

// Hands visit the type and body of each whole chunk before the image data, until it answers true.
template <class Visit>
void VisitChunksBeforeImageData(const BYTE* data, std::size_t size, Visit visit)
{
    std::uint64_t at = kSignatureSize;
    while (at + 8 <= size) {
        const std::uint64_t length = BigEndian32(data + at);
        const BYTE* type = data + at + 4;
        if (length > size - at - 8 || std::memcmp(type, "IDAT", 4) == 0) return;
        if (visit(type, data + at + 8, length)) return;
        at += 12 + length;
    }
}

// Reads the physical pixel size chunk, when one comes before the image data.
void ReadResolution(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    VisitChunksBeforeImageData(data, size, [&header](const BYTE* type, const BYTE* body, std::uint64_t length) {
        if (std::memcmp(type, "pHYs", 4) != 0 || length != 9 || body[8] != 1) return false;
        header.xResolution = BigEndian32(body) * kMetresPerInch;
        header.yResolution = BigEndian32(body + 4) * kMetresPerInch;
        return true;
    });
}

// An animated PNG gives its number of frames in its animation control chunk; others hold one.
int FrameCount(const BYTE* data, std::size_t size)
{
    int frames = 1;
    VisitChunksBeforeImageData(data, size, [&frames](const BYTE* type, const BYTE* body, std::uint64_t length) {
        if (std::memcmp(type, "acTL", 4) != 0 || length != 8) return false;
        const DWORD count = BigEndian32(body);
        if (count > 1 && count <= DWORD(INT_MAX)) frames = int(count);
        return true;
    });
    return frames;
}

// The bitmap as the PNG codec can write it: colour with alpha composited on the canvas colour
// unless alpha is kept, 16-bit samples narrowed when a smaller depth is asked for, and CMYK
// as colour.
Kernel::CPtr<OndixGDI::CBitmap> Prepared(const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    const int order = bitmap.GetColourOrder();
    const bool cmyk = order == Kernel::ColourOrder::CMYK || order == Kernel::ColourOrder::KYMC;
    const bool dropAlpha = layout.HasAlpha() && !options.KeepsAlpha();
    const bool narrow = layout.bitsPerChannel == 16 && options.NarrowsTo8Bits();
    if (!cmyk && !dropAlpha && !narrow) return nullptr;

    const CSampleReader reader(bitmap, narrow);
    const SampleLayout read = reader.Layout();
    const SampleLayout written{dropAlpha ? read.channels - 1 : read.channels, read.bitsPerSample};
    Kernel::CPtr<OndixGDI::CBitmap> copy(new OndixGDI::CBitmap);
    if (!CreateForSamples(*copy, bitmap.Width(), bitmap.Height(), written)) return nullptr;
    std::vector<BYTE> row(read.RowBytes(bitmap.Width()));
    const std::size_t readPixel = read.RowBytes(1), writtenPixel = written.RowBytes(1);
    for (int y = 0; y < bitmap.Height(); ++y) {
        reader.ReadRow(y, row.data());
        if (dropAlpha) {
            FlattenSamples(row.data(), bitmap.Width(), read, options.canvasColour);
            for (int x = 0; x < bitmap.Width(); ++x)
                std::memmove(&row[std::size_t(x) * writtenPixel], &row[std::size_t(x) * readPixel], writtenPixel);
        }
        StoreSamples(*copy, y, row.data(), written);
    }
    return copy;
}

// The bitmap reduced to a palette of options.numColours entries; transparent pixels (when
// transparency is written) share one entry of alpha 0.
bool SaveIndexed(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    Palette::CIndexedPicture picture;
    if (!Palette::IndexPicture(bitmap, options, picture)) return false;
    OndixGDI::Png::IndexedImage image;
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    for (const Palette::Colour& colour : picture.colours) image.palette.insert(image.palette.end(), {colour.red, colour.green, colour.blue});
    image.indices = std::move(picture.indices);
    if (picture.transparentIndex >= 0) {
        image.alpha.assign(std::size_t(picture.transparentIndex) + 1, 255);
        image.alpha.back() = 0;
    }
    std::vector<BYTE> encoded;
    if (!OndixGDI::Png::EncodeIndexed(image, encoded, options.compression, options.interlaced)) return false;
    out.insert(out.end(), encoded.begin(), encoded.end());
    return true;
}

} // namespace

bool IsPNG(const BYTE* data, std::size_t size) { return OndixGDI::Png::IsPng(data, size); }

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    // Signature, then the header chunk: length 13, "IHDR", width, height, depth, colour type.
    if (!IsPNG(data, size) || size < kSignatureSize + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const DWORD width = BigEndian32(data + 16);
    const DWORD height = BigEndian32(data + 20);
    const int depth = data[24] == 16 ? 16 : 8;
    const int colourType = data[25];
    if (!ImportLib::IsAcceptableSize(width, height)) return false;
    const bool alpha = colourType == 4 || colourType == 6;
    const bool grey = colourType == 0 || colourType == 4;
    header.width = header.canvasWidth = int(width);
    header.height = header.canvasHeight = int(height);
    header.bitsPerPixel = (grey ? 1 : 3) * depth + (alpha ? depth : 0);
    header.colourOrder = grey ? (alpha ? Kernel::ColourOrder::GreyAlpha : Kernel::ColourOrder::Grey) : Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    header.storedFrameCount = FrameCount(data, size);
    ReadResolution(data, size, header);
    return true;
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions&)
{
    // The header's size is checked against the codecs' limit before the decoder allocates.
    ImportLib::ImageHeader header;
    return GetInfo(data, size, header) && OndixGDI::Png::Decode(data, size, target);
}

bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    if (!bitmap.HasPixels()) return false;
    if (options.indexed) return SaveIndexed(out, bitmap, options);
    const Kernel::CPtr<OndixGDI::CBitmap> prepared = Prepared(bitmap, options);
    std::vector<BYTE> encoded;
    if (!OndixGDI::Png::Encode(prepared ? *prepared : bitmap, encoded, options.compression, options.interlaced)) return false;
    out.insert(out.end(), encoded.begin(), encoded.end());
    return true;
}

} // namespace OndixIMG::LibPNG
