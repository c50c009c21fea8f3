/*
 * Adapts the format codecs, which are tables of plain functions, to the Filter interface. A format
 * table near the end pairs each identifier with a function that builds its codec; from it come the
 * filters of one kind, or a single codec by identifier. Each filter keeps its own copy of its
 * codec. Loading reads the header first, makes a bitmap with the file's resolution and then
 * decodes into it; saving first turns the export settings into codec options. Apart from getInfo,
 * a null function means the format cannot do that operation, and it is tested before use.
 */
#include "platform/gdi/filters/CodecFilter.h"

#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecPixels.h"
#include "platform/gdi/filters/LibBMP.h"
#include "platform/gdi/filters/LibGif.h"
#include "platform/gdi/filters/LibJPEG.h"
#include "platform/gdi/filters/LibPNG.h"
#include "platform/gdi/filters/LibPSD.h"
#include "platform/gdi/filters/LibPSP.h"
#include "platform/gdi/filters/LibTiff.h"
#include "platform/gdi/filters/SupportedFormat.h"
#include "platform/gdi/filters/CodecStrings.h"

#include <limits>
#include <new>

namespace OndixGDI {

namespace {

using namespace Kernel::SupportedFormat;
using OndixIMG::ImportLib::ExportCaps;
using namespace OndixIMG::ImportLib;

// Pixel formats are bit flags, so one DWORD can name a set of them and a single format is tested
// with a bitwise and.
constexpr DWORD kGreyAndColour = Grey8 | Grey16 | GreyAlpha16 | RGB24 | RGBA32 | RGB48 | RGBA64;
constexpr DWORD kWithAlpha = GreyAlpha16 | RGBA32 | RGBA64;
constexpr DWORD kPalettes = Mono | Palette4 | Palette8;

Codec PngCodec()
{
    Codec c;
    c.getInfo = OndixIMG::LibPNG::GetInfo;
    c.load = OndixIMG::LibPNG::Load;
    c.save = OndixIMG::LibPNG::Save;
    c.caps = ExportCaps{kGreyAndColour | Palette8, kWithAlpha | Palette8, kGreyAndColour | Palette8,
                        kOptionInterlaced | kOptionDither | kOptionPaletteKind};
    c.defaultFormat = RGBA32;
    c.compressionHighest = 9;
    c.compressionDefault = 6;
    return c;
}

Codec JpegCodec()
{
    Codec c;
    c.getInfo = OndixIMG::LibJPEG::GetInfo;
    c.load = OndixIMG::LibJPEG::Load;
    c.save = OndixIMG::LibJPEG::Save;
    c.caps = ExportCaps{Grey8 | RGB24, 0, Grey8 | RGB24, kOptionInterlaced};
    c.defaultFormat = RGB24;
    c.compressionLowest = 1;
    c.compressionHighest = 100;
    c.compressionDefault = OndixIMG::LibJPEG::kDefaultQuality;
    return c;
}

// Sets both frame functions. A non-null saveAnimation is what makes IsAnimation return true, and
// loadFrames replaces the base class's frame loading. The compression range stays 0 to 0.
Codec GifCodec()
{
    Codec c;
    c.getInfo = OndixIMG::LibGif::GetInfo;
    c.load = OndixIMG::LibGif::Load;
    c.save = OndixIMG::LibGif::Save;
    c.loadFrames = OndixIMG::LibGif::LoadFrames;
    c.saveAnimation = OndixIMG::LibGif::SaveAnimation;
    c.caps = ExportCaps{kPalettes, kPalettes, kPalettes, kOptionInterlaced | kOptionDither | kOptionPaletteKind};
    c.defaultFormat = Palette8;
    return c;
}

Codec BmpCodec()
{
    Codec c;
    // Lambdas without captures convert to the plain function pointers that Codec holds; one with a
    // capture would not compile here.
    c.getInfo = [](const BYTE* data, std::size_t size, Codec::Header& header) { return OndixIMG::LibBMP::GetInfo(data, size, header); };
    c.load = [](const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const Codec::ImportOptions& options) {
        return OndixIMG::LibBMP::Load(data, size, target, options);
    };
    c.save = [](std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const Codec::ExportOptions& options) {
        return OndixIMG::LibBMP::Save(out, bitmap, options);
    };
    c.caps = ExportCaps{Grey8 | RGB24 | RGBA32, RGBA32, Grey8 | RGB24 | RGBA32};
    c.defaultFormat = RGB24;
    return c;
}

Codec TiffCodec()
{
    Codec c;
    c.getInfo = OndixIMG::LibTiff::GetInfo;
    c.load = OndixIMG::LibTiff::Load;
    c.save = OndixIMG::LibTiff::Save;
    c.caps = ExportCaps{kGreyAndColour, kWithAlpha, kGreyAndColour};
    c.defaultFormat = RGB24;
    // The range is made of LibTiff's method constants, so for this format the compression value
    // names a method and not a quality.
    c.compressionHighest = OndixIMG::LibTiff::kDeflate;
    c.compressionDefault = OndixIMG::LibTiff::kLZW;
    return c;
}

// The merged image only; PSD files are written by the program's own filter.
Codec PsdCodec()
{
    // Without a save function the format is left out of the export filters, and Save returns
    // false.
    Codec c;
    c.getInfo = OndixIMG::LibPSD::GetInfo;
    c.load = OndixIMG::LibPSD::Load;
    return c;
}

// Recognised only: the program's layered reader opens these files.
Codec PspCodec()
{
    // With load null, LoadFromMemory returns null without looking at the data, while GetMemoryInfo
    // still works.
    Codec c;
    c.getInfo = OndixIMG::LibPSP::GetInfo;
    return c;
}

// The same format without its alpha channel.
DWORD OpaqueFormat(DWORD format)
{
    // Formats without alpha come back unchanged, so comparing the result with the argument tells
    // whether a format has alpha.
    switch (format) {
    case RGBA32: return RGB24;
    case RGBA64: return RGB48;
    case GreyAlpha16: return Grey8;
    default: return format;
    }
}

// The codec's options of an export: a named pixel format sets the depth, and a palette
// format asks for indices. Where the settings leave the depth open, the pixel format's
// depth applies, without alpha when every pixel of the bitmap is opaque.
Codec::ExportOptions CodecOptions(const Filter::tagExportInfo& info, const Kernel::CBaseBitmap& bitmap)
{
    Codec::ExportOptions options = info;
    // A pixel format of 0 means none was named, and a negative depth means the settings leave it
    // open. A depth that is already set is kept.
    if (info.pixelFormat != 0 && options.bitsPerPixel < 0) {
        DWORD format = DWORD(info.pixelFormat);
        // The format is tested first, so the bitmap is examined only when there is alpha to drop.
        // An opaque bitmap exported as RGBA32 becomes RGB24 with transparent switched off.
        if (OpaqueFormat(format) != format && !OndixIMG::HasTransparentPixels(bitmap)) {
            format = OpaqueFormat(format);
            options.transparent = false;
        }
        options.bitsPerPixel = Kernel::BitsPerPixel(format);
    }
    // Applies even when the depth was given explicitly.
    if ((DWORD(info.pixelFormat) & kPalettes) != 0) options.indexed = true;
    return options;
}

// Runs a codec call; running out of memory is a failure like any other.
template <class Call>
bool Guarded(Call&& call)
{
    // Only bad_alloc is turned into false; other exceptions pass through to the caller.
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A file's resolution in whole dots per inch; 0 for none or one no bitmap can hold.
int WholeResolution(double dotsPerInch)
{
    // 71.9 becomes 72 and 0.3 becomes 0. NaN fails the first comparison and gives 0. The upper
    // limit is tested before the cast, because converting a double that does not fit an int is
    // undefined.
    return dotsPerInch > 0.0 && dotsPerInch < double(std::numeric_limits<int>::max()) ? int(dotsPerInch + 0.5) : 0;
}

// A new library bitmap with the file's resolution, where it has one that fits.
Kernel::CPtr<CLtBitmap> NewBitmap(const OndixIMG::ImportLib::ImageHeader& header)
{
    Kernel::CPtr<CLtBitmap> bitmap(new CLtBitmap);
    // The horizontal value decides: without it the bitmap keeps its own resolution, even if the
    // file has a vertical one. A missing vertical value takes the horizontal one, so 300 and 0
    // give 300 by 300.
    if (const int x = WholeResolution(header.xResolution); x > 0) {
        const int y = WholeResolution(header.yResolution);
        bitmap->SetResolution(x, y > 0 ? y : x);
    }
    return bitmap;
}

} // namespace

Filter::tagExportInfo CodecExportInfo(const Codec& codec, const GUID& guid)
{
    Filter::tagExportInfo info;
    info.filterGuid = guid;
    info.pixelFormat = int(codec.defaultFormat);
    info.compressionLowest = info.compressionRestoreLowest = codec.compressionLowest;
    info.compressionHighest = codec.compressionHighest;
    // The current compression starts at the codec's default, so an export with untouched settings
    // uses it.
    info.compressionDefault = info.compression = codec.compressionDefault;
    return info;
}

CCodecFilter::CCodecFilter(const Codec& codec, UINT descriptionId, const GUID& guid, const std::string& extensions, Kind kind)
    : m_codec(codec)
{
    Init(OCResString(descriptionId, CodecStrings::Module()).str(), guid, extensions, kind);
}

Filter::tagExportInfo CCodecFilter::GetExportInfo() const
{
    return CodecExportInfo(m_codec, GetGuid());
}

bool CCodecFilter::GetMemoryInfo(const BYTE* data, std::size_t size, ImageInfo& info) const
{
    if (!m_codec.getInfo(data, size, info)) return false;
    // Set only after the codec has accepted the data, so a failed call does not claim the file for
    // this filter.
    info.filterGuid = GetGuid();
    return true;
}

Kernel::CPtr<CBitmap> CCodecFilter::LoadFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                                   bool* cancelled) const
{
    // Cleared before the early returns, so the caller finds a defined value on failure too. The
    // pointer may be null.
    if (cancelled) *cancelled = false;
    Codec::Header header;
    if (!m_codec.load || !m_codec.getInfo(data, size, header)) return nullptr;
    Kernel::CPtr<CLtBitmap> bitmap = NewBitmap(header);
    // On failure the bitmap, perhaps partly decoded, is dropped with its pointer and the caller
    // gets null.
    if (!Guarded([&] { return m_codec.load(data, size, *bitmap, info); })) return nullptr;
    return Kernel::CPtr<CBitmap>(bitmap.get());
}

bool CCodecFilter::LoadFramesFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                        std::vector<Kernel::CPtr<CBitmap>>& frames) const
{
    // Formats without their own frame loader use the base class's way.
    if (!m_codec.loadFrames) return Filter::LoadFramesFromMemory(data, size, info, frames);
    Codec::Header header;
    if (!m_codec.getInfo(data, size, header)) return false;
    // Frames gather here first, so a failure halfway leaves the caller's list as it was. On
    // success they are appended after whatever it already held.
    std::vector<Kernel::CPtr<CBitmap>> loaded;
    const bool ok = Guarded([&] {
        return m_codec.loadFrames(data, size, [&](int) {
            Kernel::CPtr<CLtBitmap> frame = NewBitmap(header);
            // Holds the frame once the lambda's own pointer is gone; the raw pointer returned to
            // the codec depends on it.
            loaded.emplace_back(frame.get());
            return frame.get();
        }, info);
    });
    if (!ok) return false;
    frames.insert(frames.end(), loaded.begin(), loaded.end());
    return true;
}

bool CCodecFilter::Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const
{
    // The options are worked out inside the guard, so running out of memory there also returns
    // false.
    return m_codec.save && Guarded([&] { return m_codec.save(out, bitmap, CodecOptions(info, bitmap)); });
}

bool CCodecFilter::SaveAnimation(std::vector<BYTE>& out, const std::vector<const Kernel::CBaseBitmap*>& frames,
                                 const tagExportInfo& info) const
{
    // The options come from the first frame and serve the whole animation. An empty list or a null
    // first frame must be turned away before frames[0] is dereferenced.
    return m_codec.saveAnimation && !frames.empty() && frames[0]
        && Guarded([&] { return m_codec.saveAnimation(out, frames, CodecOptions(info, *frames[0])); });
}

namespace {

// Holds a reference to the identifier, so rows must name constants that outlive the table. The
// codec is a function, so each request builds a fresh one.
struct CLibraryFormat {
    const GUID& guid;
    UINT descriptionId;
    const char* extensions;
    Codec (*codec)();
};

// The order of the rows is the order of the filters handed out. A format added here reaches both
// functions below.
const CLibraryFormat kLibraryFormats[] = {
    {GUID_FilterPNG, IDS_FILTER_PNG, "png", PngCodec},
    {GUID_FilterJPEG, IDS_FILTER_JPEG, "jpg,jpeg,jpe,jfif", JpegCodec},
    {GUID_FilterGIF, IDS_FILTER_GIF, "gif", GifCodec},
    {GUID_FilterBMP, IDS_FILTER_BMP, "bmp,dib", BmpCodec},
    {GUID_FilterTIFF, IDS_FILTER_TIFF, "tif,tiff", TiffCodec},
    {GUID_FilterPSD, IDS_FILTER_PSD, "psd", PsdCodec},
    {GUID_FilterPSP, IDS_FILTER_PSP, "psp,tub,rfr,PSPTube,PSPImage", PspCodec},
};

} // namespace

std::vector<std::unique_ptr<Filter>> CreateLibraryFilters(Filter::Kind kind)
{
    std::vector<std::unique_ptr<Filter>> filters;
    for (const CLibraryFormat& format : kLibraryFormats) {
        const Codec codec = format.codec();
        // Of the seven rows, PSD and PSP cannot save, so an export list has five filters while
        // other kinds get all seven.
        if (kind == Filter::kExport && !codec.save) continue;
        filters.push_back(std::make_unique<CCodecFilter>(codec, format.descriptionId, format.guid, format.extensions, kind));
    }
    return filters;
}

Codec LibraryCodec(const GUID& guid)
{
    for (const CLibraryFormat& format : kLibraryFormats)
        if (format.guid == guid) return format.codec();
    // All functions in this codec are null, so a caller must test the one it wants before calling
    // it.
    return {};
}

} // namespace OndixGDI
