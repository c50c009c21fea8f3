/*
 * Keeps a view's two rulers and the corner box together: values set here are handed to both
 * rulers, and each uses the part for its own axis. The corner position is the shared state.
 * Dragging changes it, and Layout fits it to the view's present size and places all three widgets
 * from it, so Layout has to run again when the view is resized.
 */
#include "src/view/rulers/RulerMan.h"

#include "platform/ui/view/QtMouseFlags.h"
#include "src/view/rulers/RulerGeometry.h"
#include "src/view/rulers/RulerOwner.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb kTriangleOutline = 0x420000; // the colour reference 0x000042, red 0x42

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

} // namespace

// The rulers are children of the view, not of this box, so Qt deletes them with the view and
// nothing here does.
CRulerMan::CRulerMan(QWidget* view)
    : QWidget(view), CWnd(this), m_horizontal(new CRuler(view, CRuler::kHorizontal)),
      m_vertical(new CRuler(view, CRuler::kVertical))
{
    setCursor(Qt::ArrowCursor);
    Layout();
}

void CRulerMan::SetOwner(CRulerOwner* owner)
{
    m_owner = owner;
    m_horizontal->SetOwner(owner);
    m_vertical->SetOwner(owner);
}

void CRulerMan::ShowRulers(bool shown)
{
    m_shown = shown;
    setVisible(shown);
    // As siblings of the box, the rulers do not follow its visibility and must be switched
    // themselves.
    m_horizontal->setVisible(shown);
    m_vertical->setVisible(shown);
    if (shown) Layout();
}

void CRulerMan::SetTileModel(const CRulerTileModel* model)
{
    m_horizontal->SetTileModel(model);
    m_vertical->SetTileModel(model);
}

void CRulerMan::SetUnits(int horizontalUnit, int verticalUnit)
{
    m_horizontal->SetUnit(horizontalUnit);
    m_vertical->SetUnit(verticalUnit);
}

void CRulerMan::SetResolution(int pixelsPerInch)
{
    m_horizontal->SetResolution(pixelsPerInch);
    m_vertical->SetResolution(pixelsPerInch);
}

void CRulerMan::SetOrigin(CPoint origin)
{
    m_horizontal->SetOrigin(origin.x);
    m_vertical->SetOrigin(origin.y);
}

CPoint CRulerMan::GetOrigin() const { return CPoint(m_horizontal->GetOrigin(), m_vertical->GetOrigin()); }

void CRulerMan::SetTransforms(const O2DLtBase& docToView, const O2DLtBase& viewToDoc)
{
    m_horizontal->SetTransforms(docToView, viewToDoc);
    m_vertical->SetTransforms(docToView, viewToDoc);
}

void CRulerMan::MoveCursorMarks(CPoint screenPoint)
{
    // Both get the same screen point; each maps it to its own coordinates and looks only at its
    // own axis.
    m_horizontal->MoveCursorMark(screenPoint);
    m_vertical->MoveCursorMark(screenPoint);
}

CSize CRulerMan::ViewClientSize() const
{
    CRect client;
    if (const CWnd* view = GetParent())
        view->GetClientRect(&client);
    else if (parentWidget())
        client = CRect(0, 0, parentWidget()->width(), parentWidget()->height());
    return client.Size();
}

// In a large view, the point (120, 90) gives the corner (100, 70). Layout then moves it one pixel
// out to (99, 69), and GetCornerPosition reports (119, 89).
void CRulerMan::MoveCorner(CPoint point)
{
    const CSize client = ViewClientSize();
    const CPoint corner = RulerGeometry::MoveCorner(point, client.cx, client.cy);
    if (corner == m_corner) return;
    m_corner = corner;
    Layout();
}

CPoint CRulerMan::GetCornerPosition() const
{
    return m_corner + CSize(RulerGeometry::kCornerHotSpot, RulerGeometry::kCornerHotSpot);
}

void CRulerMan::Layout()
{
    const CSize client = ViewClientSize();
    const RulerGeometry::Layout layout = RulerGeometry::ComputeLayout(m_corner, client.cx, client.cy);
    // The fitted corner is kept, so later queries report where the box really is.
    m_corner = layout.corner;
    m_horizontal->setGeometry(ToQRect(layout.horizontal));
    m_vertical->setGeometry(ToQRect(layout.vertical));
    setGeometry(ToQRect(layout.box));
    // The order of the raises matters: the box comes last, so that it covers the crossing of the
    // rulers and receives the presses there.
    m_horizontal->raise();
    m_vertical->raise();
    raise();
    m_horizontal->update();
    m_vertical->update();
    update();
}

void CRulerMan::paintEvent(QPaintEvent*)
{
    const QPalette& colours = palette();
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, colours.color(QPalette::Base));
    // For the 25-pixel box this spans 1 to 22, as QRect's right and bottom are inclusive. The
    // triangle's corners are then (21, 13), (13, 21) and (21, 21).
    const QRect inner = box.adjusted(1, 1, -2, -2);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    const int right = inner.right() - 1, bottom = inner.bottom() - 1;
    const QPoint triangle[3] = {{right, bottom - 8}, {right - 8, bottom}, {right, bottom}};
    // QColor built from a QRgb ignores the alpha byte, so the outline is opaque although that byte
    // is 0.
    painter.setPen(QColor(kTriangleOutline));
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawPolygon(triangle, 3);
}

void CRulerMan::mousePressEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnCornerButtonDown(this, MouseFlags(event->buttons(), event->modifiers()), MouseScreenPoint(*this, *event));
}

// Handled apart from the press, so a double click does not start a second OnCornerButtonDown.
void CRulerMan::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnCornerDoubleClick(this, MouseFlags(event->buttons(), event->modifiers()), MouseScreenPoint(*this, *event));
}
