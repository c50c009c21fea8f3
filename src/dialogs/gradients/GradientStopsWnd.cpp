/*
 * Feeds Qt mouse, key and resize events to a CGradientStopsModel and paints the bar from the
 * rectangles the model returns. The model holds the selection and drag state; presses, moves and
 * the Delete key return a Change, which Report turns into a repaint and messages to the parent.
 * The model needs the client size before its geometry means anything, so both SetGradient and
 * resizeEvent supply it. Double clicking a colour stop runs the modal colour selector, whose
 * pushed colours come back through the message map and take the same Report path.
 */
#include "src/dialogs/gradients/GradientStopsWnd.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SunkenEdge.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/view/gradients/GradientRect.h"
#include "src/view/gradients/GradientStrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

using Model = CGradientStopsModel;
// Side of a marker's square in pixels; the pointer takes the rest of the marker's height.
constexpr int kMarkerSide = 11;

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// An opacity stop keeps its value in the low byte and is shown as a grey, so 0x80 gives (128, 128,
// 128). A colour stop loses its top byte before the conversion.
QColor StopColour(int band, DWORD value)
{
    return band == Model::kOpacityBand ? QColor(int(value & 0xFF), int(value & 0xFF), int(value & 0xFF))
                                       : QColorFromRef(value & 0xFFFFFF);
}

// The selected midpoint's fill: the two stops averaged per channel.
QColor AverageColour(int band, DWORD a, DWORD b)
{
    DWORD out = 0;
    // Adding 1 rounds halves up: 0 and 255 give 256 / 2 = 128. The shifts 0, 8 and 16 leave the
    // top byte zero.
    for (int shift = 0; shift < 24; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
    return StopColour(band, out);
}

// A null fill draws the outline only. The rectangle's right and bottom are exclusive, hence the -
// 1 at those corners.
void DrawDiamond(QPainter& painter, const CRect& r, const QColor* fill)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const QPolygon diamond({QPoint(cx, r.top), QPoint(r.right - 1, cy), QPoint(cx, r.bottom - 1), QPoint(r.left, cy)});
    painter.setPen(Qt::black);
    painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    painter.drawPolygon(diamond);
}

void DrawMarker(QPainter& painter, const CRect& marker, int band, const QColor& colour, bool selected)
{
    // The strip lies below the opacity band and above the colour band, so the square sits at the
    // end of the marker away from it.
    const int top = band == Model::kOpacityBand ? marker.top : marker.bottom - kMarkerSide;
    const QRect square(marker.left, top, kMarkerSide, kMarkerSide);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen paints one pixel beyond a QRect's width and height; shrinking by one keeps
    // the outline at 11 by 11.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(square.left() + 1, square.top() + 1, square.right() - 1, square.top() + 1);
    painter.drawLine(square.left() + 1, square.top() + 1, square.left() + 1, square.bottom() - 1);
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNSHADOW)));
    // The shadow lines start two pixels in, so the highlight keeps the two corners where they
    // would meet.
    painter.drawLine(square.left() + 2, square.bottom() - 1, square.right() - 1, square.bottom() - 1);
    painter.drawLine(square.right() - 1, square.top() + 2, square.right() - 1, square.bottom() - 1);
    // Inside the outline and the bevel 11 - 4 = 7 pixels remain each way.
    painter.fillRect(square.adjusted(2, 2, -2, -2), colour);
    // The pointer towards the strip in the rest of the band.
    const int cx = marker.left + kMarkerSide / 2;
    const QPolygon pointer = band == Model::kOpacityBand
                                 ? QPolygon({QPoint(marker.left, square.bottom() + 1), QPoint(marker.right - 1, square.bottom() + 1),
                                             QPoint(cx, marker.bottom - 1)})
                                 : QPolygon({QPoint(marker.left, square.top() - 1), QPoint(marker.right - 1, square.top() - 1),
                                             QPoint(cx, marker.top)});
    painter.setPen(Qt::black);
    painter.setBrush(selected ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawPolygon(pointer);
}

} // namespace

BEGIN_MESSAGE_MAP(CGradientStopsWnd, CWnd)
    ON_MESSAGE(WM_COLOUR_SELECTOR_PUSH, &CGradientStopsWnd::OnColourPushed)
END_MESSAGE_MAP()

CGradientStopsWnd::CGradientStopsWnd(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // Focus on click lets the Delete key reach the bar; tracking delivers moves with no button
    // down, which the cursor shape needs.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
}

void CGradientStopsWnd::SetGradient(Kernel::CGradientSolid* gradient)
{
    // The bar may not have had a resize event yet, so the size is set here too. The parent is told
    // last, when the model already holds the new gradient, and gets no WM_GRADIENT_CHANGED, as
    // this is not a user's edit.
    m_model.SetClientRect(CRect(0, 0, width(), height()));
    m_model.SetGradient(gradient);
    NotifyParent(*this, kSelectionChanged);
    update();
}

void CGradientStopsWnd::resizeEvent(QResizeEvent*) { m_model.SetClientRect(CRect(0, 0, width(), height())); }

void CGradientStopsWnd::Report(const CGradientStopsModel::Change& change)
{
    // Moves that change nothing neither repaint nor notify. A change to the gradient alone still
    // sends the selection notice, and sends it first.
    if (!change.selection && !change.gradient) return;
    update();
    NotifyParent(*this, kSelectionChanged);
    if (change.gradient)
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_GRADIENT_CHANGED);
}

void CGradientStopsWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model.GetGradient()) return;
    setFocus();
    const QPoint p = event->position().toPoint();
    Report(m_model.Press({p.x(), p.y()}));
    // With the capture, moves outside the window still arrive, which dragging a stop off the bar
    // depends on.
    if (m_model.IsDragging()) SetCapture();
}

void CGradientStopsWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Report(m_model.Move({p.x(), p.y()}));
    // The cursor is chosen after the move has been applied, so it matches the new state.
    switch (m_model.CursorAt({p.x(), p.y()})) {
    case Model::Cursor::Pick: setCursor(Qt::CrossCursor); break;
    case Model::Cursor::Add: setCursor(Qt::PointingHandCursor); break;
    case Model::Cursor::Arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void CGradientStopsWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model.IsDragging()) return;
    ReleaseCapture();
    // The moves have already reported their changes, so ending the drag only repaints.
    m_model.Release();
    update();
}

void CGradientStopsWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the pair has already set the selection, so the selection is tested here
    // and not the pointer's position.
    if (event->button() == Qt::LeftButton && m_model.GetBand() == Model::kColourBand && m_model.GetSelectedStop() &&
        !m_model.IsMidpoint())
        PickColour();
}

void CGradientStopsWnd::PickColour()
{
    // A drag must not stay open under the modal selector, which would take the mouse input. The
    // caller guarantees a selected colour stop.
    if (m_model.IsDragging()) {
        ReleaseCapture();
        m_model.Release();
    }
    // Copied by value, because pushes overwrite the stop while the selector is open.
    const COLORREF old = m_model.GetSelectedStop()->colour;
    ColourSelectorDlg selector(old);
    selector.m_trackingWnd = this;
    // Cancel gives the stop back the colour it had before the selector pushed any.
    const COLORREF chosen = selector.DoModal() == IDOK ? selector.GetNewColour() : old;
    OnColourPushed(WPARAM(chosen), 0);
}

LRESULT CGradientStopsWnd::OnColourPushed(WPARAM wParam, LPARAM)
{
    // The selection is checked on each push, as a colour must not land in an opacity stop. The
    // model's setter tells nobody, so Report follows it.
    if (!m_model.GetSelectedStop() || m_model.GetBand() != Model::kColourBand) return 0;
    m_model.SetColour(DWORD(wParam) & 0xFFFFFF);
    Report({true, true});
    return 0;
}

void CGradientStopsWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete) return QWidget::keyPressEvent(event);
    Report(m_model.DeleteKey());
}

void CGradientStopsWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GetSysColor(COLOR_BTNFACE)));
    Kernel::CGradientSolid* gradient = m_model.GetGradient();
    // The background is already filled, so a bar without a gradient shows as a blank face.
    if (!gradient) return;
    DrawSunkenEdge(painter, ToQRect(m_model.GetStripFrame()));
    const CRect strip = m_model.GetStrip();
    PaintGradientStrip(painter, strip, strip, gradient, false, true);
    for (int band : {Model::kOpacityBand, Model::kColourBand}) {
        const Kernel::CGradientStopList& list = *m_model.GetList(band);
        // Diamond i lies between stops i and i + 1. Writing i + 1 < size keeps an empty list from
        // wrapping the unsigned count.
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            if (!m_model.IsDiamondVisible(band, i)) continue;
            // The band needs no test here, since diamonds are visible only in the selection's
            // band.
            const bool selected = m_model.IsMidpoint() && m_model.GetPlace() == i;
            const QColor average = AverageColour(band, list[i].colour, list[i + 1].colour);
            DrawDiamond(painter, m_model.GetDiamondRect(band, i), selected ? &average : nullptr);
        }
        // Markers are drawn after the diamonds and so cover them where they overlap.
        for (size_t i = 0; i < list.size(); ++i) {
            const bool selected = m_model.GetBand() == band && m_model.IsSelected() && !m_model.IsMidpoint() &&
                                  m_model.GetPlace() == i;
            DrawMarker(painter, m_model.GetMarkerRect(band, i), band, StopColour(band, list[i].colour), selected);
        }
    }
}
