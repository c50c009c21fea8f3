#pragma once
// CColourSelectorModel: the rules of the Colour Selector: the old and the new colour and the
// seven texts (hexadecimal, R, G, B, H, S, L). Each step reads the texts the user typed,
// clamps them, writes every text again, tells the colour box what to show and reports the
// new colour (for the window that tracks the dialog).
#include "platform/win/WinTypes.h"

#include <array>
#include <functional>
#include <string>

class CColourSelectorModel {
public:
    enum Text { kHex, kRed, kGreen, kBlue, kHue, kSaturation, kLightness, kTextCount };
    static constexpr int kHexLimit = 7;

    explicit CColourSelectorModel(COLORREF old);

    COLORREF GetOld() const { return m_old; }
    COLORREF GetNew() const { return m_new; }
    std::array<std::string, kTextCount> texts;

    // The colour box gets a colour, or (after an HSL step) the typed hue, saturation and lightness.
    std::function<void(COLORREF)> onBoxColour;
    std::function<void(double, double, double)> onBoxHSL;
    // Every new colour.
    std::function<void(COLORREF)> onNewColour;

    // Writes the colour's R, G and B texts, then runs the RGB step.
    void SetRGB(COLORREF colour);
    // R, G or B typed.
    void RGBStep();
    // H, S or L typed.
    void HSLStep();
    // The hexadecimal text typed: six hexadecimal digits set the colour, anything less nothing.
    // Answers whether the colour was set.
    bool HexStep();
    // A pick in the colour box.
    void BoxPick(COLORREF colour, double hue, double saturation, double lightness);
    // Back to the old colour.
    void Restore();

private:
    void WriteRGBTexts(COLORREF colour);
    void WriteHSLTexts(double hue, double saturation, double lightness);
    void SetNew(COLORREF colour);

    COLORREF m_old, m_new;
};
