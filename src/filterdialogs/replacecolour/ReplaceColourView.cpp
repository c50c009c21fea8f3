/*
 * Draws a copy of the active layer, or its colour match, scaled to fit the view, and passes mouse
 * input to the current tool. Refresh makes the picture, Fit sets the zoom and centre, and
 * ViewToDoc reverses that mapping for the tool. Fit must therefore run whenever the picture or the
 * view size changes.
 */
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"

#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRcMargin = 20;
constexpr int kRcZoomDenominator = 1000;
} // namespace

CReplaceColourView::CReplaceColourView(CTavrinDoc* document, CReplaceColourParams* params, int mode, QWidget* parent)
    : CImagePreviewWnd(parent), CWnd(this), m_document(document), m_params(params), m_mode(mode)
{
    // Without tracking, Qt would send moves only while a button is held.
    setMouseTracking(true);
    Refresh();
}

CReplaceColourView::~CReplaceColourView() = default;

void CReplaceColourView::SetMode(int mode)
{
    m_mode = mode;
    Refresh();
}

void CReplaceColourView::Refresh()
{
    const CLayer* layer = m_document ? m_document->GetActiveLayer() : nullptr;
    const LockedBitmap* pixels = layer ? layer->GetBitmap() : nullptr;
    if (!pixels || !m_params) {
        m_shown = nullptr;
        SetBitmaps(nullptr, nullptr);
        return;
    }
    // The filter writes into its bitmap, so it gets a clone and the layer stays unchanged.
    m_shown = pixels->Clone();
    if (m_mode == kShowSelection) {
        // The mode is set on a copy, leaving the dialog's own parameters as they are.
        CReplaceColourParams weights = *m_params;
        weights.m_mode = kShowSelection;
        if (const std::unique_ptr<CEffectFilter> filter = weights.CreateFilter()) filter->Do(m_shown.get());
    }
    SetBitmaps(m_shown.get(), m_shown.get());
    Fit();
}

void CReplaceColourView::Fit()
{
    if (!m_shown) return;
    const double wide = m_shown->Width() + 2 * kRcMargin, high = m_shown->Height() + 2 * kRcMargin;
    // The tighter direction decides: a 960 by 560 layer in a 250 by 200 view gives min(250/1000,
    // 200/600) = 0.25. The lower limit keeps the scale above zero, since ViewToDoc divides by it.
    m_scale = std::max(std::min(width() / wide, height() / high), 1.0 / kRcZoomDenominator);
    SetZoom(std::max(1, int(std::lround(m_scale * kRcZoomDenominator))), kRcZoomDenominator);
    // The scale takes the rounded zoom, such as 0.333 for a third, so that ViewToDoc agrees with
    // what is drawn.
    m_scale = double(std::max(1, int(std::lround(m_scale * kRcZoomDenominator)))) / kRcZoomDenominator;
    CentreOn(QPoint(m_shown->Width() / 2, m_shown->Height() / 2));
}

CPoint CReplaceColourView::ViewToDoc(CPoint viewPoint) const
{
    const QPoint centre = GetCentre();
    // In the example of Fit the centre is (480, 280), so view point (0, 0) becomes (-20, -120).
    // Rounding down keeps points just left of or above the layer negative instead of moving them
    // to 0.
    return CPoint(LONG(std::floor(centre.x() + (viewPoint.x - width() / 2.0) / m_scale)),
                  LONG(std::floor(centre.y() + (viewPoint.y - height() / 2.0) / m_scale)));
}

CPoint CReplaceColourView::GetPointerPosition() const
{
    const QPoint p = mapFromGlobal(QCursor::pos());
    return CPoint(p.x(), p.y());
}

void CReplaceColourView::RefreshPreview()
{
    // Without a callback the view at least redraws itself.
    if (onRefreshPreview) onRefreshPreview();
    else Refresh();
}

void CReplaceColourView::mousePressEvent(QMouseEvent* event)
{
    if (m_tool && event->button() == Qt::LeftButton)
        m_tool->OnLButtonDown(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CReplaceColourView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tool) return;
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) m_tool->OnLButtonUp(flags, MousePoint(*event));
    // The right button reaches the tool only on release; its press is not passed on.
    if (event->button() == Qt::RightButton) m_tool->OnRButtonUp(flags, MousePoint(*event));
}

void CReplaceColourView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tool) m_tool->OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CReplaceColourView::resizeEvent(QResizeEvent* event)
{
    CImagePreviewWnd::resizeEvent(event);
    Fit();
}
