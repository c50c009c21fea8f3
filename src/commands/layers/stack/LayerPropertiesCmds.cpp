/*
 * Applies a new opacity, blend mode or full set of properties to the active layer and, in an
 * animation, to its items in the selected frames. The three Do methods share the helpers below:
 * RecordLayerProperties saves the old state, the setters change the layer,
 * ChangeSelectedFrameItems carries opacity and blend mode into the frames, and
 * UpdateLayerProperties announces the result. Recording has to come before the first setter, and
 * the update after the last change.
 */
#include "src/commands/layers/stack/LayerPropertiesCmds.h"

#include "platform/afx/Archive.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoFactory.h"

IMPLEMENT_SERIAL(CSetLayerOpacityCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetLayerBlendModeCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSetLayerPropertiesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kMaxLayerOpacity = 100;

// Both ends are allowed: 0 and 100 pass, -1 and 101 do not.
bool IsLayerOpacity(int opacity) { return opacity >= 0 && opacity <= kMaxLayerOpacity; }

// Records the layer with its items in the selected frames, before it changes.
void RecordLayerProperties(CCmd& command, CTavrinDoc& document, const CLayer& layer)
{
    // The factory may give no record; the caller then still makes its change, but without an undo
    // event from here.
    if (const auto record = CreateUndoRecord<CUndoEditLayerProperties>(&document, UndoType::EditLayerProperties)) {
        record->AddLayer(layer, true);
        command.AddUndoEvent(record.get());
    }
}

// The items of the layer in the selected frames that show it (none outside an animation).
template <class Change>
void ChangeSelectedFrameItems(CTavrinDoc& document, const CLayer& layer, Change change)
{
    // A still document has no frame items to change, so the layer's own values are enough. In an
    // animation, frames that hide the layer or hold no item for it are skipped.
    if (!document.IsAnimated()) return;
    const CFrameSelection& frames = document.GetFrameSelection();
    for (int i = 0; i < frames.GetCount(); ++i)
        if (const CFrame* frame = frames.GetFrame(i); frame && frame->IsLayerVisible(layer))
            if (FrameItem* item = frame->GetItem(layer)) change(*item);
}

void UpdateLayerProperties(CTavrinDoc& document, CLayer& layer)
{
    CDocumentLayer hint;
    hint.AddLayer(&layer);
    document.SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
}
} // namespace

// --- CSetLayerOpacityCmd ---

CSetLayerOpacityCmd::CSetLayerOpacityCmd() { ResetParams(); }

const CParamSchema<CSetLayerOpacityCmd>& CSetLayerOpacityCmd::Schema()
{
    static const CParamSchema<CSetLayerOpacityCmd> schema(10, {
        ParamField<&CSetLayerOpacityCmd::m_opacity>("Opacity", 100).Range(0, 100),
    });
    return schema;
}

std::string CSetLayerOpacityCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_OPACITY);
}

int CSetLayerOpacityCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // The constructor stores its argument directly, so the value is tested here as well as in the
    // schema range. The test also protects the cast to unsigned below, which would turn -1 into a
    // huge opacity.
    if (!layer || !IsLayerOpacity(m_opacity)) return CmdResult::NothingDone;
    if (layer->GetOpacity() != m_opacity) RecordLayerProperties(*this, *document, *layer);
    layer->SetOpacity(unsigned(m_opacity));
    // The frame items are written even when the layer already has this opacity, since an item
    // holds a value of its own that may differ.
    ChangeSelectedFrameItems(*document, *layer, [this](FrameItem& item) { item.m_opacity = m_opacity; });
    UpdateLayerProperties(*document, *layer);
    return CmdResult::Done;
}

// --- CSetLayerBlendModeCmd ---

CSetLayerBlendModeCmd::CSetLayerBlendModeCmd() { ResetParams(); }

const CParamSchema<CSetLayerBlendModeCmd>& CSetLayerBlendModeCmd::Schema()
{
    static const CParamSchema<CSetLayerBlendModeCmd> schema(10, {
        ParamField<&CSetLayerBlendModeCmd::m_blendMode>("BlendMode", DWORD(0)),
    });
    return schema;
}

std::string CSetLayerBlendModeCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_LAYER_BLEND_MODE);
}

int CSetLayerBlendModeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    RecordLayerProperties(*this, *document, *layer);
    // The mode is kept as a DWORD for the schema, while the layer and the frame items take an int,
    // hence the casts.
    layer->SetBlendMode(int(m_blendMode));
    ChangeSelectedFrameItems(*document, *layer, [this](FrameItem& item) { item.m_blendMode = int(m_blendMode); });
    UpdateLayerProperties(*document, *layer);
    return CmdResult::Done;
}

// --- CSetLayerPropertiesCmd ---

CSetLayerPropertiesCmd::CSetLayerPropertiesCmd() { ResetParams(); }

const CParamSchema<CSetLayerPropertiesCmd>& CSetLayerPropertiesCmd::Schema()
{
    static const CParamSchema<CSetLayerPropertiesCmd> schema(10, {
        ParamField<&CSetLayerPropertiesCmd::m_name>("Name", std::string()),
        ParamField<&CSetLayerPropertiesCmd::m_blendMode>("BlendMode", DWORD(0)),
        ParamField<&CSetLayerPropertiesCmd::m_opacity>("Opacity", 100).Range(0, 100),
    });
    return schema;
}

void CSetLayerPropertiesCmd::Serialize(CArchive& ar)
{
    // The schema fields come first and the blend ranges follow them. Reading and writing both pass
    // through here, so swapping the two calls would make stored commands unreadable.
    CParamCmd::Serialize(ar);
    m_blendRanges.Serialize(ar);
}

void CSetLayerPropertiesCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // The blend ranges are not a schema field, so they are copied by hand. A command of another
    // type leaves them as they are.
    if (const auto* source = dynamic_cast<const CSetLayerPropertiesCmd*>(&other)) m_blendRanges = source->m_blendRanges;
}

std::string CSetLayerPropertiesCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SET_LAYER_PROPERTIES);
}

// Stores the values without testing them; Do checks the opacity before it uses any. The caller's
// values replace all four at once.
void CSetLayerPropertiesCmd::SetValues(std::string name, int blendMode, int opacity, const CBlendRanges& ranges)
{
    m_name = std::move(name);
    m_blendMode = DWORD(blendMode);
    m_opacity = opacity;
    m_blendRanges = ranges;
}

int CSetLayerPropertiesCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document && !document->IsQuickMask() ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    if (IsInteractive()) {
        // The dialog starts from the layer's values, not the command's.
        LayerOptionsChoice choice{layer->GetName(), layer->GetBlendMode(), layer->GetOpacity(), layer->GetBlendRanges(),
                                  LayerOptionsChoice::ExistingLayer, true, document};
        // Cancelling returns before anything is recorded or changed, and the command keeps its
        // earlier values. With no dialog installed the choice passes through unaltered, so an
        // interactive run then applies the layer's own values rather than the command's.
        if (const auto& dialog = GetLayerCommandHooks().layerOptionsDialog; dialog && !dialog(choice))
            return CmdResult::Cancelled;
        SetValues(choice.name, choice.blendMode, choice.opacity, choice.blendRanges);
    }
    // Tested after the dialog, so that one check covers values from the dialog as well as those
    // set or loaded beforehand.
    if (!IsLayerOpacity(m_opacity)) return CmdResult::NothingDone;
    RecordLayerProperties(*this, *document, *layer);
    layer->SetName(m_name);
    layer->SetBlendMode(int(m_blendMode));
    layer->SetOpacity(unsigned(m_opacity));
    layer->SetBlendRanges(m_blendRanges);
    // Only opacity and blend mode go into the frame items; the name and the blend ranges are set
    // on the layer alone.
    ChangeSelectedFrameItems(*document, *layer, [this](FrameItem& item) {
        item.m_opacity = m_opacity;
        item.m_blendMode = int(m_blendMode);
    });
    UpdateLayerProperties(*document, *layer);
    return CmdResult::Done;
}
