/*
 * Draws through a QPainter and keeps the transforms, clips and separations as stacks, whose top
 * entries describe the current state. The drawing methods call Prepare, directly or through
 * PrepareInk, before they paint, so the painter picks up the stacks as they are at that moment.
 * Clips are stored in device coordinates, while shapes are given in current units.
 */
#include "platform/gdi/render/RenderContext.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace OndixGDI {

namespace {

// Red is in the low byte of a COLORREF: 0x0000FF is pure red.
QColor ColourOf(COLORREF colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QRectF RectOf(const CRect& rect) { return QRectF(rect.left, rect.top, rect.Width(), rect.Height()); }

// The font with its height in current units.
QFont FontOf(const LOGFONTW& font)
{
    // Takes the whole array and then cuts at the first null, so a name that fills the array
    // without one is read no further than its end.
    std::u16string face(font.lfFaceName, LF_FACESIZE);
    face.resize(face.find(u'\0') == std::u16string::npos ? face.size() : face.find(u'\0'));
    QFont qfont(QString::fromStdU16String(face));
    // The height may be negative; only its size counts.
    qfont.setPixelSize(std::abs(font.lfHeight));
    qfont.setBold(font.lfWeight >= 600);
    qfont.setItalic(font.lfItalic != 0);
    qfont.setUnderline(font.lfUnderline != 0);
    qfont.setStrikeOut(font.lfStrikeOut != 0);
    return qfont;
}

} // namespace

QTransform ToQTransform(const O2DLtBase& t)
{
    // QTransform expects the translation last and multiplies points as rows, hence M21 ahead of
    // M12.
    return QTransform(t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23());
}

void CRenderContext::PushTransform(const O2DLtBase& transform)
{
    O2DLtGeneral world = transform;
    // Each entry already includes those below it, so the top alone is the whole world transform
    // and a pop restores the state before the push.
    if (!m_world.empty()) world += m_world.back();
    m_world.push_back(world);
}

void CRenderContext::PopTransform()
{
    if (!m_world.empty()) m_world.pop_back();
}

O2DLtGeneral CRenderContext::GetCurrentTransform() const
{
    O2DLtGeneral current = m_world.empty() ? O2DLtGeneral() : m_world.back();
    // The view is combined on each call and isn't stored in the stack.
    current += m_view;
    return current;
}

void CRenderContext::PushClip(const CRect& rect)
{
    QPainterPath path;
    path.addRect(RectOf(rect));
    // The clip is fixed in device coordinates when pushed, so transforms pushed later don't move
    // it.
    path = ToQTransform(GetCurrentTransform()).map(path);
    // Cut with the clip below, so a nested clip can only narrow the area and the top entry is
    // enough for drawing.
    if (!m_clips.empty()) path = path.intersected(m_clips.back());
    m_clips.push_back(path);
}

void CRenderContext::PopClip()
{
    if (!m_clips.empty()) m_clips.pop_back();
}

void CRenderContext::Prepare() const
{
    m_painter->setTransform(ToQTransform(GetCurrentTransform()));
    if (m_clips.empty()) {
        m_painter->setClipping(false);
        return;
    }
    const QTransform toDevice = m_painter->transform();
    // setClipPath maps its path through the painter's transform. The clip is already in device
    // coordinates, so the transform is taken off meanwhile and put back for the shapes.
    m_painter->setTransform(QTransform());
    m_painter->setClipPath(m_clips.back());
    m_painter->setTransform(toDevice);
}

void CRenderContext::FillRect(const CRect& rect, COLORREF colour)
{
    Prepare();
    m_painter->fillRect(RectOf(rect), ColourOf(colour));
}

void CRenderContext::FrameRect(const CRect& rect, COLORREF colour)
{
    Prepare();
    QPen pen(ColourOf(colour));
    // A cosmetic pen stays one pixel wide whatever the transform scales by.
    pen.setCosmetic(true);
    pen.setWidth(1);
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(RectOf(rect));
}

void CRenderContext::DrawDot(CPoint at, COLORREF colour)
{
    Prepare();
    const QPointF device = m_painter->transform().map(QPointF(at.x, at.y));
    // Without the reset the square would grow with the scale. The next call's Prepare sets the
    // transform again.
    m_painter->resetTransform();
    m_painter->fillRect(QRectF(std::floor(device.x()), std::floor(device.y()), 1, 1), ColourOf(colour));
}

void CRenderContext::DrawImage(const QImage& image, const CRect& rect)
{
    Prepare();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(RectOf(rect), image);
}

void CRenderContext::TextOut(CPoint at, const std::string& text, const LOGFONTW& font, COLORREF colour)
{
    const int height = std::abs(font.lfHeight);
    if (text.empty() || height == 0) return;
    Prepare();
    const QFont qfont = FontOf(font);
    m_painter->setFont(qfont);
    m_painter->setPen(ColourOf(colour));
    const QString qtext = QString::fromStdString(text);
    const int width = QFontMetrics(qfont).horizontalAdvance(qtext);
    // The box is one height wider than the text on either side, so overhanging letters fit, and
    // stays centred on the point. With width 100, height 20 and x 200 it runs from 130 to 270.
    m_painter->drawText(QRectF(at.x - width / 2.0 - height, at.y, width + 2.0 * height, height * 1.5),
                       Qt::AlignHCenter | Qt::AlignTop, qtext);
}

void CRenderContext::PopDrawMode()
{
    if (!m_separations.empty()) m_separations.pop_back();
}

// A null pen or brush switches that part off. Both are set on each call, because the painter would
// otherwise keep those of an earlier shape.
void CRenderContext::PrepareInk(const CInkColour* pen, const CInkColour* brush) const
{
    Prepare();
    if (pen) {
        QPen qpen(DeviceColour(*pen, GetSeparation()));
        qpen.setCosmetic(true);
        qpen.setWidth(1);
        m_painter->setPen(qpen);
    } else {
        m_painter->setPen(Qt::NoPen);
    }
    m_painter->setBrush(brush ? QBrush(DeviceColour(*brush, GetSeparation())) : QBrush(Qt::NoBrush));
}

void CRenderContext::DrawLine(CPoint from, CPoint to, const CInkColour& ink)
{
    PrepareInk(&ink, nullptr);
    m_painter->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void CRenderContext::FillRect(const CRect& rect, const CInkColour& ink)
{
    // fillRect brings its own colour and uses neither pen nor brush, so Prepare is enough.
    Prepare();
    m_painter->fillRect(RectOf(rect), DeviceColour(ink, GetSeparation()));
}

void CRenderContext::FrameRect(const CRect& rect, const CInkColour& ink)
{
    PrepareInk(&ink, nullptr);
    m_painter->drawRect(RectOf(rect));
}

void CRenderContext::DrawEllipse(const CRect& rect, const CInkColour& ink, bool filled)
{
    PrepareInk(&ink, filled ? &ink : nullptr);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->drawEllipse(RectOf(rect));
    // Switched off again so that shapes drawn later don't inherit it.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
}

void CRenderContext::TextOutLeft(CPoint at, const std::string& text, const LOGFONTW& font, const CInkColour& ink)
{
    const int height = std::abs(font.lfHeight);
    if (text.empty() || height == 0) return;
    Prepare();
    const QFont qfont = FontOf(font);
    m_painter->setFont(qfont);
    m_painter->setPen(DeviceColour(ink, GetSeparation()));
    const QString qtext = QString::fromStdString(text);
    const int width = QFontMetrics(qfont).horizontalAdvance(qtext);
    // The spare two heights all lie to the right, so the text's left edge stays at the point.
    m_painter->drawText(QRectF(at.x, at.y, width + 2.0 * height, height * 1.5), Qt::AlignLeft | Qt::AlignTop, qtext);
}

} // namespace OndixGDI
