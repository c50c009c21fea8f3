#include "platform/raster/filters/CurvesEffect.h"

#include "platform/raster/filters/PictureEffect.h"

CCurvesEffect::CCurvesEffect(PointMap map)
    : m_map(std::move(map)), m_pixels(MakePointEffect(m_map)), m_tables8(m_map, 255)
{
}

void CCurvesEffect::CallHook(const Kernel::CBaseBitmap* picture)
{
    if (m_hook && picture && !m_called.exchange(true)) m_hook(*picture);
}

const CSampleTables& CCurvesEffect::TablesFor(const Kernel::CBaseBitmap& bitmap)
{
    if (bitmap.GetLayout().bitsPerChannel == 8) return m_tables8;
    std::call_once(m_made16, [this] { m_tables16 = CSampleTables(m_map, 65535); });
    return m_tables16;
}

bool CCurvesEffect::Do(Kernel::CBaseBitmap* bitmap)
{
    if (!bitmap) return false;
    FilterParamBlock block;
    block.output = bitmap;
    block.rectNow = bitmap->GetBounds();
    return Do(block, O2DLtGeneral());
}

bool CCurvesEffect::Do(const FilterParamBlock& block, const O2DLtGeneral& transform)
{
    CallHook(block.input ? block.input : block.output);
    const std::optional<CRenderArea> area = RenderAreaOf(block);
    if (IsAborting() || !area || !HandlesFormat(*block.output)) return false;
    if (!CSampleTables::MapsColourOrder(*block.output)) {
        m_pixels->SetProgress(GetProgress());
        return m_pixels->Do(block, transform);
    }
    if (!area->rect.IsRectEmpty()) TablesFor(*block.output).Map(*area->input, *block.output, area->rect);
    return !IsAborting();
}
