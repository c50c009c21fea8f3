/*
 * Shows a picture's histogram, counted on a worker thread and drawn here from a copy. Update
 * passes the bitmap on, and the worker's ready message leads OnHistogramReady to copy values and
 * layout, while SetData sets both directly. Either way a repaint follows, in which paintEvent
 * draws the image that Render builds.
 */
#include "src/corvane/workspace/HistogramStatic.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/WorkerMessages.h"

#include <QPainter>

#include <algorithm>

namespace OndixCorvane {

namespace {

// A COLORREF keeps blue in its high byte and red in its low one, so 0x3000FF is a red with a
// little blue.
constexpr COLORREF kRgbColours[4] = {0x3000FF, 0x00FF30, 0xFF0030, 0xC0C0C0};
constexpr COLORREF kCmykColours[4] = {0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000};

} // namespace

BEGIN_MESSAGE_MAP(HistogramStatic, CWnd)
    ON_MESSAGE(WM_CVN_HISTOGRAM_READY, &HistogramStatic::OnHistogramReady)
END_MESSAGE_MAP()

HistogramStatic::HistogramStatic(COLORREF background, QWidget* parent)
    : QWidget(parent), CWnd(this), m_background(background)
{
    // Render fills the whole area, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_thread.SetWindow(&m_notify);
}

// m_notify posts to this window, so the worker gives it up before the window goes.
HistogramStatic::~HistogramStatic() { m_thread.SetWindow(nullptr); }

void HistogramStatic::Update(const LockedBitmap* bitmap, const CFilterParams* params)
{
    if (bitmap) m_thread.Request(bitmap, params);
}

LRESULT HistogramStatic::OnHistogramReady(WPARAM, LPARAM)
{
    m_values = m_thread.GetValues(&m_cmyk);
    update();
    return 0;
}

void HistogramStatic::SetData(const double* values, bool cmyk)
{
    if (values) std::copy(values, values + kHistogramValues, m_values.begin());
    else m_values.fill(0);
    m_cmyk = cmyk;
    update();
}

void HistogramStatic::SetChannels(unsigned mask)
{
    mask &= 15;
    if (mask == m_channels) return;
    m_channels = mask;
    update();
}

QImage HistogramStatic::Render() const
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(QColorFromRef(m_background));
    QPainter painter(&picture);
    // Logical units are thousandths of a pixel.
    const long long left = 0, top = 0, right = width() * 1000LL, bottom = height() * 1000LL;
    const int bins = m_cmyk ? 100 : 256;
    // A CMYK channel takes 128 places but only the first 100 are drawn: channel 1 starts at 128
    // and ends at 227.
    const int block = m_cmyk ? 128 : 256;
    painter.scale(0.001, 0.001);
    for (int c = 0; c < 4; ++c) {
        if (!(m_channels & (1u << c))) continue;
        QPolygonF area;
        area << QPointF(left, bottom);
        // Bin 0 is left out. With 256 bins over 512 pixels, bin 1 at value 0.5 lies at x = 2000,
        // halfway up.
        for (int j = 1; j < bins; ++j)
            area << QPointF(left + j * (right - left) / bins,
                            bottom - (long long)((bottom - top) * m_values[size_t(c * block + j)]));
        area << QPointF(right, bottom) << QPointF(left, bottom);
        QColor colour = QColorFromRef((m_cmyk ? kCmykColours : kRgbColours)[c]);
        // Under the scale, 750 units give a pen of 0.75 pixel.
        painter.setPen(QPen(colour, 750));
        colour.setAlpha(c < 3 ? 128 : 255);
        painter.setBrush(colour);
        painter.drawPolygon(area);
    }
    painter.resetTransform();
    const int w = width(), h = height();
    painter.setPen(QColorFromRef(GetSysColor(COLOR_3DDKSHADOW)));
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(QColorFromRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    return picture;
}

void HistogramStatic::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, Render()); }

} // namespace OndixCorvane
