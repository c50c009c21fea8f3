#include "src/importexport/hdr/RadianceHdr.h"

#include "platform/common/OCReplacementFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The shortest stretch of equal bytes worth a run code, and the longest one code holds.
constexpr int kMinRun = 4;
constexpr int kMaxRun = 127;
// Written bytes are handed to the file in blocks of about this size.
constexpr std::size_t kFlushBytes = std::size_t(1) << 20;

// Not-a-number counts as 0 and infinity as the largest float, so every mantissa stays a byte.
inline double Finite(float value)
{
    if (std::isnan(value)) return 0.0;
    return std::isinf(value) ? (value > 0 ? FLT_MAX : -FLT_MAX) : value;
}

// One component (0 to 3) of the pixels, coded as the Radiance encoder does: runs of at least
// four equal bytes, a stretch of two or three equal bytes just before such a run also as a
// run, everything else as literal codes of up to 128 bytes.
void AppendComponent(const std::vector<std::uint8_t>& pixels, int width, int component, std::string& out)
{
    auto at = [&](int x) { return pixels[std::size_t(x) * 4 + component]; };
    int count = 0;
    for (int x = 0; x < width; x += count) {
        int begin = x;
        for (; begin < width; begin += count) {
            for (count = 1; count < kMaxRun && begin + count < width && at(begin + count) == at(begin); ++count) {
            }
            if (count >= kMinRun) break;
        }
        if (begin - x > 1 && begin - x < kMinRun) {
            int next = x + 1;
            while (at(next++) == at(x))
                if (next == begin) {
                    out += char(128 + begin - x);
                    out += char(at(x));
                    x = begin;
                    break;
                }
        }
        while (x < begin) {
            const int literal = std::min(begin - x, 128);
            out += char(literal);
            for (int i = 0; i < literal; ++i) out += char(at(x++));
        }
        if (count >= kMinRun) {
            out += char(128 + count);
            out += char(at(begin));
        } else {
            count = 0;
        }
    }
}

void AppendScanline(const std::vector<std::uint8_t>& pixels, int width, std::string& out)
{
    if (width < Radiance::kMinRunLengthWidth || width > Radiance::kMaxRunLengthWidth) {
        out.append(reinterpret_cast<const char*>(pixels.data()), std::size_t(width) * 4);
        return;
    }
    out += char(2);
    out += char(2);
    out += char(width >> 8);
    out += char(width & 0xFF);
    for (int component = 0; component < 4; ++component) AppendComponent(pixels, width, component, out);
}

} // namespace

namespace Radiance {

void EncodePixel(float red, float green, float blue, std::uint8_t out[4])
{
    const double r = Finite(red), g = Finite(green), b = Finite(blue);
    const double largest = std::max({r, g, b});
    if (largest <= 1e-32) {
        std::fill_n(out, 4, 0);
        return;
    }
    int exponent = 0;
    const double scale = std::frexp(largest, &exponent) * 255.9999 / largest;
    out[0] = r > 0 ? std::uint8_t(r * scale) : 0;
    out[1] = g > 0 ? std::uint8_t(g * scale) : 0;
    out[2] = b > 0 ? std::uint8_t(b * scale) : 0;
    out[3] = std::uint8_t(exponent + 128);
}

} // namespace Radiance

bool WriteRadianceHdr(const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green, const Kernel::CBaseBitmap& blue,
                      const std::filesystem::path& path)
{
    if (!HdrFiles::ArePlanesAlike(red, green, blue)) return false;
    OCReplacementFile file(path);
    if (!file.IsOpen()) return false;
    const int width = green.Width(), height = red.Height();
    std::string out = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " + std::to_string(width) + "\n";
    std::vector<std::uint8_t> pixels(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* r = reinterpret_cast<const float*>(red.GetRow(y));
        const auto* g = reinterpret_cast<const float*>(green.GetRow(y));
        const auto* b = reinterpret_cast<const float*>(blue.GetRow(y));
        for (int x = 0; x < width; ++x) Radiance::EncodePixel(r[x], g[x], b[x], &pixels[std::size_t(x) * 4]);
        AppendScanline(pixels, width, out);
        if (out.size() >= kFlushBytes) {
            if (!file.Write(out)) return false;
            out.clear();
        }
    }
    return file.Write(out) && file.Commit();
}
