#pragma once
// CReplaceColourBrush: paints the new colour through the dab mask over every pixel whose
// colour in the source layer lies within a per-channel tolerance of the colour to replace.
// Colours are in pixel byte order (byte 0 in bits 0 to 7).
#include "src/drawingengine/viruv/VirUVBrush.h"

class CReplaceColourBrush : public VirUVBrush {
public:
    using VirUVBrush::VirUVBrush;

    void RenderDab(WinPaintContext* context, CPoint point) override;

    WinPaintContext* m_SourceContext = nullptr; // its target holds the tested colours
    int m_LimitType = 0;                        // kept for the tool; no effect on dabs
    int m_SampleType = 0;                       // kept for the tool; no effect on dabs
    DWORD m_NewColour = 0;
    DWORD m_ReplaceColour = 0;
    int m_Tolerance = 0;
};
