/*
 * Draws lines, shapes, text and images into an in-memory 32-bit bitmap and copies blocks of it to
 * another context or a window. Lines, shapes and unadjusted images save the painter, let
 * ApplyState set it up from the pushed transforms, pens and brushes and the clip, draw, and
 * restore it, so no painter state carries over to the next call. Images under an adjustment are
 * built in a separate layer and laid over the pixels afterwards. Drawing without a bitmap does
 * nothing, so after Destroy a SetRect has to succeed before anything shows.
 */
#include "platform/ui/view/ScreenRC.h"

#include "platform/gdi/colour/ColourTransform.h"
#include "platform/raster/filters/FilterParams.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace OndixGDI {

namespace {

// O2D matrices keep the translation in column 3 and multiply column vectors, while QTransform
// multiplies row vectors, so M21 and M12 trade places here. Passed in reading order, a rotation
// would turn the other way.
QTransform ToQTransform(const O2DLtBase& t) { return QTransform(t.GetM11(), t.GetM21(), t.GetM12(), t.GetM22(), t.GetM13(), t.GetM23()); }

// A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF is red and 0xFF0000 is
// blue.
QColor ToQColor(COLORREF colour, int alpha = 255)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF), alpha);
}

// Swapped edges are put in order, so a rectangle given right to left does not mirror what is drawn
// in it.
QRectF ToQRect(const O2DDblRect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

// The clipped parts of a block copy of width x height from (sx, sy) of a source of the size to
// (x, y) of a target of the size; false when nothing is left.
bool ClipBlock(int& x, int& y, int& width, int& height, int& sx, int& sy, QSize source, QSize target)
{
    // Both start points move by the larger overhang, which keeps source and target pixels paired.
    // With x = -5, sx = 0 and width 20, dx is 5: x becomes 0, sx 5 and width 15. The far edges are
    // cut after this, from the moved starts.
    const int dx = std::max({0, -x, -sx});
    const int dy = std::max({0, -y, -sy});
    x += dx, sx += dx, width -= dx;
    y += dy, sy += dy, height -= dy;
    width = std::min({width, target.width() - x, source.width() - sx});
    height = std::min({height, target.height() - y, source.height() - sy});
    return width > 0 && height > 0;
}

} // namespace

// The context's pixels seen as a kernel bitmap.
class CScreenRC::Pixels : public Kernel::CBaseBitmap {
public:
    // Holds a reference, so the QImage object must outlive this one. Its contents may be replaced,
    // because size and bits are read afresh on each call.
    explicit Pixels(QImage& image) : m_image(image) { SetColourOrder(Kernel::ColourOrder::BGR); }
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    int GetBitsPerPixel() const override { return m_image.isNull() ? 0 : 32; }
    int GetScanlinePadding() const override { return int(m_image.bytesPerLine()) - m_image.width() * 4; }
    BYTE* GetBits() override { return m_image.isNull() ? nullptr : m_image.bits(); }
    const BYTE* GetBits() const override { return m_image.isNull() ? nullptr : m_image.constBits(); }
    // An empty clip stands for the whole image, at whatever size it has now.
    CRect GetClipRect() const override { return m_clip.IsRectEmpty() ? CRect(0, 0, Width(), Height()) : m_clip; }
    CRect SetClipRect(const CRect& rect) override { return std::exchange(m_clip, rect); }

private:
    QImage& m_image;
    CRect m_clip;
};

// m_bitmap is declared before m_pixels, so its image exists when the reference to it is bound
// here.
CScreenRC::CScreenRC() : m_pixels(std::make_unique<Pixels>(m_bitmap.GetImage())) { SetRect(CRect(0, 0, 1, 1)); }

CScreenRC::~CScreenRC() { m_dc.SelectObject(static_cast<::CBitmap*>(nullptr)); }

bool CScreenRC::SetRect(const CRect& rect)
{
    const int width = std::max(1, int(rect.Width()));
    const int height = std::max(1, int(rect.Height()));
    // The same size keeps the pixels and the clip as they are; only a new bitmap resets the clip
    // to its whole area.
    if (HasBitmap() && Width() == width && Height() == height) return true;
    // The old bitmap leaves the device context before its image is replaced, since a QPainter must
    // not stay active on an image that goes away. If creation then fails, nothing is selected.
    m_dc.SelectObject(static_cast<::CBitmap*>(nullptr));
    if (!m_bitmap.CreateBitmap(width, height)) return false;
    m_dc.SelectObject(&m_bitmap);
    m_clip = CRect(0, 0, width, height);
    return true;
}

void CScreenRC::Destroy()
{
    m_dc.SelectObject(static_cast<::CBitmap*>(nullptr));
    m_bitmap.GetImage() = QImage();
}

Kernel::CBaseBitmap& CScreenRC::GetBaseBitmap() { return *m_pixels; }

void CScreenRC::Clear(COLORREF colour)
{
    // Fills past the clip rectangle too.
    if (HasBitmap()) m_bitmap.GetImage().fill(ToQColor(colour));
}

void CScreenRC::PushWorldTransform(const O2DLtBase& transform) { m_transforms.emplace_back(transform); }

void CScreenRC::PopWorldTransform() { m_transforms.pop_back(); }

O2DLtGeneral CScreenRC::GetCurrentTransform() const
{
    // Runs from the newest transform to the oldest. With a scale by 2 pushed first and a shift by
    // 10 second, x = 1 becomes 11 and then 22.
    O2DLtGeneral combined;
    for (auto it = m_transforms.rbegin(); it != m_transforms.rend(); ++it) combined += *it;
    return combined;
}

// Needs a selected bitmap, so the drawing calls test HasBitmap first.
QPainter& CScreenRC::Painter() { return *m_dc.GetPainter(); }

void CScreenRC::ApplyState(QPainter& painter) const
{
    // The clip is in bitmap pixels: set before the world transform.
    painter.resetTransform();
    painter.setClipRect(QRect(m_clip.left, m_clip.top, m_clip.Width(), m_clip.Height()), Qt::ReplaceClip);
    painter.setTransform(ToQTransform(GetCurrentTransform()));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false); // lines fall on whole pixels, as on the screen
    if (m_pens.empty()) {
        painter.setPen(Qt::NoPen);
    } else {
        // A non-zero width scales with the world transform: 2 under a scale of 3 paints 6 pixels.
        QPen pen(ToQColor(m_pens.back().colour), m_pens.back().width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    }
    // PushBrushNone pushes opacity 0, which arrives here as no brush.
    if (m_brushes.empty() || m_brushes.back().opacity == 0)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(ToQColor(m_brushes.back().colour, m_brushes.back().opacity));
}

void CScreenRC::DrawBitmap(const QImage& image, const O2DDblRect& target)
{
    if (!HasBitmap() || image.isNull()) return;
    // Only the top entry counts, so a null pushed inside another adjustment suspends it until the
    // matching pop.
    const CFilterParams* adjustments = m_adjustments.empty() ? nullptr : m_adjustments.back();
    if (adjustments) {
        DrawThroughLayer(image, target, adjustments);
        return;
    }
    QPainter& painter = Painter();
    painter.save();
    ApplyState(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_colourTransform && m_colourTransform->IsUsable()) {
        // The transform works on a converted copy, so the caller's image keeps its colours.
        QImage converted = image.convertToFormat(QImage::Format_ARGB32);
        m_colourTransform->TransformBitmap2BGR(converted.bits(), converted.width(), converted.height(),
                                               int(converted.bytesPerLine()), 8);
        painter.drawImage(ToQRect(target), converted);
    } else {
        painter.drawImage(ToQRect(target), image);
    }
    painter.restore();
}

void CScreenRC::DrawThroughLayer(const QImage& image, const O2DDblRect& target, const CFilterParams* adjustments)
{
    const QTransform world = ToQTransform(GetCurrentTransform());
    // Only pixels that will show are filtered: the bounding box of the transformed target, cut to
    // the clip and the bitmap.
    const QRect area = world.mapRect(ToQRect(target)).toAlignedRect() &
                       QRect(m_clip.left, m_clip.top, m_clip.Width(), m_clip.Height()) & GetImage().rect();
    if (area.isEmpty()) return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    // Where a rotated image does not reach the corners of its bounding box, the layer stays
    // transparent and the old pixels show through.
    layer.fill(Qt::transparent);
    {
        // This painter must end before the layer is converted below, hence the inner block.
        QPainter scaled(&layer);
        scaled.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The left factor of a QTransform product applies first: world to bitmap pixels, then the
        // area's corner to the layer's origin. With the area at (30, 40), bitmap pixel (35, 42) is
        // layer pixel (5, 2).
        scaled.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        scaled.drawImage(ToQRect(target), image);
    }
    // The filters and the colour transform see straight (not premultiplied) colours.
    layer.convertTo(QImage::Format_ARGB32);
    if (std::unique_ptr<CEffectFilter> filter = adjustments->CreateFilter()) {
        adjustments->SetIntoFilter(*filter);
        Pixels pixels(layer);
        filter->Do(&pixels);
    }
    if (m_colourTransform && m_colourTransform->IsUsable())
        m_colourTransform->TransformBitmap2BGR(layer.bits(), layer.width(), layer.height(), int(layer.bytesPerLine()), 8);
    QPainter& painter = Painter();
    painter.save();
    painter.resetTransform();
    // The layer is already in bitmap pixels and cut to the clip, so neither is applied a second
    // time.
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

void CScreenRC::LineTo(O2DDblPoint from, O2DDblPoint to)
{
    if (!HasBitmap()) return;
    QPainter& painter = Painter();
    painter.save();
    ApplyState(painter);
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    if (!m_pens.empty() && m_pens.back().arrowEnd) {
        // The head: a filled triangle at the end, three pen widths long.
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        // A line of no length has no direction for the head, and the divisions below would be by
        // zero.
        if (length > 0) {
            const double size = 3 * m_pens.back().width;
            const QPointF dir((to.x - from.x) / length, (to.y - from.y) / length);
            const QPointF normal(-dir.y(), dir.x());
            const QPointF tip(to.x, to.y);
            // The head is as wide as it is long. A pen of width 2 on a line from (0, 0) to (10, 0)
            // gives size 6, base (4, 0) and the corners (4, 3) and (4, -3).
            const QPointF base = tip - dir * size;
            painter.setBrush(ToQColor(m_pens.back().colour));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(QPolygonF({tip, base + normal * size / 2, base - normal * size / 2}));
        }
    }
    painter.restore();
}

void CScreenRC::Rectangle(const O2DDblRect& rect)
{
    if (!HasBitmap()) return;
    QPainter& painter = Painter();
    painter.save();
    ApplyState(painter);
    painter.drawRect(ToQRect(rect));
    painter.restore();
}

void CScreenRC::Ellipse(const O2DDblRect& rect, int startAngle, int endAngle)
{
    if (!HasBitmap()) return;
    QPainter& painter = Painter();
    painter.save();
    ApplyState(painter);
    const QRectF box = ToQRect(rect);
    const int span = endAngle - startAngle;
    // A non-zero multiple of a full turn, either way round, is a closed ellipse: filled by the
    // brush and without an arrow head. A zero span goes to the arc instead, which Qt draws with
    // the pen alone.
    if (span % 36000 == 0 && span != 0) {
        painter.drawEllipse(box);
    } else {
        // Qt counts sixteenths of a degree, anticlockwise as here.
        painter.drawArc(box, int(std::lround(startAngle * 0.16)), int(std::lround(span * 0.16)));
        if (!m_pens.empty() && m_pens.back().arrowEnd) {
            // Hundredths of a degree to radians: 9000 gives pi / 2. The sine is subtracted because
            // y grows downwards, so that end lies at the top of the box, and a positive span makes
            // dir (-1, 0), to the left.
            const double a = endAngle * std::numbers::pi / 18000.0;
            const QPointF centre = box.center();
            const QPointF end(centre.x() + box.width() / 2 * std::cos(a), centre.y() - box.height() / 2 * std::sin(a));
            const double turn = span >= 0 ? 1.0 : -1.0;
            const QPointF dir(-std::sin(a) * turn, -std::cos(a) * turn); // along the arc at its end
            const QPointF normal(-dir.y(), dir.x());
            const double size = 3 * m_pens.back().width;
            const QPointF base = end - dir * size;
            painter.setBrush(ToQColor(m_pens.back().colour));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(QPolygonF({end, base + normal * size / 2, base - normal * size / 2}));
        }
    }
    painter.restore();
}

void CScreenRC::DrawText(CPoint topLeft, const std::string& text, COLORREF colour)
{
    if (!HasBitmap()) return;
    QPainter& painter = Painter();
    painter.save();
    painter.resetTransform();
    painter.setClipRect(QRect(m_clip.left, m_clip.top, m_clip.Width(), m_clip.Height()));
    painter.setPen(ToQColor(colour));
    const QFontMetrics metrics(painter.font());
    // Qt places text by its baseline, not its top: with an ascent of 12, text at y = 5 has its
    // baseline at 17.
    painter.drawText(QPoint(topLeft.x, topLeft.y + metrics.ascent()), QString::fromStdString(text));
    painter.restore();
}

CSize CScreenRC::MeasureText(const std::string& text) const
{
    // Measures in the application's default font and needs no bitmap; an empty text has width 0
    // but still a line's height.
    const QFontMetrics metrics{QFont()};
    return CSize(metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height());
}

void CScreenRC::BitBlt(int x, int y, int width, int height, const CScreenRC& source, int sourceX, int sourceY)
{
    if (!HasBitmap() || !source.HasBitmap()) return;
    // Cuts the arguments in place to the two bitmaps. The clip rectangle and the transforms play
    // no part in a block copy.
    if (!ClipBlock(x, y, width, height, sourceX, sourceY, source.GetImage().size(), GetImage().size())) return;
    QImage& target = m_bitmap.GetImage();
    const QImage& from = source.GetImage();
    // memcpy does not allow overlap, so the two blocks must not share pixels.
    for (int row = 0; row < height; ++row)
        std::memcpy(target.scanLine(y + row) + std::ptrdiff_t(x) * 4, from.constScanLine(sourceY + row) + std::ptrdiff_t(sourceX) * 4,
                    size_t(width) * 4);
}

void CScreenRC::PaintToDevice(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const
{
    if (!dc || !dc->GetPainter() || !HasBitmap()) return;
    dc->GetPainter()->drawImage(QPoint(x, y), GetImage(), QRect(sourceX, sourceY, width, height));
}

} // namespace OndixGDI
