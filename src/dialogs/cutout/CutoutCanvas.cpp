/*
 * Shows a picture fitted into a widget and turns left-button drags into brush dabs. The source,
 * the version shown and the marks are three images of one size, so all work is done in picture
 * pixels and only painting scales. Mouse points go through ToPicture to DabTo, which colours the
 * marks and reports each dab; the stroke's end is reported once, at the release.
 */
#include "src/dialogs/cutout/CutoutCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCheckerSize = 8;
const QColor kKeepColour(0, 200, 0, 110), kDropColour(220, 0, 0, 110);

void PaintCheckerboard(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, QColor(255, 255, 255));
    // Every second row starts one square further right, which makes the pattern. Squares at the
    // right and bottom overhang the area and are cut by the clip.
    for (int y = int(area.top()); y < area.bottom(); y += kCheckerSize)
        for (int x = int(area.left()) + ((y - int(area.top())) / kCheckerSize % 2) * kCheckerSize; x < area.right();
             x += 2 * kCheckerSize)
            painter.fillRect(QRect(x, y, kCheckerSize, kCheckerSize), QColor(204, 204, 204));
    painter.restore();
}

} // namespace

// m_picture is declared first, so the other images are built from it and not from the moved-out
// parameter. A new QImage holds undefined pixels, hence the fill.
CutoutCanvas::CutoutCanvas(QImage picture, QWidget* parent)
    : QWidget(parent), m_picture(std::move(picture)), m_shown(m_picture),
      m_marks(m_picture.size(), QImage::Format_ARGB32_Premultiplied)
{
    m_marks.fill(Qt::transparent);
    setMinimumSize(320, 240);
    setCursor(Qt::CrossCursor);
}

void CutoutCanvas::SetBrush(int radius, bool keep)
{
    m_radius = std::max(radius, 1);
    m_keep = keep;
}

// Starts again from the untouched picture, so covers do not multiply from cut to cut. Alpha 200
// under cover 128 becomes 100. A cover of any other size, empty included, leaves the whole picture
// showing.
void CutoutCanvas::SetCover(const std::vector<std::uint8_t>& cover)
{
    m_shown = m_picture.copy();
    const std::size_t width = std::size_t(m_picture.width());
    if (cover.size() == width * std::size_t(m_picture.height()))
        for (int y = 0; y < m_shown.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_shown.scanLine(y));
            const std::uint8_t* c = cover.data() + std::size_t(y) * width;
            for (std::size_t x = 0; x < width; ++x) row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x]) * c[x] / 255);
        }
    update();
}

void CutoutCanvas::SetMarksShown(bool shown)
{
    m_marksShown = shown;
    update();
}

void CutoutCanvas::ClearMarks()
{
    m_marks.fill(Qt::transparent);
    update();
}

// The smaller ratio wins: a 400 x 200 picture in an 800 x 600 window is scaled by 2 and lies at
// (0, 100).
QRectF CutoutCanvas::PictureRect() const
{
    const double scale = std::min(double(width()) / m_picture.width(), double(height()) / m_picture.height());
    const QSizeF size(m_picture.width() * scale, m_picture.height() * scale);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

// Rounds down, not towards zero, so a point just left of or above the picture gives -1 and not
// pixel 0. The result is not clamped.
CPoint CutoutCanvas::ToPicture(QPointF point) const
{
    const QRectF area = PictureRect();
    return CPoint(int(std::floor((point.x() - area.left()) * m_picture.width() / area.width())),
                  int(std::floor((point.y() - area.top()) * m_picture.height() / area.height())));
}

void CutoutCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF area = PictureRect();
    PaintCheckerboard(painter, area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, m_shown);
    if (m_marksShown) painter.drawImage(area, m_marks);
}

void CutoutCanvas::DabTo(CPoint point)
{
    const double distance = std::hypot(double(point.x - m_last.x), double(point.y - m_last.y));
    // At radius 10 the spacing is 5, so a move of 22 pixels takes 5 dabs. A press has no distance
    // and still makes one.
    const int steps = std::max(1, int(std::ceil(distance / std::max(1.0, m_radius / 2.0))));
    QPainter painter(&m_marks);
    // Replaces what lies below: overlapping dabs do not grow more opaque, and one brush overwrites
    // the other's marks.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_keep ? kKeepColour : kDropColour);
    for (int i = 1; i <= steps; ++i) {
        const CPoint dab(m_last.x + int(std::lround(double(point.x - m_last.x) * i / steps)),
                         m_last.y + int(std::lround(double(point.y - m_last.y) * i / steps)));
        painter.drawEllipse(QPointF(dab.x + 0.5, dab.y + 0.5), m_radius, m_radius);
        if (onDab) onDab(dab);
    }
    m_last = point;
    update();
}

void CutoutCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    // Set first, so that the new stroke is not joined to the end of the last one.
    m_last = ToPicture(event->position());
    DabTo(m_last);
}

void CutoutCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) DabTo(ToPicture(event->position()));
}

void CutoutCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) return;
    m_dragging = false;
    if (onStrokeEnd) onStrokeEnd();
}
