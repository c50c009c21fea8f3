#include "src/corvane/panels/PluginRaw.h"

#include "platform/gdi/filters/LibRAW.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

namespace {

using namespace RawIds;
using OndixUiGdi::Fader;
using namespace OndixUiGdi::FaderUnit;

const std::vector<UINT> kColourSpaces = {4108, 4109, 4110, 4112, 4111}; // Raw, sRGB, Adobe RGB, Wide Gamut, Pro Photo

} // namespace

void PluginRaw::ResetParams()
{
    for (const auto& [key, fader] : GetFaders()) fader->SetValue(fader->GetDefault());
    ResetChoices();
}

void PluginRaw::TakeValuesOf(const PluginRaw& other)
{
    for (const auto& [key, fader] : other.GetFaders())
        if (OndixUiGdi::Fader* mine = GetFader(key)) mine->SetValue(fader->GetValue());
    // A choice may switch a fader on or off.
    for (const RawChoice& choice : other.GetChoices()) SetChoice(choice.comboId, choice.index);
}

void PluginRaw::Choose(UINT comboId, int index)
{
    SetChoice(comboId, index);
    OnSettingChanged();
}

PluginRawOutputFormat::PluginRawOutputFormat() : RawKind(IDS_PANEL_OUTPUT_FORMAT, IDD_PANEL_RAW_OUTPUT) {}

void PluginRawOutputFormat::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetOutputBits(m_bitDepth != 0 ? 16 : 8);
    raw.SetOutputColourSpace(m_colour);
}

void PluginRawOutputFormat::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_bitDepth = raw.GetOutputBits() == 8 ? 0 : 1;
    m_colour = raw.GetOutputColourSpace();
}

std::vector<RawChoice> PluginRawOutputFormat::GetChoices() const
{
    return {{kBitDepth, {4104, 4105}, m_bitDepth}, {kColour, kColourSpaces, m_colour}};
}

void PluginRawOutputFormat::SetChoice(UINT comboId, int index)
{
    (comboId == kBitDepth ? m_bitDepth : m_colour) = index;
}

void PluginRawOutputFormat::ResetChoices()
{
    // The reset choices are the parameters' defaults, which differ from a new panel's colour.
    m_bitDepth = 1;
    m_colour = 0;
}

PluginRawOutputFormat8bps::PluginRawOutputFormat8bps() : RawKind(IDS_PANEL_OUTPUT_FORMAT, IDD_PANEL_RAW_OUTPUT_8BPS) {}

void PluginRawOutputFormat8bps::SetToIRAW(OndixIMG::IRAW& raw) const { raw.SetOutputColourSpace(m_colour); }

void PluginRawOutputFormat8bps::GetFromIRAW(const OndixIMG::IRAW& raw) { m_colour = raw.GetOutputColourSpace(); }

std::vector<RawChoice> PluginRawOutputFormat8bps::GetChoices() const { return {{kColour, kColourSpaces, m_colour}}; }

void PluginRawOutputFormat8bps::SetChoice(UINT, int index) { m_colour = index; }

PluginRawHighlights::PluginRawHighlights() : RawKind(IDS_PANEL_HIGHLIGHTS, IDD_PANEL_RAW_HIGHLIGHTS)
{
    AddFader(std::make_unique<Fader>(Plain, 1, 7, 1, kStrengthSlider, kStrengthBox, "Strength"));
    SetMode(0);
}

void PluginRawHighlights::SetMode(int mode)
{
    m_mode = mode;
    GetFader(kStrengthSlider)->Enable(mode == kRecovery);
}

void PluginRawHighlights::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetHighlightMode(m_mode);
    raw.SetHighlightStrength(GetFader(kStrengthSlider)->GetIntValue());
}

void PluginRawHighlights::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    SetMode(raw.GetHighlightMode());
    GetFader(kStrengthSlider)->SetValue(raw.GetHighlightStrength());
}

std::vector<RawChoice> PluginRawHighlights::GetChoices() const { return {{kHighlightMode, {4114, 4115, 4116}, m_mode}}; }

void PluginRawHighlights::SetChoice(UINT, int index) { SetMode(index); }

PluginRawWhiteBalance::PluginRawWhiteBalance() : RawKind(IDS_PANEL_COLOUR_TONE, IDD_PANEL_RAW_WHITE_BALANCE)
{
    AddFader(std::make_unique<Fader>(Stops, -2, 2, 0, kExposureSlider, kExposureBox, "Exposure")).SetSteps(10);
    AddFader(std::make_unique<Fader>(Plain, 0, 100, 0, kBlackSlider, kBlackBox, "BlackPoint"));
}

void PluginRawWhiteBalance::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetWhiteBalance(m_mode);
    raw.SetExposure(double(float(GetFader(kExposureSlider)->GetValue())));
    raw.SetBlackPoint(GetFader(kBlackSlider)->GetIntValue());
}

void PluginRawWhiteBalance::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    m_mode = raw.GetWhiteBalance();
    GetFader(kExposureSlider)->SetValue(raw.GetExposure());
    GetFader(kBlackSlider)->SetValue(raw.GetBlackPoint());
}

std::vector<RawChoice> PluginRawWhiteBalance::GetChoices() const
{
    return {{kWhiteBalanceMode, {IDS_WB_AUTO, IDS_WB_CAMERA, IDS_WB_CUSTOM}, m_mode}};
}

void PluginRawWhiteBalance::SetChoice(UINT, int index) { m_mode = index; }

PluginRawNoiseReduction::PluginRawNoiseReduction() : RawKind(IDS_PANEL_NOISE_REDUCTION, IDD_PANEL_RAW_NOISE)
{
    AddFader(std::make_unique<Fader>(Plain, 0, 100, 0, kStrengthSlider, kStrengthBox, "Strength"));
}

void PluginRawNoiseReduction::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetNoiseReduction(GetFader(kStrengthSlider)->GetIntValue());
}

void PluginRawNoiseReduction::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    GetFader(kStrengthSlider)->SetValue(raw.GetNoiseReduction());
}

PluginRawChromaticAberration::PluginRawChromaticAberration() : RawKind(IDS_PANEL_ABERRATION, IDD_PANEL_RAW_ABERRATION)
{
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kRedCyanSlider, kRedCyanBox, "RedCyan"));
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kBlueYellowSlider, kBlueYellowBox, "BlueYellow"));
}

void PluginRawChromaticAberration::SetToIRAW(OndixIMG::IRAW& raw) const
{
    raw.SetRedCyan(GetFader(kRedCyanSlider)->GetIntValue());
    raw.SetBlueYellow(GetFader(kBlueYellowSlider)->GetIntValue());
}

void PluginRawChromaticAberration::GetFromIRAW(const OndixIMG::IRAW& raw)
{
    GetFader(kRedCyanSlider)->SetValue(raw.GetRedCyan());
    GetFader(kBlueYellowSlider)->SetValue(raw.GetBlueYellow());
}

} // namespace OndixCorvane
