// Archive records and property lists of filter items and groups.
#include "src/document/layer/FilterItem.h"

#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/EnumNames.h"
#include "platform/raster/BlendMode.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/ObjectLists.h"

namespace {
// Stores filter items, groups and the older items in two forms: a binary archive record and a
// named property list. Each Serialize body handles both directions, so the order of its calls is
// the record layout and must match what saved records hold. In the property lists the key strings
// are the format instead. Derived items run the FilterItem part first and then add their own
// fields. Child objects pass through ObjectLists.
constexpr const char* kFiOpacity = "Opacity";
constexpr const char* kFiBlendMode = "BlendMode";
constexpr const char* kFiMask = "Mask";
constexpr const char* kFiMaskEnabled = "MaskEnabled";
constexpr const char* kFiItemEnabled = "ItemEnabled";
constexpr const char* kFiName = "Name";
constexpr const char* kFiItems = "FilterItems";
constexpr const char* kFiParams = "FilterParams";
constexpr const char* kFiOldParams = "Param";
// Loading accepts only the exact schema: a record numbered 9 or 11 throws here before its fields
// are read. A derived item passes through twice, once for itself and once for its FilterItem part.
// CFilterItem records are checked against FilterItem::kSchema as well.
void FiSchema(CArchive& ar)
{
    int schema = FilterItem::kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema != FilterItem::kSchema) throw CArchiveException(CArchiveException::badSchema);
}

// Only ever clears ok, so a caller can write its remaining values after a failed child and still
// report the failure.
void FiWriteChild(IClassProperty& list, const char* name, const IPropHandler* object, bool& ok)
{
    if (!ObjectLists::WriteChild(list, name, object)) ok = false;
}

void FiWriteBlendMode(IClassProperty& list, int mode)
{
    if (mode == 0 && !list.WritesDefaults()) return;
    list.SetValue(kFiBlendMode, CVariant(Kernel::GetEnumName(mode, BlendMode::GetNames())));
}

// A missing value keeps the current mode unless the list resets missing ones, which matches the
// writer leaving out mode 0. An unknown name falls back to 0 and still succeeds; only a value that
// cannot be read as a string fails.
bool FiReadBlendMode(const IClassProperty& list, int& mode)
{
    if (!list.HasValue(kFiBlendMode)) {
        if (list.ResetsMissing()) mode = 0;
        return true;
    }
    std::string name;
    if (!GetPropString(list, kFiBlendMode, name)) return false;
    if (!Kernel::GetEnumFromName(name, mode, BlendMode::GetNames())) mode = 0;
    return true;
}
} // namespace

// --- FilterItem ---

void FilterItem::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    FiSchema(ar);
    OCFF::SerializeAsDWord(ar, m_Opacity);
    OCFF::SerializeAsDWord(ar, m_BlendMode);
    if (ar.IsStoring()) ar.WriteObject(m_Mask.get());
    else m_Mask = ObjectLists::ReadOwned<CRegion>(ar);
    OCFF::Serialize(ar, m_MaskEnabled);
    OCFF::Serialize(ar, m_ItemEnabled);
    // The load wrote the member directly, so it goes through the setter to be kept within 0 to
    // 100; a stored 140 becomes 100.
    if (ar.IsLoading()) SetOpacity(m_Opacity);
}

bool FilterItem::GetProperties(IClassProperty& list) const
{
    bool ok = true;
    list.SetValue(kFiOpacity, CVariant(m_Opacity));
    FiWriteBlendMode(list, m_BlendMode);
    FiWriteChild(list, kFiMask, m_Mask.get(), ok);
    list.SetValue(kFiMaskEnabled, CVariant(m_MaskEnabled));
    list.SetValue(kFiItemEnabled, CVariant(m_ItemEnabled));
    return ok;
}

bool FilterItem::SetProperties(IClassProperty& list)
{
    // Read into a local so that the member changes only through SetOpacity and its limits.
    int opacity = m_Opacity;
    if (!ReadPropOrDefault(list, kFiOpacity, opacity, 0, GetPropInt) || !FiReadBlendMode(list, m_BlendMode) ||
        !ReadPropOrDefault(list, kFiMaskEnabled, m_MaskEnabled, false, GetPropBool) ||
        !ReadPropOrDefault(list, kFiItemEnabled, m_ItemEnabled, false, GetPropBool))
        return false;
    SetOpacity(opacity);
    // Assigned whatever comes back, so a null result leaves the item without a mask.
    m_Mask = ObjectLists::ReadChild<CRegion>(list, kFiMask);
    return true;
}

// --- FilterParamsItem ---

void FilterParamsItem::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    FiSchema(ar);
    FilterItem::Serialize(ar);
    if (ar.IsStoring()) ar.WriteObject(m_params.get());
    else m_params = ObjectLists::ReadOwned<CFilterParams>(ar);
}

bool FilterParamsItem::GetProperties(IClassProperty& list) const
{
    bool ok = FilterItem::GetProperties(list);
    FiWriteChild(list, kFiParams, m_params.get(), ok);
    return ok;
}

bool FilterParamsItem::SetProperties(IClassProperty& list)
{
    if (!FilterItem::SetProperties(list)) return false;
    m_params = ObjectLists::ReadChild<CFilterParams>(list, kFiParams);
    return true;
}

// --- FilterGroup ---

void FilterGroup::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    FiSchema(ar);
    FilterItem::Serialize(ar);
    // The name must stay between the item part and the item list, because loading reads by
    // position.
    OCFF::Serialize(ar, m_Name);
    // Entries of another class are skipped.
    ObjectLists::Serialize(ar, m_items);
}

bool FilterGroup::GetProperties(IClassProperty& list) const
{
    bool ok = FilterItem::GetProperties(list);
    WritePropUnlessDefault(list, kFiName, m_Name, std::string());
    // WriteItems stands before ok so that the items are written even when the mask has already
    // failed.
    return ObjectLists::WriteItems(list, kFiItems, m_items) && ok;
}

bool FilterGroup::SetProperties(IClassProperty& list)
{
    if (!FilterItem::SetProperties(list) ||
        !ReadPropOrDefault(list, kFiName, m_Name, std::string(), GetPropString))
        return false;
    IClassProperty* items = list.GetChild(kFiItems);
    // A list without items keeps the present ones unless it resets missing values, in which case
    // the group ends empty.
    if (!items && !list.ResetsMissing()) return true;
    m_items.clear();
    if (!items) return true;
    // An entry of another class is skipped; the group keeps the others.
    m_items = ObjectLists::ReadItems<FilterItem>(*items);
    return true;
}

// --- CFilterItem ---

void CFilterItem::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    FiSchema(ar);
    if (ar.IsStoring()) ar.WriteObject(m_params.get());
    else m_params = ObjectLists::ReadOwned<CFilterParams>(ar);
    // Left unlimited on purpose of the scale: 255 is a valid value here, and GetPercentOpacity
    // later turns it into 100.
    OCFF::SerializeAsDWord(ar, m_opacity);
    OCFF::SerializeAsDWord(ar, m_blendMode);
    if (ar.IsStoring()) ar.WriteObject(m_mask.get());
    else m_mask = ObjectLists::ReadOwned<CRegion>(ar);
    OCFF::Serialize(ar, m_maskEnabled);
}

// Writes no enabled value, because IsEnabled is derived from the muted flag of the parameters.
bool CFilterItem::GetProperties(IClassProperty& list) const
{
    bool ok = true;
    FiWriteChild(list, kFiOldParams, m_params.get(), ok);
    list.SetValue(kFiOpacity, CVariant(m_opacity));
    FiWriteBlendMode(list, m_blendMode);
    FiWriteChild(list, kFiMask, m_mask.get(), ok);
    list.SetValue(kFiMaskEnabled, CVariant(m_maskEnabled));
    return ok;
}

bool CFilterItem::SetProperties(IClassProperty& list)
{
    if (!ReadPropOrDefault(list, kFiOpacity, m_opacity, 0, GetPropInt) || !FiReadBlendMode(list, m_blendMode) ||
        !ReadPropOrDefault(list, kFiMaskEnabled, m_maskEnabled, false, GetPropBool))
        return false;
    m_params = ObjectLists::ReadChild<CFilterParams>(list, kFiOldParams);
    m_mask = ObjectLists::ReadChild<CRegion>(list, kFiMask);
    return true;
}
