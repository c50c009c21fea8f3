/*
 * Turns a click or a dragged ellipse into parameters for the red-eye filter and runs the result as
 * a command. OnHover sets the mode from CanCorrect, BeginTracking starts a drag unless that mode
 * forbids it, and EndTrack converts the drag to document pixels, has ParamsFor shift it to the
 * layer's and executes what the installed maker returns.
 */
#include "src/tools/retouch/RedEyeMt.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/view/DC.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"

namespace {
constexpr int kReNoOptionsLabel = 1138;
constexpr COLORREF kReFeedbackGrey = RGB(128, 128, 128);
} // namespace

RedEyeCommandMaker& GetRedEyeCommandMaker()
{
    // Built on the first call, so the maker can be installed at any point of start-up; the
    // reference lets the caller assign it.
    static RedEyeCommandMaker maker;
    return maker;
}

bool CRedEyeMt::CanCorrect(const CTavrinDoc& document)
{
    const CLayer* layer = document.GetActiveLayer();
    return layer && layer->IsRasterLayer() && layer->IsVisible() && !layer->ArePixelsLocked() &&
           document.GetEditTarget() == EditTarget::LayerPixels && document.GetColourMode() == ColourMode::RGB;
}

// With the layer's corner at (-30, 10) a rectangle starting at (50, 40) becomes one starting at
// (80, 40): only a negative corner shifts it.
std::unique_ptr<CRedEyeParams> CRedEyeMt::ParamsFor(const CRect& viewDrag, CRect documentRect, CPoint layerTopLeft)
{
    // The filter command grows a layer that starts left of or above the canvas to cover it,
    // so its pixels are counted from the layer's own corner there.
    documentRect.OffsetRect(layerTopLeft.x < 0 ? -layerTopLeft.x : 0, layerTopLeft.y < 0 ? -layerTopLeft.y : 0);
    auto params = std::make_unique<CRedEyeParams>();
    if (IsTinyRect(viewDrag)) params->AddPoint(documentRect.TopLeft());
    else params->AddRect(documentRect);
    return params;
}

void CRedEyeMt::OnHover(UINT flags, CPoint point)
{
    const CTavrinDoc* document = GetActiveDocument();
    SetMode(document && !CanCorrect(*document) ? kModeCannotAct : kModeNone);
    CBaseMt::OnHover(flags, point);
}

void CRedEyeMt::BeginTracking(UINT flags, CPoint point)
{
    if (GetMode() != kModeCannotAct) BeginTrackingInMode(kModeDragging, flags, point);
}

void CRedEyeMt::EndTrack(UINT)
{
    const CTavrinView* view = GetActiveView();
    CTavrinDoc* document = view ? view->GetDocument() : nullptr;
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const RedEyeCommandMaker& maker = GetRedEyeCommandMaker();
    if (!layer || !maker || GetMode() != kModeDragging) return;
    CRect drag;
    GetDragRect(drag);
    const CRect onDocument(view->ViewToDoc(drag.TopLeft()), view->ViewToDoc(drag.BottomRight()));
    // The drag goes along in view pixels too, so what counts as a click does not depend on the
    // zoom.
    const Kernel::CPtr<CCmd> command = maker(ParamsFor(drag, onDocument, layer->GetBounds().TopLeft()));
    if (command) CmdSession(document).Execute(command);
}

void CRedEyeMt::DrawFeedback(CDC* dc)
{
    if (!dc || !IsTracking() || GetMode() != kModeDragging || !GetActiveView()) return;
    CRect drag;
    GetDragRect(drag);
    CPen pen(kReFeedbackGrey, 0);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->EllipseOutline(drag);
    dc->SetROP2(oldMode);
    // The old pen goes back in before the local pen is destroyed, since a pen must not be deleted
    // while selected.
    dc->SelectObject(oldPen);
}

bool CRedEyeMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = GetMode() == kModeCannotAct ? Qt::ForbiddenCursor : Qt::CrossCursor;
    return true;
}

void CRedEyeMt::FillContextToolbar() { AddContextControl(kReNoOptionsLabel); }
