#pragma once
// The palette's grid on the owner-drawn tree: every profile family is one row, a category
// header that opens and closes with a click, with the family's swatches laid out below it
// in cells of the family's style (tiles or list rows) while it is open.
#include "src/corvane/workspace/ProfileSwatchCell.h"
#include "src/dialogs/controls/LXTreeCtrl.h"

#include <vector>

namespace OndixCorvane {

class CvnPaletteDialog;
class ProfileFamily;

class ProfileCategoryInfo : public CLXTreeCtrlItem {
public:
    static constexpr int kHeaderHeight = 20;

    // first: the very first category of the palette.
    ProfileCategoryInfo(CvnPaletteDialog& palette, ProfileFamily& family, bool first, int layout);

    ProfileFamily& GetFamily() const { return m_family; }
    bool IsFirst() const { return m_first; }
    QRect GetHeader() const;
    std::vector<ProfileSwatchCell>& GetCells() { return m_cells; }
    const std::vector<ProfileSwatchCell>& GetCells() const { return m_cells; }
    // The cell under the point, or null (closed categories have none).
    ProfileSwatchCell* CellAt(CPoint point);

    int GetRowHeight() const override;
    void SetRect(const CRect& rect) override;
    void Draw(QPainter& painter) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    bool IsEnabled(CPoint) const override { return false; } // rows are not dragged

private:
    // Cells per line at the tree's width.
    int Columns() const;

    CvnPaletteDialog& m_palette;
    ProfileFamily& m_family;
    bool m_first;
    std::vector<ProfileSwatchCell> m_cells;
};

// The tree window of the palette: its context menu is the palette's, a swatch's tool tip its
// profile's name.
class PaletteGrid : public CLXTreeCtrl {
public:
    PaletteGrid(CvnPaletteDialog& palette, QWidget* parent);

protected:
    void ShowContextMenu(CPoint point) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // An empty favourites palette (a new user's) says how favourites are made.
    void paintEvent(QPaintEvent* event) override;

private:
    CvnPaletteDialog& m_palette;
};

} // namespace OndixCorvane
