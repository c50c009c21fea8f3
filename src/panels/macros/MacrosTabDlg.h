#pragma once
// CMacrosTabDlg: the Macros tab: the category list above the tree of the category's macros
// and their steps, and six buttons below (Stop Recording, Start Recording, Play, New
// Category, New Macro, Delete). Its commands go to the command targets that observe it.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"
#include "src/panels/macros/MacrosPane.h"

#include <functional>
#include <vector>

class CComboBox;
class CMacrosTreeCtrl;
class FlexiDlgButton;

class CMacrosTabDlg : public LXDockDialogBase, public CGalleryCategoryObserver, public IMacrosPane {
public:
    static constexpr int kPaneNumber = 70;
    static constexpr UINT kComboId = 1407;

    CMacrosTabDlg();
    ~CMacrosTabDlg() override;

    int GetPaneNumber() const override { return kPaneNumber; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    CMacrosTreeCtrl& GetTree() const { return *m_tree; }
    CComboBox& GetCategoryCombo() const { return *m_combo; }
    // Lists the groups of the macro gallery and selects the tree's category.
    void FillGroups() override;
    void DoUpdateCmdUI(int) override;
    // The tree's context menu at a global point; with Ctrl and Shift held it also offers the
    // gallery-name translation commands, which go to the main window.
    void ShowTreeMenu(QPoint global);
    static std::vector<MenuItemDef> TreeMenuItems(Qt::KeyboardModifiers held);

    // IMacrosPane
    CMacroManager& GetManager() const override;
    int GetCurrentCategory() const override;
    CMacroItem* GetSelectedMacro() const override;
    CCmd* GetSelectedStep() const override;
    bool SelectRow(const CMacroItem* macro, const CCmd* step) override;
    CGalleryObserver* GetObserver() override;
    void SetDropHandler(std::function<void(const MacroDrop&)> handler) override;

    // CGalleryObserver
    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver*, int group) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    bool IsCommandEnabled(UINT id);

    CComboBox* m_combo = nullptr;
    CMacrosTreeCtrl* m_tree = nullptr;
    std::vector<FlexiDlgButton*> m_buttons;
};

void RegisterMacrosTab(StudioTabRegistry& tabs);
