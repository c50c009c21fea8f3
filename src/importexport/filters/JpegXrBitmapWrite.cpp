/*
 * Converts a bitmap row by row into the pixel layout the JPEG XR encoder takes, then encodes it.
 * The target depth decides grey, sample size and alpha, and the source's colour order decides
 * whether it must be flattened first. Every pixel passes through 16-bit red, green, blue and
 * alpha, so one reader and one writer serve all pairs of source and target layouts.
 */
#include "src/importexport/filters/JpegXrBitmap.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "src/importexport/filters/JpegXrCodec.h"

#include <cstring>
#include <new>

namespace {

using OndixIMG::SampleLayout;

// The depth a bitmap is written at when the options leave it to the bitmap: its own samples,
// grey with alpha as colour with alpha.
int DepthFollowing(SampleLayout samples)
{
    // Grey of 16 bits gives 16, 8-bit colour without alpha 3 * 8 = 24, and 8-bit grey with alpha 4
    // * 8 = 32.
    if (samples.channels == 1) return samples.bitsPerSample;
    return (samples.HasAlpha() ? 4 : 3) * samples.bitsPerSample;
}

// One pixel of samples as 16-bit red, green, blue and alpha.
void ReadRgba16(const BYTE* pixel, SampleLayout layout, unsigned rgba[4])
{
    const int bytes = layout.bitsPerSample / 8;
    const auto sample = [&](int index) {
        const unsigned value = Kernel::ReadSample(pixel, index, bytes);
        return bytes == 1 ? unsigned(Kernel::Widen8To16(BYTE(value))) : value;
    };
    // Grey repeats its single sample in all three colours; a source without alpha becomes opaque.
    for (int c = 0; c < 3; ++c) rgba[c] = sample(layout.IsGrey() ? 0 : c);
    rgba[3] = layout.HasAlpha() ? sample(layout.channels - 1) : 0xFFFF;
}

// Writes a 16-bit red, green, blue and alpha pixel in the encoder's layout: grey as the
// colour's luma, 8-bit colour blue first, 16-bit colour red first.
void WriteEncoderPixel(const unsigned rgba[4], const JpegXrPixels& pixels, BYTE* to)
{
    const int bytes = pixels.sixteenBit ? 2 : 1;
    const auto put = [&](int index, unsigned value) {
        Kernel::WriteSample(to, index, bytes, bytes == 1 ? Kernel::Narrow16To8(value) : value);
    };
    if (pixels.grey) {
        // The weights add up to 1000 and 500 rounds to nearest, so equal red, green and blue come
        // out unchanged. The largest sum, 65535 * 1000 + 500, still fits 32 bits.
        put(0, (rgba[0] * 299 + rgba[1] * 587 + rgba[2] * 114 + 500) / 1000);
        return;
    }
    for (int c = 0; c < 3; ++c) put(pixels.sixteenBit ? c : 2 - c, rgba[c]);
    if (pixels.alpha) put(3, rgba[3]);
}

} // namespace

bool WriteJpegXrToMemory(const Kernel::CBaseBitmap& bitmap, std::vector<BYTE>& out, const OndixIMG::ImportLib::ExportOptions& options)
{
    if (!bitmap.HasPixels()) return false;
    const OndixIMG::CSampleReader reader(bitmap);
    const SampleLayout source = reader.Layout();
    const int order = bitmap.GetColourOrder(), bitmapBits = bitmap.GetBitsPerPixel();
    const int bits = options.bitsPerPixel < 0 ? DepthFollowing(source) : options.bitsPerPixel;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32 && bits != 48 && bits != 64) return false;
    const bool grey = order == Kernel::ColourOrder::Grey || (bitmapBits == 8 && order == Kernel::ColourOrder::BGR);
    // Only depths 32 and 64 have alpha; at any other depth a colour bitmap's transparency has to
    // be composited away before it is dropped.
    const bool flatten = !grey && (options.flatten || (bits != 32 && bits != 64));
    const bool takenAsItIs = order == Kernel::ColourOrder::GreyAlpha ||
                             (order == Kernel::ColourOrder::BGR && (bitmapBits == 32 || bitmapBits == 64));
    if (!grey && !flatten && !takenAsItIs) return false;

    JpegXrPixels pixels;
    pixels.width = bitmap.Width();
    pixels.height = bitmap.Height();
    // The depth alone fixes the layout: 16 is one 16-bit grey sample, 32 is four 8-bit samples and
    // 48 is three 16-bit samples.
    pixels.grey = bits <= 16;
    pixels.sixteenBit = bits == 16 || bits >= 48;
    pixels.alpha = bits == 32 || bits == 64;
    pixels.xResolution = float(options.xResolution);
    pixels.yResolution = float(options.GetYResolution());
    std::vector<BYTE> samples;
    try {
        pixels.rows.resize(pixels.RowBytes() * std::size_t(pixels.height));
        samples.resize(source.RowBytes(pixels.width));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const COLORREF canvas = options.flatten ? options.canvasColour : RGB(255, 255, 255);
    const std::size_t sourcePixel = source.RowBytes(1);
    for (int y = 0; y < pixels.height; ++y) {
        reader.ReadRow(y, samples.data());
        // Compositing works on the row's copy in the source's own layout, before conversion, so
        // the caller's bitmap stays unchanged.
        if (flatten) OndixIMG::FlattenSamples(samples.data(), pixels.width, source, canvas);
        BYTE* row = pixels.rows.data() + std::size_t(y) * pixels.RowBytes();
        for (int x = 0; x < pixels.width; ++x) {
            unsigned rgba[4];
            ReadRgba16(samples.data() + std::size_t(x) * sourcePixel, source, rgba);
            WriteEncoderPixel(rgba, pixels, row + std::size_t(x) * pixels.PixelBytes());
        }
    }
    // Quality 100 gives the encoder quantiser index 1, its lossless setting. The encoded bytes are
    // appended to whatever out already holds.
    return EncodeJpegXr(pixels, out, options.compression < 0 ? 100 : options.compression);
}
