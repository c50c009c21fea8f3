#pragma once
// CPressureBarWnd: the pressure bar of the pressure dialog. A frame around a white inside whose
// left part, as long as the pressure's part of the range, is filled; grey throughout when the
// pen end in use reports no pressure.
#include "platform/ui/Wnd.h"

#include <QWidget>

class CDialog;

class CPressureBarWnd : public QWidget, public CWnd {
public:
    static constexpr QRgb kBarColour = 0xFFA7C3;
    static constexpr QRgb kGreyBarColour = 0xDCDCDC;
    static constexpr QRgb kGreyFrameColour = 0xC8C8C8;
    static constexpr QRgb kGreyInsideColour = 0xF0F0F0;

    CPressureBarWnd();
    bool CreateFromPlaceholder(CDialog& dialog, UINT id);
    // The raw pressure in its range, and whether the pen end reports pressure at all.
    void SetPressure(int pressure, int range, bool available);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pressure = 0;
    int m_range = 1;
    bool m_available = false;
};
