#include "platform/gdi/filters/LibJPEG.h"

#include "platform/gdi/filters/CodecPixels.h"
#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>
#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports errors through a callback that must not return; it jumps back to the codec
// call instead. Between setjmp and the end of a call only libjpeg's own pool memory and the
// target bitmap are touched, so the jump skips no C++ destructor.

namespace OndixIMG::LibJPEG {

namespace {

// Most scans a file may have: each scan of a progressive file is a pass over the whole
// picture, so a small file of very many scans would take very long to decode. Encoders
// write about ten; libjpeg-turbo's own tools stop at 500.
constexpr int kMaxScans = 500;

struct CJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
    // libjpeg's text of the error, or of the warning that the data ended early.
    char text[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<CJpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->text);
    std::longjmp(errors->jump, 1);
}

// The data ending before the picture does stops the decoder at once: libjpeg would go on
// decoding the rest of the picture from made-up data.
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0 || info->err->msg_code != JWRN_JPEG_EOF) return;
    auto* errors = reinterpret_cast<CJpegErrors*>(info->err);
    errors->truncated = true;
    (*info->err->format_message)(info, errors->text);
    std::longjmp(errors->jump, 1);
}

// Whether the file has enough bytes to hold the picture its header declares: Huffman coding
// spends at least one bit on every 8 x 8 block of every component. Arithmetic coding has no
// such floor and is decoded until its data ends.
bool DataCanFillPicture(const jpeg_decompress_struct& info, std::size_t size)
{
    if (info.arith_code) return true;
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks <= std::uint64_t(size) * 8;
}

// Called as the decoder reads: refuses a file once it has more scans than kMaxScans (with no
// text of libjpeg's, so the caller gives its own reason).
void LimitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
    std::longjmp(reinterpret_cast<CJpegErrors*>(info->err)->jump, 1);
}

void InstallErrors(CJpegErrors& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
}

// libjpeg's luminance table for quality 50, in natural order; other qualities scale it.
constexpr int kStandardLuminance[DCTSIZE2] = {
    16, 11, 10, 16, 24,  40,  51,  61,
    12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,
    14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,
    24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99};

// The quality setting whose luminance table comes closest to the file's (the higher one of
// two as close); 0 when the file has no luminance table.
int EstimateQuality(const jpeg_decompress_struct& info)
{
    const JQUANT_TBL* table = info.quant_tbl_ptrs[0];
    if (!table) return 0;
    int best = 0;
    long bestDistance = 0;
    for (int quality = 1; quality <= 100; ++quality) {
        const long scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
        long distance = 0;
        for (int i = 0; i < DCTSIZE2; ++i)
            distance += std::labs(std::clamp((kStandardLuminance[i] * scale + 50) / 100, 1L, 255L) - long(table->quantval[i]));
        if (best == 0 || distance <= bestDistance) {
            best = quality;
            bestDistance = distance;
        }
    }
    return best;
}

double DotsPerInch(const jpeg_decompress_struct& info, UINT16 density)
{
    if (density == 0) return 0.0;
    if (info.density_unit == 1) return density;
    if (info.density_unit == 2) return density * 2.54;
    return 0.0;
}

// Turns a row of CMYK samples into RGB in place (the row has room for four bytes a pixel).
// Adobe files store the inks inverted.
void CmykToRgb(BYTE* row, int width, bool inverted)
{
    for (int x = 0; x < width; ++x) {
        const BYTE* p = row + x * 4;
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        BYTE* out = row + x * 3;
        out[0] = BYTE(c * k / 255);
        out[1] = BYTE(m * k / 255);
        out[2] = BYTE(y * k / 255);
    }
}

// Reads the header of the bytes and runs work on the decompressor, with libjpeg's errors
// caught. work keeps nothing that needs destroying: an error jumps over its frame. False for
// an error, a picture above the size limit, more than kMaxScans scans, data that ends early
// or work answering false.
template <class Work>
bool Decompress(const BYTE* data, std::size_t size, Work&& work)
{
    if (!IsJPEG(data, size)) return false;
    jpeg_decompress_struct info;
    CJpegErrors errors;
    info.err = &errors.manager;
    InstallErrors(errors);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (errors.text[0]) ImportLib::NoteFailure(errors.text);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    // libjpeg's working memory (the whole picture's coefficients of a progressive file)
    // stays under the allocation cap: it has nowhere else to put more.
    info.mem->max_memory_to_use = long(std::min<std::uint64_t>(Kernel::AllocationCap::Limit(), LONG_MAX));
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    const bool ok = ImportLib::IsAcceptableSize(info.image_width, info.image_height) && work(info) && !errors.truncated;
    jpeg_destroy_decompress(&info);
    if (errors.truncated) ImportLib::NoteFailure(errors.text);
    return ok;
}

// Drops alpha from 8-bit pixels in place: each keeps its first Channels - 1 samples.
template <int Channels>
void DropAlpha(BYTE* samples, int width)
{
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < Channels - 1; ++c) samples[x * (Channels - 1) + c] = samples[x * Channels + c];
}

// Whether every pixel of an 8-bit four-channel row has full alpha (its fourth byte): the row's
// words ANDed together, 16 bytes at a time.
bool IsOpaqueRow(const BYTE* pixels, int width)
{
    __m128i all = _mm_set1_epi8(char(0xFF));
    int x = 0;
    for (; x + 4 <= width; x += 4)
        all = _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * std::size_t(x))));
    alignas(16) std::uint32_t words[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), all);
    std::uint32_t word = words[0] & words[1] & words[2] & words[3];
    for (; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * std::size_t(x), 4);
        word &= pixel;
    }
    return (word >> 24) == 0xFF;
}

} // namespace

bool IsJPEG(const BYTE* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool GetInfo(const BYTE* data, std::size_t size, ImportLib::ImageHeader& header)
{
    return Decompress(data, size, [&](jpeg_decompress_struct& info) {
        header.width = header.canvasWidth = int(info.image_width);
        header.height = header.canvasHeight = int(info.image_height);
        const bool grey = info.num_components == 1;
        header.bitsPerPixel = grey ? 8 : 24;
        header.colourOrder = grey ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR;
        header.frameCount = 1;
        header.xResolution = DotsPerInch(info, info.X_density);
        header.yResolution = DotsPerInch(info, info.Y_density);
        header.quality = EstimateQuality(info);
        const jpeg_component_info* components = info.comp_info;
        header.chromaSubsampled = info.num_components >= 3 &&
                                  (components[0].h_samp_factor > components[1].h_samp_factor ||
                                   components[0].v_samp_factor > components[1].v_samp_factor);
        return true;
    });
}

bool Load(const BYTE* data, std::size_t size, Kernel::CBaseBitmap& target, const ImportLib::ImportOptions&)
{
    return Decompress(data, size, [&](jpeg_decompress_struct& info) {
        const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
        const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGR;
        if (!DataCanFillPicture(info, size)) return false;
        jpeg_start_decompress(&info);
        const int width = int(info.output_width);
        if (!CreateForSamples(target, width, int(info.output_height), SampleLayout{grey ? 1 : 3, 8})) return false;
        JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                              JDIMENSION(width) * 4, 1)
                                  : nullptr;
        while (info.output_scanline < info.output_height) {
            const int y = int(info.output_scanline);
            if (cmyk) {
                jpeg_read_scanlines(&info, cmykRow, 1);
                CmykToRgb(cmykRow[0], width, info.saw_Adobe_marker);
                // Bitmaps keep blue first.
                for (int x = 0; x < width; ++x) std::swap(cmykRow[0][x * 3], cmykRow[0][x * 3 + 2]);
                std::memcpy(target.GetRow(y), cmykRow[0], std::size_t(width) * 3);
            } else {
                JSAMPROW row = target.GetRow(y);
                jpeg_read_scanlines(&info, &row, 1);
            }
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

bool Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const ImportLib::ExportOptions& options)
{
    if (!bitmap.HasPixels() || bitmap.Width() < 1 || bitmap.Height() < 1) return false;
    if (bitmap.Width() > JPEG_MAX_DIMENSION || bitmap.Height() > JPEG_MAX_DIMENSION) return false;
    const CSampleReader reader(bitmap, true);
    const SampleLayout layout = reader.Layout();
    const int width = bitmap.Width();
    const int outputChannels = layout.IsGrey() ? 1 : 3;
    // 8-bit blue-first colour goes to libjpeg's colour conversion in the bitmap's own order,
    // opaque rows straight from the bitmap; other layouts as samples in file order.
    const Kernel::PixelLayout pixel = bitmap.GetLayout();
    const bool blueFirst = bitmap.GetColourOrder() == Kernel::ColourOrder::BGR && pixel.bitsPerChannel == 8 &&
                           (pixel.channels == 3 || (pixel.channels == 4 && pixel.alphaIndex == 3));
    const bool withAlpha = blueFirst ? pixel.HasAlpha() : layout.HasAlpha();

    jpeg_compress_struct info;
    CJpegErrors errors;
    info.err = &errors.manager;
    InstallErrors(errors);
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(encoded);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded, &encodedSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(bitmap.Height());
    info.input_components = blueFirst ? pixel.channels : outputChannels;
    info.in_color_space = blueFirst ? (pixel.channels == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR)
                          : outputChannels == 1 ? JCS_GRAYSCALE
                                                : JCS_RGB;
    jpeg_set_defaults(&info);
    const int quality = options.compression < 0 ? kDefaultQuality : std::clamp(options.compression, 1, 100);
    jpeg_set_quality(&info, quality, TRUE);
    if (outputChannels == 3 && !options.chromaSubsampling)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (options.interlaced) jpeg_simple_progression(&info);
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;
    info.X_density = UINT16(std::clamp(std::lround(options.xResolution), 1L, 65535L));
    info.Y_density = UINT16(std::clamp(std::lround(options.GetYResolution()), 1L, 65535L));
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = blueFirst ? std::size_t(width) * std::size_t(pixel.channels) : layout.RowBytes(width);
    JSAMPARRAY work =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, JDIMENSION(rowBytes), 1);
    // The canvas colour with its red and blue exchanged, for blue-first pixels.
    const COLORREF blueFirstCanvas = RGB(GetBValue(options.canvasColour), GetGValue(options.canvasColour),
                                         GetRValue(options.canvasColour));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        JSAMPROW row = work[0];
        if (blueFirst) {
            // libjpeg only reads the rows it is given.
            const BYTE* pixels = bitmap.GetRow(y);
            if (!withAlpha || IsOpaqueRow(pixels, width)) {
                row = const_cast<BYTE*>(pixels);
            } else {
                std::memcpy(row, pixels, rowBytes);
                FlattenSamples(row, width, SampleLayout{4, 8}, blueFirstCanvas);
            }
        } else {
            reader.ReadRow(y, row);
            if (withAlpha) {
                FlattenSamples(row, width, layout, options.canvasColour);
                if (outputChannels == 3)
                    DropAlpha<4>(row, width);
                else
                    DropAlpha<2>(row, width);
            }
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.insert(out.end(), encoded, encoded + encodedSize);
    std::free(encoded);
    return true;
}

} // namespace OndixIMG::LibJPEG
