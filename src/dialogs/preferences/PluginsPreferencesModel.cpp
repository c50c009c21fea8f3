/*
 * Carries the plug-in folder between the registry and m_folder; with a null registry the folder
 * starts empty and OnOK writes nothing.
 */
#include "src/dialogs/preferences/PluginsPreferencesModel.h"

#include "platform/common/OCRegistry.h"
#include "src/settings/RegistryKeys.h"

CPluginsPreferencesModel::CPluginsPreferencesModel(OCRegistry* registry) : m_registry(registry)
{
    if (registry) m_folder = registry->GetString(kSectionDirectories.Text(), kValuePluginRootDir.Text());
}

void CPluginsPreferencesModel::OnOK() const
{
    if (m_registry) m_registry->Set(kSectionDirectories.Text(), kValuePluginRootDir.Text(), m_folder);
}
