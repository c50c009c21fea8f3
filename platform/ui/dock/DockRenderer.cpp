/*
 * Paints a farm's splitter bars and fold buttons with plain fills and small arrow images. The
 * colour getters read the application palette at each call, so nothing here caches a colour.
 * Drawing goes through the virtual getters and GetGripperRect, so a subclass that overrides one of
 * them changes the bars and the buttons together. The arrows are four turns of one drawn image,
 * each built at its first use and kept.
 */
#include "platform/ui/dock/DockRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

namespace OUI::Dock {

namespace {

QColor Colour(COLORREF ref) { return QColor(GetRValue(ref), GetGValue(ref), GetBValue(ref)); }

COLORREF PaletteColour(QPalette::ColorRole role)
{
    const QColor colour = QGuiApplication::palette().color(role);
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

// An arrow pointing down, 8 wide and 5 high, turned as asked (0, 90, 180 or 270 degrees clockwise).
QImage Arrow(int quarterTurns)
{
    // Rows 0 to 3 are filled 8, 6, 4 and 2 pixels wide, and row 4 stays clear. The fill comes
    // first because a new QImage holds undefined pixels.
    QImage down(8, 5, QImage::Format_ARGB32);
    down.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = y; x < 8 - y; ++x) down.setPixel(x, y, qRgba(0, 0, 0, 255));
    // Positive angles turn clockwise on screen, so one quarter turn points the arrow left and
    // makes the image 5 x 8.
    return down.transformed(QTransform().rotate(90.0 * quarterTurns));
}

} // namespace

COLORREF Renderer::GetHolderColour() const { return PaletteColour(QPalette::Button); }

COLORREF Renderer::GetLtHilightColour() const { return PaletteColour(QPalette::Light); }

COLORREF Renderer::GetDkShadowColour() const { return PaletteColour(QPalette::Shadow); }

CRect Renderer::GetGripperRect(const CRect& rect, bool vertical) const
{
    CRect face = rect;
    if (vertical)
        face.DeflateRect(1, 0);
    else
        face.DeflateRect(0, 1);
    return face;
}

void Renderer::DrawGripper(QPainter& painter, const CRect& rect, bool vertical)
{
    const QColor dots = Colour(GetDkShadowColour());
    // Dots two pixels apart along the gripper, in the middle two lines across it.
    const int across = vertical ? rect.left + (rect.Width() - 3) / 2 : rect.top + (rect.Height() - 3) / 2;
    const int from = vertical ? rect.top : rect.left;
    const int to = vertical ? rect.bottom : rect.right;
    // The step of 3 leaves two clear pixels between dots: a gripper running from 0 to 10 gets them
    // at 1, 4 and 7. Across it, line takes the values 0 and 2, which leaves one clear line between
    // the rows.
    for (int along = from + 1; along < to - 1; along += 3)
        for (int line = 0; line < 3; line += 2) {
            const int x = vertical ? across + line : along;
            const int y = vertical ? along : across + line;
            painter.fillRect(x, y, 1, 1, dots);
        }
}

void Renderer::DrawSplitter(QPainter& painter, const CRect& rect, bool vertical)
{
    painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), Colour(GetHolderColour()));
    DrawGripper(painter, GetGripperRect(rect, vertical), vertical);
}

void Renderer::DrawSplitterButton(QPainter& painter, const CRect& rect, int side, bool state, bool hot)
{
    const bool horizontal = side == kSideTop || side == kSideBottom;
    painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), Colour(hot ? GetLtHilightColour() : GetHolderColour()));
    // A button on the top or bottom side lies along a horizontal bar, so its face is drawn in from
    // the top and bottom edges instead of the left and right.
    const CRect face = GetGripperRect(rect, !horizontal);
    // The arrow points where the field goes when pressed.
    const bool towardsEdge = !state;
    const QImage* arrow = nullptr;
    // An open field's arrow points to its own edge and a folded one's back to the centre. Any side
    // other than left, right or top is drawn as the bottom.
    switch (side) {
    case kSideLeft: arrow = towardsEdge ? &GetPngArrowLeft() : &GetPngArrowRight(); break;
    case kSideRight: arrow = towardsEdge ? &GetPngArrowRight() : &GetPngArrowLeft(); break;
    case kSideTop: arrow = towardsEdge ? &GetPngArrowUp() : &GetPngArrowDown(); break;
    default: arrow = towardsEdge ? &GetPngArrowDown() : &GetPngArrowUp(); break;
    }
    // Centres the arrow in the face: a 40 x 8 button at the origin has a face 6 high from y = 1,
    // so the 8 x 5 arrow lands at (16, 1).
    painter.drawImage(face.left + (face.Width() - arrow->width()) / 2, face.top + (face.Height() - arrow->height()) / 2, *arrow);
}

const QImage& Renderer::GetPngArrowDown()
{
    // A function-local static, so the returned reference stays valid after the call and
    // DrawSplitterButton can hold a pointer to it.
    static const QImage arrow = Arrow(0);
    return arrow;
}

const QImage& Renderer::GetPngArrowUp()
{
    static const QImage arrow = Arrow(2);
    return arrow;
}

const QImage& Renderer::GetPngArrowLeft()
{
    static const QImage arrow = Arrow(1);
    return arrow;
}

const QImage& Renderer::GetPngArrowRight()
{
    static const QImage arrow = Arrow(3);
    return arrow;
}

} // namespace OUI::Dock
