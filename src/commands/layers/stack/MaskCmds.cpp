/*
 * Creates and removes the extra planes of the active layer, its mask and its height map. Each Do
 * checks its conditions before BeginEdit, so a refused command leaves the document untouched. The
 * adding commands build the plane first, hand the layer to an undo record, attach the plane and
 * then make it the edit target. The edit target change has a record of its own, because
 * CSelectChannelCmd is no undo step.
 */
#include "src/commands/layers/stack/MaskCmds.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/records/UndoChangeChannel.h"
#include "src/undo/records/UndoEffect.h"
#include "src/undo/records/UndoLayerMask.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CAddMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CAddHeightMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteHeightMapCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using LayerCommandStrings::Text;

namespace {

// A mask of the document's depth over the rectangle, filled with the value inside and out.
std::unique_ptr<CRegion> FilledPlane(const CTavrinDoc& document, const CRect& rect, BYTE value)
{
    auto region = std::make_unique<CRegion>();
    // The plane must match the document's bits per channel. A failed creation gives null, which
    // both callers turn into NothingDone before they have changed anything.
    if (!region->Create(rect, value, document.GetBitsPerChannel())) return nullptr;
    region->SetDefaultValue(value);
    return region;
}

void SelectChannelNow(CTavrinDoc& document, int channel, bool show, bool exclusive)
{
    // Runs the command directly on the document, without the command runner, so it becomes a part
    // of the calling step. Its result is ignored.
    CSelectChannelCmd select(channel, show, exclusive);
    select.SetDocument(&document);
    select.Do();
}

// The active layer's new mask in every selected frame that shows the layer.
void MirrorMaskOntoFrames(CTavrinDoc& document, const CLayer& layer)
{
    // The layer must already have its mask, since the position is read from it without a test.
    CFrameSelection& frames = document.GetFrameSelection();
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFrame* frame = frames.GetFrame(i);
        // Frames that are null or hide the layer give no item and are skipped, so they keep their
        // earlier mask settings.
        FrameItem* item = frame && frame->IsLayerVisible(layer) ? frame->GetItem(layer) : nullptr;
        if (!item) continue;
        item->m_maskEnabled = layer.IsMaskEnabled();
        item->m_maskLinked = layer.IsMaskLinked();
        item->m_maskPosition = layer.GetMask()->GetTopLeft();
    }
}

} // namespace

// --- Add mask ---

CAddMaskCmd::CAddMaskCmd() { ResetParams(); }

// Both parameters are given, so the schema defaults are not needed here.
CAddMaskCmd::CAddMaskCmd(bool reveal, bool fromSelection) : m_reveal(reveal), m_fromSelection(fromSelection) {}

const CParamSchema<CAddMaskCmd>& CAddMaskCmd::Schema()
{
    static const CParamSchema<CAddMaskCmd> schema(10, {
        ParamField<&CAddMaskCmd::m_reveal>("Reveal", true),
        ParamField<&CAddMaskCmd::m_fromSelection>("FromSelection", true),
    });
    return schema;
}

std::string CAddMaskCmd::GetDescription(int) const { return Text(LayerCommandStrings::IDS_ADD_LAYER_MASK); }

int CAddMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || layer->GetMask()) return CmdResult::NothingDone;
    const CRegion* selection = document->GetSelectionRegion();
    // An empty selection counts only when the mask is to come from it; a mask over the whole layer
    // ignores the selection.
    if (m_fromSelection && (!selection || selection->IsEmpty())) return CmdResult::NothingDone;

    std::unique_ptr<CRegion> mask;
    if (m_fromSelection) {
        // The mask is a copy, so painting in it later leaves the document's selection alone.
        mask = std::make_unique<CRegion>(*selection);
        if (!m_reveal) {
            mask->Invert();
            mask->SetDefaultValue(0);
        }
    } else {
        CRect bounds = layer->GetBounds();
        // An empty layer still gets a plane, of one pixel. The default value covers everything
        // outside it, so a revealing mask reads 255 everywhere and a hiding one 0.
        if (bounds.IsRectEmpty()) bounds = CRect(0, 0, 1, 1);
        mask = FilledPlane(*document, bounds, m_reveal ? 255 : 0);
        if (!mask) return CmdResult::NothingDone;
    }

    document->BeginEdit();
    // Made with new rather than through CreateUndoRecord, which can return null; that is why no
    // test for a record is needed.
    Kernel::CPtr<CUndoAddLayerMask> added(new CUndoAddLayerMask(document));
    added->SetLayer(*layer);
    AddUndoEvent(added.get());
    // Ownership of the plane passes to the layer, and the local pointer is empty from here on.
    layer->SetMask(std::move(mask));
    // Has to follow SetMask, because the frames take their mask position from the layer's new
    // mask.
    if (document->IsAnimated()) MirrorMaskOntoFrames(*document, *layer);
    // Must come before the edit target moves, so that undo can return to the channel edited until
    // now.
    AddUndoEvent(new CUndoChangeChannel(document));
    // Show is false, so the mask becomes the edit target while the view goes on showing the colour
    // channels.
    SelectChannelNow(*document, EditTarget::LayerMask, false, true);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->SetModifiedAndUpdateAll(Hint::EditTargetChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete mask ---

std::string CDeleteMaskCmd::GetDescription(int) const { return Text(LayerCommandStrings::IDS_DELETE_LAYER_MASK); }

int CDeleteMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !layer->GetMask()) return CmdResult::NothingDone;
    document->BeginEdit();
    Kernel::CPtr<CUndoRemoveLayerMask> removed(new CUndoRemoveLayerMask(document));
    AddUndoEvent(removed.get());
    // There is no SetMask call in this method; the record is the only object given the layer and
    // its mask, so this line is more than bookkeeping.
    removed->SetLayer(*layer);
    // The edit target must not stay on a plane that is being removed. If something else is being
    // edited, it stays the target.
    if (document->GetEditTarget() == EditTarget::LayerMask)
        SelectChannelNow(*document, EditTarget::LayerPixels, true, true);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Add depth map ---

std::string CAddHeightMapCmd::GetDescription(int) const { return Text(LayerCommandStrings::IDS_ADD_DEPTH_MAP); }

int CAddHeightMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer) return CmdResult::NothingDone;
    // Value 0 fills the layer's bounds and is also the default outside them, so the map starts out
    // black everywhere.
    std::unique_ptr<CRegion> heightMap = FilledPlane(*document, layer->GetBounds(), 0);
    if (!heightMap) return CmdResult::NothingDone;

    document->BeginEdit();
    LeavePaintToSelectMode(*document);
    Kernel::CPtr<CUndoAddLayerHeightMap> added(new CUndoAddLayerHeightMap(document));
    added->SetLayer(*layer);
    AddUndoEvent(added.get());
    // The map is attached before the effects are invalidated and before it becomes the edit
    // target, as both steps rely on it being there.
    layer->SetHeightMap(std::move(heightMap));
    // The effects read the depth map from the layer: they render again with it, and the record
    // gives undo the effects as they were.
    Kernel::CPtr<CUndoEffect> effects(new CUndoEffect(document));
    effects->SetLayer(*layer);
    AddUndoEvent(effects.get());
    layer->InvalidateEffects();
    AddUndoEvent(new CUndoChangeChannel(document));
    // Sets the target directly, unlike the mask command, so the visible channels of the view are
    // not touched by this line.
    document->SetEditTarget(EditTarget::HeightMap);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Delete depth map ---

std::string CDeleteHeightMapCmd::GetDescription(int) const { return Text(LayerCommandStrings::IDS_DELETE_DEPTH_MAP); }

int CDeleteHeightMapCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!layer || !layer->GetHeightMap()) return CmdResult::NothingDone;
    document->BeginEdit();
    Kernel::CPtr<CUndoRemoveLayerHeightMap> removed(new CUndoRemoveLayerHeightMap(document));
    AddUndoEvent(removed.get());
    // As with the mask, no line here clears the map itself; the record receives the layer for
    // that.
    removed->SetLayer(*layer);
    SelectChannelNow(*document, EditTarget::LayerPixels, true, true);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    document->EndEdit();
    return CmdResult::Done;
}
