// The region's archive record and property list.
#include "src/util/region/Region.h"

#include "platform/afx/Archive.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/PixelBlock.h"
#include "platform/schema/OCFF.h"

namespace {

bool IsMaskLayout(const LockedBitmap& b)
{
    return b.HasPixels() && b.GetColourOrder() == Kernel::ColourOrder::Grey &&
           (b.GetBitsPerPixel() == 8 || b.GetBitsPerPixel() == 16);
}

bool IsStoredRect(const CRect& r)
{
    return CDrawObject::IsStoredCoordinate(r.left) && CDrawObject::IsStoredCoordinate(r.top) &&
           CDrawObject::IsStoredCoordinate(r.right) && CDrawObject::IsStoredCoordinate(r.bottom);
}

// Whether the depth, extent and place read from a file are ones a region can have. The extent
// is the document's canvas, so it is empty or of a size a canvas can have.
bool HasStoredValues(const CRegion& region)
{
    const int depth = region.GetBitDepth();
    const CRect& extent = region.GetExtent();
    return (depth == 8 || depth == 16) && IsStoredRect(extent) &&
           (extent.IsRectEmpty() || OndixIMG::ImportLib::IsAcceptableSize(extent.Width(), extent.Height())) &&
           region.IsPlacedWithinStoredCoordinates();
}

constexpr const char* kRectKey = "Rect";
constexpr const char* kDefaultColourKey = "DefaultColour";
constexpr const char* kBitDepthKey = "BitDepth";
constexpr const char* kBitmapKey = "Bitmap";
} // namespace

void CRegion::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope bracket(ar);
    if (ar.IsStoring()) {
        int schema = kSchema;
        OCFF::SerializeSchema(ar, schema);
        CDrawObject::Serialize(ar);
        ar << m_extent << m_defaultValue << LONG(m_bitDepth);
        ar.WriteObject(m_mask.get());
        ar << BYTE(m_dropEmpty ? 1 : 0);
        return;
    }
    int schema = 0;
    OCFF::SerializeSchema(ar, schema);
    CRect placement;
    if (schema < 13) {
        ar >> placement; // the old placement stands where newer records hold the drawing-object part
        if (!IsStoredRect(placement)) throw CArchiveException(CArchiveException::genericException);
    } else {
        CDrawObject::Serialize(ar);
    }
    ar >> m_extent;
    if (schema < 11)
        ReadLegacyRecord(ar, placement);
    else
        ReadCurrentRecord(ar, schema);
    if (!placement.IsRectEmpty()) MoveTo(placement.TopLeft());
    if (!HasStoredValues(*this)) throw CArchiveException(CArchiveException::genericException);
}

// Records before schema 11 hold the raw mask bytes, rows with their padding, for a mask of
// the placement's size. The stored count must be exactly that size, and the bytes must be
// there before the mask is made.
void CRegion::ReadLegacyRecord(CArchive& ar, const CRect& placement)
{
    DWORD count = 0;
    ar >> count;
    if (count == 0) return;
    const std::int64_t stride = Kernel::CPixelBlock::Stride(placement.Width(), m_bitDepth / 8);
    if (placement.Width() < 1 || placement.Height() < 1 || stride < 0 ||
        std::uint64_t(count) != std::uint64_t(stride) * std::uint64_t(placement.Height()))
        throw CArchiveException(CArchiveException::badSchema);
    ar.EnsureAvailable(count);
    Kernel::CPtr<LockedBitmap> mask = NewMaskBitmap(placement.Width(), placement.Height(), 0, m_bitDepth);
    if (!mask ||
        std::uint64_t(count) != std::uint64_t(mask->GetBytesPerScanline()) * std::uint64_t(mask->Height()))
        throw CArchiveException(CArchiveException::badSchema);
    ar.ReadExact(mask->GetBits(), count);
    InstallMask(mask);
}

void CRegion::ReadCurrentRecord(CArchive& ar, int schema)
{
    if (schema >= 12) ar >> m_defaultValue;
    if (schema >= 15) {
        LONG depth = 0;
        ar >> depth;
        m_bitDepth = depth;
    }
    // Newer records name the bitmap class, which may be shared by reference count; older ones
    // may hold any class, so they are read as owned (never a reference to another's object).
    CObject* object = schema >= 14 ? ar.ReadObject(LockedBitmap::GetThisClass()) : ar.ReadOwnedObject(nullptr);
    if (object && !DynamicDowncast<LockedBitmap>(object)) {
        delete object; // freshly made by this read, owned by nobody else
        throw CArchiveException(CArchiveException::badClass);
    }
    Kernel::CPtr<LockedBitmap> mask(static_cast<LockedBitmap*>(object));
    if (mask && !IsMaskLayout(*mask)) // not a one-channel 8- or 16-bit bitmap: it cannot be a mask
        throw CArchiveException(CArchiveException::badClass);
    if (mask) {
        // Installing resets the transform; the stored one places the mask.
        const O2DLtPlanar stored = m_LocalTransform;
        InstallMask(mask);
        m_LocalTransform = stored;
        m_bitDepth = mask->GetBitsPerPixel();
    }
    if (schema >= 16) {
        BYTE drop = 1;
        ar >> drop;
        m_dropEmpty = drop != 0;
    }
}

bool CRegion::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    list.SetValue(kRectKey, CVariant(m_extent));
    list.SetValue(kDefaultColourKey, CVariant(unsigned(m_defaultValue)));
    list.SetValue(kBitDepthKey, CVariant(m_bitDepth));
    if (m_mask) return list.AddChild(kBitmapKey)->WriteObject(*m_mask);
    if (list.WritesDefaults()) list.AddChild(kBitmapKey);
    return true;
}

bool CRegion::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    CVariant value;
    if (list.GetValue(kRectKey, value)) {
        if (!value.AsRect()) return false;
        m_extent = *value.AsRect();
    } else if (list.ResetsMissing()) {
        m_extent = CRect();
    }
    int defaultValue = m_defaultValue;
    if (!ReadPropOrDefault(list, kDefaultColourKey, defaultValue, 0, GetPropInt) || defaultValue < 0 ||
        defaultValue > 255)
        return false;
    m_defaultValue = BYTE(defaultValue);
    if (!ReadPropOrDefault(list, kBitDepthKey, m_bitDepth, 0, GetPropInt)) return false;
    if (IClassProperty* child = list.GetChild(kBitmapKey)) {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        if (child->ReadObject(handler, nullptr, cookie)) {
            LockedBitmap* bitmap = dynamic_cast<LockedBitmap*>(handler);
            if (bitmap && IsMaskLayout(*bitmap)) {
                m_mask = bitmap;
                m_bitDepth = bitmap->GetBitsPerPixel();
            } else {
                IClassProperty::DiscardObject(cookie, handler);
            }
        }
    }
    return HasStoredValues(*this);
}
