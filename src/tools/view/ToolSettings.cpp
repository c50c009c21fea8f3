/*
 * Ties a tool's settings to the preferences and gives it boolean access to the user's registry,
 * with value names taken from the view tools' texts.
 */
#include "src/tools/view/ToolSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/settings/Preferences.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/view/ViewToolStrings.h"

CToolSettings::CToolSettings(UINT sectionId) : m_sectionId(sectionId) { GetPreferences().AddConfigurable(this, 0); }

// The preferences were given this pointer, so it must be withdrawn before the object goes.
CToolSettings::~CToolSettings() { GetPreferences().RemoveConfigurable(this); }

std::string CToolSettings::GetDefaultKey() const { return OCResString(m_sectionId, SettingsStrings::Module()).str(); }

bool CToolSettings::ReadBool(std::string_view section, UINT nameId, bool defaultValue)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    // Without a user registry the default is returned, and WriteBool does nothing.
    return registry ? registry->GetBool(section, OCResString(nameId, ViewToolStrings::Module()).str(), defaultValue)
                    : defaultValue;
}

void CToolSettings::WriteBool(std::string_view section, UINT nameId, bool value)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->SetBool(section, OCResString(nameId, ViewToolStrings::Module()).str(), value);
}
