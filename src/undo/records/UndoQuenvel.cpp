/*
 * Undoes the adding, deleting and changing of a filter layer's Quenvel parameter set. Each undo
 * finds the layer, lets an inverse record note what it will need, changes the layer and then
 * announces the change; a layer that is gone ends it with null. Adding and deleting answer each
 * other, while a parameter change answers its own kind.
 */
#include "src/undo/records/UndoQuenvel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

// The shared base gets run-time type information only, as its protected constructors keep it from
// being created by itself; the three concrete records can be created from an archive.
IMPLEMENT_SERIAL(UndoAddQuenvelFilters, CUndoFilterLayerRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_DYNAMIC(CUndoQuenvelSetRecord, CUndoFilterLayerRecord)
IMPLEMENT_SERIAL(UndoDeleteQuenvelFilters, CUndoQuenvelSetRecord, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(UndoSetFilterLayerQuenvelParams, CUndoQuenvelSetRecord, VERSIONABLE_SCHEMA | 10)

CUndoQuenvelSetRecord::CUndoQuenvelSetRecord() = default;
CUndoQuenvelSetRecord::CUndoQuenvelSetRecord(CTavrinDoc* document) : CUndoFilterLayerRecord(document) {}
CUndoQuenvelSetRecord::~CUndoQuenvelSetRecord() = default;

void CUndoQuenvelSetRecord::SetLayer(const CFilterLayer* layer)
{
    if (!layer) return;
    m_layerId = layer->GetId();
    const CFilterParams* params = layer->GetQuenvelParams();
    // A clone is needed because the layer's own set is about to be deleted or replaced. Null
    // records that the layer had none.
    m_params = params ? params->Clone() : nullptr;
}

void CUndoQuenvelSetRecord::GiveSetTo(CFilterLayer& layer) const
{
    std::unique_ptr<CFilterParams> copy = m_params ? m_params->Clone() : nullptr;
    layer.SetQuenvelParams(copy);
}

void CUndoQuenvelSetRecord::Serialize(CArchive& ar)
{
    SerializeLayerPart(ar);
    UndoArchive::SerializeOwned(ar, m_params);
}

Kernel::CPtr<CUndoEvent> UndoAddQuenvelFilters::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<UndoDeleteQuenvelFilters>(m_document, UndoType::DeleteQuenvelFilters);
    // Has to precede the deletion, or the inverse would find no set to clone.
    if (inverse) inverse->SetLayer(layer);
    layer->DeleteQuenvelFilters();
    Announce(*layer, Hint::FilterItemsChanged);
    return inverse;
}

Kernel::CPtr<CUndoEvent> UndoDeleteQuenvelFilters::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse = CreateUndoRecord<UndoAddQuenvelFilters>(m_document, UndoType::AddQuenvelFilters);
    // The id is enough here: undoing an addition only deletes, so the inverse needs no copy of the
    // set.
    if (inverse) inverse->SetLayerId(layer->GetId());
    GiveSetTo(*layer);
    Announce(*layer, Hint::FilterItemsChanged);
    return inverse;
}

Kernel::CPtr<CUndoEvent> UndoSetFilterLayerQuenvelParams::Undo()
{
    CFilterLayer* layer = FindFilterLayer();
    if (!layer) return nullptr;
    const auto inverse =
        CreateUndoRecord<UndoSetFilterLayerQuenvelParams>(m_document, UndoType::SetFilterLayerQuenvelParams);
    // Notes the present set first; after GiveSetTo the inverse would only copy the set just
    // restored.
    if (inverse) inverse->SetLayer(layer);
    GiveSetTo(*layer);
    Announce(*layer, Hint::LayerChanged);
    return inverse;
}
