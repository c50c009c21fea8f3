#pragma once
// OUISwatchWnd: a window of square cells laid out in rows that wrap at its width, scrolled
// vertically, with at most one selected cell. Each cell (OUISwatchCell) draws itself, gives
// its tool tip, shows its menu and hears when it is selected or deselected; a left click
// selects the cell under the pointer, a right click asks it for its menu.
#include "platform/ui/Wnd.h"
#include "platform/win/Geometry.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class OUISwatchWnd;
class QPainter;
class QScrollBar;

class OUISwatchCell {
public:
    virtual ~OUISwatchCell() = default;
    virtual void Draw(QPainter& painter, const CRect& rect) = 0;
    // The tool tip's text; false for none.
    virtual bool GetToolTip(std::string& text) const
    {
        (void)text;
        return false;
    }
    virtual void OnContextMenu(QPoint global) { (void)global; }
    // Keeps the selected flag; cells add their reaction after calling the base.
    virtual void Selected(bool selected) { m_selected = selected; }
    bool IsSelected() const { return m_selected; }
    OUISwatchWnd* GetSwatchWnd() const { return m_wnd; }

private:
    friend class OUISwatchWnd;
    bool m_selected = false;
    OUISwatchWnd* m_wnd = nullptr;
};

class OUISwatchWnd : public QWidget, public CWnd {
public:
    static constexpr int kGap = 2;

    explicit OUISwatchWnd(QWidget* parent = nullptr);
    ~OUISwatchWnd() override;

    // The side of the cells; the view scrolls back to the first cell.
    void SetCellSize(int side);
    int GetCellSize() const { return m_side; }
    void SetBackground(COLORREF colour);
    COLORREF GetBackground() const { return m_background; }

    // Takes the cell; -1 appends. The cell's index.
    int AddCell(std::unique_ptr<OUISwatchCell> cell, int index = -1);
    void DelCell(int index);
    int GetCellCount() const { return int(m_cells.size()); }
    OUISwatchCell* GetCell(int index) const;
    int FindCell(const OUISwatchCell* cell) const;
    // The selected cell's index; -1 for none.
    int GetSelectedCell() const;
    // Selects the cell (the one selected before is deselected) or deselects it; each cell
    // whose state changes hears of it.
    void SelectCell(int index, bool select);
    // The cell's rectangle in client pixels, as scrolled.
    CRect GetCellRect(int index) const;
    // The cell under a client point; -1 for none.
    int CellAt(QPoint point) const;
    void InvalidateCell(int index);
    int GetScrollPosition() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int Columns() const;
    void UpdateScrollBar();

    std::vector<std::unique_ptr<OUISwatchCell>> m_cells;
    QScrollBar* m_bar;
    int m_side = 32;
    COLORREF m_background = RGB(255, 255, 255);
};
