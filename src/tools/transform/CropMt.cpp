/*
 * Keeps one crop rectangle in document coordinates and turns mouse, keyboard and toolbar input
 * into changes to it. OnHover works out the mode and handle under the mouse, BeginTracking turns
 * that mode into a new, moving or resizing drag, and OnBeginTrack records the start state from
 * which Track recomputes the rectangle at each mouse move. RenderOverlay draws the result, and
 * ApplyCrop hands it to the crop command. The rectangle belongs to the view in m_cropView;
 * ResetCrop clears both together and is the common exit after applying, cancelling, deactivating
 * or switching views.
 */
#include "src/tools/transform/CropMt.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/view/MouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/tools/presets/OtherToolPresets.h"
#include "platform/ui/bars/XTPControlWidgets.h"
#include "src/tools/transform/CropCt.h"
#include "src/tools/transform/TransformToolCommands.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitTable.h"
#include "src/view/constrain/ConstrainMan.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Half sizes in view pixels. The hit box reaches one pixel further on each side than the drawn
// box: 2 * 4 + 1 = 9 pixels against 2 * 3 + 1 = 7.
constexpr int kCropHitHalf = 4;
constexpr int kCropDrawHalf = 3;
constexpr int kCropBlendPixels = 0;
constexpr int kCropXorPixels = 2;

CRect CropViewRect(const CTavrinView& view, const CRect& rect)
{
    return view.GetObjectToViewTransform(nullptr).ApplyToMaxRect(rect);
}

// Right and bottom are exclusive edges, so a rectangle that ends exactly at the canvas width or
// height still counts as inside.
bool CropOutsideCanvas(const CRect& rect, CSize canvas)
{
    return rect.left < 0 || rect.top < 0 || rect.right > canvas.cx || rect.bottom > canvas.cy;
}

} // namespace

// The order runs row by row, skipping the middle: 0 1 2 on top, 3 and 4 at the sides, 5 6 7 below.
// HitTestHandle, ResizeByHandle, OnBeginTrack and GetCursor rely on these numbers, so a change
// here must be made there too. Midpoints use integer division: edges 0 and 101 give 50.
void CropHandleCentres(const CRect& r, CPoint (&c)[8])
{
    const LONG midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    c[0] = CPoint(r.left, r.top);
    c[1] = CPoint(midX, r.top);
    c[2] = CPoint(r.right, r.top);
    c[3] = CPoint(r.left, midY);
    c[4] = CPoint(r.right, midY);
    c[5] = CPoint(r.left, r.bottom);
    c[6] = CPoint(midX, r.bottom);
    c[7] = CPoint(r.right, r.bottom);
}

CCropMt::CCropMt(int commandId) : CBaseMt(commandId)
{
    // Command id 0 marks an instance that stays out of the preferences. The destructor makes the
    // same test, so that only a registered tool is removed.
    if (commandId != 0) GetPreferences().AddConfigurable(this, 0);
}

CCropMt::~CCropMt()
{
    if (GetCommandId() != 0) GetPreferences().RemoveConfigurable(this);
}

std::string CCropMt::GetDefaultKey() const { return "Preferences\\Crop"; }

// The fixed size and unit are not written here; they travel only in presets.
void CCropMt::SaveConfiguration(std::string_view section)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    registry->Set(section, "Opacity", DWORD(m_shadingOpacity));
    registry->Set(section, "Colour", DWORD(m_shadingColour));
    registry->SetBool(section, "Shade Cropped Area", m_shade);
    registry->SetBool(section, "Draw Thirds", m_thirds);
    registry->SetBool(section, "Destructive Crop", m_destructive);
}

void CCropMt::LoadConfiguration(std::string_view section)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return;
    // The stored value may lie outside the range, so it is clamped as in SetShadingOpacity.
    // RenderOverlay scales it to 0 to 255 without a further check.
    m_shadingOpacity = std::clamp(registry->GetInt(section, "Opacity", 50), 0, 100);
    m_shadingColour = COLORREF(registry->GetInt(section, "Colour", 0));
    m_shade = registry->GetBool(section, "Shade Cropped Area", true);
    m_thirds = registry->GetBool(section, "Draw Thirds", false);
    m_destructive = registry->GetBool(section, "Destructive Crop", false);
}

// A size of 0 by 0 means unconstrained. The rectangle on screen is left as it is: the ratio is
// read at the start of the next drag, and the size itself in ApplyCrop.
void CCropMt::SetFixedSize(double width, double height)
{
    m_fixedWidth = width;
    m_fixedHeight = height;
}

void CCropMt::SetShade(bool on)
{
    m_shade = on;
    InvalidateCropView();
}

void CCropMt::SetShadingColour(COLORREF colour)
{
    m_shadingColour = colour;
    InvalidateCropView();
}

void CCropMt::SetShadingOpacity(int percent)
{
    m_shadingOpacity = std::clamp(percent, 0, 100);
    InvalidateCropView();
}

void CCropMt::SetThirdsGrid(bool on)
{
    m_thirds = on;
    InvalidateCropView();
}

// The tool has no style of its own: the preset keeps its default and applying leaves it.
std::unique_ptr<CToolPreset> CCropMt::CreatePreset() const
{
    // The destructive flag is not part of the preset, so ApplyPreset leaves the tool's current
    // choice alone.
    auto preset = std::make_unique<CCropToolPreset>();
    preset->m_shadeCroppedArea = m_shade ? 1 : 0;
    preset->m_colour = m_shadingColour;
    preset->m_opacity = m_shadingOpacity;
    preset->m_width = m_fixedWidth;
    preset->m_height = m_fixedHeight;
    preset->m_drawThirds = m_thirds ? 1 : 0;
    preset->m_units = static_cast<unsigned long>(m_unit);
    return preset;
}

void CCropMt::ApplyPreset(const CToolPreset& preset)
{
    // A preset of another tool's type is ignored. The values go through the setters, which clamp
    // the opacity and repaint the view.
    const auto* crop = dynamic_cast<const CCropToolPreset*>(&preset);
    if (!crop) return;
    SetShade(crop->m_shadeCroppedArea != 0);
    SetShadingColour(COLORREF(crop->m_colour));
    SetShadingOpacity(crop->m_opacity);
    SetFixedSize(crop->m_width, crop->m_height);
    SetThirdsGrid(crop->m_drawThirds != 0);
    SetUnit(int(crop->m_units));
}

void CCropMt::InvalidateCropView() const
{
    if (CTavrinView* view = GetActiveView()) view->InvalidateAll();
}

// Returns the tool to its idle state. It can be called at any time, also when there is no
// rectangle.
void CCropMt::ResetCrop()
{
    // The crop view may have been closed since; only the active view is touched.
    if (m_cropView && m_cropView == GetActiveView()) {
        // Undoes what Track switches on when the rectangle leaves the canvas.
        m_cropView->SetShowLayersExtent(false);
        m_cropView->InvalidateAll();
    }
    m_handle = -1;
    m_crop = m_startRect = CRect();
    m_anchor = m_dragPoint = CPoint();
    // With no crop view, OnHover reports no handle or inside hit until a drag or a view activation
    // sets one again.
    m_cropView = nullptr;
    SetMode(kModeNone);
}

// The command comes from a replaceable function in the command table, which may be unset or return
// nothing; then the document is not changed. The rectangle is removed in either case, and only at
// the end, because the command is built from it.
void CCropMt::ApplyCrop()
{
    CTavrinDoc* document = GetActiveDocument();
    const TransformToolCommands& commands = GetTransformToolCommands();
    if (document && commands.crop && !m_crop.IsRectEmpty()) {
        Kernel::CPtr<CCmd> command = commands.crop(m_crop, m_fixedWidth, m_fixedHeight, m_unit, m_destructive);
        if (command) {
            command->SetDocument(document);
            CmdSession session(document);
            session.Execute(command);
        }
    }
    ResetCrop();
}

void CCropMt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseMt::OnUpdate(pSender, lHint, pHint);
    // Only these two hints discard the rectangle; it survives the others.
    if (lHint == 2 || lHint == 56) ResetCrop();
}

void CCropMt::OnViewActivate(bool activate, IToolView* view)
{
    CBaseMt::OnViewActivate(activate, view);
    if (!activate) return;
    CTavrinView* active = GetActiveView();
    // The rectangle is tied to one view, so activating a different one drops it, while coming back
    // to the same view keeps it. ResetCrop clears m_cropView, so the new view has to be stored
    // after the call.
    if (active != m_cropView) {
        ResetCrop();
        m_cropView = active;
    }
}

// The test is made in view pixels, so the handles are equally easy to grab at every zoom. A centre
// at x = 100 accepts 96 to 104. On a small rectangle the boxes overlap and the lowest index wins.
int CCropMt::HitTestHandle(const CTavrinView& view, CPoint point) const
{
    CPoint centres[8];
    CropHandleCentres(CropViewRect(view, m_crop), centres);
    for (int i = 0; i < 8; ++i)
        if (std::abs(point.x - centres[i].x) <= kCropHitHalf && std::abs(point.y - centres[i].y) <= kCropHitHalf) return i;
    return -1;
}

bool CCropMt::PointInRect(const CTavrinView& view, CPoint point) const
{
    return CropViewRect(view, m_crop).PtInRect(point);
}

void CCropMt::OnHover(UINT flags, CPoint point)
{
    CBaseMt::OnHover(flags, point);
    CTavrinView* view = GetActiveView();
    // Handles count only when the mouse is over the active view and there is a rectangle to grab.
    if (!m_cropView || !view || view != GetMouseView() || m_crop.IsRectEmpty()) {
        SetMode(kModeNone);
        return;
    }
    // Handles are tested before the inside because their boxes reach into the rectangle. The index
    // is kept for the resize that may follow and for the cursor.
    m_handle = HitTestHandle(*view, point);
    if (m_handle >= 0) SetMode(kModeOverHandle);
    else SetMode(PointInRect(*view, point) ? kModeInside : kModeNone);
}

// Relies on the mode left by the last OnHover: a press on a handle resizes, one inside moves, and
// one elsewhere starts a new rectangle.
void CCropMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() == kModeOverHandle) BeginTrackingInMode(kModeResizing, flags, point);
    else if (GetMode() == kModeInside) BeginTrackingInMode(kModeMoving, flags, point);
    else BeginTrackingInMode(kModeNewRect, flags, point);
}

void CCropMt::OnBeginTrack()
{
    CTavrinView* view = GetActiveView();
    if (!view || !view->GetDocument()) {
        EndTrackingNow();
        return;
    }
    m_anchor = view->ViewToDoc(GetStartPoint());
    // The constraint takes whole numbers, so the ratio is passed in hundredths: 4.5 x 6 becomes
    // 450 and 600, and an unconstrained size becomes 0 and 0.
    const int ratioWidth = int(std::lround(m_fixedWidth * 100)), ratioHeight = int(std::lround(m_fixedHeight * 100));
    CPoint origin = m_anchor;
    if (GetMode() == kModeResizing) {
        // The aspect is measured from the corner opposite the dragged one, which must stay put.
        // Handle 7 uses the top left through the default; so do the edge handles, but
        // ResizeByHandle does not constrain those.
        switch (m_handle) {
        case 0: origin = CPoint(m_crop.right, m_crop.bottom); break;
        case 2: origin = CPoint(m_crop.left, m_crop.bottom); break;
        case 5: origin = CPoint(m_crop.right, m_crop.top); break;
        default: origin = m_crop.TopLeft(); break;
        }
    } else {
        // A new rectangle must start on the image, and its first corner snaps like the later ones.
        // A resize keeps the raw press point instead, so that its offset starts at zero.
        ClampToImage(m_anchor, true);
        view->GetConstrainMan().SnapPoint(m_anchor, false);
        origin = m_anchor;
    }
    view->GetConstrainMan().SetAspectConstraint(origin, ratioWidth, ratioHeight);
    // Moves and resizes are computed from this copy and the total offset, so rounding and snapping
    // do not add up over a long drag.
    m_startRect = m_crop;
    m_cropView = view;
}

// Each handle moves one or two edges of the start rectangle. An edge may be dragged past its
// opposite; Track puts the result in order afterwards, and the next call starts from m_startRect
// again, so the handle keeps its meaning throughout the drag.
void CCropMt::ResizeByHandle(const CTavrinView& view, CSize offset, UINT flags)
{
    const CConstrainMan& constrain = view.GetConstrainMan();
    CRect r = m_startRect;
    const bool left = m_handle == 0 || m_handle == 3 || m_handle == 5;
    const bool right = m_handle == 2 || m_handle == 4 || m_handle == 7;
    // Handles 0 to 2 lie on the top edge and 5 to 7 on the bottom one. The side handles 3 and 4
    // fall in neither group and so change only the width.
    const bool top = m_handle <= 2;
    const bool bottom = m_handle >= 5;
    if (left) {
        r.left += offset.cx;
        constrain.SnapRectEdge(r, CConstrainMan::Left);
    }
    if (right) {
        r.right += offset.cx;
        constrain.SnapRectEdge(r, CConstrainMan::Right);
    }
    if (top) {
        r.top += offset.cy;
        constrain.SnapRectEdge(r, CConstrainMan::Top);
    }
    if (bottom) {
        r.bottom += offset.cy;
        constrain.SnapRectEdge(r, CConstrainMan::Bottom);
    }
    // Corner handles keep the aspect; the corner is the point the constraint moves.
    if (m_handle == 0 || m_handle == 2 || m_handle == 5 || m_handle == 7) {
        // References to the two edges that meet at the dragged corner, so the constrained point
        // can be written straight back. For handle 5 they are left and bottom.
        LONG& x = left ? r.left : r.right;
        LONG& y = top ? r.top : r.bottom;
        CPoint corner(x, y);
        // Runs after the edges have snapped, so the ratio has the last word over the snapping.
        constrain.ConstrainAspect(corner, flags);
        x = corner.x;
        y = corner.y;
    }
    m_crop = r;
}

void CCropMt::Track(UINT flags)
{
    CTavrinView* view = GetActiveView();
    if (!view) return;
    m_dragPoint = view->ViewToDoc(GetCurrentPoint());
    // The total movement since the press, not since the previous call.
    const CSize offset(m_dragPoint.x - m_anchor.x, m_dragPoint.y - m_anchor.y);
    switch (GetMode()) {
    case kModeNewRect: {
        CPoint p = m_dragPoint;
        // The order matters: the point is brought onto the image, then snapped, and the aspect is
        // applied last so that neither earlier step can disturb the ratio.
        ClampToImage(p, true);
        view->GetConstrainMan().SnapPoint(p, false);
        view->GetConstrainMan().ConstrainAspect(p, flags);
        m_dragPoint = p;
        m_crop = CRect(m_anchor, p);
        break;
    }
    case kModeMoving:
        // Starts again from the rectangle at the press, because the offset already covers the
        // whole drag.
        m_crop = m_startRect;
        view->GetConstrainMan().SnapMovedRect(m_crop, offset, (flags & MK_SHIFT) != 0);
        break;
    case kModeResizing: ResizeByHandle(*view, offset, flags); break;
    default: return;
    }
    // Dragging up or left, or pulling an edge across its opposite, swaps the edges. The canvas
    // test here, the size test in EndTrack and the drawing need them in order.
    m_crop.NormalizeRect();
    // Once the rectangle goes past the canvas, the view also shows the layers beyond it. This is
    // not switched back when the rectangle returns; ResetCrop does that.
    if (const CTavrinDoc* document = view->GetDocument(); document && CropOutsideCanvas(m_crop, document->GetSize()))
        view->SetShowLayersExtent(true);
    view->InvalidateAll();
}

void CCropMt::EndTrack(UINT)
{
    // A rectangle without width or height has no area to crop to, so it is removed rather than
    // left as a line.
    if (m_crop.Width() == 0 || m_crop.Height() == 0) ResetCrop();
}

void CCropMt::OnEndTrack()
{
    // Ends the aspect constraint set in OnBeginTrack, so that it does not carry over into the next
    // drag.
    if (CTavrinView* view = GetActiveView()) view->GetConstrainMan().ResetState();
}

void CCropMt::OnDoubleClickAction(CPoint)
{
    if (GetMode() == kModeInside) ApplyCrop();
}

void CCropMt::CancelTracking()
{
    HideFeedback(0);
    // The mode is read before the base class ends the drag, since the choice below depends on what
    // was going on. Only a move or resize keeps the rectangle; in other modes, also when the mouse
    // merely rests inside, it is removed.
    const int mode = GetMode();
    if (IsTracking()) CBaseMt::CancelTracking();
    if (mode != kModeMoving && mode != kModeResizing) ResetCrop();
    SetMode(kModeNone);
    ShowFeedback(0);
}

bool CCropMt::OnKeyDown(UINT key, UINT repeat, UINT keyFlags)
{
    // The four arrow key codes are consecutive (left, up, right, down), so one range test covers
    // them. They are consumed even when there is no rectangle to move.
    if (key >= UINT(VK_LEFT) && key <= UINT(VK_DOWN)) {
        Nudge(key, repeat);
        return true;
    }
    return CBaseMt::OnKeyDown(key, repeat, keyFlags);
}

void CCropMt::Nudge(UINT key, UINT repeat)
{
    if (m_crop.IsRectEmpty()) return;
    // One document pixel for each repeat; a repeat count of 0 still moves by one.
    const LONG count = LONG(std::max(1u, repeat));
    switch (key) {
    case UINT(VK_LEFT): m_crop.OffsetRect(-count, 0); break;
    case UINT(VK_UP): m_crop.OffsetRect(0, -count); break;
    case UINT(VK_RIGHT): m_crop.OffsetRect(count, 0); break;
    case UINT(VK_DOWN): m_crop.OffsetRect(0, count); break;
    default: return;
    }
    // Clamping follows the move, so a large repeat count cannot carry the rectangle off the image.
    ClampRectToImage(m_crop);
    InvalidateCropView();
}

bool CCropMt::GetCursor(Qt::CursorShape& cursor)
{
    switch (GetMode()) {
    case kModeNone:
    case kModeNewRect: cursor = Qt::CrossCursor; return true;
    case kModeOverHandle:
    case kModeResizing:
        // Opposite handles share a cursor because they are dragged along the same line. With no
        // handle the method returns false and sets no cursor.
        switch (m_handle) {
        case 0: case 7: cursor = Qt::SizeFDiagCursor; return true;
        case 1: case 6: cursor = Qt::SizeVerCursor; return true;
        case 2: case 5: cursor = Qt::SizeBDiagCursor; return true;
        case 3: case 4: cursor = Qt::SizeHorCursor; return true;
        default: return false;
        }
    case kModeInside: cursor = Qt::SizeAllCursor; return true;
    default: cursor = Qt::ArrowCursor; return true;
    }
}

bool CCropMt::GetStatusText(std::string& text)
{
    const int mode = GetMode();
    const CTavrinView* view = GetActiveView();
    if (!view || (mode != kModeNewRect && mode != kModeInside && mode != kModeMoving && mode != kModeResizing))
        return false;
    const CTavrinDoc* document = view->GetDocument();
    // Coordinates are given relative to the ruler origin, which the user can move, and then
    // converted with the document's resolution.
    const CRect crop = view->GetRulerOriginTransform().ApplyToMaxRect(m_crop);
    text = FormatUnits("%r", DocumentRectAsInternal(crop, document ? document->GetResolution() : 0.0));
    return true;
}

// Draws in three steps: the shading in view pixels, the outline and thirds in document coordinates
// under a pushed transform, and the handles in view pixels again, so that their size does not
// follow the zoom. The context settings changed on the way are put back.
void CCropMt::RenderOverlay(CLayer& tile, const O2DLtBase& docToView)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    WinPaintContext* context = tile.GetPaintContext();
    if (!document || !context || m_crop.IsRectEmpty() || view != m_cropView) return;
    CRect bounds = document->GetCanvasRect();
    // The shading normally covers the canvas; it is extended over the layers when the rectangle
    // reaches outside and they are shown too.
    if (CropOutsideCanvas(m_crop, document->GetSize())) bounds |= document->GetLayersExtent();
    if (m_shade) {
        // The bands meet on whole view pixels, so that none is shaded twice where a band's edge
        // falls inside a pixel of a zoomed view.
        const auto toView = [&docToView](const CRect& r) {
            CPoint a = r.TopLeft(), b = r.BottomRight();
            docToView.ApplyTo(a);
            docToView.ApplyTo(b);
            CRect view(a, b);
            view.NormalizeRect();
            return view;
        };
        const CRect outer = toView(bounds), inner = toView(m_crop);
        const bool antialias = context->SetAntialias(false);
        // Turns the percentage into an alpha value with integer division: 50 gives 12750 / 100 =
        // 127.
        CSolidFill shading(m_shadingColour, m_shadingOpacity * 255 / 100);
        IPaintFill* oldFill = context->SetFill(&shading);
        // Four bands surround the rectangle without overlapping; the top and bottom ones take the
        // full width. With outer (0, 0, 100, 80) and inner (20, 10, 60, 50) they are (0, 0, 100,
        // 10), (0, 10, 20, 50), (60, 10, 100, 50) and (0, 50, 100, 80). Where the rectangle
        // touches or passes the outer edge, the band is empty and is skipped.
        for (const CRect& band : {CRect(outer.left, outer.top, outer.right, inner.top),
                                  CRect(outer.left, inner.top, inner.left, inner.bottom),
                                  CRect(inner.right, inner.top, outer.right, inner.bottom),
                                  CRect(outer.left, inner.bottom, outer.right, outer.bottom)})
            if (!band.IsRectEmpty()) context->FillRect(band);
        // The shading fill is a local object, so the context must be given its old fill before
        // this block ends.
        context->SetFill(oldFill);
        context->SetAntialias(antialias);
    }
    context->PushTransform(O2DLtGeneral(docToView));
    const int pixelMode = context->SetPixelMode(kCropBlendPixels);
    // One is added because the right and bottom of a rectangle are exclusive; the frame then takes
    // in those coordinates as well.
    context->FrameRect(CRect(m_crop.left, m_crop.top, m_crop.right + 1, m_crop.bottom + 1), kOutlineColour);
    if (m_thirds) {
        context->SetPixelMode(kCropXorPixels);
        const DWORD colour = context->m_colour;
        context->m_colour = kOutlineColour;
        // Integer division leaves any remainder in the last third: a height of 100 gives lines at
        // 33 and 66 from the top.
        const LONG h = (m_crop.bottom - m_crop.top) / 3, w = (m_crop.right - m_crop.left) / 3;
        for (LONG y : {m_crop.top + h, m_crop.top + 2 * h}) {
            context->MoveTo(CPoint(m_crop.left, y));
            context->LineTo(CPoint(m_crop.right, y));
        }
        for (LONG x : {m_crop.left + w, m_crop.left + 2 * w}) {
            context->MoveTo(CPoint(x, m_crop.top));
            context->LineTo(CPoint(x, m_crop.bottom));
        }
        context->m_colour = colour;
    }
    context->SetPixelMode(pixelMode);
    context->PopTransform();
    CPoint centres[8];
    CropHandleCentres(docToView.ApplyToMaxRect(m_crop), centres);
    for (const CPoint& c : centres)
        context->FrameRect(CRect(c.x - kCropDrawHalf, c.y - kCropDrawHalf, c.x + kCropDrawHalf + 1, c.y + kCropDrawHalf + 1),
                           kOutlineColour);
}

void CCropMt::FillContextToolbar()
{
    using namespace TransformToolStrings;
    for (UINT id : {CropSizeCombo, BarGap, CropWidth, CropTimesLabel, CropHeight, BarGap, CropUnitCombo, 0u,
                    CropShading, CropOpacityLabel, CropOpacity, CropPercentLabel, 0u, CropRevealAll, 0u,
                    CropDestructive, 0u, CropThirds, 0u, CropApply, CropCancel})
        AddContextControl(int(id));
}

void CCropMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    auto* combo = request ? dynamic_cast<CXTPControlComboBox*>(request->pControl) : nullptr;
    if (!combo) return;
    if (request->nID == int(TransformToolStrings::CropSizeCombo)) {
        combo->ResetContent();
        // The item data, not the position, identifies an entry: -1 here and the preset's index
        // below. Positions are shifted by one because this entry comes first.
        combo->SetItemData(combo->AddString(TransformToolStrings::Text(TransformToolStrings::Unconstrained)),
                           std::uintptr_t(CCropCt::kUnconstrainedItem));
        const std::vector<CropSize>& sizes = CropPresetSizes();
        for (size_t i = 0; i < sizes.size(); ++i) combo->SetItemData(combo->AddString(CropSizeText(sizes[i])), i);
    } else if (request->nID == int(TransformToolStrings::CropUnitCombo)) {
        combo->ResetContent();
        // The item data is the unit-table id, so inches at position 0 carry 1 and centimetres
        // carry 0.
        combo->SetItemData(combo->AddString(GetUnitName(1)), 1);
        combo->SetItemData(combo->AddString(GetUnitAbbreviation(0)), 0);
    } else {
        return;
    }
    SizeComboToContents(combo);
    // The first entries, unconstrained and inches, match the values a new tool starts with.
    combo->SetCurSel(0);
}
