/*
 * Swaps the link state of a set of layers with the state recorded for them. AddLayer captures a
 * layer's group and flag, and Undo uses the same method on the inverse just before it overwrites
 * them. Layers are matched by id, so the order of the entries and of the layer stack need not
 * agree.
 */
#include "src/undo/records/UndoLinkLayers.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoLinkLayers, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kLinkedBit = 2; // LayerState::Linked
}

void CUndoLinkLayers::AddLayer(const CLayer& layer)
{
    m_links.push_back({layer.GetId(), layer.GetLinkGroup(), (layer.GetState() & LayerState::Linked) != 0});
}

Kernel::CPtr<CUndoEvent> CUndoLinkLayers::Undo()
{
    if (!m_document) return nullptr;
    const Kernel::CPtr<CUndoLinkLayers> inverse = CreateUndoRecord<CUndoLinkLayers>(m_document, UndoType::LinkLayers);
    CDocumentLayer hint;
    for (const Link& link : m_links) {
        CLayer* layer = m_document->FindLayerById(link.id);
        // A layer that is no longer in the document is left out of the hint and the inverse too.
        if (!layer) continue;
        hint.AddLayer(layer);
        if (inverse) inverse->AddLayer(*layer);
        layer->SetLinkGroup(link.group);
        layer->SetStateFlag(kLinkedBit, link.linked);
    }
    m_document->SetModifiedAndUpdateAll(Hint::LayersLinked, &hint);
    // The record is spent: a second call would find no layers to change.
    m_links.clear();
    return inverse;
}

void CUndoLinkLayers::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    m_links.resize(UndoArchive::SerializeCount(ar, m_links.size(), 21));
    for (Link& link : m_links) {
        OCFF::Serialize(ar, link.id);
        OCFF::Serialize(ar, link.group);
        OCFF::Serialize(ar, link.linked);
    }
}
