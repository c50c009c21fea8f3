#pragma once
// CPathsTreeModel: the Paths tab's tree without its window. One row per stored path of the
// document, the last path at the top, each with its thumbnail and name; the current path's
// row is selected. Clicking a row makes its path current, or on the current path deselects
// it. Rows are never dragged.
#include "src/dialogs/controls/LXTreeModel.h"


class CTavrinDoc;

class CPathsTreeModel : public CLXTreeModel {
public:
    CPathsTreeModel();

    void OnUpdate(CTavrinDoc* document, LPARAM hint);
    void Rebuild(bool resetScroll);
    // The path menu, without a document or while the document plays its animation none.
    void ShowContextMenu(CPoint point) override;
    std::vector<MenuItemDef> GetContextMenu(CPoint point) const override;
    // The tab's menu ("Path Manager"): the path commands and the thumbnail sizes.
    static std::vector<MenuItemDef> PathMenu();

private:
    void RefreshActiveRow();
    void SelectActiveRow();

    CTavrinDoc* m_document = nullptr;
};
