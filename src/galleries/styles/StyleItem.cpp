/*
 * Holds a layer style as a gallery item: the effects, a sample shape, a scale and two icons that
 * show the style. RenderThumbnails turns the shape into per-pixel coverage, feeds it to a scaled
 * copy of the effects, paints on a white canvas and shrinks the result to both icons. The icons
 * are stored with the item, so after a change of effects they show the old style until
 * RenderThumbnails runs. Archives before schema 11 have their icons drawn again on loading.
 */
#include "src/galleries/styles/StyleItem.h"

#include "platform/afx/Archive.h"
#include "platform/gdi/text/BitmapRC.h"
#include "platform/gdi/text/GDIFont.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/raster/layereffects/EffectPlane.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(CStyleItem, CGalleryItem, 1)

namespace {

constexpr LONG kStyleItemSchema = 11;
constexpr BYTE kStyleShapeGrey = 192;
constexpr char16_t kStyleLetterFace[] = u"Arial";
constexpr int kStyleResizeMode = 1;

// A stored scale the thumbnails can use: a positive number, else the default.
double UsableStyleScale(double scale)
{
    // The comparison is false for NaN, 0 and negative numbers, and isfinite turns away infinity,
    // so callers can divide by the result.
    return scale > 0 && std::isfinite(scale) ? scale : CStyleItem::kDefaultScale;
}

Kernel::CPtr<LockedBitmap> NewStyleBitmap(int side, DWORD fill)
{
    Kernel::CPtr<LockedBitmap> bitmap = new LockedLTB;
    if (!bitmap->CreateBitmap(side, side, 32, Kernel::ColourOrder::BGR, 0, true, fill)) return nullptr;
    bitmap->Clear(fill);
    return bitmap;
}

// Coverage of the letter "A" centred on a square canvas, one byte per pixel; empty when no
// font or render context can be had.
std::vector<BYTE> StyleLetterCoverage(int side)
{
    OndixGDI::CBitmapRC rc;
    if (!rc.Create(side, side)) return {};
    LOGFONTW logFont{};
    logFont.lfHeight = side;
    logFont.lfWeight = FW_NORMAL;
    // The copied range includes the terminating zero of the face name.
    std::copy(std::begin(kStyleLetterFace), std::end(kStyleLetterFace), logFont.lfFaceName);
    OndixGDI::CGDIFont font;
    if (!font.SetFont(logFont)) return {};
    const std::u32string letter = U"A";
    const OndixGDI::CFontFace& face = *font.GetFace();
    const double em = font.GetEmSize();
    int width = 0;
    for (const OndixGDI::ShapedGlyph& glyph : face.Shape(letter, em, false)) width += int(std::lround(glyph.advance));
    // Places the baseline so that ascent and descent together are centred. With side 100, em 80,
    // ascent 0.9 and descent 0.2 it is (100 + 56) / 2 = 78: the text box runs from 6 to 94.
    const int baseline = int(std::lround((side + (face.GetAscent() - face.GetDescent()) * em) / 2));
    rc.SetBrush(0, 255);
    rc.SelectFont(&font);
    rc.TextOutW((side - width) / 2, baseline, letter, {width}, 0, nullptr, false, true);
    const Kernel::CPtr<OndixGDI::CLtBitmap> drawn = rc.Detach();
    if (!drawn || !drawn->HasPixels()) return {};
    std::vector<BYTE> coverage(std::size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const BYTE* row = drawn->GetRow(y);
        // The letter is drawn in black, so the value is inverted: 0 becomes full coverage, 255,
        // and a white pixel becomes 0.
        for (int x = 0; x < side; ++x) coverage[std::size_t(y) * side + x] = BYTE(255 - row[x * 4]);
    }
    return coverage;
}

// Coverage of a sample shape on a square canvas; false when the shape cannot be drawn.
bool StyleShapeCoverage(int shape, int side, std::vector<BYTE>& coverage)
{
    coverage.assign(std::size_t(side) * side, 0);
    switch (shape) {
    case CStyleItem::kRectangle: {
        // A side of 100 gives margins of 16 and 20, so the rectangle is 68 wide and 60 high.
        const int mx = int(std::lround(side * 0.16)), my = int(std::lround(side * 0.2));
        for (int y = my; y < side - my; ++y)
            std::fill_n(coverage.begin() + std::ptrdiff_t(y) * side + mx, std::max(side - 2 * mx, 0), BYTE(255));
        return true;
    }
    case CStyleItem::kSphere: {
        const double half = side / 2.0, r = half / 2;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Squared height of a sphere over the pixel's centre; its radius is a quarter of
                // the side, 25 for a side of 100. Pixels whose scaled height rounds to 0 are left
                // out at the rim, the others get full coverage.
                const double d = r * r - (x + 0.5 - half) * (x + 0.5 - half) - (y + 0.5 - half) * (y + 0.5 - half);
                if (d > 0 && std::lround(std::sqrt(d) * 254.75 / r) != 0) coverage[std::size_t(y) * side + x] = 255;
            }
        return true;
    }
    case CStyleItem::kText:
        coverage = StyleLetterCoverage(side);
        return !coverage.empty();
    default:
        // An unknown shape number counts as drawn, with no coverage at all.
        return true;
    }
}

} // namespace

CStyleItem::CStyleItem(const CStyleItem& other)
    : CGalleryItem(other), m_effects(other.m_effects), m_shape(other.m_shape), m_scale(other.m_scale)
{
    // The icons are cloned, since RenderThumbnails resizes a large icon in place and a shared
    // bitmap would change for both items.
    if (other.m_smallIcon) m_smallIcon = other.m_smallIcon->Clone();
    if (other.m_largeIcon) m_largeIcon = other.m_largeIcon->Clone();
}

// The canvas grows with the scale up to four times the large icon; a scale of 10 gives the same
// side as 4.
int CStyleItem::CanvasSide(double scale)
{
    return int(std::lround(kLargeIconSide * std::min(UsableStyleScale(scale), 4.0)));
}

void CStyleItem::SetFromLayerEffects(const CLayerEffects& effects)
{
    m_effects = effects;
    const CLayerEffect* stroke = m_effects.GetEffect(CLayerEffect::Stroke);
    // An enabled stroke is shown on the letter, other styles on the rectangle. The icons are not
    // redrawn here.
    m_shape = stroke && stroke->IsEnabled() ? kText : kRectangle;
}

void CStyleItem::RenderThumbnails()
{
    const double scale = UsableStyleScale(m_scale);
    const int side = CanvasSide(scale);
    Kernel::CPtr<LockedBitmap> large = NewStyleBitmap(side, 0xFFFFFFFF);
    if (!large) return;
    // The icon and the local pointer share one bitmap, so the drawing and the final resize below
    // reach the icon. If the shape cannot be drawn, the large icon is the white canvas and the
    // small one stays as it was.
    m_largeIcon = large;
    std::vector<BYTE> coverage;
    if (!StyleShapeCoverage(m_shape, side, coverage)) return;

    Kernel::CPtr<LockedBitmap> shape = NewStyleBitmap(side, 0);
    if (!shape) return;
    // The shape's coverage is the effects' input and, as their height bitmap, the bevels' heights.
    Kernel::CPtr<Kernel::CBaseBitmap> heights = new Kernel::CMemoryBaseBitmap;
    if (!heights->Create(side, side, 8, Kernel::ColourOrder::Grey, 0)) return;
    CEffectPlane input(CRect(0, 0, side, side));
    for (int y = 0; y < side; ++y) {
        BYTE* row = shape->GetRow(y);
        BYTE* height = heights->GetRow(y);
        float* plane = input.Row(y);
        for (int x = 0; x < side; ++x) {
            const BYTE alpha = coverage[std::size_t(y) * side + x];
            // The grey goes into uncovered pixels as well; the alpha alone decides where the shape
            // shows.
            std::memset(row + x * 4, kStyleShapeGrey, 3);
            row[x * 4 + 3] = alpha;
            height[x] = alpha;
            plane[x] = alpha / 255.0f;
        }
    }
    // The effects keep their sizes; the thumbnail's copy is scaled to the canvas.
    CTavrinLayerEffects effects(m_effects);
    // Makes up for the canvas limit: at scale 10 the canvas is 4 times the icon, so the effects
    // shrink by 4 / 10. Up to a scale of 4 the factor is 1.
    effects.SetScale(effects.GetScale() * std::min(scale, 4.0) / scale);
    effects.SetHeightBitmap(heights);
    // The callback lays the grey shape itself on the canvas. The input plane is moved from and
    // must not be used afterwards.
    effects.DrawAroundShape(std::move(input), CRect(0, 0, side, side), *large, CPoint(0, 0),
                            [&] { large->BlendLayer(shape.get(), BlendSettings()); });

    // Cloned before the large icon is shrunk, so both icons are reduced from the full canvas. The
    // old small icon stays if this fails.
    Kernel::CPtr<LockedBitmap> small = large->Clone();
    if (small && small->Resize(CSize(kSmallIconSide, kSmallIconSide), kStyleResizeMode)) m_smallIcon = small;
    large->Resize(CSize(kLargeIconSide, kLargeIconSide), kStyleResizeMode);
}

void CStyleItem::Assign(const CGalleryItem& other)
{
    // An item of another class can pass on just what the base assignment takes.
    if (const auto* style = dynamic_cast<const CStyleItem*>(&other)) AssignStyle(*style);
    else CGalleryItem::Assign(other);
}

void CStyleItem::AssignStyle(const CStyleItem& other)
{
    // The copy is finished before anything here changes, so an exception while copying leaves this
    // item whole. The old contents go away with the copy.
    CStyleItem copy(other);
    Swap(copy);
}

void CStyleItem::Swap(CStyleItem& other)
{
    SwapName(other);
    CTavrinLayerEffects effects(m_effects);
    m_effects = other.m_effects;
    other.m_effects = effects;
    std::swap(m_smallIcon, other.m_smallIcon);
    std::swap(m_largeIcon, other.m_largeIcon);
    std::swap(m_shape, other.m_shape);
    std::swap(m_scale, other.m_scale);
}

void CStyleItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    // Only a cell of exactly the small size takes the small icon. A missing icon draws nothing,
    // without falling back to the other one.
    const bool small = cell.Width() == kSmallCellSide && cell.Height() == kSmallCellSide;
    const Kernel::CPtr<LockedBitmap>& icon = small ? m_smallIcon : m_largeIcon;
    if (icon && icon->HasPixels()) canvas.DrawBitmap(*icon, cell);
}

void CStyleItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStyleItemSchema;
        CGalleryItem::Serialize(ar);
        m_effects.Serialize(ar);
        ar << LONG(m_shape) << m_scale;
        ar.WriteObject(m_largeIcon.get());
        ar.WriteObject(m_smallIcon.get());
        return;
    }
    LONG schema = 0;
    ar >> schema;
    // Schemas outside 1 to 11 are refused before the base or the effects are read.
    if (schema < 1 || schema > kStyleItemSchema) AfxThrowArchiveException(CArchiveException::badSchema);
    CGalleryItem::Serialize(ar);
    m_effects.Serialize(ar);
    LONG shape = kRectangle;
    if (schema > 10) {
        ar >> shape;
    } else {
        // Older archives have a single byte where the shape now is; it must be read to reach the
        // scale, and the shape stays a rectangle.
        BYTE ignored = 0;
        ar >> ignored;
    }
    double scale = 0;
    ar >> scale;
    // A scale that is not finite ends the load, while 0 or a negative one is replaced by the
    // default below.
    if (!std::isfinite(scale)) AfxThrowArchiveException(CArchiveException::badIndex);
    m_shape = shape;
    m_scale = UsableStyleScale(scale);
    LockedBitmap* large = nullptr;
    ar >> large;
    m_largeIcon = large;
    if (schema > 10) {
        LockedBitmap* small = nullptr;
        ar >> small;
        m_smallIcon = small;
    } else {
        // Older archives have no small icon, so both are drawn anew. This has to follow the shape
        // and scale, which the drawing uses; the stored large icon was read to move past it.
        RenderThumbnails();
    }
}

bool CStyleItem::GetProperties(IClassProperty& list) const
{
    if (!CGalleryItem::GetProperties(list)) return false;
    m_effects.GetProperties(*list.AddChild("Fx"));
    list.SetValue("Shape", CVariant(m_shape));
    list.SetValue("Scale", CVariant(m_scale));
    if (m_largeIcon) list.AddChild("LargeIcon")->WriteObject(*m_largeIcon);
    if (m_smallIcon) list.AddChild("SmallIcon")->WriteObject(*m_smallIcon);
    return true;
}

bool CStyleItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    // Scale and shape are read into locals and taken over after the effects have been read, so a
    // failure before that leaves both members unchanged.
    double scale = m_scale;
    int shape = m_shape;
    if (!ReadPropOrDefault(list, "Scale", scale, kDefaultScale, GetPropDouble) || !std::isfinite(scale)) return false;
    if (!ReadPropOrDefault(list, "Shape", shape, int(kRectangle), GetPropInt)) return false;
    // Without this child the current effects stay.
    if (IClassProperty* fx = list.GetChild("Fx")) {
        if (!m_effects.SetProperties(*fx)) return false;
    }
    m_shape = shape;
    m_scale = UsableStyleScale(scale);
    for (auto [name, icon] : {std::pair{"LargeIcon", &m_largeIcon}, std::pair{"SmallIcon", &m_smallIcon}}) {
        // An icon that is missing or cannot be read leaves the present one in place; release hands
        // the bitmap over to the item's pointer.
        if (IClassProperty* node = list.GetChild(name))
            if (std::unique_ptr<LockedBitmap> read = node->ReadObjectOf<LockedBitmap>()) *icon = read.release();
    }
    return true;
}
