// The plug-in host's part of start-up and exit: the list of plug-ins in the plug-in folder and
// the catalogue of them that the plug-in menu shows.
#include "src/app/shell/TavrinApp.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "src/app/shell/MainFrame.h"
#include "src/app/shell/XTPMenuLists.h"
#include "src/filters/plugins/PluginList.h"
#include "src/settings/DirectorySettings.h"
#include "src/settings/RegistryKeys.h"
#include "src/settings/SettingsStrings.h"

// Builds the list first and then copies categories and names into m_pluginCatalogue, which is what
// the menu reads.
void CTavrinApp::LoadPlugins(const std::filesystem::path& programFolder)
{
    CPluginList::CreateInstance(OCResString(KeyText::kNone, SettingsStrings::Module()), WM_PROGRESS_MESSAGE);
    CPluginList& list = *GetPluginList();
    const std::string folder = ReadPluginRootDir(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUser), programFolder);
    // With no folder nothing is scanned, but the catalogue and its source are still set up.
    if (!folder.empty()) list.Scan(folder);

    // Starting from an empty catalogue keeps a second call from listing entries twice.
    m_pluginCatalogue = {};
    for (int i = 0; i < list.GetCategoryCount(); ++i) m_pluginCatalogue.categories.push_back(list.GetCategoryAt(i));
    for (int i = 0; i < list.GetPluginCount(); ++i) {
        const CAdobePlugin& plugin = list.GetPluginAt(i);
        m_pluginCatalogue.plugins.push_back({plugin.GetCategory(), plugin.GetName()});
    }
    // The source is static and captures this, so it must be cleared before the application object
    // goes; UnloadPlugins does that.
    XTPControlPluginMenuList::SetCatalogueSource([this] { return &m_pluginCatalogue; });
}

void CTavrinApp::UnloadPlugins()
{
    // The source goes first, so that a menu laid out from here on finds no catalogue.
    XTPControlPluginMenuList::SetCatalogueSource({});
    m_pluginCatalogue = {};
    CPluginList::DestroyInstance();
}
