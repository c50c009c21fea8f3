/*
 * Encodes raw rows to JPEG XR by way of a temporary file. WriteJpegXrSamples checks the row
 * layout, creates the file, lets Encode fill it, reads the bytes back and removes it. Encode must
 * release the encoder before the reading starts, since the release closes the stream.
 */
#include "src/importexport/filters/testing/JpegXrSampleFiles.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <JXRGlue.h>

namespace {

// The pixel format with that last byte.
PKPixelFormatGUID FormatWithLastByte(std::uint8_t lastByte)
{
    // The starting format lends just its first 15 bytes, which the family shares; the last one is
    // replaced.
    PKPixelFormatGUID format = GUID_PKPixelFormat128bppRGBFloat;
    format.Data4[7] = lastByte;
    return format;
}

// The rows come by value because WritePixels takes a pointer to writable bytes.
bool Encode(const std::string& path, std::uint8_t lastByte, int width, int height, std::vector<std::uint8_t> rows)
{
    const PKPixelFormatGUID format = FormatWithLastByte(lastByte);
    PKPixelInfo info;
    info.pGUIDPixFmt = &format;
    // The lookup goes from the identifier to the format's properties. An unknown last byte ends
    // here, before there is an encoder to release.
    if (Failed(PixelFormatLookup(&info, LOOKUP_FORWARD))) return false;
    PKImageEncode* encoder = nullptr;
    WMPStream* stream = nullptr;
    if (Failed(PKImageEncode_Create_WMP(&encoder))) return false;
    bool written = false;
    if (!Failed(CreateWS_File(&stream, path.c_str(), "wb"))) {
        CWMIStrCodecParam settings = {};
        // CMYK and n-channel data keep their own colour model; the rest is coded as YUV 4:4:4,
        // which keeps chroma at full resolution, as a lossless file needs.
        settings.cfColorFormat = info.cfColorFormat == CMYK || info.cfColorFormat == NCOMPONENT ? info.cfColorFormat : YUV_444;
        settings.bdBitDepth = BD_LONG;
        settings.bfBitstreamFormat = FREQUENCY;
        settings.olOverlap = OL_ONE;
        settings.sbSubband = SB_ALL;
        settings.uAlphaMode = (info.grBit & PK_pixfmtHasAlpha) ? 2 : 0;
        settings.uiDefaultQPIndex = 1; // lossless
        settings.uiDefaultQPIndexAlpha = 1;
        const std::size_t rowBytes = rows.size() / std::size_t(height);
        // Initialising hands the stream to the encoder, which closes it on release.
        written = !Failed(encoder->Initialize(encoder, stream, &settings, sizeof(settings)))
            && !Failed(encoder->SetPixelFormat(encoder, format)) && !Failed(encoder->SetSize(encoder, width, height))
            && !Failed(encoder->SetResolution(encoder, 96.0f, 96.0f))
            && !Failed(encoder->WritePixels(encoder, U32(height), rows.data(), U32(rowBytes)));
    }
    encoder->Release(&encoder);
    return written;
}

} // namespace

bool WriteJpegXrSamples(std::uint8_t formatLastByte, int width, int height, const std::vector<std::uint8_t>& rows,
                        std::vector<std::uint8_t>& out)
{
    // The height is tested before it divides. 24 bytes in 2 rows pass and give 12 bytes a row; 25
    // bytes are refused.
    if (width < 1 || height < 1 || rows.empty() || rows.size() % std::size_t(height) != 0) return false;
    // An array, not a pointer to a literal, because mkstemp writes the final name over the X
    // characters.
    char name[] = "/tmp/lumvex-jxr-sample-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return false;
    close(fd);
    bool written = Encode(name, formatLastByte, width, height, rows);
    if (written) {
        std::ifstream in(name, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        written = !out.empty();
    }
    std::remove(name);
    return written;
}
