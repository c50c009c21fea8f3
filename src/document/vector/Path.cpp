#include "src/document/vector/Path.h"

#include "platform/schema/OCFF.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CPath, CGroupObject, 1)

namespace {
constexpr int kPathSchema = 10;
constexpr const char* kNameKey = "Name";
constexpr const char* kItemsKey = "Items";
// Outlines are rasterised in 1/32 pixel so that fractional positions keep their coverage.
constexpr int kSubpixels = 32;
constexpr int kNonZeroFill = 1;
} // namespace

void CPath::Assign(const CDrawObject& other)
{
    if (const auto* path = dynamic_cast<const CPath*>(&other)) {
        CopyFrom(*path);
        m_name = path->m_name;
    } else {
        CGroupObject::Assign(other);
    }
}

std::unique_ptr<CRegion> CPath::CreateRegion(bool antialias, double feather, int bitDepth, BYTE defaultValue) const
{
    if (!HasItems()) return nullptr;
    const O2DLtScale toSubpixels(kSubpixels);
    auto region = std::make_unique<CRegion>(bitDepth);
    bool first = true;
    for (int i = 0; i < GetItemCount(); ++i) {
        O2DOutline outline;
        GetItem(i)->GetTransformedOutline(outline, &toSubpixels);
        if (outline.IsEmpty()) continue;
        if (first) {
            if (!region->SetFromOutline(outline, kNonZeroFill, antialias, kSubpixels, bitDepth)) return nullptr;
            first = false;
            continue;
        }
        CRegion part(bitDepth);
        if (!part.SetFromOutline(outline, kNonZeroFill, antialias, kSubpixels, bitDepth) ||
            !region->Combine(part, CRegion::Add))
            return nullptr;
    }
    if (feather >= 1) region->Feather(feather);
    region->SetDefaultValue(defaultValue);
    return region;
}

void CPath::Serialize(CArchive& ar)
{
    int schema = kPathSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema != kPathSchema) throw CArchiveException(CArchiveException::badSchema);
    OCFF::Serialize(ar, m_name);
    CGroupObject::Serialize(ar);
}

bool CPath::GetProperties(IClassProperty& list) const
{
    if (!CGroupObject::GetProperties(list)) return false;
    WritePropUnlessDefault(list, kNameKey, m_name, std::string());
    return true;
}

bool CPath::SetProperties(IClassProperty& list)
{
    const bool read = list.GetChild(kItemsKey) || list.ResetsMissing() ? CGroupObject::SetProperties(list)
                                                                       : CDrawObject::SetProperties(list);
    return read && ReadPropOrDefault(list, kNameKey, m_name, std::string(), GetPropString);
}
