/*
 * Keeps recent paths in a vector with the newest at index 0 and builds the names that menus show
 * for them. GetDisplayName reads entries through the virtual GetSize and operator[], so a derived
 * list can supply its own.
 */
#include "platform/ui/core/RecentFileList.h"

#include <algorithm>

namespace {

// "/first/.../last/name": the first folder, "...", and as many trailing parts as fit.
std::string Abbreviate(const std::string& path, std::size_t maxLength, bool atLeastName)
{
    if (path.size() <= maxLength) return path;
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    const std::string& name = parts.back();
    // With atLeastName the fallback is the whole file name, even beyond maxLength; otherwise it is
    // the path cut at maxLength.
    std::string shortest = atLeastName ? name : path.substr(0, maxLength);
    if (parts.size() < 4) return shortest; // nothing in the middle to leave out

    std::string root = parts[0] + "/" + parts[1] + "/";
    std::string tail = "/" + name;
    // Folders join from the right while the result fits. For "/usr/docs/old/a.txt" and maxLength
    // 18, "/old/a.txt" gives 5 + 3 + 10 = 18 and fits, adding "/docs" gives 23 and stops, so the
    // result is "/usr/.../old/a.txt". Stopping at 2 leaves out the root parts and keeps the
    // unsigned index from wrapping.
    for (std::size_t i = parts.size() - 2; i >= 2; --i) {
        std::string longer = "/" + parts[i] + tail;
        if (root.size() + 3 + longer.size() > maxLength) break;
        tail = std::move(longer);
    }
    std::string result = root + "..." + tail;
    return result.size() <= maxLength ? result : shortest;
}

} // namespace

// Negative limits become 0, because both are later converted to std::size_t, where they would turn
// into huge values.
CRecentFileList::CRecentFileList(int maxEntries, int maxDisplayLength)
    : m_nMaxDisplayLength(std::max(0, maxDisplayLength)), m_maxEntries(std::max(0, maxEntries))
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_maxEntries == 0) return;
    m_names.erase(std::remove(m_names.begin(), m_names.end(), path), m_names.end());
    m_names.insert(m_names.begin(), path);
    if (m_names.size() > std::size_t(m_maxEntries)) m_names.resize(std::size_t(m_maxEntries));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetSize()) m_names.erase(m_names.begin() + index);
}

bool CRecentFileList::GetDisplayName(std::string& name, int index, std::string_view curDir, bool atLeastName) const
{
    if (index < 0 || index >= GetSize()) return false;
    const std::string& path = (*this)[index];
    // With curDir "/usr/docs/", "/usr/docs/a.txt" shows as "a.txt" whatever its length, while
    // "/usr/docs/old/a.txt" has a further slash and goes to Abbreviate.
    bool inCurDir = !curDir.empty() && path.size() > curDir.size() && path.compare(0, curDir.size(), curDir) == 0 &&
                    path.find('/', curDir.size()) == std::string::npos;
    name = inCurDir ? path.substr(curDir.size()) : Abbreviate(path, std::size_t(m_nMaxDisplayLength), atLeastName);
    return true;
}
