/*
 * Paints a fill by settling the pixel format first and the geometry second. RenderFill clips the
 * rectangle and picks the FrRender instance for the pixel's byte count, so one set of templates
 * can copy whole pixels whatever their layout. The gradient geometries build a ramp of
 * ready-converted pixels, then work out an index for each pixel or row, which has to stay inside
 * the ramp. A bitmap fill bypasses the templates and goes through BlendLayer.
 */
#include "src/drawingengine/viruv/FillRasterisers.h"

#include "platform/raster/BlendLayer.h"
#include "src/drawingengine/viruv/Fill.h"

#include <cmath>
#include <cstring>
#include <numbers>

FillFormat GetFillFormat(const Kernel::CBaseBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder(), bits = bitmap.GetBitsPerPixel();
    // Bits alone do not settle the format: 32 bits is either RGBA of 8 bits or grey with alpha of
    // 16 bits, so the colour order is tested along with them.
    if (order == Kernel::ColourOrder::BGR && bits == 32) return FillFormat::Rgba32;
    if (order == Kernel::ColourOrder::BGR && bits == 64) return FillFormat::Rgba64;
    if (order == Kernel::ColourOrder::GreyAlpha && bits == 16) return FillFormat::GreyAlpha16;
    if (order == Kernel::ColourOrder::GreyAlpha && bits == 32) return FillFormat::GreyAlpha32;
    if (order == Kernel::ColourOrder::CMYK && bits == 40) return FillFormat::CmykAlpha40;
    if (order == Kernel::ColourOrder::CMYK && bits == 80) return FillFormat::CmykAlpha80;
    return FillFormat::None;
}

int GetFillFormatBytes(FillFormat format)
{
    switch (format) {
    case FillFormat::Rgba32: return 4;
    case FillFormat::Rgba64: return 8;
    case FillFormat::GreyAlpha16: return 2;
    case FillFormat::GreyAlpha32: return 4;
    case FillFormat::CmykAlpha40: return 5;
    case FillFormat::CmykAlpha80: return 10;
    case FillFormat::None: break;
    }
    return 0;
}

void ConvertFillColour(FillFormat format, DWORD colour, BYTE* pixel)
{
    const unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF, a = colour >> 24;
    const auto put16 = [](BYTE* at, unsigned v) {
        // Multiplying by 257 repeats the byte in both halves, so 0 stays 0, 128 becomes 0x8080 and
        // 255 becomes 65535. The memcpy spares the target address from having to be aligned.
        const std::uint16_t wide = std::uint16_t(v * 257);
        std::memcpy(at, &wide, 2);
    };
    // The weights add up to 256, so white stays exactly 255 after the shift; pure red gives 77 *
    // 255 >> 8 = 76.
    const unsigned grey = (77 * r + 151 * g + 28 * b) >> 8;
    switch (format) {
    case FillFormat::Rgba32:
        pixel[0] = BYTE(b), pixel[1] = BYTE(g), pixel[2] = BYTE(r), pixel[3] = BYTE(a);
        break;
    case FillFormat::Rgba64:
        put16(pixel, b), put16(pixel + 2, g), put16(pixel + 4, r), put16(pixel + 6, a);
        break;
    case FillFormat::GreyAlpha16:
        pixel[0] = BYTE(grey), pixel[1] = BYTE(a);
        break;
    case FillFormat::GreyAlpha32:
        put16(pixel, grey), put16(pixel + 2, a);
        break;
    case FillFormat::CmykAlpha40:
    case FillFormat::CmykAlpha80: {
        // Cyan takes what red lacks, yellow what blue lacks; black the rest.
        const unsigned m = std::max({r, g, b});
        // For red 255, green 128, blue 0 the largest is 255, which gives cyan 0, magenta 127,
        // yellow 255 and black 0.
        const unsigned samples[5] = {m - r, m - g, m - b, 255 - m, a};
        for (int i = 0; i < 5; ++i) {
            if (format == FillFormat::CmykAlpha40) pixel[i] = BYTE(samples[i]);
            else put16(pixel + 2 * i, samples[i]);
        }
        break;
    }
    case FillFormat::None: break;
    }
}

std::vector<BYTE> BuildGradientRamp(const CGradientFill& fill, int count, bool reversed, FillFormat format)
{
    if (!fill.GetGradient() || count <= 0) return {};
    Kernel::CGradientTable table;
    // The inequality acts as an exclusive or: a fill that is itself reversed and a caller that has
    // swapped the ends cancel out.
    table.SetReverse(fill.GetReverse() != reversed);
    table.SetTransparency(fill.GetTransparencyEnabled());
    std::vector<DWORD> colours(static_cast<size_t>(count));
    table.OutputDwords(*fill.GetGradient(), colours.data(), count);
    const int bytes = GetFillFormatBytes(format);
    std::vector<BYTE> ramp(size_t(count) * size_t(bytes));
    for (int i = 0; i < count; ++i) ConvertFillColour(format, colours[size_t(i)], &ramp[size_t(i) * size_t(bytes)]);
    return ramp;
}

namespace {

template <int B>
struct FrPixel {
    // A bare byte array has size B and alignment 1, so it can be laid over row memory and assigned
    // whole even at 5 or 10 bytes.
    BYTE v[B];
};

// The rectangle's rows of one format, written pixel by pixel.
template <int B>
class FrRows {
public:
    FrRows(Kernel::CBaseBitmap& bitmap, const CRect& rect) : m_bitmap(bitmap), m_rect(rect) {}
    // y is a row of the bitmap, but index 0 of the result is the rectangle's left edge, so loops
    // over bitmap columns subtract r.left.
    FrPixel<B>* Row(LONG y) { return reinterpret_cast<FrPixel<B>*>(m_bitmap.GetBits(CPoint(m_rect.left, y))); }
    // Copies the rectangle's first row into every following row.
    void CopyFirstRow()
    {
        // Works only for content that does not change from row to row, and only after the first
        // row is complete.
        const size_t bytes = size_t(m_rect.Width()) * B;
        for (LONG y = m_rect.top + 1; y < m_rect.bottom; ++y) std::memcpy(Row(y), Row(m_rect.top), bytes);
    }
    const CRect& Rect() const { return m_rect; }

private:
    Kernel::CBaseBitmap& m_bitmap;
    CRect m_rect;
};

constexpr int kLinearRamp = 4096;
constexpr int kRoundRamp = 8192;
// The first position past the ramp: 4096 << 10 = 4194304.
constexpr std::int64_t kLinearEnd = std::int64_t(kLinearRamp) << 10;

template <int B>
const FrPixel<B>* FrRamp(const std::vector<BYTE>& ramp)
{
    return reinterpret_cast<const FrPixel<B>*>(ramp.data());
}

template <int B>
FrPixel<B> FrLinearAt(const FrPixel<B>* ramp, std::int64_t v)
{
    // The end colours run on beyond the axis. Negative positions are caught before the shift,
    // which would otherwise give an index below 0.
    if (v < 0) return ramp[0];
    if (v < kLinearEnd) return ramp[v >> 10];
    return ramp[kLinearRamp - 1];
}

template <int B>
void FrSolid(FrRows<B>& rows, const CSolidFill& fill, FillFormat format)
{
    FrPixel<B> pixel;
    // The paint alpha replaces the colour's top byte: 0x000000FF with an alpha member of 128
    // becomes 0x800000FF.
    ConvertFillColour(format, (fill.GetColour() & 0xFFFFFF) | (DWORD(fill.GetPaintAlpha()) << 24), pixel.v);
    const CRect& r = rows.Rect();
    FrPixel<B>* row = rows.Row(r.top);
    for (LONG x = 0; x < r.Width(); ++x) row[x] = pixel;
    rows.CopyFirstRow();
}

// Positions are 22.10 fixed point in 64 bits, so axes far from the area do not overflow.
template <int B>
void FrLinear(FrRows<B>& rows, const CGradientFill& fill, const O2DLtBase& transform, FillFormat format)
{
    CPoint s = fill.GetStart(), e = fill.GetEnd();
    transform.ApplyTo(s);
    transform.ApplyTo(e);
    const std::int64_t length = std::int64_t(std::hypot(double(e.x - s.x), double(e.y - s.y)));
    // Start and end on the same pixel give no direction and would divide by zero below, so the
    // area is left as it was.
    if (length == 0) return;
    const CRect& r = rows.Rect();
    bool reversed = false;
    // An axis that points left, or straight up, has its ends swapped and its ramp reversed to make
    // up for it. Afterwards positions never fall from left to right along a row, which the three
    // runs of the slanted case depend on.
    if ((s.y == e.y && e.x < s.x) || (s.x == e.x && e.y < s.y) || (s.x != e.x && s.y != e.y && e.x < s.x)) {
        std::swap(s, e);
        reversed = true;
    }
    const std::vector<BYTE> rampBytes = BuildGradientRamp(fill, kLinearRamp, reversed, format);
    if (rampBytes.empty()) return;
    const FrPixel<B>* ramp = FrRamp<B>(rampBytes);
    // Ramp units of 1/1024 entry per pixel along the axis. A length of 100 gives 4095 * 1024 / 100
    // = 41932, so the pixel 50 from the start lands on 2096600 >> 10 = entry 2047.
    const std::int64_t step = std::int64_t(kLinearRamp - 1) * 1024 / length;
    if (s.y == e.y) {
        FrPixel<B>* row = rows.Row(r.top);
        std::int64_t v = std::int64_t(r.left - s.x) * step;
        for (LONG x = 0; x < r.Width(); ++x, v += step) row[x] = FrLinearAt(ramp, v);
        rows.CopyFirstRow();
        return;
    }
    if (s.x == e.x) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            const FrPixel<B> pixel = FrLinearAt(ramp, std::int64_t(y - s.y) * step);
            FrPixel<B>* row = rows.Row(y);
            for (LONG x = 0; x < r.Width(); ++x) row[x] = pixel;
        }
        return;
    }
    // The y difference is taken upwards, to match s.y - y below; dx and dy are the ramp steps for
    // one pixel right and one pixel up. For an axis from (0, 0) to (30, 40) the length is 50, dx
    // is 50319 and dy is -67092, so pixel (30, 40) gets 40 * 67092 + 30 * 50319 = 4193250, which
    // is entry 4094.
    const double angle = std::atan2(double(s.y - e.y), double(e.x - s.x));
    const double scale = double(kLinearRamp - 1) * 1024.0 / double(length);
    const std::int64_t dx = std::int64_t(std::cos(angle) * scale), dy = std::int64_t(std::sin(angle) * scale);
    for (LONG y = r.top; y < r.bottom; ++y) {
        FrPixel<B>* row = rows.Row(y);
        std::int64_t v = std::int64_t(s.y - y) * dy + std::int64_t(r.left - s.x) * dx;
        LONG x = 0;
        const LONG w = r.Width();
        // As v cannot fall along the row, the row splits into a run before the start, a run on the
        // ramp and a run past the end, with no clamping per pixel. With dx 0, v stays put and a
        // single loop fills the whole row.
        for (; x < w && v < 0; ++x, v += dx) row[x] = ramp[0];
        for (; x < w && v < kLinearEnd; ++x, v += dx) row[x] = ramp[v >> 10];
        for (; x < w; ++x) row[x] = ramp[kLinearRamp - 1];
    }
}

template <int B>
void FrRadial(FrRows<B>& rows, CPoint c, CPoint e, const FrPixel<B>* ramp)
{
    const std::int64_t ex = e.x - c.x, ey = e.y - c.y, radius2 = ex * ex + ey * ey;
    // A radius of 0 takes 1.0 to avoid the division; then only the centre pixel passes the
    // distance test below, with entry 0, and all others get the last entry.
    const double k = radius2 == 0 ? 1.0 : (kRoundRamp - 1) / std::sqrt(double(radius2));
    const CRect& r = rows.Rect();
    for (LONG y = r.top; y < r.bottom; ++y) {
        FrPixel<B>* row = rows.Row(y);
        const std::int64_t py = y - c.y;
        for (LONG x = r.left; x < r.right; ++x) {
            const std::int64_t px = x - c.x, d2 = px * px + py * py;
            // Comparing squares needs no root for pixels outside the circle and keeps the index
            // inside the ramp. With radius 100, a pixel at distance 20 gets 20 * 81.91 + 0.5, cut
            // to entry 1638.
            row[x - r.left] = d2 > radius2 ? ramp[kRoundRamp - 1] : ramp[std::int64_t(std::sqrt(double(d2)) * k + 0.5)];
        }
    }
}

template <int B>
void FrConical(FrRows<B>& rows, CPoint c, CPoint e, const FrPixel<B>* ramp)
{
    constexpr double kTwoPi = 2 * std::numbers::pi;
    // This angle is measured with y upwards and the pixel's with y downwards, so adding them
    // subtracts the axis direction. With the end straight below the centre it is -pi/2: a pixel
    // below comes to 0 and entry 0, one to the right wraps to 3 pi/2 and entry 6143.
    const double a0 = std::atan2(double(c.y - e.y), double(e.x - c.x));
    const CRect& r = rows.Rect();
    for (LONG y = r.top; y < r.bottom; ++y) {
        FrPixel<B>* row = rows.Row(y);
        for (LONG x = r.left; x < r.right; ++x) {
            double t = std::atan2(double(y - c.y), double(x - c.x));
            if (t < 0) t += kTwoPi;
            t += a0;
            // The pixel angle is within 0 to 2 pi and the axis angle within -pi to pi, so one
            // correction by a full turn is enough.
            if (t > kTwoPi) t -= kTwoPi;
            else if (t < 0) t += kTwoPi;
            row[x - r.left] = ramp[std::clamp(int(std::floor(t * (kRoundRamp - 1) / kTwoPi + 0.5)), 0, kRoundRamp - 1)];
        }
    }
}

template <int B>
void FrSquare(FrRows<B>& rows, CPoint c, CPoint e, const FrPixel<B>* ramp)
{
    const LONG ax = e.x - c.x, ay = e.y - c.y;
    const O2DDblPoint from[3] = {{0, 0}, {kRoundRamp - 1, 0}, {0, kRoundRamp - 1}};
    // The third point is the end turned a quarter circle about the centre, so the square turns
    // with the axis. Centre (10, 10) and end (40, 50) give (10 - 40, 10 + 30) = (-30, 40).
    const O2DDblPoint to[3] = {O2DDblPoint(c), O2DDblPoint(e), O2DDblPoint(double(c.x - ay), double(c.y + ax))};
    O2DLtGeneral forward;
    O2DLtBase inverse;
    // Points that coincide have no inverse mapping; the area is then left unpainted.
    if (!forward.Set(from, to) || !forward.GetInverse(inverse)) return;
    const CRect& r = rows.Rect();
    // Ramp coordinates of the area's top-left pixel. From here each step right adds the matrix's
    // first column and each step down its second, in place of a full transform per pixel; the row
    // start is kept apart from the running u and v.
    double rowU = inverse.GetM11() * r.left + inverse.GetM12() * r.top + inverse.GetM13();
    double rowV = inverse.GetM21() * r.left + inverse.GetM22() * r.top + inverse.GetM23();
    constexpr double kLimit = kRoundRamp - 1;
    for (LONG y = r.top; y < r.bottom; ++y) {
        FrPixel<B>* row = rows.Row(y);
        double u = rowU, v = rowV;
        for (LONG x = 0; x < r.Width(); ++x) {
            // Tested on the doubles before the conversion to long, so far-off pixels never reach
            // the cast.
            if (u < -kLimit || u > kLimit || v < -kLimit || v > kLimit) {
                row[x] = ramp[kRoundRamp - 1];
            } else {
                const long iu = std::labs(long(std::floor(u + 0.5))), iv = std::labs(long(std::floor(v + 0.5)));
                // The larger of the two distances makes lines of equal colour square: u = -3000
                // and v = 1200 give entry 3000.
                row[x] = ramp[std::min<long>(std::max(iu, iv), kRoundRamp - 1)];
            }
            u += inverse.GetM11();
            v += inverse.GetM21();
        }
        rowU += inverse.GetM12();
        rowV += inverse.GetM22();
    }
}

// The pattern is tiled from the bitmap's top-left over the whole bitmap.
void FrBitmap(Kernel::CBaseBitmap& bitmap, const CBitmapFill& fill)
{
    const Kernel::CBaseBitmap* tile = fill.GetBitmap();
    // The loops advance by the tile's size, so a size of 0 would never end.
    if (!tile || tile->Width() <= 0 || tile->Height() <= 0) return;
    for (LONG y = 0; y < bitmap.Height(); y += tile->Height())
        for (LONG x = 0; x < bitmap.Width(); x += tile->Width()) {
            // Tiles are cropped at the right and bottom edges, and the source rectangle takes the
            // cropped size so that nothing is scaled. With a bitmap 100 wide and a tile 40 wide,
            // the last column of tiles covers 80 to 100 and reads the tile's first 20 columns.
            const CRect dest = CRect(x, y, x + tile->Width(), y + tile->Height()) & bitmap.GetBounds();
            BlendLayer(bitmap, dest, *tile, CRect(0, 0, dest.Width(), dest.Height()), BlendSettings{});
        }
}

template <int B>
void FrRender(Kernel::CBaseBitmap& bitmap, const CFill& fill, const CRect& rect, const O2DLtBase& transform,
              FillFormat format)
{
    FrRows<B> rows(bitmap, rect);
    // The type number picks the geometry and the cast confirms the class; if the two disagree,
    // nothing is painted.
    const auto* gradient = dynamic_cast<const CGradientFill*>(&fill);
    switch (fill.GetFillType()) {
    case FillType::Solid:
        if (const auto* solid = dynamic_cast<const CSolidFill*>(&fill)) FrSolid(rows, *solid, format);
        break;
    case FillType::Linear:
        if (gradient) FrLinear(rows, *gradient, transform, format);
        break;
    case FillType::Radial:
    case FillType::Conical:
    case FillType::Square: {
        if (!gradient) break;
        // Centre and end point in pixels, and the 8192-entry ramp the three geometries share.
        CPoint c = gradient->GetStart(), e = gradient->GetEnd();
        transform.ApplyTo(c);
        transform.ApplyTo(e);
        // No extra reversal is asked for, since centre and end are not interchangeable here and
        // are never swapped.
        const std::vector<BYTE> ramp = BuildGradientRamp(*gradient, kRoundRamp, false, format);
        if (ramp.empty()) break;
        if (fill.GetFillType() == FillType::Radial) FrRadial(rows, c, e, FrRamp<B>(ramp));
        else if (fill.GetFillType() == FillType::Conical) FrConical(rows, c, e, FrRamp<B>(ramp));
        else FrSquare(rows, c, e, FrRamp<B>(ramp));
        break;
    }
    default: break;
    }
}

} // namespace

void RenderFill(Kernel::CBaseBitmap& bitmap, const CFill& fill, const CRect& rect, const O2DLtBase& transform)
{
    const FillFormat format = GetFillFormat(bitmap);
    // The rasterisers write to the rows without bounds checks, so they must get the clipped area.
    // Gradient positions still come from the fill's own points, so clipping does not shift the
    // colours.
    const CRect area = rect & bitmap.GetBounds();
    if (format == FillFormat::None || area.IsRectEmpty() || !bitmap.HasPixels()) return;
    if (fill.GetFillType() == FillType::Bitmap) {
        if (const auto* tiled = dynamic_cast<const CBitmapFill*>(&fill)) FrBitmap(bitmap, *tiled);
        return;
    }
    switch (GetFillFormatBytes(format)) {
    case 2: FrRender<2>(bitmap, fill, area, transform, format); break;
    // Rgba32 and GreyAlpha32 share this instance; the format passed along tells them apart when
    // colours are converted.
    case 4: FrRender<4>(bitmap, fill, area, transform, format); break;
    case 5: FrRender<5>(bitmap, fill, area, transform, format); break;
    case 8: FrRender<8>(bitmap, fill, area, transform, format); break;
    case 10: FrRender<10>(bitmap, fill, area, transform, format); break;
    default: break;
    }
}
