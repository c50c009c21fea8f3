/*
 * Shows a picture in a widget by way of a composite bitmap held at image scale. Invalidation
 * gathers changed image pixels in a pending rectangle; the next paint has Compose rebuild them
 * from the background up and then stretches the visible part to the zoom. Scroll is kept in image
 * pixels and the centring offset in client pixels, and UpdateLayout settles both. SetImage
 * supplies the composite; until then layout, scrolling and invalidation return early. Mouse and
 * character input goes to the current tool, or to the owner when there is none, with positions in
 * image pixels.
 */
#include "src/view/pane/ActiveBitmapPane.h"

#include "platform/afx/Exceptions.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/ui/view/QtMouseFlags.h"
#include "src/util/region/Region.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCheckerSquare = 8;
constexpr BYTE kCheckerDark = 0xC8;
// Added to the region's value as the picture's weight, so pixels at value 0 still show at 50 of
// 255.
constexpr int kRegionFloor = 50;

// Halves away from zero.
LONG Nearest(double value) { return LONG(value < 0 ? value - 0.5 : value + 0.5); }

// The pending rectangle less the composed one, where that is a rectangle; else unchanged.
CRect SubtractComposed(const CRect& pending, const CRect& composed)
{
    const CRect overlap = pending & composed;
    if (overlap.IsRectEmpty()) return pending;
    if (overlap == pending) return CRect();
    CRect rest = pending;
    // Only a strip along a whole side can be cut off. With (0, 0, 100, 100) pending, composing (0,
    // 0, 100, 40) leaves the rows from 40 down, while composing (20, 20, 40, 40) leaves everything
    // pending.
    if (overlap.left == pending.left && overlap.right == pending.right) {
        if (overlap.top == pending.top) rest.top = overlap.bottom;
        else if (overlap.bottom == pending.bottom) rest.bottom = overlap.top;
    } else if (overlap.top == pending.top && overlap.bottom == pending.bottom) {
        if (overlap.left == pending.left) rest.left = overlap.right;
        else if (overlap.right == pending.right) rest.right = overlap.left;
    }
    return rest;
}

} // namespace

CActiveBitmapPane::CActiveBitmapPane(QWidget* parent) : QWidget(parent), CWnd(this)
{
    // paintEvent fills both the margins and the picture, so Qt needn't erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tools need moves with no button held, for hover feedback and for noticing that the pointer
    // has left.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_statusEntry = std::make_unique<CPaneStatusText>(*this, std::string());
    // Layer 0 is created here and holds the picture; SetImage, Compose and DimOutsideRegion index
    // it without a check, so it must stay first.
    auto top = std::make_unique<CTopActivePaneLayer>();
    top->SetPane(this);
    m_layers.push_back(std::move(top));
    SetBackgroundBrush(QBrush(QColor(kMarginColour)));
}

CActiveBitmapPane::~CActiveBitmapPane() = default;

// Takes a copy of the brush to paint behind the layers; null brings back the checkerboard. The
// whole picture is recomposed, since the background is part of the composite.
void CActiveBitmapPane::SetPatternBrush(const QBrush* brush)
{
    if (brush)
        m_imageBrush = *brush;
    else
        m_imageBrush.reset();
    InvalidateImageRect(CRect());
}

void CActiveBitmapPane::SetBackgroundBrush(const QBrush& brush)
{
    m_marginBrush = brush;
    // DimOutsideRegion can mix in only one colour, so a patterned brush counts as black there.
    m_marginColour = brush.style() == Qt::SolidPattern ? (brush.color().rgb() & 0xFFFFFF) : 0;
    InvalidateImageRect(CRect());
}

void CActiveBitmapPane::SetImage(Kernel::CBaseBitmap* bitmap, const CRegion* region)
{
    CActivePaneLayer& top = *m_layers[0];
    top.SetImage(bitmap);
    if (region && top.GetBitmap()) {
        // With a region, the layer is narrowed to the part of the region's bounds that lies on the
        // bitmap, and its origin records where that part begins.
        const CRect bounds = region->GetBoundsRect() & top.GetBitmap()->GetBounds();
        top.SetOrigin(bounds.TopLeft());
        top.SetStoredSize(bounds.Size());
    }
    // The composite has to exist before SetZoom below, because UpdateLayout takes the picture's
    // size from it.
    m_composite = top.CopyRegion();
    m_region = region;
    m_scroll = m_offset = CPoint();
    SetZoom(1.0, CPoint(-1, -1));
    InvalidateImageRect(CRect());
}

// Stores a clone, so the caller keeps the prototype and must change the pane's copy through
// GetLayer. The returned index is what AddTool and RefreshLayer expect; later layers are drawn
// over earlier ones.
int CActiveBitmapPane::AddLayer(const CActivePaneLayer& prototype)
{
    std::unique_ptr<CActivePaneLayer> layer = prototype.Clone();
    layer->SetPane(this);
    m_layers.push_back(std::move(layer));
    return int(m_layers.size()) - 1;
}

CActivePaneLayer* CActiveBitmapPane::GetLayer(int index) const
{
    if (index < 0 || index >= int(m_layers.size())) throw CInvalidArgException();
    return m_layers[size_t(index)].get();
}

void CActiveBitmapPane::RefreshLayer(int index)
{
    // Called for its range check alone: a bad index throws before anything is invalidated.
    GetLayer(index);
    InvalidateImageRect(CRect());
}

// Ties a tool to the layer it works on. Adding the same tool again replaces its layer index, since
// the map is keyed by the tool's address.
int CActiveBitmapPane::AddTool(CActivePaneMouseTool* tool, int layerIndex)
{
    m_tools[tool] = layerIndex;
    tool->SetPane(this);
    return layerIndex;
}

void CActiveBitmapPane::SetTool(CActivePaneMouseTool* tool)
{
    // The old tool must remove its feedback while it is still current; the new one draws its own
    // only after the switch.
    if (m_tool) m_tool->HideFeedback();
    m_tool = tool;
    // Without a tool the status entry goes away and input falls to the owner; the entry is made
    // anew when a tool is set again.
    if (!tool) {
        m_statusEntry.reset();
        return;
    }
    tool->ShowFeedback();
    if (m_statusEntry)
        m_statusEntry->SetText(tool->GetStatusText());
    else
        m_statusEntry = std::make_unique<CPaneStatusText>(*this, tool->GetStatusText());
    ApplyToolCursor();
}

void CActiveBitmapPane::ApplyToolCursor()
{
    QCursor cursor;
    // A tool that supplies no cursor leaves the widget's present one in place.
    if (m_tool && m_tool->GetCursor(cursor)) setCursor(cursor);
}

// --- Geometry ---

void CActiveBitmapPane::UpdateLayout()
{
    // Each axis is settled alone: a picture smaller than the window is centred with no scroll, a
    // larger one has no offset and its scroll is pulled back from beyond the end.
    if (!m_composite) return;
    const int w = m_composite->Width(), h = m_composite->Height();
    const int cw = width(), ch = height();
    const int zw = int(w * m_zoom), zh = int(h * m_zoom);
    if (cw > zw) {
        m_scroll.x = 0;
        m_offset.x = (cw - zw) / 2;
    } else {
        m_offset.x = 0;
        // For a width of 100 at zoom 2 in a 150-pixel window, 75 image pixels fit; a scroll of 40
        // overshoots by 15 and becomes 25.
        const int excess = m_scroll.x + int((cw - m_offset.x) / m_zoom) - w;
        if (excess > 0) m_scroll.x = std::max(0, int(m_scroll.x) - excess);
    }
    if (ch > zh) {
        m_scroll.y = 0;
        m_offset.y = (ch - zh) / 2;
    } else {
        m_offset.y = 0;
        const int excess = m_scroll.y + int((ch - m_offset.y) / m_zoom) - h;
        if (excess > 0) m_scroll.y = std::max(0, int(m_scroll.y) - excess);
    }
    // SetZoom can arrive with a negative scroll, which the checks for the far end let through.
    m_scroll.x = std::max<LONG>(m_scroll.x, 0);
    m_scroll.y = std::max<LONG>(m_scroll.y, 0);
}

// Changes the zoom while keeping the image point anchor at its place in the window, as far as the
// scroll limits allow. From zoom 1 to 2 with anchor x 50, no scroll and no offset, the point would
// jump from 50 to 100; a scroll of 25 brings it back to 50.
void CActiveBitmapPane::SetZoom(double zoom, CPoint anchor)
{
    const LONG ax0 = Nearest((anchor.x - m_scroll.x) * m_zoom + m_offset.x);
    const LONG ay0 = Nearest((anchor.y - m_scroll.y) * m_zoom + m_offset.y);
    m_zoom = zoom;
    m_scroll = CPoint();
    // The offset for the new zoom is needed before the anchor's new position can be worked out.
    UpdateLayout();
    const LONG ax1 = Nearest((anchor.x - m_scroll.x) * zoom + m_offset.x);
    const LONG ay1 = Nearest((anchor.y - m_scroll.y) * zoom + m_offset.y);
    m_scroll.x -= LONG((ax0 - ax1) / zoom);
    m_scroll.y -= LONG((ay0 - ay1) / zoom);
    UpdateLayout();
    // A repaint is enough, as the composite doesn't depend on the zoom.
    update();
    if (m_owner) m_owner->Notify(CActiveBitmapPaneOwner::kZoomChanged, 0);
}

void CActiveBitmapPane::ScrollTo(CPoint p)
{
    if (!m_composite) return;
    const int w = m_composite->Width(), h = m_composite->Height();
    const int cw = width(), ch = height();
    // The limit is negative when the window shows more than the whole picture; the two checks
    // below then set the scroll to 0.
    LONG x = p.x < 0 ? 0 : std::min<LONG>(p.x, w - int(cw / m_zoom));
    LONG y = p.y < 0 ? 0 : std::min<LONG>(p.y, h - int(ch / m_zoom));
    if (cw >= w * m_zoom) x = 0;
    if (ch >= h * m_zoom) y = 0;
    m_scroll = CPoint(x, y);
    for (const auto& layer : m_layers) layer->ViewChanged();
    update();
}

// Truncates to the pixel under the pointer: with zoom 2, offset 10 and scroll 5, client x 17 gives
// 3.5, so pixel 8. The result isn't clamped to the picture, so tools can receive points beyond it.
CPoint CActiveBitmapPane::ClientToImage(CPoint client) const
{
    return CPoint(LONG((client.x - m_offset.x) / m_zoom) + m_scroll.x, LONG((client.y - m_offset.y) / m_zoom) + m_scroll.y);
}

// Rounds each edge by itself, so image rectangles that share an edge also share it in the window,
// with no gap or overlap.
CRect CActiveBitmapPane::ImageToClient(const CRect& image) const
{
    return CRect(Nearest((image.left - m_scroll.x) * m_zoom + m_offset.x), Nearest((image.top - m_scroll.y) * m_zoom + m_offset.y),
                 Nearest((image.right - m_scroll.x) * m_zoom + m_offset.x),
                 Nearest((image.bottom - m_scroll.y) * m_zoom + m_offset.y));
}

// Adds an image rectangle to the pending area and requests a repaint of the matching window area,
// which is returned clipped to the client. An empty rectangle stands for the whole picture. Parts
// scrolled out of sight stay pending too.
CRect CActiveBitmapPane::InvalidateImageRect(const CRect& image)
{
    if (!m_composite) return CRect();
    m_composed = false;
    if (image.IsRectEmpty())
        m_pending = m_composite->GetBounds();
    else
        m_pending.UnionRect(m_pending, image);
    CRect client = ImageToClient(m_pending);
    // When shrunk, one window pixel blends several image pixels, so neighbours may change as well;
    // at zoom 0.25 the area grows by 4 pixels a side.
    if (m_zoom < 1) {
        const LONG grow = LONG(1 / m_zoom);
        client.InflateRect(grow, grow);
    }
    client &= CRect(0, 0, width(), height());
    if (!client.IsRectEmpty()) update(QRect(client.left, client.top, client.Width(), client.Height()));
    return client;
}

void CActiveBitmapPane::GetVisibleRects(CRect& visible, CRect& client) const
{
    client = CRect(0, 0, width(), height());
    visible = CRect(m_scroll.x + LONG((client.left - m_offset.x) / m_zoom), m_scroll.y + LONG((client.top - m_offset.y) / m_zoom),
                    m_scroll.x + LONG((client.right - m_offset.x) / m_zoom),
                    m_scroll.y + LONG((client.bottom - m_offset.y) / m_zoom));
    if (!m_composite) return;
    const int w = m_composite->Width(), h = m_composite->Height();
    const LONG left = Nearest(m_offset.x - m_scroll.x * m_zoom), top = Nearest(m_offset.y - m_scroll.y * m_zoom);
    const LONG right = Nearest((w - m_scroll.x) * m_zoom + m_offset.x), bottom = Nearest((h - m_scroll.y) * m_zoom + m_offset.y);
    // Where the picture ends inside the window, both rectangles are pulled in to its edge. A
    // picture 100 wide at zoom 1 in a 300-pixel window has offset 100: client becomes 100 to 200
    // and visible 0 to 100.
    if (client.left < left) client.left = left, visible.left = 0;
    if (client.top < top) client.top = top, visible.top = 0;
    if (right < client.right) client.right = right, visible.right = w;
    if (bottom < client.bottom) client.bottom = bottom, visible.bottom = h;
}

// --- Composition ---

void CActiveBitmapPane::Compose(const CRect& rect)
{
    if (!m_composite) return;
    const CRect whole = m_composite->GetBounds();
    m_pending &= whole;
    // An empty argument means everything, but only pending pixels are ever rebuilt.
    const CRect r = (rect.IsRectEmpty() ? whole : rect) & m_pending;
    if (!r.IsRectEmpty()) {
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                BYTE* pixel = m_composite->GetBits(CPoint(x, y));
                if (m_imageBrush) {
                    if (m_imageBrush->style() != Qt::SolidPattern) continue;
                    const QColor colour = m_imageBrush->color();
                    pixel[0] = BYTE(colour.blue()), pixel[1] = BYTE(colour.green()), pixel[2] = BYTE(colour.red());
                } else {
                    // Squares are counted from the picture's corner, so the pattern scrolls with
                    // the picture; the square at (0, 0) is dark and the one at x 8 is white.
                    const bool dark = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
                    pixel[0] = pixel[1] = pixel[2] = dark ? kCheckerDark : 0xFF;
                }
                pixel[3] = 0xFF;
            }
        for (const auto& layer : m_layers) {
            // Preparation is put off until a layer is first composed, and it gets layer 0, the
            // picture, to work from.
            if (!layer->IsPrepared()) layer->Prepare(*m_layers[0]);
            if (layer->IsVisible()) layer->DrawInto(*m_composite, r);
        }
        // Dimming comes after the layers and before the overlay, so it covers the former and
        // leaves the latter at full strength.
        if (m_region) DimOutsideRegion(r);
        if (m_overlayAllowed && m_tool && m_tool->HasOverlay() && !m_tool->GetOverlay().isNull()) {
            const CRect over = m_tool->GetOverlayRect() & r;
            const QImage& overlay = m_tool->GetOverlay();
            for (LONG y = over.top; y < over.bottom; ++y)
                for (LONG x = over.left; x < over.right; ++x) {
                    const int ox = x - m_tool->GetOverlayRect().left, oy = y - m_tool->GetOverlayRect().top;
                    if (ox >= overlay.width() || oy >= overlay.height()) continue;
                    const BYTE b = overlay.constScanLine(oy)[ox];
                    BYTE* pixel = m_composite->GetBits(CPoint(x, y));
                    // XOR leaves a channel alone for 0 and inverts it for 255. Rebuilding from the
                    // background up keeps a second pass from cancelling the first.
                    for (int k = 0; k < 3; ++k) pixel[k] ^= b;
                }
        }
    }
    m_pending = SubtractComposed(m_pending, r);
    // SubtractComposed may leave more than was skipped, so the flag is set only once nothing is
    // pending.
    m_composed = m_pending.IsRectEmpty();
}

void CActiveBitmapPane::DimOutsideRegion(const CRect& rect)
{
    // The composite starts at layer 0's origin, while the region is read in coordinates of the
    // full bitmap.
    const CPoint origin = m_layers[0]->GetOrigin();
    const unsigned margin[3] = {unsigned(qBlue(m_marginColour)), unsigned(qGreen(m_marginColour)),
                                unsigned(qRed(m_marginColour))};
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x) {
            const unsigned m = m_region->GetValueAt(CPoint(x + origin.x, y + origin.y));
            // A region value of 205 or more reaches 255 and leaves the pixel as it is.
            const unsigned w = std::min(m + kRegionFloor, 255u);
            if (w == 255) continue;
            BYTE* pixel = m_composite->GetBits(CPoint(x, y));
            // Multiplying by 257, adding 256 and shifting by 16 stands in for a division by 255:
            // weight 50 on a pixel of 200 over black gives 10000, hence 39.
            for (int k = 0; k < 3; ++k) pixel[k] = BYTE(((margin[k] * (255 - w) + pixel[k] * w) * 257 + 256) >> 16);
            pixel[3] = 255;
        }
}

void CActiveBitmapPane::paintEvent(QPaintEvent*)
{
    // Feedback is taken off before painting and put back on both ways out, so it always lies over
    // the fresh picture.
    if (m_tool) m_tool->HideFeedback();
    QPainter painter(this);
    CRect visible, covered;
    GetVisibleRects(visible, covered);
    if (!m_composite) {
        painter.fillRect(rect(), m_marginBrush);
        if (m_tool) m_tool->ShowFeedback();
        return;
    }
    // The margins around a picture smaller than the window.
    const QRegion margins = QRegion(rect()).subtracted(QRect(covered.left, covered.top, covered.Width(), covered.Height()));
    for (const QRect& part : margins) painter.fillRect(part, m_marginBrush);

    // One layer asking for a full redraw makes the whole composite pending, because the layers
    // blend into the same pixels.
    const bool fullRedraw = std::any_of(m_layers.begin(), m_layers.end(), [](const auto& l) { return l->NeedsFullRedraw(); });
    if (fullRedraw) {
        m_pending = m_composite->GetBounds();
        Compose(CRect());
    } else if (!m_composed) {
        Compose(m_pending);
    }
    // The visible part at the zoom, partly visible pixels at the edges included, opaque.
    CRect source = visible & m_composite->GetBounds();
    // The visible edge was truncated: 101 window pixels at zoom 2 show 50.5 image pixels, and the
    // extra one fills the last half.
    if (m_zoom > 1) source = CRect(source.left, source.top, source.right + 1, source.bottom + 1) & m_composite->GetBounds();
    // Wraps the composite's memory without copying; the row length is taken from the distance
    // between two rows.
    const QImage composite(m_composite->GetBits(), m_composite->Width(), m_composite->Height(),
                           int(m_composite->GetBits(CPoint(0, 1)) - m_composite->GetBits()), QImage::Format_RGB32);
    const QRectF target((source.left - m_scroll.x) * m_zoom + m_offset.x, (source.top - m_scroll.y) * m_zoom + m_offset.y,
                        source.Width() * m_zoom, source.Height() * m_zoom);
    // The target can reach past the window's edge by part of a pixel, so drawing is held to the
    // covered area.
    painter.setClipRect(QRect(covered.left, covered.top, covered.Width(), covered.Height()));
    painter.drawImage(target, composite, QRectF(source.left, source.top, source.Width(), source.Height()));
    if (m_tool) m_tool->ShowFeedback();
}

// --- Input ---

CActivePaneResponsiveObject* CActiveBitmapPane::InputTarget() const
{
    return m_tool ? static_cast<CActivePaneResponsiveObject*>(m_tool) : m_owner;
}

// Follows the pointer across the window's edge. Leaving without a drag gives up the capture and
// recomposes the overlay's area without it; during a drag both stay. The status text changes only
// when the edge is crossed.
void CActiveBitmapPane::TrackPointer(CPoint client)
{
    if (!hasMouseTracking()) setMouseTracking(true);
    const bool inside = CRect(0, 0, width(), height()).PtInRect(client);
    CActivePaneMouseTool* tool = InputTarget() ? InputTarget()->AsMouseTool() : nullptr;
    if (inside) {
        m_overlayAllowed = true;
    } else if (!tool || !tool->IsDragging()) {
        ReleaseCapture();
        if (tool && tool->HasOverlay()) {
            m_overlayAllowed = false;
            InvalidateImageRect(tool->GetOverlayRect());
        }
    }
    if (inside == m_pointerInside) return;
    m_pointerInside = inside;
    if (tool) inside ? tool->ShowStatusText() : tool->HideStatusText();
}

void CActiveBitmapPane::mousePressEvent(QMouseEvent* event)
{
    CActivePaneResponsiveObject* target = InputTarget();
    if (!target) return;
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint at = ClientToImage(MousePoint(*event));
    if (event->button() == Qt::LeftButton) target->OnLButtonDown(flags, at);
    if (event->button() == Qt::RightButton) target->OnRButtonDown(flags, at);
}

// Qt's buttons() no longer includes the button just released, so the flags tell what is still held
// and the button itself picks the call.
void CActiveBitmapPane::mouseReleaseEvent(QMouseEvent* event)
{
    CActivePaneResponsiveObject* target = InputTarget();
    if (!target) return;
    const UINT flags = MouseFlags(event->buttons(), event->modifiers());
    const CPoint at = ClientToImage(MousePoint(*event));
    if (event->button() == Qt::LeftButton) target->OnLButtonUp(flags, at);
    if (event->button() == Qt::RightButton) target->OnRButtonUp(flags, at);
}

void CActiveBitmapPane::mouseMoveEvent(QMouseEvent* event)
{
    // Comes first, so capture and overlay are settled before the tool handles the move.
    TrackPointer(MousePoint(*event));
    if (CActivePaneResponsiveObject* target = InputTarget())
        target->OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), ClientToImage(MousePoint(*event)));
}

void CActiveBitmapPane::keyPressEvent(QKeyEvent* event)
{
    CActivePaneResponsiveObject* target = InputTarget();
    // Keys that produce no text, such as the arrows, are left to QWidget.
    if (!target || event->text().isEmpty()) return QWidget::keyPressEvent(event);
    target->OnChar(UINT(event->text().at(0).unicode()), UINT(event->count()), 0);
}

void CActiveBitmapPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the offset and scroll depend on the window's size, so nothing is composed again.
    UpdateLayout();
    update();
}

// --- Tools ---

void CActiveBitmapPane::OnToolNotify(CActivePaneMouseTool* tool, int code, LPARAM)
{
    constexpr int kAskForCursor = 3;
    // A request from a tool that isn't current is ignored, or it would replace the active tool's
    // cursor.
    if (code == kAskForCursor && tool == m_tool) ApplyToolCursor();
}

// Tells the other registered tools that a layer changed, leaving out the one that caused it. A
// null or unregistered tool gives them a null layer.
void CActiveBitmapPane::NotifyTools(CActivePaneMouseTool* tool, const CRect& rect)
{
    const auto registered = tool ? m_tools.find(tool) : m_tools.end();
    const CActivePaneLayer* layer = registered != m_tools.end() ? GetLayer(registered->second) : nullptr;
    for (const auto& [other, index] : m_tools)
        if (other != tool) const_cast<CActivePaneMouseTool*>(other)->OnLayerChanged(layer, rect);
}

CActivePaneLayer* CActiveBitmapPane::GetToolLayer(const CActivePaneMouseTool* tool) const
{
    const auto registered = m_tools.find(tool);
    // Unlike in NotifyTools, an unregistered tool is an error here.
    if (registered == m_tools.end()) throw CInvalidArgException();
    return GetLayer(registered->second);
}
