#pragma once
// The stack a raw development and a Quenvel session on a layer without Quenvel filters start
// from: ten corrections, each switched off until the user enables it.
#include <memory>

class CCompositeFilterParams;

namespace OndixCorvane {

// Noise reduction, white balance, lighting, curves (in the parametric panel), HSL, black and
// white film, chromatic aberration, lens distortion, lens vignette and unsharp mask, all muted;
// white balance and lighting shown open.
std::unique_ptr<CCompositeFilterParams> DefaultComposite();

} // namespace OndixCorvane
