// The group layer's archive record and property list.
#include "src/document/layer/CompositeLayer.h"

#include "platform/kernel/ArchiveMaps.h"
#include "platform/schema/OCFF.h"

namespace {
constexpr const char* kExpanded = "Expanded";
constexpr const char* kLayers = "Layers";
// Every stored child takes at least a class reference.
constexpr ULONGLONG kMinChildBytes = 2;
} // namespace

void CCompositeLayer::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    // Older records are refused as well as newer ones, before any layer field is read.
    if (ar.IsLoading() && schema != kSchema) throw CArchiveException(CArchiveException::badSchema);
    CLayer::Serialize(ar);
    OCFF::SerializeAsBool(ar, m_groupExpanded);
    if (ar.IsStoring()) {
        ar << DWORD(m_children.size());
        for (const auto& child : m_children) ar.WriteObject(child.get());
        return;
    }
    DWORD count = 0;
    ar >> count;
    // The count comes from the file, so it is checked against the smallest possible record size
    // before the loop: 1000 children ask for 1000 times two bytes.
    ar.EnsureAvailable(count, kMinChildBytes);
    m_children.clear();
    // AddLayer sets each parent pointer and drops a null object, so the group can end up with
    // fewer children than the count.
    for (DWORD i = 0; i < count; ++i)
        AddLayer(std::unique_ptr<CLayer>(static_cast<CLayer*>(ar.ReadOwnedObject(RUNTIME_CLASS(CLayer)))));
}

bool CCompositeLayer::GetProperties(IClassProperty& list) const
{
    if (!CLayer::GetProperties(list)) return false;
    list.SetValue(kExpanded, CVariant(m_groupExpanded));
    IClassProperty* layers = list.AddChild(kLayers);
    // Children are written bottom to top, the order in which SetProperties appends them again. The
    // first one that fails ends the writing.
    for (const auto& child : m_children)
        if (!layers->AddChild(IClassProperty::ITEM_TAG)->WriteObject(*child)) return false;
    return true;
}

bool CCompositeLayer::SetProperties(IClassProperty& list)
{
    if (!CLayer::SetProperties(list)) return false;
    // A list without this key gives a closed group, although a newly made group starts open.
    if (!ReadPropOrDefault(list, kExpanded, m_groupExpanded, false, GetPropBool)) return false;
    // The old children go even when the list has no "Layers" entry, which leaves the group empty.
    m_children.clear();
    if (IClassProperty* layers = list.GetChild(kLayers))
        for (IClassProperty* item : layers->GetItems()) AddLayer(item->ReadObjectOf<CLayer>());
    InvalidateContentBounds();
    return true;
}
