#pragma once
// CEffectsRender: one render of a layer's effects, with everything it works with kept in the
// call (the view renders tiles of one layer on several threads at once).
//   Open: the input coverage (the layer's alpha or its clipping group's) in effects
//         coordinates, covering at least the output grown by the input reach, and, where the
//         layer has one, its height map, from which the bevels take their heights;
//   Update: every enabled effect works out what it paints over the output rectangle, the
//           blurred coverages it shares with others kept per radius for the call;
//   Draw: the passes are blended into the canvas in effect order, the layer's own pixels
//         at their place between the outer and the inner effects;
//   Close: everything is dropped.
#include "platform/raster/layereffects/EffectPlane.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <map>
#include <vector>

namespace Kernel {
class CBaseBitmap;
}
class CLayerEffects;

// One coat of paint: a colour (or, with colours, one per pixel, 0x00RRGGBB) laid over the
// output rectangle with a coverage, an opacity and a blend mode. An inside coat stays within
// the layer's own pixels (it is weighed by the coverage of the input and keeps the canvas's
// alpha).
struct CEffectPass {
    CEffectPlane coverage;
    DWORD colour = 0;
    std::vector<DWORD> colours;
    int opacity = 255;
    int mode = 0;
    bool inside = false;
};

class CEffectsRender {
public:
    // bounds: the layer's, in effects coordinates, where fills lay their gradients and
    // patterns from (empty: the input's rectangle).
    void Open(CEffectPlane input, const CRect& bounds = CRect());
    void Update(const CLayerEffects& effects, const CRect& output);
    // canvasAt: the effects coordinates of the canvas's pixel (0, 0); the canvas is 8 bits
    // per channel with alpha (BGR or RGB order). drawLayer paints the layer's own pixels.
    void Draw(Kernel::CBaseBitmap& canvas, CPoint canvasAt, const std::function<void()>& drawLayer) const;
    void Close();

    // For the effects while they update.
    const CEffectPlane& Input() const { return m_input; }
    const CRect& Output() const { return m_output; }
    const CRect& Bounds() const { return m_bounds; }
    // The heights of the bevels (0..1, effects coordinates): the layer's height map, else the
    // input's coverage. Set after Open.
    void SetHeight(CEffectPlane height) { m_height = std::move(height); }
    // The input blurred with the radius over the output grown by extra pixels, made once
    // per call; and the same of the heights.
    const CEffectPlane& Blurred(double radius, int extra = 0);
    const CEffectPlane& BlurredHeight(double radius, int extra = 0);
    void Add(int kind, CEffectPass pass);

private:
    using BlurCache = std::map<std::pair<double, int>, CEffectPlane>;
    const CEffectPlane& BlurredFrom(BlurCache& cache, const CEffectPlane& source, double radius, int extra);

    CEffectPlane m_input;
    CEffectPlane m_height;
    CRect m_bounds;
    CRect m_output;
    BlurCache m_blurred;
    BlurCache m_blurredHeight;
    std::map<int, std::vector<CEffectPass>> m_passes; // by kind
};
