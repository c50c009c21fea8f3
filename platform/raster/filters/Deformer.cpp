#include "platform/raster/filters/Deformer.h"

#include "platform/raster/BilinearSpan.h"
#include "platform/raster/filters/GridTurn.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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

// Source positions of the four-byte path in 32.32 fixed point: whole pixels in the high half.
constexpr double kFixedOne = 4294967296.0;
// Added before a position is cut to 1/256 steps, so that the weight rounds to the nearest step.
constexpr std::int64_t kWeightRounding = std::int64_t(1) << 23;
// Rows whose positions reach this far (in pixels) take the general path: their fixed-point
// sums could overflow.
constexpr double kFixedLimit = 1 << 28;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Narrows [begin, end) to the steps i at which the whole pixel of start + i·step lies in
// low..high.
void KeepWholePixelsWithin(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high,
                           std::int64_t& begin, std::int64_t& end)
{
    const std::int64_t from = low * std::int64_t(kFixedOne), to = (high + 1) * std::int64_t(kFixedOne) - 1;
    if (step == 0) {
        if (start < from || start > to) end = begin;
        return;
    }
    const std::int64_t first = step > 0 ? CeilDiv(from - start, step) : CeilDiv(to - start, step);
    const std::int64_t last = step > 0 ? FloorDiv(to - start, step) : FloorDiv(from - start, step);
    begin = std::max(begin, first);
    end = std::min(end, last + 1);
}

// Rows share a task in bands, and a band is mixed in strips of columns, so that the source
// pixels one row reads are still in the cache when the next row reads them.
constexpr LONG kBandRows = 32;
constexpr LONG kStripColumns = 128;

// A row's fixed-point start (weight rounding included) and its span [begin, end) whose 2 x 2
// neighbourhoods lie inside the area.
struct InsideSpan {
    std::int64_t x = 0, y = 0, begin = 0, end = 0;
};

// Bilinear resampling of four 8-bit channels, the common case of layer transforms: weights in
// 1/256 steps and integer sums. Each row finds the span whose 2 x 2 neighbourhoods lie inside
// the area from fixed-point positions and mixes it without checks, and the wider span of the
// pixels with a neighbour inside, which take the general reader; the pixels beyond it take
// the background.
void BilinearFourBytes(Kernel::CBaseBitmap& dest, const Kernel::CBaseBitmap& source, const CRect& area, CPoint origin,
                       const O2DLtBase& inverse, const PixelReader& reader)
{
    const Kernel::PixelLayout layout = dest.GetLayout();
    const BYTE* bits = source.GetBits();
    const std::ptrdiff_t stride = source.GetBytesPerScanline();
    const double stepX = inverse.GetM11(), stepY = inverse.GetM21();
    const std::int64_t fixedStepX = std::llround(stepX * kFixedOne), fixedStepY = std::llround(stepY * kFixedOne);
    const LONG width = dest.Width();
    BYTE backgroundBytes[4];
    WriteSamples(backgroundBytes, layout, reader.Background());
    std::uint32_t background;
    std::memcpy(&background, backgroundBytes, 4);
    const double outsideLeft = area.left - 2, outsideTop = area.top - 2;
    // Finds the row's inside span and writes the pixels either side of it. A fixed-point
    // position's whole pixel is the true position's or the next, so the span of whole pixels in
    // area.left − 1 … area.right (and likewise down) holds every pixel the reader would mix.
    const auto prepareRow = [&](LONG y) {
        O2DDblPoint first(origin.x + 0.5, y + origin.y + 0.5);
        inverse.ApplyTo(first);
        const double startX = first.x - 0.5 + area.left, startY = first.y - 0.5 + area.top;
        InsideSpan span;
        std::int64_t near = 0, nearEnd = width;
        const double reach = std::max({std::abs(startX), std::abs(startY), std::abs(startX + width * stepX),
                                       std::abs(startY + width * stepY)});
        if (reach < kFixedLimit) {
            span.x = std::llround(startX * kFixedOne) + kWeightRounding;
            span.y = std::llround(startY * kFixedOne) + kWeightRounding;
            span.end = width;
            KeepWholePixelsWithin(span.x, fixedStepX, area.left, area.right - 2, span.begin, span.end);
            KeepWholePixelsWithin(span.y, fixedStepY, area.top, area.bottom - 2, span.begin, span.end);
            KeepWholePixelsWithin(span.x, fixedStepX, area.left - 1, area.right, near, nearEnd);
            KeepWholePixelsWithin(span.y, fixedStepY, area.top - 1, area.bottom, near, nearEnd);
        }
        if (nearEnd <= near) near = nearEnd = width;
        if (span.end <= span.begin) span.begin = span.end = nearEnd;
        BYTE* row = dest.GetBits(CPoint(0, y));
        const auto edgePixel = [&](LONG x) {
            const double sx = startX + x * stepX, sy = startY + x * stepY;
            if (sx < outsideLeft || sx >= area.right || sy < outsideTop || sy >= area.bottom)
                std::memcpy(row + 4 * x, &background, 4);
            else
                WriteSamples(row + 4 * x, layout, reader.At(sx, sy));
        };
        // The pixel a value of its own, which the row's bytes cannot alias: the loop fills in vectors.
        const auto fill = [row, pixel = background](LONG from, LONG to) {
            for (LONG x = from; x < to; ++x) std::memcpy(row + 4 * x, &pixel, 4);
        };
        fill(0, LONG(near));
        for (LONG x = LONG(near); x < LONG(span.begin); ++x) edgePixel(x);
        for (LONG x = LONG(span.end); x < LONG(nearEnd); ++x) edgePixel(x);
        fill(LONG(nearEnd), width);
        return span;
    };
    tbb::parallel_for(tbb::blocked_range<LONG>(0, dest.Height(), kBandRows), [&](const tbb::blocked_range<LONG>& rows) {
        std::vector<InsideSpan> spans;
        spans.reserve(rows.size());
        for (LONG y = rows.begin(); y < rows.end(); ++y) spans.push_back(prepareRow(y));
        for (LONG left = 0; left < width; left += kStripColumns)
            for (LONG y = rows.begin(); y < rows.end(); ++y) {
                const InsideSpan& span = spans[std::size_t(y - rows.begin())];
                const std::int64_t from = std::max<std::int64_t>(span.begin, left);
                const std::int64_t to = std::min<std::int64_t>(span.end, left + kStripColumns);
                if (from < to)
                    BilinearSpan::MixFourBytes(bits, stride, span.x + from * fixedStepX, span.y + from * fixedStepY,
                                               fixedStepX, fixedStepY, to - from, dest.GetBits(CPoint(LONG(from), y)));
            }
    });
}

// The mapping of the target's pixels onto the source's when the inverse sends every target
// pixel to one whole pixel inside area (a quarter turn or mirror moved by whole pixels); none
// otherwise. Source positions are those the readers use: the inverse image of the pixel's
// centre, less a half, in bitmap coordinates.
std::optional<GridTurn::Mapping> WholePixelMapping(const O2DLtBase& inverse, CPoint origin, CSize size,
                                                   const CRect& area)
{
    const auto at = [&](double x, double y) {
        O2DDblPoint p(x + origin.x + 0.5, y + origin.y + 0.5);
        inverse.ApplyTo(p);
        return O2DDblPoint(p.x - 0.5 + area.left, p.y - 0.5 + area.top);
    };
    const O2DDblPoint start = at(0, 0), right = at(1, 0), down = at(0, 1);
    const double values[6] = {start.x, start.y, right.x - start.x, right.y - start.y, down.x - start.x, down.y - start.y};
    std::int64_t whole[6];
    for (int i = 0; i < 6; ++i) {
        whole[i] = std::llround(values[i]);
        if (std::abs(values[i] - double(whole[i])) >= kWhole || (i >= 2 && std::abs(whole[i]) > 1)) return std::nullopt;
    }
    GridTurn::Mapping m{whole[0], whole[1], int(whole[2]), int(whole[3]), int(whole[4]), int(whole[5])};
    if (std::abs(m.ax * m.by - m.ay * m.bx) != 1) return std::nullopt;
    for (const std::int64_t x : {std::int64_t(0), std::int64_t(size.cx - 1)})
        for (const std::int64_t y : {std::int64_t(0), std::int64_t(size.cy - 1)}) {
            const std::int64_t sx = m.x0 + x * m.ax + y * m.bx, sy = m.y0 + x * m.ay + y * m.by;
            if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom) return std::nullopt;
        }
    return m;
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
    // Whole pixels copied are what every resampler gives at whole positions.
    const int bitsPerPixel = source->GetBitsPerPixel();
    const std::optional<GridTurn::Mapping> mapping = WholePixelMapping(inverse, image.TopLeft(), image.Size(), area);
    const bool copied = mapping && bitsPerPixel % 8 == 0 &&
                        GridTurn::Copy(source->GetBits(), source->GetBytesPerScanline(), dest->GetBits(),
                                       dest->GetBytesPerScanline(), dest->Width(), dest->Height(), bitsPerPixel / 8, *mapping);
    if (!copied && GetResampleOption() == kBilinear && layout.channels == 4 && layout.bitsPerChannel == 8 &&
        bitsPerPixel == 32) {
        BilinearFourBytes(*dest, *source, area, image.TopLeft(), inverse, reader);
    } else if (!copied) {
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
