#pragma once
// CGalleryTabDlg: a studio tab that shows one gallery: a category combo box above the gallery
// window and, where the ids name them, two buttons below it (create and delete an item). The combo box lists the
// manager's groups and follows the group the window shows; the buttons' commands and the
// window's item choice go to the command targets that observe the tab.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/galleries/core/GalleryObserver.h"

#include <memory>

class CComboBox;
class CGalleryManager;
class CGalleryWnd;
class FlexiDlgButton;

class CGalleryTabDlg : public LXDockDialogBase, public CGalleryObserver {
public:
    // What distinguishes one gallery tab from another.
    struct Ids {
        UINT combo;        // the category combo box
        UINT gallery;      // the gallery window
        UINT create;       // the first button (0: none)
        UINT remove;       // the second button (0: none)
        int paneNumber;
        bool refillOnMove; // a moved group refills the category list
        UINT menu;            // the tab's menu: its resource id and its name with the menu manager
        const char* menuName;
    };
    ~CGalleryTabDlg() override;

    int GetPaneNumber() const override { return m_ids.paneNumber; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;
    CGalleryWnd& GetGalleryWnd() const { return *m_gallery; }
    CComboBox& GetCategoryCombo() const { return *m_combo; }
    // Lists every group of the manager in its order and selects the shown one.
    void FillCategoryList();
    // The tab menu's category commands, 0 add, 1 rename, 2 delete, are the gallery window's own.
    void RunCategoryCommand(int which);
    // True when the window shows a category the user may rename and delete.
    bool IsShownCategoryEditable() const;
    // Enables the two buttons as their command targets say.
    void DoUpdateCmdUI(int) override;

    CWnd* GetObserverWnd() override { return this; }
    void OnGroupAdded(CGalleryObserver*, int) override { FillCategoryList(); }
    void OnGroupRenamed(CGalleryObserver*, int) override { FillCategoryList(); }
    void OnGroupMoved(CGalleryObserver*, int, int) override;
    void OnGroupDeleted(CGalleryObserver*, int group) override;
    void OnItemAdded(CGalleryObserver*, int, int) override {}
    void OnItemChanged(CGalleryObserver*, int, int) override {}
    void OnItemDeleted(CGalleryObserver*, int, int) override {}

protected:
    // The tab takes over the gallery window. It uses the window's manager from before the
    // window shows a group (the first user loads the groups) until after the window is gone.
    // The tab's menu is installed under the ids' menu.
    CGalleryTabDlg(const Ids& ids, UINT templateId, std::unique_ptr<CGalleryWnd> gallery, std::vector<MenuItemDef> menu);
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places the tab's own controls above the category list, in the given width; answers
    // the height they take.
    virtual int LayOutHeader(int width) { (void)width; return 0; }
    void LayOut();

private:

    Ids m_ids;
    CGalleryManager& m_manager;
    std::unique_ptr<CGalleryWnd> m_gallery;
    CComboBox* m_combo = nullptr;
    FlexiDlgButton* m_create = nullptr;
    FlexiDlgButton* m_remove = nullptr;
};
