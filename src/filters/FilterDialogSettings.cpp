/*
 * Reads and writes the dialog's corner and the pane's visibility through the user registry, which
 * is looked up anew on each call and may be null. The corner has one fixed place, while the pane's
 * state is kept per section. Loading falls back to no position or a hidden pane, and saving
 * without a registry does nothing.
 */
#include "src/filters/FilterDialogSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/ResString.h"
#include "src/settings/RegistryKeys.h"

namespace {

constexpr const char* kFilterSettingsPositionValue = "FilterDlgPosition";
constexpr const char* kFilterSettingsPaneValue = "ShowFilterPreviewWindow";

std::string FilterSettingsPreferences() { return kSectionPreferences.Text(); }
// A panel's section is a text of the panel's own library.
std::string FilterSettingsPanelSection(UINT id) { return OCResString(id).str(); }

} // namespace

std::optional<CPoint> FilterDialogSettings::LoadPosition()
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    CPoint point;
    // A missing value gives nullopt, so the caller can tell it from a stored corner at 0, 0.
    if (!registry || !registry->Get(FilterSettingsPreferences(), kFilterSettingsPositionValue, point))
        return std::nullopt;
    return point;
}

void FilterDialogSettings::SavePosition(CPoint topLeft)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(FilterSettingsPreferences(), kFilterSettingsPositionValue, topLeft);
}

bool FilterDialogSettings::LoadPaneShown(UINT sectionId, bool panelRestoresPane)
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry || !panelRestoresPane || sectionId == UINT(-1)) return false;
    // Only the low 16 bits count: a stored 65536 reads as hidden, 65537 as shown.
    DWORD value = 0;
    // The setting is read as a 16-bit value.
    return registry->Get(FilterSettingsPanelSection(sectionId), kFilterSettingsPaneValue, value) && WORD(value) != 0;
}

void FilterDialogSettings::SavePaneShown(UINT sectionId, bool shown)
{
    OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry || sectionId == UINT(-1)) return;
    registry->Set(FilterSettingsPanelSection(sectionId), kFilterSettingsPaneValue, DWORD(shown ? 1 : 0));
}
