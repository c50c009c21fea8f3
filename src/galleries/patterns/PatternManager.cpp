/*
 * Runs the pattern gallery and keeps the cache of full bitmaps, a map from group file to position
 * to bitmap. Pattern items look here before reading their file and store what they load. For a
 * chosen set of bitmaps the matching cache entries can be written out as an index, either as
 * properties or to an archive, and read back later; entries read back never replace one already
 * cached. Images being added are shrunk to a size limit before they become items.
 */
#include "src/galleries/patterns/PatternManager.h"

#include "platform/afx/Archive.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/patterns/PatternGroup.h"
#include "src/galleries/patterns/PatternItem.h"
#include "src/galleries/patterns/PatternStrings.h"

#include <cmath>

namespace {

// The smallest stored index element: a count or position of four bytes.
constexpr ULONGLONG kMinIndexElementBytes = 4;

int RoundedScale(int side, double scale) { return int(std::floor(side * scale + 0.5)); }

} // namespace

CPatternManager& GetPatternManager()
{
    // Pattern items find their group and the cache through this one object, so an item in a group
    // of another manager cannot load its bitmap from the file.
    static CPatternManager manager;
    return manager;
}

CPatternManager::CPatternManager() : CGalleryManager("pat") {}

// Groups of this class report progress while their patterns are saved.
std::unique_ptr<CGalleryGroup> CPatternManager::CreateGroup() const { return std::make_unique<CPatternGroup>(); }

std::string CPatternManager::GetFolderKey() const { return OCResString(IDS_PATTERNS_DIR, PatternStrings::Module()); }

bool CPatternManager::GetAddItemText(UINT& menuFlags, std::string& text)
{
    CGalleryManager::GetAddItemText(menuFlags, text);
    // The dots tell the user that adding a pattern first asks for an image.
    text += "...";
    return true;
}

Kernel::CPtr<CGalleryItem> CPatternManager::DoCreateItem(CGalleryGroup&, CGalleryObserver* sender)
{
    IGalleryPrompts* prompts = GetGalleryPrompts();
    Kernel::CPtr<LockedBitmap> image = prompts ? prompts->AskImage(sender) : nullptr;
    if (!image || image->Width() < 1 || image->Height() < 1) return nullptr;
    if (image->Width() > kMaxAddedSide || image->Height() > kMaxAddedSide) {
        const double across = double(kMaxAddedSide) / image->Width(), down = double(kMaxAddedSide) / image->Height();
        // One scale for both sides keeps the proportions, and the smaller ratio makes both fit. An
        // image twice as wide as the limit and just as high as it gets 0.5 from the smaller of 0.5
        // and 1, so both sides are halved.
        const double scale = std::min(across, down);
        if (!image->Resize(CSize(RoundedScale(image->Width(), scale), RoundedScale(image->Height(), scale)), 1))
            return nullptr;
    }
    Kernel::CPtr<CPatternItem> item = new CPatternItem;
    // Also builds the icon, so the image must have its final size by now.
    item->SetBitmap(image);
    return item;
}

Kernel::CPtr<LockedBitmap> CPatternManager::GetFirstPattern()
{
    // The group is in use only while its first item is read, and the two calls at the end undo
    // these in reverse order, so a return in between would leave them unpaired. The result has its
    // own counted pointer and outlives the group's use; it is null when there is no group or no
    // pattern in it.
    AddObserver(nullptr);
    BeginUseGroup(0);
    Kernel::CPtr<LockedBitmap> bitmap;
    if (CGalleryGroup* group = GetGroup(0))
        if (auto* item = dynamic_cast<CPatternItem*>(group->GetItem(0))) bitmap = item->GetBitmap();
    EndUseGroup(0);
    RemoveObserver(nullptr);
    return bitmap;
}

// Compares addresses, not contents, so a clone is not found until it is in a group itself. The
// search walks through all groups and takes longer as the gallery grows.
CGalleryGroup* CPatternManager::FindGroupOfItem(const CPatternItem* item) const
{
    for (int g = 0; g < GetGroupCount(); ++g) {
        CGalleryGroup* group = GetGroup(g);
        for (int i = 0; i < group->GetItemCount(); ++i)
            if (group->GetItem(i) == item) return group;
    }
    return nullptr;
}

Kernel::CPtr<LockedBitmap> CPatternManager::FindCachedBitmap(const std::string& path, DWORD position) const
{
    const auto file = m_cache.find(path);
    if (file == m_cache.end()) return nullptr;
    const auto entry = file->second.find(position);
    return entry == file->second.end() ? nullptr : entry->second;
}

void CPatternManager::CacheBitmap(const std::string& path, DWORD position, Kernel::CPtr<LockedBitmap> bitmap)
{
    // Replaces a bitmap already stored under the same key, unlike CacheFromDocument.
    m_cache[path][position] = std::move(bitmap);
}

void CPatternManager::UncacheBitmap(const std::string& path, DWORD position)
{
    const auto file = m_cache.find(path);
    if (file == m_cache.end()) return;
    file->second.erase(position);
    // A path goes with its last position, so the cache keeps no empty entries for files.
    if (file->second.empty()) m_cache.erase(file);
}

DWORD CPatternManager::NewPosition(const std::string& path) const
{
    const auto file = m_cache.find(path);
    if (file == m_cache.end()) return 1;
    // Starts from the number of cached positions and moves up past those taken: with 1 and 3
    // cached it tries 3, finds it in use and returns 4. Nothing is reserved, so a second call
    // gives the same number until CacheBitmap has stored the first.
    DWORD position = DWORD(file->second.size()) + 1;
    while (file->second.contains(position)) ++position;
    return position;
}

void CPatternManager::CacheFromDocument(const std::string& path, DWORD position, Kernel::CPtr<LockedBitmap> bitmap)
{
    // Position 0 is refused because pattern items use it for "no key". An entry already there
    // wins, as items may be using that bitmap.
    if (path.empty() || position == 0 || !bitmap || FindCachedBitmap(path, position)) return;
    CacheBitmap(path, position, std::move(bitmap));
}

std::vector<CPatternManager::IndexEntry> CPatternManager::IndexOf(const std::set<const LockedBitmap*>& bitmaps) const
{
    std::vector<IndexEntry> entries;
    for (const auto& [file, positions] : m_cache)
        for (const auto& [position, bitmap] : positions)
            if (bitmaps.contains(bitmap.get())) entries.push_back({file, position, bitmap.get()});
    return entries;
}

void CPatternManager::SaveIndexProperties(IClassProperty& node, const std::set<const LockedBitmap*>& bitmaps) const
{
    // The list is built once and drives all three children, so the nth file, position and bitmap
    // belong together.
    const std::vector<IndexEntry> entries = IndexOf(bitmaps);
    IClassProperty* files = node.AddChild("Files");
    IClassProperty* positions = node.AddChild("Positions");
    IClassProperty* stored = node.AddChild("Bitmaps");
    for (const IndexEntry& entry : entries) {
        files->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(entry.file));
        positions->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(entry.position));
        stored->AddChild(IClassProperty::ITEM_TAG)->AddChild(IClassProperty::VALUE_TAG)->WriteObject(*entry.bitmap);
    }
}

void CPatternManager::LoadIndexProperties(IClassProperty& node)
{
    IClassProperty* files = node.GetChild("Files");
    IClassProperty* positions = node.GetChild("Positions");
    IClassProperty* stored = node.GetChild("Bitmaps");
    if (!files || !positions || !stored) return;
    const auto fileItems = files->GetItems(), positionItems = positions->GetItems(), bitmapItems = stored->GetItems();
    // The lists are matched by index alone, so with unequal lengths no pair could be relied on.
    if (fileItems.empty() || fileItems.size() != positionItems.size() || fileItems.size() != bitmapItems.size()) return;
    for (size_t i = 0; i < fileItems.size(); ++i) {
        std::string file;
        const CVariant* position = positionItems[i]->FindValue(IClassProperty::VALUE_TAG);
        IClassProperty* value = bitmapItems[i]->GetChild(IClassProperty::VALUE_TAG);
        // One unreadable entry is skipped and the others are still taken.
        if (!GetPropString(*fileItems[i], IClassProperty::VALUE_TAG, file) || !position || !value) continue;
        const std::optional<std::uint32_t> key = position->AsUInt();
        std::unique_ptr<LockedBitmap> bitmap = value->ReadObjectOf<LockedBitmap>();
        if (key && bitmap) CacheFromDocument(file, *key, Kernel::CPtr<LockedBitmap>(bitmap.release()));
    }
}

void CPatternManager::WriteIndexArchive(CArchive& ar, const std::set<const LockedBitmap*>& bitmaps) const
{
    // ReadIndexArchive expects this order: files, positions, then bitmaps, each list with its own
    // count in front.
    const std::vector<IndexEntry> entries = IndexOf(bitmaps);
    const LONG count = LONG(entries.size());
    ar << count;
    for (const IndexEntry& entry : entries) ar << entry.file;
    ar << count;
    for (const IndexEntry& entry : entries) ar << DWORD(entry.position);
    ar << count;
    for (const IndexEntry& entry : entries) ar.WriteObject(entry.bitmap);
}

void CPatternManager::ReadIndexArchive(CArchive& ar)
{
    auto readCount = [&ar] {
        LONG count = 0;
        ar >> count;
        // Checked before the vectors are sized: a negative count would turn into a huge size_t.
        if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
        ar.EnsureAvailable(ULONGLONG(count), kMinIndexElementBytes);
        return size_t(count);
    };
    // All three lists are read to the end before their lengths are compared, so the archive stands
    // behind the index even when nothing is taken from it.
    std::vector<std::string> files(readCount());
    for (std::string& file : files) ar >> file;
    std::vector<DWORD> positions(readCount());
    for (DWORD& position : positions) ar >> position;
    const size_t bitmapCount = readCount();
    std::vector<Kernel::CPtr<LockedBitmap>> bitmaps;
    for (size_t i = 0; i < bitmapCount; ++i) {
        LockedBitmap* read = nullptr;
        ar >> read;
        // Held by a counted pointer at once, so the bitmaps read so far are released if a later
        // read throws or the lengths differ.
        bitmaps.emplace_back(read);
    }
    // Lists of different lengths do not say which bitmap belongs where: nothing is taken.
    if (files.size() != positions.size() || files.size() != bitmaps.size()) return;
    for (size_t i = 0; i < files.size(); ++i) CacheFromDocument(files[i], positions[i], bitmaps[i]);
}
