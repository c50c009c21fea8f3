/*
 * Computes each channel column by replacing the edited channel with the column's share of its
 * range and converting the result to RGB. SetChannelState supplies the model, values and index
 * that ColumnColour reads while painting, and requests no repaint.
 */
#include "src/dialogs/controls/ColourTabSlider.h"

#include "platform/gdi/HSLColour.h"
#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/util/ColourValue.h"

#include <QPainter>

CColourTabSlider::CColourTabSlider(QWidget* parent) : CSliderCtrlEx(parent) { SetCustomChannel(true); }

void CColourTabSlider::SetChannelState(int ch0, int ch1, int ch2, int ch3, int model, int index)
{
    m_channels[0] = ch0, m_channels[1] = ch1, m_channels[2] = ch2, m_channels[3] = ch3;
    m_model = model;
    m_index = index;
}

// n must be above zero; DrawChannel meets this because its loop does not run for an empty channel.
COLORREF CColourTabSlider::ColumnColour(int i, int n) const
{
    const int* ch = m_channels;
    switch (m_model) {
    case kRGB: {
        int rgb[3] = {ch[0], ch[1], ch[2]};
        // Column 128 of 256 gives 127. An index of 3 or more leaves all three values alone, so the
        // channel shows one flat colour.
        if (m_index < 3) rgb[m_index] = int(float(i) * 255 / float(n));
        return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
    }
    case kCMYK: {
        int cmyk[4] = {ch[0], ch[1], ch[2], ch[3]};
        // The mask keeps the index within the four inks.
        cmyk[m_index & 3] = int(i * 100.0 / n);
        return CColourValue(CColourValue::PackCMYK(cmyk[0], cmyk[1], cmyk[2], cmyk[3]), CColourValue::kCMYK).GetRGB();
    }
    case kHSL:
    case kHSB: {
        const double x = m_index == 0 ? double(i) * 360 / n : double(i) / n;
        double h = ch[0], s = ch[1] / 100.0, l = ch[2] / 100.0;
        // A hue ramp ignores the stored saturation and lightness and shows pure hues; otherwise a
        // grey or black colour would give a ramp without visible hues.
        if (m_index == 0) h = x, s = 1, l = m_model == kHSL ? 0.5 : 1;
        else if (m_index == 1) s = x;
        else l = x;
        return m_model == kHSL ? OndixGDI::CHSLColour(h, s, l).GetRGB() : Kernel::HSVToRGB(h, s, l);
    }
    case kGrey: {
        const BYTE grey = BYTE(i * 255 / n);
        return RGB(grey, grey, grey);
    }
    default: return 0;
    }
}

void CColourTabSlider::DrawChannel(QPainter& painter, const CRect& inner)
{
    const int n = inner.Width();
    for (int i = 0; i < n; ++i) {
        painter.setPen(QColorFromRef(ColumnColour(i, n)));
        painter.drawLine(inner.left + i, inner.top, inner.left + i, inner.bottom - 1);
    }
}
