#pragma once
// CGalleryGroup: one category of a gallery, stored in one file of the gallery's folder, owning
// its items while it is in use. The first user reads the whole file, the last release saves
// it when modified and lets the items go. Two file forms exist: the property form (a
// compression archive with the fork "PresetGroup") and the archive form (a framework archive
// over the compressed file), written for the extensions "hjz" and "qzv"; both are read for
// every gallery.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"
#include "src/document/store/CompArchive.h"
#include "src/galleries/core/GalleryItem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class CArchive;

// "<base> 1", "<base> 2", ...: the first that none of the named entries (pointers to objects
// with GetName()) carries.
template <class Named>
std::string FirstFreeNumberedName(const std::string& base, const Named& named)
{
    for (int n = 1;; ++n) {
        std::string name = base + " " + std::to_string(n);
        if (std::none_of(named.begin(), named.end(), [&](const auto& entry) { return entry->GetName() == name; }))
            return name;
    }
}

class CGalleryGroup : public CObject, public CompArchive {
    DECLARE_DYNCREATE(CGalleryGroup)
public:
    CGalleryGroup();
    ~CGalleryGroup() override;

    // Use counting: the first use loads the items, the last release saves and drops them.
    // An unmatched release is ignored.
    void BeginUse();
    void EndUse();
    int GetUseCount() const { return m_useCount; }

    int GetItemCount() const { return int(m_items.size()); }
    // The item at an index; null when out of range.
    CGalleryItem* GetItem(int index) const;
    int FindItem(const CGalleryItem* item) const;
    // Take a reference; answer the item's index.
    int AppendItem(CGalleryItem* item);
    int InsertItem(int pos, CGalleryItem* item);
    // Releases the item's reference; false for an index out of range.
    bool RemoveItem(int index);
    // The first "Item %d" (from 1) that no item of the group is named.
    std::string MakeItemName() const;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::filesystem::path& GetPath() const { return m_path; }
    void SetPath(std::filesystem::path path) { m_path = std::move(path); }
    const std::filesystem::path& GetFolder() const { return m_folder; }
    void SetFolder(std::filesystem::path folder) { m_folder = std::move(folder); }
    const std::string& GetExtension() const { return m_extension; }
    void SetExtension(std::string extension) { m_extension = std::move(extension); }
    bool IsWritable() const { return m_writable; }
    void SetWritable(bool writable) { m_writable = writable; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsHeaderOnly() const { return m_headerOnly; }
    void SetHeaderOnly(bool headerOnly) { m_headerOnly = headerOnly; }

    // A name as a file name without extension: the characters ".*%;:?/\\#\"" become "_",
    // letters lower case.
    static std::string FileStem(const std::string& name);
    // The file path for the group's name (made unique in its folder), stored as its path.
    const std::filesystem::path& MakeFileName();
    // Whether files of this extension are written in the archive form.
    static bool IsArchiveFormExtension(const std::string& extension);

    // Reads the group's file (only the name while header only); false when it is of neither
    // form or cannot be read.
    virtual bool Load();
    // Writes the group when it is modified (never a group of the shared folder); false (after
    // reporting) when writing failed.
    virtual bool Save();
    // The archive form.
    bool SaveToFile(const std::filesystem::path& path);
    bool LoadFromFile(const std::filesystem::path& path);
    virtual void SerializeHeader(CArchive& ar);
    virtual void SerializeItems(CArchive& ar);
    // The property form of the fork "PresetGroup".
    virtual bool SetProperties(IClassProperty& list);
    virtual bool GetProperties(IClassProperty& list);

protected:
    virtual void OnFirstUse();
    virtual void OnLastRelease();
    virtual void OnItemLoaded(int) {}
    virtual void OnItemSaved(int) {}

    bool ReadProperties(OCClassPropertySession& session) override;
    bool WriteProperties(OCClassPropertySession& session) override;

private:
    bool LoadPropertyForm();

    std::vector<Kernel::CPtr<CGalleryItem>> m_items;
    std::string m_name;
    std::filesystem::path m_path;
    std::filesystem::path m_folder;
    std::string m_extension;
    std::string m_itemNameBase;
    bool m_writable = true;
    bool m_modified = true;
    int m_useCount = 0;
    bool m_headerOnly = false;
    // The items are held (read, or kept after a failed save) until the next release saves them.
    bool m_itemsHeld = false;
    // The path of the file being read, which the header takes as the group's path.
    std::filesystem::path m_reading;
};

// The compressed-file test of the archive form: the file opens as a compressed file of the
// type the archive-form writer makes.
bool IsGalleryArchiveFormFile(const std::filesystem::path& path);
