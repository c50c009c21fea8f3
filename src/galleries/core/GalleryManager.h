#pragma once
// CGalleryManager: one gallery of presets, a process-wide object owning the gallery's groups
// sorted by name. The first registered user scans the user folder (writable groups) and, for
// galleries that are not user-only, the shared folder (read-only groups), reading only each
// group's name; the last user drops the groups again. Every change made through the manager
// is told to the observers in registration order and marks its group modified.
#include "platform/win/Geometry.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/galleries/core/GalleryObserver.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CGalleryManager {
public:
    // Menu flag that greys an entry.
    static constexpr UINT kMenuGrayed = 1;

    explicit CGalleryManager(std::string extension = "kvw");
    // Saves the groups still in use, then drops every group.
    virtual ~CGalleryManager();
    CGalleryManager(const CGalleryManager&) = delete;
    CGalleryManager& operator=(const CGalleryManager&) = delete;

    virtual bool GetAddItemText(UINT& menuFlags, std::string& text);
    virtual bool GetEditItemText(UINT& menuFlags, std::string& text);
    virtual bool GetDeleteItemText(UINT& menuFlags, std::string& text);
    // Further context-menu entries: (command id, text, enabled) appended by the gallery.
    struct MenuEntry {
        UINT id;
        std::string text;
        bool enabled;
    };
    virtual void AddContextMenuItems(std::vector<MenuEntry>& menu, bool itemEnabled, bool groupWritable);
    virtual CSize GetItemSize();
    virtual std::unique_ptr<CGalleryGroup> PromptNewGroup(CGalleryObserver* sender);
    virtual bool PromptRenameGroup(CGalleryGroup& group, CGalleryObserver* sender);
    virtual bool ConfirmDeleteGroup(CGalleryGroup& group, CGalleryObserver* sender);
    virtual Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender);
    virtual bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender);
    virtual bool ConfirmDeleteItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender);
    virtual std::string GetFolderKey() const = 0;
    virtual std::string MakeGroupName() const;
    virtual std::unique_ptr<CGalleryGroup> CreateGroup() const;
    virtual bool IsUserOnly() const { return false; }

    // Users. The first one loads the gallery; a null observer counts as a user without being
    // told of changes. An unmatched removal is ignored.
    void AddObserver(CGalleryObserver* observer);
    void RemoveObserver(CGalleryObserver* observer);
    int GetUseCount() const { return m_useCount; }

    void BeginUseGroup(int group);
    void EndUseGroup(int group);

    int GetGroupCount() const { return int(m_groups.size()); }
    CGalleryGroup* GetGroup(int group) const;
    // Gives the group the gallery's folder and extension and inserts it sorted; its index.
    int AddGroup(std::unique_ptr<CGalleryGroup> group);

    void NewGroup(CGalleryObserver* sender);
    // Renaming and deleting leave the shared folder's categories alone.
    void RenameGroup(int group, CGalleryObserver* sender);
    void DeleteGroup(int group, CGalleryObserver* sender);

    int FindItem(int group, const CGalleryItem* item) const;
    void AddItem(int group, CGalleryItem* item);
    void InsertItem(int group, int pos, CGalleryItem* item);
    void CreateItem(int group, CGalleryObserver* sender);
    void EditItem(int group, int item, CGalleryObserver* sender);
    void RenameItem(int group, int item, CGalleryObserver* sender);
    void DeleteItem(int group, int item, CGalleryObserver* sender);
    void DeleteItem(int group, const CGalleryItem* item, CGalleryObserver* sender);

    int GetLastShownGroup() const { return m_lastShownGroup; }
    void SetLastShownGroup(int group) { m_lastShownGroup = group; }
    const std::filesystem::path& GetFolder() const { return m_folder; }
    const std::string& GetExtension() const { return m_extension; }

protected:
    // Scans the user folder and, unless user-only, the shared folder.
    virtual void Load();
    void ScanFolder(const std::filesystem::path& folder, bool writable);
    // Tells the observers that an item changed in place and marks its group modified.
    void NotifyItemChanged(int group, int item, CGalleryObserver* sender);

private:
    // Removes the group from the list and puts it back at its sorted place; the new index.
    int Resort(int group);
    void SaveGroupsInUse();
    template <class F>
    void Notify(F&& tell)
    {
        // An observer may unregister while it is told; tell those registered at the start.
        const std::vector<CGalleryObserver*> observers = m_observers;
        for (CGalleryObserver* observer : observers) tell(*observer);
    }

    int m_useCount = 0;
    int m_lastShownGroup = -1;
    std::vector<CGalleryObserver*> m_observers;
    std::vector<std::unique_ptr<CGalleryGroup>> m_groups;
    std::filesystem::path m_folder;
    std::string m_extension;
};
