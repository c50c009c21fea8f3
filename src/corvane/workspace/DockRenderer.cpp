/*
 * Paints the farm's splitter bars and splitter buttons from four colours kept in the object.
 * OnThemeChanged fetches them from the command-bar kit and records in m_kit whether the kit
 * loaded; the drawing methods read these members and do not ask the kit again. The constructor
 * seeds the colours with the system's button face, so drawing works without the kit too.
 */
#include "src/corvane/workspace/DockRenderer.h"

#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace OndixCorvane {

namespace {

// The kit's colours: bar, second bar, gradient start and end.
constexpr int kKitBar = 1000;
constexpr int kKitSecond = 1001;
constexpr int kKitGradientStart = 1004;
constexpr int kKitGradientEnd = 1005;
constexpr int kCorner = 4;
constexpr QRgb kHotArrow = 0xFF555555;

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// The arrow's pixels in another colour, keeping its shape.
QImage Recoloured(const QImage& arrow, QRgb colour)
{
    // The 32-bit format lets each pixel be rewritten in place: the alpha byte is kept and the rest
    // replaced, so 0x80102030 recoloured with 0xFF555555 becomes 0x80555555 and soft edges stay
    // soft. The source image is not changed.
    QImage out = arrow.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, (out.pixel(x, y) & 0xFF000000) | (colour & 0x00FFFFFF));
    return out;
}

} // namespace

DockRenderer::DockRenderer(OUI::Dock::Farm* farm)
    : Renderer(farm), m_bar(GetSysColor(COLOR_BTNFACE)), m_second(m_bar), m_gradientStart(m_bar), m_gradientEnd(m_bar)
{
    // Called from a constructor, this runs this class's version even if a further class overrides
    // it.
    OnThemeChanged();
}

void DockRenderer::OnThemeChanged()
{
    m_kit = OUIXTPMetrics::LoadXTPLibrary();
    // When the kit does not load, the colours keep what they held before.
    if (m_kit) {
        OUIXTPMetrics::GetXTPColour(kKitBar, m_bar);
        OUIXTPMetrics::GetXTPColour(kKitSecond, m_second);
        OUIXTPMetrics::GetXTPColour(kKitGradientStart, m_gradientStart);
        OUIXTPMetrics::GetXTPColour(kKitGradientEnd, m_gradientEnd);
    }
    Renderer::OnThemeChanged();
}

CRect DockRenderer::SplitterGripperRect(const CRect& bar, bool vertical)
{
    // Example: a vertical-case bar 100 wide from left 0 gets a gripper from 37 to 63; one only 10
    // wide is filled entirely.
    const int length = std::min(kGripperLength, int(vertical ? bar.Width() : bar.Height()));
    if (vertical) {
        const int left = bar.left + (bar.Width() - length) / 2;
        return CRect(left, bar.top, left + length, bar.bottom);
    }
    const int top = bar.top + (bar.Height() - length) / 2;
    return CRect(bar.left, top, bar.right, top + length);
}

void DockRenderer::DrawSplitter(QPainter& painter, const CRect& rect, bool vertical)
{
    painter.fillRect(ToQRect(rect), QColorFromRef(m_bar));
    DrawGripper(painter, SplitterGripperRect(rect, vertical), vertical);
}

void DockRenderer::DrawSplitterButton(QPainter& painter, const CRect& rect, int side, bool state, bool hot)
{
    const bool horizontal = side == OUI::Dock::kSideTop || side == OUI::Dock::kSideBottom;
    painter.fillRect(ToQRect(rect), QColorFromRef(m_bar));
    CRect face = GetGripperRect(rect, !horizontal);
    if (horizontal)
        face.bottom -= 1;
    else
        face.right -= 1;
    const QRect faceRect = ToQRect(face);
    // With the kit, hovering does not alter the fill and shows in the arrow alone; without it the
    // tab's colour changes as well.
    if (m_kit) {
        QLinearGradient gradient(faceRect.topLeft(), horizontal ? faceRect.bottomLeft() : faceRect.topRight());
        gradient.setColorAt(0, QColorFromRef(m_gradientStart));
        gradient.setColorAt(1, QColorFromRef(m_gradientEnd));
        painter.fillRect(faceRect, gradient);
    } else {
        const QColor colour = QColorFromRef(hot ? GetLtHilightColour() : GetHolderColour());
        painter.save();
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawRoundedRect(faceRect, kCorner / 2.0, kCorner / 2.0);
        painter.restore();
    }
    const QImage* arrow = nullptr;
    QPoint at;
    if (horizontal) {
        // The arrow's direction flips with the state, and opposite sides mirror each other: state
        // true points down at the top side and up at the bottom side.
        const bool down = (side == OUI::Dock::kSideTop && state) || (side == OUI::Dock::kSideBottom && !state);
        arrow = down ? &GetPngArrowDown() : &GetPngArrowUp();
        at = QPoint(face.left + (face.Width() - arrow->width()) / 2, face.top + (down ? 1 : 0));
    } else {
        const bool left = (side == OUI::Dock::kSideRight && state) || (side == OUI::Dock::kSideLeft && !state);
        arrow = left ? &GetPngArrowLeft() : &GetPngArrowRight();
        at = QPoint(face.left + (left ? 0 : 1), face.top + (face.Height() - arrow->height()) / 2);
    }
    painter.drawImage(at, hot ? Recoloured(*arrow, kHotArrow) : *arrow);
}

} // namespace OndixCorvane
