/*
 * Keeps the page-curl settings, four in faders and three in members (corner, taper and midtone
 * colour), and copies them to and from CPageCurlParams and the property list. The second radius
 * can be set only while taper is on, so code that changes m_taper or enables the panel calls
 * EnableSecondRadius afterwards. The Choose and Set methods store the user's choice and then send
 * the change notice.
 */
#include "src/corvane/panels/PluginPageCurl.h"

#include "platform/raster/filters/EffectParams.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kPageCurlName = 3068;
constexpr UINT kPageCurlTemplate = 4061;
constexpr std::string_view kCurlOriginKey = "Origin";
constexpr std::string_view kCurlTaperKey = "Taper";
constexpr std::string_view kCurlMidtoneKey = "Midtone";
} // namespace

PluginPageCurl::PluginPageCurl() : CvnPlugin(kPageCurlName, nullptr, int(kPageCurlTemplate))
{
    using OndixUiGdi::Fader;
    constexpr int plain = OndixUiGdi::FaderUnit::Plain;
    AddFader(std::make_unique<Fader>(plain, 0, 100, 23, kRadius1Slider, kRadius1Box, "Radius1"));
    AddFader(std::make_unique<Fader>(plain, 0, 100, 20, kRadius2Slider, kRadius2Box, "Radius2"));
    AddFader(std::make_unique<Fader>(plain, 0, 100, 100, kVerticalSlider, kVerticalBox, "Vertical"));
    AddFader(std::make_unique<Fader>(plain, 0, 100, 50, kHorizontalSlider, kHorizontalBox, "Horizontal"));
}

PluginPageCurl::PluginPageCurl(const CPageCurlParams& params) : PluginPageCurl() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginPageCurl::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CPageCurlParams>();
    params->m_horizontal = GetFader(kHorizontalSlider)->GetIntValue();
    params->m_vertical = GetFader(kVerticalSlider)->GetIntValue();
    params->m_radius1 = GetFader(kRadius1Slider)->GetIntValue();
    params->m_radius2 = GetFader(kRadius2Slider)->GetIntValue();
    params->m_curlOrigin = m_origin;
    params->m_taper = m_taper;
    params->m_colour = m_midtone;
    // Legacy shading is switched off in every parameter object made here, and SetFilterParams does
    // not read it, so loaded parameters that had it on come back without it.
    params->SetLegacyShading(false);
    return params;
}

bool PluginPageCurl::SetFilterParams(const CFilterParams& params)
{
    const auto* curl = dynamic_cast<const CPageCurlParams*>(&params);
    if (!curl) return false;
    // The corner is forced into range and the colour cut to its low 24 bits, so 0xFF102030 is kept
    // as 0x102030.
    m_origin = std::clamp(curl->m_curlOrigin, 0, kCorners - 1);
    m_taper = curl->m_taper;
    m_midtone = curl->m_colour & 0xFFFFFF;
    GetFader(kHorizontalSlider)->SetValue(curl->m_horizontal);
    GetFader(kVerticalSlider)->SetValue(curl->m_vertical);
    GetFader(kRadius1Slider)->SetValue(curl->m_radius1);
    GetFader(kRadius2Slider)->SetValue(curl->m_radius2);
    SetEnabled(!params.IsMuted());
    // This reads m_taper, so it has to follow the assignment above.
    EnableSecondRadius();
    TellWindow();
    return true;
}

void PluginPageCurl::ResetParams() { SetFilterParams(CPageCurlParams()); }

void PluginPageCurl::EnableUI(bool enabled)
{
    CvnPlugin::EnableUI(enabled);
    // Runs after the base so that the taper rule has the last word. When the panel is being
    // disabled it is skipped, or a set taper would switch the second radius on again.
    if (enabled) EnableSecondRadius();
}

// Only the control is affected: the fader keeps its value, and GetFilterParams passes it on with
// or without taper.
void PluginPageCurl::EnableSecondRadius() { GetFader(kRadius2Slider)->Enable(m_taper); }

void PluginPageCurl::ChooseOrigin(int corner)
{
    // An unknown corner is ignored here, whereas loaded values are clamped to the nearest valid
    // one.
    if (corner < 0 || corner >= kCorners) return;
    m_origin = corner;
    OnSettingChanged();
}

void PluginPageCurl::SetTaper(bool taper)
{
    m_taper = taper;
    EnableSecondRadius();
    TellWindow();
    OnSettingChanged();
}

void PluginPageCurl::SetMidtone(COLORREF colour)
{
    m_midtone = colour & 0xFFFFFF;
    OnSettingChanged();
}

bool PluginPageCurl::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kCurlOriginKey, CVariant(m_origin));
    list.SetValue(kCurlTaperKey, CVariant(int(m_taper)));
    // The colour is held to 24 bits, at most 16777215, so it fits the int that SetProperties reads
    // it back into.
    list.SetValue(kCurlMidtoneKey, CVariant(unsigned(m_midtone)));
    return true;
}

bool PluginPageCurl::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    // An absent key leaves its value, or under a resetting list gives the top left corner, no
    // taper and black.
    int origin = 0, taper = 0, midtone = 0;
    if (GetPropInt(list, kCurlOriginKey, origin))
        m_origin = std::clamp(origin, 0, kCorners - 1);
    else if (list.ResetsMissing())
        m_origin = 0;
    if (GetPropInt(list, kCurlTaperKey, taper))
        m_taper = taper != 0;
    else if (list.ResetsMissing())
        m_taper = false;
    if (GetPropInt(list, kCurlMidtoneKey, midtone))
        m_midtone = COLORREF(midtone) & 0xFFFFFF;
    else if (list.ResetsMissing())
        m_midtone = 0;
    // Taper may just have changed, whether read or reset, so the second radius is brought into
    // line last.
    EnableSecondRadius();
    return true;
}

} // namespace OndixCorvane
