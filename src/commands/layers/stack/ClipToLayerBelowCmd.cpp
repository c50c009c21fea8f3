/*
 * Switches one layer's clip flag. Do picks the layer and remembers its id in m_changedId; Undo and
 * Redo look the layer up by that id and go through the same Apply, so no undo record is created
 * here and both rely on a Do that succeeded.
 */
#include "src/commands/layers/stack/ClipToLayerBelowCmd.h"

#include "src/commands/layers/stack/CommandTargetLayer.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(ClipToLayerBelowCmd, CCmd, VERSIONABLE_SCHEMA | 10)

ClipToLayerBelowCmd::ClipToLayerBelowCmd() { ResetParams(); }

const CParamSchema<ClipToLayerBelowCmd>& ClipToLayerBelowCmd::Schema()
{
    static const CParamSchema<ClipToLayerBelowCmd> schema(10, {
        ParamField<&ClipToLayerBelowCmd::m_clip>("Clip", true),
        ParamField<&ClipToLayerBelowCmd::m_name>("Name", std::string()),
    });
    return schema;
}

std::string ClipToLayerBelowCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(m_clip ? LayerCommandStrings::IDS_SHOW_LAYERS : LayerCommandStrings::IDS_HIDE_LAYERS);
}

int ClipToLayerBelowCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* layer = ResolveCommandLayer(*document, m_name, m_layer);
    const int result = Apply(layer, m_clip);
    // The id is kept instead of the pointer, which could go stale if the layer object is destroyed
    // and made again between undo steps.
    if (result == CmdResult::Done) m_changedId = layer->GetId();
    return result;
}

void ClipToLayerBelowCmd::Undo()
{
    if (CTavrinDoc* document = GetDocument()) Apply(document->FindLayerById(m_changedId), !m_clip);
}

void ClipToLayerBelowCmd::Redo()
{
    if (CTavrinDoc* document = GetDocument()) Apply(document->FindLayerById(m_changedId), m_clip);
}

int ClipToLayerBelowCmd::Apply(CLayer* layer, bool clip)
{
    // A failed id lookup ends here as well. The document needs no check below, because Do, Undo
    // and Redo test it before they call.
    if (!layer || layer->IsGroup()) return CmdResult::NothingDone;
    CTavrinDoc& document = *GetDocument();
    document.BeginEdit();
    layer->SetClipToLayerBelow(clip);
    CDocumentLayer hint;
    hint.AddLayer(layer);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document.EndEdit();
    return CmdResult::Done;
}
