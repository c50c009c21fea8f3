#pragma once
// ToolHandler: a tool that takes the image view's mouse and draws over it while its session
// runs (the mask brush). The session holds at most one; the view sends it its mouse moves, its
// button presses and releases in the mask display mode, its zoom changes, and lets it draw
// the mask display mode.
#include "platform/win/Geometry.h"

namespace OndixGDI {
class CScreenRC;
}

namespace OndixCorvane {

class CCorvaneScrollView;

class ToolHandler {
public:
    virtual ~ToolHandler() = default;
    // Draws into the view's back buffer; without drawBrush the brush circle is left out.
    virtual void Draw(CCorvaneScrollView&, OndixGDI::CScreenRC&, const CRect& /*area*/, bool /*drawBrush*/) {}
    // Client pixels of the view.
    virtual void OnMouseMove(CCorvaneScrollView&, UINT /*flags*/, CPoint) {}
    virtual void OnLButtonDown(CCorvaneScrollView&, UINT /*flags*/, CPoint) {}
    virtual void OnLButtonUp(CCorvaneScrollView&, UINT /*flags*/, CPoint) {}
    virtual void OnZoomChange(CCorvaneScrollView&) {}
};

} // namespace OndixCorvane
