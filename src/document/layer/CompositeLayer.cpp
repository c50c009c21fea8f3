/*
 * Keeps the ordered list of children that a group layer owns: copying, adding, removing and
 * searching. Additions go through InsertLayer, which sets the child's parent pointer, so copying
 * uses AddLayer instead of filling the list itself. Removal and the neighbour lookups start from
 * IndexOf, which compares addresses, while the two searches by id and name also descend into child
 * groups.
 */
#include "src/document/layer/CompositeLayer.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCompositeLayer, CLayer, VERSIONABLE_SCHEMA | CCompositeLayer::kSchema)

CCompositeLayer::CCompositeLayer() = default;

// A vector does not promise an order for destroying its elements; popping from the back fixes it.
CCompositeLayer::~CCompositeLayer()
{
    while (!m_children.empty()) m_children.pop_back();
}

CLayer& CCompositeLayer::CopyFrom(const CLayer& other)
{
    // Without this check a self-copy would delete the very children it is about to duplicate.
    if (&other == this) return *this;
    CLayer::CopyFrom(other);
    // A source that is not a group leaves the present children and the expanded flag alone.
    if (const CCompositeLayer* group = other.AsGroup()) {
        while (!m_children.empty()) m_children.pop_back();
        for (const auto& child : group->m_children) AddLayer(std::unique_ptr<CLayer>(child->Duplicate()));
        m_groupExpanded = group->m_groupExpanded;
    }
    return *this;
}

CLayer* CCompositeLayer::GetLayer(int index) const
{
    return index >= 0 && index < GetCount() ? m_children[size_t(index)].get() : nullptr;
}

void CCompositeLayer::AddLayer(std::unique_ptr<CLayer> layer)
{
    InsertLayer(GetCount(), std::move(layer));
}

void CCompositeLayer::InsertLayer(int index, std::unique_ptr<CLayer> layer)
{
    if (!layer) return;
    layer->SetParentGroup(this);
    // With three children an index of 9 becomes 3 and appends, and -1 becomes 0.
    m_children.insert(m_children.begin() + std::clamp(index, 0, GetCount()), std::move(layer));
}

int CCompositeLayer::IndexOf(const CLayer* layer) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == layer) return int(i);
    return -1;
}

std::unique_ptr<CLayer> CCompositeLayer::RemoveLayer(CLayer* layer)
{
    const int index = IndexOf(layer);
    if (index < 0) return nullptr;
    // Ownership is moved out first, so the erase destroys an empty pointer and not the layer.
    std::unique_ptr<CLayer> removed = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    return removed;
}

CLayer* CCompositeLayer::GetLayerAbove(const CLayer* layer) const
{
    const int index = IndexOf(layer);
    // The test is needed because a stranger's index of -1 plus one would be 0 and return the
    // bottom child.
    return index < 0 ? nullptr : GetLayer(index + 1);
}

CLayer* CCompositeLayer::GetLayerBelow(const CLayer* layer) const
{
    const int index = IndexOf(layer);
    return index < 0 ? nullptr : GetLayer(index - 1);
}

CLayer* CCompositeLayer::FindLayerById(const GUID& id) const
{
    for (const auto& child : m_children) {
        if (child->GetId() == id) return child.get();
        if (const CCompositeLayer* group = child->AsGroup())
            if (CLayer* found = group->FindLayerById(id)) return found;
    }
    return nullptr;
}

CLayer* CCompositeLayer::FindLayerByName(const std::string& name) const
{
    for (const auto& child : m_children) {
        if (child->GetName() == name) return child.get();
        if (const CCompositeLayer* group = child->AsGroup())
            if (CLayer* found = group->FindLayerByName(name)) return found;
    }
    return nullptr;
}
