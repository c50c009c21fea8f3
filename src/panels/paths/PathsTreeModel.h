#pragma once
// CPathsTreeModel: the Paths tab's tree without its window. One row per stored path of the
// document, the last path at the top, each with its thumbnail and name; the current path's
// row is selected. Clicking a row makes its path current, or on the current path deselects
// it. Rows are never dragged.
#include "src/panels/tree/LXTreeModel.h"

#include <functional>

class CTavrinDoc;

class CPathsTreeModel : public CLXTreeModel {
public:
    CPathsTreeModel();

    void OnUpdate(CTavrinDoc* document, LPARAM hint);
    void Rebuild(bool resetScroll);
    void ShowContextMenu(CPoint point) override;
    // Where the path menu goes; unset it goes nowhere (a window sets a popup menu).
    void SetMenuSink(std::function<void(CPoint)> sink) { m_menu = std::move(sink); }

private:
    void RefreshActiveRow();
    void SelectActiveRow();

    CTavrinDoc* m_document = nullptr;
    std::function<void(CPoint)> m_menu;
};
