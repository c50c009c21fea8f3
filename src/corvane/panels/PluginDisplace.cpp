/*
 * Turns a pattern, two strength faders and two two-way choices into CDisplaceFilterParams and
 * back. FillPanel looks after the pattern: MapForEffect supplies it for the filter and
 * TakeMapPicture receives one from parameters. The two choices are members here, held to 0 or 1 on
 * each way in, whether from the window, from parameters or from a stored list.
 */
#include "src/corvane/panels/PluginDisplace.h"

#include "platform/raster/filters/EffectParams.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kDisplaceName = 3047;
constexpr UINT kDisplaceTemplate = 4066;
constexpr std::string_view kDisplaceUndefinedKey = "UndefinedAreas";
constexpr std::string_view kDisplaceScaleModeKey = "ScaleMode";

// Reads a two-way choice: absent, it stays or (under a resetting list) becomes 0.
void ReadChoice(const IClassProperty& list, std::string_view key, int& choice)
{
    // A stored number out of range is pulled to the nearer choice: 7 becomes 1 and -3 becomes 0.
    int read = 0;
    if (GetPropInt(list, key, read))
        choice = std::clamp(read, 0, 1);
    else if (list.ResetsMissing())
        choice = 0;
}
} // namespace

PluginDisplace::PluginDisplace() : FillPanel(kDisplaceName, nullptr, int(kDisplaceTemplate))
{
    using OndixUiGdi::Fader;
    constexpr int plain = OndixUiGdi::FaderUnit::Plain;
    AddFader(std::make_unique<Fader>(plain, 0, 100, 5, kHorizontalSlider, kHorizontalBox, ""));
    AddFader(std::make_unique<Fader>(plain, 0, 100, 5, kVerticalSlider, kVerticalBox, ""));
}

PluginDisplace::PluginDisplace(const CDisplaceFilterParams& params) : PluginDisplace() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginDisplace::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CDisplaceFilterParams>();
    params->m_undefinedAreas = m_undefinedAreas;
    params->m_scaleMode = m_scaleMode;
    // Without a pattern the new parameters keep the map state they were constructed with.
    if (const Kernel::CPtr<Kernel::CBaseBitmap> map = MapForEffect()) params->SetDisplacementMap(map);
    // The strengths are distances in the picture, so they follow the scale; the two choices do
    // not.
    params->m_horizontalScale = GetFader(kHorizontalSlider)->GetIntValue(scale);
    params->m_verticalScale = GetFader(kVerticalSlider)->GetIntValue(scale);
    return params;
}

bool PluginDisplace::SetFilterParams(const CFilterParams& params)
{
    // The type is checked before a member changes, so parameters of another filter leave the panel
    // as it was.
    const auto* displace = dynamic_cast<const CDisplaceFilterParams*>(&params);
    if (!displace) return false;
    m_undefinedAreas = std::clamp(displace->m_undefinedAreas, 0, 1);
    m_scaleMode = std::clamp(displace->m_scaleMode, 0, 1);
    TakeMapPicture(displace->GetDisplacementMap());
    GetFader(kHorizontalSlider)->SetValue(displace->m_horizontalScale);
    GetFader(kVerticalSlider)->SetValue(displace->m_verticalScale);
    SetEnabled(!params.IsMuted());
    // Comes after the choices, the map and the faders, so the window shows the complete new state.
    TellWindow();
    return true;
}

// The default parameters' map goes through TakeMapPicture as well, so a reset covers the pattern
// and not just the faders and choices.
void PluginDisplace::ResetParams() { SetFilterParams(CDisplaceFilterParams()); }

void PluginDisplace::ChooseScaleMode(int mode)
{
    // Stored before the change is reported, so parameters built in response already hold the new
    // mode.
    m_scaleMode = std::clamp(mode, 0, 1);
    OnSettingChanged();
}

void PluginDisplace::ChooseUndefinedAreas(int mode)
{
    m_undefinedAreas = std::clamp(mode, 0, 1);
    OnSettingChanged();
}

bool PluginDisplace::GetProperties(IClassProperty& list) const
{
    FillPanel::GetProperties(list);
    list.SetValue(kDisplaceUndefinedKey, CVariant(m_undefinedAreas));
    list.SetValue(kDisplaceScaleModeKey, CVariant(m_scaleMode));
    return true;
}

bool PluginDisplace::SetProperties(IClassProperty& list)
{
    // The base reads its own part first; the two choices are then read from the same list.
    FillPanel::SetProperties(list);
    ReadChoice(list, kDisplaceUndefinedKey, m_undefinedAreas);
    ReadChoice(list, kDisplaceScaleModeKey, m_scaleMode);
    return true;
}

} // namespace OndixCorvane
