/*
 * Lets the user draw a parametric shape, adjust it and then turn it into a selection. The first
 * drag creates m_shape and m_shapeRect; afterwards OnHover finds the part under the pointer,
 * BeginTracking turns that hover mode into a drag mode, and Track moves, resizes or reshapes the
 * pending shape. A double click makes the selection, and Discard drops the pending state.
 * m_shapeRect is in document pixels, while handles and parameter bars are worked out in view
 * coordinates whenever they are needed.
 */
#include "src/tools/select/QuickShapeMt.h"

#include "src/tools/presets/SelectionToolPresets.h"
#include "platform/geom2d/O2DQuickShape.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/win/MulDiv.h"
#include "src/document/hints/HintCodes.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitFormat.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kIdsQuickSelectionSection = 16221;

// Ties a command to a shape type. The types do not run in step with the commands (16293 is type
// 33, 16294 is type 2), so both directions need a lookup rather than arithmetic.
struct QsShapeRow {
    UINT command;
    int type;
};

// In the order of the shape list; the list texts are strings 16770 onwards in this order.
constexpr QsShapeRow kQsShapes[] = {
    {16291, 0},  {16292, 1},  {16293, 33}, {16294, 2},  {16295, 3},  {16296, 4},  {16297, 5},
    {16298, 7},  {16299, 9},  {16300, 10}, {16301, 11}, {16302, 12}, {16303, 13}, {16304, 14},
    {16305, 15}, {16306, 16}, {16307, 17}, {16308, 18}, {16309, 19}, {16310, 20}, {16441, 21},
    {16442, 22}, {16443, 23}, {16444, 24}, {16445, 28}};

constexpr int kQsControls[] = {0, int(ID_LABEL_FEATHER), int(ID_SELSHAPE_FEATHER), int(ID_SELSHAPE_ANTIALIAS), 0,
                               int(ID_SELSHAPE_LIST), 0, int(ID_MODIFY_SELECTION)};

// The right and bottom edges are built from the left and top plus the full size, so odd sizes lose
// nothing: size 7 around x 20 spans 17 to 24.
CRect QsSquare(CPoint centre, int size)
{
    return CRect(centre.x - size / 2, centre.y - size / 2, centre.x - size / 2 + size, centre.y - size / 2 + size);
}

void QsDrawRect(CDC* dc, const CRect& rect)
{
    // The corners go round the perimeter, because the polyline joins neighbouring points; another
    // order would draw crossing lines.
    const CPoint corners[] = {rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(), CPoint(rect.left, rect.bottom)};
    DrawXorPolyline(dc, corners, true);
}

} // namespace

int CQuickShapeMt::ShapeTypeOfCommand(UINT id)
{
    for (const QsShapeRow& row : kQsShapes)
        if (row.command == id) return row.type;
    // An unknown command gives the type of the first table row, matching CommandOfShapeType, which
    // gives that row's command for an unknown type.
    return 0;
}

UINT CQuickShapeMt::CommandOfShapeType(int type)
{
    for (const QsShapeRow& row : kQsShapes)
        if (row.type == type) return row.command;
    return kQsShapes[0].command;
}

CQuickShapeMt::CQuickShapeMt(int commandId) : CBaseSelectionMt(commandId), CSelectToolSettings(kIdsQuickSelectionSection) {}

CQuickShapeMt::CQuickShapeMt() : CSelectToolSettings(0) {}

CQuickShapeMt::~CQuickShapeMt() = default;

// The combine mode is neither taken nor applied: the preset keeps the default, add.
std::unique_ptr<CToolPreset> CQuickShapeMt::CreatePreset() const
{
    auto preset = std::make_unique<CQuickShapeToolPreset>();
    preset->m_feather = m_feather;
    preset->m_antialias = m_antialias ? 1 : 0;
    preset->m_shapeIndex = m_shapeType;
    return preset;
}

void CQuickShapeMt::ApplyPreset(const CToolPreset& preset)
{
    const auto* shape = dynamic_cast<const CQuickShapeToolPreset*>(&preset);
    if (!shape) return;
    SetFeather(shape->m_feather);
    SetAntialias(shape->m_antialias != 0);
    SetShapeType(shape->m_shapeIndex);
}

void CQuickShapeMt::SaveConfiguration(std::string_view section)
{
    WriteInt(section, {SelectToolStrings::Module(), SelectToolStrings::FeatherValue}, m_feather);
    WriteBool(section, {SettingsStrings::Module(), kIdsAntialiasedValue}, m_antialias);
}

void CQuickShapeMt::LoadConfiguration(std::string_view section)
{
    SetFeather(ReadInt(section, {SelectToolStrings::Module(), SelectToolStrings::FeatherValue}, 0));
    m_antialias = ReadBool(section, {SettingsStrings::Module(), kIdsAntialiasedValue}, true);
}

// Returns the tool to having no pending shape. The handle indices use -1 for no handle, and
// clearing m_shapeView and m_shape makes OnHover fall back to the base class. m_startRect and
// m_parameterOrigin can stay, since OnBeginTrack sets them before Track reads them.
void CQuickShapeMt::Discard()
{
    m_resizeHandle = m_parameterHandle = -1;
    m_shapeRect = CRect();
    m_start = m_current = CPoint();
    m_shapeView = nullptr;
    m_shape.reset();
}

CRect CQuickShapeMt::ViewShapeRect() const
{
    const CTavrinView* view = GetActiveView();
    // Converted afresh on each call, so the handles follow the view's current mapping. Without an
    // active view the result is an empty rectangle.
    return view ? view->DocRectToViewRect(m_shapeRect) : CRect();
}

// Gives a handle of side s in view coordinates, touching the shape's rectangle from outside.
// Indices run clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1, 3, 5 and 7 are
// side middles. Track and GetCursor depend on this numbering. For a rectangle of 100, 100, 200,
// 200 and s of 8, handle 1 is 146, 92, 154, 100.
CRect CQuickShapeMt::ResizeHandle(int index, int s) const
{
    const CRect r = ViewShapeRect();
    const LONG g = s / 2, mx = (r.left + r.right) / 2 - g, my = (r.top + r.bottom) / 2 - g;
    switch (index) {
    case 0: return CRect(r.left - s, r.top - s, r.left, r.top);
    case 1: return CRect(mx, r.top - s, mx + s, r.top);
    case 2: return CRect(r.right, r.top - s, r.right + s, r.top);
    case 3: return CRect(r.right, my, r.right + s, my + s);
    case 4: return CRect(r.right, r.bottom, r.right + s, r.bottom + s);
    case 5: return CRect(mx, r.bottom, mx + s, r.bottom + s);
    case 6: return CRect(r.left - s, r.bottom, r.left, r.bottom + s);
    default: return CRect(r.left - s, my, r.left, my + s);
    }
}

// The first point stands for the parameter's minimum and the second for its maximum;
// GetParameterHandle and SetParameterFrom both rely on that order. m_shape must exist and the
// index must be valid, as neither is checked here.
std::pair<CPoint, CPoint> CQuickShapeMt::ParameterBar(int index) const
{
    const CRect r = ViewShapeRect();
    switch (m_shape->GetParam(index).GetEdge()) {
    case O2DQuickShapeEdge::Top: return {CPoint(r.left, r.top - kBarDistance), CPoint(r.right, r.top - kBarDistance)};
    case O2DQuickShapeEdge::Right: return {CPoint(r.right + kBarDistance, r.top), CPoint(r.right + kBarDistance, r.bottom)};
    case O2DQuickShapeEdge::Bottom:
        return {CPoint(r.left, r.bottom + kBarDistance), CPoint(r.right, r.bottom + kBarDistance)};
    default: return {CPoint(r.left - kBarDistance, r.top), CPoint(r.left - kBarDistance, r.bottom)};
    }
}

CPoint CQuickShapeMt::GetParameterHandle(int index) const
{
    if (!m_shape || index < 0 || index >= m_shape->GetParamCount()) return {};
    const auto [a, b] = ParameterBar(index);
    const O2DQuickShapeParam& p = m_shape->GetParam(index);
    // A parameter whose minimum equals its maximum would divide by zero, so the range is at least
    // 1. With values 0 to 100 and a bar from x 200 to 600, the value 25 puts the handle at x 300.
    const LONG range = std::max(1, p.GetMax() - p.GetMin());
    return CPoint(a.x + MulDiv(b.x - a.x, p.GetValue() - p.GetMin(), range),
                  a.y + MulDiv(b.y - a.y, p.GetValue() - p.GetMin(), range));
}

int CQuickShapeMt::HitParameter(CPoint point) const
{
    // Testing m_shape in the loop condition makes a missing shape simply a miss. Where handles
    // overlap, the lowest index wins.
    for (int i = 0; m_shape && i < m_shape->GetParamCount(); ++i)
        if (QsSquare(GetParameterHandle(i), kHitSize).PtInRect(point)) return i;
    return -1;
}

int CQuickShapeMt::HitResizeHandle(CPoint point) const
{
    for (int i = 0; i < 8; ++i)
        if (ResizeHandle(i, kHitSize).PtInRect(point)) return i;
    return -1;
}

bool CQuickShapeMt::IsInside(CPoint point) const
{
    // The inflated rectangle is a cheap first test in view coordinates that saves building a
    // region for distant points. The exact test then uses document pixels on both sides: the
    // outline comes from m_shapeRect and the point is converted. A point within the rectangle but
    // off the shape does not count as inside.
    CRect near = ViewShapeRect();
    near.InflateRect(kBarDistance, kBarDistance);
    if (!m_shape || !near.PtInRect(point)) return false;
    O2DOutline outline;
    m_shape->GetOutline(outline, m_shapeRect);
    CRegion region(8);
    return !outline.IsEmpty() && region.SetFromOutline(outline, 1, false, 1, 8) && region.PtInRegion(ToDocPixel(point));
}

// The inverse of GetParameterHandle: projects a view point onto the bar and stores the value it
// stands for.
void CQuickShapeMt::SetParameterFrom(int index, CPoint p)
{
    const auto [a, b] = ParameterBar(index);
    O2DQuickShapeParam param = m_shape->GetParam(index);
    const int m0 = param.GetMin(), m1 = param.GetMax();
    LONG value = m0;
    // The longer extent tells whether the bar is vertical or horizontal. A bar of zero length
    // lands in the first branch, where the inner test avoids dividing by zero and leaves the
    // minimum. In the other branch the horizontal extent cannot be zero.
    if (std::abs(a.y - b.y) >= std::abs(a.x - b.x)) {
        if (b.y != a.y) value = m0 + MulDiv(p.y - a.y, m1 - m0, b.y - a.y);
    } else {
        value = m0 + MulDiv(p.x - a.x, m1 - m0, b.x - a.x);
    }
    // The pointer may run past the ends of the bar: on a bar from x 200 to 600 with values 0 to
    // 100, x 700 gives 125, which is cut to 100.
    param.SetValue(std::clamp<int>(int(value), m0, m1));
    m_shape->SetParam(index, param);
}

void CQuickShapeMt::OnHover(UINT flags, CPoint point)
{
    if (!m_shapeView || !m_shape) return CBaseSelectionMt::OnHover(flags, point);
    // The shape is handled in the active view only, so a pointer over another view finds no
    // handles.
    if (GetActiveView() != GetMouseView()) return SetMode(kModeNone);
    // Both indices are kept for the drag that may follow. If several parts match, a parameter
    // handle beats a resize handle, which beats the inside of the shape.
    m_parameterHandle = HitParameter(point);
    m_resizeHandle = HitResizeHandle(point);
    if (m_parameterHandle >= 0) SetMode(kModeOverParameter);
    else if (m_resizeHandle >= 0) SetMode(kModeOverResizeHandle);
    else if (IsInside(point)) SetMode(kModeInsideShape);
    else return CBaseSelectionMt::OnHover(flags, point);
    RefreshPrompt();
}

// A press on a part of the pending shape starts the drag mode that belongs to the hover mode set
// by OnHover. Everything else is left to the base class.
void CQuickShapeMt::BeginTracking(UINT flags, CPoint point)
{
    switch (GetMode()) {
    case kModeOverResizeHandle: return BeginTrackingInMode(kModeResizeShape, flags, point);
    case kModeInsideShape: return BeginTrackingInMode(kModeMoveShape, flags, point);
    case kModeOverParameter: return BeginTrackingInMode(kModeDragParameter, flags, point);
    default: return CBaseSelectionMt::BeginTracking(flags, point);
    }
}

void CQuickShapeMt::OnBeginTrack()
{
    const CTavrinView* view = GetActiveView();
    m_start = ToDocPixel(GetStartPoint());
    // Moves and resizes are computed from this copy, so it must be taken before Track changes
    // m_shapeRect.
    m_startRect = m_shapeRect;
    m_shapeView = view;
    switch (GetMode()) {
    case kModeShape: {
        if (view) {
            // Snapping comes first so that the constraint and the rectangle below start from the
            // same snapped point.
            view->GetConstrainMan().SnapPoint(m_start, false);
            view->GetConstrainMan().SetAspectConstraint(m_start, 0, 0);
        }
        m_shape = O2DQuickShapesLibrary::Instance().CreateQuickShape(m_shapeType);
        const auto setFirst = [this](int index, auto value) {
            // Shapes have differing numbers of parameters, so a missing one is skipped.
            if (index >= m_shape->GetParamCount()) return;
            O2DQuickShapeParam param = m_shape->GetParam(index);
            param.SetValue(value(param.GetMin(), param.GetMax()));
            m_shape->SetParam(index, param);
        };
        // Type 0 starts a quarter of the way into its range, for example at 25 for a range of 0 to
        // 100.
        if (m_shapeType == 0) setFirst(0, [](int lo, int hi) { return lo + (hi - lo) / 4; });
        if (m_shapeType == 1) {
            setFirst(0, [](int lo, int hi) { return lo + (lo + hi) / 6; });
            setFirst(1, [](int lo, int hi) { return lo + (lo + hi) / 3; });
        }
        m_shapeRect = CRect(m_start, m_start);
        break;
    }
    case kModeMoveShape:
    case kModeResizeShape: break;
    // Remembering where the handle was lets it move by the pointer's offset, so it does not jump
    // when grabbed away from its centre.
    case kModeDragParameter: m_parameterOrigin = GetParameterHandle(m_parameterHandle); break;
    default: CBaseSelectionMt::OnBeginTrack();
    }
}

void CQuickShapeMt::Track(UINT flags)
{
    const CTavrinView* view = GetActiveView();
    m_current = ToDocPixel(GetCurrentPoint());
    // This is the whole distance since the press, not the step since the last call, so it must be
    // applied to m_startRect and not to the rectangle already moved.
    const CSize offset(m_current.x - m_start.x, m_current.y - m_start.y);
    switch (GetMode()) {
    case kModeShape:
        if (view) {
            view->GetConstrainMan().SnapPoint(m_current, false);
            view->GetConstrainMan().ConstrainAspect(m_current, flags);
        }
        m_shapeRect = CRect(m_start, m_current);
        break;
    case kModeMoveShape:
        m_shapeRect = m_startRect;
        if (view) view->GetConstrainMan().SnapMovedRect(m_shapeRect, offset, (flags & CConstrainMan::kShift) != 0);
        else m_shapeRect.OffsetRect(offset.cx, offset.cy);
        break;
    case kModeResizeShape: {
        m_shapeRect = m_startRect;
        const int h = m_resizeHandle;
        // Corner handles move two edges and side handles one: handle 0 sets left and top, handle 3
        // only right.
        const bool left = h == 0 || h == 6 || h == 7, top = h <= 2, right = h >= 2 && h <= 4, bottom = h >= 4 && h <= 6;
        const auto snap = [&](CConstrainMan::Edge edge) {
            if (view) view->GetConstrainMan().SnapRectEdge(m_shapeRect, edge);
        };
        // The comma keeps both actions under the condition: the edge is moved first and then
        // snapped at its new place.
        if (left) m_shapeRect.left += offset.cx, snap(CConstrainMan::Left);
        if (top) m_shapeRect.top += offset.cy, snap(CConstrainMan::Top);
        if (right) m_shapeRect.right += offset.cx, snap(CConstrainMan::Right);
        if (bottom) m_shapeRect.bottom += offset.cy, snap(CConstrainMan::Bottom);
        break;
    }
    case kModeDragParameter:
        // Works in view coordinates, unlike m_current, because the parameter bars are laid out
        // there. Without pointer movement the value is left alone, so a mere press cannot change
        // it through rounding.
        if (GetCurrentPoint() != GetStartPoint() && m_parameterHandle >= 0)
            SetParameterFrom(m_parameterHandle, CPoint(m_parameterOrigin.x + GetCurrentPoint().x - GetStartPoint().x,
                                                       m_parameterOrigin.y + GetCurrentPoint().y - GetStartPoint().y));
        break;
    default: CBaseSelectionMt::Track(flags);
    }
    // An edge dragged past its opposite turns the rectangle over: with edges at 100 and 200,
    // moving the left one by 150 gives 250 and 200, which become 200 and 250.
    m_shapeRect.NormalizeRect();
}

void CQuickShapeMt::EndTrack(UINT flags)
{
    if (GetMode() == kModeShape) {
        CRect drag;
        GetDragRect(drag);
        // A drag this small counts as a click and leaves no pending shape. Otherwise the shape
        // stays for adjustment, and the selection waits for the double click.
        if (IsTinyRect(drag)) Discard();
    }
    CBaseSelectionMt::EndTrack(flags);
}

void CQuickShapeMt::OnEndTrack()
{
    if (GetMode() != kModeShape) return CBaseSelectionMt::OnEndTrack();
    if (const CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CQuickShapeMt::OnDoubleClickAction(CPoint)
{
    HideFeedback(0);
    if (GetMode() >= 15 && GetMode() <= kModeInsideShape && m_shape) {
        const SelectionToolCommands& make = GetSelectionToolCommands();
        if (m_shapeRect.IsRectEmpty()) {
            if (make.deselect) RunSelectionToolCommand(make.deselect());
        } else if (make.quickShape) {
            RunSelectionToolCommand(make.quickShape(*m_shape, m_shapeRect, DWORD(GetCombineMode()), m_antialias, m_feather));
        }
    }
    // Must follow the command, which is built from m_shape and m_shapeRect. The shape is dropped
    // even when no command was run.
    Discard();
    ShowFeedback(0);
}

void CQuickShapeMt::CancelTracking()
{
    HideFeedback(0);
    // Read before tracking is aborted, so the decision below rests on the mode that was cancelled.
    // Cancelling a move, a parameter drag or an outline drag keeps the pending shape; other modes
    // drop it.
    const int mode = GetMode();
    if (IsTracking()) AbortTracking();
    if (mode != kModeDragOutline && mode != kModeMoveShape && mode != kModeDragParameter) Discard();
    ShowFeedback(0);
}

void CQuickShapeMt::OnDeactivate() { Discard(); }

void CQuickShapeMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseSelectionMt::OnUpdate(pSender, lHint, pHint);
    if (lHint == Hint::PixelsChanged) Discard();
}

void CQuickShapeMt::DrawFeedback(CDC* dc)
{
    const CTavrinView* view = GetActiveView();
    if (!view || !dc || !m_shape) return;
    O2DOutline outline;
    // The outline is generated directly at view size instead of being scaled from document pixels.
    m_shape->GetOutline(outline, ViewShapeRect());
    DrawXorOutline(dc, outline);
    // While the shape is first being drawn only its outline shows; bars and handles appear
    // afterwards.
    if (GetMode() == kModeShape) return;
    for (int i = 0; i < m_shape->GetParamCount(); ++i) {
        const auto [a, b] = ParameterBar(i);
        const CPoint bar[] = {a, b};
        DrawXorPolyline(dc, bar, false);
        QsDrawRect(dc, QsSquare(GetParameterHandle(i), kDrawSize));
    }
    for (int i = 0; i < 8; ++i) QsDrawRect(dc, ResizeHandle(i, kDrawSize));
}

bool CQuickShapeMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeNone:
    case kModeShape: cursor = CombineCursor(Qt::CrossCursor); break;
    case kModeOverSelection:
    case kModeDragOutline: cursor = CombineCursor(Qt::SizeAllCursor); break;
    case kModeOverResizeHandle:
    case kModeResizeShape: {
        constexpr Qt::CursorShape kBySide[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        // Opposite handles share a cursor, so the eight indices fold onto four: 0 and 4 give the
        // first diagonal, 3 and 7 the horizontal one. The lower bound keeps an index of -1 from
        // reading before the array.
        cursor = kBySide[std::max(0, m_resizeHandle) % 4];
        break;
    }
    case kModeInsideShape:
    case kModeMoveShape: cursor = Qt::SizeAllCursor; break;
    case kModeOverParameter:
    case kModeDragParameter: cursor = Qt::CrossCursor; break;
    default: cursor = Qt::ArrowCursor;
    }
    return true;
}

bool CQuickShapeMt::GetStatusText(std::string& text)
{
    const int mode = GetMode();
    // Modes are compared by number here, so reordering the mode enum changes which text appears.
    // From kModeOverParameter upwards the name stands alone; otherwise the rectangle follows it.
    if (m_shape && (mode == kModeShape || (mode >= kModeInsideShape && mode <= kModeDragParameter))) {
        text = mode >= kModeOverParameter ? m_shape->GetName() : FormatUnits("%s: ", m_shape->GetName()) + FormatRectPrompt(m_shapeRect);
        return true;
    }
    if (!CBaseSelectionMt::GetStatusText(text)) text.clear();
    return true;
}

void CQuickShapeMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    if (!request || !request->pControl) return;
    if (request->nID == int(ID_SELSHAPE_ANTIALIAS)) {
        request->pControl->SetTooltip(SelectToolStrings::Text(SelectToolStrings::SmoothEdgesTip));
        request->pControl->SetDescription(SelectToolStrings::Text(SelectToolStrings::AntialiasDescription));
    }
    auto* combo = dynamic_cast<CXTPControlComboBox*>(request->pControl);
    if (!combo || request->nID != int(ID_SELSHAPE_LIST)) return;
    combo->ResetContent();
    int selected = 0;
    for (size_t i = 0; i < std::size(kQsShapes); ++i) {
        const int row = combo->AddString(SelectToolStrings::Text(SelectToolStrings::FirstShapeName + UINT(i)));
        combo->SetItemData(row, kQsShapes[i].command);
        // Comparing commands rather than types means that a type missing from the table selects
        // the first shape, through the fallback of CommandOfShapeType.
        if (kQsShapes[i].command == CommandOfShapeType(m_shapeType)) selected = row;
    }
    SizeComboToContents(combo);
    combo->SetCurSel(selected);
}

void CQuickShapeMt::FillContextToolbar()
{
    // The combine buttons are added first so that they come before the feather, antialias and
    // shape list controls.
    for (UINT id : kSelShapeCombineButtons) AddContextControl(int(id));
    AddBarControls(*this, kQsControls);
}
