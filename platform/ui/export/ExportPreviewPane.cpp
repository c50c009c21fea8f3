/*
 * Stores what to show and paints it on request: each setter keeps its value and schedules a
 * repaint, and a press is passed to the click handler.
 */
#include "platform/ui/export/ExportPreviewPane.h"

#include <QPainter>
#include <QPalette>

namespace OndixUiGdi {

ExportPreviewPane::ExportPreviewPane(QWidget* parent) : QWidget(parent) { setMinimumSize(80, 60); }

void ExportPreviewPane::SetPreview(const QImage& picture, const QString& caption)
{
    m_picture = picture;
    m_caption = caption;
    update();
}

void ExportPreviewPane::SetZoom(double zoom)
{
    m_zoom = zoom;
    update();
}

void ExportPreviewPane::SetCurrent(bool current)
{
    m_current = current;
    update();
}

void ExportPreviewPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int strip = fontMetrics().height() + 6;
    const QRect area(0, 0, width(), height() - strip);
    painter.fillRect(area, palette().color(QPalette::Mid));
    if (!m_picture.isNull()) {
        // Cut to whole pixels but at least 1: at zoom 0.125, 100 by 4 pixels become 12 by 1.
        const QSize shown(std::max(1, int(m_picture.width() * m_zoom)), std::max(1, int(m_picture.height() * m_zoom)));
        const QRect target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2, shown.width(),
                           shown.height());
        painter.save();
        // Holds a picture larger than the area inside it; the restore lifts the clip for the
        // caption and frame.
        painter.setClipRect(area);
        // Smooths only when shrinking, so enlarged pixels keep hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
        painter.drawImage(target, m_picture);
        painter.restore();
    }
    const QRect captionArea(0, height() - strip, width(), strip);
    painter.fillRect(captionArea, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionArea.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    painter.setPen(QPen(palette().color(m_current ? QPalette::Highlight : QPalette::Dark), m_current ? 3 : 1));
    // The inset leaves room for the wide pen: at width 100 the sides lie at x 1 and 98, covering 0
    // to 2 and 97 to 99.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ExportPreviewPane::mousePressEvent(QMouseEvent*)
{
    if (m_clicked) m_clicked();
}

} // namespace OndixUiGdi
