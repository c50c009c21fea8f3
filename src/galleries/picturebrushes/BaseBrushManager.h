#pragma once
// CBaseBrushManager: brush tips kept in plain folders. Every subfolder of the shared and of
// the user's root is a category; every entry of a category folder is one item file. The
// manager lists the categories (shared first, each root's sorted by name), loads the items of
// one category at a time, and creates and deletes the user's categories and items.
#include "platform/kernel/RefCount.h"

#include <filesystem>
#include <string>
#include <vector>

class VirUVBrushTip;
class VirUVPictureBrushTip;

struct BrushCategory {
    std::filesystem::path folder; // the root that holds the category folder
    std::string name;             // the category folder's name
    bool user = false;            // the user's own: only these can be changed
};

class CBaseBrushManager {
public:
    explicit CBaseBrushManager(std::string extension) : m_extension(std::move(extension)) {}
    virtual ~CBaseBrushManager() = default;
    CBaseBrushManager(const CBaseBrushManager&) = delete;
    CBaseBrushManager& operator=(const CBaseBrushManager&) = delete;

    void SetRoots(std::filesystem::path shared, std::filesystem::path user);
    // Whether a shared or a user root is set.
    bool HasRoots() const { return !m_sharedRoot.empty() || !m_userRoot.empty(); }
    // Forgets the categories and lists them again: the shared root's, then the user's.
    void ScanFolders();
    // Lists the category's entries and loads each; nothing when the index is out of range or
    // the folder cannot be listed.
    void LoadCategory(int index);
    // Makes the user's category folder; its index, or -1 when the name is not one plain
    // folder name or the folder exists or cannot be made. It is not loaded.
    int CreateUserCategory(const std::string& name);
    // Removes the current user category's item files and, when then empty, its folder; the
    // first category is loaded next.
    void DeleteCurrentCategory();
    // Removes the entry's file and the entry; -1 for no such entry, the error code when the
    // file cannot be removed (nothing changes then), 0 when done.
    int DeleteItem(int index);

    // Whether the name can be a category folder: one non-empty path component, not "." or "..".
    static bool IsPlainFolderName(const std::string& name);
    // The file name an item named so gets: the name as the galleries' group files make it,
    // "." and the extension; empty for an empty name.
    std::string ItemFileName(const std::string& name) const;

    int GetCategoryCount() const { return int(m_categories.size()); }
    const BrushCategory& GetCategory(int index) const { return m_categories.at(size_t(index)); }
    std::string GetCategoryName(int index) const { return GetCategory(index).name; }
    int GetCurrent() const { return m_current; }
    // Whether a category is loaded and it is the user's own, so its items can be changed.
    bool IsCurrentUserCategory() const;
    int GetFileCount() const { return int(m_fileNames.size()); }
    const std::string& GetFileName(int index) const { return m_fileNames.at(size_t(index)); }
    VirUVBrushTip* GetItem(int index) const;
    VirUVPictureBrushTip* GetPictureBrushTip(int index) const;
    const std::string& GetExtension() const { return m_extension; }
    // The folder of the current category; empty without one.
    std::filesystem::path CurrentFolder() const;

protected:
    // Reads the entry's file; null when it cannot be read as a tip.
    virtual Kernel::CPtr<VirUVBrushTip> LoadItem(int index) { (void)index; return nullptr; }
    // Puts the file name and tip at the end, or in place of the entry of that file name.
    void SetEntry(const std::string& fileName, Kernel::CPtr<VirUVBrushTip> tip);
    void SetItem(int index, Kernel::CPtr<VirUVBrushTip> tip) { m_items.at(size_t(index)) = std::move(tip); }

private:
    void ScanFolder(const std::filesystem::path& root, bool user);

    std::vector<BrushCategory> m_categories;
    int m_current = -1;
    std::vector<std::string> m_fileNames;
    std::vector<Kernel::CPtr<VirUVBrushTip>> m_items;
    std::filesystem::path m_sharedRoot;
    std::filesystem::path m_userRoot;
    std::string m_extension;
};
