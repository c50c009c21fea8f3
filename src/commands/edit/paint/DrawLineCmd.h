#pragma once
// CDrawLineCmd: what the line tool paints into a raster edit target: a straight band of a width
// between two points in 1/32-pixel document units, with flat ends, in the foreground colour of
// the edit target at the time it runs, through the selection.
#include "platform/geom2d/O2DOutline.h"
#include "src/commands/base/ParamCmd.h"

class CDrawLineCmd : public CParamCmd<CDrawLineCmd> {
    DECLARE_SERIAL(CDrawLineCmd)
public:
    // Document units per pixel.
    static constexpr int kUnitsPerPixel = 32;

    CDrawLineCmd();
    CDrawLineCmd(CPoint start, CPoint end, int width, bool antialiased, int opacity, DWORD blendMode);

    // Schema 11: start, end, width, anti-aliased, opacity, blend mode. Schema 10 held the points
    // in 1/16 pixels: they are doubled on reading.
    static const CParamSchema<CDrawLineCmd>& Schema();
    void Serialize(CArchive& ar) override;
    // "Line".
    std::string GetDescription(int) const override;
    // NothingDone without a layer or for a non-raster layer's pixels.
    int Do() override;

    // The band's four corners: full width width x 32 - 1 units across the segment. Ends that
    // coincide give a square of that side around the point.
    static O2DArrayPoint BuildLinePolygon(CPoint start, CPoint end, int width);

private:
    LONG m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
    int m_width = 0;
    bool m_antialiased = false;
    int m_opacity = 0;
    DWORD m_blendMode = 0;
};
