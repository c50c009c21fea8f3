#pragma once
// CColourTabModel: the rules of the Colour tab. It keeps the foreground and background
// colours, which of them is edited, the colour mode (0 RGB, 1 CMYK, 2 HSB, 3 HSL, 4 HSL colour
// wheel, 5 HSL colour box, 6 greyscale) and the four channel values of the edited colour.
// Decomposing a colour into channel values leaves the colour as it is, so only showing a mode
// never changes it; composing the values makes the edited colour.
#include "platform/win/WinTypes.h"

#include <array>
#include <string>

class CColourTabModel {
public:
    enum Mode { kRGB = 0, kCMYK, kHSB, kHSL, kHSLWheel, kHSLBox, kGreyscale, kModeCount };

    struct Row {
        UINT label; // string id; 0 for a hidden row
        int maximum;
    };

    COLORREF foreground = 0, background = 0xFFFFFF;
    bool editingForeground = true;
    std::array<int, 4> values{};

    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    // The model of the Colour tab's sliders (CColourTabSlider) in the current mode.
    int GetChannelModel() const;
    static int RowCount(int mode);
    // A row of the current mode; hidden rows keep the range 0..255.
    Row GetRow(int index) const;
    // The name of a row's channel for the slider hints (string id); 0 for none.
    UINT GetChannelName(int index) const;

    COLORREF GetEdited() const { return editingForeground ? foreground : background; }
    void SetEdited(COLORREF colour) { (editingForeground ? foreground : background) = colour; }

    // The edited colour into the channel values (no change of the colour).
    void Refresh();
    // The channel values into the edited colour.
    void Compose();
    // A typed text: a number clamped to the row's range (0 when it is no number); the
    // text is rewritten. An empty text leaves the value. Answers whether the value was set.
    bool TypeValue(int index, std::string& text);
    // A pick of the wheel or box: whole degrees and percent, then composed.
    void PickHSL(double hue, double saturation, double lightness);

private:
    int m_mode = kRGB;
};
