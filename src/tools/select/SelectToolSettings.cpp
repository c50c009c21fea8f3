/*
 * Enters a tool in the preferences while it exists and moves its values to and from the user's
 * registry. The constructor and destructor pair up on the same nonzero section id, which
 * GetDefaultKey turns into the section's text. The static helpers take the section from their
 * caller and look up the value's name as a text.
 */
#include "src/tools/select/SelectToolSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "src/settings/Preferences.h"
#include "src/settings/SettingsStrings.h"

namespace {
std::string SelSettingsName(CSelectToolSettings::ValueName name) { return OCResString(name.id, name.module).str(); }
} // namespace

CSelectToolSettings::CSelectToolSettings(UINT sectionId) : m_sectionId(sectionId)
{
    // The derived tool's own members are not built yet here, so nothing may read them through this
    // pointer during the call.
    if (m_sectionId) GetPreferences().AddConfigurable(this, 0);
}

CSelectToolSettings::~CSelectToolSettings()
{
    if (m_sectionId) GetPreferences().RemoveConfigurable(this);
}

std::string CSelectToolSettings::GetDefaultKey() const
{
    return OCResString(m_sectionId, SettingsStrings::Module()).str();
}

int CSelectToolSettings::ReadInt(std::string_view section, ValueName name, int fallback)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return registry ? registry->GetInt(section, SelSettingsName(name), fallback) : fallback;
}

bool CSelectToolSettings::ReadBool(std::string_view section, ValueName name, bool fallback)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    return registry ? registry->GetBool(section, SelSettingsName(name), fallback) : fallback;
}

void CSelectToolSettings::WriteInt(std::string_view section, ValueName name, int value)
{
    // The cast keeps the bits of a negative value: -1 is handed over as 4294967295.
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) registry->Set(section, SelSettingsName(name), DWORD(value));
}

void CSelectToolSettings::WriteBool(std::string_view section, ValueName name, bool value)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry()) registry->SetBool(section, SelSettingsName(name), value);
}
