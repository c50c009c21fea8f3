#pragma once
// CBgEraseBrush: erases the background under the brush by colour. At each dab it takes a
// reference colour (under the dab centre, once at the stroke start, or the background
// swatch), finds the pixels of the dab area within the tolerance of it (connected to the
// centre, all of them, or connected with strong edges as walls) and lowers their alpha,
// fully for an exact match and less the farther the colour lies, weighted by the dab mask.
#include "src/drawingengine/viruv/BgEraserFiller.h"
#include "src/drawingengine/viruv/VirUVBrush.h"

class CBgEraseBrush : public VirUVBrush {
public:
    enum { Contiguous = 0, Discontiguous = 1, EdgeDetected = 2 };  // LimitType
    enum { Continual = 0, Once = 1, BackgroundSwatch = 2 };         // SampleType
    using VirUVBrush::VirUVBrush;

    void BeginStroke(WinPaintContext* context, CPoint point) override;
    void RenderDab(WinPaintContext* context, CPoint point) override;

    int m_LimitType = Contiguous;
    int m_SampleType = Continual;
    DWORD m_ForegroundColour = 0; // pixel byte order: blue in bits 0 to 7
    DWORD m_BackgroundColour = 0;
    int m_Tolerance = 0;
    int m_ForegroundProtect = 0;

private:
    DWORD m_SampledColour = 0;
    bool m_SampleValid = false;
};
