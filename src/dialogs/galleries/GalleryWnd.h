#pragma once
// CGalleryWnd: the items of one group of a gallery as a grid of cells. The user picks an item
// (the parent hears code 0) and adds, edits, renames and deletes items and, where offered,
// categories through the context menu; every change goes through the gallery's manager, so
// all windows on the same gallery follow it. Between construction and destruction the window
// is one registered user of its manager and holds its shown group in use.
#include "src/dialogs/controls/ItemWnd.h"
#include "src/galleries/core/GalleryManager.h"
#include "src/galleries/core/GalleryObserver.h"

#include <string>
#include <vector>

class CGalleryWnd : public CItemWnd, public CGalleryObserver {
public:
    static constexpr UINT ID_ADD_ITEM = 5100;
    static constexpr UINT ID_EDIT_ITEM = 5101;
    static constexpr UINT ID_RENAME_ITEM = 282;
    static constexpr UINT ID_DELETE_ITEM = 5102;
    static constexpr UINT ID_ADD_CATEGORY = 5103;
    static constexpr UINT ID_EDIT_CATEGORY = 5104;
    static constexpr UINT ID_DELETE_CATEGORY = 5105;
    // Notification codes to the parent: an item was chosen; the shown group or cell changed.
    static constexpr WORD kItemChosen = 0;
    static constexpr WORD kGroupChanged = 1;

    // One entry of the context menu; id 0 is a separator.
    struct MenuEntry {
        UINT id = 0;
        std::string text;
        bool enabled = true;
        bool operator==(const MenuEntry&) const = default;
    };

    CGalleryWnd(CGalleryManager& manager, bool groupCommands, QWidget* parent = nullptr);
    ~CGalleryWnd() override;

    CGalleryManager& GetManager() const { return m_manager; }
    // Shows another group (-1: none) and tells the parent.
    void SelectGroup(int index);
    int GetShownGroup() const { return m_shownGroup; }
    CGalleryItem* GetSelectedItem() const;
    int GetCommandItem() const { return m_commandItem; }
    bool IsGroupEditable() const;

    // The context menu for the current cell, which becomes the command item.
    std::vector<MenuEntry> BuildContextMenu();
    // Shows the context menu at a screen point; the chosen command goes to owner (this window
    // when none is given).
    void ShowContextMenu(QPoint screenPoint, CWnd* owner = nullptr);

    // The item window's side.
    int GetItemCount() const override;
    CSize GetCellSize() const override;
    void DrawItem(QPainter& painter, int index, const CRect& cell, const CRect& update) override;
    void SelectItem(int index, UINT keyFlags, CPoint pointInCell) override;
    void OnItemContextMenu(int index, UINT keyFlags, CPoint pointInCell) override;
    COLORREF GetBkColour() const override;
    void GetItemToolTip(int index, std::string& text) const override;

    // The observer's side.
    CWnd* GetObserverWnd() override { return this; }
    void OnGroupAdded(CGalleryObserver* sender, int group) override;
    void OnGroupRenamed(CGalleryObserver*, int) override {}
    void OnGroupMoved(CGalleryObserver* sender, int from, int to) override;
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;
    void OnItemAdded(CGalleryObserver* sender, int group, int item) override;
    void OnItemChanged(CGalleryObserver* sender, int group, int item) override;
    void OnItemDeleted(CGalleryObserver* sender, int group, int item) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Shows a group without telling the parent.
    void ShowGroup(int index);
    void ChooseItem(int index);
    CGalleryGroup* ShownGroup() const { return m_manager.GetGroup(m_shownGroup); }

    CGalleryManager& m_manager;
    int m_shownGroup = -1;
    int m_commandItem = -1;
    bool m_groupCommands;
};
