/*
 * Draws a lasso that becomes the selection, or drags the selected area to the place it is healed
 * from. OnHover sets the mode from the layer and the selection under the pointer, and
 * BeginTracking then picks lasso or patch. While the drag lasts, Track collects points in m_lasso
 * or moves m_patchRect, both in document pixels. EndTrack hands the lasso to the selection command
 * or calls ApplyPatch, which heals the pixels and records the change as one undo step.
 */
#include "src/tools/retouch/ObjectRemovalMt.h"

#include "platform/ui/view/DC.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "platform/raster/filters/Heal.h"
#include "src/tools/retouch/RetouchControls.h"
#include "src/tools/retouch/RetouchToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/DummyCmd.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <QApplication>

#include <cmath>

namespace {

constexpr UINT kObjectRemovalSection = 16388;
// Under the XOR pen this flips the top bit of each channel, so the line shows on dark and light
// alike: 0x20 becomes 0xA0, and 0xA0 becomes 0x20.
constexpr COLORREF kOrLassoColour = 0x808080;
constexpr int kOrFeather = 3;

} // namespace

CObjectRemovalMt::CObjectRemovalMt(int commandId) : CBaseMt(commandId), CToolSettings(kObjectRemovalSection) {}

int CObjectRemovalMt::GetCombineMode() const
{
    const UINT keys = CToolManager::Instance().GetKeyState();
    const bool shift = keys & CToolManager::kShift, alt = keys & CToolManager::kAlt;
    // Both keys are tested first, or Shift alone would win and intersect could not be reached by
    // keys. The results are the button offsets: 0 new, 1 add, 2 subtract, 3 intersect.
    if (shift && alt) return 3;
    if (shift) return 1;
    if (alt) return 2;
    return m_combineMode;
}

bool CObjectRemovalMt::CanPatch(const CTavrinDoc& document)
{
    const CLayer* layer = document.GetActiveLayer();
    // The healing filter works on 8-bit RGB pixels only.
    return layer && layer->IsVisible() && layer->IsRasterLayer() && document.GetEditTarget() == EditTarget::LayerPixels &&
           !layer->ArePixelsLocked() && document.GetColourMode() == ColourMode::RGB && document.GetBitsPerChannel() == 8;
}

CPoint CObjectRemovalMt::DocPoint(CPoint viewPoint) const
{
    const CTavrinView* view = GetActiveView();
    if (!view) return viewPoint;
    O2DDblPoint p(double(viewPoint.x), double(viewPoint.y));
    view->GetViewToDocTransform().ApplyTo(p);
    // Rounds down rather than towards zero: a point at -0.5 must land in column -1, outside the
    // image, while a plain cast would put it in column 0.
    return CPoint(LONG(std::floor(p.x)), LONG(std::floor(p.y)));
}

bool CObjectRemovalMt::InSelection(CPoint docPoint) const
{
    const CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    return selection && !selection->IsEmpty() && selection->PtInRegion(docPoint);
}

void CObjectRemovalMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinDoc* document = GetActiveDocument();
    if (!document || !CanPatch(*document)) SetMode(kModeCannotAct);
    else SetMode(InSelection(DocPoint(point)) ? kModeOverSelection : kModeNone);
    CBaseMt::OnHover(flags, point);
}

bool CObjectRemovalMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeCannotAct: cursor = Qt::ForbiddenCursor; break;
    case kModePatch: cursor = Qt::SizeAllCursor; break;
    // With a combine mode or key in force a press here starts a lasso, not a patch, so the cursor
    // is the cross; BeginTracking makes the same test.
    case kModeOverSelection: cursor = GetCombineMode() == 0 ? Qt::SizeAllCursor : Qt::CrossCursor; break;
    default: cursor = Qt::CrossCursor; break;
    }
    return true;
}

void CObjectRemovalMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || GetMode() != kModeLasso || m_lasso.size() < 2) return;
    CPen pen(kOrLassoColour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    const CPoint first = view->DocToView(m_lasso.front());
    dc->MoveTo(first.x, first.y);
    for (size_t i = 1; i < m_lasso.size(); ++i) {
        const CPoint p = view->DocToView(m_lasso[i]);
        dc->LineTo(p.x, p.y);
    }
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

void CObjectRemovalMt::FillContextToolbar()
{
    for (const UINT id : {ID_PATCH_NEW, ID_PATCH_ADD, ID_PATCH_SUBTRACT, ID_PATCH_INTERSECT}) AddContextControl(int(id));
}

void CObjectRemovalMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeCannotAct) return;
    const bool patch = InSelection(DocPoint(point)) && GetCombineMode() == 0;
    BeginTrackingInMode(patch ? kModePatch : kModeLasso, flags, point);
}

void CObjectRemovalMt::OnBeginTrack()
{
    m_pressPoint = DocPoint(GetStartPoint());
    if (GetMode() == kModeLasso) {
        CPoint first = m_pressPoint;
        ClampToImage(first);
        m_lasso = {first};
        return;
    }
    const CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    m_patchRect = selection ? selection->GetBounds() : CRect();
}

void CObjectRemovalMt::Track(UINT)
{
    const CPoint m = DocPoint(GetCurrentPoint());
    if (GetMode() == kModeLasso) {
        CPoint p = m;
        ClampToImage(p);
        // An XOR line is erased by drawing the same points again, so the outline is hidden before
        // the new point joins it and shown again afterwards.
        HideFeedback(0);
        m_lasso.push_back(p);
        ShowFeedback(0);
        return;
    }
    const CTavrinDoc* document = GetActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection) return;
    // The patch follows the pointer but stops at the image's edge.
    m_patchRect = selection->GetBounds();
    // The shift is taken from the selection's own bounds each time, not added to the last
    // position, so stopping at the edge leaves no error behind. Pressed at (50, 50) with the
    // pointer at (80, 45), the rectangle moves by (30, -5).
    m_patchRect.OffsetRect(m.x - m_pressPoint.x, m.y - m_pressPoint.y);
    ClampRectToImage(m_patchRect);
    if (CTavrinView* view = GetActiveView()) view->InvalidateDocument();
}

void CObjectRemovalMt::EndTrack(UINT flags)
{
    if (GetMode() == kModePatch) {
        // Runs once more so that m_patchRect matches the release point before the heal reads it.
        Track(flags);
        return ApplyPatch();
    }
    if (GetMode() != kModeLasso || !GetSelectionToolCommands().polygon) return;
    RunSelectionToolCommand(GetSelectionToolCommands().polygon(m_lasso, DWORD(GetCombineMode()), true, kOrFeather));
}

void CObjectRemovalMt::OnEndTrack() { m_lasso.clear(); }

void CObjectRemovalMt::ApplyPatch()
{
    CTavrinDoc* document = GetActiveDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    LockedBitmap* pixels = layer ? layer->GetBitmap(EditTarget::LayerPixels) : nullptr;
    const LockedBitmap* mask = selection ? selection->GetBitmap() : nullptr;
    // Leaves before the wait cursor and BeginEdit, so both stay paired with their ends below.
    if (!pixels || !mask) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CRect bounds = selection->GetBounds();
    const CPoint origin = layer->GetTopLeft();
    // The bitmap counts from the layer's corner, the selection from the document's: bounds
    // starting at x = 100 on a layer at x = 20 give a target at x = 80. The mask is read from its
    // own corner, so its rectangle starts at (0, 0).
    const CRect target = bounds - origin;
    const CRect source = m_patchRect - origin;
    document->BeginEdit();
    Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(document, UndoType::Diff);
    // Must come before HealRegion, which writes into this same bitmap: the record needs the pixels
    // as they were.
    if (record) record->BeginLayerEdit(layer, EditTarget::LayerPixels, -1, -1);
    const bool healed =
        OndixRaster::HealRegion(*pixels, target, *pixels, target, *pixels, source, mask, CRect(CPoint(0, 0), bounds.Size()));
    if (record && healed) {
        record->EndLayerEdit(layer, &target);
        const std::string name = RetouchToolStrings::Text(RetouchToolStrings::PatchUndo);
        Kernel::CPtr<CCmd> step(new DummyCmd(record.get(), name));
        step->SetDocument(document);
        record = nullptr;
        CmdSession(document).Execute(step);
    }
    CDocumentRect hint(&bounds);
    document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    document->EndEdit();
    QApplication::restoreOverrideCursor();
}
