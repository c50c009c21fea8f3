#pragma once
// The stack a raw development and a Quenvel session on a layer without Quenvel filters start
// from: ten corrections, each switched off until the user enables it.
#include "src/corvane/engine/CorvaneExport.h"
#include <memory>

class CCompositeFilterParams;

namespace OndixCorvane {

// Noise reduction, white balance, lighting, curves (in the parametric panel), HSL, black and
// white film, chromatic aberration, lens distortion, lens vignette and unsharp mask, all muted;
// white balance and lighting shown open.
ONDIX_CORVANE_API std::unique_ptr<CCompositeFilterParams> DefaultComposite();

} // namespace OndixCorvane
