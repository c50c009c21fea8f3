/*
 * Three undoable commands shift things by a distance or to a new place: layers, the selected
 * pixels of the edit target, and filters within or between filter layers. The two offset commands
 * convert a pixel offset to the preferences' unit when built, and Do converts it back through the
 * helpers below, which hold it within kFarthestPixel limits. Layer and filter moves leave undo to
 * separate records handed to AddUndoEvent. The pixel move is its own undo: Do keeps copies of both
 * areas, and Undo swaps them with what the layer holds, so the same call serves redo.
 */
#include "src/commands/layers/edit/MoveCmds.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/commands/base/HeldPixels.h"
#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/FilterLayer.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFilterLayer.h"
#include "src/undo/records/UndoFrames.h"
#include "src/undo/records/UndoMove.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cmath>

// The schema number 10 agrees with the first argument of each Schema() table in this file.
IMPLEMENT_SERIAL(CMoveLayerCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(MoveRegionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CMoveFilterLayerFilterCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

// The offset in the preferences' unit, as a command stores it.
O2DDblPoint StoredOffset(const CCmd& command, CPoint offset, DWORD& unit)
{
    // The unit is handed back along with the values, so a later change of the preference does not
    // alter what a stored offset means.
    unit = DWORD(GetPreferences().GetPrintLayoutPageUnits());
    return command.ConvertPoint(O2DDblPoint(offset.x, offset.y), kBaseUnit, int(unit));
}

// Held as a double so that the sums and differences with layer corners further down are made in
// floating point and cannot overflow an int.
constexpr double kFarthest = kFarthestPixel;

// One whole-pixel value of a stored offset held to [low, high]; not a number moves nothing.
int HeldDistance(double pixels, double low, double high)
{
    // A NaN fails each comparison in std::clamp and would reach lround, whose result for it is
    // unspecified.
    if (std::isnan(pixels)) return 0;
    // std::clamp needs low <= high, and layers very far apart can break that. With limit L and
    // corners at -1.5L and 1.5L, low is 0.5L and high is -0.5L; raising high to low makes the
    // result 0.5L. Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
    return int(std::lround(std::clamp(pixels, low, std::max(low, high))));
}

// The stored offset back in whole document pixels, at most kFarthestPixel either way.
CPoint PixelsOf(const CCmd& command, double x, double y, DWORD unit)
{
    const O2DDblPoint pixels = command.ConvertPoint(O2DDblPoint(x, y), int(unit), kBaseUnit);
    return CPoint(HeldDistance(pixels.x, -kFarthest, kFarthest), HeldDistance(pixels.y, -kFarthest, kFarthest));
}

// The stored offset in whole document pixels, held so that no moved layer's corner passes
// kFarthestPixel.
CPoint HeldOffset(const CCmd& command, double x, double y, DWORD unit, const std::vector<CLayer*>& layers)
{
    const O2DDblPoint pixels = command.ConvertPoint(O2DDblPoint(x, y), int(unit), kBaseUnit);
    // Twice the limit is the full way from one edge to the other, the farthest that a corner
    // already inside the limits can travel.
    double lowX = -2 * kFarthest, highX = 2 * kFarthest;
    double lowY = -2 * kFarthest, highY = 2 * kFarthest;
    for (const CLayer* layer : layers) {
        const CPoint corner = layer->GetBounds().TopLeft();
        // Each layer narrows one shared range, so all layers move by the same offset and keep
        // their places relative to each other. A corner at x = 300 allows offsets from -L - 300 to
        // L - 300, where L is the limit.
        lowX = std::max(lowX, -kFarthest - corner.x);
        highX = std::min(highX, kFarthest - corner.x);
        lowY = std::max(lowY, -kFarthest - corner.y);
        highY = std::min(highY, kFarthest - corner.y);
    }
    return CPoint(HeldDistance(pixels.x, lowX, highX), HeldDistance(pixels.y, lowY, highY));
}

// Bits 0 to 2 set (1 + 2 + 4), one for each of the three colour channels that MoveRegionCmd::Do
// loops over.
const int kAllColourChannelsMask = 7;

} // namespace

// --- Move layers ---

CMoveLayerCmd::CMoveLayerCmd() { ResetParams(); }

CMoveLayerCmd::CMoveLayerCmd(CPoint offset, bool record) : CMoveLayerCmd()
{
    // StoredOffset also fills m_unit, so the unit and the two values have to be taken from the
    // same call.
    const O2DDblPoint stored = StoredOffset(*this, offset, m_unit);
    m_x = stored.x;
    m_y = stored.y;
    m_record = record;
}

const CParamSchema<CMoveLayerCmd>& CMoveLayerCmd::Schema()
{
    static const CParamSchema<CMoveLayerCmd> schema(10, {
        ParamField<&CMoveLayerCmd::m_unit>("Unit", DWORD(kBaseUnit)),
        ParamField<&CMoveLayerCmd::m_x>("X", 0.0),
        ParamField<&CMoveLayerCmd::m_y>("Y", 0.0),
    });
    return schema;
}

void CMoveLayerCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    // m_record has no field in the schema, so it is carried over by hand. A command of another
    // type leaves it as it was.
    if (const auto* move = dynamic_cast<const CMoveLayerCmd*>(&other)) m_record = move->m_record;
}

std::string CMoveLayerCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MOVE_CURRENT_LAYER);
}

int CMoveLayerCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (document->GetSelectedLayers().GetCount() == 0) return CmdResult::NothingNeeded;
    // The linked layers are added to a local set, so the document's own selection stays as the
    // user made it.
    CSelection set(document->GetSelectedLayers());
    set.AddLinkedLayers();
    std::vector<CLayer*> layers;
    // A layer inside a selected group is left out, so that the offset is not applied once to the
    // group and again to its member.
    for (int i = 0; i < set.GetCount(); ++i)
        if (CLayer* layer = set.GetLayer(i); layer && !set.AnySelectedGroupContains(layer)) layers.push_back(layer);

    document->BeginEdit();
    const bool animated = document->IsAnimated();
    // Frame records are taken before the loop below changes any item position, so they hold the
    // old places. Each frame that shows one of the moved layers gets a record, whether or not that
    // frame is selected.
    if (animated && m_record)
        for (int i = 0; i < document->GetFrameCount(); ++i) {
            CFrame* frame = document->GetFrame(i);
            const bool shows = std::any_of(layers.begin(), layers.end(),
                                           [frame](const CLayer* layer) { return frame->IsLayerVisible(*layer); });
            if (!shows) continue;
            if (const auto record = CreateUndoRecord<CUndoFrameChange>(document, UndoType::FrameChange)) {
                record->AddFrame(*frame);
                AddUndoEvent(record.get());
            }
        }
    // Worked out once, from the corners as they stand before the first layer moves; the same held
    // value then serves the layers, the frame items and the undo record.
    const CPoint offset = HeldOffset(*this, m_x, m_y, m_unit, layers);
    CRect changed;
    CFrameSelection& frames = document->GetFrameSelection();
    for (CLayer* layer : layers) {
        if (animated) {
            // Taken before layer->Offset, since afterwards the bounds would already include the
            // offset and it would count twice.
            const CPoint place = layer->GetBounds().TopLeft() + offset;
            const bool shift = GetKeyState(VK_CONTROL) < 0;
            for (int i = 0; i < frames.GetCount(); ++i) {
                CFrame* frame = frames.GetFrame(i);
                FrameItem* item = frame && frame->IsLayerVisible(*layer) ? frame->GetItem(*layer) : nullptr;
                // With the layer at (10, 10), its item at (50, 50) and an offset of (5, 0), the
                // item goes to (15, 10), or to (55, 50) with Ctrl held. Frames that do not show
                // the layer keep their item as it is.
                if (item) item->m_position = shift ? item->m_position + offset : place;
            }
            layer->Offset(offset);
        } else {
            // The content bounds are joined in before and after the move, so the changed area
            // covers both the place left and the place reached.
            changed.UnionRect(changed, layer->GetContentBounds(LayerPlane::Pixels, true));
            layer->Offset(offset);
            changed.UnionRect(changed, layer->GetContentBounds(LayerPlane::Pixels, true));
        }
    }
    if (m_record)
        if (const auto record = CreateUndoRecord<CUndoMove>(document, UndoType::Move)) {
            // The record gets the held offset and not the stored one, so undo reverses the
            // distance the layers really went.
            for (CLayer* layer : layers) record->AddLayer(*layer, CSize(offset.x, offset.y));
            AddUndoEvent(record.get());
        }
    if (animated) {
        CDocumentLayer hint;
        for (CLayer* layer : layers) hint.AddLayer(layer);
        document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    } else {
        // The changed area is gathered from the pixel plane, so it is passed on only when the
        // layer's pixels are the edit target; otherwise the hint gets a null rectangle.
        const bool pixels = document->GetEditTarget() == EditTarget::LayerPixels;
        CDocumentRect hint(pixels ? &changed : nullptr);
        hint.m_throughLayerEffects = false;
        hint.m_invalidateLayerCaches = false;
        document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    }
    document->EndEdit();
    return CmdResult::Done;
}

// --- Move selected pixels ---

MoveRegionCmd::MoveRegionCmd() { ResetParams(); }

MoveRegionCmd::MoveRegionCmd(CPoint offset, bool move, bool merge, bool redraw) : MoveRegionCmd()
{
    const O2DDblPoint stored = StoredOffset(*this, offset, m_unit);
    m_x = stored.x;
    m_y = stored.y;
    m_move = move;
    m_merge = merge;
    m_redraw = redraw;
}

// Defined here because the header merely declares CLayer, and destroying a std::unique_ptr<CLayer>
// needs the complete type.
MoveRegionCmd::~MoveRegionCmd() = default;

const CParamSchema<MoveRegionCmd>& MoveRegionCmd::Schema()
{
    // m_merge and m_redraw have no field here, so the schema does not carry them.
    static const CParamSchema<MoveRegionCmd> schema(10, {
        ParamField<&MoveRegionCmd::m_unit>("Unit", DWORD(kBaseUnit)),
        ParamField<&MoveRegionCmd::m_x>("X", 0.0),
        ParamField<&MoveRegionCmd::m_y>("Y", 0.0),
        ParamField<&MoveRegionCmd::m_move>("Move", true),
    });
    return schema;
}

std::string MoveRegionCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(m_move ? LayerEditStrings::IDS_MOVE : LayerEditStrings::IDS_DUPLICATE);
}

CPoint MoveRegionCmd::PixelOffset() const { return PixelsOf(*this, m_x, m_y, m_unit); }

int MoveRegionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!layer || !selection || selection->IsEmpty()) return CmdResult::NothingDone;
    const int target = document->GetEditTarget();
    const COLORREF background = GetPreferences().GetBackColour(target);
    // The target is grown before CreateEditTargetLayer, so that the pixels have room across the
    // canvas. m_grown is true only if growing was needed and succeeded, and it tells Do and Undo
    // to trim the layer again afterwards.
    m_grown = document->IsEditTargetSmallerThanCanvas(*layer) && document->ExpandEditTargetToCanvas(*layer, background);
    // The layer id, target, filter group and channel are kept so that Undo reaches the same pixels
    // even after the user has made something else active.
    m_layerId = layer->GetId();
    m_editTarget = target;
    m_filterItem = document->GetSelectedFilterGroup();
    m_channelId = document->GetCurrentChannelId();
    const std::unique_ptr<CLayer> edited = document->CreateEditTargetLayer();
    if (!edited) return CmdResult::NothingDone;

    const CRect source = selection->GetBounds();
    const CPoint offset = PixelOffset();
    const CRect destination = source + offset;
    // Both copies must be made before the first write. A duplicate leaves the source alone except
    // where the destination overlaps it, and the destination copy covers that part.
    if (m_move) m_sourceCopy = edited->CopyRectToNewLayer(source);
    m_destinationCopy = edited->CopyRectToNewLayer(destination);
    // Only the selected pixels travel: the floating piece carries the selection as its mask.
    const std::unique_ptr<CLayer> floating = edited->CopyRectToNewLayer(source);
    floating->SetMask(std::make_unique<CRegion>(*selection));
    const bool pixels = target == EditTarget::LayerPixels;
    // The piece takes over the active state of the three colour channels, so that a move limited
    // to some channels is rendered with that same limit.
    if (pixels)
        for (int i = 0; i < 3; ++i) floating->SetColourChannelActive(i, document->IsColourChannelActive(i));
    // The fill comes after the piece is lifted and before it is rendered. Moving columns 0 to 9 by
    // 4 lands on 4 to 13: filling later would wipe the moved pixels in 4 to 9, and lifting later
    // would pick up the background colour.
    if (m_move)
        edited->FillColour(background, 100, selection,
                           pixels ? int(document->GetActiveColourChannelMask()) : kAllColourChannelsMask);
    floating->MoveTo(destination.TopLeft());
    floating->RenderIntoLayer(*edited);

    // The pixels have changed, so the kept content bounds are stale and must be dropped before
    // trimming relies on them.
    layer->InvalidateContentBounds();
    if (m_grown) document->TrimLayerToContent(*layer);
    // Created while the selection is still at its old place, which is what undo has to bring back.
    // The command keeps this record itself and does not pass it to AddUndoEvent.
    m_selectionRecord = CUndoFactory::CreateUndoEvent(document, UndoType::SelectionPos);
    selection->MoveTo(destination.TopLeft());
    if (target == EditTarget::FilterMask && layer->IsFilterLayer())
        static_cast<CFilterLayer*>(layer)->UpdateFilteredBitmap();
    CDocumentLayer hint;
    hint.AddLayer(layer);
    hint.m_fromMoveTool = !m_redraw;
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    return CmdResult::Done;
}

void MoveRegionCmd::Undo()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->FindLayerById(m_layerId) : nullptr;
    if (!layer) return;
    // The record returned by Undo takes the old one's place, so the next call moves the selection
    // the other way.
    if (m_selectionRecord) m_selectionRecord = m_selectionRecord->Undo();
    // The layer was trimmed at the end of the previous run, so it is grown again first; the kept
    // copies may reach outside its trimmed bounds.
    if (m_grown && document->IsEditTargetSmallerThanCanvas(*layer))
        document->ExpandEditTargetToCanvas(*layer, GetPreferences().GetBackColour(m_editTarget));
    const std::unique_ptr<CLayer> edited = document->CreateTargetLayer(layer, m_editTarget, m_filterItem, m_channelId);
    if (!edited) return;
    // Both areas are copied as they stand before either is written back, so that where they
    // overlap the copies agree and undo and redo restore every byte; the source goes last.
    std::unique_ptr<CLayer> nowDestination =
        m_destinationCopy ? edited->CopyRectToNewLayer(m_destinationCopy->GetBounds()) : nullptr;
    std::unique_ptr<CLayer> nowSource = m_sourceCopy ? edited->CopyRectToNewLayer(m_sourceCopy->GetBounds()) : nullptr;
    for (const std::unique_ptr<CLayer>* copy : {&m_destinationCopy, &m_sourceCopy})
        if (*copy) edited->CopyRectFrom((*copy)->GetBounds(), **copy, (*copy)->GetBounds().TopLeft());
    // The copies now hold the state just replaced, which is what the next Undo or Redo writes
    // back.
    m_destinationCopy = std::move(nowDestination);
    m_sourceCopy = std::move(nowSource);
    if (m_editTarget == EditTarget::FilterMask && layer->IsFilterLayer())
        static_cast<CFilterLayer*>(layer)->UpdateFilteredBitmap();
    layer->InvalidateContentBounds();
    if (m_grown) document->TrimLayerToContent(*layer);
}

// The later command decides through its own m_merge; the flag of this one is not looked at. A
// command of another type never merges.
bool MoveRegionCmd::CanMerge(const OCCmd& later) const
{
    const auto* move = dynamic_cast<const MoveRegionCmd*>(&later);
    return move && move->m_merge;
}

void MoveRegionCmd::Merge(OCCmd& later)
{
    // The cast is unchecked and relies on CanMerge having accepted the command first.
    auto& move = static_cast<MoveRegionCmd&>(later);
    m_unit = move.m_unit;
    // The later offset replaces this one and is not added to it: 5 followed by 12 leaves 12. The
    // source copy, the selection record and the target ids stay those of this earlier command.
    m_x = move.m_x;
    m_y = move.m_y;
    m_destinationCopy = std::move(move.m_destinationCopy);
}

// --- Move filters ---

CMoveFilterLayerFilterCmd::CMoveFilterLayerFilterCmd() { ResetParams(); }

CMoveFilterLayerFilterCmd::CMoveFilterLayerFilterCmd(CFilterLayer* source, int sourceGroup, int sourceItem,
                                                     CFilterLayer* target, int targetGroup, int targetItem)
    : CMoveFilterLayerFilterCmd()
{
    m_source = source;
    m_sourceGroup = sourceGroup;
    m_sourceItem = sourceItem;
    m_target = target;
    m_targetGroup = targetGroup;
    m_targetItem = targetItem;
}

const CParamSchema<CMoveFilterLayerFilterCmd>& CMoveFilterLayerFilterCmd::Schema()
{
    // The two layer pointers have no field; a command read from stored parameters finds its layers
    // by name.
    static const CParamSchema<CMoveFilterLayerFilterCmd> schema(10, {
        ParamField<&CMoveFilterLayerFilterCmd::m_sourceName>("SourceName", std::string()),
        ParamField<&CMoveFilterLayerFilterCmd::m_sourceGroup>("SourceGroup", 0),
        ParamField<&CMoveFilterLayerFilterCmd::m_sourceItem>("SourceItem", 0),
        ParamField<&CMoveFilterLayerFilterCmd::m_targetName>("TargetName", std::string()),
        ParamField<&CMoveFilterLayerFilterCmd::m_targetGroup>("TargetGroup", 0),
        ParamField<&CMoveFilterLayerFilterCmd::m_targetItem>("TargetItem", 0),
    });
    return schema;
}

void CMoveFilterLayerFilterCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    if (const auto* move = dynamic_cast<const CMoveFilterLayerFilterCmd*>(&other)) {
        // Plain pointers that the command does not own, copied because the schema does not cover
        // them.
        m_source = move->m_source;
        m_target = move->m_target;
    }
}

std::string CMoveFilterLayerFilterCmd::GetDescription(int) const
{
    return LayerEditStrings::Text(LayerEditStrings::IDS_MOVE_FILTER_LAYER_FILTER);
}

namespace {
// The filter layer of the name, or the given one while the name is empty; null otherwise.
CFilterLayer* ResolveFilterLayer(CTavrinDoc& document, const std::string& name, CFilterLayer* given)
{
    // A name that finds no layer gives null and does not fall back on the given pointer.
    CLayer* layer = name.empty() ? given : document.FindLayerByName(name);
    return layer && layer->IsFilterLayer() ? dynamic_cast<CFilterLayer*>(layer) : nullptr;
}
} // namespace

int CMoveFilterLayerFilterCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CFilterLayer* source = ResolveFilterLayer(*document, m_sourceName, m_source);
    CFilterLayer* target = ResolveFilterLayer(*document, m_targetName, m_target);
    if (!source || !target) return CmdResult::NothingDone;
    if (m_sourceGroup < 0 || m_sourceGroup >= source->GetFilterGroupCount()) return CmdResult::NothingDone;
    // The target group may equal the group count, which stands for a place after the last group.
    // With two groups a target of 0 to 2 passes, while a source must be 0 or 1.
    if (m_targetGroup < 0 || m_targetGroup > target->GetFilterGroupCount()) return CmdResult::NothingDone;
    if (source == target && m_sourceGroup == m_targetGroup && m_sourceItem == m_targetItem)
        return CmdResult::NothingNeeded;
    document->BeginEdit();
    const auto record = CreateUndoRecord<CUndoMoveFilterLayerFilter>(document, UndoType::MoveFilterLayerFilter);
    // Within one list, taking the filter out shifts the places above it: a place past the
    // end appends, so that nothing is dropped.
    std::unique_ptr<FilterItem> moved = source->DetachFilter(m_sourceGroup, m_sourceItem, false);
    // Nothing was taken out, so the edit is closed to match BeginEdit and the record is dropped
    // without being added.
    if (!moved) {
        document->EndEdit();
        return CmdResult::NothingDone;
    }
    // Local copies are adjusted, so the stored parameters keep the places asked for.
    int group = m_targetGroup;
    int item = m_targetItem;
    if (m_sourceItem == -1) {
        // Counted again after the detach: moving group 0 of three to place 3 within one layer
        // leaves two groups, so 3 becomes 2 and the group goes to the end.
        group = std::min(group, target->GetFilterGroupCount());
        target->InsertFilter(group, -1, std::move(moved));
        // Group indexes have shifted, so the old selected index could now point at a different
        // group.
        document->SetSelectedFilterGroup(-1);
    } else {
        const FilterGroup* into = target->GetFilterGroup(group);
        // Moving item 0 of a list of three to place 3 leaves two items after the detach, so 3
        // becomes 2 and the filter is appended. A group that is not there gives place 0.
        item = std::clamp(item, 0, into ? into->GetCount() : 0);
        target->InsertFilter(group, item, std::move(moved));
    }
    if (record) {
        // The target place is the adjusted one, so the record describes where the filter really
        // went.
        record->SetMove(source, m_sourceGroup, m_sourceItem, target, group, m_sourceItem == -1 ? -1 : item);
        AddUndoEvent(record.get());
    }
    CDocumentLayer hint;
    hint.AddLayer(source);
    if (target != source) hint.AddLayer(target);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    return CmdResult::Done;
}
