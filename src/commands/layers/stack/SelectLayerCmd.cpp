/*
 * Changes which layers are selected and which one is current. Do finds the target layer by mode,
 * brings the edit target to a plane that layer has, and lets ApplyKind change the selection, with
 * a view update before and after. Further commands run nested for leaving quick mask and for
 * switching channels. No undo record is made here.
 */
#include "src/commands/layers/stack/SelectLayerCmd.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"

IMPLEMENT_SERIAL(CSelectLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CSelectLayerCmd::CSelectLayerCmd() { ResetParams(); }

CSelectLayerCmd::CSelectLayerCmd(DWORD mode) : CSelectLayerCmd() { m_mode = mode; }

CSelectLayerCmd::CSelectLayerCmd(CLayer* layer, int kind) : CSelectLayerCmd()
{
    m_layer = layer;
    m_kind = kind;
}

const CParamSchema<CSelectLayerCmd>& CSelectLayerCmd::Schema()
{
    static const CParamSchema<CSelectLayerCmd> schema(10, {
        ParamField<&CSelectLayerCmd::m_mode>("Mode", DWORD(0)),
        ParamField<&CSelectLayerCmd::m_name>("LayerName", std::string()),
    });
    return schema;
}

void CSelectLayerCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The layer pointer is not in the schema, which carries just the mode and the name.
    if (const auto* source = dynamic_cast<const CSelectLayerCmd*>(&other)) m_layer = source->m_layer;
}

std::string CSelectLayerCmd::GetDescription(int) const
{
    using namespace LayerCommandStrings;
    switch (m_mode) {
    case 0: return Text(IDS_SELECT_LAYER) + " \"" + m_name + "\"";
    case 1: return Text(IDS_SELECT_LAYER_ABOVE);
    case 2: return Text(IDS_SELECT_LAYER_BELOW);
    default: return {};
    }
}

CLayer* CSelectLayerCmd::FindTarget(const CTavrinDoc& document, const CLayer* active)
{
    switch (m_mode) {
    case 0:
        // A name wins over the pointer. Otherwise the pointer's name is stored, so the description
        // can show it and a later run finds the layer by name.
        if (!m_name.empty()) return document.FindLayerByName(m_name);
        if (m_layer) m_name = m_layer->GetName();
        return m_layer;
    // Modes 1 and 2 step from the active layer and find nothing without one; modes 3 and 4 do not
    // need it.
    case 1: return active ? document.GetNextLayer(active) : nullptr;
    case 2: return active ? document.GetPrevLayer(active) : nullptr;
    case 3: return document.GetTopLayer();
    case 4: return document.GetBottomLayer();
    default: return nullptr;
    }
}

std::vector<CLayer*> CSelectLayerCmd::RangeFromAnchor(const CTavrinDoc& document, const CLayer* anchor,
                                                      const CLayer* layer)
{
    // Tries upward first, then downward with a fresh list. For layers A, B, C, D from the bottom,
    // anchor B and layer D give C, D; anchor D and layer B give C, B. The anchor is not in the
    // result, and a layer that is not reached gives an empty list.
    for (auto step : {&CTavrinDoc::GetLayerAbove, &CTavrinDoc::GetLayerBelow}) {
        std::vector<CLayer*> walked;
        for (CLayer* next = (document.*step)(anchor); next; next = (document.*step)(next)) {
            walked.push_back(next);
            if (next == layer) return walked;
        }
    }
    return {};
}

void CSelectLayerCmd::ApplyKind(CTavrinDoc& document, CLayer* layer) const
{
    CSelection& selection = document.GetSelectedLayers();
    switch (m_kind) {
    case Add:
        selection.AddLayer(layer, true);
        // With several layers selected there is no single current layer.
        if (selection.GetCount() >= 2) document.SetCurrentLayer(nullptr);
        break;
    case Remove:
        selection.Remove(layer);
        // One layer left becomes the current one; with none or several left there is no current
        // layer.
        document.SetCurrentLayer(selection.GetCount() == 1 ? selection.GetFirstLayer() : nullptr);
        break;
    case Range: {
        CLayer* anchor = selection.GetAnchorLayer();
        // Without an anchor there is nothing to extend from, so the layer is added and made
        // current as the start of a later range.
        if (selection.GetCount() == 0 || !anchor) {
            selection.AddLayer(layer, true);
            document.SetCurrentLayer(layer);
            break;
        }
        if (anchor != layer) {
            const std::vector<CLayer*> range = RangeFromAnchor(document, anchor, layer);
            // The old selection is cleared only once the range is known, so a failed walk keeps
            // it.
            if (!range.empty()) {
                selection.Clear();
                selection.AddLayer(anchor, true);
                for (CLayer* member : range) selection.AddLayer(member, false);
            }
        }
        document.SetCurrentLayer(nullptr);
        break;
    }
    // Replace, and also an unknown kind, leaves this layer as the sole selection and the current
    // layer.
    default:
        selection.Clear();
        document.SetCurrentLayer(layer);
        selection.AddLayer(layer, true);
        break;
    }
}

int CSelectLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* active = document->GetActiveLayer();
    CLayer* layer = FindTarget(*document, active);
    if (!layer) return CmdResult::NothingDone;
    // Only a plain replace can stop here; adding, removing or extending with the active layer
    // still has to change the selection.
    if (layer == active && m_kind == Replace) return CmdResult::NothingNeeded;
    if (document->IsQuickMask()) RunNested(*document, Kernel::CPtr<CCmd>(new CSetPaintToSelectCmd(false)));
    // Comes before the bitmap test below, so that an adjustment layer with a mask is checked
    // against its mask.
    if (layer->IsAdjustmentLayer() && layer->GetMask()) document->SetEditTarget(EditTarget::LayerMask);
    // If the mask is being edited and the new layer has none, editing goes back to the pixels
    // before that layer becomes current.
    if (!layer->GetBitmap(document->GetEditTarget()))
        RunNested(*document, Kernel::CPtr<CCmd>(new CSelectChannelCmd(EditTarget::LayerPixels, true, true)));
    document->SetSelectedFilterGroup(-1);
    document->BeginEdit();
    document->UpdateAllViews(nullptr, Hint::CurrentLayerSelected);
    ApplyKind(*document, layer);
    document->UpdateAllViews(nullptr, Hint::LayerSelectionChanged);
    // Several selected layers are only edited through their pixels, so a mask or other target is
    // given up once the selection has grown to two.
    if (document->GetSelectedLayers().GetCount() >= 2 && document->GetEditTarget() != EditTarget::LayerPixels)
        RunNested(*document, Kernel::CPtr<CCmd>(new CSelectChannelCmd(EditTarget::LayerPixels, true, true)));
    // Outside an animation, choosing a hidden layer also shows it. Visible is combined as a mask
    // here, unlike the bit numbers SetStateFlag takes.
    if (!document->IsAnimated() && !layer->IsVisible()) {
        layer->SetState(layer->GetState() | LayerState::Visible);
        CDocumentLayer shown;
        shown.AddLayer(layer);
        document->SetModifiedAndUpdateAll(Hint::LayersShown, &shown);
    }
    document->EndEdit();
    return CmdResult::Done;
}
