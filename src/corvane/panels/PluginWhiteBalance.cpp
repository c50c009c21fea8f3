/*
 * Maps colour temperatures between Kelvin and a fader position, and keeps the preset list in step
 * with the faders. Values come from parameters, a chosen preset or a picked colour; each path sets
 * the faders, which GetFilterParams reads. MatchPreset finds the row for the current temperature
 * and tint and puts unmatched values in the Custom row. The preset table is one static array
 * shared by all panels.
 */
#include "src/corvane/panels/PluginWhiteBalance.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr UINT kWhiteBalanceName = 3088;
constexpr int kNeutralKelvin = 5500;
// The correlated colour temperature of the sRGB white, which a neutral pick has.
constexpr double kWhiteKelvin = 6504;

// Handed out by non-const reference because MatchPreset rewrites the Custom row. The row order is
// part of the contract: kCustom is an index into it and must stay the last row.
std::array<PluginWhiteBalance::Preset, PluginWhiteBalance::kPresets>& WhiteBalancePresets()
{
    static std::array<PluginWhiteBalance::Preset, PluginWhiteBalance::kPresets> presets = {{
        {3142, 6500, 0}, // Cloudy
        {3143, 7500, 0}, // Shade
        {3144, 5500, 0}, // Daylight
        {3145, 3000, 0}, // Tungsten
        {3146, 3500, 20}, // Fluorescent
        {3147, 5500, 0}, // Custom
    }};
    return presets;
}

const TempRule kTempRule{};

// Undoes the sRGB curve for one 8-bit channel, which is a straight line near black and a power
// above it: level 5 is about 0.0196 and is just divided by 12.92, while 255 gives 1.
double LinearLevel(int level)
{
    const double v = level / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

} // namespace

// The halves have different slopes, 45 K a step above neutral and 35 K below, so that 100 gives
// 10000 and -100 gives 2000. Position 50 is 5500 + 2250 = 7750, and -50 is 5500 - 1750 = 3750.
double TempRule::SliderToShown(double value) const
{
    const int p = std::clamp(int(std::lround(value)), -100, 100);
    if (p == 0) return kNeutralKelvin;
    return p > 0 ? kNeutralKelvin + p * 4500 / 100 : kNeutralKelvin - -p * 3500 / 100;
}

// Integer division cuts towards zero, so a Kelvin value between two steps lands on the one nearer
// neutral: 6500 gives 100000 / 4500 = 22, which shows as 6490.
double TempRule::ShownToSlider(double value) const
{
    const int k = std::clamp(int(std::lround(value)), 2000, 10000);
    if (k == kNeutralKelvin) return 0;
    return (k - kNeutralKelvin) * 100 / (k > kNeutralKelvin ? 4500 : 3500);
}

int TemperaturePositionOf(COLORREF colour)
{
    // Chromaticity of the linear sRGB colour, then McCamy's correlated colour temperature,
    // taken relative to the white's so that a grey gives the neutral position.
    const double r = LinearLevel(GetRValue(colour)), g = LinearLevel(GetGValue(colour)), b = LinearLevel(GetBValue(colour));
    const double X = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double sum = X + Y + Z;
    // Black has no chromaticity and counts as neutral.
    if (sum <= 0) return 0;
    const double x = X / sum, y = Y / sum;
    const double n = (x - 0.3320) / (0.1858 - y);
    const double cct = 449 * n * n * n + 3525 * n * n + 6823.3 * n + 5520.33;
    // A y equal to 0.1858 makes the divisor of n zero; a result that is not finite counts as
    // neutral too.
    if (!std::isfinite(cct)) return 0;
    // White's 6504 K scales to 5500, position 0. A colour at 3252 K becomes 2750 K, and -275000 /
    // 3500 is cut to -78.
    const double kelvin = kNeutralKelvin * std::clamp(cct, 1000.0, 40000.0) / kWhiteKelvin;
    return std::clamp(int(kTempRule.ShownToSlider(kelvin)), -100, 100);
}

// A row outside the table, negative ones included, makes at() throw std::out_of_range.
const PluginWhiteBalance::Preset& PluginWhiteBalance::GetPreset(int row) { return WhiteBalancePresets().at(size_t(row)); }

PluginWhiteBalance::PluginWhiteBalance() : CvnPlugin(kWhiteBalanceName, nullptr, IDD_PANEL_WHITE_BALANCE)
{
    using OndixUiGdi::Fader;
    using namespace OndixUiGdi::FaderUnit;
    static const auto rule = std::make_shared<const TempRule>();
    AddFader(std::make_unique<Fader>(Plain, -100, 100, 0, kTemperatureSlider, kTemperatureBox, "Temperature")).SetRule(rule);
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kTintSlider, kTintBox, "Tint"));
    AddFader(std::make_unique<Fader>(Signed, -100, 100, 0, kSaturationSlider, kSaturationBox, "Saturation"));
    // With temperature and tint at 0 this settles on Daylight, row 2.
    MatchPreset();
}

PluginWhiteBalance::PluginWhiteBalance(const CWhiteBalanceParams& params) : PluginWhiteBalance() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginWhiteBalance::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CWhiteBalanceParams>();
    // The parameters take slider positions, not the Kelvin shown in the box.
    params->m_temperature = GetFader(kTemperatureSlider)->GetIntValue();
    params->m_tint = GetFader(kTintSlider)->GetIntValue();
    params->m_saturation = GetFader(kSaturationSlider)->GetIntValue();
    // The panel starts from the picture as it was taken: at its defaults it changes nothing.
    params->m_greyWorld = false;
    params->KeepInRange();
    return params;
}

bool PluginWhiteBalance::SetFilterParams(const CFilterParams& params)
{
    const auto* balance = dynamic_cast<const CWhiteBalanceParams*>(&params);
    if (!balance) return false;
    GetFader(kTemperatureSlider)->SetValue(balance->m_temperature);
    GetFader(kTintSlider)->SetValue(balance->m_tint);
    GetFader(kSaturationSlider)->SetValue(balance->m_saturation);
    SetEnabled(!params.IsMuted());
    MatchPreset();
    return true;
}

void PluginWhiteBalance::ResetParams() { SetFilterParams(CWhiteBalanceParams()); }

void PluginWhiteBalance::OnChange(int key)
{
    // Saturation is not part of a preset, so moving it cannot change the row.
    if (key != kSaturationSlider) MatchPreset();
}

// Compares slider positions rather than Kelvin, since a preset such as 6500 falls between two
// steps and would never equal the 6490 shown for its position. The first matching row wins.
void PluginWhiteBalance::MatchPreset()
{
    const int temperature = GetFader(kTemperatureSlider)->GetIntValue();
    const int tint = GetFader(kTintSlider)->GetIntValue();
    for (int row = 0; row < kCustom; ++row) {
        const Preset& preset = WhiteBalancePresets()[size_t(row)];
        if (int(kTempRule.ShownToSlider(preset.kelvin)) == temperature && preset.tint == tint) {
            m_preset = row;
            return;
        }
    }
    // A position turned into Kelvin is a whole number of steps from neutral, so ShownToSlider
    // gives the same position back: 22 becomes 6490 and 22 again.
    WhiteBalancePresets()[kCustom].kelvin = int(kTempRule.SliderToShown(temperature));
    WhiteBalancePresets()[kCustom].tint = tint;
    m_preset = kCustom;
}

void PluginWhiteBalance::ChoosePreset(int row)
{
    if (row < 0 || row >= kPresets) return;
    const Preset& preset = WhiteBalancePresets()[size_t(row)];
    GetFader(kTintSlider)->SetValue(preset.tint);
    GetFader(kTemperatureSlider)->SetValue(kTempRule.ShownToSlider(preset.kelvin));
    // Set directly, not by matching: for Custom's starting values, 5500 and 0, MatchPreset would
    // answer Daylight.
    m_preset = row;
    TellWindow();
    OnSettingChanged(int(kPresetList));
}

void PluginWhiteBalance::Pick()
{
    // Raised before the host is asked, so that a reply arriving inside RequestColour can still
    // lower it.
    m_picking = true;
    if (PluginHostLink* host = GetHost()) host->RequestColour();
    TellWindow();
}

void PluginWhiteBalance::CallbackColour(COLORREF colour)
{
    // One colour ends the pick. Only the temperature is derived from it; the tint stays, and both
    // decide the row that MatchPreset shows.
    m_picking = false;
    GetFader(kTemperatureSlider)->SetValue(TemperaturePositionOf(colour));
    MatchPreset();
    TellWindow();
    OnSettingChanged(kTemperatureSlider);
}

void PluginWhiteBalance::CallbackCancel()
{
    m_picking = false;
    TellWindow();
}

} // namespace OndixCorvane
