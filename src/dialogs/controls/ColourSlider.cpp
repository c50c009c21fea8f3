/*
 * Paints a slider's channel column by column from an owned gradient. The setters build a new
 * gradient and hand it to SetRampGradient, which replaces the old one, so m_ramp is never null and
 * ColumnColour can use it unchecked.
 */
#include "src/dialogs/controls/ColourSlider.h"

#include "platform/ui/dialog/SysColors.h"

#include <QPainter>

namespace {
constexpr DWORD kOpaque = 0xFF000000;
} // namespace

CColourSlider::CColourSlider(COLORREF from, COLORREF to, QWidget* parent)
    : CSliderCtrlEx(parent), m_ramp(new Kernel::CGradientSolid(kOpaque | from, kOpaque | to))
{
    SetCustomChannel(true);
}

void CColourSlider::SetRamp(COLORREF from, COLORREF to) { SetRampGradient(new Kernel::CGradientSolid(kOpaque | from, kOpaque | to)); }

void CColourSlider::SetRamp3(COLORREF from, COLORREF middle, COLORREF to)
{
    auto* ramp = new Kernel::CGradientSolid(kOpaque | from, kOpaque | to);
    ramp->GetRGBStops().AddStop(Kernel::CGradientStop(middle & 0xFFFFFF, 0.5, 0.5));
    SetRampGradient(ramp);
}

void CColourSlider::SetRampGradient(Kernel::CGradientSolid* gradient)
{
    if (!gradient) return;
    // The pointer takes ownership here, so the caller must not delete the gradient or pass one
    // owned elsewhere.
    m_ramp = Kernel::CPtr<Kernel::CGradientSolid>(gradient);
    if (isVisible()) update();
}

COLORREF CColourSlider::ColumnColour(int i, int n) const
{
    // Dividing by n stops just short of the end colour: the last of 256 columns samples 255/256.
    return n > 0 ? m_ramp->GetRGBValue(double(i) / n) & 0xFFFFFF : 0;
}

void CColourSlider::DrawChannel(QPainter& painter, const CRect& inner)
{
    const int n = inner.Width();
    for (int i = 0; i < n; ++i) {
        painter.setPen(QColorFromRef(ColumnColour(i, n)));
        painter.drawLine(inner.left + i, inner.top, inner.left + i, inner.bottom - 1);
    }
}
