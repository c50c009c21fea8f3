#pragma once
// The rows of the three-dimensional effect's pages: the top page's blur and depth, the
// lighting with its point lights, transparency, the reflection map, the two 2-D maps, the
// 3-D bump and pattern maps, and the function and advanced pages of their textures.
#include "src/dialogs/layereffects/EffectPageState.h"
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include <memory>

std::vector<CEffectPageControl> PhongPageControls(EffectPagePart part, const std::shared_ptr<CEffectPageState>& state);

// The page state of a fresh page; for a texture's pages the texture and its current
// function among the defaults of every kind.
std::shared_ptr<CEffectPageState> NewPhongPageState(EffectPagePart part, const CPhongBevelLayerEffect& effect,
                                                    C3DTexture CPhongBevelLayerEffect::*texture = nullptr);

// The surface texture's contour: the curves of its spline gradient, one or three (red, green,
// blue: its "Colours"), the straight line without one.
std::vector<Kernel::CSpline> SurfaceContour(const CPhongBevelLayerEffect& effect);
// Gives the surface texture a spline gradient of the one or three curves, keeping the
// gradient's colours.
void SetSurfaceContour(CPhongBevelLayerEffect& effect, const std::vector<Kernel::CSpline>& curves);

// Radians as whole degrees 0..359.
int WholeDegrees(double radians);

// The names of the texture functions, by kind.
const std::vector<std::string>& TextureFunctionNames();

inline const CPhongBevelLayerEffect& Phong(const CLayerEffect& effect)
{
    return static_cast<const CPhongBevelLayerEffect&>(effect);
}
inline CPhongBevelLayerEffect& Phong(CLayerEffect& effect)
{
    return static_cast<CPhongBevelLayerEffect&>(effect);
}
