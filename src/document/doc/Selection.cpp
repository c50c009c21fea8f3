/*
 * Stores the selected layers as ids and looks them up in the document whenever a layer is needed,
 * so queries skip ids that no longer resolve. Changes go through AddLayer, Remove and Clear, which
 * keep the ids unique and the anchor in step; copying and sorting rebuild the list that way.
 * Loading fills the ids directly instead, without checking them against the document. The document
 * pointer is not stored, so it must be set before loaded ids can resolve.
 */
#include "src/document/doc/Selection.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSelection, CObject, VERSIONABLE_SCHEMA | CSelection::kSchema)

namespace {
constexpr const char* kLayerIdKey = "LayerID";
constexpr const char* kAnchorIdKey = "AnchorID";
constexpr ULONGLONG kStoredIdSize = 16;
} // namespace

CSelection::CSelection(const CSelection& other) : CObject(), IPropHandler()
{
    *this = other;
}

CSelection& CSelection::operator=(const CSelection& other)
{
    const std::vector<GUID> ids = other.m_layerIds; // other may be this selection
    // The document is set before the loop because Resolve searches it. If A, B and C were selected
    // and B is gone, the result is A and C with C as anchor, whatever the other anchor was.
    m_document = other.m_document;
    Clear();
    for (const GUID& id : ids) AddLayer(Resolve(id), true);
    return *this;
}

CLayer* CSelection::Resolve(const GUID& id) const
{
    return m_document ? m_document->FindLayerById(id) : nullptr;
}

bool CSelection::Contains(const GUID& id) const
{
    return std::find(m_layerIds.begin(), m_layerIds.end(), id) != m_layerIds.end();
}

std::vector<CLayer*> CSelection::AllLayers() const
{
    std::vector<CLayer*> layers;
    if (m_document) {
        CFindLayersVisitor visitor(layers, CFindLayersVisitor::AllLayers);
        m_document->AcceptVisitor(visitor);
    }
    return layers;
}

CLayer* CSelection::GetLayer(int index) const
{
    return index >= 0 && index < GetCount() ? Resolve(m_layerIds[size_t(index)]) : nullptr;
}

CLayer* CSelection::GetFirstLayer() const
{
    return GetLayer(0);
}

CLayer* CSelection::GetLastLayer() const
{
    return GetLayer(GetCount() - 1);
}

CLayer* CSelection::GetAnchorLayer() const
{
    return Resolve(m_anchorId);
}

int CSelection::Find(const CLayer* layer) const
{
    if (!layer) return -1;
    auto it = std::find(m_layerIds.begin(), m_layerIds.end(), layer->GetId());
    return it == m_layerIds.end() ? -1 : int(it - m_layerIds.begin());
}

// Stays an empty rectangle when no id resolves, since only resolved layers are added to the union.
CRect CSelection::GetBounds() const
{
    CRect bounds;
    for (const GUID& id : m_layerIds)
        if (const CLayer* layer = Resolve(id))
            bounds.UnionRect(bounds, layer->GetContentBounds(LayerPlane::Pixels, true));
    return bounds;
}

bool CSelection::IsLinkGroupSelected(const CLayer* layer) const
{
    // Without the test for no link group, two unlinked layers would count as linked to each other.
    if (!layer || layer->GetLinkGroup() == CLayer::kNoLinkGroup) return false;
    return std::any_of(m_layerIds.begin(), m_layerIds.end(), [&](const GUID& id) {
        const CLayer* selected = Resolve(id);
        return selected && selected->GetLinkGroup() == layer->GetLinkGroup();
    });
}

bool CSelection::ContainsBackgroundLayer() const
{
    return m_document && std::any_of(m_layerIds.begin(), m_layerIds.end(), [&](const GUID& id) {
               const CLayer* selected = Resolve(id);
               return selected && m_document->IsBackgroundLayer(selected);
           });
}

bool CSelection::AnySelectedGroupContains(const CLayer* layer) const
{
    return std::any_of(m_layerIds.begin(), m_layerIds.end(), [&](const GUID& id) {
        const CLayer* selected = Resolve(id);
        return selected && selected->ContainsLayer(layer);
    });
}

void CSelection::AddLayer(const CLayer* layer, bool makeAnchor)
{
    // The early return also leaves the anchor alone, so adding a selected layer again cannot make
    // it the anchor.
    if (!layer || Contains(layer->GetId())) return;
    m_layerIds.push_back(layer->GetId());
    if (makeAnchor) m_anchorId = layer->GetId();
}

CLayer* CSelection::Remove(const CLayer* layer)
{
    if (layer) std::erase(m_layerIds, layer->GetId());
    // The anchor is compared separately from the list, because a loaded selection may have an
    // anchor that is not among its ids.
    if (layer && m_anchorId == layer->GetId()) {
        m_anchorId = GUID_NULL;
        return nullptr;
    }
    return GetAnchorLayer();
}

void CSelection::Clear()
{
    m_layerIds.clear();
    m_anchorId = GUID_NULL;
}

void CSelection::AddLinkedLayers()
{
    // The selection grows during this loop, but each added layer belongs to a link group already
    // selected, so no further groups are drawn in.
    for (CLayer* layer : AllLayers())
        if (IsLinkGroupSelected(layer)) AddLayer(layer, true);
}

void CSelection::SortToDocumentOrder()
{
    // The copy is needed because Clear empties the ids that the loop tests against. Copying
    // already drops ids that no longer resolve.
    const CSelection resolved(*this);
    Clear();
    for (CLayer* layer : AllLayers())
        if (resolved.Contains(layer->GetId())) AddLayer(layer, true);
}

void CSelection::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        DWORD count = DWORD(m_layerIds.size());
        OCFF::SerializeAsDWord(ar, count);
        for (const GUID& id : m_layerIds) ar << id;
        ar << m_anchorId;
        return;
    }
    Clear();
    DWORD count = 0;
    OCFF::SerializeAsDWord(ar, count);
    // Checked before the resize, so a damaged count cannot cause a huge allocation. The sum is
    // made in 64 bits, as the largest DWORD plus 1 would otherwise wrap to 0. Three ids need (3 +
    // 1) * 16 = 64 bytes.
    ar.EnsureAvailable(ULONGLONG(count) + 1, kStoredIdSize); // the ids and the anchor
    m_layerIds.resize(count);
    for (GUID& id : m_layerIds) ar >> id;
    ar >> m_anchorId;
}

bool CSelection::GetProperties(IClassProperty& list) const
{
    // An empty list is left out unless defaults are wanted, while the anchor is written even when
    // null.
    if (!m_layerIds.empty() || list.WritesDefaults()) {
        IClassProperty* ids = list.AddChild(kLayerIdKey);
        for (const GUID& id : m_layerIds) ids->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, id);
    }
    list.SetValue(kAnchorIdKey, m_anchorId);
    return true;
}

bool CSelection::SetProperties(IClassProperty& list)
{
    // Old ids and anchor go first, so a list without a "LayerID" child leaves nothing selected.
    Clear();
    if (const IClassProperty* ids = list.GetChild(kLayerIdKey)) {
        // An unreadable item keeps its place as an id that never resolves.
        for (const IClassProperty* item : ids->GetItems()) {
            GUID id;
            GetPropGuid(*item, IClassProperty::VALUE_TAG, id);
            m_layerIds.push_back(id);
        }
    }
    GetPropGuid(list, kAnchorIdKey, m_anchorId);
    return true;
}
