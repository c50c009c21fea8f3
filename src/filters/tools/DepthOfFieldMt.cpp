/*
 * Lets the user edit a focus shape directly on the view. The panel's shape is kept in fractions of
 * the picture, so each operation converts it to document pixels first, and a drag step converts it
 * back. Hovering stores what lies under the pointer as the tool's mode; a press then starts
 * tracking in that mode, and the mode decides which part of the shape DragStep changes. Hit tests
 * and drawing work in view pixels through the document-to-view transform, which keeps handle sizes
 * and tolerances the same at any zoom.
 */
#include "src/filters/tools/DepthOfFieldMt.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/tools/FilterToolPanel.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/filters/tools/FilterToolView.h"

#include <QGuiApplication>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kDepthNoOptionsLabel = 1138;
constexpr int kDepthPaintPixels = 0;

FocusPoint DepthMirror(FocusPoint c, FocusPoint p) { return {2 * c.x - p.x, 2 * c.y - p.y}; }
// The point at the share s.t of the way from the centre to p, or on the opposite side with sign
// -1. With the centre at 100, 100, p at 200, 100 and s.t 0.5 it gives 150, 100 or 50, 100.
FocusPoint DepthInner(const CFocusShape& s, FocusPoint p, double sign)
{
    return {s.c.x + sign * s.t * (p.x - s.c.x), s.c.y + sign * s.t * (p.y - s.c.y)};
}

FocusPoint DepthToView(FocusPoint p, const O2DLtBase& docToView)
{
    O2DDblPoint q(p.x, p.y);
    docToView.ApplyTo(q);
    return {q.x, q.y};
}

CPoint DepthWhole(FocusPoint p) { return CPoint(LONG(std::lround(p.x)), LONG(std::lround(p.y))); }

// The handle box around a point: the point rounded to whole document pixels, then mapped.
bool DepthInBox(FocusPoint handle, CPoint viewPoint, const O2DLtBase& docToView)
{
    // The box is built after the mapping, so it reaches 5 view pixels each way however far the
    // view is zoomed.
    const CPoint at = DepthWhole(DepthToView({std::round(handle.x), std::round(handle.y)}, docToView));
    const int half = CDepthOfFieldMt::kHandleBox / 2;
    return CRect(at.x - half, at.y - half, at.x + half, at.y + half).PtInRect(viewPoint);
}

// Whether the view point lies within the tolerance of the line through m perpendicular to the
// axis p-q (view pixels).
bool DepthOnPerpendicular(FocusPoint p, FocusPoint q, FocusPoint m, CPoint viewPoint)
{
    const double ax = q.x - p.x, ay = q.y - p.y, length = std::hypot(ax, ay);
    // Without an axis there is no direction to be perpendicular to, and the division below would
    // be by zero.
    if (length == 0) return false;
    // Projecting the offset from m on the axis gives the distance from the line. For an axis from
    // 0, 0 to 10, 0 and m at 10, 0, the point 13, 50 is 3 away and hits, however far along the
    // line it lies.
    const double distance = std::fabs(((viewPoint.x - m.x) * ax + (viewPoint.y - m.y) * ay) / length);
    return distance <= CDepthOfFieldMt::kLineTolerance;
}

Qt::CursorShape DepthSizeCursor(FocusPoint from, FocusPoint to)
{
    const double theta = std::atan2(std::round(to.y - from.y), std::round(to.x - from.x));
    // View y grows downwards, so the angle is turned round to run anticlockwise from the right,
    // between 0 and a full turn.
    const double phi = theta < 0 ? -theta : 2 * std::numbers::pi - theta;
    // Sectors are 45 degrees wide and centred on the cursor directions, hence the added eighth of
    // pi; opposite directions share a cursor, hence the remainder by 4. For 10 right and 10 up,
    // phi is 45 degrees, the quotient is 1.5 and sector 1 is the rising diagonal.
    const int sector = int(std::floor((phi + std::numbers::pi / 8) / (std::numbers::pi / 4))) % 4;
    const Qt::CursorShape cursors[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor};
    return cursors[sector];
}

// A black line with a white companion one pixel to the left (steep lines) or below.
void DepthTwoTone(WinPaintContext& context, CPoint from, CPoint to)
{
    context.m_colour = 0xFF000000;
    context.MoveTo(from);
    context.LineTo(to);
    // The division is of whole numbers, so it is nonzero once the line rises at least as much as
    // it runs: 10 by 10 is steep, 10 by 9 is not. Equal x is tested first to avoid dividing by
    // zero.
    const bool steep = from.x == to.x || (to.y - from.y) / (to.x - from.x) != 0;
    const CSize shift = steep ? CSize(-1, 0) : CSize(0, 1);
    context.m_colour = 0xFFFFFFFF;
    context.MoveTo(from + shift);
    context.LineTo(to + shift);
}

// A closed ellipse with centre c and semi-axes along a and b (view pixels) as a polyline.
void DepthEllipse(WinPaintContext& context, FocusPoint c, FocusPoint a, FocusPoint b, DWORD colour)
{
    constexpr int kSteps = 96;
    context.m_colour = colour;
    // Step 96 comes back to the angle of step 0 and closes the outline.
    for (int i = 0; i <= kSteps; ++i) {
        const double angle = 2 * std::numbers::pi * i / kSteps, u = std::cos(angle), v = std::sin(angle);
        // Both semi-axes are full vectors from the centre, so a turned ellipse needs no separate
        // rotation.
        const CPoint p = DepthWhole({c.x + u * (a.x - c.x) + v * (b.x - c.x), c.y + u * (a.y - c.y) + v * (b.y - c.y)});
        if (i == 0) context.MoveTo(p);
        else context.LineTo(p);
    }
}

} // namespace

CDepthOfFieldMt::CDepthOfFieldMt(int commandId) : CBaseMt(commandId) {}

// Panel and shape are taken together or not at all, so a null for either leaves the tool unbound.
// The shape is not owned and is written during drags; it must outlive the binding.
void CDepthOfFieldMt::Bind(IFilterToolPanel* panel, CFocusShape* shape)
{
    m_panel = panel && shape ? panel : nullptr;
    m_shape = panel && shape ? shape : nullptr;
    RedrawActiveView();
}

void CDepthOfFieldMt::Unbind()
{
    m_panel = nullptr;
    m_shape = nullptr;
    // The mode is dropped with the binding, so a handle found earlier is not left as the target of
    // the next press.
    SetMode(kModeNone);
    RedrawActiveView();
}

CFocusShape CDepthOfFieldMt::ToPixels(const CFocusShape& f, CSize picture)
{
    CFocusShape p = f;
    // Only the points scale; the type and s.t are copied as they are. For a picture 600 wide, x
    // 0.5 becomes 300.
    for (FocusPoint* point : {&p.c, &p.a, &p.b}) point->x *= picture.cx, point->y *= picture.cy;
    return p;
}

CFocusShape CDepthOfFieldMt::ToFractions(const CFocusShape& p, CSize picture)
{
    CFocusShape f = p;
    for (FocusPoint* point : {&f.c, &f.a, &f.b})
        point->x /= std::max<LONG>(picture.cx, 1), point->y /= std::max<LONG>(picture.cy, 1);
    return f;
}

// Earlier tests win where targets overlap, so the order is part of the behaviour: handles come
// before the lines that run through them.
int CDepthOfFieldMt::HitTest(const CFocusShape& s, CPoint viewPoint, const O2DLtBase& docToView)
{
    const FocusPoint mirrorA = DepthMirror(s.c, s.a), mirrorB = DepthMirror(s.c, s.b);
    const auto box = [&](FocusPoint handle) { return DepthInBox(handle, viewPoint, docToView); };
    // Lines and the ring are tested from points rounded to whole view pixels.
    const auto view = [&](FocusPoint p) {
        const CPoint whole = DepthWhole(DepthToView(p, docToView));
        return FocusPoint{double(whole.x), double(whole.y)};
    };
    switch (s.type) {
    case CFocusShape::Linear:
        if (box(s.c)) return kModeCentre;
        if (box(s.a)) return kModeA;
        if (DepthOnPerpendicular(view(s.c), view(s.a), view(s.c), viewPoint)) return kModeLine;
        if (DepthOnPerpendicular(view(s.c), view(s.a), view(s.a), viewPoint)) return kModeMirrorLine;
        return kModeNone;
    case CFocusShape::Radial: {
        if (box(s.c)) return kModeCentre;
        if (box(s.a)) return kModeA;
        const FocusPoint c = view(s.c), a = view(s.a);
        const double m = std::hypot(a.x - c.x, a.y - c.y), d = std::hypot(viewPoint.x - c.x, viewPoint.y - c.y);
        // The ring is a band around the radius with both ends excluded: for a radius of 50,
        // distances above 46 and below 54 hit.
        return m - kLineTolerance < d && d < m + kLineTolerance ? kModeRing : kModeNone;
    }
    case CFocusShape::TiltShift: {
        if (box(s.c)) return kModeCentre;
        if (box(s.a)) return kModeA;
        if (box(mirrorA)) return kModeB;
        const FocusPoint a = view(s.a), a2 = view(mirrorA);
        // The order must match the modes from kModeLine to kModeInnerMirrorLine, since the index
        // is added to kModeLine. Where an inner line meets an outer one, the outer one is found
        // first.
        const FocusPoint lines[] = {a, a2, view(DepthInner(s, s.a, 1)), view(DepthInner(s, s.a, -1))};
        for (int i = 0; i < 4; ++i)
            if (DepthOnPerpendicular(a, a2, lines[i], viewPoint)) return kModeLine + i;
        return kModeNone;
    }
    case CFocusShape::Elliptical: {
        // Handles and modes are parallel lists and must be changed together. Inner handles come
        // before outer ones and the centre comes last, so on a very small ellipse the centre
        // yields to the others.
        const FocusPoint handles[] = {DepthInner(s, s.a, 1), DepthInner(s, s.b, 1), DepthInner(s, s.a, -1),
                                      DepthInner(s, s.b, -1), s.a, s.b, mirrorA, mirrorB, s.c};
        const int modes[] = {kModeInnerA, kModeInnerB, kModeInnerMirrorA, kModeInnerMirrorB, kModeA,
                             kModeB,      kModeMirrorA, kModeMirrorB,     kModeCentre};
        for (int i = 0; i < 9; ++i)
            if (box(handles[i])) return modes[i];
        return kModeNone;
    }
    default: return kModeNone;
    }
}

// Handle moves are worked out from the start shape plus the whole distance since the press, not
// from the previous step, so repeated steps do not add up. A mode that the shape's type does not
// handle leaves the shape as it was.
void CDepthOfFieldMt::DragStep(CFocusShape& s, const CFocusShape& start, int mode, CPoint press, CPoint current,
                               FocusKeys keys)
{
    const double dx = current.x - press.x, dy = current.y - press.y;
    const FocusPoint p{double(current.x), double(current.y)};
    const auto moved = [&](FocusPoint q) { return FocusPoint{q.x + dx, q.y + dy}; };
    switch (s.type) {
    case CFocusShape::Linear:
        // Only the centre moves and the other point stays, so this drag also changes the direction
        // and length of the axis.
        if (mode == kModeCentre) s.c = moved(start.c);
        else if (mode == kModeA) s.a = moved(start.a);
        else if (mode == kModeLine || mode == kModeMirrorLine) FocusRules::DragLinearLine(s, start, p, mode == kModeMirrorLine);
        break;
    case CFocusShape::Radial:
        // Centre and edge point move by the same amount, which keeps the radius.
        if (mode == kModeCentre) s.c = moved(start.c), s.a = moved(start.a);
        else if (mode == kModeRing) FocusRules::DragRing(s, p);
        break;
    case CFocusShape::TiltShift:
        if (mode == kModeCentre) s.c = moved(start.c), s.a = moved(start.a);
        else if (mode == kModeA) s.a = moved(start.a);
        else if (mode == kModeB) s.a = {start.a.x - dx, start.a.y - dy};
        else if (mode == kModeLine || mode == kModeMirrorLine)
            FocusRules::DragTiltShiftOuter(s, start, p, mode == kModeMirrorLine);
        else if (mode == kModeInnerLine || mode == kModeInnerMirrorLine)
            FocusRules::DragTiltShiftInner(s, start, p, mode == kModeInnerMirrorLine);
        break;
    case CFocusShape::Elliptical:
        if (mode == kModeCentre) s.c = moved(start.c), s.a = moved(start.a), s.b = moved(start.b);
        else if (mode >= kModeA && mode <= kModeMirrorB)
            FocusRules::DragEllipseAxis(s, start, current, mode == kModeB || mode == kModeMirrorB,
                                        mode >= kModeMirrorA, keys);
        else if (mode >= kModeInnerA && mode <= kModeInnerMirrorB)
            FocusRules::DragInnerEllipse(s, start, current, mode == kModeInnerB || mode == kModeInnerMirrorB,
                                         mode >= kModeInnerMirrorA);
        break;
    default: break;
    }
}

void CDepthOfFieldMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const int mode = document && IsBound()
                         ? HitTest(ToPixels(*m_shape, document->GetSize()), point, view->GetDocToViewTransform())
                         : kModeNone;
    // The mode is set on each hover, also to none, since BeginTracking and GetCursor rely on it
    // instead of testing again.
    SetMode(mode);
    CBaseMt::OnHover(flags, point);
}

void CDepthOfFieldMt::BeginTracking(UINT flags, CPoint point)
{
    // The press takes the target the last hover found; with none, the base class handles it.
    if (GetMode() != kModeNone) BeginTrackingInMode(GetMode(), flags, point);
    else CBaseMt::BeginTracking(flags, point);
}

void CDepthOfFieldMt::OnBeginTrack()
{
    const CTavrinDoc* document = GetActiveDocument();
    // This copy stays fixed through the drag, as the reference DragStep measures from.
    if (document && IsBound()) m_start = ToPixels(*m_shape, document->GetSize());
}

void CDepthOfFieldMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    if (!document || !IsBound() || GetMode() < kModeCentre || GetMode() > kModeRing) return CBaseMt::Track(flags);
    // The keys are read at each step, so pressing or releasing one during a drag takes effect at
    // the next step.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    const FocusKeys keys{held.testFlag(Qt::ControlModifier), held.testFlag(Qt::ShiftModifier),
                         held.testFlag(Qt::AltModifier)};
    // The working shape starts from the current one because DragStep overwrites only the parts its
    // mode concerns.
    CFocusShape shape = ToPixels(*m_shape, document->GetSize());
    DragStep(shape, m_start, GetMode(), ActiveViewDocPixel(GetStartPoint()), ActiveViewDocPixel(GetCurrentPoint()), keys);
    *m_shape = ToFractions(shape, document->GetSize());
    view->InvalidateAll();
}

void CDepthOfFieldMt::EndTrack(UINT flags)
{
    if (GetMode() < kModeCentre || GetMode() > kModeRing) CBaseMt::EndTrack(flags);
    RedrawActiveView();
    // Track only redraws the overlay; the preview is requested here, once the drag is over.
    if (IsBound()) m_panel->RequestPreview();
}

void CDepthOfFieldMt::OnDeactivate()
{
    RedrawActiveView();
}

bool CDepthOfFieldMt::GetCursor(Qt::CursorShape& cursor)
{
    const int mode = GetMode();
    cursor = Qt::CrossCursor;
    if (mode >= kModeCentre && mode <= kModeInnerMirrorB) cursor = Qt::SizeAllCursor;
    const CTavrinDoc* document = GetActiveDocument();
    // Handles are done at this point; only the lines and the ring go on, as their cursor depends
    // on a direction.
    if (!document || !IsBound() || mode < kModeLine || mode > kModeRing) return true;
    const CFocusShape s = ToPixels(*m_shape, document->GetSize());
    if (mode == kModeRing) {
        // A ring can be gripped at any angle, so the direction comes from the pointer and not from
        // s.a.
        const CPoint at = ActiveViewDocPixel(GetCurrentPoint());
        cursor = DepthSizeCursor(s.c, {double(at.x), double(at.y)});
    } else {
        // The lines are perpendicular to the axis and are dragged along it, so the cursor follows
        // the axis.
        cursor = DepthSizeCursor(s.c, s.a);
    }
    return true;
}

bool CDepthOfFieldMt::GetStatusText(std::string& text)
{
    const int mode = GetMode();
    if (mode == kModeCentre) text = "|Drag| to move ellipse";
    else if (mode >= kModeA && mode <= kModeMirrorB)
        text = "|Drag| to resize the blurred region. Hold |Ctrl| to preserve aspect ratio, |Shift| to make cicular, "
               "|Alt| to resize both regions";
    else if (mode >= kModeInnerA && mode <= kModeInnerMirrorB) text = "|Drag| to resize the in-focus region.";
    else text = "Depth Tool";
    return true;
}

void CDepthOfFieldMt::FillContextToolbar() { AddContextControl(kDepthNoOptionsLabel); }

void CDepthOfFieldMt::RenderOverlay(CLayer& tile, const O2DLtBase& docToView)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    WinPaintContext* context = tile.GetPaintContext();
    if (!document || !context || !IsBound()) return;
    const CFocusShape s = ToPixels(*m_shape, document->GetSize());
    const CSize size = document->GetSize();
    CPoint corners[] = {CPoint(0, 0), CPoint(size.cx, size.cy)};
    // The picture's corners are mapped to the view because the perpendiculars are clipped there,
    // in view pixels.
    for (CPoint& corner : corners) docToView.ApplyTo(corner);
    const CRect picture(corners[0], corners[1]);
    const auto v = [&](FocusPoint p) { return DepthToView(p, docToView); };
    // Pixel mode and colour belong to the tile's context and are put back at the end; a return
    // added between would leave them changed.
    const int pixelMode = context->SetPixelMode(kDepthPaintPixels);
    const DWORD colour = context->m_colour;
    const auto perpendiculars = [&](FocusPoint from, FocusPoint to, std::initializer_list<FocusPoint> through) {
        for (const FocusPoint m : through) {
            const auto [a, b] = FocusRules::ClipPerpendicular(v(from), v(to), v(m), picture);
            DepthTwoTone(*context, a, b);
        }
    };
    switch (s.type) {
    case CFocusShape::Linear: perpendiculars(s.c, s.a, {s.c, s.a}); break;
    case CFocusShape::TiltShift:
        // These are the same four lines that HitTest looks for, so what is drawn is what can be
        // gripped.
        perpendiculars(s.a, DepthMirror(s.c, s.a),
                       {s.a, DepthMirror(s.c, s.a), DepthInner(s, s.a, 1), DepthInner(s, s.a, -1)});
        break;
    case CFocusShape::Radial: {
        const FocusPoint c = v(s.c), a = v(s.a);
        // The radius is rounded to whole pixels so that the white ring lies one pixel outside the
        // black one: 49.6 gives 50 and 51.
        const double r = std::floor(std::hypot(a.x - c.x, a.y - c.y) + 0.5);
        DepthEllipse(*context, c, {c.x + r, c.y}, {c.x, c.y + r}, 0xFF000000);
        DepthEllipse(*context, c, {c.x + r + 1, c.y}, {c.x, c.y + r + 1}, 0xFFFFFFFF);
        break;
    }
    case CFocusShape::Elliptical:
        for (const double scale : {1.0, s.t}) {
            const FocusPoint a = v(DepthInner(s, s.a, scale)), b = v(DepthInner(s, s.b, scale));
            DepthEllipse(*context, v(s.c), a, b, 0xFFFFFFFF);
            DepthEllipse(*context, v(s.c), {a.x + 1, a.y}, {b.x + 1, b.y}, 0xFF000000);
        }
        break;
    default: break;
    }
    context->m_colour = colour;
    context->SetPixelMode(pixelMode);
}
