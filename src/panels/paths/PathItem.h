#pragma once
// CPathTreeCtrlItem: one row of the Paths tree: the path's thumbnail and its name. A press on
// either makes the path current, or deselects it when it is current already.
#include "src/dialogs/controls/LXTreeItems.h"

class CPathObject;
class CTavrinDoc;

class CPathTreeCtrlItem : public CLXTreeCtrlItem {
public:
    enum : int { kThumbnail = 0, kName = 1 };

    void Build(CPathObject* path, CTavrinDoc* document, CLXTreeModel* tree);
    // A new thumbnail at the tree's row height and the name again.
    void Refresh();
    CPathObject* GetPath() const { return m_path; }
    CLXTreeItemButton* GetThumbnail() const { return m_thumbnail; }
    CLXTreeItemButton* GetNameButton() const { return m_name; }

    void SetRect(const CRect& rect) override;
    void OnCommand(int id) override;
    void OnDblClk(UINT flags, CPoint point) override;

private:
    CPathObject* m_path = nullptr;
    CTavrinDoc* m_document = nullptr;
    CLXTreeItemButton* m_thumbnail = nullptr;
    CLXTreeItemButton* m_name = nullptr;
};
