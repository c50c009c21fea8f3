/*
 * Carries out the merges by drawing layers into a target layer, then taking the drawn layers out
 * of the document. The usual path is to check the conditions, switch editing to the layer pixels,
 * note which frames show the layers, draw, record, remove, and finally show the result in the
 * noted frames and update the views. The order matters: frames must be noted and pixels drawn
 * while the old layers still exist. Merge Down and Merge Mask change an existing layer and record
 * it beforehand, while the other merges build a separate layer that joins the document only once
 * it is finished.
 */
#include "src/commands/layers/edit/MergeCmds.h"

#include "platform/common/OCMessage.h"
#include "platform/schema/OCFF.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/frames/Frame.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoRemLayer.h"

#include <algorithm>

// The schema number 10 stands both here and in kMergeSchema, which the Serialize methods put into
// the stored data, so a change of format concerns both places.
IMPLEMENT_SERIAL(CMergeLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeDownCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeVisibleLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeSelectedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeLinkedLayersCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeLayerGroupCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeAllCmd, CMergeLayersCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMergeMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr int kMergeSchema = 10;
// Looked up in DocumentFileStrings, not in LayerEditStrings; it names the single layer that Merge
// All leaves.
constexpr UINT kIdsBackground = 246;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kAllColourChannels = 7;

void SerializeMergeSchema(CArchive& ar)
{
    // Nothing looks at this local afterwards, so the code here goes on to the same base data
    // whatever schema number a load puts into it.
    int schema = kMergeSchema;
    OCFF::SerializeSchema(ar, schema);
}

// The hint lives on the stack and is valid only during the update call. With a null layer the
// views are told of the change without a hint object.
void UpdateWithLayer(CTavrinDoc& document, CLayer* layer)
{
    CDocumentLayer hint;
    if (layer) hint.AddLayer(layer);
    document.SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved, layer ? &hint : nullptr);
}

// A transparent result takes the named layer's name, an opaque one the bottom layer's.
std::string ResultName(const CLayer& bottom, const CLayer& named)
{
    // With an opaque bottom layer "Paper" and a named layer "Sky" the result is called "Paper";
    // with a transparent bottom layer it is called "Sky".
    return bottom.IsTransparent() ? named.GetName() : bottom.GetName();
}
} // namespace

// --- Shared pieces ---

void CMergeLayersCmd::Serialize(CArchive& ar)
{
    SerializeMergeSchema(ar);
    CCmd::Serialize(ar);
}

// Adds to whatever the list already holds. Null layers are skipped, which Merge Down relies on
// when a clipping base has no layer below it. GetNextFrame takes no position, so the document
// itself keeps the place in the walk; do not start another walk inside this loop.
void CMergeLayersCmd::CollectFramesShowing(CTavrinDoc& document, const std::vector<CLayer*>& layers,
                                           std::vector<CFrame*>& frames)
{
    for (CFrame* frame = document.GetFirstFrame(); frame; frame = document.GetNextFrame()) {
        const bool shows = std::any_of(layers.begin(), layers.end(),
                                       [frame](const CLayer* layer) { return layer && frame->IsLayerVisible(*layer); });
        if (shows && std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
    }
}

void CMergeLayersCmd::ShowInFrames(const std::vector<CFrame*>& frames, const CLayer& layer)
{
    for (CFrame* frame : frames) frame->AddItem(layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
}

// Callers ask for the new layer before they insert or remove anything, so when the bitmap cannot
// be made they return NothingDone with the layer stack as it was.
std::unique_ptr<CLayer> CMergeLayersCmd::NewMergeLayer(const CTavrinDoc& document, CSize size, bool transparent)
{
    auto layer = std::make_unique<CLayer>();
    if (layer->CreateBitmap(size, document.GetColourMode(), document.GetBitsPerChannel(), transparent)) return layer;
    OCShowMessage(OCMessageKind::Error, OCResString(IDS_INSUFFICIENT_MEMORY, ImportExportStrings::Module()).str());
    return nullptr;
}

// Runs the command directly on a local object, so its document has to be set by hand before Do.
// Merge Mask makes the same switch through RunNested instead.
void CMergeLayersCmd::PrepareEditTarget(CTavrinDoc& document)
{
    CSelectChannelCmd channel(EditTarget::LayerPixels, true, true);
    channel.SetDocument(&document);
    channel.Do();
}

void CMergeLayersCmd::RecordAdded(CTavrinDoc& document, const CLayer& layer)
{
    if (const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(&document, UndoType::AddLayer)) {
        record->AddLayer(layer, false);
        AddUndoEvent(record.get());
    }
}

// The caller's reference may be dead on return, because without an undo record the layer is
// destroyed here. Whatever is still needed from it, such as its name, transparency or place in the
// stack, has to be read before this call.
void CMergeLayersCmd::RemoveMerged(CTavrinDoc& document, CLayer& layer, bool chooseNewCurrent, bool hideInFrames,
                                   bool unselect)
{
    std::vector<CFrame*> showing;
    if (hideInFrames) CollectFramesShowing(document, {&layer}, showing);
    if (unselect) document.GetSelectedLayers().Remove(&layer);
    // Declared outside the branch so that, with no record to hold it, the layer lives until the
    // method ends; the frames below still need it for MarkItemAbsent.
    std::unique_ptr<CLayer> deleted;
    if (const Kernel::CPtr<CUndoRemLayer> record = CreateUndoRecord<CUndoRemLayer>(&document, UndoType::RemLayer)) {
        record->AddLayer(layer, false, chooseNewCurrent);
        AddUndoEvent(record.get());
    } else {
        deleted = document.RemoveLayer(&layer, chooseNewCurrent);
    }
    for (CFrame* frame : showing) frame->MarkItemAbsent(layer);
}

// --- Merge Down ---

std::string CMergeDownCmd::GetDescription(int) const { return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_DOWN); }

// Decides between two merges. An active layer that is a clipping base takes in the layers clipped
// to it, and the layer below is not touched; any other layer is drawn into the layer below. That
// is why a missing lower layer is refused only in the second case.
int CMergeDownCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CLayer* upper = document->GetActiveLayer();
    CLayer* lower = upper ? document->GetPrevLayer(upper) : nullptr;
    if (!upper || !upper->IsVisible() || document->IsQuickMask()) return CmdResult::NothingDone;
    const bool clippingBase = upper->IsClippingBase();
    if (!clippingBase && (!lower || !lower->IsVisible() || !lower->IsRasterLayer())) return CmdResult::NothingDone;

    PrepareEditTarget(*document);
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, {upper, lower}, frames);
    if (clippingBase) return MergeClippingGroup(*document, *upper, frames);
    document->ExpandEditTargetToCanvas(*lower, 0);
    // The record takes the lower layer before the upper one is drawn into it; filled any later, it
    // would hold the merged pixels and undo could not bring back the old ones.
    if (const Kernel::CPtr<CUndoEditLayer> record = CreateUndoRecord<CUndoEditLayer>(document, UndoType::EditLayer)) {
        record->AddLayer(*lower);
        AddUndoEvent(record.get());
    }
    // A layer clipped to the one below draws only where that layer has pixels.
    const DWORD lowerState = lower->GetState();
    if (lower->IsClippingBase()) lower->SetState(lowerState | LayerState::LockTransparency);
    upper->RenderIntoLayer(*lower);
    // Puts back only the lock bit and keeps the other bits as they are now. A layer that was
    // unlocked before the merge ends unlocked, and one the user had locked stays locked.
    lower->SetState((lower->GetState() & ~DWORD(LayerState::LockTransparency)) |
                    (lowerState & LayerState::LockTransparency));
    lower->InvalidateContentBounds();
    RemoveMerged(*document, *upper, true, true, true);
    // Frames that showed only the upper layer now show the lower one. If frame 1 showed the upper
    // layer, frame 2 the lower and frame 3 neither, the result is visible in frames 1 and 2.
    ShowInFrames(frames, *lower);
    UpdateWithLayer(*document, lower);
    return CmdResult::Done;
}

// The unbroken run of visible layers clipped to the base goes into the base, which keeps its
// name, place and settings; a hidden clipped layer ends the run and what lies above it stays.
int CMergeDownCmd::MergeClippingGroup(CTavrinDoc& document, CLayer& base, const std::vector<CFrame*>& frames)
{
    if (const Kernel::CPtr<CUndoEditLayer> record = CreateUndoRecord<CUndoEditLayer>(&document, UndoType::EditLayer)) {
        record->AddLayer(base);
        AddUndoEvent(record.get());
    }
    const DWORD baseState = base.GetState();
    // The lock confines the clipped layers to the base's own pixels while they are drawn. The
    // earlier state is kept in baseState so that a lock set by the user survives.
    base.SetState(baseState | LayerState::LockTransparency);
    std::vector<CLayer*> merged;
    // With visible A, hidden B and visible C clipped in that order above the base, only A is
    // merged: the walk stops at B and never reaches C.
    for (CLayer* clipped = base.GetNextLayer(); clipped && clipped->GetClipToLayerBelow() && clipped->IsVisible();
         clipped = clipped->GetNextLayer()) {
        merged.push_back(clipped);
        clipped->RenderIntoLayer(base);
    }
    base.SetState((base.GetState() & ~DWORD(LayerState::LockTransparency)) | (baseState & LayerState::LockTransparency));
    base.InvalidateContentBounds();
    // Removal waits until the walk is over, because GetNextLayer needs each clipped layer still in
    // its place to find the next one.
    for (CLayer* layer : merged) RemoveMerged(document, *layer, true, true, true);
    ShowInFrames(frames, base);
    UpdateWithLayer(document, &base);
    return CmdResult::Done;
}

// --- Merge Visible ---

std::string CMergeVisibleLayersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_VISIBLE);
}

// The list of visible layers serves for the count, the name, the frames and the removal; the
// drawing itself is left to the flattener, which goes through the document on its own.
int CMergeVisibleLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!active || !active->IsVisible()) return CmdResult::NothingDone;
    std::vector<CLayer*> visible;
    document->FindLayersByVisibility(visible, true);
    if (visible.size() < 2) return CmdResult::NothingDone;

    PrepareEditTarget(*document);
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, visible, frames);
    const CLayer& bottom = *visible.front();
    std::unique_ptr<CLayer> result = NewMergeLayer(*document, document->GetSize(), bottom.IsTransparent());
    if (!result) return CmdResult::NothingDone;
    result->SetName(ResultName(bottom, *active));
    CDocumentFlattener(document).DrawVisibleLayers(*result);

    // Kept as a plain pointer because result is empty once InsertLayer has taken the layer over.
    CLayer* merged = result.get();
    if (!bottom.IsTransparent()) {
        document->InsertLayer(std::move(result), nullptr, nullptr, true);
    } else {
        // The result goes in at the top level, with no parent group, so its neighbour must be a
        // top-level layer too. If the active layer sits inside nested groups, the outermost of
        // them is used.
        const CLayer* above = active->GetOutermostGroup() ? active->GetOutermostGroup() : active;
        document->InsertLayer(std::move(result), nullptr, above, true);
    }
    RecordAdded(*document, *merged);
    // Removal runs from the top down, so the layers still waiting keep their positions: of three
    // layers at 0, 1 and 2, taking out 2 first leaves 0 and 1 where they were. The selection is
    // left alone here because it is replaced as a whole just below.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) RemoveMerged(*document, **it, false, true, false);
    document->GetSelectedLayers().Clear();
    document->GetSelectedLayers().AddLayer(merged, true);
    ShowInFrames(frames, *merged);
    UpdateWithLayer(*document, merged);
    return CmdResult::Done;
}

// --- Merge Selected ---

std::string CMergeSelectedLayersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_SELECTED);
}

int CMergeSelectedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    PrepareEditTarget(*document);
    CSelection& selection = document->GetSelectedLayers();
    if (selection.GetCount() < 2) return CmdResult::NothingDone;
    // From here on the first entry is the bottom layer and the last the top one. The drawing
    // order, the name and the place of the result all depend on this.
    selection.SortToDocumentOrder();
    std::vector<CLayer*> selected;
    for (int i = 0; i < selection.GetCount(); ++i)
        if (CLayer* layer = selection.GetLayer(i)) selected.push_back(layer);
    // Counted again because entries for which GetLayer gave null were left out.
    if (selected.size() < 2) return CmdResult::NothingDone;
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, selected, frames);
    CLayer* top = selected.back();
    const CLayer& bottom = *selected.front();

    std::unique_ptr<CLayer> result = NewMergeLayer(*document, document->GetSize(), bottom.IsTransparent());
    if (!result) return CmdResult::NothingDone;
    result->SetName(ResultName(bottom, *top));
    std::vector<CLayer*> removals;
    for (CLayer* layer : selected) {
        // A selected group already draws its contents. With a group and one of its children both
        // selected, only the group is drawn and listed for removal; otherwise the child would be
        // blended in twice.
        if (!layer->IsVisible() || selection.AnySelectedGroupContains(layer)) continue;
        layer->RenderIntoLayer(*result);
        removals.push_back(layer);
    }
    // A transparent result goes next to the topmost selected layer, inside that layer's own group,
    // where Merge Visible always uses the top level. This must happen before the removals, while
    // the top layer can still serve as the reference.
    CLayer* merged = result.get();
    if (bottom.IsTransparent())
        document->InsertLayer(std::move(result), top->GetParentGroup(), top, true);
    else
        document->InsertLayer(std::move(result), nullptr, nullptr, true);
    RecordAdded(*document, *merged);
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) RemoveMerged(*document, **it, false, false, false);
    selection.Clear();
    selection.AddLayer(merged, true);
    ShowInFrames(frames, *merged);
    UpdateWithLayer(*document, merged);
    return CmdResult::Done;
}

// --- Merge Linked ---

std::string CMergeLinkedLayersCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_LINKED);
}

int CMergeLinkedLayersCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* active = document ? document->GetActiveLayer() : nullptr;
    if (!active || !active->IsVisible()) return CmdResult::NothingDone;
    PrepareEditTarget(*document);
    if (active->GetLinkGroup() == CLayer::kNoLinkGroup) return CmdResult::NothingDone;
    std::vector<CLayer*> linked;
    document->FindLinkedLayers(active->GetLinkGroup(), linked);
    if (linked.size() < 2) return CmdResult::NothingDone;
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, linked, frames);
    const CLayer& bottom = *linked.front();
    std::unique_ptr<CLayer> result = NewMergeLayer(*document, document->GetSize(), bottom.IsTransparent());
    if (!result) return CmdResult::NothingDone;
    result->SetName(ResultName(bottom, *active));
    for (CLayer* layer : linked)
        if (layer->IsVisible()) layer->RenderIntoLayer(*result);

    // Opened only after the last early return, so every BeginEdit meets its EndEdit. The
    // insertion, the removals and the update all fall inside the pair.
    document->BeginEdit();
    CLayer* merged = result.get();
    if (bottom.IsTransparent())
        document->InsertLayer(std::move(result), active->GetParentGroup(), active, true);
    else
        document->InsertLayer(std::move(result), nullptr, nullptr, true);
    RecordAdded(*document, *merged);
    for (auto it = linked.rbegin(); it != linked.rend(); ++it) RemoveMerged(*document, **it, true, false, false);
    ShowInFrames(frames, *merged);
    UpdateWithLayer(*document, merged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Merge Layer Group ---

std::string CMergeLayerGroupCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_DOWN);
}

int CMergeLayerGroupCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* group = document ? document->GetActiveLayer() : nullptr;
    if (!group || !group->IsGroup()) return CmdResult::NothingDone;
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, {group}, frames);
    const CRect bounds = group->GetBounds();
    std::unique_ptr<CLayer> result = NewMergeLayer(*document, bounds.Size(), true);
    if (!result) return CmdResult::NothingDone;
    // The bitmap covers just the group's bounds, so it has to be moved there before the group is
    // drawn into it. For bounds from (40, 30) to (140, 90) it is 100 by 60 pixels with its corner
    // at (40, 30).
    result->MoveTo(bounds.TopLeft());
    result->SetName(group->GetName());
    group->RenderIntoLayer(*result);
    CLayer* merged = result.get();
    document->InsertLayer(std::move(result), group->GetParentGroup(), group, true);
    RecordAdded(*document, *merged);
    RemoveMerged(*document, *group, true, false, true);
    ShowInFrames(frames, *merged);
    document->SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    return CmdResult::Done;
}

// --- Merge All ---

void CMergeAllCmd::Serialize(CArchive& ar)
{
    // The base method writes its own schema number after this one, so a stored Merge All begins
    // with two of them. Dropping either would shift everything read after it.
    SerializeMergeSchema(ar);
    CMergeLayersCmd::Serialize(ar);
}

std::string CMergeAllCmd::GetDescription(int) const { return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_ALL); }

int CMergeAllCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->IsQuickMask() || document->GetLayerCount() == 0) return CmdResult::NothingDone;
    // A lone background layer is already what this command produces. A lone layer of another kind
    // still goes on and is flattened onto white.
    if (document->GetLayerCount() == 1 && document->IsBackgroundLayer(document->GetActiveLayer()))
        return CmdResult::NothingDone;

    PrepareEditTarget(*document);
    // A copy of the layer list made before anything changes, since the removals below shrink the
    // document's own list.
    std::vector<CLayer*> topLevel;
    for (int i = 0; i < document->GetLayerCount(); ++i) topLevel.push_back(document->GetLayer(i));
    std::vector<CFrame*> frames;
    if (document->IsAnimated()) CollectFramesShowing(*document, topLevel, frames);

    // Flattening takes two passes. The visible layers are first combined on a fully transparent
    // layer, and that layer is then drawn over opaque white. A half-opaque black pixel with
    // nothing beneath it therefore ends as mid grey, about 128 in 8 bits.
    std::unique_ptr<CLayer> working = NewMergeLayer(*document, document->GetSize(), true);
    if (!working) return CmdResult::NothingDone;
    working->FillColour(kWhite, 0, nullptr, kAllColourChannels);
    CDocumentFlattener(document).DrawVisibleLayers(*working);
    std::unique_ptr<CLayer> result = NewMergeLayer(*document, document->GetSize(), false);
    if (!result) return CmdResult::NothingDone;
    result->FillColour(kWhite, 100, nullptr, kAllColourChannels);
    result->SetName(OCResString(kIdsBackground, DocumentFileStrings::Module()).str());
    working->RenderIntoLayer(*result);
    // Frees a canvas-sized bitmap as soon as its pixels have been drawn into the result.
    working.reset();

    // Emptied first, so RemoveMerged need not unselect the layers one by one. Hidden layers are
    // removed along with the visible ones, although only the visible ones were drawn.
    document->GetSelectedLayers().Clear();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) RemoveMerged(*document, **it, false, true, false);
    CLayer* merged = result.get();
    // Added after the removals, unlike in the other merges, so it needs no neighbour to be placed
    // against.
    document->AddLayer(std::move(result), true);
    RecordAdded(*document, *merged);
    ShowInFrames(frames, *merged);
    UpdateWithLayer(*document, merged);
    return CmdResult::Done;
}

// --- Merge Mask ---

void CMergeMaskCmd::Serialize(CArchive& ar)
{
    SerializeMergeSchema(ar);
    CCmd::Serialize(ar);
}

std::string CMergeMaskCmd::GetDescription(int) const { return LayerEditStrings::Text(LayerEditStrings::IDS_MERGE_MASK); }

int CMergeMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || document->IsQuickMask()) return CmdResult::NothingDone;
    CLayer* layer = document->GetActiveLayer();
    if (!layer || !layer->GetMask() || layer->IsGroup()) return CmdResult::NothingDone;
    // A whole-layer record: it gives back the mask as well as the pixels.
    if (const Kernel::CPtr<CUndoEditLayer> record = CreateUndoRecord<CUndoEditLayer>(document, UndoType::EditLayer)) {
        record->AddLayer(*layer);
        AddUndoEvent(record.get());
    }
    // Applying the mask uses it up, so editing must move to the pixels first. The switch runs
    // nested in this command and follows the layer's record.
    if (document->GetEditTarget() == EditTarget::LayerMask)
        RunNested(*document, new CSelectChannelCmd(EditTarget::LayerPixels, true, true));
    layer->ApplyMask();
    layer->InvalidateContentBounds();
    // The stack itself has not changed, so the views get LayerChanged instead of the hint for
    // added or removed layers.
    document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return CmdResult::Done;
}
