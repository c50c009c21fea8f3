// The effect of each kind, as a new set of defaults.
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"

// Maps a kind number to a newly allocated effect with its default settings, owned by the caller; a
// number without a case, such as 7, 9 or 10, gives null although it lies below kKindCount, so the
// result has to be tested before use.
std::unique_ptr<CLayerEffect> CreateLayerEffect(int kind)
{
    switch (kind) {
    case CLayerEffect::DropShadow: return std::make_unique<CDropShadowEffect>();
    case CLayerEffect::InnerShadow: return std::make_unique<CInnerShadowEffect>();
    case CLayerEffect::OuterGlow: return std::make_unique<COuterGlowEffect>();
    case CLayerEffect::InnerGlow: return std::make_unique<CInnerGlowEffect>();
    case CLayerEffect::BevelEmboss: return std::make_unique<CBevelEmbossEffect>();
    case CLayerEffect::PhongBevel: return std::make_unique<CPhongBevelLayerEffect>();
    case CLayerEffect::ColourFill: return std::make_unique<CColourFillEffect>();
    case CLayerEffect::Stroke: return std::make_unique<CStrokeEffect>();
    default: return nullptr;
    }
}
