#include "src/effects/StrokeFill.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/kernel/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kStrokeFillTurn = 6.283185307179586;

bool IsUsablePatternSize(long long width, long long height)
{
    return width >= 1 && height >= 1 && width <= CStrokePattern::kMostSide && height <= CStrokePattern::kMostSide;
}
} // namespace

CStrokePattern CStrokePattern::FromBitmap(const Kernel::CBaseBitmap& bitmap)
{
    CStrokePattern pattern;
    const int order = bitmap.GetColourOrder();
    if (bitmap.GetBitsPerPixel() != 32 || !IsUsablePatternSize(bitmap.Width(), bitmap.Height()) ||
        (order != Kernel::ColourOrder::BGR && order != Kernel::ColourOrder::RGB))
        return pattern;
    pattern.width = bitmap.Width();
    pattern.height = bitmap.Height();
    pattern.pixels.resize(size_t(pattern.width) * size_t(pattern.height));
    const bool redFirst = order == Kernel::ColourOrder::RGB;
    for (int y = 0; y < pattern.height; ++y) {
        const BYTE* from = bitmap.GetRow(y);
        DWORD* to = pattern.pixels.data() + size_t(y) * size_t(pattern.width);
        for (int x = 0; x < pattern.width; ++x, from += 4) {
            const DWORD r = redFirst ? from[0] : from[2], b = redFirst ? from[2] : from[0];
            to[x] = DWORD(from[3]) << 24 | r << 16 | DWORD(from[1]) << 8 | b;
        }
    }
    return pattern;
}

DWORD CStrokePattern::At(int x, int y) const
{
    if (IsEmpty()) return 0;
    x %= width;
    y %= height;
    if (x < 0) x += width;
    if (y < 0) y += height;
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

void CStrokePattern::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(width) << LONG(height);
        if (!pixels.empty()) ar.Write(pixels.data(), UINT(pixels.size() * sizeof(DWORD)));
        return;
    }
    LONG w = 0, h = 0;
    ar >> w >> h;
    if (w == 0 && h == 0) {
        *this = CStrokePattern();
        return;
    }
    if (!IsUsablePatternSize(w, h)) throw CArchiveException(CArchiveException::genericException);
    const ULONGLONG count = ULONGLONG(w) * ULONGLONG(h);
    ar.EnsureAvailable(count, sizeof(DWORD));
    std::vector<DWORD> read(count);
    if (ar.Read(read.data(), UINT(count * sizeof(DWORD))) != count * sizeof(DWORD))
        throw CArchiveException(CArchiveException::endOfFile);
    width = w;
    height = h;
    pixels = std::move(read);
}

void CStrokePattern::GetProperties(IClassProperty& list) const
{
    list.SetValue("Width", CVariant(width));
    list.SetValue("Height", CVariant(height));
    std::vector<BYTE> bytes(pixels.size() * sizeof(DWORD));
    if (!bytes.empty()) std::memcpy(bytes.data(), pixels.data(), bytes.size());
    CP_SaveBlob(list, "Pixels", bytes, "raw");
}

bool CStrokePattern::SetProperties(const IClassProperty& list)
{
    int w = 0, h = 0;
    if (!GetPropInt(list, "Width", w) || !GetPropInt(list, "Height", h)) return false;
    const std::vector<BYTE>* bytes = CP_FindBlob(list, "Pixels");
    if (!bytes) return false;
    if (w == 0 && h == 0 && bytes->empty()) {
        *this = CStrokePattern();
        return true;
    }
    if (!IsUsablePatternSize(w, h) || bytes->size() != size_t(w) * size_t(h) * sizeof(DWORD)) return false;
    width = w;
    height = h;
    pixels.resize(size_t(w) * size_t(h));
    std::memcpy(pixels.data(), bytes->data(), bytes->size());
    return true;
}

double CStrokeFillPlace::GradientPosition(int x, int y, double across) const
{
    const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    const double c = std::cos(angle), s = std::sin(angle);
    const double halfW = std::max(bounds.Width() / 2.0, 0.5) * scale, halfH = std::max(bounds.Height() / 2.0, 0.5) * scale;
    double t = 0;
    switch (type) {
    case Linear: {
        // Along the angle's direction (y grows downwards), over the bounds' extent that way.
        const double reach = std::max(std::abs(c) * halfW + std::abs(s) * halfH, 0.5);
        t = 0.5 + (dx * c - dy * s) / (2 * reach);
        break;
    }
    case Radial: t = std::hypot(dx, dy) / std::hypot(halfW, halfH); break;
    case Angle: {
        double turn = std::atan2(-dy, dx) - angle;
        turn = std::fmod(turn, kStrokeFillTurn);
        if (turn < 0) turn += kStrokeFillTurn;
        t = turn / kStrokeFillTurn;
        break;
    }
    case Square: {
        // The distance to the centre along the rotated axes, the larger of the two.
        const double u = std::abs(dx * c - dy * s), v = std::abs(dx * s + dy * c);
        t = std::max(u, v) / std::max(halfW, halfH);
        break;
    }
    case Contour: t = across; break;
    default: t = 0;
    }
    t = std::clamp(t, 0.0, 1.0);
    return reverse ? 1.0 - t : t;
}

DWORD CStrokeFillPlace::PatternPixel(const CStrokePattern& pattern, int x, int y) const
{
    const double step = scale > 0 ? scale : 1.0;
    return pattern.At(int(std::floor((x - bounds.left) / step)), int(std::floor((y - bounds.top) / step)));
}
