/*
 * Combines the items of a path into a region, draws their outlines and stores them with the path's
 * name. Region and drawing both ask each item for its transformed outline, scaled up so that
 * fractions of a pixel survive as integers: by 8 for filling, by 32 for drawing. Storage relies on
 * the group's own records, so both loading routes afterwards check that every child is a path
 * item.
 */
#include "src/document/vector/Path.h"

#include "platform/schema/OCFF.h"
#include "src/document/vector/PathItem.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CPath, CGroupObject, 1)

namespace {
constexpr int kPathSchema = 10;
constexpr const char* kNameKey = "Name";
constexpr const char* kItemsKey = "Items";
// Outlines are filled at 1/8 pixel: document pixels times 8 keep that precision as integers.
constexpr int kRegionPrecision = 8;
constexpr int kEvenOdd = 0;
// Document units per pixel.
constexpr int kUnitsPerPixel = 32;
constexpr int kXorPixels = 1;
constexpr DWORD kOutlineColour = 0x808080;

// A mode without a case of its own counts as Add, so an unknown value from a record still yields a
// region.
int RegionOperation(std::uint32_t combineMode)
{
    switch (combineMode) {
    case PathCombine::Subtract: return CRegion::Subtract;
    case PathCombine::Intersect: return CRegion::Intersect;
    case PathCombine::Exclude: return CRegion::Difference;
    default: return CRegion::Add;
    }
}
} // namespace

void CPath::Assign(const CDrawObject& other)
{
    if (const auto* path = dynamic_cast<const CPath*>(&other))
        CopyFrom(*path);
    else
        CGroupObject::Assign(other);
}

void CPath::CopyFrom(const CPath& other)
{
    if (&other == this) return;
    CGroupObject::CopyFrom(other);
    m_name = other.m_name;
}

CPathItem* CPath::GetPathItem(int index) const
{
    // A missing item and an item of another class both give null, which the loaders use as their
    // class check.
    return dynamic_cast<CPathItem*>(GetItem(index));
}

std::unique_ptr<CRegion> CPath::CreateRegion(bool antialias, double feather, int bitDepth, BYTE fillValue) const
{
    auto region = std::make_unique<CRegion>(8);
    // The region starts uniform: its single pixel and everything outside the mask hold the fill
    // value, and the items are then combined onto that.
    if (!region->Create(CRect(0, 0, 1, 1), fillValue, bitDepth)) return nullptr;
    region->SetDefaultValue(fillValue);
    const O2DLtScale toEighths(kRegionPrecision, kRegionPrecision);
    for (int i = 0; i < GetItemCount(); ++i) {
        const CPathItem* item = GetPathItem(i);
        if (!item) continue;
        O2DOutline outline;
        // The scale here and the precision given to SetFromOutline must agree: a point at document
        // pixel 2.5 is passed as 20 and read back as 20/8.
        item->GetTransformedOutline(outline, &toEighths);
        CRegion part(8);
        // An item whose outline cannot be filled is left out.
        if (!outline.IsEmpty() && part.SetFromOutline(outline, kEvenOdd, antialias, kRegionPrecision, bitDepth))
            region->Combine(part, RegionOperation(item->GetCombineMode()));
    }
    if (feather > 0)
        region->Feather(feather);
    else
        region->CropToContent();
    return region;
}

void CPath::DrawOutline(WinPaintContext& context, const O2DLtBase& toDocument) const
{
    context.SetCoveragePrecision(kRegionPrecision);
    O2DLtBase toLayer;
    if (!toDocument.GetInverse(toLayer)) return;
    // Points arrive in 1/32 document pixels, so they are divided by 32 first and only then mapped
    // to the layer: 160 becomes document pixel 5, then its layer position. A mapping without an
    // inverse draws nothing.
    O2DLtGeneral transform = O2DLtScale(1.0 / kUnitsPerPixel);
    transform += toLayer;
    context.PushTransform(transform);
    const int mode = context.SetPixelMode(kXorPixels);
    const DWORD colour = context.m_colour;
    context.m_colour = kOutlineColour;
    const O2DLtScale toUnits(kUnitsPerPixel, kUnitsPerPixel);
    for (int i = 0; i < GetItemCount(); ++i) {
        O2DOutline outline;
        GetItem(i)->GetTransformedOutline(outline, &toUnits);
        for (int e = 0; e < outline.GetSize(); ++e) {
            const O2DPolyPolygon& element = outline.GetAt(e);
            // All figures of an element share one point array. With counts 4 and 3 the figures
            // start at points 0 and 4, and first carries that offset.
            size_t first = 0;
            for (int count : element.GetCounts()) {
                context.MoveTo(element.GetPoints()[first]);
                for (int k = 1; k < count; ++k) context.LineTo(element.GetPoints()[first + size_t(k)]);
                first += size_t(count);
            }
        }
    }
    context.PopTransform();
    context.SetPixelMode(mode);
    context.m_colour = colour;
}

void CPath::Serialize(CArchive& ar)
{
    int schema = kPathSchema;
    OCFF::SerializeSchema(ar, schema);
    // Only the current schema is accepted here; the items, by contrast, convert their older
    // records themselves.
    if (ar.IsLoading() && schema != kPathSchema) throw CArchiveException(CArchiveException::badSchema);
    CGroupObject::Serialize(ar);
    OCFF::Serialize(ar, m_name);
    if (ar.IsLoading())
        for (int i = 0; i < GetItemCount(); ++i)
            if (!GetPathItem(i)) throw CArchiveException(CArchiveException::badClass);
}

bool CPath::GetProperties(IClassProperty& list) const
{
    if (!CGroupObject::GetProperties(list)) return false;
    WritePropUnlessDefault(list, kNameKey, m_name, std::string());
    return true;
}

bool CPath::SetProperties(IClassProperty& list)
{
    // The || binds tighter than the ?:. A list that neither holds items nor resets missing values
    // updates only the base object's properties, and the present items stay.
    const bool read = list.GetChild(kItemsKey) || list.ResetsMissing() ? CGroupObject::SetProperties(list)
                                                                       : CDrawObject::SetProperties(list);
    // A false result does not undo anything: properties read before the failure have already been
    // applied.
    if (!read || !ReadPropOrDefault(list, kNameKey, m_name, std::string(), GetPropString)) return false;
    for (int i = 0; i < GetItemCount(); ++i)
        if (!GetPathItem(i)) return false;
    return true;
}
