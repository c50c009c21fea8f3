/*
 * Mixes two effect sets kind by kind into a fresh one. For each kind that either set holds, a
 * clone of one end is made, its opacity, colour and sizes are overwritten with mixed values, and
 * the result is stored by SetEffect, which copies it. Neither input is changed.
 */
#include "src/effects/LayerEffectsTween.h"

#include "src/effects/LayerEffect.h"
#include "src/effects/LayerEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double Between(double a, double b, double fraction) { return a + (b - a) * fraction; }

int RoundedBetween(int a, int b, double fraction) { return int(std::lround(Between(a, b, fraction))); }

DWORD ColourBetween(DWORD a, DWORD b, double fraction)
{
    DWORD colour = 0;
    // Each channel is mixed apart so that none carries into the next: 0x0000FF to 0x00FF00 at 0.5
    // gives 0x008080. The fraction must lie in 0..1 to keep a channel within its byte.
    for (int shift = 0; shift < 24; shift += 8)
        colour |= DWORD(RoundedBetween(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), fraction)) << shift;
    return colour;
}

// The effect part of the way from a to b; either may be missing, not both.
std::unique_ptr<CLayerEffect> EffectBetween(const CLayerEffect* a, const CLayerEffect* b, double fraction)
{
    std::unique_ptr<CLayerEffect> result = (a ? a : b)->Clone();
    const CLayerEffect& from = a ? *a : *b;
    const CLayerEffect& to = b ? *b : *a;
    const int fromOpacity = a && a->IsEnabled() ? a->GetOpacity() : 0;
    const int toOpacity = b && b->IsEnabled() ? b->GetOpacity() : 0;
    result->SetEnabled(fromOpacity > 0 || toOpacity > 0);
    result->SetOpacity(RoundedBetween(fromOpacity, toOpacity, fraction));
    result->SetColour(ColourBetween(from.GetColour(), to.GetColour(), fraction));
    const std::vector<double> fromSizes = from.GetSizes(), toSizes = to.GetSizes();
    // These entries point into the clone, so writing through them sets its sizes.
    const std::vector<CLayerEffect::ScaledSize> sizes = result->Sizes();
    for (size_t i = 0; i < sizes.size() && i < fromSizes.size() && i < toSizes.size(); ++i)
        *sizes[i].value = std::clamp(Between(fromSizes[i], toSizes[i], fraction), sizes[i].least, sizes[i].most);
    return result;
}

} // namespace

CLayerEffects TweenLayerEffects(const CLayerEffects& from, const CLayerEffects& to, double fraction)
{
    CLayerEffects result;
    for (int kind = 0; kind < CLayerEffect::kKindCount; ++kind) {
        const CLayerEffect* a = from.GetEffect(kind);
        const CLayerEffect* b = to.GetEffect(kind);
        if (a || b) result.SetEffect(*EffectBetween(a, b, fraction));
    }
    return result;
}
