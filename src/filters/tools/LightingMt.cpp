/*
 * Lets the user add, move and aim the lights of a bound parameter object with the mouse. Hovering
 * sets the mode from what lies under the pointer, a press turns that mode into a drag or adds a
 * light, and each drag step writes straight into the selected light. During a drag just the view
 * is redrawn; the panel is asked for a preview when the drag ends. The selected index may be
 * stale, so code that needs the light goes through the clamping getter.
 */
#include "src/filters/tools/LightingMt.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/OwnParams.h"
#include "src/document/layer/Layer.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/filters/tools/FilterToolView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kLightNoOptionsLabel = 1138;
constexpr int kLightXorPixels = 2;
// Gives a new light a handle of 80 document pixels (400 * 100 / 500).
constexpr int kNewLightZ = 400;

// The point is transformed before the square is built, so the square has the same size in view
// pixels at any zoom. Size 7 spans -3 to +3 around the point, size 12 spans -6 to +5.
CRect LightSquare(CPoint docPoint, const O2DLtBase& docToView, int size)
{
    docToView.ApplyTo(docPoint);
    return CRect(docPoint.x - size / 2, docPoint.y - size / 2, docPoint.x - size / 2 + size, docPoint.y - size / 2 + size);
}

} // namespace

CLightingMt::CLightingMt(int commandId) : CBaseMt(commandId) {}

void CLightingMt::Bind(ILightingToolPanel* panel, CLightingFilterParams* params)
{
    // Both pointers are stored or neither, so a missing one leaves the tool unbound.
    m_panel = panel && params ? panel : nullptr;
    m_params = panel && params ? params : nullptr;
    // Must follow the assignment of m_params, whose light count is the limit for the clamp.
    m_selected = GetSelected();
    RedrawActiveView();
}

void CLightingMt::Unbind()
{
    m_panel = nullptr;
    m_params = nullptr;
    // Drops an armed add or a hover mode, so that it does not outlive the binding.
    SetMode(kModeNone);
    RedrawActiveView();
}

int CLightingMt::GetSelected() const
{
    const int count = m_params ? m_params->GetLightCount() : 0;
    // Index 7 in a list of 3 gives 2. The stored index stays as it is; for an empty list the
    // result 0 names no light, which is why Selected tests the count itself.
    return std::clamp(m_selected, 0, std::max(count - 1, 0));
}

CPointLight* CLightingMt::Selected() const
{
    if (!IsBound() || m_params->GetLightCount() == 0) return nullptr;
    return &m_params->GetLight(GetSelected());
}

void CLightingMt::ArmAddLight(bool arm)
{
    if (arm && IsBound()) SetMode(kModeAdd);
}

CPoint CLightingMt::HandleEnd(const CPointLight& light)
{
    // A z of 500 gives 100 pixels. The sine is subtracted because y grows downwards while spin
    // turns counter-clockwise.
    const double length = light.z * 100.0 / 500.0;
    return CPoint(light.x + LONG(std::cos(light.spin) * length), light.y - LONG(std::sin(light.spin) * length));
}

void CLightingMt::AddLightAt(CPoint docPoint)
{
    if (!IsBound()) return;
    const bool first = m_params->GetLightCount() == 0;
    // A further light starts as a copy of the selected one and keeps its settings except position
    // and height; the first has nothing to copy and gets the values below.
    CPointLight light = first ? CPointLight() : *Selected();
    light.x = docPoint.x;
    light.y = docPoint.y;
    light.z = kNewLightZ;
    if (first) {
        light.spin = -std::numbers::pi / 4;
        light.tilt = std::numbers::pi / 4;
        light.focus = 12.0;
        light.coneAngle = std::numbers::pi / 4;
    }
    m_params->AddLight(light);
    m_selected = m_params->GetLightCount() - 1;
    // Ends the armed state, so one arming adds one light.
    SetMode(kModeNone);
    Changed(true);
}

void CLightingMt::MoveLight(CPoint docPoint)
{
    // Spin and z stay untouched, so the handle travels along with the light.
    if (CPointLight* light = Selected()) {
        light->x = docPoint.x;
        light->y = docPoint.y;
    }
}

void CLightingMt::AimLight(CPoint docPoint)
{
    CPointLight* light = Selected();
    if (!light) return;
    // The inverse of HandleEnd: a pointer 30 right of and 40 above the light gives a spin of about
    // 53 degrees and z = 250, which draws a handle of 50 pixels again.
    const double dx = docPoint.x - light->x, dy = docPoint.y - light->y;
    light->spin = std::atan2(-dy, dx);
    light->z = int(std::hypot(dx, dy) * 500 / 100);
}

int CLightingMt::HitLight(CPoint viewPoint, const O2DLtBase& docToView) const
{
    for (int i = 0; IsBound() && i < m_params->GetLightCount(); ++i) {
        const CPointLight& light = m_params->GetLight(i);
        if (LightSquare(CPoint(light.x, light.y), docToView, kHitSize).PtInRect(viewPoint)) return i;
    }
    return -1;
}

int CLightingMt::HitLightDirection(CPoint viewPoint, const O2DLtBase& docToView) const
{
    for (int i = 0; IsBound() && i < m_params->GetLightCount(); ++i)
        if (LightSquare(HandleEnd(m_params->GetLight(i)), docToView, kHitSize).PtInRect(viewPoint)) return i;
    return -1;
}

bool CLightingMt::GetCursor(Qt::CursorShape& cursor)
{
    const int mode = GetMode();
    // The range test relies on the hover and drag modes having consecutive values, 16 to 19.
    cursor = mode == kModeAdd ? Qt::PointingHandCursor
             : mode >= kModeOverLight && mode <= kModeAim ? Qt::SizeAllCursor
                                                           : Qt::ArrowCursor;
    return true;
}

void CLightingMt::FillContextToolbar() { AddContextControl(kLightNoOptionsLabel); }

void CLightingMt::Changed(bool preview) const
{
    if (!IsBound()) return;
    RedrawActiveView();
    m_panel->LightsChanged();
    if (preview) m_panel->RequestPreview();
}

void CLightingMt::OnHover(UINT flags, CPoint point)
{
    // An armed add must survive pointer moves; the code below would replace its mode.
    if (GetMode() == kModeAdd) return;
    const CTavrinView* view = GetActiveView();
    int mode = kModeNone;
    if (view && IsBound()) {
        const O2DLtGeneral docToView = view->GetDocToViewTransform();
        // The light is tested before the handles, so where squares overlap a press moves a light
        // instead of aiming one.
        if (HitLight(point, docToView) >= 0) mode = kModeOverLight;
        else if (HitLightDirection(point, docToView) >= 0) mode = kModeOverHandle;
    }
    SetMode(mode);
    CBaseMt::OnHover(flags, point);
}

// Acts on the mode left by the last hover. Adding is finished with the press and starts no drag.
void CLightingMt::BeginTracking(UINT flags, CPoint point)
{
    switch (GetMode()) {
    case kModeAdd: AddLightAt(ActiveViewDocPixel(point)); break;
    case kModeOverLight: BeginTrackingInMode(kModeMove, flags, point); break;
    case kModeOverHandle: BeginTrackingInMode(kModeAim, flags, point); break;
    default: CBaseMt::BeginTracking(flags, point); break;
    }
}

void CLightingMt::OnBeginTrack()
{
    const CTavrinView* view = GetActiveView();
    if (!view || (GetMode() != kModeMove && GetMode() != kModeAim)) return;
    const O2DLtGeneral docToView = view->GetDocToViewTransform();
    // Hovering recorded the kind of square but not whose it was, so the hit test is repeated at
    // the start point to select the light. On a miss the selection stays.
    const int hit = GetMode() == kModeMove ? HitLight(GetStartPoint(), docToView)
                                           : HitLightDirection(GetStartPoint(), docToView);
    if (hit >= 0) m_selected = hit;
    // The panel learns of the new selection here; no light has changed yet, so no preview is asked
    // for.
    Changed(false);
}

void CLightingMt::Track(UINT flags)
{
    if (GetMode() == kModeMove) MoveLight(ActiveViewDocPixel(GetCurrentPoint()));
    else if (GetMode() == kModeAim) AimLight(ActiveViewDocPixel(GetCurrentPoint()));
    else return CBaseMt::Track(flags);
    RedrawActiveView();
}

void CLightingMt::EndTrack(UINT flags)
{
    if (GetMode() != kModeMove && GetMode() != kModeAim) CBaseMt::EndTrack(flags);
    Changed(true);
}

void CLightingMt::RenderOverlay(CLayer& tile, const O2DLtBase& docToView)
{
    WinPaintContext* context = tile.GetPaintContext();
    if (!context || !IsBound()) return;
    const int pixelMode = context->SetPixelMode(kLightXorPixels);
    const DWORD colour = context->m_colour;
    context->m_colour = 0xFFFFFFFF; // every drawn pixel inverted
    const int selected = GetSelected();
    for (int i = 0; i < m_params->GetLightCount(); ++i) {
        const CPointLight& light = m_params->GetLight(i);
        const CRect at = LightSquare(CPoint(light.x, light.y), docToView, kMarkSize);
        const CRect end = LightSquare(HandleEnd(light), docToView, kMarkSize);
        // The dotted line from the light to its handle: every other pixel.
        const CPoint from = at.CenterPoint(), to = end.CenterPoint();
        // Steps run along the longer axis. For an offset of (10, 4) there are 10, and s = 4 draws
        // the pixel at (4, 2). If both centres coincide, steps is 0 and the loop with its division
        // is skipped.
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int s = 0; s < steps; s += 2) {
            const LONG x = from.x + LONG(std::lround(double(to.x - from.x) * s / steps));
            const LONG y = from.y + LONG(std::lround(double(to.y - from.y) * s / steps));
            context->MoveTo(CPoint(x, y));
            context->LineTo(CPoint(x + 1, y));
        }
        for (const CRect& square : {at, end}) {
            for (LONG y = square.top; y < square.bottom; ++y) {
                context->MoveTo(CPoint(square.left, y));
                context->LineTo(CPoint(square.right, y));
            }
            if (i == selected) {
                CRect frame = square;
                // Three pixels on each side turn the 7-pixel mark into a frame of 13.
                frame.InflateRect(3, 3);
                context->FrameRect(frame, 0xFFFFFFFF);
            }
        }
    }
    // The context belongs to the tile, so the colour and pixel mode found on entry are put back.
    context->m_colour = colour;
    context->SetPixelMode(pixelMode);
}
