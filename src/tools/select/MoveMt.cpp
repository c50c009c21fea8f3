/*
 * Moves layers, selected pixels or the region of a mask with the mouse, and selected pixels with
 * the arrow keys as well. Hovering sets a first mode, the press refines it to one of three kinds
 * of move, and the tracking calls then go to the begin, place, commit or cancel code of that kind.
 * The document changes live during the drag, while its undo step is made at the end. Positions are
 * computed from those at the press, so small steps do not add up to an error. Pixel moves also
 * keep their floating pixels between drags, as long as the tool's own step is the latest one.
 */
#include "src/tools/select/MoveMt.h"

#include "platform/ui/core/VirtualKeys.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/Selection.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/guides/Guides.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/select/BaseSelectionMt.h"
#include "src/tools/select/PixelMoveCmd.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/tools/view/RulerMt.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoMove.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewDragOut.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/MoveSelectionCmd.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kIdsMoveSection = 685;

// An empty selection counts as none, so callers need a single null test.
CRegion* MoveSelection(const CTavrinDoc& document)
{
    CRegion* selection = document.GetSelectionRegion();
    return selection && !selection->IsEmpty() ? selection : nullptr;
}

} // namespace

CMoveMt::CMoveMt(int commandId) : CBaseMt(commandId), CSelectToolSettings(kIdsMoveSection) {}

CMoveMt::CMoveMt() : CSelectToolSettings(0) {}

CMoveMt::~CMoveMt() = default;

void CMoveMt::SaveConfiguration(std::string_view section)
{
    WriteBool(section, {SelectToolStrings::Module(), SelectToolStrings::AutoSelectLayerValue}, m_autoSelect);
}

void CMoveMt::LoadConfiguration(std::string_view section)
{
    m_autoSelect = ReadBool(section, {SelectToolStrings::Module(), SelectToolStrings::AutoSelectLayerValue}, false);
}

bool CMoveMt::GetCursor(Qt::CursorShape& cursor)
{
    // A horizontal guide travels up and down, hence the vertical arrows. Elsewhere Alt shows the
    // copy cursor because a press with Alt moves a duplicate.
    switch (GetMode()) {
    case kModeHorizontalGuide: cursor = Qt::SizeVerCursor; break;
    case kModeVerticalGuide: cursor = Qt::SizeHorCursor; break;
    default:
        cursor = (CToolManager::Instance().GetKeyState() & CToolManager::kAlt) ? Qt::DragCopyCursor : Qt::SizeAllCursor;
    }
    return true;
}

// Ends the series of pixel moves, so the next drag after a return to this tool lifts its pixels
// afresh.
void CMoveMt::OnDeactivate() { ReleaseFloating(); }

void CMoveMt::FillContextToolbar() { AddContextControl(int(ID_MOVE_AUTO_SELECT)); }

void CMoveMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = GetActiveDocument();
    // Cleared first, so that leaving a guide or the selection also leaves its mode.
    SetMode(kModeNone);
    if (view && document) {
        // Guides win over the selection below them, but hidden ones are not tested and so cannot
        // catch a press.
        const CTavrinView::GuideHit guide = view->AreGuidesVisible() ? view->HitTestGuide(point) : CTavrinView::GuideHit{};
        if (guide.guides && guide.index >= 0) {
            // The hit names the list it came from, so comparing its address with the vertical list
            // tells the direction.
            SetMode(guide.guides == &document->GetGuides(true) ? kModeVerticalGuide : kModeHorizontalGuide);
        } else if (const CRegion* selection = MoveSelection(*document); selection && selection->PtInRegion(ViewToDocPixel(point))) {
            SetMode(kModeOverSelection);
        }
    }
    CBaseMt::OnHover(flags, point);
}

void CMoveMt::BeginTracking(UINT flags, CPoint point)
{
    // The ruler becomes the current tool and receives this very press, so the guide drag runs
    // there and no tracking starts here.
    if (GetMode() == kModeHorizontalGuide || GetMode() == kModeVerticalGuide) {
        const bool vertical = GetMode() == kModeVerticalGuide;
        CToolManager& tools = CToolManager::Instance();
        tools.SelectTool(int(ID_TOOL_RULER));
        if (auto* ruler = dynamic_cast<CRulerMt*>(tools.GetTool(int(ID_TOOL_RULER)))) ruler->BeginGuideMove(vertical, flags, point);
        return;
    }
    CTavrinDoc* document = GetActiveDocument();
    const CLayer* layer = document ? document->GetCurrentLayer() : nullptr;
    if (!layer) return;
    const bool overSelection = GetMode() == kModeOverSelection;
    const bool selected = MoveSelection(*document) != nullptr;
    const int target = document->GetEditTarget();
    // The background layer does not move as a whole; a press gets past this test only over the
    // selection.
    if (document->IsBackgroundLayer(layer) && !overSelection) return;
    if (layer->IsPositionLocked() || target < EditTarget::AlphaChannel || target > EditTarget::LayerPixels) return;
    // Pixels move when the selection has them; without one a mask moves on its own, or the
    // layer with a linked mask.
    const bool pixels = target == EditTarget::LayerPixels ? overSelection && !layer->IsVectorLayer() : selected;
    // For the layer's own pixels this is the case left over when the press misses the selection or
    // the layer is a vector layer. An unlinked mask without a selection matches neither flag and
    // moves as a region.
    const bool layerMove = target == EditTarget::LayerPixels || target == EditTarget::HeightMap ||
                           (target == EditTarget::LayerMask && layer->IsMaskLinked());
    // The pixel move must be asked first, since layerMove is true for layer pixels under the
    // selection as well.
    if (pixels) BeginTrackingInMode(kModePixelMove, flags, point);
    else if (layerMove) BeginTrackingInMode(kModeLayerMove, flags, point);
    else BeginTrackingInMode(kModeRegionMove, flags, point);
}

void CMoveMt::OnBeginTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    // Kept in document pixels, so the offsets in Track are in document pixels at any zoom.
    m_dragStart = ViewToDocPixel(GetStartPoint());
    // Alt is read once at the press; pressing or releasing it later in the drag does not change
    // what is moved.
    const bool duplicate = (CToolManager::Instance().GetKeyState() & CToolManager::kAlt) != 0;
    if (!document) return EndTrackingNow();
    const bool started = GetMode() == kModePixelMove    ? BeginPixelMove(*document, duplicate)
                         : GetMode() == kModeLayerMove  ? BeginLayerMove(*document, duplicate)
                         : GetMode() == kModeRegionMove ? BeginRegionMove(*document)
                                                        : false;
    if (!started) EndTrackingNow();
}

void CMoveMt::Track(UINT flags)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    const CPoint current = ViewToDocPixel(GetCurrentPoint());
    const CSize offset(current.x - m_dragStart.x, current.y - m_dragStart.y);
    if (offset == CSize(0, 0)) return;
    const bool shift = (flags & CConstrainMan::kShift) != 0;
    if (GetMode() == kModePixelMove && m_target) {
        TrackPixelMove(*document, offset, shift);
    } else if (GetMode() == kModeLayerMove && !m_movedLayers.empty()) {
        if (CTavrinView* view = GetActiveView(); view && IsOutsideView(*view, GetCurrentPoint()))
            return DragLayersOut(*document, *view);
        // The snapping works on the whole rectangle, and the offset is then taken from where it
        // ended. With a left edge at 10 and a pointer offset of 7, a snap to 20 places the layers
        // by 10, not 7.
        CRect moved = m_dragRect;
        if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().SnapMovedRect(moved, offset, shift);
        else moved.OffsetRect(offset.cx, offset.cy);
        PlaceLayers(*document, CSize(moved.left - m_dragRect.left, moved.top - m_dragRect.top));
    } else if (GetMode() == kModeRegionMove && m_regionRecord) {
        PlaceRegion(*document, offset);
    }
    if (CTavrinView* view = GetActiveView()) view->UpdateWindow();
}

void CMoveMt::EndTrack(UINT)
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    // The kind of move is told by what the begin code left behind, so a drag that never got going
    // commits nothing.
    if (m_target) CommitPixelMove(*document);
    else if (!m_movedLayers.empty()) CommitLayerMove(*document);
    else if (m_regionRecord) CommitRegionMove(*document);
    // The copies stay in the document, so the lists are just forgotten and the session closes
    // without the Abandon that DropDuplicates uses. It was still open while the move above was
    // committed.
    m_duplicates.clear();
    m_duplicatedFrom.clear();
    m_duplicateSession.reset();
}

void CMoveMt::OnCancelTrack()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!document) return;
    // The two simpler kinds are undone by placing them at offset zero. Pixels need their own
    // routine because what they covered must be restored.
    if (m_target) CancelPixelMove(*document);
    else if (!m_movedLayers.empty()) PlaceLayers(*document, CSize());
    else if (m_regionRecord) PlaceRegion(*document, CSize());
    m_movedLayers.clear();
    m_regionRecord = nullptr;
    // Comes after m_movedLayers is cleared, since that list may point to the copies removed here.
    DropDuplicates(*document);
}

// --- Layer moves ---

bool CMoveMt::BeginLayerMove(CTavrinDoc& document, bool duplicate)
{
    m_movedLayers.clear();
    m_layerOrigins.clear();
    m_layerOffset = CSize();
    // Duplicating comes first because it changes the selection to the copies, and the selection
    // read next decides what moves.
    if (duplicate) DuplicateLayers(document);
    // A copy of the selection: the linked layers added below join the move without becoming
    // selected in the document.
    CSelection layers(document.GetSelectedLayers());
    if (layers.GetCount() == 0) return false;
    // Taken before the linked layers are added, so the snapping follows the selected layers alone.
    m_dragRect = layers.GetBounds();
    layers.AddLinkedLayers();
    // A layer inside a selected group is left out, because the group already carries it and it
    // would move twice.
    for (int i = 0; i < layers.GetCount(); ++i)
        if (CLayer* layer = layers.GetLayer(i); layer && !layers.AnySelectedGroupContains(layer)) {
            m_movedLayers.push_back(layer);
            m_layerOrigins.push_back(layer->GetBounds().TopLeft());
        }
    // Copies that nothing will move are taken out again.
    if (m_movedLayers.empty()) DropDuplicates(document);
    return !m_movedLayers.empty();
}

void CMoveMt::DuplicateLayers(CTavrinDoc& document)
{
    const auto& make = GetSelectionToolCommands().duplicateLayers;
    Kernel::CPtr<CCmd> command = make ? make() : nullptr;
    if (!command) return;
    // A reference to the live selection: it lists the originals before the command runs and the
    // copies afterwards.
    const CSelection& selected = document.GetSelectedLayers();
    std::vector<CLayer*> before;
    for (int i = 0; i < selected.GetCount(); ++i) before.push_back(selected.GetLayer(i));
    command->SetDocument(&document);
    m_duplicateSession =
        std::make_unique<CmdSession>(&document, SelectToolStrings::Text(SelectToolStrings::DuplicateStep));
    // On failure the lists stay empty and the drag goes on with the original layers.
    if (m_duplicateSession->Execute(command) != CmdResult::Done) {
        m_duplicateSession.reset();
        return;
    }
    m_duplicatedFrom = std::move(before);
    for (int i = 0; i < selected.GetCount(); ++i) m_duplicates.push_back(selected.GetLayer(i));
}

void CMoveMt::DropDuplicates(CTavrinDoc& document)
{
    // Without a session there are no copies, so the cancel code can call this after any kind of
    // drag.
    if (!m_duplicateSession) return;
    document.BeginEdit();
    CSelection& selected = document.GetSelectedLayers();
    // Emptied before the copies are removed, so that the selection does not point to layers
    // outside the document.
    selected.Clear();
    // The copies stay alive until the views have been told that they left the document: a
    // view lets go of its rows for them only then.
    std::vector<std::unique_ptr<CLayer>> removed;
    for (CLayer* copy : m_duplicates) removed.push_back(document.RemoveLayer(copy, false));
    for (CLayer* layer : m_duplicatedFrom) selected.AddLayer(layer, true);
    if (!m_duplicatedFrom.empty()) document.SetCurrentLayer(m_duplicatedFrom.front());
    document.SetModifiedAndUpdateAll(Hint::LayersAddedOrRemoved);
    document.EndEdit();
    m_duplicates.clear();
    m_duplicatedFrom.clear();
    // The document has been restored by hand above, so the session is abandoned before it is
    // closed.
    m_duplicateSession->Abandon();
    m_duplicateSession.reset();
}

// The offset counts from the origins saved at the press. A layer that began at x 40 and is placed
// by 5 and then by 8 stands at 48, not 53; an offset of zero puts it back.
void CMoveMt::PlaceLayers(CTavrinDoc& document, CSize offset)
{
    document.BeginEdit();
    for (size_t i = 0; i < m_movedLayers.size(); ++i)
        m_movedLayers[i]->MoveTo(CPoint(m_layerOrigins[i].x + offset.cx, m_layerOrigins[i].y + offset.cy));
    m_layerOffset = offset;
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
}

void CMoveMt::DragLayersOut(CTavrinDoc& document, CTavrinView& view)
{
    // The layers go back to where they were; the drop copies them into another document,
    // the press point landing at the drop point, and this drag ends without a step.
    PlaceLayers(document, CSize());
    RunViewDragOut(view, LayersDragData(document, m_movedLayers, m_dragStart));
    // Cancelling comes last, because the drag data is built from m_movedLayers, which
    // OnCancelTrack clears.
    CancelTracking();
}

void CMoveMt::CommitLayerMove(CTavrinDoc& document)
{
    const CSize offset = m_layerOffset;
    // The layers already stand at their new place, so the step only has to carry the record with
    // their common offset. A drag that ended where it began leaves no step.
    if (offset != CSize()) {
        Kernel::CPtr<CUndoMove> record = CreateUndoRecord<CUndoMove>(&document, UndoType::Move);
        if (record) {
            for (const CLayer* layer : m_movedLayers) record->AddLayer(*layer, offset);
            Kernel::CPtr<CCmd> step(new DummyCmd(record.get(), SelectToolStrings::Text(SelectToolStrings::MoveStep)));
            step->SetDocument(&document);
            CmdSession(&document).Execute(step);
        }
    }
    m_movedLayers.clear();
}

// --- Region moves ---

bool CMoveMt::BeginRegionMove(CTavrinDoc& document)
{
    const CRegion* region = document.GetEditTargetRegion();
    CLayer* layer = document.GetActiveLayer();
    if (!region || !layer) return false;
    m_regionOrigin = region->GetBounds().TopLeft();
    m_regionOffset = CSize();
    m_regionRecord = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    if (!m_regionRecord) return false;
    // Opened before the first move, so that the record starts from the state before the drag;
    // CommitRegionMove closes it.
    m_regionRecord->BeginLayerEdit(layer, document.GetEditTarget(), document.GetSelectedFilterGroup(),
                                   document.GetCurrentChannelId());
    return true;
}

void CMoveMt::PlaceRegion(CTavrinDoc& document, CSize offset)
{
    // Fetched again at each call and not held during the drag.
    CRegion* region = document.GetEditTargetRegion();
    if (!region) return;
    document.BeginEdit();
    region->MoveTo(CPoint(m_regionOrigin.x + offset.cx, m_regionOrigin.y + offset.cy));
    m_regionOffset = offset;
    // The picture shows the rendered filter mask, so moving its region must be followed by a new
    // rendering before the views update.
    if (document.GetEditTarget() == EditTarget::FilterMask) document.RenderEditedFilterMask();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
}

void CMoveMt::CommitRegionMove(CTavrinDoc& document)
{
    // Taken into a local first, so the early return for an unmoved region discards the record
    // without a step.
    Kernel::CPtr<CUndoDiff> record = std::move(m_regionRecord);
    CLayer* layer = document.GetActiveLayer();
    if (m_regionOffset == CSize() || !layer) return;
    record->EndLayerEdit(layer, nullptr);
    Kernel::CPtr<CCmd> step(new DummyCmd(record.get(), SelectToolStrings::Text(SelectToolStrings::MoveStep)));
    step->SetDocument(&document);
    CmdSession(&document).Execute(step);
}

// --- Pixel moves ---

bool CMoveMt::BeginPixelMove(CTavrinDoc& document, bool duplicate)
{
    // Four layers work together here. m_floating carries the moving pixels, m_dragBase is the
    // target as it looks without them, m_sourceBackup is the untouched content of the selection's
    // bounds for a cancelled first drag, and m_stampBackup is what the last committed stamp
    // covered. The floating layer and the stamp backup survive the drag, so a second move picks up
    // the same pixels and not what they were dropped on.
    CRegion* selection = MoveSelection(document);
    CLayer* layer = document.GetActiveLayer();
    if (!selection || !layer) return false;
    // Another step since the last move of the series ends it.
    const LumivexCmdStack* stack = GetCommandStack(&document);
    if (m_floating && (!stack || stack->GetUndo(0) != m_lastStep)) ReleaseFloating();
    m_target = document.CreateEditTargetLayer();
    if (!m_target) return false;
    m_duplicate = duplicate;
    // Both records are made before any pixel or the selection changes, so that they start from the
    // state before the drag.
    m_pixelRecord = CreateUndoRecord<CUndoDiff>(&document, UndoType::Diff);
    if (m_pixelRecord)
        m_pixelRecord->BeginLayerEdit(layer, document.GetEditTarget(), document.GetSelectedFilterGroup(),
                                      document.GetCurrentChannelId());
    m_selectionRecord = CUndoFactory::CreateUndoEvent(&document, UndoType::SelectionPos);
    const CRect bounds = selection->GetBounds();
    m_dragOrigin = bounds.TopLeft();
    document.BeginEdit();
    // First drag of a series: the pixels are copied out, and unless they are being duplicated
    // their old place is filled with the background colour.
    if (!m_floating) {
        m_sourceBackup = m_target->CopyRectToNewLayer(bounds);
        m_floating = m_target->CopyRectToNewLayer(bounds);
        m_lifted = false;
        if (!duplicate)
            m_target->FillColour(GetPreferences().GetBackColour(document.GetEditTarget()), 100, selection, 7);
    } else if (duplicate) {
        // A duplicating later drag leaves the last stamp standing and takes a new copy of what
        // lies in the selection's bounds.
        m_floating = m_target->CopyRectToNewLayer(bounds);
    } else if (m_stampBackup) {
        // Takes the last stamp out again, so that the pixels leave nothing behind.
        m_target->CopyRectFrom(m_stampBackup->GetBounds(), *m_stampBackup, m_stampBackup->GetBounds().TopLeft());
    }
    m_stampBackup.reset();
    // Taken after the hole has been filled or the old stamp removed, because this is what
    // reappears wherever the pixels move away.
    m_dragBase = m_target->CopyRectToNewLayer(m_target->GetBounds());
    m_dragRect = CRect(bounds.TopLeft(), m_floating->GetBounds().Size());
    // Empty, so the first stamp has nothing to erase.
    m_lastStamp = CRect();
    // Draws the pixels back where they were, so the press alone does not change the picture.
    StampFloating(document, m_dragOrigin);
    document.EndEdit();
    return m_floating && m_dragBase;
}

void CMoveMt::StampFloating(CTavrinDoc& document, CPoint topLeft)
{
    CRegion* selection = document.GetSelectionRegion();
    if (!selection || !m_target || !m_dragBase) return;
    // Erases the previous stamp from the base before drawing the next. A stamp that covered x 10
    // to 30 and moves by 5 first restores 10 to 30 and then draws from 15.
    if (!m_lastStamp.IsRectEmpty()) m_target->CopyRectFrom(m_lastStamp, *m_dragBase, m_lastStamp.TopLeft());
    // The selection must move before the rendering, since it clips what is drawn.
    CMoveSelectionCmd::MoveRegion(*selection, topLeft);
    m_floating->MoveTo(topLeft);
    m_floating->RenderIntoInsideRegion(*m_target, *selection);
    // The full bounds are kept although the selection may clip the drawing to less; restoring the
    // whole rectangle covers all that was drawn.
    m_lastStamp = m_floating->GetBounds();
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
}

void CMoveMt::TrackPixelMove(CTavrinDoc& document, CSize offset, bool shift)
{
    CRect moved = m_dragRect;
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().SnapMovedRect(moved, offset, shift);
    else moved.OffsetRect(offset.cx, offset.cy);
    document.BeginEdit();
    StampFloating(document, moved.TopLeft());
    document.EndEdit();
}

void CMoveMt::CommitPixelMove(CTavrinDoc& document)
{
    // Must be saved while m_dragBase still exists: it is what lies below the final stamp, and the
    // next drag uses it to take that stamp out.
    m_stampBackup = m_dragBase->CopyRectToNewLayer(m_lastStamp);
    // m_lifted still tells about the earlier drags here and is set further down. The second
    // argument is therefore true only for a later drag that does not duplicate.
    Kernel::CPtr<CCmd> step(new CPixelMoveCmd(m_duplicate, m_lifted && !m_duplicate));
    if (m_pixelRecord) {
        m_pixelRecord->EndLayerEdit(document.GetActiveLayer(), nullptr);
        step->AddUndoEvent(m_pixelRecord.get());
    }
    if (m_selectionRecord) step->AddUndoEvent(m_selectionRecord.get());
    step->SetDocument(&document);
    CmdSession(&document).Execute(step);
    const LumivexCmdStack* stack = GetCommandStack(&document);
    // The top undo entry marks the series. BeginPixelMove compares it again, and if another step
    // lies on top the floating pixels are given up.
    m_lastStep = stack ? stack->GetUndo(0) : nullptr;
    m_lifted = true;
    m_pixelRecord = nullptr;
    m_selectionRecord = nullptr;
    m_target.reset();
    m_dragBase.reset();
    m_sourceBackup.reset();
}

void CMoveMt::CancelPixelMove(CTavrinDoc& document)
{
    document.BeginEdit();
    if (!m_lastStamp.IsRectEmpty()) m_target->CopyRectFrom(m_lastStamp, *m_dragBase, m_lastStamp.TopLeft());
    // Emptied because the target equals the base again; the stamping below must not restore a
    // rectangle a second time.
    m_lastStamp = CRect();
    if (CRegion* selection = document.GetSelectionRegion()) CMoveSelectionCmd::MoveRegion(*selection, m_dragOrigin);
    if (!m_lifted && !m_duplicate && m_sourceBackup) {
        // The first drag of the series: the lifted pixels go back into their hole.
        m_target->CopyRectFrom(m_sourceBackup->GetBounds(), *m_sourceBackup, m_sourceBackup->GetBounds().TopLeft());
        // Without floating pixels the next drag counts as a first one and lifts them anew.
        m_floating.reset();
    } else if (m_floating) {
        // A later drag: the pixels stand again where the drag found them.
        m_dragBase = m_target->CopyRectToNewLayer(m_target->GetBounds());
        StampFloating(document, m_dragOrigin);
        // BeginPixelMove dropped the earlier backup, so it is made again for the next drag of the
        // series.
        m_stampBackup = m_dragBase->CopyRectToNewLayer(m_lastStamp);
    }
    document.SetModifiedAndUpdateAll(Hint::LayerChanged);
    document.EndEdit();
    m_pixelRecord = nullptr;
    m_selectionRecord = nullptr;
    m_target.reset();
    m_dragBase.reset();
    m_sourceBackup.reset();
}

// Forgets the series without touching the document: the pixels have already been drawn into the
// layer.
void CMoveMt::ReleaseFloating()
{
    m_floating.reset();
    m_stampBackup.reset();
    m_lifted = false;
    m_lastStep = nullptr;
}

// Runs a whole pixel move in one call, begin, track and commit, so a key event makes its own undo
// step. Nudges in a row continue one series and reuse the floating pixels.
void CMoveMt::Nudge(UINT key, UINT repeat)
{
    CTavrinDoc* document = GetActiveDocument();
    CTavrinView* view = GetActiveView();
    const CLayer* layer = document ? document->GetCurrentLayer() : nullptr;
    if (!document || !view || !layer || layer->IsVectorLayer() || !MoveSelection(*document)) return;
    const int target = document->GetEditTarget();
    if (target != EditTarget::LayerPixels && target != EditTarget::LayerMask && target != EditTarget::HeightMap) return;
    CSize step(kShiftNudge, kShiftNudge);
    if (!(CToolManager::Instance().GetKeyState() & CToolManager::kShift)) {
        // One view pixel is converted to document pixels, and the result is cut to a whole number
        // of at least 1. At 25% zoom the step is 4; at 400% it would be 0.25 and becomes 1.
        O2DDblSize onePixel{1.0, 1.0};
        view->GetViewToDocTransform().ApplyTo(onePixel);
        step = CSize(std::max<LONG>(1, LONG(onePixel.cx)), std::max<LONG>(1, LONG(onePixel.cy)));
    }
    // Repeated presses delivered together are made up in one move: a step of 4 with a repeat of 3
    // moves by 12. A repeat of 0 counts as 1.
    const LONG times = LONG(std::max<UINT>(1, repeat));
    CSize offset;
    switch (key) {
    case VK_LEFT: offset.cx = -step.cx * times; break;
    case VK_UP: offset.cy = -step.cy * times; break;
    case VK_RIGHT: offset.cx = step.cx * times; break;
    case VK_DOWN: offset.cy = step.cy * times; break;
    // Other keys leave before the snapping or the document is touched, so nothing has to be
    // restored.
    default: return;
    }
    // Snapping is off during the nudge, since it could pull the pixels away from the exact step.
    // The view's own setting is put back even when the move could not begin.
    const bool snapping = view->IsSnapping();
    view->SetSnapping(false);
    document->BeginEdit();
    if (BeginPixelMove(*document, false)) {
        TrackPixelMove(*document, offset, false);
        CommitPixelMove(*document);
    }
    document->EndEdit();
    view->SetSnapping(snapping);
}
