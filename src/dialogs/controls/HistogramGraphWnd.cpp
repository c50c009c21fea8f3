/*
 * Draws histograms into an off-screen picture and turns mouse positions into levels for the parent
 * window. The two setters fill m_histograms and m_maximum and set m_count, which decides in Render
 * which painter runs; paintEvent copies that picture to the window. Mouse handlers convert x to a
 * level with HistogramLevelAt, pass it to m_range and send the ends on through TellRange. The
 * scale bar stands apart and draws its colour ramp directly, one line per colour.
 */
#include "src/dialogs/controls/HistogramGraphWnd.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <span>

namespace {

// Indexed by the same slot as m_histograms, so the order must stay red, green, blue, overlap.
constexpr COLORREF kChannelColours[4] = {RGB(255, 0, 48), RGB(48, 255, 0), RGB(48, 0, 255), RGB(192, 192, 192)};

} // namespace

OUIHistogramGraphWnd::OUIHistogramGraphWnd(QWidget* parent)
    : QWidget(parent), CWnd(this), m_backgroundColour(GetSysColor(COLOR_BTNFACE))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking Qt sends moves only while a button is held, and the parent would not hear
    // the level under a hovering pointer.
    setMouseTracking(true);
}

void OUIHistogramGraphWnd::SetHistogram(std::span<const int> bins, COLORREF colour)
{
    // An empty span leaves the previous histogram and its scale on show.
    if (bins.empty()) return;
    for (std::vector<int>& histogram : m_histograms) histogram.clear();
    m_histograms[0].assign(bins.begin(), bins.end());
    m_count = 1;
    m_binCount = int(bins.size());
    m_maximum = HistogramDisplayMaximum(m_histograms[0]);
    m_colour = colour;
    repaint();
}

void OUIHistogramGraphWnd::SetColourHistograms(const std::array<std::array<unsigned, 256>, 3>& counts)
{
    m_count = 4;
    m_maximum = 0;
    // Stays -1 when all drawn bins are 0. m_maximum is then 0 too, and PaintChannels draws just
    // the frame.
    int source = -1;
    // Bin 0 is not drawn, so it takes no part in the scale: a channel that is black everywhere
    // would otherwise flatten the others below a pixel.
    const auto drawnBins = [this](int slot) { return std::span<const int>(m_histograms[size_t(slot)]).subspan(1); };
    for (int i = 0; i < 3; ++i) {
        m_histograms[size_t(i)].assign(counts[size_t(i)].begin(), counts[size_t(i)].end());
        const int largest = *std::max_element(drawnBins(i).begin(), drawnBins(i).end());
        if (largest > m_maximum) {
            m_maximum = largest;
            source = i;
        }
    }
    m_histograms[3] = HistogramOverlap(m_histograms[0], m_histograms[1], m_histograms[2]);
    // The channel with the highest drawn bin sets one scale for all four shapes, so their heights
    // can be compared. On a tie the earlier channel wins because the test above is strict.
    if (source >= 0) m_maximum = HistogramDisplayMaximum(drawnBins(source));
    repaint();
}

void OUIHistogramGraphWnd::SetShowInColour(bool on)
{
    m_showInColour = on;
    update();
}

QImage OUIHistogramGraphWnd::Render() const
{
    // Uses the widget's current size. Before a setter has run m_count is 0 and the picture is
    // plain background.
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(m_backgroundColour));
    QPainter painter(&picture);
    if (m_count == 1)
        PaintSingle(painter);
    else if (m_count == 4)
        PaintChannels(painter);
    return picture;
}

void OUIHistogramGraphWnd::PaintSingle(QPainter& painter) const
{
    // Guards the division below; the range marking is skipped as well.
    if (m_maximum == 0) return;
    const std::vector<int>& bins = m_histograms[0];
    const int w = width(), h = height();
    painter.setPen(m_showInColour ? QColorFromRef(m_colour) : QColor(Qt::black));
    for (int x = 0; x < w; ++x) {
        const int bin = HistogramColumnBin(x, w, m_binCount);
        // With h = 100 and m_maximum = 60, a bin of 30 gives top = 50. A bin of 120 would give
        // -100, which the line below clamps to the upper edge.
        const int top = h - int(std::lround(double(h) * bins[size_t(bin)] / m_maximum));
        painter.drawLine(x, h, x, std::max(top, 0));
    }
    // Marks the range by inverting the pixels under it, so the fill colour has no effect. With w =
    // 512, 256 bins and a range of 10 to 20, x runs from 20 up to but not including 40.
    if (m_range.GetStart() != m_range.GetEnd() && m_binCount > 0) {
        const int left = w * m_range.GetStart() / m_binCount, right = w * m_range.GetEnd() / m_binCount;
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(QRect(left, 0, right - left, h), Qt::black);
    }
}

void OUIHistogramGraphWnd::PaintChannels(QPainter& painter) const
{
    const int w = width(), h = height();
    if (m_maximum > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t slot = 0; slot < 4; ++slot) {
            // The outline starts at the bottom left and skips bin 0, in line with the scale. With
            // w = 512, h = 200 and m_maximum = 60, a count of 30 in bin 128 becomes the point
            // (256, 100).
            QPainterPath shape(QPointF(0, h));
            for (int j = 1; j < 256; ++j)
                shape.lineTo(double(w) * j / 256, h - std::trunc(double(m_histograms[slot][size_t(j)]) / m_maximum * h));
            shape.lineTo(w, h);
            shape.closeSubpath();
            QColor colour = QColorFromRef(kChannelColours[slot]);
            painter.setPen(QPen(colour, 0.75));
            // The pen took the colour before its alpha changed, so outlines are opaque while
            // channel fills are half transparent. The overlap is drawn last and opaque, covering
            // the blended fills beneath it.
            colour.setAlpha(slot == 3 ? 255 : 128);
            painter.setBrush(colour);
            painter.drawPath(shape);
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // The frame is drawn even without data, with antialiasing off so that its one-pixel lines stay
    // sharp.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
}

void OUIHistogramGraphWnd::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

// Each end is cut to 16 bits, so levels from 0 to 65535 arrive unchanged.
void OUIHistogramGraphWnd::TellRange(UINT message)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(message, 0, LPARAM(MAKELONG(WORD(m_range.GetStart()), WORD(m_range.GetEnd()))));
}

void OUIHistogramGraphWnd::mousePressEvent(QMouseEvent* event)
{
    // Reported even when range selection is disabled, and the range stays as it was.
    if (event->button() == Qt::RightButton) {
        NotifyParent(*this, HGN_RBUTTONDOWN);
        return;
    }
    if (event->button() != Qt::LeftButton || !m_rangeSelectionEnabled) return;
    if (std::optional<int> level = HistogramLevelAt(int(event->position().x()), width(), m_binCount)) {
        m_range.Press(*level);
        // Capture keeps moves and the release coming when the pointer leaves the window;
        // mouseReleaseEvent gives it back.
        SetCapture();
    }
}

void OUIHistogramGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    // Runs with or without a button held; m_range decides what a move means. A position without a
    // level changes nothing and sends nothing.
    const std::optional<int> level = HistogramLevelAt(int(event->position().x()), width(), m_binCount);
    if (!level) return;
    m_range.Move(*level);
    repaint();
    TellRange(WM_HISTOGRAM_RANGE);
}

void OUIHistogramGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_range.IsDragging()) return;
    ReleaseCapture();
    const std::optional<int> level = HistogramLevelAt(int(event->position().x()), width(), m_binCount);
    // A release where there is no level keeps the last end, so the drag still finishes.
    m_range.Release(level.value_or(m_range.GetEnd()));
    repaint();
    TellRange(WM_HISTOGRAM_RANGE);
}

void OUIHistogramGraphWnd::leaveEvent(QEvent*) { TellRange(WM_HISTOGRAM_LEAVE); }

OUIHistogramScaleBar::OUIHistogramScaleBar(COLORREF start, COLORREF end, bool vertical, QWidget* parent)
    : QWidget(parent), CWnd(this), m_start(start), m_end(end), m_vertical(vertical)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OUIHistogramScaleBar::SetColours(COLORREF start, COLORREF end, bool vertical)
{
    m_start = start;
    m_end = end;
    m_vertical = vertical;
    repaint();
}

void OUIHistogramScaleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ramp is computed again at each paint for the current length, so a resize needs no extra
    // handling.
    const std::vector<COLORREF> colours = ScaleBarColours(m_start, m_end, m_vertical ? height() : width());
    for (int i = 0; i < int(colours.size()); ++i) {
        painter.setPen(QColorFromRef(colours[size_t(i)]));
        if (m_vertical)
            painter.drawLine(0, i, width() - 1, i);
        else
            painter.drawLine(i, 0, i, height() - 1);
    }
}
