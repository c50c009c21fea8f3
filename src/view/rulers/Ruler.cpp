/*
 * Draws a ruler's scale into a kept image and the mouse mark over it on screen. Setters store a
 * value, flag the image stale and ask for a repaint; the next paint rebuilds the image from the
 * marks computed for the current transforms, unit, origin and tiles. The mark is never part of the
 * image, so moving it costs only a copy of the image. Mouse events move the mark and go on to the
 * owner, if there is one, in screen coordinates.
 */
#include "src/view/rulers/Ruler.h"

#include "platform/ui/view/QtMouseFlags.h"
#include "src/view/rulers/RulerGeometry.h"
#include "src/view/rulers/RulerOwner.h"
#include "src/view/rulers/RulerTileModel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTickEnd = 19;
constexpr int kMajorTickStart = 11;
constexpr int kLabelHeight = 10;

QFont LabelFont()
{
    QFont font("Arial");
    font.setPixelSize(kLabelHeight);
    font.setWeight(QFont::Normal);
    font.setFixedPitch(true);
    return font;
}

} // namespace

CRuler::CRuler(QWidget* parent, int orientation) : QWidget(parent), CWnd(this), m_orientation(orientation)
{
    // Without tracking, Qt sends moves only while a button is held, and the mark would stand still
    // otherwise.
    setMouseTracking(true);
    // Qt does not clear the background first, so each paint has to cover its whole area; the back
    // buffer does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
}

void CRuler::Changed()
{
    // update() only schedules a paint, so several changes in a row cost one redraw of the scale.
    m_backBufferStale = true;
    update();
}

// The model is not owned and is read again at every redraw, so it must stay valid until it is
// replaced or set to null. There is no comparison with the old pointer: passing the same model
// again redraws the scale from its present tiles.
void CRuler::SetTileModel(const CRulerTileModel* model)
{
    m_tileModel = model;
    Changed();
}

void CRuler::SetUnit(int unit)
{
    if (unit == m_unit) return;
    m_unit = unit;
    Changed();
}

void CRuler::SetResolution(int pixelsPerInch)
{
    if (pixelsPerInch == m_resolution) return;
    m_resolution = pixelsPerInch;
    Changed();
}

void CRuler::SetOrigin(int origin)
{
    if (origin == m_origin) return;
    m_origin = origin;
    Changed();
}

void CRuler::SetTransforms(const O2DLtBase& docToView, const O2DLtBase& viewToDoc)
{
    // The other axis is set to identity, so a change there compares equal below. Scrolling the
    // view sideways alters only M13, and the vertical ruler is not redrawn.
    const O2DLtGeneral docToRuler = IsVertical()
                                        ? O2DLtGeneral(1, 0, docToView.GetM21(), docToView.GetM22(), 0, docToView.GetM23())
                                        : O2DLtGeneral(docToView.GetM11(), docToView.GetM12(), 0, 1, docToView.GetM13(), 0);
    // Stored before the early return, so the inverse is current even when the forward row is
    // unchanged.
    m_rulerToDoc = IsVertical() ? O2DLtGeneral(1, 0, viewToDoc.GetM21(), viewToDoc.GetM22(), 0, viewToDoc.GetM23())
                                : O2DLtGeneral(viewToDoc.GetM11(), viewToDoc.GetM12(), 0, 1, viewToDoc.GetM13(), 0);
    if (docToRuler == m_docToRuler) return;
    m_docToRuler = docToRuler;
    Changed();
}

void CRuler::MoveCursorMark(CPoint screenPoint)
{
    const QPoint local = mapFromGlobal(QPoint(screenPoint.x, screenPoint.y));
    const CPoint point(local.x(), local.y());
    // The strips need the old mark, so they are taken before m_cursorMark is overwritten.
    for (const CRect& strip : RulerGeometry::CursorMarkStrips(IsVertical(), m_cursorMark, point)) InvalidateRect(strip);
    if (IsVertical() ? point.y == m_cursorMark.y : point.x == m_cursorMark.x) return;
    m_cursorMark = point;
}

double CRuler::UnitsPerDocUnit() const
{
    const double extent = m_tileModel ? (IsVertical() ? m_tileModel->GetExtent().cy : m_tileModel->GetExtent().cx) : 0;
    return RulerTicks::DocumentUnitsPerUnit(m_unit, m_resolution, extent);
}

RulerTicks::Spacing CRuler::GetTickSpacing() const
{
    const double scale = IsVertical() ? m_docToRuler.GetM22() : m_docToRuler.GetM11();
    // The absolute value gives a mirrored axis the same spacing as an unmirrored one.
    return RulerTicks::GetTickSpacing(m_unit, UnitsPerDocUnit() * std::fabs(scale));
}

// Finds the visible stretch of the axis in document units, cuts it at the tile borders and appends
// the marks of each piece. Without a tile model the whole stretch is one piece counted from the
// origin. A model with no rows or columns gives no marks.
RulerTicks::Marks CRuler::ComputeMarks() const
{
    const bool vertical = IsVertical();
    const double scale = vertical ? m_docToRuler.GetM22() : m_docToRuler.GetM11();
    const double translation = vertical ? m_docToRuler.GetM23() : m_docToRuler.GetM13();
    if (scale == 0) return {};
    // The client's extent along the axis in document units.
    O2DDblPoint start(0, 0), end(width(), height());
    m_rulerToDoc.ApplyTo(start);
    m_rulerToDoc.ApplyTo(end);
    // A negative scale swaps the two ends, hence the minimum and maximum.
    const double clientStart = vertical ? std::min(start.y, end.y) : std::min(start.x, end.x);
    const double clientEnd = vertical ? std::max(start.y, end.y) : std::max(start.x, end.x);
    const RulerTicks::Spacing spacing = GetTickSpacing();
    const double e = UnitsPerDocUnit();
    RulerTicks::Marks all;
    const int count = !m_tileModel ? 1 : vertical ? m_tileModel->GetRowCount() : m_tileModel->GetColumnCount();
    for (int i = 0; i < count; ++i) {
        double tileStart = clientStart, tileEnd = clientEnd, offset = -m_origin;
        if (m_tileModel) {
            const CRect tile = m_tileModel->GetTileRect(vertical ? 0 : i, vertical ? i : 0);
            const CRect content = m_tileModel->GetContentRect(vertical ? 0 : i, vertical ? i : 0);
            tileStart = vertical ? tile.top : tile.left;
            tileEnd = vertical ? tile.bottom : tile.right;
            // With a tile starting at 500, its content at 480 and an origin of 30, the offset is
            // 480 - 500 - 30 = -50.
            offset = (vertical ? content.top - tile.top : content.left - tile.left) - m_origin;
        }
        // The first piece reaches back to the client's start and the last on to its end, so the
        // ruler is also marked beyond the tiles. Pieces outside the client come out empty and are
        // skipped.
        const double from = i == 0 ? clientStart : std::max(clientStart, tileStart);
        const double to = i == count - 1 ? clientEnd : std::min(clientEnd, tileEnd);
        if (from >= to) continue;
        RulerTicks::Marks marks =
            RulerTicks::ComputeMarks(spacing, e, offset, from, to, scale, translation, i == 0 ? clientStart : tileStart);
        all.ticks.insert(all.ticks.end(), marks.ticks.begin(), marks.ticks.end());
        all.labels.insert(all.labels.end(), marks.labels.begin(), marks.labels.end());
        // Length 0 tells RedrawBackBuffer to draw a bar instead of a tick. A tile ending at 100
        // with scale 1.5 and translation 3 gives 153, and the bar fills pixels 150 to 152.
        if (i < count - 1) all.ticks.push_back({int(std::floor(tileEnd * scale + translation)), 0}); // end bar
    }
    return all;
}

void CRuler::RedrawBackBuffer()
{
    if (m_backBuffer.size() != size()) m_backBuffer = QImage(size(), QImage::Format_RGB32);
    // Cleared before the null check: an empty widget has nothing to draw, and paintEvent's size
    // comparison triggers the rebuild once it grows.
    m_backBufferStale = false;
    if (m_backBuffer.isNull()) return;
    const QPalette& colours = palette();
    QPainter painter(&m_backBuffer);
    painter.fillRect(m_backBuffer.rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Text));
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size, so it
    // is shrunk to keep them inside the image.
    painter.drawRect(m_backBuffer.rect().adjusted(0, 0, -1, -1));
    const bool vertical = IsVertical();
    const int length = vertical ? height() : width();
    painter.setPen(colours.color(QPalette::Dark));
    vertical ? painter.drawLine(19, 1, 19, length) : painter.drawLine(1, 19, length, 19);
    painter.setPen(colours.color(QPalette::Light));
    vertical ? painter.drawLine(20, 1, 20, length) : painter.drawLine(1, 20, length, 20);

    const QColor ink = colours.color(QPalette::ButtonText);
    const RulerTicks::Marks marks = ComputeMarks();
    for (const RulerTicks::Tick& tick : marks.ticks) {
        if (tick.length == 0) { // the end of a tile: a 3-pixel bar
            vertical ? painter.fillRect(4, tick.at - 3, 12, 3, ink) : painter.fillRect(tick.at - 3, 4, 3, 12, ink);
            continue;
        }
        // Ticks end on pixel 19 inclusive: length 5 starts at 20 - 5 = 15 and fills 15 to 19, and
        // length 9 starts at 11.
        const int from = tick.length == 9 ? kMajorTickStart : 20 - tick.length;
        vertical ? painter.fillRect(from, tick.at, kTickEnd - from + 1, 1, ink)
                 : painter.fillRect(tick.at, from, 1, kTickEnd - from + 1, ink);
    }
    painter.setFont(LabelFont());
    painter.setPen(ink);
    const QFontMetrics metrics(painter.font());
    for (const RulerTicks::Label& label : marks.labels) {
        const QString text = QString::fromStdString(label.text);
        const int textWidth = metrics.horizontalAdvance(text);
        const int repeats = label.text == "0" ? 2 : 1; // 0 is drawn twice so that it stands out
        for (int again = 0; again < repeats; ++again) {
            if (vertical) {
                painter.save();
                // After the turn text runs upwards, so it starts half its width below the mark to
                // be centred on it: a label 12 pixels wide at 100 runs from 106 up to 94.
                painter.translate(0, label.at + textWidth / 2 + again);
                painter.rotate(-90);
                painter.drawText(0, metrics.ascent(), text);
                painter.restore();
            } else {
                painter.drawText(label.at - textWidth / 2 + again, metrics.ascent(), text);
            }
        }
    }
}

void CRuler::paintEvent(QPaintEvent*)
{
    // The size comparison catches resizes, which do not set the stale flag.
    if (m_backBufferStale || m_backBuffer.size() != size()) RedrawBackBuffer();
    QPainter painter(this);
    painter.drawImage(0, 0, m_backBuffer);
    // The mark inverts what lies under it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // The mark fills pixels 2 to 19 across the ruler, within the strips MoveCursorMark
    // invalidates; a longer mark would leave remains behind.
    const QRect mark = IsVertical() ? QRect(2, m_cursorMark.y, 18, 1) : QRect(m_cursorMark.x, 2, 1, 18);
    painter.fillRect(mark, Qt::white);
}

void CRuler::mouseMoveEvent(QMouseEvent* event)
{
    const CPoint screen = MouseScreenPoint(*this, *event);
    MoveCursorMark(screen);
    if (m_owner) m_owner->OnRulerMouseMove(this, MouseFlags(event->buttons(), event->modifiers()), screen);
}

void CRuler::mousePressEvent(QMouseEvent* event)
{
    if (!m_owner) return;
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    if (event->button() == Qt::LeftButton) m_owner->OnRulerButtonDown(this, flags, MouseScreenPoint(*this, *event));
    if (event->button() == Qt::RightButton) m_owner->OnRulerRightButtonDown(this, flags, MouseScreenPoint(*this, *event));
}

// Qt's default handler would pass the second press to mousePressEvent. This override does not, so
// the owner gets one button down and then the double click.
void CRuler::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_owner && event->button() == Qt::LeftButton)
        m_owner->OnRulerDoubleClick(this, MouseFlags(event->buttons(), event->modifiers()), MouseScreenPoint(*this, *event));
}
