/*
 * Selects, moves, resizes and deletes hotspots. OnHover sets the mode and m_handle from what lies
 * under the mouse, and BeginTracking turns that mode into a resize, a move or a new selection.
 * OnBeginTrack keeps a clone of the hotspot in m_saved, and each ApplyDrag goes back to it before
 * applying the whole offset since the press, so steps do not add up. Steps during the drag run
 * without undo and the last one with it. Both EndTrack and OnCancelTrack drop the clone.
 */
#include "src/tools/imagemaps/ImageMapSelectMt.h"

#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/tools/imagemaps/ImageMapCt.h"
#include "src/tools/imagemaps/ImageMapToolCommands.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <algorithm>

namespace {

CImageMap* SelectedImageMap(const CImageMapList* maps) { return maps ? maps->GetSelectedImageMap() : nullptr; }

// Normalised, and at least one pixel each way, so that the hotspot can still be hit.
CRect KeptHittable(CRect r)
{
    r.NormalizeRect();
    r.right = std::max(r.right, r.left + 1);
    r.bottom = std::max(r.bottom, r.top + 1);
    return r;
}

} // namespace

CImageMapSelectMt::CImageMapSelectMt(int commandId) : CBaseImageMapMt(commandId) {}

CImageMapSelectMt::~CImageMapSelectMt() = default;

// The handles run clockwise from 0 at the top left, so a corner moves two edges and a midpoint
// one. Dragging past the opposite edge turns the box over: with left 10 and right 20, handle 3
// moved by -15 gives right 5, which is normalised to 5 to 10.
CRect CImageMapSelectMt::ResizedBox(const CRect& box, int handle, CSize offset)
{
    CRect r = box;
    if (handle == 0 || handle == 6 || handle == 7) r.left += offset.cx;
    if (handle >= 2 && handle <= 4) r.right += offset.cx;
    if (handle <= 2) r.top += offset.cy;
    if (handle >= 4 && handle <= 6) r.bottom += offset.cy;
    return KeptHittable(r);
}

// Expects an edge midpoint: 1, 3, 5 or 7. For the box 10, 10, 30, 30 in an image 33 high, handle 3
// moved by 10 puts the right edge at 40 and the side at 30. The other axis becomes 5 to 35, 2 too
// far, so it shrinks to 7 to 33 and the right edge returns to 36, leaving 26 by 26.
CRect CImageMapSelectMt::ResizedCircle(const CRect& box, int handle, CSize offset, CSize image)
{
    CRect r = box;
    const bool vertical = handle == 1 || handle == 5;
    // The dragged edge and its opposite along the drag's axis; the other axis follows.
    LONG& dragged = vertical ? (handle == 1 ? r.top : r.bottom) : (handle == 7 ? r.left : r.right);
    // A copy, while dragged, low and high are references that change r in place.
    const LONG opposite = vertical ? (handle == 1 ? r.bottom : r.top) : (handle == 7 ? r.right : r.left);
    dragged += vertical ? offset.cy : offset.cx;
    const int side = std::abs(int(opposite - dragged));
    LONG& low = vertical ? r.left : r.top;
    LONG& high = vertical ? r.right : r.bottom;
    const int centre = (low + high) / 2;
    low = centre - side / 2;
    high = centre + side / 2;
    // Keeps the other axis inside the image; the dragged edge gives back twice the excess,
    // towards its opposite edge.
    const int limit = vertical ? image.cx : image.cy;
    const int excess = std::max(int(-low), int(high - limit));
    if (excess > 0) {
        // Both ends of the other axis move in by the excess, so its length falls by twice that;
        // the dragged edge gives up the same amount to keep the box square.
        low += excess;
        high -= excess;
        dragged += dragged < opposite ? 2 * excess : -2 * excess;
    }
    return KeptHittable(r);
}

void CImageMapSelectMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinView* view = GetActiveView();
    const CImageMap* selected = SelectedImageMap(ActiveImageMaps());
    // Handles are tested before the inside, because their squares reach into the hotspot. The
    // result is -1 away from any handle, and a later press uses the index stored here.
    m_handle = HitTestHandle(point);
    if (m_handle >= 0)
        SetMode(kModeOverHandle);
    else if (view && selected && HitsImageMap(*view, *selected, point))
        SetMode(kModeInside);
    else
        SetMode(kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CImageMapSelectMt::BeginTracking(UINT flags, CPoint point)
{
    // Relies on the mode left by the last hover. In any other mode the press selects what is under
    // it, or clears the selection on empty ground. The second hover then fits the mode to the new
    // selection, and waiting for a move lets one gesture both select and drag.
    if (GetMode() == kModeOverHandle) return BeginTrackingInMode(kModeResizing, flags, point);
    if (GetMode() == kModeInside) return BeginTrackingInMode(kModeMoving, flags, point);
    if (!SelectAt(point)) return;
    OnHover(flags, point);
    if (SelectedImageMap(ActiveImageMaps())) WaitForMouseMove(flags, point);
}

void CImageMapSelectMt::OnRButtonDown(UINT flags, CPoint point)
{
    CBaseMt::OnRButtonDown(flags, point);
    const CTavrinView* view = GetActiveView();
    const CImageMap* selected = SelectedImageMap(ActiveImageMaps());
    // A right-click inside the selected hotspot keeps it selected even when another lies in front,
    // so the menu acts on the one already chosen.
    if (IsTracking() || !view || (selected && HitsImageMap(*view, *selected, point))) return;
    SelectAt(point);
}

std::optional<std::string> CImageMapSelectMt::GetContextMenu() const
{
    return SelectedImageMap(ActiveImageMaps()) ? std::string(kImageMapMenuName) : std::string();
}

bool CImageMapSelectMt::SelectAt(CPoint point)
{
    CTavrinDoc* document = GetActiveDocument();
    CImageMapList* maps = ActiveImageMaps();
    if (!document || !maps) return false;
    CImageMap* hit = HitTestHotspot(point);
    // The first hint goes out while the old selection is still set, the second once the new one
    // is. A null hit clears the selection, and the result is still true; false means there was no
    // document.
    document->BeginEdit();
    document->UpdateAllViews(nullptr, Hint::ImageMapSelectionAboutToChange);
    maps->SelectImageMap(hit);
    document->UpdateAllViews(nullptr, Hint::ImageMapSelectionChanged);
    document->EndEdit();
    return true;
}

void CImageMapSelectMt::OnPressWaitEnded(bool dragged, UINT flags, CPoint point)
{
    // A press released without dragging has already selected the hotspot, so nothing more is done.
    if (dragged) BeginTrackingInMode(kModeMoving, flags, point);
}

void CImageMapSelectMt::OnBeginTrack()
{
    const CImageMap* selected = SelectedImageMap(ActiveImageMaps());
    if (!selected) return EndTrackingNow();
    m_start = DocPoint(GetStartPoint());
    m_saved = selected->Clone();
}

void CImageMapSelectMt::PutBack()
{
    // Writes the saved state into the selected object instead of replacing it, so the list's entry
    // and its selection stay as they are.
    if (CImageMap* selected = SelectedImageMap(ActiveImageMaps()); selected && m_saved) selected->Assign(*m_saved);
}

void CImageMapSelectMt::ApplyDrag(UINT flags, bool undo)
{
    CTavrinDoc* document = GetActiveDocument();
    CImageMap* selected = SelectedImageMap(ActiveImageMaps());
    const CTavrinView* view = GetActiveView();
    const ImageMapToolCommands& commands = GetImageMapToolCommands();
    if (!document || !selected || !view || !m_saved) return;
    // Removes the last preview first, so that the final command with undo starts from the hotspot
    // as it was at the press.
    PutBack();
    const CRect saved = m_saved->GetRect();
    if (GetMode() == kModeMoving) {
        // Uses the raw mouse points, not DocPoint, because here the whole rectangle is kept on the
        // image instead of the pointer.
        const CSize offset = view->ViewToDoc(GetCurrentPoint()) - view->ViewToDoc(GetStartPoint());
        CRect moved = saved;
        view->GetConstrainMan().SnapMovedRect(moved, offset, (flags & MK_SHIFT) != 0);
        ClampRectToImage(moved);
        // The command takes an offset, so it is measured again after snapping and clamping. A left
        // edge at 5 dragged by -12 stops at 0 and moves by -5.
        if (commands.move) RunImageMapCommand(document, commands.move(moved.TopLeft() - saved.TopLeft()), undo);
        return;
    }
    const CSize offset = DocPoint(GetCurrentPoint()) - m_start;
    if (selected->GetShape() == CImageMap::Polygon) {
        // The vertex is changed in a clone, which the edit command then takes over; the hotspot
        // itself is not touched here.
        std::unique_ptr<CImageMap> moved = selected->Clone();
        auto* points = const_cast<CArrayPoint*>(moved->GetPoints());
        if (!points || m_handle < 0 || m_handle >= points->GetSize()) return;
        const CPoint vertex = (*m_saved->GetPoints())[m_handle] + offset;
        points->SetAt(m_handle, vertex);
        // Handle 0 stands for both the first vertex and the closing point. In A, B, C, A, dragging
        // it must change indexes 0 and 3, or the polygon would come open.
        if (m_handle == 0) points->SetAt(points->GetSize() - 1, vertex);
        // HitsImageMap tests the box before the shape, so an old box would cut off hits on the
        // moved vertex.
        moved->RecalcBounds();
        if (commands.edit) RunImageMapCommand(document, commands.edit(selected, std::move(moved), undo), undo);
        return;
    }
    const CRect box = selected->GetShape() == CImageMap::Ellipse ? ResizedCircle(saved, m_handle, offset, document->GetSize())
                                                                 : ResizedBox(saved, m_handle, offset);
    if (commands.resize) RunImageMapCommand(document, commands.resize(box), undo);
}

void CImageMapSelectMt::Track(UINT flags) { ApplyDrag(flags, false); }

void CImageMapSelectMt::EndTrack(UINT flags)
{
    // A drag that ends where it began restores the hotspot and leaves no undo step.
    if (GetCurrentPoint() == GetStartPoint()) {
        PutBack();
    } else {
        ApplyDrag(flags, true);
    }
    m_saved.reset();
}

void CImageMapSelectMt::OnCancelTrack()
{
    // The previews were run without undo, so restoring the clone is what takes them back; the hint
    // then has the views show it.
    PutBack();
    m_saved.reset();
    if (CTavrinDoc* document = GetActiveDocument()) document->UpdateAllViews(nullptr, Hint::ImageMapEdited);
}

bool CImageMapSelectMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    // The base class sees each key first, Delete included; its answer is returned unless a hotspot
    // is deleted here.
    const bool handled = CBaseMt::OnKeyDown(key, repeat, keyFlags);
    const ImageMapToolCommands& commands = GetImageMapToolCommands();
    if (key != VK_DELETE || !SelectedImageMap(ActiveImageMaps()) || !commands.deleteSelected) return handled;
    // The handles are drawn from the selected hotspot, so they are hidden while it still exists
    // and shown again for whatever is selected afterwards.
    HideFeedback(0);
    RunImageMapCommand(GetActiveDocument(), commands.deleteSelected(), true);
    ShowFeedback(0);
    return true;
}

bool CImageMapSelectMt::GetCursor(Qt::CursorShape& cursor)
{
    const CImageMap* selected = SelectedImageMap(ActiveImageMaps());
    switch (GetMode()) {
    case kModeOverHandle:
    case kModeResizing:
        // A polygon's m_handle is a vertex number and says nothing about direction, so it gets one
        // cursor for all. For boxes and circles, 3 and 7 fall through to the horizontal arrows.
        if (selected && selected->GetShape() == CImageMap::Polygon) cursor = Qt::CrossCursor;
        else if (m_handle == 0 || m_handle == 4) cursor = Qt::SizeFDiagCursor;
        else if (m_handle == 1 || m_handle == 5) cursor = Qt::SizeVerCursor;
        else if (m_handle == 2 || m_handle == 6) cursor = Qt::SizeBDiagCursor;
        else cursor = Qt::SizeHorCursor;
        return true;
    case kModeInside:
    case kModeMoving: cursor = Qt::SizeAllCursor; return true;
    default: cursor = Qt::ArrowCursor; return true;
    }
}
