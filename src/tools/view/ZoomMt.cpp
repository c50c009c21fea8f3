/*
 * Turns a press, drag and release into a zoom of the active view. The drag is kept as a rectangle
 * in document coordinates, which feeds both the outline and the status text; at the release an
 * empty rectangle counts as a click and any other is fitted into the view. Either path may then
 * carry the change to the other views, using proportions of each document's size, so that images
 * of different sizes show corresponding places.
 */
#include "src/tools/view/ZoomMt.h"

#include "platform/ui/view/DC.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/tools/view/PanMt.h"
#include "src/tools/view/ViewToolControls.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/tools/presets/ZoomToolPreset.h"
#include "src/util/units/UnitFormat.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/docview/ViewZoom.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kZoomRectColour = 0x808080;

// Rounds halves towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
LONG RoundHalfUp(double value) { return LONG(std::floor(value + 0.5)); }

// A view without a document counts as 0 by 0; callers test for that before dividing by the size.
CSize DocumentSize(const CTavrinView& view)
{
    const CTavrinDoc* document = view.GetDocument();
    return document ? document->GetSize() : CSize();
}

bool ShiftHeld() { return (CToolManager::Instance().GetKeyState() & CToolManager::kShift) != 0; }

} // namespace

CZoomMt::CZoomMt(int commandId) : CBaseMt(commandId), CToolSettings(ViewToolStrings::ZoomSection) {}

void CZoomMt::SaveConfiguration(std::string_view section)
{
    WriteBool(section, ViewToolStrings::ResizeWindowsValue, m_resizeWindowsToFit);
    WriteBool(section, ViewToolStrings::ZoomAllWindowsValue, m_zoomAllWindows);
}

void CZoomMt::LoadConfiguration(std::string_view section)
{
    m_resizeWindowsToFit = ReadBool(section, ViewToolStrings::ResizeWindowsValue, false);
    m_zoomAllWindows = ReadBool(section, ViewToolStrings::ZoomAllWindowsValue, false);
}

void CZoomMt::DrawFeedback(CDC* dc)
{
    CTavrinView* view = GetActiveView();
    CRect drag;
    GetDragRect(drag);
    if (!view || !IsTracking() || drag.IsRectEmpty()) return;
    const CRect shown = view->DocRectToViewRect(m_zoomRect);
    CPen pen(kZoomRectColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // Exclusive-or drawing inverts what lies beneath, so the outline shows on light and dark
    // images alike. The old mode and pen go back before the local pen is destroyed.
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(shown.left, shown.top);
    dc->LineTo(shown.right, shown.top);
    dc->LineTo(shown.right, shown.bottom);
    dc->LineTo(shown.left, shown.bottom);
    dc->LineTo(shown.left, shown.top);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

bool CZoomMt::GetCursor(Qt::CursorShape& cursor)
{
    // Shift (zooming out) and a plain click (zooming in) show different cursors.
    cursor = ShiftHeld() ? Qt::SizeAllCursor : Qt::CrossCursor;
    return true;
}

bool CZoomMt::GetStatusText(std::string& text)
{
    text = ViewToolStrings::Prompt(ViewToolStrings::ZoomTool);
    const CTavrinDoc* document = GetActiveDocument();
    if (GetMode() == kModeDrag)
        text += " " + FormatUnits("%r", DocumentRectAsInternal(m_zoomRect, document ? document->GetResolution() : 0.0));
    return true;
}

std::unique_ptr<CToolPreset> CZoomMt::CreatePreset() const
{
    auto preset = std::make_unique<CZoomToolPreset>();
    preset->m_resizeWindowToFit = m_resizeWindowsToFit;
    preset->m_zoomAllWindows = m_zoomAllWindows;
    return preset;
}

// A preset of another class fails the cast and leaves both switches as they were.
void CZoomMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* zoom = dynamic_cast<const CZoomToolPreset*>(&preset);
    if (!zoom) return;
    m_resizeWindowsToFit = zoom->m_resizeWindowToFit;
    m_zoomAllWindows = zoom->m_zoomAllWindows;
}

void CZoomMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    SetControlTips(request, ID_ZOOM_RESIZE_WINDOWS_TO_FIT, ViewToolStrings::ZoomFitTip, ViewToolStrings::ZoomFitDescription);
    SetControlTips(request, ID_ZOOM_ALL_WINDOWS, ViewToolStrings::ZoomAllTip, ViewToolStrings::ZoomAllDescription);
}

void CZoomMt::FillContextToolbar()
{
    AddContextControl(ID_ZOOM_RESIZE_WINDOWS_TO_FIT);
    AddContextControl(ID_ZOOM_ALL_WINDOWS);
}

void CZoomMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    // Leaving drag mode here also ends the rectangle readout in the status text.
    SetMode(kModeNone);
}

// The start is converted to document coordinates at once, so it stays on the same image point even
// if the view scrolls during the drag.
void CZoomMt::OnBeginTrack()
{
    if (CTavrinView* view = GetActiveView()) m_dragStart = view->ViewToDoc(GetStartPoint());
}

void CZoomMt::Track(UINT)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_dragEnd = view->ViewToDoc(GetCurrentPoint());
    m_zoomRect = CRect(m_dragStart, m_dragEnd);
    // A drag up or to the left gives a negative width or height, which would count as empty and
    // turn the drag into a click.
    m_zoomRect.NormalizeRect();
}

// Shift is read from the flags of the release, not of the press. A drag with no width or no height
// is a click too, and zooms about the point of release.
void CZoomMt::EndTrack(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    if (!m_zoomRect.IsRectEmpty())
        ZoomToRect(*view, m_zoomRect);
    else
        ZoomAtPoint(*view, view->ViewToDoc(GetCurrentPoint()), (flags & MK_SHIFT) == 0);
    // Cleared so that a later click without movement does not find the old rectangle.
    m_zoomRect.SetRectEmpty();
}

void CZoomMt::ZoomAtPoint(CTavrinView& view, CPoint docPoint, bool zoomIn) const
{
    // The flag is up only while this view changes its zoom and is centred; the other views are
    // zoomed after it is down.
    if (m_resizeWindowsToFit) view.m_resizeFrameOnZoom = true;
    const LONG before = view.ScaleByZoom(1000);
    view.SetZoom(GetNextZoomLevel(int(before), zoomIn), 1000);
    view.CenterOnDocPoint(docPoint);
    view.m_resizeFrameOnZoom = false;
    view.UpdateWindow();
    if (!m_zoomAllWindows || before <= 0) return;
    // The ratio comes from the zoom the view really reached. From 1000 to 2000 it is 2, so a
    // window at 500 goes to 1000, while one at 31000 is held at 32000.
    const double ratio = double(view.ScaleByZoom(1000)) / double(before);
    const CSize size = DocumentSize(view);
    if (size.cx <= 0 || size.cy <= 0) return;
    // The point as a fraction of the document: (250, 200) in 1000 by 800 is a quarter each way,
    // hence (500, 400) in 2000 by 1600.
    const double fx = double(docPoint.x) / size.cx;
    const double fy = double(docPoint.y) / size.cy;
    for (CTavrinView* other : CTavrinView::AllViews()) {
        if (other == &view) continue;
        const CSize otherSize = DocumentSize(*other);
        other->SetZoom(std::clamp(RoundHalfUp(other->ScaleByZoom(1000) * ratio), kMinZoom, kMaxZoom), 1000);
        other->CenterOnDocPoint(CPoint(RoundHalfUp(fx * otherSize.cx), RoundHalfUp(fy * otherSize.cy)));
        other->UpdateWindow();
    }
}

// Below the cap the view fits the rectangle itself. At the cap the zoom is set directly, so the
// rectangle has to be centred by hand; the halves are whole numbers, and 500 to 503 centres on
// 501.
void CZoomMt::FitRect(CTavrinView& view, const CRect& docRect)
{
    if (view.ScaleForFit(docRect, true, 1000) >= kMaxZoom) {
        view.SetZoom(kMaxZoom, 1000);
        view.CenterOnDocPoint(CPoint((docRect.left + docRect.right) / 2, (docRect.top + docRect.bottom) / 2));
    } else {
        view.ZoomToRect(docRect, true);
    }
}

void CZoomMt::ZoomToRect(CTavrinView& view, const CRect& docRect) const
{
    FitRect(view, docRect);
    const CSize size = DocumentSize(view);
    // Checked after the fit, so the view itself is fitted whatever the switch says; the size test
    // guards the divisions below.
    if (!m_zoomAllWindows || size.cx <= 0 || size.cy <= 0) return;
    // Edges as fractions: 100 to 300 of a width of 1000 becomes 200 to 600 of a width of 2000.
    const double left = double(docRect.left) / size.cx, right = double(docRect.right) / size.cx;
    const double top = double(docRect.top) / size.cy, bottom = double(docRect.bottom) / size.cy;
    for (CTavrinView* other : CTavrinView::AllViews()) {
        if (other == &view) continue;
        const CSize otherSize = DocumentSize(*other);
        FitRect(*other, CRect(RoundHalfUp(left * otherSize.cx), RoundHalfUp(top * otherSize.cy),
                              RoundHalfUp(right * otherSize.cx), RoundHalfUp(bottom * otherSize.cy)));
    }
}
