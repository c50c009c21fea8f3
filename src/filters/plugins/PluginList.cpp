/*
 * Keeps the process's one list of plug-in entries and derives the category and name lists for the
 * menus from it. Scan passes each file found to LoadFile, which appends an entry for each usable
 * description, and then rebuilds the categories before the names, because the name list looks its
 * category up by index. The list owns its entries, so pointers from FindPlugin end with
 * DestroyInstance.
 */
#include "src/filters/plugins/PluginList.h"

#include "platform/afx/Exceptions.h"
#include "src/filters/plugins/ElfPluginFile.h"
#include "src/filters/plugins/PluginFolderScan.h"

#include <algorithm>

namespace {

CPluginList*& ListInstance()
{
    static CPluginList* list = nullptr;
    return list;
}

// The name block that goes with an older plug-in's category block of the same id.
constexpr const char* kOlderNameType = "_8BFM";

} // namespace

CPluginList* GetPluginList() { return ListInstance(); }

CPluginList::CPluginList(std::string placeholder, unsigned progressMessage)
    : m_placeholder(std::move(placeholder)), m_progressMessage(progressMessage)
{
    // With no entries yet, both lists hold just the placeholder, so index 0 is valid before the
    // first Scan.
    BuildCategoryList();
    BuildNameList();
}

void CPluginList::CreateInstance(std::string placeholder, unsigned progressMessage)
{
    if (!ListInstance()) ListInstance() = new CPluginList(std::move(placeholder), progressMessage);
}

void CPluginList::DestroyInstance()
{
    delete ListInstance();
    // Set to null so that a second call does nothing and CreateInstance can make a new list.
    ListInstance() = nullptr;
}

void CPluginList::Scan(const std::filesystem::path& folder)
{
    // Entries are appended; those of earlier scans stay.
    for (const std::filesystem::path& file : FindPluginFiles(folder)) LoadFile(file);
    BuildCategoryList();
    BuildNameList();
}

void CPluginList::LoadFile(const std::filesystem::path& file)
{
    const std::optional<ElfPluginFile> elf = ReadElfPluginFile(file);
    if (!elf) return;
    // A description becomes an entry only if it could be read, supports a mode and names an entry
    // point that the file really exports.
    const auto add = [&](std::optional<PluginDescription> description) {
        if (description && description->SupportsAnyMode() && elf->exports.contains(description->entryPoint))
            m_plugins.push_back(std::make_unique<CAdobePlugin>(file, std::move(*description)));
    };
    // Property lists take precedence: once a file has them, its older blocks are not looked at,
    // even if no list gave an entry.
    if (const auto lists = elf->resources.find("PIPL"); lists != elf->resources.end()) {
        for (const auto& [id, block] : lists->second) add(ReadPropertyList(block));
        return;
    }
    if (const auto older = elf->resources.find("PIMI"); older != elf->resources.end()) {
        // Category and name are in separate blocks paired by id; a category block without its name
        // block is skipped.
        for (const auto& [id, block] : older->second)
            if (const std::vector<std::uint8_t>* names = elf->Resource(kOlderNameType, id))
                add(ReadOlderDescription(block, *names, id));
    }
}

CAdobePlugin& CPluginList::GetPluginAt(int index) const
{
    if (index < 0 || index >= GetPluginCount()) throw CInvalidArgException();
    return *m_plugins[std::size_t(index)];
}

const std::string& CPluginList::GetCategoryAt(int index) const
{
    if (index < 0 || index >= GetCategoryCount()) throw CInvalidArgException();
    return m_categories[std::size_t(index)];
}

CAdobePlugin* CPluginList::FindPlugin(const std::string& category, const std::string& name) const
{
    for (const auto& plugin : m_plugins)
        if (plugin->GetCategory() == category && plugin->GetName() == name) return plugin.get();
    return nullptr;
}

void CPluginList::SelectCategory(int index)
{
    // An index outside the list selects the placeholder.
    m_selectedCategory = index >= 0 && index < GetCategoryCount() ? index : 0;
    BuildNameList();
}

void CPluginList::BuildCategoryList()
{
    m_categories.clear();
    for (const auto& plugin : m_plugins) m_categories.push_back(plugin->GetCategory());
    std::sort(m_categories.begin(), m_categories.end());
    m_categories.erase(std::unique(m_categories.begin(), m_categories.end()), m_categories.end());
    // Inserted after sorting, so the placeholder stays at index 0 whatever its text: entries in
    // "Noise", "Blur", "Noise" give the placeholder, "Blur", "Noise".
    m_categories.insert(m_categories.begin(), m_placeholder);
}

void CPluginList::BuildNameList()
{
    m_names.clear();
    if (m_selectedCategory >= GetCategoryCount()) m_selectedCategory = 0;
    if (m_selectedCategory == 0) {
        m_names.push_back(m_placeholder);
        return;
    }
    const std::string& category = m_categories[std::size_t(m_selectedCategory)];
    for (const auto& plugin : m_plugins)
        if (plugin->GetCategory() == category) m_names.push_back(plugin->GetName());
    // Equal names are kept, one for each plug-in, unlike the categories.
    std::sort(m_names.begin(), m_names.end());
}
