/*
 * Lists the category folders under two roots and holds the file names and tips of one loaded
 * category. SetRoots comes first, then ScanFolders, then LoadCategory, which hands each entry to
 * the derived class's LoadItem. The file names and the tips are parallel lists, so an index means
 * the same entry in both and each change must touch both. The current index points into the
 * category list and decides which folder the item operations work on.
 */
#include "src/galleries/picturebrushes/BaseBrushManager.h"

#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/core/GalleryGroup.h"

#include <algorithm>
#include <cerrno>

namespace {

// The entries of a folder, sorted by name; false when it cannot be listed.
bool BbmListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::directory_entry>& entries)
{
    // The error code turns a missing or unreadable folder into a false result instead of an
    // exception.
    std::error_code ec;
    std::filesystem::directory_iterator listing(folder, ec);
    if (ec) return false;
    for (const auto& entry : listing) {
        const std::string name = entry.path().filename().string();
        if (name != "." && name != "..") entries.push_back(entry);
    }
    // Directory listings come in no fixed order; sorting gives the categories and items repeatable
    // indices.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return true;
}

} // namespace

void CBaseBrushManager::SetRoots(std::filesystem::path shared, std::filesystem::path user)
{
    m_sharedRoot = std::move(shared);
    m_userRoot = std::move(user);
}

// Leaves the current index and the loaded items as they are, so LoadCategory has to follow to
// match them to the new list.
void CBaseBrushManager::ScanFolders()
{
    m_categories.clear();
    ScanFolder(m_sharedRoot, false);
    ScanFolder(m_userRoot, true);
}

void CBaseBrushManager::ScanFolder(const std::filesystem::path& root, bool user)
{
    std::vector<std::filesystem::directory_entry> entries;
    if (root.empty() || !BbmListFolder(root, entries)) return;
    for (const auto& entry : entries) {
        std::error_code ec;
        if (entry.is_directory(ec)) m_categories.push_back({root, entry.path().filename().string(), user});
    }
}

std::filesystem::path CBaseBrushManager::CurrentFolder() const
{
    if (m_current < 0 || m_current >= GetCategoryCount()) return {};
    const BrushCategory& category = m_categories[size_t(m_current)];
    return category.folder / category.name;
}

void CBaseBrushManager::LoadCategory(int index)
{
    if (index < 0 || index >= GetCategoryCount()) return;
    const BrushCategory& category = m_categories[size_t(index)];
    std::vector<std::filesystem::directory_entry> entries;
    // Listed before anything is cleared, so a folder that cannot be read leaves the loaded
    // category in place.
    if (!BbmListFolder(category.folder / category.name, entries)) return;
    m_fileNames.clear();
    m_items.clear();
    for (const auto& entry : entries) m_fileNames.push_back(entry.path().filename().string());
    // Must be set before the loop, since LoadItem may build its path from CurrentFolder and the
    // file name. Null tips are stored too, which keeps the two lists in step.
    m_current = index;
    for (int item = 0; item < GetFileCount(); ++item) m_items.push_back(LoadItem(item));
}

// The name is appended to the user's root, so a separator or ".." would lead to some other folder:
// "a/b" is refused, "a b" is accepted.
bool CBaseBrushManager::IsPlainFolderName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

int CBaseBrushManager::CreateUserCategory(const std::string& name)
{
    if (m_userRoot.empty() || !IsPlainFolderName(name)) return -1;
    std::error_code ec;
    std::filesystem::create_directories(m_userRoot, ec);
    // Also returns false, without an error, when the folder already exists, so an existing
    // category is not listed twice.
    if (!std::filesystem::create_directory(m_userRoot / name, ec)) return -1;
    // Goes to the end whatever its name, so earlier indices stay valid; the next ScanFolders sorts
    // it in.
    m_categories.push_back({m_userRoot, name, true});
    return GetCategoryCount() - 1;
}

bool CBaseBrushManager::IsCurrentUserCategory() const
{
    return m_current >= 0 && m_current < GetCategoryCount() && m_categories[size_t(m_current)].user;
}

void CBaseBrushManager::DeleteCurrentCategory()
{
    if (!IsCurrentUserCategory()) return;
    // Copied now, because CurrentFolder gives another folder once the category is erased below.
    const std::filesystem::path folder = CurrentFolder();
    std::vector<std::filesystem::directory_entry> entries;
    BbmListFolder(folder, entries);
    for (const auto& entry : entries) {
        std::error_code ec;
        if (entry.path().extension() == "." + m_extension && !entry.is_directory(ec)) std::filesystem::remove(entry.path(), ec);
    }
    std::error_code ec;
    std::filesystem::remove(folder, ec); // stays when other entries remain
    m_categories.erase(m_categories.begin() + m_current);
    m_current = m_categories.empty() ? -1 : 0;
    LoadCategory(m_current);
}

int CBaseBrushManager::DeleteItem(int index)
{
    if (index < 0 || index >= GetFileCount()) return -1;
    std::error_code ec;
    // A file that is already gone gives false with no error set, hence ENOENT. Both lists are
    // still untouched here.
    if (!std::filesystem::remove(CurrentFolder() / m_fileNames[size_t(index)], ec))
        return ec ? ec.value() : ENOENT;
    m_fileNames.erase(m_fileNames.begin() + index);
    m_items.erase(m_items.begin() + index);
    return 0;
}

std::string CBaseBrushManager::ItemFileName(const std::string& name) const
{
    return name.empty() ? std::string() : CGalleryGroup::FileStem(name) + "." + m_extension;
}

VirUVBrushTip* CBaseBrushManager::GetItem(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[size_t(index)].get() : nullptr;
}

// Null for a bad index, for an entry that could not be read and for a tip of another kind, as the
// cast passes null through.
VirUVPictureBrushTip* CBaseBrushManager::GetPictureBrushTip(int index) const
{
    return dynamic_cast<VirUVPictureBrushTip*>(GetItem(index));
}

// Replacing in place keeps one entry for each file name and leaves the other indices unchanged.
void CBaseBrushManager::SetEntry(const std::string& fileName, Kernel::CPtr<VirUVBrushTip> tip)
{
    const auto found = std::find(m_fileNames.begin(), m_fileNames.end(), fileName);
    if (found != m_fileNames.end()) {
        m_items[size_t(found - m_fileNames.begin())] = std::move(tip);
        return;
    }
    m_fileNames.push_back(fileName);
    m_items.push_back(std::move(tip));
}
