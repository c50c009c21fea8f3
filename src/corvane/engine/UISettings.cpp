/*
 * Fills the members whose starting value is a resource string or the list of clan ids, and offers
 * a one-clan shortcut; the header sets the rest.
 */
#include "src/corvane/engine/UISettings.h"

#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/CorvaneResources.h"

namespace OndixCorvane {

UISettings::UISettings()
    : m_strProfileFilter(LoadResourceString(IDS_PROFILE_FILTER)),
      m_strProfileExt(LoadResourceString(IDS_PROFILE_EXTENSION)),
      m_Palettes{kFavouritesClan, kAdjustmentsClan, kEffectsClan, kQuickAddClan}
{
}

void UISettings::SetPalette(const GUID& clan)
{
    ClearPalettes();
    AddPalette(clan);
}

} // namespace OndixCorvane
