#pragma once
// CImageBrushGallery: the picture brushes of the current picture-brush category as cells, each
// showing a stroke sample of its tip. Selecting a cell while the picture-brush tool is current
// gives the tool a copy of the cell's tip. Its menu's commands go to the tab, which hands
// them to its command target.
#include "src/dialogs/controls/ItemWnd.h"

#include <string>
#include <vector>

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
    struct MenuEntry {
        UINT id;
        std::string text;
        bool enabled;
    };
    // The menu over a cell or over the background, for the current category: New Brush (a
    // document open, the category the user's), Brush Options and Open Master Image (over a
    // cell), Delete Brush (the category the user's and, over the background, a brush
    // selected), Add Category, Delete Category and Import (the category the user's). Over a
    // cell without a current category there is no menu.
    std::vector<MenuEntry> MenuEntries(bool overCell) const;
    // The chosen command goes to the tab.
    void AddContextMenuItems(QMenu& menu, int index) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A right click between the cells shows the background menu.
    void mousePressEvent(QMouseEvent* event) override;
};
