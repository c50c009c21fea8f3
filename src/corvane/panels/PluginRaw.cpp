/*
 * Binds each raw development panel's lists and faders to its parameter object. Fill copies the
 * panel's values out and Take copies them in; RawKind uses this pair both for filter parameters
 * and for the raw file, so a field handled in one must be handled in the other. List choices are
 * kept in int members as positions in their list, while the numeric settings live only in the
 * faders. A choice made in a list enters through Choose, which stores it through the panel's
 * SetChoice.
 */
#include "src/corvane/panels/PluginRaw.h"

#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/PanelIds.h"
#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

namespace {

using namespace RawIds;
using OndixUiGdi::Fader;
using namespace OndixUiGdi::FaderUnit;

// The position in this list, not the string id, is what reaches the parameters, so reordering the
// entries would change what a stored choice means: position 3 is id 4112 and position 4 is id
// 4111.
const std::vector<UINT> kColourSpaces = {4108, 4109, 4110, 4112, 4111}; // Raw, sRGB, Adobe RGB, Wide Gamut, Pro Photo

} // namespace

void PluginRaw::Choose(UINT comboId, int index)
{
    // Stored before the change is announced, so that whoever reacts to it already reads the new
    // value.
    SetChoice(comboId, index);
    OnSettingChanged();
}

PluginRawOutputFormat::PluginRawOutputFormat() : RawKind(IDS_PANEL_OUTPUT_FORMAT, IDD_PANEL_RAW_OUTPUT) {}

void PluginRawOutputFormat::Fill(RawOutputFormatParams& params) const
{
    params.m_bitDepth = m_bitDepth;
    params.m_colourSpace = m_colour;
}

void PluginRawOutputFormat::Take(const RawOutputFormatParams& params)
{
    m_bitDepth = params.m_bitDepth;
    m_colour = params.m_colourSpace;
}

std::vector<RawChoice> PluginRawOutputFormat::GetChoices() const
{
    // A new panel holds 1 for both, which selects string 4105 in the first list and 4109 in the
    // second.
    return {{kBitDepth, {4104, 4105}, m_bitDepth}, {kColour, kColourSpaces, m_colour}};
}

// Only the bit depth list is told apart; a choice with any other control id goes to the colour
// space.
void PluginRawOutputFormat::SetChoice(UINT comboId, int index)
{
    (comboId == kBitDepth ? m_bitDepth : m_colour) = index;
}

PluginRawOutputFormat8bps::PluginRawOutputFormat8bps() : RawKind(IDS_PANEL_OUTPUT_FORMAT, IDD_PANEL_RAW_OUTPUT_8BPS) {}

std::vector<RawChoice> PluginRawOutputFormat8bps::GetChoices() const { return {{kColour, kColourSpaces, m_colour}}; }

void PluginRawOutputFormat8bps::SetChoice(UINT, int index) { m_colour = index; }

PluginRawHighlights::PluginRawHighlights() : RawKind(IDS_PANEL_HIGHLIGHTS, IDD_PANEL_RAW_HIGHLIGHTS)
{
    AddFader(std::make_unique<Fader>(Plain, 1, 7, 1, kStrengthSlider, kStrengthBox, "Strength"));
    // The fader must be added first, since SetMode looks it up and uses it at once.
    SetMode(0);
}

// Both SetChoice and Take change the mode through here, which keeps the fader's enabled state in
// step with it.
void PluginRawHighlights::SetMode(int mode)
{
    m_mode = mode;
    GetFader(kStrengthSlider)->Enable(mode == kRecovery);
}

void PluginRawHighlights::Fill(RawHighlightsParams& params) const
{
    params.m_mode = m_mode;
    // The strength is handed over in every mode, even while its fader is disabled.
    params.m_strength = GetFader(kStrengthSlider)->GetIntValue();
}

void PluginRawHighlights::Take(const RawHighlightsParams& params)
{
    SetMode(params.m_mode);
    GetFader(kStrengthSlider)->SetValue(params.m_strength);
}

std::vector<RawChoice> PluginRawHighlights::GetChoices() const { return {{kHighlightMode, {4114, 4115, 4116}, m_mode}}; }

void PluginRawHighlights::SetChoice(UINT, int index) { SetMode(index); }

PluginRawWhiteBalance::PluginRawWhiteBalance() : RawKind(IDS_PANEL_COLOUR_TONE, IDD_PANEL_RAW_WHITE_BALANCE)
{
    AddFader(std::make_unique<Fader>(Stops, -2, 2, 0, kExposureSlider, kExposureBox, "Exposure")).SetSteps(10);
    AddFader(std::make_unique<Fader>(Plain, 0, 100, 0, kBlackSlider, kBlackBox, "BlackPoint"));
}

void PluginRawWhiteBalance::Fill(RawWhiteBalanceParams& params) const
{
    params.m_mode = m_mode;
    params.m_exposure = GetFader(kExposureSlider)->GetValue();
    params.m_blackPoint = GetFader(kBlackSlider)->GetIntValue();
}

void PluginRawWhiteBalance::Take(const RawWhiteBalanceParams& params)
{
    m_mode = params.m_mode;
    GetFader(kExposureSlider)->SetValue(params.m_exposure);
    GetFader(kBlackSlider)->SetValue(params.m_blackPoint);
}

std::vector<RawChoice> PluginRawWhiteBalance::GetChoices() const
{
    // m_mode starts at 1, so a new panel shows the second entry, IDS_WB_CAMERA.
    return {{kWhiteBalanceMode, {IDS_WB_AUTO, IDS_WB_CAMERA, IDS_WB_CUSTOM}, m_mode}};
}

void PluginRawWhiteBalance::SetChoice(UINT, int index) { m_mode = index; }

PluginRawNoiseReduction::PluginRawNoiseReduction() : RawKind(IDS_PANEL_NOISE_REDUCTION, IDD_PANEL_RAW_NOISE)
{
    AddFader(std::make_unique<Fader>(Plain, 0, 100, 0, kStrengthSlider, kStrengthBox, "Strength"));
}

void PluginRawNoiseReduction::Fill(RawNoiseReductionParams& params) const
{
    params.m_strength = GetFader(kStrengthSlider)->GetIntValue();
}

void PluginRawNoiseReduction::Take(const RawNoiseReductionParams& params)
{
    GetFader(kStrengthSlider)->SetValue(params.m_strength);
}

PluginRawChromaticAberration::PluginRawChromaticAberration() : RawKind(IDS_PANEL_ABERRATION, IDD_PANEL_RAW_ABERRATION)
{
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kRedCyanSlider, kRedCyanBox, "RedCyan"));
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kBlueYellowSlider, kBlueYellowBox, "BlueYellow"));
}

void PluginRawChromaticAberration::Fill(RawChromaticAberrationParams& params) const
{
    params.m_redCyan = GetFader(kRedCyanSlider)->GetIntValue();
    params.m_blueYellow = GetFader(kBlueYellowSlider)->GetIntValue();
}

// Each field must pair with the same slider as in Fill, or a round trip through the parameters
// would exchange the two corrections.
void PluginRawChromaticAberration::Take(const RawChromaticAberrationParams& params)
{
    GetFader(kRedCyanSlider)->SetValue(params.m_redCyan);
    GetFader(kBlueYellowSlider)->SetValue(params.m_blueYellow);
}

} // namespace OndixCorvane
