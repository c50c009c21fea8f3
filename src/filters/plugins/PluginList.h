#pragma once
// The plug-ins found at start-up: one process-wide list of entries, one per plug-in described
// in a file of the plug-in folder, with the sorted category names and, for the selected
// category, the sorted filter names that the menus show. Discovery reads the files as data
// and loads none of them; a run loads its plug-in in a runner process of its own.
#include "src/filters/plugins/PluginResources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// One plug-in entry: the file it lives in and what its description says.
class CAdobePlugin {
public:
    CAdobePlugin(std::filesystem::path file, PluginDescription description)
        : m_file(std::move(file)), m_description(std::move(description))
    {
    }

    const std::string& GetCategory() const { return m_description.category; }
    const std::string& GetName() const { return m_description.name; }
    const std::filesystem::path& GetFile() const { return m_file; }
    const PluginDescription& GetDescription() const { return m_description; }

private:
    std::filesystem::path m_file;
    PluginDescription m_description;
};

class CPluginList {
public:
    // Creates the list once, with the text of the first category entry and the message that
    // reports a run's progress to the main window; later calls change nothing.
    static void CreateInstance(std::string placeholder, unsigned progressMessage);
    static void DestroyInstance();

    // Adds the plug-ins of every file in the folder and its sub-folders, following symbolic
    // links to folders and files (each folder once, at most 32 levels deep), then rebuilds
    // both name lists. Files that describe no usable plug-in are passed over.
    void Scan(const std::filesystem::path& folder);

    int GetPluginCount() const { return int(m_plugins.size()); }
    // Both throw CInvalidArgException for an index outside the list.
    CAdobePlugin& GetPluginAt(int index) const;
    const std::string& GetCategoryAt(int index) const;
    int GetCategoryCount() const { return int(m_categories.size()); }
    // The first entry of that category and name (compared exactly), else null.
    CAdobePlugin* FindPlugin(const std::string& category, const std::string& name) const;

    // The category whose names the name list holds; 0, the placeholder, lists only it.
    void SelectCategory(int index);
    int GetSelectedCategory() const { return m_selectedCategory; }
    const std::vector<std::string>& GetNames() const { return m_names; }
    unsigned GetProgressMessage() const { return m_progressMessage; }

private:
    CPluginList(std::string placeholder, unsigned progressMessage);
    // The entries a file describes, in the order of its descriptions; none when it is no
    // plug-in file.
    void LoadFile(const std::filesystem::path& file);
    void BuildCategoryList();
    void BuildNameList();

    std::vector<std::unique_ptr<CAdobePlugin>> m_plugins;
    std::vector<std::string> m_categories;
    std::vector<std::string> m_names;
    std::string m_placeholder;
    int m_selectedCategory = 0;
    unsigned m_progressMessage;
};

// The list, null before CreateInstance and after DestroyInstance.
CPluginList* GetPluginList();
