#include "src/importexport/filters/JpegXrCodec.h"

#include "src/importexport/filters/JpegXrFloatSamples.h"

#include "platform/common/HelperProcessLimits.h"
#include "platform/kernel/AllocationCap.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <JXRGlue.h>

namespace {

// Rows the decoder may write below the picture: it works in macroblocks of 16 rows.
constexpr int kMacroblock = 16;

struct CCodecFactory {
    PKCodecFactory* factory = nullptr;
    ~CCodecFactory()
    {
        if (factory) factory->Release(&factory);
    }
};

struct CDecoder {
    PKImageDecode* decoder = nullptr;
    PKFormatConverter* converter = nullptr;
    ~CDecoder()
    {
        if (converter) converter->Release(&converter);
        if (decoder) decoder->Release(&decoder);
    }
};

struct CEncoder {
    PKImageEncode* encoder = nullptr;
    ~CEncoder()
    {
        if (encoder) encoder->Release(&encoder);
    }
};

// A temporary file made with mkstemp, removed when done.
class CTempFile {
public:
    CTempFile()
    {
        char name[] = "/tmp/lumvex-jxr-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return;
        close(fd);
        m_path = name;
    }
    ~CTempFile()
    {
        if (!m_path.empty()) std::remove(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Whether the coded planes lie within the data. The alpha plane's recorded length is a
// length in most files, but libjxr's own writer records where the plane ends: either
// reading must fit.
bool PlanesFit(const PKImageDecode& decoder, std::size_t size)
{
    const WmpDEMisc& planes = decoder.WMP.wmiDEMisc;
    if (std::uint64_t(planes.uImageOffset) + planes.uImageByteCount > size) return false;
    if (!decoder.WMP.bHasAlpha) return true;
    const std::uint64_t offset = planes.uAlphaOffset, recorded = planes.uAlphaByteCount;
    return offset < size && (offset + recorded <= size || (recorded > offset && recorded <= size));
}

// Room the decoding child has beside its pixels (libjxr's own rows and tables), over what it
// holds of the program's memory from the start.
constexpr std::uint64_t kDecodeAllowance = std::uint64_t(256) << 20;

bool HasAlpha(const PKPixelFormatGUID& format)
{
    PKPixelInfo info;
    info.pGUIDPixFmt = &format;
    return !Failed(PixelFormatLookup(&info, LOOKUP_FORWARD)) && (info.grBit & PK_pixfmtHasAlpha);
}

// The last byte of a JPEG XR pixel format; 0 for a format of another family. Every JPEG XR
// format differs from the others in its last byte only.
std::uint8_t LastByteOf(const PKPixelFormatGUID& format)
{
    if (std::memcmp(&format, &GUID_PKPixelFormat128bppRGBFloat, sizeof(format) - 1) != 0) return 0;
    return format.Data4[7];
}

// Last bytes of the grey formats decoded in their own layout.
constexpr std::uint8_t kGrey8 = 0x08, kGrey16 = 0x0B;

// How the samples of a 16-bit colour format (or 32bppRGB101010) become colour: red, green and
// blue; cyan, magenta, yellow and black (n-channel pictures of four channels or more are
// taken as CMYK, further channels left out); or red, green and blue packed in 10 bits each.
enum class CColourSamples { Rgb, Cmyk, Rgb101010 };

struct CColourLayout {
    std::uint8_t lastByte;
    int samples; // 16-bit samples a pixel, alpha included; one 32-bit word for Rgb101010
    CColourSamples kind;
    bool alpha;           // the last sample is alpha
    bool premultiplied;   // colour premultiplied by alpha
};

constexpr CColourLayout kColourLayouts[] = {
    {0x14, 1, CColourSamples::Rgb101010, false, false}, // 32bppRGB101010
    {0x15, 3, CColourSamples::Rgb, false, false},       // 48bppRGB
    {0x16, 4, CColourSamples::Rgb, true, false},        // 64bppRGBA
    {0x17, 4, CColourSamples::Rgb, true, true},         // 64bppPRGBA
    {0x1F, 4, CColourSamples::Cmyk, false, false},      // 64bppCMYK
    {0x2D, 5, CColourSamples::Cmyk, true, false},       // 80bppCMYKAlpha
    {0x26, 3, CColourSamples::Rgb, false, false},       // 48bpp3Channels
    {0x27, 4, CColourSamples::Cmyk, false, false},      // 64bpp4Channels to 128bpp8Channels
    {0x28, 5, CColourSamples::Cmyk, false, false},
    {0x29, 6, CColourSamples::Cmyk, false, false},
    {0x2A, 7, CColourSamples::Cmyk, false, false},
    {0x2B, 8, CColourSamples::Cmyk, false, false},
    {0x34, 4, CColourSamples::Rgb, true, false},        // 64bpp3ChannelsAlpha
    {0x35, 5, CColourSamples::Cmyk, true, false},       // 80bpp4ChannelsAlpha to 144bpp8ChannelsAlpha
    {0x36, 6, CColourSamples::Cmyk, true, false},
    {0x37, 7, CColourSamples::Cmyk, true, false},
    {0x38, 8, CColourSamples::Cmyk, true, false},
    {0x39, 9, CColourSamples::Cmyk, true, false},
};

const CColourLayout* FindColourLayout(std::uint8_t lastByte)
{
    for (const CColourLayout& layout : kColourLayouts)
        if (layout.lastByte == lastByte) return &layout;
    return nullptr;
}

// Bytes a pixel of the format takes as the decoder writes it in its own layout; 0 for formats
// decoded through the converter.
std::size_t NativePixelBytes(std::uint8_t lastByte, bool forceColour)
{
    if (lastByte == kGrey8) return forceColour ? 0 : 1;
    if (lastByte == kGrey16) return 2;
    const CColourLayout* layout = FindColourLayout(lastByte);
    return layout ? std::size_t(layout->samples) * (layout->kind == CColourSamples::Rgb101010 ? 4 : 2) : 0;
}

// One pixel of a colour layout as 16-bit red, green, blue and alpha.
void ColourPixelToRgba16(const CColourLayout& layout, const std::uint8_t* from, std::uint16_t out[4])
{
    if (layout.kind == CColourSamples::Rgb101010) {
        std::uint32_t word = 0;
        std::memcpy(&word, from, 4);
        // Red in the high bits, as the format packs it.
        for (int c = 0; c < 3; ++c) out[c] = std::uint16_t(((word >> (20 - 10 * c)) & 0x3FF) * 0xFFFF / 0x3FF);
        out[3] = 0xFFFF;
        return;
    }
    std::uint16_t in[9] = {};
    std::memcpy(in, from, std::size_t(layout.samples) * 2);
    out[3] = layout.alpha ? in[layout.samples - 1] : 0xFFFF;
    if (layout.kind == CColourSamples::Cmyk) {
        // Ink coverage to light: each colour is what its ink and the black leave of white.
        const std::uint32_t white = 0xFFFF - in[3];
        for (int c = 0; c < 3; ++c) out[c] = std::uint16_t((0xFFFF - in[c]) * white / 0xFFFF);
        return;
    }
    for (int c = 0; c < 3; ++c) out[c] = in[c];
    if (layout.premultiplied && out[3] != 0)
        for (int c = 0; c < 3; ++c)
            out[c] = std::uint16_t(std::min<std::uint32_t>(0xFFFF, (std::uint32_t(out[c]) * 0xFFFF + out[3] / 2) / out[3]));
}

// Makes room for the decoded rows and decodes (a decoder or a converter) into buffer rows of
// the given bytes a pixel: whole macroblocks, rows aligned to 16 bytes. The stride is returned.
template <class Source>
bool CopyMacroblockRows(Source& source, JpegXrPixels& decoded, std::size_t pixelBytes, std::vector<std::uint8_t>& buffer,
                        std::size_t& stride)
{
    stride = (std::size_t(decoded.width) * pixelBytes + 15) & ~std::size_t(15);
    const std::size_t rows = (std::size_t(decoded.height) + kMacroblock - 1) / kMacroblock * kMacroblock;
    try {
        decoded.rows.resize(decoded.RowBytes() * std::size_t(decoded.height));
        buffer.resize(stride * rows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    PKRect rect = {0, 0, decoded.width, decoded.height};
    return !Failed(source.Copy(&source, &rect, buffer.data(), U32(stride)));
}

// Decodes grey, 16-bit colour, CMYK, n-channel and 10-bit colour in their own format: grey
// stays grey (16-bit grey becomes colour with forceColour), the others become 16-bit red,
// green, blue and alpha (opaque where the file has none, premultiplied alpha divided out).
bool DecodeNative(PKImageDecode& decoder, std::uint8_t lastByte, bool forceColour, JpegXrPixels& decoded)
{
    const bool grey = lastByte == kGrey8 || lastByte == kGrey16;
    static constexpr CColourLayout kGreyAsColour = {kGrey16, 1, CColourSamples::Rgb, false, false};
    const CColourLayout* colour = grey ? &kGreyAsColour : FindColourLayout(lastByte);
    decoded.sixteenBit = lastByte != kGrey8;
    decoded.grey = grey && !forceColour;
    decoded.alpha = !decoded.grey;
    std::vector<std::uint8_t> buffer;
    std::size_t stride = 0;
    const std::size_t pixelBytes = NativePixelBytes(lastByte, forceColour);
    if (!colour || !CopyMacroblockRows(decoder, decoded, pixelBytes, buffer, stride)) return false;
    for (int y = 0; y < decoded.height; ++y) {
        const std::uint8_t* from = buffer.data() + std::size_t(y) * stride;
        std::uint8_t* to = decoded.rows.data() + std::size_t(y) * decoded.RowBytes();
        if (decoded.grey) {
            std::copy_n(from, decoded.RowBytes(), to);
            continue;
        }
        for (int x = 0; x < decoded.width; ++x) {
            std::uint16_t out[4];
            if (grey) {
                std::memcpy(out, from + std::size_t(x) * 2, 2);
                out[1] = out[2] = out[0];
                out[3] = 0xFFFF;
            } else {
                ColourPixelToRgba16(*colour, from + std::size_t(x) * pixelBytes, out);
            }
            std::memcpy(to + std::size_t(x) * 8, out, 8);
        }
    }
    return true;
}

// Decodes a floating-point picture in its own format and converts its rows to float red,
// green and blue.
bool DecodeFloat(PKImageDecode& decoder, const JpegXrFloatLayout& layout, JpegXrPixels& decoded)
{
    std::vector<std::uint8_t> buffer;
    std::size_t stride = 0;
    if (!CopyMacroblockRows(decoder, decoded, std::size_t(layout.PixelBytes()), buffer, stride))
        return false;
    for (int y = 0; y < decoded.height; ++y)
        JpegXrRowToFloatRgb(layout, buffer.data() + std::size_t(y) * stride, decoded.width,
                            reinterpret_cast<float*>(decoded.rows.data() + std::size_t(y) * decoded.RowBytes()));
    return true;
}

// Decodes in this process; see DecodeJpegXr.
bool DecodeHere(const std::uint8_t* data, std::size_t size, bool (*acceptableSize)(std::int64_t, std::int64_t),
                bool forceColour, JpegXrPixels& pixels)
{
    CCodecFactory factory;
    CDecoder decoding;
    WMPStream* stream = nullptr;
    if (Failed(PKCreateCodecFactory(&factory.factory, WMP_SDK_VERSION))) return false;
    if (Failed(PKImageDecode_Create_WMP(&decoding.decoder))) return false;
    if (Failed(CreateWS_Memory(&stream, const_cast<std::uint8_t*>(data), size))) return false;
    // Initialising hands the stream to the decoder, which closes it on release.
    const ERR initialised = decoding.decoder->Initialize(decoding.decoder, stream);
    decoding.decoder->fStreamOwner = !0;
    if (Failed(initialised)) return false;
    PKPixelFormatGUID format;
    I32 width = 0, height = 0;
    if (Failed(decoding.decoder->GetPixelFormat(decoding.decoder, &format))
        || Failed(decoding.decoder->GetSize(decoding.decoder, &width, &height)))
        return false;
    if (width < 1 || height < 1 || !acceptableSize(width, height) || !PlanesFit(*decoding.decoder, size) ||
        !JpegXrDataCanHold(width, height, size))
        return false;
    const std::uint8_t lastByte = LastByteOf(format);
    const JpegXrFloatLayout* floatLayout = FindJpegXrFloatLayout(lastByte);
    const std::size_t nativePixelBytes = NativePixelBytes(lastByte, forceColour);
    // The child may take what the size needs, and no more: a float decode holds sixteen bytes
    // a pixel of its own format and twelve of the result, a native one its own format's bytes
    // and eight of the result.
    const std::uint64_t decodeTimes = floatLayout ? 4 : 2 + nativePixelBytes / 8;
    OCLimitThisProcess({OCAddressSpaceInUse() + decodeTimes * JpegXrDecodeBytes(width, height) + kDecodeAllowance, 0});
    Float xResolution = 0, yResolution = 0;
    const bool resolved = !Failed(decoding.decoder->GetResolution(decoding.decoder, &xResolution, &yResolution));

    JpegXrPixels decoded;
    decoded.width = width;
    decoded.height = height;
    decoded.alpha = HasAlpha(format);
    decoding.decoder->WMP.wmiSCP.uAlphaMode = decoded.alpha ? 2 : 0;
    // A resolution that cannot be read or is stored as 0 counts as 96 dpi both ways.
    const bool noResolution = !resolved || std::fabs(xResolution) < 1e-6f;
    decoded.xResolution = noResolution ? 96.0f : xResolution;
    decoded.yResolution = noResolution ? 96.0f : yResolution;
    if (floatLayout) {
        decoded.alpha = false;
        decoded.floating = true;
        if (!DecodeFloat(*decoding.decoder, *floatLayout, decoded)) return false;
        pixels = std::move(decoded);
        return true;
    }
    if (nativePixelBytes > 0) {
        if (!DecodeNative(*decoding.decoder, lastByte, forceColour, decoded)) return false;
        pixels = std::move(decoded);
        return true;
    }
    if (Failed(factory.factory->CreateFormatConverter(&decoding.converter))) return false;
    char extension[] = ".tif";
    if (Failed(decoding.converter->Initialize(decoding.converter, decoding.decoder, extension,
                                              decoded.alpha ? GUID_PKPixelFormat32bppBGRA : GUID_PKPixelFormat24bppBGR)))
        return false;
    // The converter may work with four bytes a pixel and whole macroblocks.
    std::vector<std::uint8_t> buffer;
    std::size_t stride = 0;
    if (!CopyMacroblockRows(*decoding.converter, decoded, 4, buffer, stride)) return false;
    for (int y = 0; y < height; ++y)
        std::copy_n(buffer.data() + std::size_t(y) * stride, decoded.RowBytes(), decoded.rows.data() + std::size_t(y) * decoded.RowBytes());
    pixels = std::move(decoded);
    return true;
}

// What the decoding process sends ahead of the rows.
struct CPixelsHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t alpha = 0;
    std::uint8_t floating = 0;
    std::uint8_t grey = 0;
    std::uint8_t sixteenBit = 0;
    float xResolution = 0.0f;
    float yResolution = 0.0f;
};

bool WriteAll(int fd, const void* data, std::size_t size)
{
    for (auto* at = static_cast<const char*>(data); size > 0;) {
        const ssize_t written = write(fd, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= std::size_t(written);
    }
    return true;
}

// Reads the bytes, waiting for them no later than the deadline.
bool ReadAll(int fd, void* data, std::size_t size, std::chrono::steady_clock::time_point deadline)
{
    for (auto* at = static_cast<char*>(data); size > 0;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd wait{fd, POLLIN, 0};
        const int ready = poll(&wait, 1, int(std::min<std::int64_t>(left.count(), INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= std::size_t(got);
    }
    return true;
}

// Runs in the child process: decodes and sends the header and rows; never returns.
[[noreturn]] void DecodeAndSend(const std::uint8_t* data, std::size_t size,
                                bool (*acceptableSize)(std::int64_t, std::int64_t), bool forceColour, int fd)
{
    JpegXrPixels decoded;
    bool sent = DecodeHere(data, size, acceptableSize, forceColour, decoded);
    if (sent) {
        const CPixelsHeader header{decoded.width,
                                   decoded.height,
                                   std::uint8_t(decoded.alpha),
                                   std::uint8_t(decoded.floating),
                                   std::uint8_t(decoded.grey),
                                   std::uint8_t(decoded.sixteenBit),
                                   decoded.xResolution,
                                   decoded.yResolution};
        sent = WriteAll(fd, &header, sizeof(header)) && WriteAll(fd, decoded.rows.data(), decoded.rows.size());
    }
    _exit(sent ? 0 : 1);
}

// Reads what DecodeAndSend sends before the deadline, checking the size again before allocating.
bool Receive(int fd, bool (*acceptableSize)(std::int64_t, std::int64_t), std::chrono::steady_clock::time_point deadline,
             JpegXrPixels& pixels)
{
    CPixelsHeader header;
    if (!ReadAll(fd, &header, sizeof(header), deadline) || header.width < 1 || header.height < 1
        || !acceptableSize(header.width, header.height))
        return false;
    pixels.width = header.width;
    pixels.height = header.height;
    pixels.floating = header.floating != 0;
    pixels.grey = header.grey != 0 && !pixels.floating;
    pixels.alpha = header.alpha != 0 && !pixels.floating && !pixels.grey;
    pixels.sixteenBit = header.sixteenBit != 0 && !pixels.floating;
    if (!Kernel::AllocationCap::Permits(pixels.RowBytes() * std::uint64_t(header.height))) return false;
    pixels.xResolution = header.xResolution;
    pixels.yResolution = header.yResolution;
    try {
        pixels.rows.resize(pixels.RowBytes() * std::size_t(pixels.height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReadAll(fd, pixels.rows.data(), pixels.rows.size(), deadline);
}

} // namespace

std::vector<std::uint8_t> FloatRowsWithOne(const JpegXrPixels& pixels)
{
    const std::size_t count = std::size_t(pixels.width) * std::size_t(pixels.height);
    std::vector<std::uint8_t> rows(count * 16);
    const float one = 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(rows.data() + i * 16, pixels.rows.data() + i * 12, 12);
        std::memcpy(rows.data() + i * 16 + 12, &one, 4);
    }
    return rows;
}

bool JpegXrDataCanHold(std::int64_t width, std::int64_t height, std::size_t size)
{
    const std::int64_t macroblocks = ((width + kMacroblock - 1) / kMacroblock) * ((height + kMacroblock - 1) / kMacroblock);
    return std::uint64_t(macroblocks) <= std::uint64_t(size) * 8;
}

std::uint64_t JpegXrDecodeBytes(std::int64_t width, std::int64_t height)
{
    const std::uint64_t stride = (std::uint64_t(width) * 4 + 15) & ~std::uint64_t(15);
    const std::uint64_t rows = (std::uint64_t(height) + kMacroblock - 1) / kMacroblock * kMacroblock;
    return stride * rows + std::uint64_t(width) * std::uint64_t(height) * 4;
}

bool DecodeJpegXr(const std::uint8_t* data, std::size_t size, bool (*acceptableSize)(std::int64_t, std::int64_t),
                  JpegXrPixels& pixels, std::chrono::milliseconds timeLimit, bool forceColour)
{
    if (!data || size < 4) return false;
    // libjxr trusts the coded data: a damaged file can make it read wild memory or stop the
    // process on one of its assertions. It decodes in a child process that sends the pixels
    // back through a pipe, so such a file only fails the decode.
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // libjxr prints a line for every container entry it does not know; damaged files
        // have thousands.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        DecodeAndSend(data, size, acceptableSize, forceColour, channel[1]);
    }
    close(channel[1]);
    JpegXrPixels received;
    const bool got = child > 0 && Receive(channel[0], acceptableSize, std::chrono::steady_clock::now() + timeLimit, received);
    close(channel[0]);
    // A child that sent nothing whole in time is decoding without end: it is stopped.
    if (child > 0 && !got) kill(child, SIGKILL);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    pixels = std::move(received);
    return true;
}

bool EncodeJpegXr(const JpegXrPixels& pixels, std::vector<std::uint8_t>& out, int quality)
{
    if (pixels.width < 1 || pixels.height < 1 || pixels.rows.size() != pixels.RowBytes() * std::size_t(pixels.height))
        return false;
    CTempFile file;
    if (file.Path().empty()) return false;
    {
        CEncoder encoding;
        WMPStream* stream = nullptr;
        if (Failed(PKImageEncode_Create_WMP(&encoding.encoder))) return false;
        if (Failed(CreateWS_File(&stream, file.Path().c_str(), "wb"))) return false;
        CWMIStrCodecParam settings = {};
        settings.cfColorFormat = pixels.grey ? Y_ONLY : YUV_444;
        settings.bdBitDepth = BD_LONG;
        // Floats keep 13 bits of mantissa (relative steps of 1/8192): libjxr's coder cannot
        // hold whole single-precision mantissas.
        if (pixels.floating) {
            settings.nLenMantissaOrShift = 13;
            settings.nExpBias = -12;
        }
        settings.bfBitstreamFormat = FREQUENCY;
        settings.olOverlap = OL_ONE;
        settings.sbSubband = SB_ALL;
        settings.uAlphaMode = pixels.alpha ? 2 : 0;
        // Quantiser index 1 is lossless; lower qualities take coarser steps, index 81 (a step
        // of 272) at 0. Alpha stays lossless.
        const int kept = quality < 0 ? 0 : quality > 100 ? 100 : quality;
        settings.uiDefaultQPIndex = U8(1 + (100 - kept) * 4 / 5);
        settings.uiDefaultQPIndexAlpha = 1;
        // Initialising hands the stream to the encoder, which closes it on release.
        if (Failed(encoding.encoder->Initialize(encoding.encoder, stream, &settings, sizeof(settings)))) return false;
        if (pixels.alpha) encoding.encoder->WMP.wmiSCP_Alpha.uiDefaultQPIndex = 1;
        // The encoder takes writable rows. libjxr's encoder reads four-channel rows with red
        // first although the format says blue first (its decoder does not), so those go in
        // red first.
        std::vector<std::uint8_t> rows;
        try {
            rows = pixels.floating ? FloatRowsWithOne(pixels) : pixels.rows;
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (pixels.alpha && !pixels.sixteenBit)
            for (std::size_t i = 0; i + 3 < rows.size(); i += 4) std::swap(rows[i], rows[i + 2]);
        const PKPixelFormatGUID& format = pixels.floating ? GUID_PKPixelFormat128bppRGBFloat
                                          : pixels.grey   ? (pixels.sixteenBit ? GUID_PKPixelFormat16bppGray : GUID_PKPixelFormat8bppGray)
                                          : pixels.sixteenBit ? (pixels.alpha ? GUID_PKPixelFormat64bppRGBA : GUID_PKPixelFormat48bppRGB)
                                          : pixels.alpha  ? GUID_PKPixelFormat32bppBGRA
                                                          : GUID_PKPixelFormat24bppBGR;
        const std::size_t rowBytes = pixels.floating ? std::size_t(pixels.width) * 16 : pixels.RowBytes();
        if (Failed(encoding.encoder->SetPixelFormat(encoding.encoder, format))
            || Failed(encoding.encoder->SetSize(encoding.encoder, pixels.width, pixels.height))
            || Failed(encoding.encoder->SetResolution(encoding.encoder, pixels.xResolution, pixels.yResolution))
            || Failed(encoding.encoder->WritePixels(encoding.encoder, U32(pixels.height), rows.data(), U32(rowBytes))))
            return false;
    }
    std::ifstream in(file.Path(), std::ios::binary);
    std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (encoded.empty()) return false;
    out.insert(out.end(), encoded.begin(), encoded.end());
    return true;
}
