#pragma once
// MediaGrid: the media list's strip of image cells, laid out column by column (one row in a
// strip one cell high), scrolled by whole cells with the wheel; a press chooses a cell, the
// chosen one is kept in view.
#include "src/dialogs/controls/ItemGrid.h"
#include "src/corvane/workspace/PhotoGridCell.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace OndixCorvane {

class MediaGrid : public QWidget {
public:
    explicit MediaGrid(QWidget* parent);
    ~MediaGrid() override;

    void SetCells(std::vector<std::unique_ptr<PhotoGridCell>> cells);
    const std::vector<std::unique_ptr<PhotoGridCell>>& GetCells() const { return m_cells; }
    // Marks the cell (-1: none) and scrolls it into view.
    void Select(int index);
    int GetSelected() const { return m_grid.GetStoredSelection(); }
    // The cell's rectangle in the strip, after scrolling.
    QRect CellRect(int index) const;
    void RedrawCell(int index);

    // A cell was pressed.
    std::function<void(PhotoGridCell&)> m_onChoose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UpdateLayout();

    std::vector<std::unique_ptr<PhotoGridCell>> m_cells;
    CItemGrid m_grid{ItemGridLayout{}};
};

} // namespace OndixCorvane
