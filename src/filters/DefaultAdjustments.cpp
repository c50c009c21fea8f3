/*
 * Builds one table of starting adjustments the first time it is asked for and hands out the same
 * table afterwards. Each row owns its parameter object, so callers get a const reference to the
 * table and must clone parameters before changing them.
 */
#include "src/filters/DefaultAdjustments.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "platform/raster/filters/LevelsParams.h"

namespace {

// Serves the kinds whose parameter class needs no constructor argument; Levels takes a filter type
// and is therefore added by hand.
template <class Params>
DefaultAdjustment MakeAdjustment(UINT nameId, int icon, bool hasPresets = true)
{
    return {std::make_unique<Params>(), nameId, icon, hasPresets};
}

std::vector<DefaultAdjustment> BuildDefaultAdjustments()
{
    // Rows own a unique_ptr and cannot be copied, so they are pushed one by one instead of coming
    // from an initializer list.
    std::vector<DefaultAdjustment> table;
    table.push_back({std::make_unique<CLevelsParams>(FilterType::Levels), 627, 0, true});
    table.push_back(MakeAdjustment<CCurvesParams>(626, 1));
    table.push_back(MakeAdjustment<CColourBalanceParams>(628, 2));
    auto brightness = std::make_unique<CBrightnessContrastParams>();
    brightness->m_brightness = 0;
    brightness->m_contrast = 0;
    table.push_back({std::move(brightness), 629, 3, true});
    table.push_back(MakeAdjustment<CHSLParams>(630, 4));
    table.push_back(MakeAdjustment<ColourizeParams>(61234, 5));
    // The icon is independent of the row: this seventh entry uses icon 16, and the next one
    // continues with 6.
    table.push_back(MakeAdjustment<VibranceParams>(61237, 16));
    table.push_back(MakeAdjustment<CSelectiveColourParams>(741, 6));
    table.push_back(MakeAdjustment<CChannelMixerParams>(625, 7));
    table.push_back(MakeAdjustment<CGradientMapParams>(740, 8));
    table.push_back(MakeAdjustment<CLensFilterParams>(12512, 9));
    table.push_back(MakeAdjustment<CBlackAndWhiteFilmParams>(16400, 10));
    table.push_back(MakeAdjustment<CThresholdParams>(16256, 11));
    table.push_back(MakeAdjustment<CPosterizeParams>(127, 13));
    table.push_back(MakeAdjustment<CInvertParams>(126, 12, false));
    return table;
}

} // namespace

const std::vector<DefaultAdjustment>& DefaultAdjustments()
{
    static const std::vector<DefaultAdjustment> table = BuildDefaultAdjustments();
    return table;
}
