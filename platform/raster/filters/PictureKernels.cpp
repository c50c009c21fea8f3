/*
 * Filters float pictures and single-value planes by their neighbourhoods, and supplies luma,
 * cropping and a repeatable noise value. The Gaussian and box blurs make a pass along rows and
 * then one along columns on its result, copying each line before overwriting it. Filter loops are
 * spread over threads by line, each task writing only its own line. Filter reads past an edge take
 * the nearest edge pixel, whereas cropping does no clamping and needs its rectangle to lie inside
 * the source.
 */
#include "platform/raster/filters/PictureKernels.h"

#include "platform/raster/filters/PictureEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Dividing by the sum makes the taps add up to 1, so flat areas keep their value although the
// curve is cut off. Sigma 1 gives reach 3, seven taps, a sum of about 2.506 and a centre tap of
// about 0.399. Sigma must be above 0.
std::vector<float> KernelsGaussianTaps(double sigma)
{
    const int reach = GaussianReach(sigma);
    std::vector<float> taps(size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) sum += taps[size_t(i + reach)] = float(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (float& t : taps) t = float(t / sum);
    return taps;
}

// Convolves `lanes` interleaved values a pixel along one direction of the picture.
void KernelsBlurLines(float* data, int width, int height, int lanes, const std::vector<float>& taps, bool alongRows)
{
    const int reach = int(taps.size() / 2);
    const int lines = alongRows ? height : width, length = alongRows ? width : height;
    // step leads to the next pixel on a line and lineStep to the next line. For a width of 100 and
    // 4 lanes, a column pass uses step 400 and lineStep 4.
    const std::ptrdiff_t step = alongRows ? lanes : std::ptrdiff_t(width) * lanes;
    const std::ptrdiff_t lineStep = alongRows ? std::ptrdiff_t(width) * lanes : lanes;
    ForPictureRows(lines, [&](int line) {
        float* base = data + line * lineStep;
        // Sums read this copy, because base already holds blurred values behind the current
        // position. Each task has its own.
        std::vector<float> copy(size_t(length) * size_t(lanes));
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < lanes; ++c) copy[size_t(i) * size_t(lanes) + size_t(c)] = base[i * step + c];
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < lanes; ++c) {
                double sum = 0;
                for (int k = -reach; k <= reach; ++k)
                    sum += taps[size_t(k + reach)] * copy[size_t(std::clamp(i + k, 0, length - 1)) * size_t(lanes) + size_t(c)];
                base[i * step + c] = float(sum);
            }
    });
}
} // namespace

float CFloatPlane::Clamped(int x, int y) const
{
    // Needs a plane of at least one pixel, since std::clamp requires the upper bound not to lie
    // below the lower one.
    return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

int GaussianReach(double sigma)
{
    // Sigma 1.5 gives 5, and sigma 0.2 gives 1.
    return std::max(1, int(std::ceil(3 * sigma)));
}

void GaussianBlur(CFloatPlane& plane, double sigma)
{
    if (sigma <= 0 || plane.values.empty()) return;
    const std::vector<float> taps = KernelsGaussianTaps(sigma);
    KernelsBlurLines(plane.values.data(), plane.width, plane.height, 1, taps, true);
    KernelsBlurLines(plane.values.data(), plane.width, plane.height, 1, taps, false);
}

void GaussianBlur(CFloatPicture& picture, double sigma)
{
    if (sigma <= 0 || picture.pixels.empty()) return;
    const std::vector<float> taps = KernelsGaussianTaps(sigma);
    // Four lanes means alpha is blurred like the colours, so colours weighted by alpha beforehand
    // stay consistent with it.
    KernelsBlurLines(picture.pixels.data(), picture.width, picture.height, 4, taps, true);
    KernelsBlurLines(picture.pixels.data(), picture.width, picture.height, 4, taps, false);
}

void BoxBlur(CFloatPicture& picture, int radius)
{
    if (radius <= 0 || picture.pixels.empty()) return;
    for (const bool alongRows : {true, false}) {
        const int lines = alongRows ? picture.height : picture.width, length = alongRows ? picture.width : picture.height;
        ForPictureRows(lines, [&](int line) {
            const auto pixel = [&](int i) { return alongRows ? picture.At(i, line) : picture.At(line, i); };
            std::vector<float> copy(size_t(length) * 4);
            for (int i = 0; i < length; ++i) std::copy_n(pixel(i), 4, &copy[size_t(i) * 4]);
            // Reads the copy, not the picture, so the value leaving the window is the original and
            // not its blurred replacement.
            const auto at = [&](int i, int c) { return double(copy[size_t(std::clamp(i, 0, length - 1)) * 4 + size_t(c)]); };
            double sum[4] = {};
            // The first window is centred on pixel 0; positions before the line count the edge
            // pixel repeatedly, so the divisor is the same everywhere.
            for (int k = -radius; k <= radius; ++k)
                for (int c = 0; c < 4; ++c) sum[c] += at(k, c);
            const double count = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                float* p = pixel(i);
                for (int c = 0; c < 4; ++c) {
                    p[c] = float(sum[c] / count);
                    // Slides the window on by one, so the cost per pixel does not grow with the
                    // radius. With radius 1 at i = 0, the sum holds positions -1, 0 and 1; adding
                    // 2 and dropping -1 leaves 0, 1 and 2 for the next pixel.
                    sum[c] += at(i + radius + 1, c) - at(i - radius, c);
                }
            }
        });
    }
}

CFloatPlane LumaPlane(const CFloatPicture& picture)
{
    CFloatPlane plane(picture.width, picture.height);
    for (size_t i = 0; i < plane.values.size(); ++i) plane.values[i] = Luma(&picture.pixels[i * 4]);
    return plane;
}

CFloatPicture CropPicture(const CFloatPicture& picture, int x, int y, int width, int height)
{
    CFloatPicture out(width, height);
    for (int j = 0; j < height; ++j) std::copy_n(picture.At(x, y + j), size_t(width) * 4, out.At(0, j));
    return out;
}

CFloatPlane CropPlane(const CFloatPlane& plane, int x, int y, int width, int height)
{
    CFloatPlane out(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.At(i, j) = plane.At(x + i, y + j);
    return out;
}

void Convolve(const CFloatPicture& in, CFloatPicture& out, const std::vector<float>& kernel, int size, float divisor,
              float bias)
{
    const int reach = size / 2;
    const float scale = 1.0f / (divisor == 0 ? 1.0f : divisor);
    // The input may carry an equal margin on each side: 104 wide against an output of 100 gives dx
    // = 2, so output column 0 is centred on input column 2.
    const int dx = (in.width - out.width) / 2, dy = (in.height - out.height) / 2;
    ForPictureRows(out.height, [&](int y) {
        for (int x = 0; x < out.width; ++x) {
            float sum[3] = {};
            for (int ky = -reach; ky <= reach; ++ky)
                for (int kx = -reach; kx <= reach; ++kx) {
                    // The kernel is applied as laid out, without flipping it. It must hold size ×
                    // size weights; for size 3, index 0 is the upper left neighbour and index 4
                    // the centre.
                    const float w = kernel[size_t((ky + reach) * size + kx + reach)];
                    const float* p = in.Clamped(x + dx + kx, y + dy + ky);
                    for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
                }
            float* o = out.At(x, y);
            for (int c = 0; c < 3; ++c) o[c] = sum[c] * scale + bias;
            o[3] = in.Clamped(x + dx, y + dy)[3];
        }
    });
}

CFloatPlane NonLocalMeans(const CFloatPlane& plane, int patchRadius, int searchRadius, float h)
{
    CFloatPlane out(plane.width, plane.height);
    // Returns the plane unchanged, since h squared is a divisor below.
    if (h <= 0) return plane;
    const float inverse = 1.0f / (h * h);
    const float patchCount = float((2 * patchRadius + 1) * (2 * patchRadius + 1));
    ForPictureRows(plane.height, [&](int y) {
        for (int x = 0; x < plane.width; ++x) {
            double sum = 0, weights = 0;
            for (int dy = -searchRadius; dy <= searchRadius; ++dy)
                for (int dx = -searchRadius; dx <= searchRadius; ++dx) {
                    float distance = 0;
                    for (int py = -patchRadius; py <= patchRadius; ++py)
                        for (int px = -patchRadius; px <= patchRadius; ++px) {
                            const float d = plane.Clamped(x + px, y + py) - plane.Clamped(x + dx + px, y + dy + py);
                            distance += d * d;
                        }
                    // With patchRadius 1 there are 9 differences; a squared sum of 0.09 gives a
                    // mean of 0.01, and h = 0.1 turns that into a weight of exp(-1), about 0.37.
                    const double w = std::exp(-distance / patchCount * inverse);
                    sum += w * plane.Clamped(x + dx, y + dy);
                    weights += w;
                }
            // The pixel compared with itself has distance 0 and weight 1, so for finite values
            // weights is at least 1 and the division is defined.
            out.At(x, y) = float(sum / weights);
        }
    });
    return out;
}

float HashNoise(int x, int y, unsigned seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products still
    // give a repeatable result.
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The upper 24 bits fit a float exactly, so the result runs from 0 to just below 1 and never
    // rounds up to 1.
    return float(h >> 8) / float(1u << 24);
}
