/*
 * Runs one region capture: a left press starts the band, moves stretch it, and a release, Escape
 * or loss of activation leads to EndCapture, where m_ended lets the first of them alone report to
 * m_done. Mouse points stay in window units and are turned into picture pixels when the band is
 * cut out. Those paths call StopDragging first, so the mouse is released before the window closes.
 */
#include "src/dialogs/screencapture/CaptureWnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// XOR with 0x80 flips the top bit of each channel: 0x00 becomes 0x80 and 0xFF becomes 0x7F.
const QColor kBandColour(0x80, 0x80, 0x80);
} // namespace

CaptureWnd::CaptureWnd(QImage desktop, QPoint origin, std::function<void(const QImage&)> done)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), CWnd(this),
      m_desktop(std::move(desktop)), m_done(std::move(done))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // paintEvent covers the whole window with the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The window is sized in logical units: a picture 3000 pixels wide with a ratio of 2 gives a
    // width of 1500.
    setGeometry(QRect(origin, m_desktop.deviceIndependentSize().toSize()));
}

void CaptureWnd::Start()
{
    show();
    raise();
    activateWindow();
    setFocus();
}

QRect CaptureWnd::BandInPicture() const
{
    const double ratio = m_desktop.devicePixelRatio();
    // Edges are rounded one by one: at a ratio of 1.5, client 10 to 21 becomes 15 to 32, a width
    // of 17.
    const auto toPicture = [ratio](int client) { return int(std::lround(client * ratio)); };
    const QPoint from(toPicture(std::min(m_start.x(), m_current.x())), toPicture(std::min(m_start.y(), m_current.y())));
    const QPoint to(toPicture(std::max(m_start.x(), m_current.x())), toPicture(std::max(m_start.y(), m_current.y())));
    // The band's right and bottom edges lie outside it, so a click without a drag is empty.
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y())) & m_desktop.rect();
}

void CaptureWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_desktop);
    if (!m_dragging) return;
    // The band inverts the picture's grey bit, so it shows on light and dark alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // A pen of width 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(kBandColour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(m_start, m_current).normalized());
}

void CaptureWnd::mousePressEvent(QMouseEvent* event)
{
    // After the end, a late press must not start a new drag.
    if (event->button() != Qt::LeftButton || m_ended) return;
    SetCapture();
    m_start = m_current = event->position().toPoint();
    m_dragging = true;
    update();
}

void CaptureWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    m_current = event->position().toPoint();
    update();
}

void CaptureWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) return;
    m_current = event->position().toPoint();
    const QRect band = BandInPicture();
    StopDragging();
    QImage area;
    if (!band.isEmpty()) {
        area = m_desktop.copy(band);
        // The copy inherits the desktop's ratio; with 1, its logical size equals its pixel size.
        area.setDevicePixelRatio(1);
    }
    EndCapture(area);
}

void CaptureWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) return;
    StopDragging();
    EndCapture(QImage());
}

// Another window taking over (the user switching away) ends the capture.
void CaptureWnd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Activation changes before the window first became active must not end the capture.
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive) {
        StopDragging();
        EndCapture(QImage());
    }
}

void CaptureWnd::StopDragging()
{
    if (!m_dragging) return;
    m_dragging = false;
    if (GetCapture() == this) ReleaseCapture();
    update();
}

void CaptureWnd::EndCapture(const QImage& area)
{
    if (m_ended) return;
    // Set before close(), which can deactivate the window and come back here through changeEvent.
    // Deletion on close is deferred to the event loop, so m_done can still be called afterwards.
    m_ended = true;
    close();
    if (m_done) m_done(area);
}
