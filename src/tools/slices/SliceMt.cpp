/*
 * Turns mouse input into slice commands and draws the slice lines. OnHover finds the line under
 * the pointer and keeps it as a mode and an index; BeginTracking turns that mode into a drag or a
 * new line. OnBeginTrack and Track then keep the pointer in document coordinates, and EndTrack
 * builds the command from mode, index and point. Commands go through RunSliceCommand, which takes
 * the lines off the screen before the grid changes and shows them again afterwards.
 */
#include "src/tools/slices/SliceMt.h"

#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/tools/slices/SliceCmds.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr COLORREF kSliceLineColour = 0x808080;
constexpr int kNoOptionsLabel = 1138;

// A cell's edges along one axis: the line before it (or 0) and the line after it (or the
// image's edge).
std::pair<int, int> CellSpan(const std::vector<std::int32_t>& lines, std::size_t index, int edge)
{
    // With lines {30, 60} and edge 100, the spans for index 0, 1 and 2 are 0-30, 30-60 and 60-100.
    // The index may equal the number of lines but not exceed it.
    return {index == 0 ? 0 : lines[index - 1], index < lines.size() ? lines[index] : edge};
}
} // namespace

// The result holds the column in x and the row in y, so callers that want row first must swap
// them.
CPoint CSliceMt::CellAt(const CTavrinDoc& document, CPoint point)
{
    const CSliceGrid& grid = GetSliceGrid(document);
    const std::vector<std::int32_t>& rows = grid.GetSlices(false).Positions();
    const std::vector<std::int32_t>& columns = grid.GetSlices(true).Positions();
    const CSize canvas = document.GetSize();
    // The loop runs up to and including size(), because n lines make n + 1 rows. With lines at 30
    // and 60, y = 45 fails 0-30 and matches row 1. Two lines at one position leave an empty span
    // that no point matches.
    for (std::size_t row = 0; row <= rows.size(); ++row) {
        const auto [top, bottom] = CellSpan(rows, row, canvas.cy);
        if (point.y < top || point.y >= bottom) continue;
        for (std::size_t column = 0; column <= columns.size(); ++column) {
            const auto [left, right] = CellSpan(columns, column, canvas.cx);
            if (point.x >= left && point.x < right) return {int(column), int(row)};
        }
    }
    return {int(columns.size()), int(rows.size())};
}

// The hover modes are left out, so the tracking methods do nothing until BeginTracking has
// switched to a drag or new-line mode.
bool CSliceMt::IsDragMode() const
{
    const int mode = GetMode();
    return mode == kModeDragHorizontal || mode == kModeNewHorizontal || mode == kModeDragVertical || mode == kModeNewVertical;
}

void CSliceMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    m_shift = (flags & MK_SHIFT) != 0;
    // Index and mode are reset first, so an old hit does not survive when the pointer leaves a
    // line or no document is active.
    m_hitIndex = -1;
    SetMode(0);
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    const CSliceGrid& grid = GetSliceGrid(*document);
    // Horizontal lines are tried first and win where two lines cross. The index counts within one
    // direction's list, so it means something only together with the mode set below.
    for (const bool vertical : {false, true}) {
        m_hitIndex = grid.GetSlices(vertical).HitTest(point, kHitTolerance, view->GetDocToViewTransform());
        if (m_hitIndex >= 0) {
            SetMode(vertical ? kModeOverVertical : kModeOverHorizontal);
            return;
        }
    }
}

void CSliceMt::BeginTracking(UINT flags, CPoint point)
{
    // Read again at the press, since Shift may have changed after the last hover. It decides the
    // direction of a new line only; a line that was hit keeps its own.
    m_shift = (flags & MK_SHIFT) != 0;
    switch (GetMode()) {
    case 0: BeginTrackingInMode(m_shift ? kModeNewVertical : kModeNewHorizontal, flags, point); break;
    case kModeOverHorizontal: BeginTrackingInMode(kModeDragHorizontal, flags, point); break;
    case kModeOverVertical: BeginTrackingInMode(kModeDragVertical, flags, point); break;
    default: break;
    }
}

void CSliceMt::OnBeginTrack()
{
    // Both points start out equal, so a release without movement uses the place of the press.
    if (const CTavrinView* view = GetActiveView(); view && IsDragMode()) m_press = m_current = view->ViewToDoc(GetStartPoint());
}

void CSliceMt::Track(UINT)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !IsDragMode()) return;
    const CPoint start = GetStartPoint(), current = GetCurrentPoint();
    // The whole distance from the start is converted each time and added to m_press, so rounding
    // errors do not add up over a drag. In a view at double size, 7 pixels become 3.5, which
    // lround takes to 4.
    O2DDblSize moved{double(current.x - start.x), double(current.y - start.y)};
    view->GetViewToDocTransform().ApplyTo(moved);
    m_current = CPoint(m_press.x + int(std::lround(moved.cx)), m_press.y + int(std::lround(moved.cy)));
}

void CSliceMt::EndTrack(UINT)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document || !IsDragMode()) return;
    const bool vertical = IsVerticalMode();
    const int at = vertical ? m_current.x : m_current.y;
    const CSize canvas = document->GetSize();
    // The far edge itself is still inside, the same limit that CreateImageSliceCmd::Do applies. A
    // new line outside is still sent as a command and refused there.
    const bool outside = at < 0 || at > (vertical ? canvas.cx : canvas.cy);
    switch (GetMode()) {
    case kModeNewHorizontal:
    case kModeNewVertical: RunSliceCommand(*document, new CreateImageSliceCmd(at, vertical)); break;
    default:
        // The cast gives both branches the common type CCmd*; pointers to two sibling classes
        // would not compile in one conditional.
        RunSliceCommand(*document, outside ? static_cast<CCmd*>(new DeleteImageSliceCmd(m_hitIndex, vertical))
                                           : new MoveImageSliceCmd(m_hitIndex, vertical, at));
        break;
    }
}

void CSliceMt::OnRButtonDown(UINT, CPoint point)
{
    CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document) return;
    const CSliceGrid& grid = GetSliceGrid(*document);
    // With no lines the whole image is one cell, and no link dialog opens for it.
    if (grid.GetSlices(false).Positions().empty() && grid.GetSlices(true).Positions().empty()) return;
    const CPoint cell = CellAt(*document, view->ViewToDoc(point));
    auto* command = new SetImageSlicePropertiesCmd(cell.y, cell.x);
    command->SetInteractive(true);
    RunSliceCommand(*document, command);
}

void CSliceMt::RunSliceCommand(CTavrinDoc& document, CCmd* command)
{
    // Takes over the command, so callers pass a fresh one and must not delete it.
    const Kernel::CPtr<CCmd> owned(command);
    owned->SetDocument(&document);
    // Must come before Execute: XOR lines disappear only when drawn again in the same places, and
    // after the change the grid has other positions.
    HideFeedback(0);
    CmdSession(&document).Execute(owned);
    ShowFeedback(0);
}

void CSliceMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!dc || !document) return;
    const CSize canvas = document->GetSize();
    CPen pen(kSliceLineColour, 0);
    CPen* oldPen = dc->SelectObject(&pen);
    // XOR with 0x808080 flips the top bit of each colour channel, so 0x00 turns to 0x80 and 0xFF
    // to 0x7F. The line shows on dark and light, and a second pass restores the pixels.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    const auto line = [&](bool vertical, int at) {
        const CPoint from = view->DocToView(vertical ? CPoint(at, 0) : CPoint(0, at));
        const CPoint to = view->DocToView(vertical ? CPoint(at, canvas.cy) : CPoint(canvas.cx, at));
        dc->MoveTo(from.x, from.y);
        dc->LineTo(to.x, to.y);
    };
    const CSliceGrid& grid = GetSliceGrid(*document);
    for (const bool vertical : {false, true})
        for (const std::int32_t at : grid.GetSlices(vertical).Positions()) line(vertical, at);
    if (IsTracking() && IsDragMode()) line(IsVerticalMode(), IsVerticalMode() ? m_current.x : m_current.y);
    dc->SetROP2(oldMode);
    // The old pen goes back before the local pen is destroyed, as a pen must not be deleted while
    // selected into a device context.
    dc->SelectObject(oldPen);
}

bool CSliceMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    // Shows beforehand which line a press would make. Vertical lines get the horizontal cursors
    // because they move left and right.
    case 0: cursor = m_shift ? Qt::SplitHCursor : Qt::SplitVCursor; break;
    case kModeOverHorizontal:
    case kModeDragHorizontal: cursor = Qt::SizeVerCursor; break;
    case kModeNewHorizontal: cursor = Qt::SplitVCursor; break;
    case kModeOverVertical:
    case kModeDragVertical: cursor = Qt::SizeHorCursor; break;
    case kModeNewVertical: cursor = Qt::SplitHCursor; break;
    default: cursor = Qt::ArrowCursor; break;
    }
    return true;
}

void CSliceMt::FillContextToolbar() { AddContextControl(kNoOptionsLabel); }
