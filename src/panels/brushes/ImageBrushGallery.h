#pragma once
// CImageBrushGallery: the picture brushes of the current picture-brush category as cells, each
// showing a stroke sample of its tip. Selecting a cell while the picture-brush tool is current
// gives the tool a copy of the cell's tip. Its menu's commands go to the tab, which hands
// them to its command target.
#include "src/dialogs/controls/ItemWnd.h"

class VirUVPictureBrushTip;

class CImageBrushGallery : public CItemWnd {
public:
    static constexpr int kCellSide = 28;

    explicit CImageBrushGallery(QWidget* parent = nullptr);

    // The tip of the selected cell; null when none is selected or the entry has no tip.
    VirUVPictureBrushTip* GetSelectedTip() const;
    // Shows the manager's entries again and selects the first.
    void Rebuild();

    int GetItemCount() const override;
    CSize GetCellSize() const override { return CSize(kCellSide, kCellSide); }
    void DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update) override;
    void SelectItem(int index, UINT keyFlags, CPoint pointInCell) override;
    void GetItemToolTip(int index, std::string& text) const override;
    // Brush Options (a brush selected), Delete Brush (a brush selected, the category the
    // user's), Add Category, Delete Category (the category the user's); the chosen command goes
    // to the tab.
    void AddContextMenuItems(QMenu& menu, int index) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};
