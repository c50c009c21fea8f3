#include "src/importexport/filters/JpegXrCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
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

bool HasAlpha(const PKPixelFormatGUID& format)
{
    PKPixelInfo info;
    info.pGUIDPixFmt = &format;
    return !Failed(PixelFormatLookup(&info, LOOKUP_FORWARD)) && (info.grBit & PK_pixfmtHasAlpha);
}

} // namespace

bool DecodeJpegXr(const std::uint8_t* data, std::size_t size, std::int64_t maxPixels, JpegXrPixels& pixels)
{
    if (!data || size < 4) return false;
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
    if (width < 1 || height < 1 || std::int64_t(width) * height > maxPixels) return false;
    // The container names where the coded planes lie: the picture plane must lie within the
    // data and the alpha plane start within it (libjxr reports no usable length for alpha).
    const WmpDEMisc& planes = decoding.decoder->WMP.wmiDEMisc;
    if (std::uint64_t(planes.uImageOffset) + planes.uImageByteCount > size || planes.uAlphaOffset >= size) return false;
    Float xResolution = 0, yResolution = 0;
    decoding.decoder->GetResolution(decoding.decoder, &xResolution, &yResolution);

    JpegXrPixels decoded;
    decoded.width = width;
    decoded.height = height;
    decoded.alpha = HasAlpha(format);
    decoding.decoder->WMP.wmiSCP.uAlphaMode = decoded.alpha ? 2 : 0;
    decoded.xResolution = xResolution > 0 ? xResolution : 96.0f;
    decoded.yResolution = yResolution > 0 ? yResolution : decoded.xResolution;
    if (Failed(factory.factory->CreateFormatConverter(&decoding.converter))) return false;
    char extension[] = ".tif";
    if (Failed(decoding.converter->Initialize(decoding.converter, decoding.decoder, extension,
                                              decoded.alpha ? GUID_PKPixelFormat32bppBGRA : GUID_PKPixelFormat24bppBGR)))
        return false;
    // The converter may work with four bytes a pixel and whole macroblocks.
    const std::size_t stride = (std::size_t(width) * 4 + 15) & ~std::size_t(15);
    const std::size_t rows = (std::size_t(height) + kMacroblock - 1) / kMacroblock * kMacroblock;
    std::vector<std::uint8_t> buffer;
    try {
        buffer.resize(stride * rows);
        decoded.rows.resize(decoded.RowBytes() * std::size_t(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    PKRect rect = {0, 0, width, height};
    if (Failed(decoding.converter->Copy(decoding.converter, &rect, buffer.data(), U32(stride)))) return false;
    for (int y = 0; y < height; ++y)
        std::copy_n(buffer.data() + std::size_t(y) * stride, decoded.RowBytes(), decoded.rows.data() + std::size_t(y) * decoded.RowBytes());
    pixels = std::move(decoded);
    return true;
}

bool EncodeJpegXr(const JpegXrPixels& pixels, std::vector<std::uint8_t>& out)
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
        settings.cfColorFormat = YUV_444;
        settings.bdBitDepth = BD_LONG;
        settings.bfBitstreamFormat = FREQUENCY;
        settings.olOverlap = OL_ONE;
        settings.sbSubband = SB_ALL;
        settings.uAlphaMode = pixels.alpha ? 2 : 0;
        settings.uiDefaultQPIndex = 1; // lossless
        settings.uiDefaultQPIndexAlpha = 1;
        // Initialising hands the stream to the encoder, which closes it on release.
        if (Failed(encoding.encoder->Initialize(encoding.encoder, stream, &settings, sizeof(settings)))) return false;
        if (pixels.alpha) encoding.encoder->WMP.wmiSCP_Alpha.uiDefaultQPIndex = 1;
        // The encoder takes writable rows. libjxr's encoder reads four-channel rows with red
        // first although the format says blue first (its decoder does not), so those go in
        // red first.
        std::vector<std::uint8_t> rows;
        try {
            rows = pixels.rows;
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (pixels.alpha)
            for (std::size_t i = 0; i + 3 < rows.size(); i += 4) std::swap(rows[i], rows[i + 2]);
        if (Failed(encoding.encoder->SetPixelFormat(encoding.encoder,
                                                    pixels.alpha ? GUID_PKPixelFormat32bppBGRA : GUID_PKPixelFormat24bppBGR))
            || Failed(encoding.encoder->SetSize(encoding.encoder, pixels.width, pixels.height))
            || Failed(encoding.encoder->SetResolution(encoding.encoder, pixels.xResolution, pixels.yResolution))
            || Failed(encoding.encoder->WritePixels(encoding.encoder, U32(pixels.height), rows.data(), U32(pixels.RowBytes()))))
            return false;
    }
    std::ifstream in(file.Path(), std::ios::binary);
    std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (encoded.empty()) return false;
    out.insert(out.end(), encoded.begin(), encoded.end());
    return true;
}
