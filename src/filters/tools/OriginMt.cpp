/*
 * Sets the origin of a bound filter from the mouse and draws it as a cross. A press starts the one
 * drag mode, and each step maps the pointer to a document pixel, turns that into fractions of the
 * picture, stores them in the parameters and asks the panel for a preview. Binding checks the
 * parameter object once, and the getter and setter rely on that check.
 */
#include "src/filters/tools/OriginMt.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filters/tools/FilterToolPanel.h"
#include "src/filters/tools/FilterToolStrings.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/filters/tools/FilterToolView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOriginNoOptionsLabel = 1138;
constexpr int kOriginXorPixels = 2;

// The origin fields of the four filter kinds that have one; none for another object.
std::pair<double*, double*> OriginFields(CFilterParams* params)
{
    // The casts find the fields by the object's real class. A null object fails all four and also
    // ends at the null pair.
    if (auto* p = dynamic_cast<CRadialBlurParams*>(params)) return {&p->m_originX, &p->m_originY};
    if (auto* p = dynamic_cast<CZoomBlurParams*>(params)) return {&p->m_originX, &p->m_originY};
    if (auto* p = dynamic_cast<CRippleParams*>(params)) return {&p->m_originX, &p->m_originY};
    if (auto* p = dynamic_cast<CLensFlaresParams*>(params)) return {&p->m_originX, &p->m_originY};
    return {nullptr, nullptr};
}

} // namespace

COriginMt::COriginMt(int commandId, int filterType) : CBaseMt(commandId), m_filterType(filterType) {}

void COriginMt::Bind(IFilterToolPanel* panel, CFilterParams* params)
{
    // The order matters: the pointers are tested before the type is read. Requiring a field here
    // lets GetOrigin and SetOrigin dereference the pair without a test of their own.
    const bool fits = panel && params && params->GetType() == m_filterType && OriginFields(params).first;
    m_panel = fits ? panel : nullptr;
    m_params = fits ? params : nullptr;
    RedrawActiveView();
}

void COriginMt::Unbind()
{
    m_panel = nullptr;
    m_params = nullptr;
    RedrawActiveView();
}

std::optional<std::pair<double, double>> COriginMt::GetOrigin() const
{
    if (!IsBound()) return std::nullopt;
    const auto [x, y] = OriginFields(m_params);
    return std::pair{*x, *y};
}

void COriginMt::SetOrigin(double x, double y)
{
    if (!IsBound()) return;
    const auto [fieldX, fieldY] = OriginFields(m_params);
    *fieldX = x;
    *fieldY = y;
}

std::pair<double, double> COriginMt::OriginOfPixel(CPoint pixel, CSize picture)
{
    // In a picture 200 wide, pixel 250 is clamped to 199 and gives 0.995, so the result stays
    // below 1. An empty picture gives 0, the divisor being at least 1.
    const LONG x = std::clamp<LONG>(pixel.x, 0, std::max<LONG>(picture.cx - 1, 0));
    const LONG y = std::clamp<LONG>(pixel.y, 0, std::max<LONG>(picture.cy - 1, 0));
    return {double(x) / std::max<LONG>(picture.cx, 1), double(y) / std::max<LONG>(picture.cy, 1)};
}

std::array<std::pair<CPoint, CPoint>, 2> COriginMt::CrossSegments(double x, double y, CSize picture,
                                                                   const O2DLtBase& docToView)
{
    // Back from fractions to a pixel: 0.5 of a width of 200 is 100. The reach is added after the
    // transform, so the cross keeps its size at any zoom.
    CPoint centre(LONG(x * picture.cx), LONG(y * picture.cy));
    docToView.ApplyTo(centre);
    return {{{CPoint(centre.x - kCrossReach, centre.y), CPoint(centre.x + kCrossReach, centre.y)},
             {CPoint(centre.x, centre.y - kCrossReach), CPoint(centre.x, centre.y + kCrossReach)}}};
}

bool COriginMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}

bool COriginMt::GetStatusText(std::string& text)
{
    text = FilterToolStrings::Prompt(GetCommandId());
    return true;
}

void COriginMt::FillContextToolbar() { AddContextControl(kOriginNoOptionsLabel); }

void COriginMt::BeginTracking(UINT flags, CPoint point)
{
    // A press in another mode is ignored, so a running drag is not started again.
    if (GetMode() == kModeNone) BeginTrackingInMode(kModeSetOrigin, flags, point);
}

void COriginMt::Track(UINT)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    // The document is needed for its size, without which a pixel cannot become a fraction.
    if (!document || GetMode() != kModeSetOrigin || !IsBound()) return;
    const auto [x, y] = OriginOfPixel(ActiveViewDocPixel(GetCurrentPoint()), document->GetSize());
    SetOrigin(x, y);
    RedrawActiveView();
    // Comes after SetOrigin, so that the preview can use the new origin. As each step asks for
    // one, the end of the drag has nothing left to do.
    m_panel->RequestPreview();
}

void COriginMt::RenderOverlay(CLayer& tile, const O2DLtBase& docToView)
{
    const CTavrinView* view = GetActiveView();
    const CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    WinPaintContext* context = tile.GetPaintContext();
    const auto origin = GetOrigin();
    // Leaves before the context is touched, so there is nothing to restore on this path.
    if (!document || !context || !origin) return;
    const int pixelMode = context->SetPixelMode(kOriginXorPixels);
    const DWORD colour = context->m_colour;
    // The colour constant leaves the top byte zero; it is filled here.
    context->m_colour = kCrossColour | 0xFF000000u;
    for (const auto& [from, to] : CrossSegments(origin->first, origin->second, document->GetSize(), docToView)) {
        context->MoveTo(from);
        context->LineTo(to);
    }
    // Puts back what the tile's context held before the cross.
    context->m_colour = colour;
    context->SetPixelMode(pixelMode);
}

