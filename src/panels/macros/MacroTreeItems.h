#pragma once
// The rows of the Macros tree: CMacroTreeItem shows a macro (an expand button and its name)
// with one CMacroTreeCmdItem per step below it; a step row shows its enable check box, the
// dialog check box when the step has parameters to ask for, and the step's description.
#include "src/dialogs/controls/LXTreeItems.h"

class CCmd;
class CMacroItem;

class CMacroTreeItem : public CLXTreeCtrlItem {
public:
    enum : int { kText = 2, kExpand = 3 };
    static constexpr int kRowHeight = 28;

    void Build(CMacroItem* macro, int group, CLXTreeModel* tree, const QImage& expandStrip);
    // The step rows again, after the macro's steps or name changed.
    void Rebuild();
    CMacroItem* GetMacro() const { return m_macro; }
    int GetGroup() const { return m_group; }
    CLXTreeItemButton* GetTextButton() const { return m_text; }

    void SetRect(const CRect& rect) override;
    void OnCommand(int id) override;

private:
    CMacroItem* m_macro = nullptr;
    int m_group = -1;
    CLXTreeItemButton* m_expand = nullptr;
    CLXTreeItemButton* m_text = nullptr;
};

class CMacroTreeCmdItem : public CLXTreeCtrlItem {
public:
    enum : int { kEnable = 10, kDialog = 11, kText = 12 };

    void Build(CCmd* step, CLXTreeModel* tree);
    CCmd* GetStep() const { return m_step; }
    CLXTreeItemButton* GetEnableBox() const { return m_enable; }
    // Null when the step asks for nothing.
    CLXTreeItemButton* GetDialogBox() const { return m_dialog; }
    CLXTreeItemButton* GetTextButton() const { return m_text; }

    void SetRect(const CRect& rect) override;
    void OnCommand(int id) override;

private:
    void MarkCategoryModified() const;

    CCmd* m_step = nullptr;
    CLXTreeItemButton* m_enable = nullptr;
    CLXTreeItemButton* m_dialog = nullptr;
    CLXTreeItemButton* m_text = nullptr;
};
