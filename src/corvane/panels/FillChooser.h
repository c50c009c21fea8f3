#pragma once
// The fill chooser of the texture and displace panels: a list of the session's fill
// categories and a grid of one category's swatches. FillGrid lays its cells out row by row at
// the swatch size and scrolls by rows (its scroll bar, shown when the rows do not fit, or the
// wheel); FillGridCell paints one fill's thumbnail fitted into its cell and hands a click to
// the panel's OnFill.
#include "platform/ui/Wnd.h"
#include "src/corvane/engine/Fills.h"

#include <QWidget>

class QScrollBar;

#include <functional>
#include <memory>
#include <vector>

class CComboBox;
class CDialog;
class LockedBitmap;

namespace OndixCorvane {

class CvnPlugin;
class FillGrid;

class FillGridCell {
public:
    FillGridCell(FillGrid* grid, CvnPlugin* panel, Fill* fill) : m_grid(grid), m_panel(panel), m_fill(fill) {}
    virtual ~FillGridCell() = default;

    const Fill* GetFill() const { return m_fill; }
    // The thumbnail, fitted into the cell and kept in proportion, at the cell's top left.
    void Paint(QPainter& painter, const QRect& cell) const;
    // The panel takes the fill; the grid repaints.
    void Click();

private:
    FillGrid* m_grid;
    CvnPlugin* m_panel;
    Fill* m_fill; // the library's
};

class FillGrid : public QWidget, public CWnd {
public:
    explicit FillGrid(QWidget* parent = nullptr);

    // Takes the place and id of a dialog's control; false when there is none.
    bool CreateFromPlaceholder(UINT id, CDialog& parent);
    void RemoveAll();
    void SetCellSize(CSize size) { m_cellSize = size; }
    CSize GetCellSize() const { return m_cellSize; }
    void SetRowsAndColumns(int rows, int columns);
    int GetColumns() const { return m_columns; }
    void AddCell(std::unique_ptr<FillGridCell> cell);
    size_t GetCellCount() const { return m_cells.size(); }
    const FillGridCell& GetCell(size_t index) const { return *m_cells[index]; }
    // The cell's rectangle in the grid as scrolled; empty beyond the cells.
    QRect GetCellRect(size_t index) const;
    // The width the cells may take: the grid's, less the scroll bar's when rows overflow.
    int GetCellsWidth() const;
    QScrollBar* GetScrollBar() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The scroll bar's range, page and place for the cells and the grid's height.
    void UpdateScrollBar();

    std::vector<std::unique_ptr<FillGridCell>> m_cells;
    CSize m_cellSize{kFillSwatchSize, kFillSwatchSize};
    int m_rows = 0;
    int m_columns = 1;
    QScrollBar* m_scroll; // a child; its value is the top row shown
};

// PatternPreview: the chosen pattern's picture, fitted into the window; a click calls back.
class PatternPreview : public QWidget, public CWnd {
public:
    explicit PatternPreview(QWidget* parent = nullptr);
    bool CreateFromPlaceholder(UINT id, CDialog& parent);
    void SetBitmap(const LockedBitmap* bitmap);
    void SetClick(std::function<void()> click) { m_click = std::move(click); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    std::function<void()> m_click;
};

// Empties the list and adds the name of every category of the library, in its order.
void PopulateFillCategories(CComboBox& list, const Fills& fills);
// Empties the grid and sets swatch-sized cells; for a category other than -1, one cell per fill
// of that category, and rows and columns as many as the grid's size holds.
void PopulateFills(FillGrid& grid, CvnPlugin& panel, const Fills& fills, int category);

} // namespace OndixCorvane
