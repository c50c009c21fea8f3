/*
 * Turns a seed, a roughness and a set of stops into a textured 32-bit bitmap. GeneratePlasma fills
 * a byte tile by midpoint displacement, GenerateFractalTexture colours each byte through a ramp,
 * and MapTexture fetches a tile pixel for each pixel of the target's clip. RenderFractalGrey runs
 * that chain into a static bitmap shared by all renders of a family, then copies it out. Random
 * numbers are drawn in recursion order, so reordering the draws changes the texture a seed gives.
 */
#include "src/drawingengine/viruv/VirUVFractal.h"

#include "src/drawingengine/viruv/VirUVAffine.h"
#include "src/drawingengine/viruv/VirUVSpans.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace {

// The recursive displacement over one tile.
class FractalPlasma {
public:
    FractalPlasma(int width, int height, int seed, int roughness)
        : m_width(width), m_height(height), m_roughness(roughness), m_random(unsigned(seed)),
          m_bytes(size_t(width) * size_t(height), 0)
    {
    }

    // Seeds the corners with 1 to 254, then subdivides; 0 is kept free because it marks a byte
    // still unset. The tile is moved out, so an object can run only once.
    std::vector<BYTE> Run()
    {
        for (size_t at : {size_t(0), size_t(m_width - 1), m_bytes.size() - 1, size_t(m_width) * size_t(m_height - 1)})
            m_bytes[at] = BYTE((((m_random.Next() >> 8) & 127) * 255 >> 7) + 1);
        Subdivide(0, 0, m_width - 1, m_height - 1);
        return std::move(m_bytes);
    }

private:
    BYTE& At(int x, int y)
    {
        if (x == m_width) x = 0;
        if (y == m_height) y = 0;
        return m_bytes[size_t(y) * size_t(m_width) + size_t(x)];
    }

    // Mean of two neighbours plus a random offset that shrinks with depth. At roughness 40 the
    // offset reaches about 400 either way at amplitude 160 (depth 1), about 25 at amplitude 10
    // (depth 5). The clamp keeps the result off 0, the unset mark.
    int Displace(int a, int b)
    {
        const std::int64_t r = m_random.Next();
        const std::int64_t v = ((a + b + 1) >> 1) + ((m_amplitude * (((r & 32767) - 16383) * m_roughness)) >> 18);
        return int(std::clamp<std::int64_t>(v, 1, 255));
    }

    void Subdivide(int x0, int y0, int x1, int y1)
    {
        if (x1 - x0 < 2 && y1 - y0 < 2) return;
        ++m_depth;
        // Needs no restoring after the recursion, which overwrites it: this level has made its
        // displacements by then.
        m_amplitude = 320 >> std::min(m_depth, 31);
        const int xm = (x0 + x1) >> 1, ym = (y0 + y1) >> 1;
        // An edge at 0 stands for the last column or row, so opposite edges of the tile share
        // their values and wrapped copies join up.
        const int lx = x0 == 0 ? m_width - 1 : x0, rx = x1 == 0 ? m_width - 1 : x1;
        const int ty = y0 == 0 ? m_height - 1 : y0, by = y1 == 0 ? m_height - 1 : y1;
        const int a = At(lx, ty), b = At(rx, ty), d = At(lx, by), e = At(rx, by);
        // All four are read before any is written. At the first level left and right are the same
        // cell, as are top and bottom, so the later write stays. A nonzero edge came from a
        // neighbouring quadrant and is kept.
        int top = At(xm, ty), left = At(lx, ym), right = At(rx, ym), bottom = At(xm, by);
        const int centre = At(xm, ym);
        if (top == 0) At(xm, ty) = BYTE(top = Displace(a, b));
        if (right == 0) At(rx, ym) = BYTE(right = Displace(b, e));
        if (bottom == 0) At(xm, by) = BYTE(bottom = Displace(d, e));
        if (left == 0) At(lx, ym) = BYTE(left = Displace(a, d));
        if (centre == 0) At(xm, ym) = BYTE((top + right + bottom + left + 2) >> 2);
        Subdivide(x0, y0, xm, ym);
        Subdivide(xm, y0, x1, ym);
        Subdivide(xm, ym, x1, y1);
        Subdivide(x0, ym, xm, y1);
        --m_depth;
    }

    int m_width;
    int m_height;
    std::int64_t m_roughness;
    FractalRandom m_random;
    std::vector<BYTE> m_bytes;
    int m_depth = 0;
    std::int64_t m_amplitude = 0;
};

// A tile coordinate in 1/1024 pixel folded into 0 to range - 1.
std::int64_t FractalFold(std::int64_t v, std::int64_t range, bool mirrored)
{
    // Rounds down for negatives too: with range 10, v = -3 gives q = -1 and r = 7, or 2 when
    // mirrored, since odd repeats run backwards.
    const std::int64_t q = v >= 0 ? v / range : -((-v + range - 1) / range);
    const std::int64_t r = v - q * range;
    return mirrored && (q & 1) ? range - 1 - r : r;
}

Kernel::CPtr<CMemoryBitmap>& FractalCacheBitmap(FractalCache cache)
{
    static Kernel::CPtr<CMemoryBitmap> caches[2];
    return caches[cache == FractalCache::Fill ? 0 : 1];
}

} // namespace

int FractalRandom::Next()
{
    // Wraps modulo 2^32; the answer is bits 16 to 30 of the state. Seed 1 gives state 1103527590,
    // hence 16838.
    m_state = m_state * 1103515245u + 12345u;
    return int((m_state / 65536u) % 32768u);
}

std::vector<BYTE> GeneratePlasma(int width, int height, int seed, int roughness)
{
    if (width < 1 || height < 1) return {};
    return FractalPlasma(width, height, seed, roughness).Run();
}

// The inverted map takes each target pixel back to the tile, so the clip is filled without gaps.
// bytesPerPixel must be at least 3, since three bytes are copied; the target's fourth byte keeps
// its value.
void MapTexture(Kernel::CBaseBitmap& target, const std::vector<BYTE>& tile, int tileSize, int bytesPerPixel,
                CPoint centre, CPoint axis1, CPoint axis2, int mapping)
{
    if (!target.HasPixels() || target.GetBitsPerPixel() != 32 || tileSize < 1 ||
        tile.size() < size_t(tileSize) * size_t(tileSize) * size_t(bytesPerPixel))
        return;
    VirUVAffine map;
    if (!map.SetFromAxes(CPoint(tileSize / 2, tileSize / 2), tileSize, 0, centre, axis1, axis2) || !map.Invert()) return;
    const std::int64_t range = std::int64_t(tileSize) * 1024 - 1;
    const auto step = [](float v) { return std::int64_t(double(v) * 1024); };
    const std::int64_t sxx = step(map.m11), sxy = step(map.m12), syx = step(map.m21), syy = step(map.m22);
    const CRect clip = target.GetClipRect() & target.GetBounds();
    // Only the clip's corner goes through the full map. Other pixels add multiples of steps
    // truncated to 1/1024, so drift along a 1000-pixel row stays under one tile pixel.
    const std::int64_t startX = std::int64_t((double(clip.left) * map.m11 + double(clip.top) * map.m21 + map.dx) * 1024);
    const std::int64_t startY = std::int64_t((double(clip.left) * map.m12 + double(clip.top) * map.m22 + map.dy) * 1024);
    const size_t scanline = size_t(tileSize) * size_t(bytesPerPixel);
    for (int y = clip.top; y < clip.bottom; ++y) {
        BYTE* pixel = target.GetBits(CPoint(clip.left, y));
        const std::int64_t row = y - clip.top;
        for (int x = clip.left; x < clip.right; ++x, pixel += 4) {
            const std::int64_t col = x - clip.left;
            const std::int64_t u = FractalFold(startX + col * sxx + row * syx, range, mapping != 0) >> 10;
            const std::int64_t v = FractalFold(startY + col * sxy + row * syy, range, mapping != 0) >> 10;
            const BYTE* source = tile.data() + size_t(v) * scanline + size_t(u) * size_t(bytesPerPixel);
            std::memcpy(pixel, source, 3);
        }
    }
}

void GenerateFractalTexture(Kernel::CBaseBitmap& target, const FractalParams& params, const VirUVControlPoints& points,
                            const VirUVStops& stops)
{
    const std::vector<DWORD> ramp = VirUVSpans::BuildColourRamp(stops, target.GetColourOrder(), 256);
    const int size = params.tileSize;
    if (ramp.empty() || size < 1) return;
    const std::vector<BYTE> plasma = GeneratePlasma(size, size, params.seed, params.roughness);
    std::vector<BYTE> tile(plasma.size() * 3);
    for (size_t i = 0; i < plasma.size(); ++i) {
        const DWORD colour = ramp[plasma[i]];
        tile[i * 3] = BYTE(colour);
        tile[i * 3 + 1] = BYTE(colour >> 8);
        tile[i * 3 + 2] = BYTE(colour >> 16);
    }
    MapTexture(target, tile, size, 3, points.p[0], points.p[1], points.p[2], params.mapping);
}

// The fit test compares size and colour order, not seed, roughness, mapping or points: a caller
// that changed those must pass reuse as false or it gets the previous texture.
void RenderFractalGrey(FractalCache cache, Kernel::CBaseBitmap& target, const FractalParams& params,
                       const VirUVControlPoints& points, bool reuse)
{
    if (!target.HasPixels() || target.GetBitsPerPixel() != 32) return;
    Kernel::CPtr<CMemoryBitmap>& texture = FractalCacheBitmap(cache);
    const bool fits = texture && texture->Width() == target.Width() && texture->Height() == target.Height() &&
                      texture->GetColourOrder() == target.GetColourOrder();
    if (!reuse || !fits) {
        texture = new CMemoryBitmap;
        if (!texture->CreateBitmap(target.Width(), target.Height(), 32, target.GetColourOrder(), 0, false, 0)) {
            // Dropped so that a later reuse cannot pick up an unfilled bitmap; the target stays as
            // it was.
            texture = nullptr;
            return;
        }
        VirUVStops blackToWhite;
        blackToWhite.colours = {0x000000, 0xFFFFFF};
        blackToWhite.positions = {0, 100};
        GenerateFractalTexture(*texture, params, points, blackToWhite);
    }
    const size_t rowBytes = size_t(target.Width()) * 4;
    for (int y = 0; y < target.Height(); ++y) std::memcpy(target.GetRow(y), texture->GetRow(y), rowBytes);
}

bool FractalAxesUsable(CPoint centre, CPoint axis1, CPoint axis2)
{
    const double x1 = double(axis1.x) - centre.x, y1 = double(axis1.y) - centre.y;
    const double x2 = double(axis2.x) - centre.x, y2 = double(axis2.y) - centre.y;
    if (std::hypot(x1, y1) < 50.0 || std::hypot(x2, y2) < 50.0) return false;
    double degrees = (std::atan2(y2, x2) - std::atan2(y1, x1)) * 180.0 / std::numbers::pi;
    if (degrees < 0) degrees += 360.0;
    // The modulo folds 360.00 back to 0. Perpendicular axes give 9000 or 27000 and pass; offsets
    // (100, 0) and (-100, 3) give 17828 and fail as nearly opposite.
    const int hundredths = int(degrees * 100) % 36000;
    return (hundredths > 200 && hundredths < 17800) || (hundredths >= 18201 && hundredths <= 35799);
}
