/*
 * Turns a profile kind into registry value names through a table of string ids, then reads or
 * writes the named value in one section of the registry given to the constructor. Names are looked
 * up as text on each call, so the table holds only numbers. A kind outside the table is refused
 * before the registry is touched.
 */
#include "src/settings/ColourSettings.h"

#include "platform/common/OCRegistry.h"
#include "src/settings/SettingsStrings.h"

#include <array>

namespace {

struct ColourKindNames {
    UINT profile;        // 0: none
    UINT defaultProfile; // 0: none
    UINT onSwitch;
};

// Indexed by kind, so the rows must stay in the order of the Kind enum. Kinds 1 and 2 share switch
// 972: turning PDF RGB on turns PDF CMYK on too. Kinds 6 and 7 share profile 968 but keep switches
// of their own.
constexpr std::array<ColourKindNames, 9> kColourKinds{{
    {963, 956, 970}, {964, 956, 972}, {965, 961, 972}, {966, 956, 973}, {967, 961, 974},
    {0, 0, 971},     {968, 961, 975}, {968, 961, 976}, {969, 956, 977},
}};
constexpr UINT kColourSection = 954;
constexpr UINT kDcsMethod = 955;

std::string ColourText(UINT id) { return OCResString(id, SettingsStrings::Module()).str(); }

const ColourKindNames* ColourKind(int kind) { return kind >= 0 && kind < int(kColourKinds.size()) ? &kColourKinds[kind] : nullptr; }

} // namespace

CColourSettings::CColourSettings(OCRegistry* registry) : m_registry(registry) {}

bool CColourSettings::GetColourProfile(int kind, std::string& fileName) const
{
    const ColourKindNames* names = ColourKind(kind);
    if (!names || !names->profile) return false;
    // The default goes in first, as the name to keep when the registry holds none or there is no
    // registry.
    fileName = ColourText(names->defaultProfile);
    if (m_registry) m_registry->Get(ColourText(kColourSection), ColourText(names->profile), fileName);
    // False here can also mean "switched off"; the name has been filled in all the same.
    return IsColourProfileEnabled(kind);
}

bool CColourSettings::SetColourProfile(int kind, const std::string& fileName)
{
    const ColourKindNames* names = ColourKind(kind);
    if (!names || !names->profile) return false;
    if (m_registry) m_registry->Set(ColourText(kColourSection), ColourText(names->profile), fileName);
    return true;
}

bool CColourSettings::IsColourProfileEnabled(int kind) const
{
    const ColourKindNames* names = ColourKind(kind);
    return names && m_registry && m_registry->GetBool(ColourText(kColourSection), ColourText(names->onSwitch), false);
}

bool CColourSettings::SetColourProfileEnabled(int kind, bool on)
{
    const ColourKindNames* names = ColourKind(kind);
    if (!names) return false;
    // Without a registry the result is still true, as it tells only whether the kind exists;
    // SetDcsMethod returns false in that case.
    if (m_registry) m_registry->SetBool(ColourText(kColourSection), ColourText(names->onSwitch), on);
    return true;
}

int CColourSettings::GetDcsMethod() const
{
    return m_registry ? m_registry->GetInt(ColourText(kColourSection), ColourText(kDcsMethod), 0) : 0;
}

bool CColourSettings::SetDcsMethod(int method)
{
    return m_registry && m_registry->Set(ColourText(kColourSection), ColourText(kDcsMethod), DWORD(method));
}
