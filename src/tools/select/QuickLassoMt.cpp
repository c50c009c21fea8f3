/*
 * Turns a drag into a rectangle, ellipse, row or column selection. OnBeginTrack fixes the start
 * point and the aspect constraint, Track rebuilds m_shapeRect on each move, EndTrack turns the
 * result into a selection command, and OnEndTrack resets the constraint state. DrawFeedback and
 * GetStatusText read the same rectangle, which is kept in document pixels. In modes other than
 * kModeShape the tracking methods hand over to CLassoMt.
 */
#include "src/tools/select/QuickLassoMt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr UINT kIdsLassoSection = 16218;
constexpr UINT kIdsWidthValue = 410;
constexpr UINT kIdsHeightValue = 411;
constexpr int kQuickLassoControls[] = {0,
                                       int(ID_LASSO_STYLE),
                                       int(ID_BAR_GAP),
                                       int(ID_LASSO_WIDTH),
                                       int(ID_LABEL_TIMES),
                                       int(ID_LASSO_HEIGHT),
                                       int(ID_BAR_GAP),
                                       0,
                                       int(ID_MODIFY_SELECTION)};
constexpr int kEllipseFeedbackStepDegrees = 10;

// The highest valid style is passed in because the shapes differ: a stored 3 is kept for the
// rectangle (last is 4) but becomes kNormal for the ellipse (last is 2).
int QuickLassoStyleIn(int stored, int last) { return stored >= 0 && stored <= last ? stored : CQuickLassoMt::kNormal; }

int QuickLassoSizeIn(int stored)
{
    return stored >= 1 && stored <= CQuickLassoMt::kMaxSize ? stored : CQuickLassoMt::kDefaultSize;
}

} // namespace

CQuickLassoMt::CQuickLassoMt(int commandId) : CStoredLassoMt(commandId, kIdsLassoSection) {}

CQuickLassoMt::CQuickLassoMt() : CStoredLassoMt(0, 0) {}

std::unique_ptr<CToolPreset> CQuickLassoMt::CreatePreset() const
{
    auto preset = std::make_unique<CQuickLassoToolPreset>();
    FillLassoPreset(*preset);
    preset->m_mode = m_shape;
    // Only the style of the current shape goes into the preset; the other shape's style is not
    // recorded.
    preset->m_style = GetStyle();
    preset->m_size = m_size;
    return preset;
}

// A stored size of 0 by 0 (a preset that holds none) leaves the tool's size.
void CQuickLassoMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* quick = dynamic_cast<const CQuickLassoToolPreset*>(&preset);
    if (!quick) return;
    TakeLassoPreset(*quick);
    SetShape(quick->m_mode);
    // This always sets the rectangle's style too, so applying an ellipse preset with a fixed size
    // also switches the rectangle to fixed size.
    SetStyle(quick->m_style);
    // Each side is tested on its own, so a preset of 0 by 50 changes only the height. The setters
    // clamp, so a width of 40000 becomes 30000 here, whereas LoadConfiguration would turn it into
    // the default.
    if (quick->m_size.cx > 0) SetWidth(quick->m_size.cx);
    if (quick->m_size.cy > 0) SetHeight(quick->m_size.cy);
}

void CQuickLassoMt::SetStyle(int style)
{
    m_rectangleStyle = style;
    // The ellipse has no rows or columns, so it keeps its last style: with the ellipse at fixed
    // aspect, choosing rows gives 3 for the rectangle and leaves 2 for the ellipse.
    if (style != kRows && style != kColumns) m_ellipseStyle = style;
}

void CQuickLassoMt::SaveConfiguration(std::string_view section)
{
    CStoredLassoMt::SaveConfiguration(section);
    WriteInt(section, {SelectToolStrings::Module(), SelectToolStrings::RectangleStyleValue}, m_rectangleStyle);
    WriteInt(section, {SelectToolStrings::Module(), SelectToolStrings::EllipseStyleValue}, m_ellipseStyle);
    WriteInt(section, {SettingsStrings::Module(), kIdsWidthValue}, m_size.cx);
    WriteInt(section, {SettingsStrings::Module(), kIdsHeightValue}, m_size.cy);
}

void CQuickLassoMt::LoadConfiguration(std::string_view section)
{
    CStoredLassoMt::LoadConfiguration(section);
    m_rectangleStyle = QuickLassoStyleIn(
        ReadInt(section, {SelectToolStrings::Module(), SelectToolStrings::RectangleStyleValue}, kNormal), kColumns);
    m_ellipseStyle = QuickLassoStyleIn(
        ReadInt(section, {SelectToolStrings::Module(), SelectToolStrings::EllipseStyleValue}, kNormal), kFixedAspect);
    m_size.cx = QuickLassoSizeIn(ReadInt(section, {SettingsStrings::Module(), kIdsWidthValue}, kDefaultSize));
    m_size.cy = QuickLassoSizeIn(ReadInt(section, {SettingsStrings::Module(), kIdsHeightValue}, kDefaultSize));
}

// Converts a view point to a document pixel, then clamps it if needed, then snaps it. A freely
// dragged ellipse is not clamped, so the corner of its bounding box may lie outside the image
// while the curve still crosses it. Without an active view there is no snapping.
CPoint CQuickLassoMt::PlacedPoint(CPoint viewPoint) const
{
    CPoint point = ToDocPixel(viewPoint);
    if (m_shape != kEllipse || GetStyle() == kFixedSize || GetStyle() == kRows || GetStyle() == kColumns)
        ClampToImage(point);
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().SnapPoint(point, false);
    return point;
}

void CQuickLassoMt::OnBeginTrack()
{
    if (GetMode() != kModeShape) return CLassoMt::OnBeginTrack();
    CPoint start = ToDocPixel(GetStartPoint());
    if (m_shape != kEllipse) ClampToImage(start);
    const CTavrinView* view = GetActiveView();
    if (view) view->GetConstrainMan().SnapPoint(start, false);
    // Start and end begin equal, which makes the rectangle empty. If no Track call enlarges it,
    // EndTrack sees a plain click and deselects.
    m_start = m_end = start;
    m_shapeRect = CRect(start, start);
    if (view) {
        const bool aspect = GetStyle() == kFixedAspect;
        // The width and height serve as a ratio here, and only for fixed aspect; the other styles
        // pass 0 by 0.
        view->GetConstrainMan().SetAspectConstraint(start, aspect ? m_size.cx : 0, aspect ? m_size.cy : 0);
    }
}

void CQuickLassoMt::Track(UINT flags)
{
    if (GetMode() != kModeShape) return CLassoMt::Track(flags);
    RefreshCursorAndPrompt();
    const int style = GetStyle();
    if (style == kNormal || style == kFixedAspect) {
        m_end = PlacedPoint(GetCurrentPoint());
        // The constraint comes after clamping and snapping, so it has the last word on the end
        // point.
        if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ConstrainAspect(m_end, flags);
        m_shapeRect = CRect(m_start, m_end);
        // Dragging up or left gives reversed edges: from (50, 40) to (10, 20) the rectangle
        // becomes 10, 20, 50, 40. m_start itself stays where the drag began.
        m_shapeRect.NormalizeRect();
        return;
    }
    // With a fixed size, rows or columns the pointer carries the top left corner instead of
    // stretching the shape. At (40, 30) with a size of 100 by 100 the rectangle is 40, 30, 140,
    // 130.
    m_start = PlacedPoint(GetCurrentPoint());
    m_shapeRect = CRect(m_start, m_size);
}

void CQuickLassoMt::EndTrack(UINT flags)
{
    if (GetMode() != kModeShape) return CLassoMt::EndTrack(flags);
    const SelectionToolCommands& make = GetSelectionToolCommands();
    const int style = GetStyle();
    const DWORD mode = DWORD(GetCombineMode());
    if (style < 0) return;
    // A rectangle with either side zero counts as empty, so a purely horizontal drag in the normal
    // style deselects as well.
    if (m_shapeRect.IsRectEmpty()) {
        if (make.deselect) RunSelectionToolCommand(make.deselect());
    } else if (m_shape == kEllipse) {
        if (make.ellipse) RunSelectionToolCommand(make.ellipse(m_shapeRect, mode, GetAntialias(), GetFeather()));
    } else if (style == kRows || style == kColumns) {
        const bool rows = style == kRows;
        // A band needs just a thickness and a position along one axis: rows use the height and
        // m_start.y, columns the width and m_start.x. The other side of m_size plays no part.
        if (make.band)
            RunSelectionToolCommand(make.band(rows ? m_size.cy : m_size.cx, rows ? m_start.y : m_start.x, rows, mode,
                                          GetFeather()));
    } else if (make.rectangle) {
        RunSelectionToolCommand(make.rectangle(m_shapeRect, mode, GetFeather()));
    }
}

void CQuickLassoMt::OnEndTrack()
{
    if (GetMode() != kModeShape) return CLassoMt::OnEndTrack();
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CQuickLassoMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = GetActiveDocument();
    if (!IsTracking() || GetMode() == kModeDragOutline || !view || !document) return;
    CRect docRect = m_shapeRect;
    const CRect canvas = document->GetCanvasRect();
    // m_shapeRect is only m_size large, so bands are stretched over the canvas for display. On a
    // canvas 800 wide, rows at y 50 with height 20 show as 0, 50, 800, 70.
    if (m_shape != kEllipse && GetStyle() == kRows)
        docRect = CRect(canvas.left, m_start.y, canvas.right, m_start.y + m_size.cy);
    else if (m_shape != kEllipse && GetStyle() == kColumns)
        docRect = CRect(m_start.x, canvas.top, m_start.x + m_size.cx, canvas.bottom);
    const CRect rect = view->DocRectToViewRect(docRect);
    std::vector<CPoint> points;
    if (m_shape == kEllipse) {
        // Centre and radii are halved as doubles so that odd sizes are not cut off before the
        // points are rounded.
        const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
        const double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
        // Both 0 and 360 are included, giving 37 points with the last on the first. The step must
        // divide 360 for the loop to end there.
        for (int degrees = 0; degrees <= 360; degrees += kEllipseFeedbackStepDegrees) {
            const double a = degrees * std::numbers::pi / 180;
            points.emplace_back(LONG(std::lround(cx + rx * std::cos(a))), LONG(std::lround(cy + ry * std::sin(a))));
        }
    } else {
        points = {rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(), CPoint(rect.left, rect.bottom)};
    }
    DrawXorPolyline(dc, points, true);
}

bool CQuickLassoMt::GetCursor(Qt::CursorShape& cursor) { return LassoCursor(cursor); }

bool CQuickLassoMt::GetStatusText(std::string& text)
{
    if (GetMode() != kModeShape) return CLassoMt::GetStatusText(text);
    text = FormatRectPrompt(m_shapeRect);
    return true;
}

void CQuickLassoMt::InitContextControl(XTPCreateControlRequest* request)
{
    CLassoMt::InitContextControl(request);
    auto* combo = request ? dynamic_cast<CXTPControlComboBox*>(request->pControl) : nullptr;
    if (!combo || request->nID != int(ID_LASSO_STYLE)) return;
    combo->ResetContent();
    // The row index is used as the style value below, so the texts must be added in the order of
    // the Style enum. The ellipse list stops after fixed aspect.
    for (UINT text : {SelectToolStrings::StyleNormal, SelectToolStrings::StyleFixedSize, SelectToolStrings::StyleFixedAspect})
        combo->AddString(SelectToolStrings::Text(text));
    if (m_shape != kEllipse)
        for (UINT text : {SelectToolStrings::StyleRows, SelectToolStrings::StyleColumns})
            combo->AddString(SelectToolStrings::Text(text));
    SizeComboToContents(combo);
    const int style = GetStyle();
    combo->SetCurSel(style >= kFixedSize && style <= kColumns ? style : kNormal);
}

void CQuickLassoMt::FillContextToolbar()
{
    CLassoMt::FillContextToolbar();
    AddBarControls(*this, kQuickLassoControls);
}
