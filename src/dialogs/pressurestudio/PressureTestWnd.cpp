/*
 * Draws strokes into two images of the widget's size: m_stroke holds the one in progress on white,
 * m_canvas the finished ones. AddDabAt paints into m_stroke, called from the mouse events and from
 * AddDab; the release merges m_stroke into m_canvas, clears it and starts the timer, whose steps
 * change m_canvas alone. Until the first resize event creates the images, AddDabAt does nothing.
 */
#include "src/dialogs/pressurestudio/PressureTestWnd.h"

#include "platform/ui/dialog/Dialog.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

CPressureTestWnd::CPressureTestWnd(std::function<double(bool)> pressure, std::function<QColor()> colour)
    : CWnd(this), m_pressure(std::move(pressure)), m_colour(std::move(colour))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_fade.setInterval(kFadeMilliseconds);
    QObject::connect(&m_fade, &QTimer::timeout, this, [this] { FadeStep(); });
}

bool CPressureTestWnd::CreateFromPlaceholder(CDialog& dialog, UINT id)
{
    if (!dialog.SubclassDlgItem(id, *this)) return false;
    show();
    raise();
    return true;
}

void CPressureTestWnd::resizeEvent(QResizeEvent*)
{
    // Both images start afresh at the new size, so a resize discards the strokes drawn so far.
    m_canvas = QImage(size(), QImage::Format_RGB32);
    m_canvas.fill(Qt::white);
    m_stroke = m_canvas;
}

void CPressureTestWnd::AddDab()
{
    // Asking for the pointer's position lets the stroke go on while the pen rests and no move
    // events arrive.
    if (m_drawing) AddDabAt(QPointF(mapFromGlobal(QCursor::pos())));
}

void CPressureTestWnd::AddDabAt(QPointF centre)
{
    if (!m_drawing || m_stroke.isNull()) return;
    const double pressure = m_pressure(m_model.GetCalibration() != CTestPadModel::Calibration::None);
    const double radius = CTestPadModel::DabRadius(pressure);
    QPainter painter(&m_stroke);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour());
    painter.drawEllipse(centre, radius, radius);
    // The first disc of a stroke just sets the last centre and adds no sample. Later the centre
    // moves on only with a join, so small steps add up: from x = 10, a dab at 10.8 paints its disc
    // and leaves the centre, and one at 11.6 is 1.6 away and gets joined and sampled. The limit of
    // 1 also keeps the length below from being zero.
    const QPointF step = centre - m_lastCentre;
    if (!m_hasLastDab) {
        m_hasLastDab = true;
    } else if (std::abs(step.x()) > 1 || std::abs(step.y()) > 1) {
        // The quadrilateral that joins the two discs.
        const double length = std::hypot(step.x(), step.y());
        // The unit vector across the step. Scaled by the radius at either end, it gives the join
        // the width of the disc it meets there.
        const QPointF normal(-step.y() / length, step.x() / length);
        QPainterPath join;
        join.moveTo(centre + normal * radius);
        join.lineTo(centre - normal * radius);
        join.lineTo(m_lastCentre - normal * m_lastRadius);
        join.lineTo(m_lastCentre + normal * m_lastRadius);
        join.closeSubpath();
        painter.drawPath(join);
        m_model.AddSample(pressure);
    } else {
        update();
        return;
    }
    m_lastCentre = centre;
    m_lastRadius = radius;
    update();
}

QImage CPressureTestWnd::StrokeOverlay() const
{
    // White means untouched here, since m_stroke is filled with white before a stroke. The
    // conversion adds the alpha channel, which the comparison masks out.
    QImage stroke = m_stroke.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < stroke.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(stroke.scanLine(y));
        for (int x = 0; x < stroke.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) row[x] = 0;
    }
    return stroke;
}

void CPressureTestWnd::FadeStep()
{
    for (int y = 0; y < m_canvas.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_canvas.scanLine(y));
        for (int x = 0; x < m_canvas.width(); ++x)
            row[x] = qRgb(CTestPadModel::Fade(BYTE(qRed(row[x]))), CTestPadModel::Fade(BYTE(qGreen(row[x]))),
                          CTestPadModel::Fade(BYTE(qBlue(row[x]))));
    }
    update();
}

void CPressureTestWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas);
    // The stroke in progress shows at full colour over the fading strokes.
    painter.drawImage(0, 0, StrokeOverlay());
    painter.setPen(palette().color(QPalette::Highlight).darker(150));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CPressureTestWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_drawing = true;
    AddDabAt(event->position());
}

void CPressureTestWnd::mouseMoveEvent(QMouseEvent* event) { AddDabAt(event->position()); }

void CPressureTestWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_drawing || event->button() != Qt::LeftButton) return;
    m_drawing = false;
    // Otherwise the next stroke would be joined to the end of this one.
    m_hasLastDab = false;
    QPainter painter(&m_canvas);
    // The merge has to come before the clear below. The transparent overlay leaves older strokes
    // standing around the new one.
    painter.drawImage(0, 0, StrokeOverlay());
    m_stroke.fill(Qt::white);
    m_model.EndStroke();
    StartFading();
    update();
}
