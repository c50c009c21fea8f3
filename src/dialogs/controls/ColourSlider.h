#pragma once
// CColourSlider: a slider whose channel shows a colour ramp: column i of n shows the ramp's
// colour at i / n. The ramp is an owned stop gradient, black to white unless set.
#include "platform/kernel/Gradient.h"
#include "src/dialogs/controls/SliderCtrlEx.h"

class CColourSlider : public CSliderCtrlEx {
public:
    explicit CColourSlider(COLORREF from = 0x000000, COLORREF to = 0xFFFFFF, QWidget* parent = nullptr);

    void SetRamp(COLORREF from, COLORREF to);
    // A third colour stop at the middle (position and midpoint 0.5).
    void SetRamp3(COLORREF from, COLORREF middle, COLORREF to);
    // Takes the gradient over; null keeps the ramp.
    void SetRampGradient(Kernel::CGradientSolid* gradient);
    const Kernel::CGradientSolid& GetRamp() const { return *m_ramp; }
    COLORREF ColumnColour(int i, int n) const;

    void DrawChannel(QPainter& painter, const CRect& inner) override;
    bool HasCustomChannel() const override { return true; }

private:
    Kernel::CPtr<Kernel::CGradientSolid> m_ramp;
};
