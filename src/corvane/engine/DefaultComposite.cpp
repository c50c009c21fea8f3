/*
 * Builds a new stack of ten filter parameter sets on every call and hands its ownership to the
 * caller, so editing one stack leaves the others alone.
 */
#include "src/corvane/engine/DefaultComposite.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectFilter.h"
#include "platform/raster/filters/EffectParams.h"

#include <utility>

namespace OndixCorvane {

std::unique_ptr<CCompositeFilterParams> DefaultComposite()
{
    // Made ahead of the list so that m_parametric can be set while the pointer still has its own
    // type.
    auto curves = std::make_unique<CCurvesParams>();
    curves->m_parametric = true;
    // Array order is the order in the composite. The elements are not const, so the loop can move
    // each pointer out of its pair.
    std::pair<std::unique_ptr<CFilterParams>, bool> members[] = {
        {std::make_unique<CDenoiseParams>(), false},         {std::make_unique<CWhiteBalanceParams>(), true},
        {std::make_unique<CAdjustLightingParams>(), true},   {std::move(curves), false},
        {std::make_unique<CHSLParams>(), false},             {std::make_unique<CBlackAndWhiteFilmParams>(), false},
        {std::make_unique<CChromaticAberrationParams>(), false}, {std::make_unique<CLensDistortionParams>(), false},
        {std::make_unique<CLensVignetteParams>(), false},    {std::make_unique<CUnsharpMaskParams>(), false}};
    auto composite = std::make_unique<CCompositeFilterParams>();
    for (auto& [member, expanded] : members) {
        member->SetMuted(true, true);
        member->SetExpanded(expanded);
        composite->AddParams(std::move(member));
    }
    return composite;
}

} // namespace OndixCorvane
