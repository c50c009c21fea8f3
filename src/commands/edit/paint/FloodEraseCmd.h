#pragma once
// CFloodEraseCmd: what the flood eraser does at a click: the area of similar colour around the
// seed (connected to it, or anywhere when not contiguous), searched in the layer or in what all
// visible layers show and limited to the selection, loses its alpha by the opacity. A
// background layer becomes an ordinary transparent layer first, within the same step.
#include "src/commands/base/ParamCmd.h"

class CFloodEraseCmd : public CParamCmd<CFloodEraseCmd> {
    DECLARE_SERIAL(CFloodEraseCmd)
public:
    CFloodEraseCmd();
    // The seed in document pixels, stored in the unit the preferences hold.
    CFloodEraseCmd(CPoint seed, int tolerance, int opacity, bool antialiased, bool contiguous, bool sampleMerged);

    // Schema 11: unit, seed, tolerance, opacity, contiguous, all layers, then (from 11)
    // anti-aliased.
    static const CParamSchema<CFloodEraseCmd>& Schema();
    // "Flood Eraser".
    std::string GetDescription(int) const override;
    // NothingDone without a layer or for a seed outside the canvas.
    int Do() override;

private:
    DWORD m_unit = CCmd::kPixelUnit;
    double m_seedX = 0, m_seedY = 0;
    int m_tolerance = 0;
    int m_opacity = 0;
    bool m_contiguous = false;
    bool m_sampleMerged = false;
    bool m_antialiased = false;
};
