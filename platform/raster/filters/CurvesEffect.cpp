/*
 * Offers the picture to the histogram hook, then hands the progress sink and the call to m_map;
 * the hook goes first because filtering in place would overwrite its samples.
 */
#include "platform/raster/filters/CurvesEffect.h"

void CCurvesEffect::CallHook(const Kernel::CBaseBitmap* picture)
{
    // The exchange is tested last, so a call without a hook or picture does not use up the single
    // turn.
    if (m_hook && picture && !m_called.exchange(true)) m_hook(*picture);
}

bool CCurvesEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    CallHook(bitmap);
    m_map->SetProgress(GetProgress());
    return m_map->Do(bitmap);
}

bool CCurvesEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    CallHook(block.input ? block.input : block.output);
    m_map->SetProgress(GetProgress());
    return m_map->Do(block, transform);
}

int CCurvesEffect::Apply(const FilterParamBlock& block)
{
    CallHook(block.input ? block.input : block.output);
    m_map->SetProgress(GetProgress());
    return m_map->Apply(block);
}
