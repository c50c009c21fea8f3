/*
 * Hands a ready-made layer from the command to the document within one edit. Do copies the layer's
 * state onto the selected frames, switches editing to the layer pixels and lets Place find the
 * position; the clip flag depends on the new neighbour, so it is settled after that. Ownership
 * passes from m_layer to the document on the way, so a second Do finds no layer and does nothing.
 */
#include "src/commands/layers/stack/AddLayerCmd.h"

#include "platform/common/ResString.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

// m_added copies the pointer out of m_layer, which works because m_layer is declared first and
// members are initialised in declaration order.
CAddLayerCmd::CAddLayerCmd(CTavrinDoc* document, std::unique_ptr<CLayer> layer, UINT descriptionId, bool addToFrames,
                           bool enterExpandedGroup, bool select, bool recordUndo)
    : m_layer(std::move(layer)), m_added(m_layer.get()), m_descriptionId(descriptionId), m_addToFrames(addToFrames),
      m_enterExpandedGroup(enterExpandedGroup), m_select(select), m_recordUndo(recordUndo)
{
    SetDocument(document);
}

CAddLayerCmd::~CAddLayerCmd() = default;

std::string CAddLayerCmd::GetDescription(int) const
{
    return OCResString(m_descriptionId).str();
}

int CAddLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_layer) return CmdResult::NothingDone;
    CLayer& layer = *m_layer;
    document->BeginEdit();
    if (document->IsAnimated() && m_addToFrames && document->GetFrameSelection().GetCount() > 0)
        AddToFrames(*document, layer);

    CSelectChannelCmd pixels(EditTarget::LayerPixels, true, true);
    pixels.SetDocument(document);
    pixels.Do();

    Place(*document, std::move(m_layer));
    // A clipped layer directly above would now clip to the new layer instead of its old base, so
    // the new layer joins the run.
    if (const CLayer* above = document->GetNextLayer(&layer); above && above->GetClipToLayerBelow())
        layer.SetClipToLayerBelow(true);
    if (m_select) {
        document->GetSelectedLayers().Clear();
        document->GetSelectedLayers().AddLayer(&layer, true);
        document->SetCurrentLayer(&layer);
    }
    if (m_recordUndo)
        if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(document, UndoType::AddLayer)) {
            record->AddLayer(layer, false);
            AddUndoEvent(record.get());
        }
    CDocumentLayer hint;
    hint.AddLayer(&layer);
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, &hint);
    document->EndEdit();
    return CmdResult::Done;
}

void CAddLayerCmd::AddToFrames(CTavrinDoc& document, CLayer& layer) const
{
    // The layer is not in the document yet, so it is told its document here.
    layer.SetDocument(&document);
    const CPoint topLeft = layer.GetBounds().TopLeft();
    const CPoint maskTopLeft = layer.GetMask() ? layer.GetMask()->GetBounds().TopLeft() : CPoint(0, 0);
    CFrameSelection& frames = document.GetFrameSelection();
    for (int i = 0; i < frames.GetCount(); ++i)
        if (CFrame* frame = frames.GetFrame(i))
            frame->AddItem(layer, topLeft.x, topLeft.y, layer.GetOpacity(), layer.GetBlendMode(), nullptr,
                           layer.IsMaskEnabled(), layer.IsMaskLinked(), maskTopLeft);
}

void CAddLayerCmd::Place(CTavrinDoc& document, std::unique_ptr<CLayer> layer) const
{
    CLayer* reference = document.GetActiveLayer();
    if (!reference) {
        CSelection& selection = document.GetSelectedLayers();
        selection.SortToDocumentOrder();
        reference = selection.GetLastLayer();
    }
    if (!reference) {
        document.InsertLayer(std::move(layer), nullptr, document.GetTopLayer(), m_select);
        return;
    }
    CCompositeLayer* referenceGroup = reference->GetParentGroup();
    if (CCompositeLayer* group = reference->AsGroup()) {
        // A plain layer may go inside an expanded group. A new group does not; it joins the
        // reference's parent group, or goes above the reference at the top level.
        if (!layer->IsGroup() && group->IsGroupExpanded() && m_enterExpandedGroup)
            group->AddLayer(std::move(layer));
        else if (referenceGroup)
            referenceGroup->AddLayer(std::move(layer));
        else
            document.InsertLayer(std::move(layer), nullptr, reference, m_select);
        return;
    }
    // Inserting inside a clipping run would split it, so the reference climbs to the run's last
    // clipped layer. With base B, clipped C and D, and unclipped E above, B moves on to D and the
    // new layer lands between D and E.
    if (reference->IsClippingBase() || reference->GetClipToLayerBelow())
        while (CLayer* above = document.GetNextLayer(reference)) {
            if (!above->GetClipToLayerBelow()) break;
            reference = above;
        }
    document.InsertLayer(std::move(layer), reference->GetParentGroup(), reference, m_select);
}
