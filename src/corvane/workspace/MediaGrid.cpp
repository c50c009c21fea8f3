/*
 * Draws a strip of photo cells and turns presses into calls of m_onChoose. The cells are owned
 * here, while m_grid holds the geometry, the scroll position and the selected index, so a change
 * of cells or of widget size must pass through UpdateLayout before rectangles or hits are asked
 * for. A press marks nothing by itself; the mark moves when Select is called.
 */
#include "src/corvane/workspace/MediaGrid.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace OndixCorvane {

MediaGrid::MediaGrid(QWidget* parent) : QWidget(parent) { UpdateLayout(); }

MediaGrid::~MediaGrid() = default;

void MediaGrid::UpdateLayout()
{
    ItemGridLayout layout;
    layout.count = int(m_cells.size());
    layout.cell = CSize(PhotoGridCell::kCellSide, PhotoGridCell::kCellSide);
    layout.rowMajor = false;
    layout.client = CSize(width(), height());
    m_grid.SetLayout(layout);
}

void MediaGrid::SetCells(std::vector<std::unique_ptr<PhotoGridCell>> cells)
{
    m_cells = std::move(cells);
    // The old index would point into the new cells, so the selection is dropped first; the owner
    // calls Select again afterwards.
    m_grid.StoreSelection(-1);
    UpdateLayout();
    m_grid.ScrollToCell(0, 0, false);
    update();
}

void MediaGrid::Select(int index)
{
    m_grid.StoreSelection(index);
    // -1 clears the mark and leaves the scroll position alone.
    if (index >= 0) m_grid.EnsureVisible(index);
    update();
}

QRect MediaGrid::CellRect(int index) const
{
    const CRect r = m_grid.GetItemRect(index);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void MediaGrid::RedrawCell(int index)
{
    if (index >= 0) update(CellRect(index));
}

void MediaGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(CurrentThemeColour(kThemeBackground)));
    const int selected = m_grid.GetSelectedIndex();
    for (int i = 0; i < int(m_cells.size()); ++i) {
        const QRect cell = CellRect(i);
        if (cell.intersects(rect())) m_cells[size_t(i)]->Draw(painter, cell, i == selected);
    }
}

void MediaGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateLayout();
    // The current image stays in view.
    if (m_grid.GetSelectedIndex() >= 0) m_grid.EnsureVisible(m_grid.GetSelectedIndex());
}

void MediaGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int index = m_grid.HitTest(CPoint(p.x(), p.y()));
    // A press that hits no cell does nothing, nor does one with no m_onChoose set, as calling an
    // empty std::function would throw.
    if (index >= 0 && index < int(m_cells.size()) && m_onChoose) m_onChoose(*m_cells[size_t(index)]);
}

void MediaGrid::wheelEvent(QWheelEvent* event)
{
    m_grid.Wheel(event->angleDelta().y());
    update();
}

} // namespace OndixCorvane
