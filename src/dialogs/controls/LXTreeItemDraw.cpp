// Drawing of tree rows and their buttons onto the tree's off-screen picture.
#include "src/dialogs/controls/LXTreeItems.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// COLORREF keeps red in its lowest byte, unlike Qt's packed colours, so the channels are handed
// over one by one.
QColor TreeColour(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Joins the points in the order given, so three points make two segments; a single point draws
// nothing.
void TreeLine(QPainter& painter, COLORREF colour, std::initializer_list<QPoint> points)
{
    painter.setPen(QPen(TreeColour(colour), 1));
    const QPoint* previous = nullptr;
    for (const QPoint& p : points) {
        if (previous) painter.drawLine(*previous, p);
        previous = &p;
    }
}

// CRect's right and bottom lie one past the last pixel and QRect takes a size, so 0 to 200 becomes
// a width of 200 whose last column is 199.
QRect TreeQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

void CLXTreeCtrlItem::Draw(QPainter& painter)
{
    const int h = GetHeight();
    // The last pixel column and row inside the rectangle, where the dark edges run: a row of
    // 0,0,200,36 gives right 199 and bottom 35.
    const CRect r(m_rect.left, m_rect.top, m_rect.right - 1, m_rect.bottom - 1);
    const bool hasChildren = !m_children.empty();
    // A group, or a row with children, fills the whole height of its expanded subtree; this must
    // come first, as the children are painted on top at the end.
    if (m_group || hasChildren)
        painter.fillRect(QRect(m_rect.left, m_rect.top, m_rect.Width(), h), TreeColour(m_background));
    else
        painter.fillRect(TreeQRect(r), TreeColour(m_background));
    if (IsSelected() && m_highlightSelected) painter.fillRect(TreeQRect(r), TreeColour(LXTreeColours::kHighlight));

    const int left = r.left;
    const int top = r.top;
    if (!hasChildren) {
        TreeLine(painter, m_light, {{r.right - 1, top}, {left, top}, {left, r.bottom}});
        TreeLine(painter, m_dark, {{left, r.bottom}, {r.right, r.bottom}, {r.right, top - 1}});
    } else {
        // The outline wraps the subtree as an L: the left edge runs down its whole height, a foot
        // of 24 pixels closes it, and the dark line climbs back to this row's own bottom.
        // Collapsed, top + h - 1 equals r.bottom and the shape shrinks to a plain box.
        TreeLine(painter, m_light, {{r.right - 1, top}, {left, top}, {left, top + h - 1}});
        TreeLine(painter, m_dark,
                 {{left, top + h - 1}, {left + 24, top + h - 1}, {left + 24, r.bottom}, {r.right, r.bottom},
                  {r.right, top - 1}});
    }
    for (const auto& button : m_controls) button->Draw(painter);
    if (m_expanded)
        for (const auto& child : m_children) child->Draw(painter);
}

void CLXTreeItemButton::Draw(QPainter& painter)
{
    if (!m_visible || !m_owner) return;
    const bool selected = m_owner->IsSelected();
    const QRect r = TreeQRect(m_rect);
    if (!m_image.isNull() && selected)
        painter.fillRect(r, TreeColour(LXTreeColours::kHighlight));
    else if (!(m_style & NoBackground) && m_caption.empty())
        painter.fillRect(r, TreeColour(m_owner->GetBackground()));
    if (m_style & (Sunken | Raised)) {
        const bool sunken = m_style & Sunken;
        const COLORREF topLeft = sunken ? m_owner->GetDark() : m_owner->GetLight();
        const COLORREF bottomRight = sunken ? m_owner->GetLight() : m_owner->GetDark();
        const int right = m_rect.right - 1, bottom = m_rect.bottom - 1;
        TreeLine(painter, topLeft, {{m_rect.left, bottom}, {m_rect.left, m_rect.top}, {right, m_rect.top}});
        TreeLine(painter, bottomRight, {{right, m_rect.top}, {right, bottom}, {m_rect.left, bottom}});
    }
    // One kind of content is drawn, in this order of preference: caption, single image, strip. A
    // caption therefore hides an image that is also set.
    if (!m_caption.empty())
        DrawCaption(painter, selected);
    else if (!m_image.isNull())
        DrawSingleImage(painter);
    else if (!m_strip.isNull())
        DrawStripCell(painter);
}

void CLXTreeItemButton::DrawCaption(QPainter& painter, bool selected)
{
    const QRect r = TreeQRect(m_rect);
    painter.fillRect(r, TreeColour(selected ? LXTreeColours::kHighlight : m_owner->GetBackground()));
    QFont font = painter.font();
    // Set both ways, because the painter may still carry the underlined font of the caption drawn
    // before.
    font.setUnderline(m_underline);
    painter.setFont(font);
    painter.setPen(TreeColour(selected ? LXTreeColours::kHighlightText : LXTreeColours::kWindowText));
    // Drawn as it reads: no mnemonic processing, an ellipsis when too long.
    const QString text = QFontMetrics(font).elidedText(QString::fromStdString(m_caption), Qt::ElideRight, r.width());
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CLXTreeItemButton::DrawSingleImage(QPainter& painter)
{
    // Frames one pixel inside each other, each filled white: (inset, white pen).
    std::vector<std::pair<int, bool>> frames;
    if (m_checked && m_frameKind == 0)
        frames = {{0, true}, {1, false}};
    else if (m_checked && m_frameKind == 1)
        frames = {{0, false}, {1, true}, {2, false}};
    else
        frames = {{1, false}};
    QRect inner = TreeQRect(m_rect);
    // Each frame is drawn over the filling of the one before, so only a ring one pixel wide stays
    // visible of the outer ones. In a button 40 wide with frame kind 1 the rings are black, white,
    // black, and the last rectangle is 36 wide.
    for (const auto& [inset, white] : frames) {
        inner = TreeQRect(m_rect).adjusted(inset, inset, -inset, -inset);
        painter.setPen(white ? Qt::white : Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
    }
    painter.setBrush(Qt::NoBrush);
    inner.adjust(1, 1, -1, -1);
    const QRect image(inner.left() + (inner.width() - m_image.width()) / 2,
                      inner.top() + (inner.height() - m_image.height()) / 2, m_image.width(), m_image.height());
    painter.drawImage(image.topLeft(), m_image);
    if (!m_enabledLook) {
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLine(image.topLeft(), image.bottomRight());
        painter.drawLine(image.topRight(), image.bottomLeft());
    }
}

void CLXTreeItemButton::DrawStripCell(QPainter& painter)
{
    // A negative width means square cells as high as the strip: with a strip 16 high, cell 2
    // starts at x 32.
    const int width = m_cellWidth < 0 ? m_strip.height() : m_cellWidth;
    const int cell = m_checked ? m_checkedCell : m_uncheckedCell;
    const QRect source(cell * width, 0, width, m_strip.height());
    const QPoint at(m_rect.left + (m_rect.Width() - width) / 2, m_rect.top + (m_rect.Height() - m_strip.height()) / 2);
    painter.setOpacity(m_enabledLook ? 1.0 : 64.0 / 255.0);
    painter.drawImage(at, m_strip, source);
    // The same painter goes on to draw other buttons and rows, so the fading must not outlast this
    // button.
    painter.setOpacity(1.0);
}
