/*
 * Converts the edited colour to channel numbers and back, by the current mode. Refresh fills the
 * values from the colour, and Compose writes the colour from the values. TypeValue changes a
 * single value and leaves composing to the caller, while PickHSL composes at once. Because the
 * values are whole numbers, a Refresh followed by Compose can shift the colour slightly.
 */
#include "src/panels/colour/ColourTabModel.h"

#include "platform/gdi/HSLColour.h"
#include "platform/kernel/Colour.h"
#include "src/util/ColourValue.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Row label string ids by mode.
constexpr CColourTabModel::Row kColourTabRows[CColourTabModel::kModeCount][4] = {
    {{16420, 255}, {16421, 255}, {16422, 255}, {0, 255}},
    {{16426, 100}, {16427, 100}, {16428, 100}, {16429, 100}},
    {{61228, 360}, {61229, 100}, {61227, 100}, {0, 255}},
    {{16423, 360}, {16424, 100}, {16425, 100}, {0, 255}},
    {{0, 255}, {0, 255}, {0, 255}, {0, 255}},
    {{0, 255}, {0, 255}, {0, 255}, {0, 255}},
    {{16425, 255}, {0, 255}, {0, 255}, {0, 255}},
};

// Slider hint channel names: red, green, blue; cyan, magenta, yellow, black; hue,
// saturation, luminance; grey.
constexpr UINT kColourTabNames[CColourTabModel::kModeCount][4] = {
    {16272, 16274, 16273, 0}, {1183, 1185, 1184, 1186}, {260, 261, 16275, 0}, {260, 261, 16275, 0},
    {260, 261, 16275, 0},     {260, 261, 16275, 0},     {16276, 0, 0, 0},
};

// Rounds to nearest for values from zero up: 38.6 becomes 39. A negative value would be cut toward
// zero instead.
int ColourTabRound(double value) { return int(value + 0.5); }

} // namespace

// The clamp keeps m_mode a valid index, which the table lookups below use unchecked.
void CColourTabModel::SetMode(int mode) { m_mode = std::clamp(mode, 0, kModeCount - 1); }

int CColourTabModel::GetChannelModel() const
{
    // RGB, CMYK, HSB, HSL (also for the wheel and the box), grey.
    static constexpr int kModels[kModeCount] = {0, 1, 4, 2, 2, 2, 3};
    return kModels[m_mode];
}

int CColourTabModel::RowCount(int mode)
{
    switch (mode) {
    case kCMYK: return 4;
    case kHSLWheel:
    case kHSLBox: return 0;
    case kGreyscale: return 1;
    default: return 3;
    }
}

// The mask keeps the index within the four columns, so 4 reads row 0 again.
CColourTabModel::Row CColourTabModel::GetRow(int index) const { return kColourTabRows[m_mode][index & 3]; }

UINT CColourTabModel::GetChannelName(int index) const { return kColourTabNames[m_mode][index & 3]; }

// The modes with three channels carry values[3] over, and greyscale replaces values[0] alone, so
// the entries a mode does not use keep their earlier numbers.
void CColourTabModel::Refresh()
{
    const COLORREF colour = GetEdited();
    switch (m_mode) {
    case kRGB: values = {GetRValue(colour), GetGValue(colour), GetBValue(colour), values[3]}; break;
    case kCMYK: {
        const DWORD cmyk = CColourValue(colour & 0xFFFFFF, CColourValue::kRGB).GetCMYK();
        // Cyan sits in the highest byte and black in the lowest, each already a number for its
        // row.
        values = {int(cmyk >> 24), int((cmyk >> 16) & 0xFF), int((cmyk >> 8) & 0xFF), int(cmyk & 0xFF)};
        break;
    }
    case kHSB: {
        double h, s, v;
        Kernel::RGBToHSV(colour & 0xFFFFFF, h, s, v);
        values = {ColourTabRound(h), ColourTabRound(s * 100), ColourTabRound(v * 100), values[3]};
        break;
    }
    case kHSL: {
        const OndixGDI::CHSLColour hsl(colour & 0xFFFFFF);
        // The casts cut the fraction off here, whereas HSB above rounds: a saturation of 0.558
        // shows as 55, not 56.
        values = {int(hsl.GetHue()), int(hsl.GetSat() * 100), int(hsl.GetLum() * 100), values[3]};
        break;
    }
    case kGreyscale: {
        OndixGDI::CMonoColour grey;
        grey.SetRGB(colour);
        values[0] = grey.GetIntensity();
        break;
    }
    default: break; // the wheel and the box show the colour themselves
    }
}

// Reads the values by the meaning they have in the current mode, so they must have been set under
// that mode. Percentages are divided by 100.0 to get fractions; an integer 100 would turn
// everything below 100 into 0.
void CColourTabModel::Compose()
{
    const auto& v = values;
    switch (m_mode) {
    case kRGB: SetEdited(RGB(BYTE(v[0]), BYTE(v[1]), BYTE(v[2]))); break;
    case kCMYK: SetEdited(CColourValue(CColourValue::PackCMYK(v[0], v[1], v[2], v[3]), CColourValue::kCMYK).GetRGB()); break;
    case kHSB: SetEdited(Kernel::HSVToRGB(v[0], v[1] / 100.0, v[2] / 100.0)); break;
    case kHSL:
    case kHSLWheel:
    case kHSLBox: SetEdited(OndixGDI::CHSLColour(v[0], v[1] / 100.0, v[2] / 100.0).GetRGB()); break;
    case kGreyscale: SetEdited(OndixGDI::CMonoColour(BYTE(v[0]), 0).GetRGB()); break;
    default: break;
    }
}

bool CColourTabModel::TypeValue(int index, std::string& text)
{
    if (text.empty()) return false;
    // The limit comes from the row of the current mode: 300 becomes 255 in an RGB row but 100 in a
    // CMYK row. Text that starts with no number counts as 0.
    const int value = std::clamp(std::atoi(text.c_str()), 0, GetRow(index).maximum);
    values[index & 3] = value;
    text = std::to_string(value);
    return true;
}

// Needs one of the three HSL modes, since Compose would otherwise read the numbers as other
// channels. Fractions are cut off: 239.7 degrees is stored as 239.
void CColourTabModel::PickHSL(double hue, double saturation, double lightness)
{
    values[0] = int(hue);
    values[1] = int(saturation * 100);
    values[2] = int(lightness * 100);
    Compose();
}
