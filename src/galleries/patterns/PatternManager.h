#pragma once
// CPatternManager: the pattern gallery ("pat" files, folder "Patterns", the user's and the
// shared folder) and the process-wide cache of loaded pattern bitmaps, keyed by group file and
// position. Documents write an index of the cached bitmaps their layer effects hold
// ("PatternMgr") and read it back into the cache when they are opened; a document's entries
// never replace the gallery's own.
#include "src/galleries/core/GalleryManager.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <map>
#include <set>
#include <string>

class CArchive;
class CPatternItem;

class CPatternManager : public CGalleryManager {
public:
    static constexpr UINT IDS_PATTERNS_DIR = 805; // "Patterns"
    // Images added from files are limited to this on their longer side.
    static constexpr int kMaxAddedSide = 1024;

    CPatternManager();

    bool GetAddItemText(UINT& menuFlags, std::string& text) override;
    bool GetEditItemText(UINT&, std::string&) override { return false; }
    CSize GetItemSize() override { return CSize(64, 64); }
    // A pattern from an image file the user picks, at most kMaxAddedSide on its longer side.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    std::string GetFolderKey() const override;
    // A CPatternGroup.
    std::unique_ptr<CGalleryGroup> CreateGroup() const override;

    // The bitmap of the first item of the first group: the default pattern.
    Kernel::CPtr<LockedBitmap> GetFirstPattern();
    // The group that holds the item, or null.
    CGalleryGroup* FindGroupOfItem(const CPatternItem* item) const;

    Kernel::CPtr<LockedBitmap> FindCachedBitmap(const std::string& path, DWORD position) const;
    void CacheBitmap(const std::string& path, DWORD position, Kernel::CPtr<LockedBitmap> bitmap);
    void UncacheBitmap(const std::string& path, DWORD position);
    // A position not yet used for the file: 1 for a file without entries, else from the
    // number of its entries plus 1 upwards.
    DWORD NewPosition(const std::string& path) const;

    // The index of the cached bitmaps among bitmaps, files in ascending order, positions
    // ascending within a file.
    void SaveIndexProperties(IClassProperty& node, const std::set<const LockedBitmap*>& bitmaps) const;
    void LoadIndexProperties(IClassProperty& node);
    void WriteIndexArchive(CArchive& ar, const std::set<const LockedBitmap*>& bitmaps) const;
    void ReadIndexArchive(CArchive& ar);

private:
    struct IndexEntry {
        std::string file;
        DWORD position;
        const LockedBitmap* bitmap;
    };
    std::vector<IndexEntry> IndexOf(const std::set<const LockedBitmap*>& bitmaps) const;
    // Caches a document's entry unless the key is taken.
    void CacheFromDocument(const std::string& path, DWORD position, Kernel::CPtr<LockedBitmap> bitmap);

    std::map<std::string, std::map<DWORD, Kernel::CPtr<LockedBitmap>>> m_cache;
};

// The program's pattern gallery.
CPatternManager& GetPatternManager();
