/*
 * Captures parts of adjustment and filter layers and puts them back. Undo looks its layer up,
 * fills an inverse record, changes the layer and sends a hint. Add and delete records create each
 * other as inverses, while parameter and move records create their own kind. Parameters, filters
 * and masks are copied on the way into a record and again on the way out, so a record keeps its
 * own objects. When the factory gives no inverse, the change is still made and null is returned,
 * the same answer as for a layer that was not found.
 */
#include "src/undo/records/UndoFilterLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/FilterLayer.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

// The common base gets run-time type information only; the records derived from it can also be
// created from an archive.
IMPLEMENT_DYNAMIC(CUndoFilterLayerRecord, CUndoLayerRecord)
IMPLEMENT_SERIAL(CUndoSetAdjustmentLayerParams, CUndoLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoSetFilterLayerParams, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoAddFilter, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoDeleteFilter, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoAddFilterMask, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoDeleteFilterMask, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoMoveFilterLayerFilter, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)

namespace {
// Null stays null, so a record can be filled from a layer or item that has no parameters.
std::unique_ptr<CFilterParams> UflClone(const CFilterParams* params)
{
    return params ? params->Clone() : nullptr;
}

// The hint lives on this function's stack, so a receiver must not keep its address after the call.
// A list is taken because a move concerns two layers.
void UflAnnounce(CTavrinDoc& document, std::initializer_list<CLayer*> layers, int hint)
{
    CDocumentLayer changed;
    for (CLayer* layer : layers) changed.AddLayer(layer);
    document.SetModifiedAndUpdateAll(hint, &changed);
}
} // namespace

// --- Common part ---

CFilterLayer* CUndoFilterLayerRecord::FindFilterLayer() const
{
    // The cast turns a missing layer and a layer of another kind alike into null, so callers need
    // only one test.
    return dynamic_cast<CFilterLayer*>(FindLayer());
}

void CUndoFilterLayerRecord::Announce(CLayer& layer, int hint) const
{
    UflAnnounce(*m_document, {&layer}, hint);
}

// This order is the archive format for both loading and storing; derived records with more data
// append it after the item index.
void CUndoFilterLayerRecord::SerializeIndexes(CArchive& ar)
{
    SerializeLayerPart(ar);
    OCFF::SerializeAsDWord(ar, m_group);
    OCFF::SerializeAsDWord(ar, m_item);
}

// --- Adjustment parameters ---

CUndoSetAdjustmentLayerParams::CUndoSetAdjustmentLayerParams() = default;
CUndoSetAdjustmentLayerParams::CUndoSetAdjustmentLayerParams(CTavrinDoc* document) : CUndoLayerRecord(document) {}
CUndoSetAdjustmentLayerParams::~CUndoSetAdjustmentLayerParams() = default;

void CUndoSetAdjustmentLayerParams::SetLayer(const CAdjustmentLayer* layer)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    m_params = UflClone(layer->GetParams());
}

// Only tests, and combines nothing. If a value goes from 10 to 20 to 30, the first record holds 10
// and the second 20, so undoing the first alone returns to 10.
bool CUndoSetAdjustmentLayerParams::CanMerge(const CUndoEvent& other) const
{
    const auto* same = dynamic_cast<const CUndoSetAdjustmentLayerParams*>(&other);
    return same && same->m_layerId == m_layerId;
}

Kernel::CPtr<CUndoEvent> CUndoSetAdjustmentLayerParams::Undo()
{
    auto* layer = dynamic_cast<CAdjustmentLayer*>(FindLayer());
    if (!layer) return nullptr;
    const auto inverse =
        CreateUndoRecord<CUndoSetAdjustmentLayerParams>(m_document, UndoType::SetAdjustmentLayerParams);
    // Has to come before SetParams, which replaces the parameters the inverse must copy.
    if (inverse) inverse->SetLayer(layer);
    layer->SetParams(UflClone(m_params.get()));
    UflAnnounce(*m_document, {layer}, Hint::LayerChanged);
    return inverse;
}

void CUndoSetAdjustmentLayerParams::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    UndoArchive::SerializeOwned(ar, m_params);
}

// --- Filter item parameters ---

CUndoSetFilterLayerParams::CUndoSetFilterLayerParams() = default;
CUndoSetFilterLayerParams::CUndoSetFilterLayerParams(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
CUndoSetFilterLayerParams::~CUndoSetFilterLayerParams() = default;

// The indexes are positions, not identities: they lead to the same item only while the layer's
// groups and items stand as they did when the record was made.
void CUndoSetFilterLayerParams::SetItem(const CFilterLayer* layer, int group, int item)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    m_group = group;
    m_item = item;
    m_params = UflClone(layer->GetFilterParams(group, item));
}

Kernel::CPtr<CUndoEvent> CUndoSetFilterLayerParams::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoSetFilterLayerParams>(m_document, UndoType::SetFilterLayerParams);
    if (inverse) inverse->SetItem(layer, m_group, m_item);
    layer->SetFilterParams(m_group, m_item, UflClone(m_params.get()));
    Announce(*layer, Hint::LayerChanged);
    return inverse;
}

void CUndoSetFilterLayerParams::Serialize(CArchive& ar)
{
    SerializeIndexes(ar);
    UndoArchive::SerializeOwned(ar, m_params);
}

// --- Adding and deleting items and groups ---

void CUndoAddFilter::SetItem(const CFilterLayer* layer, int group, int item)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    m_group = group;
    m_item = item;
}

Kernel::CPtr<CUndoEvent> CUndoAddFilter::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoDeleteFilter>(m_document, UndoType::DeleteFilter);
    // Clones the item into the inverse, so it must run while the item is still in the layer.
    if (inverse) inverse->SetItem(layer, m_group, m_item);
    layer->DeleteFilter(m_group, m_item);
    m_document->SetSelectedFilterGroup(-1);
    Announce(*layer, Hint::FilterDeleted);
    return inverse;
}

CUndoDeleteFilter::CUndoDeleteFilter() = default;
CUndoDeleteFilter::CUndoDeleteFilter(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
CUndoDeleteFilter::~CUndoDeleteFilter() = default;

void CUndoDeleteFilter::SetItem(const CFilterLayer* layer, int group, int item)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    m_group = group;
    m_item = item;
    // When nothing is found at the position, m_filter becomes null and Undo has nothing to insert.
    const FilterItem* filter = layer->GetFilterItem(group, item);
    m_filter = filter ? filter->Clone() : nullptr;
}

Kernel::CPtr<CUndoEvent> CUndoDeleteFilter::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoAddFilter>(m_document, UndoType::AddFilter);
    // The order matters less here than in CUndoAddFilter::Undo, since a CUndoAddFilter keeps only
    // the layer id and the two indexes.
    if (inverse) inverse->SetItem(layer, m_group, m_item);
    if (m_filter) layer->InsertFilter(m_group, m_item, m_filter->Clone());
    m_document->SetSelectedFilterGroup(-1);
    Announce(*layer, Hint::FilterAdded);
    return inverse;
}

void CUndoDeleteFilter::Serialize(CArchive& ar)
{
    SerializeIndexes(ar);
    UndoArchive::SerializeOwned(ar, m_filter);
}

// --- Group masks ---

void CUndoAddFilterMask::SetGroup(const CFilterLayer* layer, int group)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    m_group = group;
}

Kernel::CPtr<CUndoEvent> CUndoAddFilterMask::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoDeleteFilterMask>(m_document, UndoType::DeleteFilterMask);
    // Copies the mask and its enabled state, which are gone from the layer after DeleteFilterMask.
    if (inverse) inverse->SetGroup(layer, m_group);
    layer->DeleteFilterMask(m_group);
    Announce(*layer, Hint::FilterMaskRemoved);
    return inverse;
}

// A mask is addressed by its group alone, so m_item is not written; using SerializeIndexes here
// would change the format.
void CUndoAddFilterMask::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    OCFF::SerializeAsDWord(ar, m_group);
}

CUndoDeleteFilterMask::CUndoDeleteFilterMask() = default;
CUndoDeleteFilterMask::CUndoDeleteFilterMask(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
CUndoDeleteFilterMask::~CUndoDeleteFilterMask() = default;

void CUndoDeleteFilterMask::SetGroup(const CFilterLayer* layer, int group)
{
    // Item -1 asks for the group itself, which carries the mask.
    const FilterItem* found = layer ? layer->GetFilterItem(group, -1) : nullptr;
    if (!found) return;
    m_layerId = layer->GetId();
    m_group = group;
    m_mask = found->GetMask() ? std::make_unique<CRegion>(*found->GetMask()) : nullptr;
    m_maskEnabled = found->IsMaskEnabled();
}

Kernel::CPtr<CUndoEvent> CUndoDeleteFilterMask::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<CUndoAddFilterMask>(m_document, UndoType::AddFilterMask);
    if (inverse) inverse->SetGroup(layer, m_group);
    layer->SetFilterMask(m_group, m_mask ? std::make_unique<CRegion>(*m_mask) : nullptr);
    // SetFilterMask receives only the region, so the enabled state needs a call of its own.
    layer->EnableFilterMask(m_group, m_maskEnabled);
    Announce(*layer, Hint::FilterMaskAdded);
    return inverse;
}

void CUndoDeleteFilterMask::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    OCFF::SerializeAsDWord(ar, m_group);
    OCFF::SerializeAsBool(ar, m_maskEnabled);
    UndoArchive::SerializeOwned(ar, m_mask);
}

// --- Moves ---

void CUndoMoveFilterLayerFilter::SetMove(const CFilterLayer* source, int sourceGroup, int sourceItem,
                                         const CFilterLayer* dest, int destGroup, int destItem)
{
    // With either layer missing, no field is set, so the record does not end up holding half a
    // move.
    if (!source || !dest) return;
    m_layerId = source->GetId();
    m_group = sourceGroup;
    m_item = sourceItem;
    m_destId = dest->GetId();
    m_destGroup = destGroup;
    m_destItem = destItem;
}

// Source is where the filter came from and dest where it is now, so undo carries it from dest to
// source. After a move from group 0, item 2 of one layer to group 1, item 0 of another, it is
// detached at 1, 0 and inserted at 0, 2.
Kernel::CPtr<CUndoEvent> CUndoMoveFilterLayerFilter::Undo()
{
    CFilterLayer* source = FindFilterLayer();
    auto* dest = m_document ? dynamic_cast<CFilterLayer*>(m_document->FindLayerById(m_destId)) : nullptr;
    if (!source || !dest) return nullptr;
    const auto inverse =
        CreateUndoRecord<CUndoMoveFilterLayerFilter>(m_document, UndoType::MoveFilterLayerFilter);
    // The two ends are swapped: the inverse's source is the place the filter is about to leave, so
    // undoing the inverse repeats the original move.
    if (inverse) inverse->SetMove(dest, m_destGroup, m_destItem, source, m_group, m_item);
    // The layer the filter leaves shows its change too when it is another one.
    const bool otherLayer = dest != source;
    if (m_item == -1) {
        // The detaching is an argument, so it finishes before InsertFilter starts. Within one
        // layer the insertion index therefore counts the groups without the moved one, as it did
        // before the original move.
        source->InsertFilter(m_group, -1, dest->DetachFilter(m_destGroup, -1, otherLayer));
        m_document->SetSelectedFilterGroup(-1);
    } else {
        source->InsertFilter(m_group, m_item, dest->DetachFilter(m_destGroup, m_destItem, otherLayer));
    }
    UflAnnounce(*m_document, {source, dest}, Hint::LayerChanged);
    return inverse;
}

void CUndoMoveFilterLayerFilter::Serialize(CArchive& ar)
{
    // The first three fields describe the source; the destination follows in the same order of
    // layer, group and item.
    SerializeIndexes(ar);
    OCFF::Serialize(ar, m_destId);
    OCFF::SerializeAsDWord(ar, m_destGroup);
    OCFF::SerializeAsDWord(ar, m_destItem);
}
