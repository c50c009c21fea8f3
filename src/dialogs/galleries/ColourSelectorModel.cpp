/*
 * Converts between the RGB, HSL and hexadecimal texts and keeps the new colour. Each way in
 * rewrites the texts that depend on it and ends in SetNew, which reports the colour; typed values
 * also go to the box, while a pick from the box is not sent back to it.
 */
#include "src/dialogs/galleries/ColourSelectorModel.h"

#include "platform/kernel/Colour.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// A text as an integer (0 when it is no number), clamped, and written back.
int ColourSelectorReadClamped(std::string& text, int low, int high)
{
    // An empty text or a word reads as 0, and "300" with a limit of 255 becomes "255".
    const int value = std::clamp(std::atoi(text.c_str()), low, high);
    text = std::to_string(value);
    return value;
}

} // namespace

// The texts stay empty until the first step or SetRGB.
CColourSelectorModel::CColourSelectorModel(COLORREF old) : m_old(old), m_new(old) {}

void CColourSelectorModel::SetRGB(COLORREF colour)
{
    texts[kRed] = std::to_string(GetRValue(colour));
    texts[kGreen] = std::to_string(GetGValue(colour));
    texts[kBlue] = std::to_string(GetBValue(colour));
    RGBStep();
}

void CColourSelectorModel::RGBStep()
{
    const int r = ColourSelectorReadClamped(texts[kRed], 0, 255);
    const int g = ColourSelectorReadClamped(texts[kGreen], 0, 255);
    const int b = ColourSelectorReadClamped(texts[kBlue], 0, 255);
    // Red is the low byte: 255, 128, 0 gives 255 + 32768 = 33023, or 0x0080FF.
    const COLORREF colour = COLORREF(r + g * 256 + b * 65536);
    double h, s, l;
    Kernel::RGBToHSL(colour, h, s, l);
    WriteHSLTexts(h, s, l);
    WriteRGBTexts(colour);
    if (onBoxColour) onBoxColour(colour);
    SetNew(colour);
}

void CColourSelectorModel::HSLStep()
{
    const int h = ColourSelectorReadClamped(texts[kHue], 0, 359);
    const int s = ColourSelectorReadClamped(texts[kSaturation], 0, 100);
    const int l = ColourSelectorReadClamped(texts[kLightness], 0, 100);
    const COLORREF colour = Kernel::HSLToRGB(h, s / 100.0, l / 100.0);
    WriteRGBTexts(colour);
    // The box gets the typed values, not ones derived from the colour, since a grey or black has
    // no hue to recover.
    if (onBoxHSL) onBoxHSL(h, s / 100.0, l / 100.0);
    SetNew(colour);
}

bool CColourSelectorModel::HexStep()
{
    std::string digits;
    for (char c : texts[kHex])
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    unsigned short r, g, b;
    // Other characters were dropped above, so "#FF8000" and "FF8000" both give 255, 128, 0.
    if (digits.size() < 6 || std::sscanf(digits.c_str(), "%2hx%2hx%2hx", &r, &g, &b) != 3) return false;
    SetRGB(RGB(BYTE(std::min<unsigned short>(r, 255)), BYTE(std::min<unsigned short>(g, 255)), BYTE(std::min<unsigned short>(b, 255))));
    return true;
}

void CColourSelectorModel::BoxPick(COLORREF colour, double hue, double saturation, double lightness)
{
    WriteHSLTexts(hue, saturation, lightness);
    WriteRGBTexts(colour);
    SetNew(colour);
}

void CColourSelectorModel::Restore()
{
    m_new = m_old;
    SetRGB(m_old);
}

void CColourSelectorModel::WriteRGBTexts(COLORREF colour)
{
    texts[kRed] = std::to_string(GetRValue(colour));
    texts[kGreen] = std::to_string(GetGValue(colour));
    texts[kBlue] = std::to_string(GetBValue(colour));
    char hex[8];
    // "#", six digits and the closing zero fill the eight bytes exactly.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    texts[kHex] = hex;
}

void CColourSelectorModel::WriteHSLTexts(double hue, double saturation, double lightness)
{
    texts[kHue] = std::to_string(int(hue));
    // Fractions are cut off, not rounded: 0.567 shows as 56.
    texts[kSaturation] = std::to_string(int(saturation * 100));
    texts[kLightness] = std::to_string(int(lightness * 100));
}

void CColourSelectorModel::SetNew(COLORREF colour)
{
    // Stored before the callback, because the dialog repaints from GetNew inside it.
    m_new = colour;
    if (onNewColour) onNewColour(colour);
}
