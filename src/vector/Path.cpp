/*
 * Keeps an ordered list of owned drawing objects and converts it to a region, an archive record or
 * a property tree, and reads the last two back. Copying, archive loading and property loading all
 * empty the list and refill it through AddItem, so every item ends up with this path as its
 * parent. Reading must follow the order of writing exactly, since the archive form carries no
 * field names.
 */
#include "src/vector/Path.h"

#include "platform/common/OCFF.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CPath, CDrawObject, 1)

namespace {
constexpr int kPathSchema = 10;
constexpr int kGroupSchema = 10;
constexpr const char* kNameKey = "Name";
constexpr const char* kItemsKey = "Items";
// Outlines are rasterised in 1/32 pixel so that fractional positions keep their coverage.
constexpr int kSubpixels = 32;
constexpr int kNonZeroFill = 1;
} // namespace

CPath::CPath(const CPath& other) : CDrawObject(other), m_name(other.m_name)
{
    CopyItemsFrom(other);
}

CPath::~CPath() = default;

void CPath::Assign(const CDrawObject& other)
{
    // CopyItemsFrom empties the list before it duplicates, so assigning a path to itself would
    // lose all its items.
    if (&other == this) return;
    CDrawObject::Assign(other);
    // Another kind of drawing object hands over only its base part; the name and items here stay
    // as they were.
    if (const auto* path = dynamic_cast<const CPath*>(&other)) {
        m_name = path->m_name;
        CopyItemsFrom(*path);
    }
}

CDrawObject* CPath::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[size_t(index)].get() : nullptr;
}

void CPath::AddItem(std::unique_ptr<CDrawObject> item)
{
    // A null item is dropped silently, so the list holds no null entries and its users need no
    // check.
    if (!item) return;
    item->SetParent(this);
    m_items.push_back(std::move(item));
}

std::unique_ptr<CRegion> CPath::CreateRegion(bool antialias, double feather, int bitDepth, BYTE defaultValue) const
{
    if (m_items.empty()) return nullptr;
    // Scales document pixels up to the rasteriser's grid: an x of 10.5 pixels becomes 336. The
    // same factor goes to SetFromOutline, and the two must agree.
    const O2DLtScale toSubpixels(kSubpixels);
    auto region = std::make_unique<CRegion>(bitDepth);
    bool first = true;
    for (const auto& item : m_items) {
        O2DOutline outline;
        item->GetTransformedOutline(outline, &toSubpixels);
        // Empty outlines are skipped without using up the first slot. If all are empty, the result
        // is still a region, holding nothing but the default value.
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
    int groupSchema = kGroupSchema;
    OCFF::SerializeSchema(ar, groupSchema);
    CDrawObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_items.size());
        for (const auto& item : m_items) ar.WriteObject(item.get());
        return;
    }
    LONG count = 0;
    ar >> count;
    if (count < 0) throw CArchiveException(CArchiveException::genericException);
    // Asks for at least one WORD per claimed item, so a count of 1000 needs 2000 bytes, before the
    // present items are dropped.
    ar.EnsureAvailable(ULONGLONG(count), sizeof(WORD));
    m_items.clear();
    for (LONG i = 0; i < count; ++i) {
        std::unique_ptr<CDrawObject> item(
            static_cast<CDrawObject*>(ar.ReadOwnedObject(RUNTIME_CLASS(CDrawObject))));
        // AddItem would skip a null and leave the list shorter than the stored count, so it is
        // rejected here.
        if (!item) throw CArchiveException(CArchiveException::genericException);
        AddItem(std::move(item));
    }
}

bool CPath::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    WritePropUnlessDefault(list, kNameKey, m_name, std::string());
    if (m_items.empty() && !list.WritesDefaults()) return true;
    IClassProperty* items = list.AddChild(kItemsKey);
    for (const auto& item : m_items)
        if (!items->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*item)) return false;
    return true;
}

bool CPath::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    if (!ReadPropOrDefault(list, kNameKey, m_name, std::string(), GetPropString)) return false;
    const IClassProperty* items = list.GetChild(kItemsKey);
    // A missing list leaves the present items alone unless the reader resets missing values; then
    // the path ends up empty.
    if (!items && !list.ResetsMissing()) return true;
    m_items.clear();
    if (!items) return true;
    for (IClassProperty* node : items->GetItems()) {
        auto item = node->ReadObjectOf<CDrawObject>();
        if (!item) return false;
        AddItem(std::move(item));
    }
    return true;
}

void CPath::CopyItemsFrom(const CPath& other)
{
    // The other path must not be this one. Duplicates are added, so the two paths share no items.
    m_items.clear();
    for (const auto& item : other.m_items) AddItem(std::unique_ptr<CDrawObject>(item->Duplicate()));
}
