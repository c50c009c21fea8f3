/*
 * Reads the first page of a TIFF held in memory into a bitmap and writes a bitmap as a one-page
 * TIFF, with libtiff doing its input and output through callbacks on a memory stream. GetInfo and
 * Load both go through Open and DescribePage, so the header reports the same layout that Load
 * creates. DescribePage also picks the reader: stored rows copied straight, or libtiff's
 * conversion to 8-bit RGBA. Save builds the file in a buffer of its own and appends it to the
 * caller's bytes once libtiff has closed it, so a save that returns false leaves them as they
 * were.
 */
#include "platform/gdi/filters/LibTiff.h"

#include "platform/gdi/filters/CodecPixels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <tiffio.h>

namespace OndixIMG::LibTiff {

namespace {

// Largest block libtiff itself may allocate for one request while reading.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t(1) << 30;

// A TIFF file in memory: read from bytes, or written into a growing buffer.
struct CMemoryStream {
    // Used with size when reading; the bytes stay the caller's and must outlive the TIFF handle.
    const BYTE* data = nullptr;
    std::uint64_t size = 0;
    // Set only for writing. SeekProc and SizeProc then take the length from this buffer, while
    // size stays 0 and ReadProc therefore delivers nothing.
    std::vector<BYTE>* out = nullptr;
    std::uint64_t position = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* s = static_cast<CMemoryStream*>(handle);
    // A position at or past the end stops here, which keeps the subtraction below from wrapping.
    // With size 100 and position 90, a request for 20 bytes yields 10.
    if (count < 0 || s->position >= s->size) return 0;
    const std::uint64_t n = std::min<std::uint64_t>(std::uint64_t(count), s->size - s->position);
    std::memcpy(buffer, s->data + s->position, std::size_t(n));
    s->position += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t count)
{
    auto* s = static_cast<CMemoryStream*>(handle);
    if (!s->out || count < 0) return 0;
    try {
        const std::uint64_t end = s->position + std::uint64_t(count);
        // libtiff goes back to patch offsets it wrote earlier, so a write inside the buffer
        // overwrites and only one past its end grows it. With 8 bytes held, 4 bytes written at
        // position 12 resize it to 16, and bytes 8 to 11 become zero.
        if (end > s->out->size()) s->out->resize(std::size_t(end));
        std::memcpy(s->out->data() + s->position, buffer, std::size_t(count));
        s->position = end;
        return count;
    } catch (const std::bad_alloc&) {
        // An exception must not travel through libtiff's C code; a count of 0 tells it that the
        // write failed.
        return 0;
    }
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* s = static_cast<CMemoryStream*>(handle);
    const std::uint64_t length = s->out ? s->out->size() : s->size;
    const std::uint64_t base = whence == SEEK_CUR ? s->position : whence == SEEK_END ? length : 0;
    const std::uint64_t target = base + offset;
    // Readers may point past the end (reads there fail); writers may too, the gap is zeroed.
    if (target < base) return toff_t(-1);
    s->position = target;
    return target;
}

// The stream lives in the caller's frame, so closing has nothing to release.
int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle)
{
    auto* s = static_cast<CMemoryStream*>(handle);
    return s->out ? s->out->size() : s->size;
}

// Answering 0 declines memory mapping, and libtiff falls back to ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// The nonzero answer tells libtiff the message is dealt with, so its global handlers are not
// called either.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct CTiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using CTiffPtr = std::unique_ptr<TIFF, CTiffCloser>;

// Answers null when the options cannot be allocated or libtiff rejects the stream. The handle
// keeps a pointer to the stream: callers declare the stream first, so that it is destroyed last
// and is still there when TIFFClose runs.
CTiffPtr Open(CMemoryStream& stream, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, &stream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options);
    // The options are needed only during the open call, so they are freed whether or not it
    // succeeded.
    TIFFOpenOptionsFree(options);
    return CTiffPtr(tiff);
}

// What the first page holds and how it is to be read.
struct CPage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    SampleLayout layout;   // the layout of the decoded bitmap
    bool direct = false;   // rows read as they are stored; otherwise through libtiff's RGBA reader
    double xResolution = 0.0;
    double yResolution = 0.0;
};

// Fills the page from the current directory and chooses its reader; false when the dimensions are
// missing or not accepted, or when neither reader can handle the page.
bool DescribePage(TIFF* tiff, CPage& page)
{
    std::uint16_t samples = 1, bits = 1, photometric = PHOTOMETRIC_MINISBLACK, planar = PLANARCONFIG_CONTIG;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height))
        return false;
    // Checked before the callers convert the dimensions to int or allocate anything by them.
    if (!ImportLib::IsAcceptableSize(page.width, page.height)) return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    // The array behind extra belongs to libtiff and must not be freed here.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    // This tag has no default in libtiff: when it is absent the call leaves the variable at
    // MINISBLACK.
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);

    const bool grey = photometric == PHOTOMETRIC_MINISBLACK;
    const int colours = grey ? 1 : 3;
    // Premultiplied alpha does not count as plain, so such pages take the RGBA reader instead of
    // having their samples copied as they stand.
    const bool plainAlpha = extraCount == 1 && extra && extra[0] != EXTRASAMPLE_ASSOCALPHA;
    const bool layoutFits = samples == colours || (samples == colours + 1 && plainAlpha);
    // RGB with 4 samples, one of them plain alpha, is read directly at 8 or 16 bits; 5 samples,
    // 1-bit grey, palette, tiled or separate-plane pages are not.
    page.direct = (grey || photometric == PHOTOMETRIC_RGB) && layoutFits && (bits == 8 || bits == 16)
        && planar == PLANARCONFIG_CONTIG && format == SAMPLEFORMAT_UINT && !TIFFIsTiled(tiff);
    if (page.direct) {
        page.layout = SampleLayout{int(samples), int(bits)};
    } else {
        char message[1024];
        // libtiff writes its reason into the buffer and expects room for 1024 characters.
        if (!TIFFRGBAImageOK(tiff, message)) return false;
        page.layout = SampleLayout{extraCount > 0 ? 4 : 3, 8};
    }

    float x = 0.0f, y = 0.0f;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // Resolutions are kept per inch: 100 pixels per centimetre become 254. A file without an
    // absolute unit gives factor 0, hence resolution 0.
    const double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && x > 0.0f) page.xResolution = x * perInch;
    if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) && y > 0.0f) page.yResolution = y * perInch;
    return true;
}

bool ReadDirect(TIFF* tiff, const CPage& page, Kernel::CBaseBitmap& target)
{
    const std::size_t rowBytes = page.layout.RowBytes(int(page.width));
    // TIFFReadScanline fills a whole scanline whatever the buffer holds, so a length other than
    // the row's would overrun it or leave part of it stale.
    if (TIFFScanlineSize64(tiff) != std::uint64_t(rowBytes)) return false;
    std::vector<BYTE> row(rowBytes);
    for (std::uint32_t y = 0; y < page.height; ++y) {
        // Rows are asked for in ascending order because compressed strips decode sequentially.
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) return false;
        StoreSamples(target, int(y), row.data(), page.layout);
    }
    return true;
}

// Converts the whole page at once, so it needs four bytes per pixel on top of the target bitmap.
// The top-left orientation makes raster row 0 the top row of the bitmap.
bool ReadThroughRGBA(TIFF* tiff, const CPage& page, Kernel::CBaseBitmap& target)
{
    std::vector<std::uint32_t> raster(std::size_t(page.width) * page.height);
    // Stop at the first strip or tile that cannot be read, as the direct reader does.
    if (!TIFFReadRGBAImageOriented(tiff, page.width, page.height, raster.data(), ORIENTATION_TOPLEFT, 1)) return false;
    std::vector<BYTE> row(page.layout.RowBytes(int(page.width)));
    for (std::uint32_t y = 0; y < page.height; ++y) {
        const std::uint32_t* pixels = &raster[std::size_t(y) * page.width];
        for (std::uint32_t x = 0; x < page.width; ++x) {
            // DescribePage gives this path 3 or 4 channels, so the three colour bytes always fit;
            // the alpha byte is stored only when the layout has room for it.
            BYTE* p = &row[std::size_t(x) * page.layout.channels];
            p[0] = BYTE(TIFFGetR(pixels[x]));
            p[1] = BYTE(TIFFGetG(pixels[x]));
            p[2] = BYTE(TIFFGetB(pixels[x]));
            if (page.layout.channels == 4) p[3] = BYTE(TIFFGetA(pixels[x]));
        }
        StoreSamples(target, int(y), row.data(), page.layout);
    }
    return true;
}

std::uint16_t LibraryCompression(int compression)
{
    switch (compression) {
    case kNone: return COMPRESSION_NONE;
    case kDeflate: return COMPRESSION_ADOBE_DEFLATE;
    // Takes kLZW, the -1 that stands for no choice, and any unknown value.
    default: return COMPRESSION_LZW;
    }
}

} // namespace

bool IsTIFF(const BYTE* data, std::size_t size)
{
    // "II" marks little-endian and "MM" big-endian files, which puts the version number's low byte
    // third or fourth; 42 is classic TIFF and 43 is BigTIFF.
    return size >= 4
        && ((data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0)
            || (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43)));
}

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    if (!IsTIFF(data, size)) return false;
    CMemoryStream stream{data, size};
    // The "m" turns memory mapping off, in line with MapProc.
    CTiffPtr tiff = Open(stream, "rm");
    CPage page;
    if (!tiff || !DescribePage(tiff.get(), page)) return false;
    // The header is touched only after the page has been described, so a false answer leaves it
    // unchanged.
    header.width = header.canvasWidth = int(page.width);
    header.height = header.canvasHeight = int(page.height);
    header.bitsPerPixel = page.layout.channels * page.layout.bitsPerSample;
    header.colourOrder = page.layout.channels == 1 ? Kernel::ColourOrder::Grey
        : page.layout.channels == 2                ? Kernel::ColourOrder::GreyAlpha
                                                   : Kernel::ColourOrder::BGR;
    header.frameCount = 1;
    header.xResolution = page.xResolution;
    header.yResolution = page.yResolution;
    return true;
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions&)
{
    if (!IsTIFF(data, size)) return false;
    CMemoryStream stream{data, size};
    CTiffPtr tiff = Open(stream, "rm");
    CPage page;
    if (!tiff || !DescribePage(tiff.get(), page)) return false;
    // From here on the target is replaced: if a row fails later, Load answers false with the
    // bitmap already created and perhaps partly filled.
    if (!CreateForSamples(target, int(page.width), int(page.height), page.layout)) return false;
    return page.direct ? ReadDirect(tiff.get(), page, target) : ReadThroughRGBA(tiff.get(), page, target);
}

bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    if (!bitmap.HasPixels() || bitmap.Width() < 1 || bitmap.Height() < 1) return false;
    const CSampleReader reader(bitmap, options.NarrowsTo8Bits());
    const SampleLayout read = reader.Layout();
    const bool keepAlpha = read.HasAlpha() && options.KeepsAlpha();
    // Dropping alpha removes one channel: RGBA becomes RGB and grey with alpha becomes grey, at
    // the same depth.
    const SampleLayout written{read.HasAlpha() && !keepAlpha ? read.channels - 1 : read.channels, read.bitsPerSample};
    const std::size_t pixelBytes = std::size_t(read.channels) * (read.bitsPerSample / 8);
    const std::size_t writtenBytes = std::size_t(written.channels) * (written.bitsPerSample / 8);

    std::vector<BYTE> file;
    CMemoryStream stream{nullptr, 0, &file};
    CTiffPtr tiff = Open(stream, "w");
    if (!tiff) return false;
    TIFF* t = tiff.get();
    const std::uint32_t width = std::uint32_t(bitmap.Width());
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(bitmap.Height()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(written.channels));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(written.bitsPerSample));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, written.IsGrey() ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, LibraryCompression(options.compression));
    if (written.HasAlpha()) {
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(options.xResolution));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(options.GetYResolution()));
    // The default strip size is worked out from the scanline length, so width, samples and bits
    // must be set before this.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    // Sized for the layout read, which is never narrower than the one written, so flattening and
    // packing can happen in place.
    std::vector<BYTE> row(read.RowBytes(int(width)));
    for (int y = 0; y < bitmap.Height(); ++y) {
        reader.ReadRow(y, row.data());
        if (read.HasAlpha() && !keepAlpha) {
            FlattenSamples(row.data(), int(width), read, options.canvasColour);
            // Closes the gaps left by alpha. For 8-bit RGBA, pixel 1 moves from bytes 4-6 to 3-5:
            // the ranges overlap, hence memmove, and going left to right never overwrites a pixel
            // still to be moved.
            for (std::size_t x = 0; x < width; ++x) std::memmove(&row[x * writtenBytes], &row[x * pixelBytes], writtenBytes);
        }
        if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0) return false;
    }
    if (!TIFFWriteDirectory(t)) return false;
    // Closing may still write through the stream, so it has to come before the buffer is copied.
    tiff.reset();
    out.insert(out.end(), file.begin(), file.end());
    return true;
}

} // namespace OndixIMG::LibTiff
