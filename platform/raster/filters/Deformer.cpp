#include "platform/raster/filters/Deformer.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {
constexpr int kMaxChannels = 5;
// Sample positions this close to a whole pixel read that pixel alone, so that moves and
// quarter turns copy pixels exactly.
constexpr double kWhole = 1e-6;

struct Samples {
    double v[kMaxChannels] = {};
};

class PixelReader {
public:
    // Reads the bitmap's pixels inside area (bitmap coordinates); the background elsewhere.
    PixelReader(const Kernel::CBaseBitmap& bitmap, const CRect& area, const Samples& background, int method)
        : m_bitmap(bitmap), m_layout(bitmap.GetLayout()), m_area(area & bitmap.GetBounds()), m_background(background),
          m_method(method)
    {
    }

    // The sample at (x, y) in bitmap coordinates, pixel centres at whole numbers, by the
    // resampling method.
    Samples At(double x, double y) const
    {
        if (m_method == CDeformer::kNearest) return Pixel(LONG(std::floor(x + 0.5)), LONG(std::floor(y + 0.5)));
        if (m_method == CDeformer::kBicubic) return Bicubic(x, y);
        return Bilinear(x, y);
    }

    const Samples& Background() const { return m_background; }

private:
    Samples Bilinear(double x, double y) const
    {
        double x0 = std::floor(x), y0 = std::floor(y);
        double fx = x - x0, fy = y - y0;
        if (fx > 1 - kWhole) { x0 += 1; fx = 0; }
        if (fy > 1 - kWhole) { y0 += 1; fy = 0; }
        if (fx < kWhole) fx = 0;
        if (fy < kWhole) fy = 0;
        Samples result;
        const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        for (int k = 0; k < 4; ++k) {
            if (weights[k] == 0) continue;
            const Samples s = Pixel(LONG(x0) + (k & 1), LONG(y0) + (k >> 1));
            for (int c = 0; c < m_layout.channels; ++c) result.v[c] += weights[k] * s.v[c];
        }
        return result;
    }

    // Catmull-Rom over the 4 x 4 neighbourhood; whole positions read their pixel alone.
    Samples Bicubic(double x, double y) const
    {
        const double x0 = std::floor(x), y0 = std::floor(y);
        const double fx = x - x0, fy = y - y0;
        if (fx < kWhole && fy < kWhole) return Pixel(LONG(x0), LONG(y0));
        double wx[4], wy[4];
        CubicWeights(fx, wx);
        CubicWeights(fy, wy);
        Samples result;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const double w = wx[i] * wy[j];
                if (w == 0) continue;
                const Samples s = Pixel(LONG(x0) - 1 + i, LONG(y0) - 1 + j);
                for (int c = 0; c < m_layout.channels; ++c) result.v[c] += w * s.v[c];
            }
        return result;
    }

    static void CubicWeights(double t, double w[4])
    {
        const double t2 = t * t, t3 = t2 * t;
        w[0] = -0.5 * t3 + t2 - 0.5 * t;
        w[1] = 1.5 * t3 - 2.5 * t2 + 1;
        w[2] = -1.5 * t3 + 2 * t2 + 0.5 * t;
        w[3] = 0.5 * t3 - 0.5 * t2;
    }

    Samples Pixel(LONG x, LONG y) const
    {
        if (!m_area.PtInRect({x, y})) return m_background;
        return ReadSamples(m_bitmap.GetBits(CPoint(x, y)), m_layout);
    }

public:
    static Samples ReadSamples(const BYTE* p, const Kernel::PixelLayout& layout)
    {
        Samples s;
        for (int c = 0; c < layout.channels; ++c) {
            if (layout.bitsPerChannel == 8) {
                s.v[c] = p[c];
            } else {
                std::uint16_t w;
                std::memcpy(&w, p + 2 * c, 2);
                s.v[c] = w;
            }
        }
        return s;
    }

private:
    const Kernel::CBaseBitmap& m_bitmap;
    Kernel::PixelLayout m_layout;
    CRect m_area;
    Samples m_background;
    int m_method;
};

void WriteSamples(BYTE* p, const Kernel::PixelLayout& layout, const Samples& s)
{
    for (int c = 0; c < layout.channels; ++c) {
        const long v = std::lround(s.v[c]);
        if (layout.bitsPerChannel == 8) {
            p[c] = BYTE(std::clamp(v, 0L, 255L));
        } else {
            const std::uint16_t w = std::uint16_t(std::clamp(v, 0L, 65535L));
            std::memcpy(p + 2 * c, &w, 2);
        }
    }
}

// The background colour as samples of the layout; one-channel layouts take its low byte.
Samples BackgroundSamples(const Kernel::CBaseBitmap& bitmap, DWORD colour)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    if (layout.channels == 1) {
        Samples s;
        s.v[0] = layout.bitsPerChannel == 16 ? Kernel::Widen8To16(BYTE(colour)) : BYTE(colour);
        return s;
    }
    BYTE pixel[2 * kMaxChannels] = {};
    Kernel::PackColour(bitmap.GetColourOrder(), layout, colour, pixel);
    return PixelReader::ReadSamples(pixel, layout);
}

bool UsableLayout(const Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap || !bitmap->HasPixels()) return false;
    const Kernel::PixelLayout layout = bitmap->GetLayout();
    return layout.IsValid() && layout.channels <= kMaxChannels &&
           (layout.bitsPerChannel == 8 || layout.bitsPerChannel == 16);
}

// Calls perPixel(x, y, source point) for every pixel of area, rows in parallel; the source
// point is the inverse image of the pixel's centre, moved so that pixel centres are whole.
template <class PerPixel>
void ForEachMappedPixel(const CRect& area, CPoint origin, const O2DLtBase& inverse, PerPixel perPixel)
{
    tbb::parallel_for(tbb::blocked_range<LONG>(area.top, area.bottom), [&](const tbb::blocked_range<LONG>& rows) {
        for (LONG y = rows.begin(); y < rows.end(); ++y)
            for (LONG x = area.left; x < area.right; ++x) {
                O2DDblPoint p(x + origin.x + 0.5, y + origin.y + 0.5);
                inverse.ApplyTo(p);
                perPixel(x, y, O2DDblPoint(p.x - 0.5, p.y - 0.5));
            }
    });
}
// The four bytes of a pixel in the low bytes of four 16-bit lanes.
[[gnu::always_inline]] inline std::uint64_t SpreadBytes(const BYTE* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    std::uint64_t x = v;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
}

// Per channel c of the 2 x 2 pixels p, p + 4 (row above) and q, q + 4 (row below), with wx and
// wy in 0..256: ((p·(256 − wx) + p4·wx)·(256 − wy) + (q·(256 − wx) + q4·wx)·wy + 32768) >> 16,
// all four channels at once in the lanes of 64-bit integers (no lane can carry into the next).
[[gnu::always_inline]] inline std::uint32_t MixFourBytes(const BYTE* p, const BYTE* q, std::uint64_t wx,
                                                        std::uint64_t wy)
{
    const std::uint64_t top = SpreadBytes(p) * (256 - wx) + SpreadBytes(p + 4) * wx;       // 16-bit lanes
    const std::uint64_t bottom = SpreadBytes(q) * (256 - wx) + SpreadBytes(q + 4) * wx;
    constexpr std::uint64_t kLanes = 0x0000FFFF0000FFFFull, kHalf = 0x0000800000008000ull;
    const auto mix = [&](std::uint64_t t, std::uint64_t b) { // two channels in 32-bit lanes
        return ((t * (256 - wy) + b * wy + kHalf) >> 16) & 0x000000FF000000FFull;
    };
    const std::uint64_t even = mix(top & kLanes, bottom & kLanes), odd = mix(top >> 16 & kLanes, bottom >> 16 & kLanes);
    const std::uint64_t bytes = even | odd << 8; // channels 0, 1 in bytes 0, 1; 2, 3 in bytes 4, 5
    return std::uint32_t(bytes | bytes >> 16);
}

// Bilinear resampling of four 8-bit channels, the common case of layer transforms: weights in
// 1/256 steps and integer sums where the 2 x 2 neighbourhood lies inside the area; the
// general reader elsewhere (edges, background).
void BilinearFourBytes(Kernel::CBaseBitmap& dest, const Kernel::CBaseBitmap& source, const CRect& area, CPoint origin,
                       const O2DLtBase& inverse, const PixelReader& reader)
{
    const Kernel::PixelLayout layout = dest.GetLayout();
    const BYTE* bits = source.GetBits();
    const std::ptrdiff_t stride = source.GetBytesPerScanline();
    const double stepX = inverse.GetM11(), stepY = inverse.GetM21();
    // Where no pixel of the 2 x 2 neighbourhood lies inside the area, the reader gives the
    // background: those pixels take its bytes without reading.
    BYTE background[4];
    WriteSamples(background, layout, reader.Background());
    const double outsideLeft = area.left - 2, outsideTop = area.top - 2;
    tbb::parallel_for(tbb::blocked_range<LONG>(0, dest.Height()), [&](const tbb::blocked_range<LONG>& rows) {
        for (LONG y = rows.begin(); y < rows.end(); ++y) {
            O2DDblPoint first(origin.x + 0.5, y + origin.y + 0.5);
            inverse.ApplyTo(first);
            const double startX = first.x - 0.5 + area.left, startY = first.y - 0.5 + area.top;
            BYTE* out = dest.GetBits(CPoint(0, y));
            for (LONG x = 0; x < dest.Width(); ++x, out += 4) {
                const double sx = startX + x * stepX, sy = startY + x * stepY;
                if (sx < outsideLeft || sx >= area.right || sy < outsideTop || sy >= area.bottom) {
                    std::memcpy(out, background, 4);
                    continue;
                }
                const double floorX = std::floor(sx), floorY = std::floor(sy);
                LONG x0 = LONG(floorX), y0 = LONG(floorY);
                int wx = int((sx - floorX) * 256 + 0.5), wy = int((sy - floorY) * 256 + 0.5);
                if (wx == 256) ++x0, wx = 0;
                if (wy == 256) ++y0, wy = 0;
                if (x0 < area.left || y0 < area.top || x0 + 1 >= area.right || y0 + 1 >= area.bottom) {
                    WriteSamples(out, layout, reader.At(sx, sy));
                    continue;
                }
                const BYTE* p = bits + y0 * stride + x0 * 4;
                const BYTE* q = p + stride;
                const std::uint32_t word = MixFourBytes(p, q, std::uint64_t(wx), std::uint64_t(wy));
                std::memcpy(out, &word, 4);
            }
        }
    });
}

} // namespace

CDeformer& CDeformer::Instance()
{
    thread_local CDeformer instance;
    return instance;
}

void CDeformer::PopTransform()
{
    if (!m_transforms.empty()) m_transforms.pop_back();
}

void CDeformer::PopBackgroundColour()
{
    if (!m_backgrounds.empty()) m_backgrounds.pop_back();
}

O2DLtGeneral CDeformer::GetTransform() const
{
    return m_transforms.empty() ? O2DLtGeneral() : m_transforms.back();
}

DWORD CDeformer::GetBackgroundColour() const
{
    return m_backgrounds.empty() ? 0 : m_backgrounds.back();
}

void CDeformer::PopResampleOption()
{
    if (!m_resampleOptions.empty()) m_resampleOptions.pop_back();
}

void CDeformer::PopSelectionMode()
{
    if (!m_selectionModes.empty()) m_selectionModes.pop_back();
}

void CDeformer::PushDivisions(int divisions)
{
    m_divisionStack.push_back(m_divisions);
    SetDivisions(divisions);
}

void CDeformer::PopDivisions()
{
    if (m_divisionStack.empty()) return;
    SetDivisions(m_divisionStack.back());
    m_divisionStack.pop_back();
}

void CDeformer::PopCallback()
{
    if (!m_callbacks.empty()) m_callbacks.pop_back();
}

void CDeformer::SetDivisions(int divisions)
{
    m_divisions = divisions < 1 ? 1 : divisions;
    m_done = 0;
}

void CDeformer::Skip()
{
    CompleteDivision();
}

void CDeformer::CompleteDivision()
{
    if (m_done < m_divisions) ++m_done;
    if (m_progress) m_progress->SetProgress(m_done * 100 / m_divisions);
    if (!m_callbacks.empty() && m_callbacks.back()) m_callbacks.back()(BYTE(m_done * 100 / m_divisions));
}

bool CDeformer::Apply(Kernel::CBaseBitmap* dest, const Kernel::CBaseBitmap* source, const CRect& rect)
{
    if (!dest || !UsableLayout(source)) return false;
    const CRect area = rect & source->GetBounds();
    const O2DLtGeneral transform = GetTransform();
    O2DLtBase inverse;
    if (area.IsRectEmpty() || !transform.GetInverse(inverse)) return false;
    const CRect image = transform.ApplyToMaxRect(CRect(0, 0, area.Width(), area.Height()));
    if (image.IsRectEmpty() ||
        !dest->Create(image.Width(), image.Height(), source->GetBitsPerPixel(), source->GetColourOrder(), 0))
        return false;
    m_resultOrigin = image.TopLeft();
    const PixelReader reader(*source, area, BackgroundSamples(*source, GetBackgroundColour()), GetResampleOption());
    const Kernel::PixelLayout layout = dest->GetLayout();
    if (GetResampleOption() == kBilinear && layout.channels == 4 && layout.bitsPerChannel == 8 &&
        source->GetBitsPerPixel() == 32) {
        BilinearFourBytes(*dest, *source, area, image.TopLeft(), inverse, reader);
    } else {
        ForEachMappedPixel(dest->GetBounds(), image.TopLeft(), inverse, [&](LONG x, LONG y, O2DDblPoint q) {
            WriteSamples(dest->GetBits(CPoint(x, y)), layout, reader.At(q.x + area.left, q.y + area.top));
        });
    }
    CompleteDivision();
    return true;
}

bool CDeformer::Apply(Kernel::CBaseBitmap* dest, const CRect& destRect, const Kernel::CBaseBitmap* first,
                      const Kernel::CBaseBitmap* second, const CRect& firstRect, const CRect& secondRect)
{
    if (!UsableLayout(dest)) return false;
    const O2DLtGeneral transform = GetTransform();
    O2DLtBase inverse;
    if (!transform.GetInverse(inverse)) return false;
    const Samples background = BackgroundSamples(*dest, GetBackgroundColour());
    const auto sameLayout = [&](const Kernel::CBaseBitmap* b) {
        return UsableLayout(b) && b->GetBitsPerPixel() == dest->GetBitsPerPixel();
    };
    const bool useFirst = sameLayout(first), useSecond = sameLayout(second);
    const Kernel::PixelLayout layout = dest->GetLayout();
    // Each source's pixel (0, 0) lies at its rectangle's top-left.
    const auto readerFor = [&](const Kernel::CBaseBitmap* b, const CRect& placed) {
        return PixelReader(*b, CRect(0, 0, placed.Width(), placed.Height()), background, GetResampleOption());
    };
    const std::optional<PixelReader> firstReader = useFirst ? std::optional(readerFor(first, firstRect)) : std::nullopt;
    const std::optional<PixelReader> secondReader =
        useSecond ? std::optional(readerFor(second, secondRect)) : std::nullopt;
    ForEachMappedPixel(destRect & dest->GetBounds(), CPoint(0, 0), inverse, [&](LONG x, LONG y, O2DDblPoint q) {
        const CPoint nearest(LONG(std::floor(q.x + 0.5)), LONG(std::floor(q.y + 0.5)));
        Samples s = background;
        if (firstReader && firstRect.PtInRect(nearest))
            s = firstReader->At(q.x - firstRect.left, q.y - firstRect.top);
        else if (secondReader && secondRect.PtInRect(nearest))
            s = secondReader->At(q.x - secondRect.left, q.y - secondRect.top);
        WriteSamples(dest->GetBits(CPoint(x, y)), layout, s);
    });
    CompleteDivision();
    return true;
}
