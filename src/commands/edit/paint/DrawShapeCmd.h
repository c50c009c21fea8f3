#pragma once
// CDrawShapeCmd: what the QuickShape tool paints into a raster edit target: a quick shape fitted
// to a rectangle in 1/32-pixel document units, filled in the foreground colour of the edit
// target at the time it runs, through the selection, with anti-aliasing, an opacity and a
// blend mode. One pixel-difference record undoes it.
#include "platform/geom2d/O2DQuickShape.h"
#include "src/undo/core/Cmd.h"

#include <memory>

class CDrawShapeCmd : public CCmd {
    DECLARE_SERIAL(CDrawShapeCmd)
public:
    static constexpr int kUnitsPerPixel = 32;

    CDrawShapeCmd() = default;
    // Takes the shape.
    CDrawShapeCmd(std::unique_ptr<O2DQuickShape> shape, const CRect& units, bool antialiased, int opacity,
                  DWORD blendMode);

    // Schema 11: the shape, the rectangle, anti-aliased, opacity, blend mode.
    void Serialize(CArchive& ar) override;
    // "Draw Shape".
    std::string GetDescription(int) const override;
    // NothingDone without a shape, a layer, or for a non-raster layer's pixels.
    int Do() override;

private:
    std::unique_ptr<O2DQuickShape> m_shape;
    CRect m_units;
    bool m_antialiased = false;
    int m_opacity = 0;
    DWORD m_blendMode = 0;
};
