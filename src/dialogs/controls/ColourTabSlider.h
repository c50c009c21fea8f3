#pragma once
// CColourTabSlider: a slider whose channel shows how a colour changes along one channel of a
// colour model while the other channels keep their values. Models: 0 RGB (0..255 each),
// 1 CMYK (percent), 2 HSL (hue degrees, saturation and lightness percent), 3 grey (0..255),
// 4 HSB (hue degrees, saturation and brightness percent).
#include "src/dialogs/controls/SliderCtrlEx.h"

class CColourTabSlider : public CSliderCtrlEx {
public:
    enum ChannelModel { kRGB = 0, kCMYK = 1, kHSL = 2, kGrey = 3, kHSB = 4 };

    explicit CColourTabSlider(QWidget* parent = nullptr);

    // Stores the channel values, the model and the edited channel; the owner repaints.
    void SetChannelState(int ch0, int ch1, int ch2, int ch3, int model, int index);
    // The colour of column i of n columns of the channel.
    COLORREF ColumnColour(int i, int n) const;

    void DrawChannel(QPainter& painter, const CRect& inner) override;
    bool HasCustomChannel() const override { return true; }

private:
    int m_channels[4] = {};
    int m_model = kRGB;
    int m_index = 0;
};
