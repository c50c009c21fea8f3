/*
 * Lays owned cells out in a grid, scrolls it and routes mouse, paint and tool tip events to the
 * cells. Painting, hit testing and invalidation go through GetCellRect, so they agree on where a
 * cell is. Whatever changes the cell count, the cell size or the window size must call
 * UpdateScrollBar, because the scroll range is derived from them. The selection is not stored here
 * but in the cells' own flags, which is why finding it means a search.
 */
#include "platform/ui/dialog/SwatchWnd.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

OUISwatchWnd::OUISwatchWnd(QWidget* parent) : QWidget(parent), CWnd(this), m_bar(new QScrollBar(Qt::Vertical, this))
{
    // Qt no longer clears the background first, so paintEvent must fill the whole region it is
    // given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QObject::connect(m_bar, &QScrollBar::valueChanged, this, [this] { update(); });
    UpdateScrollBar();
}

OUISwatchWnd::~OUISwatchWnd() = default;

void OUISwatchWnd::SetCellSize(int side)
{
    m_side = std::max(side, 1);
    UpdateScrollBar();
    m_bar->setValue(0);
    update();
}

void OUISwatchWnd::SetBackground(COLORREF colour)
{
    m_background = colour;
    update();
}

int OUISwatchWnd::AddCell(std::unique_ptr<OUISwatchCell> cell, int index)
{
    cell->m_wnd = this;
    // An index equal to the count is valid and appends, as does one out of range.
    if (index < 0 || index > GetCellCount()) index = GetCellCount();
    m_cells.insert(m_cells.begin() + index, std::move(cell));
    UpdateScrollBar();
    update();
    return index;
}

void OUISwatchWnd::DelCell(int index)
{
    if (index < 0 || index >= GetCellCount()) return;
    m_cells.erase(m_cells.begin() + index);
    UpdateScrollBar();
    update();
}

OUISwatchCell* OUISwatchWnd::GetCell(int index) const
{
    return index >= 0 && index < GetCellCount() ? m_cells[size_t(index)].get() : nullptr;
}

int OUISwatchWnd::FindCell(const OUISwatchCell* cell) const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (m_cells[size_t(i)].get() == cell) return i;
    return -1;
}

int OUISwatchWnd::GetSelectedCell() const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (m_cells[size_t(i)]->IsSelected()) return i;
    return -1;
}

void OUISwatchWnd::SelectCell(int index, bool select)
{
    OUISwatchCell* cell = GetCell(index);
    if (!cell) return;
    if (select)
        for (int i = 0; i < GetCellCount(); ++i)
            if (i != index && m_cells[size_t(i)]->IsSelected()) {
                // The old cell hears that it is off before the new one hears that it is on.
                m_cells[size_t(i)]->Selected(false);
                InvalidateCell(i);
            }
    if (cell->IsSelected() != select) cell->Selected(select);
    InvalidateCell(index);
}

int OUISwatchWnd::Columns() const
{
    // The bar's width is set aside even while the bar is hidden, so showing it does not change the
    // number of columns.
    const int usable = width() - m_bar->sizeHint().width() - kGap;
    return std::max(1, usable / (m_side + kGap));
}

CRect OUISwatchWnd::GetCellRect(int index) const
{
    const int columns = Columns();
    // With 3 columns and a side of 30, cell 4 is in column 1 of row 1: x = 2 + 32 = 34, and y = 34
    // less the scroll value.
    const int x = kGap + (index % columns) * (m_side + kGap);
    const int y = kGap + (index / columns) * (m_side + kGap) - m_bar->value();
    return CRect(x, y, x + m_side, y + m_side);
}

int OUISwatchWnd::CellAt(QPoint point) const
{
    for (int i = 0; i < GetCellCount(); ++i)
        if (GetCellRect(i).PtInRect(CPoint(point.x(), point.y()))) return i;
    return -1;
}

void OUISwatchWnd::InvalidateCell(int index)
{
    const CRect rect = GetCellRect(index);
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

int OUISwatchWnd::GetScrollPosition() const { return m_bar->value(); }

void OUISwatchWnd::UpdateScrollBar()
{
    const int columns = Columns();
    // Rounds up for a partly filled last row: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (GetCellCount() + columns - 1) / columns;
    const int content = kGap + rows * (m_side + kGap);
    m_bar->setGeometry(width() - m_bar->sizeHint().width(), 0, m_bar->sizeHint().width(), height());
    m_bar->setPageStep(std::max(height(), 1));
    m_bar->setSingleStep(m_side + kGap);
    // Qt moves the bar's value into the new range, so deleting cells cannot leave the view
    // scrolled past the end.
    m_bar->setRange(0, std::max(content - height(), 0));
    m_bar->setVisible(content > height());
}

bool OUISwatchWnd::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        std::string text;
        if (OUISwatchCell* cell = GetCell(CellAt(help->pos())); cell && cell->GetToolTip(text))
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void OUISwatchWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(GetRValue(m_background), GetGValue(m_background), GetBValue(m_background)));
    // Only the cells in the region to paint draw: a cell's drawing may be costly (a picture of
    // a document), and one invalidated cell must not redraw them all.
    for (int i = 0; i < GetCellCount(); ++i) {
        const CRect cell = GetCellRect(i);
        if (!event->region().intersects(QRect(cell.left, cell.top, cell.Width(), cell.Height()))) continue;
        // A cell may change the pen, clip or transform without affecting the cells drawn after it.
        painter.save();
        m_cells[size_t(i)]->Draw(painter, cell);
        painter.restore();
    }
}

void OUISwatchWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

void OUISwatchWnd::mousePressEvent(QMouseEvent* event)
{
    const int index = CellAt(event->position().toPoint());
    if (index < 0) return;
    if (event->button() == Qt::LeftButton)
        SelectCell(index, true);
    else if (event->button() == Qt::RightButton)
        m_cells[size_t(index)]->OnContextMenu(event->globalPosition().toPoint());
}

void OUISwatchWnd::wheelEvent(QWheelEvent* event)
{
    m_bar->setValue(m_bar->value() - event->angleDelta().y() / 120 * m_bar->singleStep());
}
