#pragma once
// CPluginsPreferencesModel: the plug-in folder, "Directories" "PluginRootDir" of the user
// registry; read when the page is made (empty when absent), written by OK. The plug-in host
// reads it at the next start.
#include <string>

class OCRegistry;

class CPluginsPreferencesModel {
public:
    explicit CPluginsPreferencesModel(OCRegistry* registry);

    std::string m_folder;

    void OnOK() const;

private:
    OCRegistry* m_registry;
};
