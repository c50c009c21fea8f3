/*
 * Keeps a selection as a one-channel mask bitmap whose place in the document comes from the
 * object's transform. The bounds are the mask's size moved to the transformed origin, and pixel
 * access subtracts their top-left to get from document to mask coordinates. The rounded origin,
 * the paint context and the edge lists are derived from the mask and its place, and are dropped
 * and rebuilt on demand. Installing a mask resets the transform, so placing it has to come
 * afterwards.
 */
#include "src/util/region/Region.h"

#include "platform/raster/filters/Deformer.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/MaskPixels.h"

#include <cstring>

IMPLEMENT_SERIAL(CRegion, CDrawObject, VERSIONABLE_SCHEMA | CRegion::kSchema)

namespace {
// What the program counts for the region object itself in memory reports.
constexpr std::int64_t kRegionObjectSize = 296;
} // namespace

CRegion::CRegion(int bitDepth)
    : m_bitDepth(bitDepth)
{
}

// The 8 only holds until Assign copies the other region's depth.
CRegion::CRegion(const CRegion& other)
    : CDrawObject(other), m_bitDepth(8)
{
    Assign(other);
}

CRegion::~CRegion() = default;

// Copies the mask itself, so the two regions can be edited separately; an object of another type
// hands over only its CDrawObject part. The paint context is not copied, because it draws into the
// other region's mask.
void CRegion::Assign(const CDrawObject& other)
{
    const CRegion* source = dynamic_cast<const CRegion*>(&other);
    if (!source) {
        CDrawObject::Assign(other);
        return;
    }
    // Has to come before ReleaseMask, or assigning a region to itself would lose its mask.
    if (source == this) return;
    ReleaseMask();
    DropPaintContext();
    InvalidateEdges();
    CDrawObject::Assign(other);
    m_cachedOrigin = source->m_cachedOrigin;
    m_extent = source->m_extent;
    m_defaultValue = source->m_defaultValue;
    m_mask = source->m_mask ? source->m_mask->Clone() : nullptr;
    m_bitDepth = source->m_bitDepth;
    m_edgesValid = source->m_edgesValid;
    m_rowEdges = source->m_rowEdges;
    m_columnEdges = source->m_columnEdges;
    m_dropEmpty = source->m_dropEmpty;
}

CDrawObject* CRegion::Clone() const
{
    return new CRegion(*this);
}

void CRegion::ReleaseMask()
{
    m_mask = nullptr;
}

void CRegion::DropPaintContext()
{
    m_paintContext.reset();
}

// Accepts null, which leaves the region without a mask; Create relies on this and tests m_mask
// afterwards. The edge lists are left to the caller.
void CRegion::InstallMask(Kernel::CPtr<LockedBitmap> mask)
{
    m_mask = std::move(mask);
    m_LocalTransform = O2DLtPlanar();
    m_cachedOrigin.reset();
    DropPaintContext();
}

// --- Geometry ---

CRect CRegion::GetLocalRect() const
{
    return m_mask ? CRect(0, 0, m_mask->Width(), m_mask->Height()) : CRect();
}

// Only the transformed origin counts, the size is the mask's: a 5 by 3 mask moved by (10, 20) has
// the bounds (10, 20, 15, 23). The origin is cached, so whatever changes the transform must reset
// m_cachedOrigin.
CRect CRegion::GetBounds() const
{
    if (!m_cachedOrigin) {
        O2DDblPoint origin(0, 0);
        GetWorldTransform().ApplyTo(origin);
        m_cachedOrigin = origin.Round();
    }
    return GetLocalRect() + *m_cachedOrigin;
}

bool CRegion::GetQuad(O2DDblQuad& quad) const
{
    const CRect bounds = GetBounds();
    if (bounds.IsRectEmpty()) return false;
    quad.SetQuad(bounds);
    return true;
}

// A zero distance returns early and keeps the cached origin and edge lists.
void CRegion::Offset(CPoint distance)
{
    if (distance == CPoint(0, 0)) return;
    CDrawObject::Transform(O2DLtTranslate(distance), true);
    m_cachedOrigin.reset();
    InvalidateEdges();
}

bool CRegion::Transform(const O2DLtBase& transform, bool)
{
    if (transform.IsIdentity()) return true;
    CDeformer& deformer = CDeformer::Instance();
    // A pure move leaves the mask's samples alone and is rounded to whole pixels, so nothing is
    // resampled.
    if (transform.IsTranslate()) {
        O2DDblPoint moved(0, 0);
        transform.ApplyTo(moved);
        Offset(moved.Round());
        deformer.Skip();
        return true;
    }
    if (!m_mask) {
        deformer.Skip();
        return true;
    }
    // Resample about the document origin: the mask sits at the bounds' top-left.
    const CRect bounds = GetBounds();
    O2DLtGeneral t = O2DLtTranslate(bounds.TopLeft());
    t += transform;
    t += O2DLtTranslate(-bounds.left, -bounds.top);
    // The deformer is a shared instance: what is pushed here is popped in reverse order before the
    // test of done, so a failed Apply leaves nothing behind.
    deformer.PushTransform(t);
    deformer.PushBackgroundColour(m_defaultValue);
    Kernel::CPtr<LockedBitmap> resampled(new CMemoryBitmap);
    const bool done = deformer.Apply(resampled.get(), m_mask.get(), CRect(0, 0, bounds.Width(), bounds.Height()));
    const CPoint origin = deformer.GetResultOrigin();
    deformer.PopBackgroundColour();
    deformer.PopTransform();
    if (!done) return true;
    SetBitmap(resampled.get());
    // SetBitmap has reset the position, and the result's origin is relative to the old top-left,
    // which is added back. With bounds at (100, 50) and a doubling, the corner goes to (200, 100),
    // less the bounds (100, 50), and lands at (200, 100) again.
    Offset(CPoint(origin.x + bounds.left, origin.y + bounds.top));
    CropToContent();
    InvalidateEdges();
    return true;
}

bool CRegion::IsEmpty() const
{
    return !m_mask || GetBounds().IsRectEmpty();
}

std::int64_t CRegion::GetMemoryUsage() const
{
    const CRect bounds = GetBounds();
    return std::int64_t(bounds.Width()) * bounds.Height() + kRegionObjectSize;
}

unsigned CRegion::MaskValue(LONG x, LONG y) const
{
    return ReadMaskSample(*m_mask, x, y);
}

// A point outside the mask is not in the region whatever m_defaultValue is, whereas GetValueAt
// returns that value there.
bool CRegion::PtInRegion(CPoint point) const
{
    const CRect bounds = GetBounds();
    if (!m_mask || !bounds.PtInRect(point)) return false;
    return MaskValue(point.x - bounds.left, point.y - bounds.top) != 0;
}

BYTE CRegion::GetValueAt(CPoint point) const
{
    const CRect bounds = GetBounds();
    if (!m_mask || !bounds.PtInRect(point)) return m_defaultValue;
    const unsigned v = MaskValue(point.x - bounds.left, point.y - bounds.top);
    return m_mask->GetBitsPerPixel() == 16 ? Kernel::Narrow16To8(v) : BYTE(v);
}

// --- Mask access ---

Kernel::CPtr<LockedBitmap> CRegion::NewMaskBitmap(int width, int height, BYTE fill, int bitDepth)
{
    Kernel::CPtr<LockedBitmap> mask(new CMemoryBitmap);
    // The fill byte replicated into a colour: one-channel masks take its low 8 or 16 bits. New
    // pixels are 0 already.
    if (!mask->CreateBitmap(width, height, bitDepth, Kernel::ColourOrder::Grey, 0, fill != 0, DWORD(fill) * 0x10101))
        return nullptr;
    return mask;
}

void CRegion::SetBitmap(LockedBitmap* bitmap)
{
    InstallMask(Kernel::CPtr<LockedBitmap>(bitmap));
}

// Unlike SetBitmap this keeps the transform, so the new bitmap appears at the old one's top-left.
// The caller receives the previous bitmap.
Kernel::CPtr<LockedBitmap> CRegion::ReplaceBitmap(LockedBitmap* bitmap)
{
    Kernel::CPtr<LockedBitmap> previous = std::move(m_mask);
    m_mask = bitmap;
    DropPaintContext();
    return previous;
}

void CRegion::AttachBitmap(CPoint topLeft, LockedBitmap* bitmap)
{
    ReleaseMask();
    InvalidateEdges();
    if (bitmap) m_bitDepth = bitmap->GetBitsPerPixel();
    // Resets the position, so MoveTo has to follow it.
    SetBitmap(bitmap);
    MoveTo(topLeft);
}

bool CRegion::Create(const CRect& rect, BYTE fill, int bitDepth)
{
    ReleaseMask();
    InvalidateEdges();
    m_bitDepth = bitDepth;
    InstallMask(NewMaskBitmap(rect.Width(), rect.Height(), fill, bitDepth));
    if (!m_mask) return false;
    Offset(rect.TopLeft());
    return true;
}

// Depth, default value and transform stay; the next InstallMask resets the transform.
void CRegion::Empty()
{
    ReleaseMask();
    InvalidateEdges();
}

bool CRegion::SetBitDepth(int depth)
{
    if (depth == m_bitDepth) return true;
    m_bitDepth = depth;
    if (!m_mask) return true;
    Kernel::CPtr<LockedBitmap> converted = NewMaskBitmap(m_mask->Width(), m_mask->Height(), 0, depth);
    if (!converted) return false;
    const int from = m_mask->GetBitsPerPixel();
    for (int y = 0; y < m_mask->Height(); ++y) {
        const BYTE* in = m_mask->GetRow(y);
        BYTE* out = converted->GetRow(y);
        for (int x = 0; x < m_mask->Width(); ++x) {
            if (from == 16 && depth == 8) {
                std::uint16_t v;
                std::memcpy(&v, in + 2 * x, 2);
                // Undoes the widening below exactly: 200 becomes 51400 and returns as 200. Other
                // values are cut down, so 65534 gives 254.
                out[x] = BYTE(v / 257);
            } else if (from == 8 && depth == 16) {
                const std::uint16_t v = std::uint16_t(in[x] * 257);
                std::memcpy(out + 2 * x, &v, 2);
            }
        }
    }
    m_mask = converted;
    DropPaintContext();
    return true;
}

// Built on first use and owned by the region, so the pointer holds only until the context is
// dropped, as a change of bitmap does.
WinPaintContext* CRegion::GetPaintContext()
{
    if (!m_mask) return nullptr;
    if (!m_paintContext) {
        auto context = std::make_unique<WinPaintContext>();
        context->SetTarget(m_mask.get());
        const CRect bounds = GetBounds();
        // Lets callers draw in document coordinates: the bounds' top-left lands on mask pixel (0,
        // 0).
        context->SetTransform(O2DLtTranslate(-bounds.left, -bounds.top));
        m_paintContext = std::move(context);
    }
    return m_paintContext.get();
}

// Afterwards the position counts from rect's top-left. Bounds (10, 10, 50, 50) clipped to (20, 0,
// 40, 40) leave (20, 10, 40, 40), copied from (10, 0) in the mask and placed at (0, 10).
void CRegion::ClipToRect(const CRect& rect)
{
    const CRect bounds = GetBounds();
    const CRect inside = rect & bounds;
    if (inside != bounds) SetBitmap(m_mask ? m_mask->CopyRect(inside - bounds.TopLeft()).get() : nullptr);
    MoveTo(CPoint(inside.left - rect.left, inside.top - rect.top));
}

bool CRegion::ExtendToRect(const CRect& rect)
{
    if (!m_mask) return false;
    const CRect bounds = GetBounds();
    const CRect united = rect | bounds;
    Kernel::CPtr<LockedBitmap> grown(new CMemoryBitmap);
    if (!grown->CreateBitmap(united.Width(), united.Height(), m_mask->GetBitsPerPixel(), m_mask->GetColourOrder(),
                             m_mask->GetBitmapOrigin(), true, DWORD(m_defaultValue) * 0x10101))
        return false;
    // The new area already holds the default value, so only the old mask is copied in. Bounds (10,
    // 10, 20, 20) extended to (0, 0, 15, 15) give a 20 by 20 mask with the old one at (10, 10).
    grown->BitBlt(bounds.left - united.left, bounds.top - united.top, bounds.Width(), bounds.Height(), m_mask.get(),
                  0, 0);
    InstallMask(grown);
    Offset(united.TopLeft());
    return true;
}

// Blends value into the mask, weighted by the other region's samples, where the two bounds
// overlap. With no other region, or an empty one, the whole mask takes the value.
void CRegion::FillValue(const CRegion* other, BYTE value)
{
    if (!m_mask) return;
    const unsigned max = GetMaxValue();
    const unsigned v = max == 65535 ? value * 257u : value;
    const CRect bounds = GetBounds();
    if (!other || !other->m_mask || other->GetBounds().IsRectEmpty()) {
        m_mask->Clear(DWORD(value) * 0x10101);
        return;
    }
    const CRect otherBounds = other->GetBounds();
    const CRect both = bounds & otherBounds;
    const unsigned otherMax = other->GetMaxValue();
    const bool sixteen = m_mask->GetBitsPerPixel() == 16;
    for (LONG y = both.top; y < both.bottom; ++y)
        for (LONG x = both.left; x < both.right; ++x) {
            unsigned m = other->MaskValue(x - otherBounds.left, y - otherBounds.top);
            if (otherMax != max) m = max == 65535 ? m * 257 : m / 257; // weight in this mask's units
            BYTE* p = m_mask->GetBits(CPoint(x - bounds.left, y - bounds.top));
            // A weighted average: weight 0 keeps the old sample and full weight gives v. At 8 bits
            // v 255, m 128 and an old 0 give (32640·257 + 256) >> 16 = 128.
            if (!sixteen) {
                *p = BYTE(((v * m + (max - m) * *p) * 257 + 256) >> 16);
                continue;
            }
            std::uint16_t d;
            std::memcpy(&d, p, 2);
            d = std::uint16_t((std::uint64_t(v) * m + std::uint64_t(max - m) * d) / max);
            std::memcpy(p, &d, 2);
        }
}

// The lists hold document positions, so a move makes them stale just as a changed mask does.
// MarchingAntsRuns calls UpdateEdges before it reads them.
void CRegion::InvalidateEdges()
{
    m_edgesValid = false;
    m_rowEdges.clear();
    m_columnEdges.clear();
}
