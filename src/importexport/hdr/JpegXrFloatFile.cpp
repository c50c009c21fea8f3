/*
 * Converts between three separate float planes and the interleaved float rows that the JPEG XR
 * codec takes and gives. Both the format query and the read go through one container check, which
 * loads the whole file and tests its claimed size before anything is decoded. Writing runs the
 * other way: planes are interleaved, encoded in memory, and only then put in the target file.
 */
#include "src/importexport/hdr/JpegXrFloatFile.h"

#include "platform/common/OCReplacementFile.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/AllocationCap.h"
#include "src/hdr/FloatPlane.h"
#include "src/importexport/filters/JpegXrBitmap.h"
#include "src/importexport/filters/JpegXrCodec.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The file's bytes when the container claims a picture of an acceptable size that the data
// can hold and the decode may take.
bool ReadContainer(const std::filesystem::path& path, std::vector<BYTE>& bytes, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The order matters: the first call fills in width and height, which the two checks after it
    // use.
    return GetJpegXrSize(bytes.data(), bytes.size(), width, height) && JpegXrDataCanHold(width, height, bytes.size()) &&
           Kernel::AllocationCap::Permits(JpegXrDecodeBytes(width, height));
}

bool Decode(const std::filesystem::path& path, JpegXrPixels& pixels)
{
    std::vector<BYTE> bytes;
    int width = 0, height = 0;
    return ReadContainer(path, bytes, width, height) &&
           DecodeJpegXr(bytes.data(), bytes.size(), OndixIMG::ImportLib::IsAcceptableSize, pixels);
}

} // namespace

bool IsFloatJpegXrFile(const std::filesystem::path& path)
{
    std::vector<BYTE> bytes;
    int width = 0, height = 0;
    std::uint8_t format = 0;
    // Answers from the container's format byte, so no pixels are decoded for this question.
    return ReadContainer(path, bytes, width, height) && GetJpegXrFormatByte(bytes.data(), bytes.size(), format) &&
           IsFloatJpegXrFormat(format);
}

bool WriteFloatJpegXr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                      const std::filesystem::path& path)
{
    // The loops below take their bounds from red alone, so planes of differing sizes would be read
    // past their ends.
    if (!HdrFiles::ArePlanesAlike(red, green, blue)) return false;
    JpegXrPixels pixels;
    pixels.width = red.Width();
    pixels.height = red.Height();
    pixels.floating = true;
    std::vector<std::uint8_t> encoded;
    try {
        pixels.rows.resize(pixels.RowBytes() * std::size_t(pixels.height));
        for (int y = 0; y < pixels.height; ++y) {
            // Offsets use the same RowBytes that sized the buffer; width and height must therefore
            // be set before the resize.
            auto* row = reinterpret_cast<float*>(pixels.rows.data() + std::size_t(y) * pixels.RowBytes());
            const float* planes[3] = {HdrPlanes::FloatRow(red, y), HdrPlanes::FloatRow(green, y), HdrPlanes::FloatRow(blue, y)};
            // Three floats a pixel, so green of pixel 2 goes to row[7].
            for (int x = 0; x < pixels.width; ++x)
                for (int c = 0; c < 3; ++c) row[x * 3 + c] = planes[c][x];
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!EncodeJpegXr(pixels, encoded)) return false;
    // Opened only once encoding has succeeded, and committed only after a full write, so a failure
    // on the way does not replace an existing file.
    OCReplacementFile target(path);
    return target.IsOpen() && target.Write({reinterpret_cast<const char*>(encoded.data()), encoded.size()}) && target.Commit();
}

bool ReadFloatJpegXrFile(const std::filesystem::path& path, HdrFiles::Plane& red, HdrFiles::Plane& green,
                         HdrFiles::Plane& blue)
{
    JpegXrPixels pixels;
    // A picture with integer samples is turned away only after its decode, with the caller's
    // planes still untouched.
    if (!Decode(path, pixels) || !pixels.floating) return false;
    red = HdrPlanes::CreateFloatPlane(pixels.width, pixels.height);
    green = HdrPlanes::CreateFloatPlane(pixels.width, pixels.height);
    blue = HdrPlanes::CreateFloatPlane(pixels.width, pixels.height);
    // Some of the planes may already be set when another could not be made, so callers must go by
    // the return value.
    if (!red || !green || !blue) return false;
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const float*>(pixels.rows.data() + std::size_t(y) * pixels.RowBytes());
        float* planes[3] = {HdrPlanes::FloatRow(*red, y), HdrPlanes::FloatRow(*green, y), HdrPlanes::FloatRow(*blue, y)};
        for (int x = 0; x < pixels.width; ++x)
            for (int c = 0; c < 3; ++c) planes[c][x] = row[x * 3 + c];
    }
    return true;
}
