/*
 * Adds mouse tools to the image preview. Mouse events go to the pan or the zoom tool, and the
 * tools act back on the window through the IPreviewToolView methods, which turn view distances
 * into image distances with the current zoom. Centres set here pass through InsideImage, and zoom
 * changes go through SetZoom, so the parent hears of them.
 */
#include "src/filterdialogs/common/ToolPreviewWnd.h"

#include "platform/ui/view/DC.h"
#include "platform/ui/view/QtMouseFlags.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

CToolPreviewWnd::CToolPreviewWnd(QWidget* parent) : CImagePreviewWnd(parent), CWnd(this) {}

CDlgTool& CToolPreviewWnd::GetActiveTool(Qt::KeyboardModifiers modifiers)
{
    // A pan under way keeps its tool even if Alt goes down in the middle, so the release reaches
    // the tool that took the press.
    if (m_pan.IsTracking() || !(modifiers & Qt::AltModifier)) return m_pan;
    return m_zoom;
}

double CToolPreviewWnd::Scale() const { return double(GetZoomNumerator()) / GetZoomDenominator(); }

int CToolPreviewWnd::ScaleByZoom(int scale) const
{
    return int(std::lround(double(scale) * GetZoomNumerator() / GetZoomDenominator()));
}

void CToolPreviewWnd::SetZoom(int numerator, int denominator)
{
    CImagePreviewWnd::SetZoom(numerator, denominator);
    NotifyParent(kZoomChanged);
}

void CToolPreviewWnd::CenterOnDocPoint(CPoint docPoint) { CentreOn(InsideImage(QPoint(docPoint.x, docPoint.y))); }

QPoint CToolPreviewWnd::InsideImage(QPoint point) const
{
    const CRect& image = GetImageRect();
    // std::clamp needs its low bound not above the high one, which an empty rectangle might not
    // give.
    if (image.IsRectEmpty()) return point;
    return QPoint(std::clamp<int>(point.x(), image.left, image.right), std::clamp<int>(point.y(), image.top, image.bottom));
}

int CToolPreviewWnd::ScaleForFit(const CRect& docRect, int scale) const
{
    const double wide = std::max<LONG>(docRect.Width(), 1), high = std::max<LONG>(docRect.Height(), 1);
    // The tighter direction decides: 400 by 300 in a 200 by 100 window gives min(0.5, 0.333) *
    // 1000 = 333. Rounding down keeps the whole rectangle in view.
    return int(std::min(width() / wide, height() / high) * scale);
}

void CToolPreviewWnd::ZoomToRect(const CRect& docRect)
{
    constexpr int kScale = 1000;
    // Works in thousandths, and at least 1, as a very large rectangle would otherwise round to a
    // zoom of 0.
    SetZoom(std::max(1, ScaleForFit(docRect, kScale)), kScale);
    CenterOnDocPoint(docRect.CenterPoint());
}

bool CToolPreviewWnd::ScrollBy(CSize offset)
{
    const QPoint before = GetCentre();
    // The picture follows the offset, so the centre moves against it: 30 view pixels to the right
    // at 200 % move the centre 15 image pixels left.
    const QPoint centre = InsideImage(
        QPoint(int(std::lround(before.x() - offset.cx / Scale())), int(std::lround(before.y() - offset.cy / Scale()))));
    // False at the image's edge, and also when the step rounds away: 1 view pixel at 1600 % is
    // only 0.06 image pixels.
    if (centre == before) return false;
    CentreOn(centre);
    return true;
}

CPoint CToolPreviewWnd::ViewToDoc(CPoint viewPoint) const
{
    // The inverse of the placement in paintEvent. floor rather than a cast keeps points left of or
    // above the image origin negative instead of pulling them to 0.
    const QPoint centre = GetCentre();
    return CPoint(LONG(std::floor(centre.x() + (viewPoint.x - width() / 2.0) / Scale())),
                  LONG(std::floor(centre.y() + (viewPoint.y - height() / 2.0) / Scale())));
}

// The nearest window of the framework above this one hears of it.
void CToolPreviewWnd::NotifyParent(UINT message)
{
    // Plain widgets in between, such as CCommonPreviewDialog, fail the cast and are passed over;
    // with no framework window above, the message is dropped.
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* window = dynamic_cast<CWnd*>(above)) {
            window->SendMessage(message, WPARAM(GetDlgCtrlID()), 0);
            return;
        }
}

void CToolPreviewWnd::paintEvent(QPaintEvent* event)
{
    CImagePreviewWnd::paintEvent(event);
    // The count lets hide and show calls nest; the tool draws over the picture only when no hide
    // is outstanding.
    if (m_hidden > 0) return;
    QPainter painter(this);
    CDC dc(&painter, CRect(0, 0, width(), height()));
    GetActiveTool(QGuiApplication::keyboardModifiers()).Draw(&dc);
}

void CToolPreviewWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        GetActiveTool(event->modifiers()).OnLButtonDown(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

void CToolPreviewWnd::mouseReleaseEvent(QMouseEvent* event)
{
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    CDlgTool& tool = GetActiveTool(event->modifiers());
    if (event->button() == Qt::LeftButton) tool.OnLButtonUp(flags, MousePoint(*event));
    if (event->button() == Qt::RightButton) tool.OnRButtonUp(flags, MousePoint(*event));
}

void CToolPreviewWnd::mouseMoveEvent(QMouseEvent* event)
{
    GetActiveTool(event->modifiers()).OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), MousePoint(*event));
}

// The point under the pointer stays where it is.
void CToolPreviewWnd::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    const QPointF at = event->position();
    const CPoint pointer(LONG(at.x()), LONG(at.y()));
    // Taken before SetZoom, because ViewToDoc uses the current scale.
    const CPoint docPoint = ViewToDoc(pointer);
    // ZoomToRect leaves thousandths, so the ratio is first brought to whole percent: 333/1000
    // becomes 33.
    const int percent = ScaleByZoom(100);
    SetZoom(delta > 0 ? CIPWZoomTool::NextZoomIn(percent) : CIPWZoomTool::NextZoomOut(percent), 100);
    // Solves ViewToDoc for the centre at the new scale: image point 100 under a pointer 50 right
    // of the middle at 200 % needs centre 75. Near the image's edge InsideImage may shift it.
    CentreOn(InsideImage(QPoint(int(std::lround(docPoint.x - (pointer.x - width() / 2.0) / Scale())),
                                int(std::lround(docPoint.y - (pointer.y - height() / 2.0) / Scale())))));
    event->accept();
}
