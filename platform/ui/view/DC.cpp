/*
 * Draws lines, ellipses, fills and bitmap copies through a QPainter, translating raster operations
 * into Qt composition modes. A window DC uses the painter it was given; a memory DC makes its own
 * over the selected bitmap and ends it when the selection changes. Each drawing call first looks
 * up the painter and the mode and answers false if either is missing, then draws between a save
 * and a restore of the painter. Selected bitmaps, brushes and pens are held by pointer and not
 * owned, so they must outlive their selection.
 */
#include "platform/ui/view/DC.h"

#include <QPainter>

#include <optional>

namespace {

constexpr int kMaxBitmapSide = 1 << 15;

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// SetROP2 stores whatever mode it is given, so a mode not listed here shows up as a false answer
// from the next line or ellipse.
std::optional<QPainter::CompositionMode> MixModeFor(int rop2)
{
    switch (rop2) {
    case R2_COPYPEN: return QPainter::CompositionMode_SourceOver;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    default: return std::nullopt;
    }
}

std::optional<QPainter::CompositionMode> PatternModeFor(DWORD rop)
{
    switch (rop) {
    case PATCOPY: return QPainter::CompositionMode_Source;
    case PATINVERT: return QPainter::RasterOp_SourceXorDestination;
    case PATEQUIVALENT: return QPainter::RasterOp_NotSourceXorDestination;
    case DSTINVERT: return QPainter::RasterOp_NotDestination;
    default: return std::nullopt;
    }
}

std::optional<QPainter::CompositionMode> SourceModeFor(DWORD rop)
{
    switch (rop) {
    case SRCCOPY: return QPainter::CompositionMode_Source;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    default: return std::nullopt;
    }
}

// Runs the drawing with the composition mode and restores the painter afterwards.
template <class Draw>
void WithMode(QPainter& painter, QPainter::CompositionMode mode, Draw draw)
{
    // The restore also undoes the clip, pen and brush that the drawing sets, so a shared window
    // painter comes back unchanged.
    painter.save();
    painter.setCompositionMode(mode);
    // Smoothed edges would blend colours, and a second exclusive-or drawing could then not restore
    // the pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw();
    painter.restore();
}

} // namespace

bool CBitmap::CreateBitmap(int width, int height)
{
    // The limit itself is allowed: a side of 32768 passes and 32769 fails. A size refused here
    // leaves the earlier image in place.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
    m_image = QImage(width, height, QImage::Format_RGB32);
    if (m_image.isNull()) return false;
    m_image.fill(Qt::black);
    return true;
}

CDC::CDC() : m_memory(true) {}

CDC::CDC(QPainter* painter, const CRect& clipBox) : m_painter(painter), m_clipBox(clipBox), m_clipPieces{clipBox} {}

CDC::CDC(QPainter* painter, const std::vector<CRect>& pieces) : m_painter(painter), m_clipPieces(pieces)
{
    // Pieces (0,0,10,10) and (20,5,30,15) give the box (0,0,30,15), which also covers the gap
    // between them. Drawing clips to this box; the exact pieces are in GetClipPieces().
    for (const CRect& piece : pieces) m_clipBox |= piece;
}

CDC::~CDC() { DeleteDC(); }

// The argument is not used. The DC is a memory DC from here on and needs a bitmap before it can
// draw.
bool CDC::CreateCompatibleDC(CDC*)
{
    DeleteDC();
    m_memory = true;
    return true;
}

bool CDC::DeleteDC()
{
    // The painter must end while the bitmap's image still exists, so it goes before the pointer to
    // the bitmap.
    m_memoryPainter.reset();
    m_bitmap = nullptr;
    return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    CBitmap* previous = m_bitmap;
    // A window DC takes no bitmap and answers null.
    if (!m_memory) return previous;
    // An image accepts one active painter at a time, so the old one ends first; otherwise
    // selecting the same bitmap again would fail.
    m_memoryPainter.reset();
    m_bitmap = bitmap;
    if (bitmap && !bitmap->GetImage().isNull()) {
        m_memoryPainter = std::make_unique<QPainter>(&bitmap->GetImage());
        m_clipBox = CRect(0, 0, bitmap->GetImage().width(), bitmap->GetImage().height());
    } else {
        // Without pixels there is no painter either, so drawing answers false until a usable
        // bitmap is selected.
        m_clipBox.SetRectEmpty();
    }
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* previous = m_brush;
    // Null selects the DC's own white brush. The first call answers a pointer to that default,
    // which can be passed back later but lives no longer than the DC.
    m_brush = brush ? brush : &m_defaultBrush;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* previous = m_pen;
    m_pen = pen ? pen : &m_defaultPen;
    return previous;
}

QPainter* CDC::GetPainter() const { return m_memory ? m_memoryPainter.get() : m_painter; }

QImage* CDC::GetTargetImage() const { return m_bitmap ? &m_bitmap->GetImage() : nullptr; }

int CDC::GetClipBox(CRect* rect) const
{
    *rect = m_clipBox;
    return m_clipBox.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::SetROP2(int mode)
{
    const int previous = m_rop2;
    m_rop2 = mode;
    return previous;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    return previous;
}

bool CDC::DrawWithPen(const std::function<void(QPainter&)>& draw)
{
    QPainter* painter = GetPainter();
    const auto mode = MixModeFor(m_rop2);
    if (!painter || !mode) return false;
    WithMode(*painter, *mode, [&] {
        painter->setClipRect(QRect(m_clipBox.left, m_clipBox.top, m_clipBox.Width(), m_clipBox.Height()));
        painter->setPen(QPen(ToQColor(m_pen->GetColour()), m_pen->GetWidth(),
                             m_pen->GetStyle() == PS_DOT ? Qt::DotLine : Qt::SolidLine));
        painter->setBrush(Qt::NoBrush);
        draw(*painter);
    });
    return true;
}

bool CDC::LineTo(int x, int y)
{
    // The position moves only after a successful draw, so a failed line leaves the starting point
    // for another try.
    if (!DrawWithPen([&](QPainter& painter) { painter.drawLine(m_position.x, m_position.y, x, y); })) return false;
    m_position = CPoint(x, y);
    return true;
}

bool CDC::EllipseOutline(const CRect& rect)
{
    // Qt's outline with a one-pixel pen covers one pixel more than the size it is given, so a
    // rectangle 10 wide is passed as 9 to stay inside.
    return DrawWithPen(
        [&](QPainter& painter) { painter.drawEllipse(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1)); });
}

bool CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    QPainter* painter = GetPainter();
    const auto mode = PatternModeFor(rop);
    if (!painter || !mode) return false;
    const CRect area = CRect(x, y, x + width, y + height) & m_clipBox;
    // Nothing to paint counts as success, but an unknown operation has already answered false,
    // even outside the clip box.
    if (area.IsRectEmpty()) return true;
    WithMode(*painter, *mode, [&] {
        painter->fillRect(QRect(area.left, area.top, area.Width(), area.Height()), ToQColor(m_brush->GetColour()));
    });
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    QPainter* painter = GetPainter();
    // A window DC has no target image, so it cannot be the source of a copy.
    const QImage* image = source ? source->GetTargetImage() : nullptr;
    const auto mode = SourceModeFor(rop);
    if (!painter || !image || !mode) return false;
    WithMode(*painter, *mode, [&] {
        painter->setClipRect(QRect(m_clipBox.left, m_clipBox.top, m_clipBox.Width(), m_clipBox.Height()));
        // Source and target have the same size, so the pixels are copied without scaling.
        painter->drawImage(QPoint(x, y), *image, QRect(sourceX, sourceY, width, height));
    });
    return true;
}
