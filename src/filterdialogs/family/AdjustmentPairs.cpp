/*
 * Finds a slider-and-edit pair by either control's id and stores clamped values through the pair's
 * field function, which must be set before a value is stored.
 */
#include "src/filterdialogs/family/AdjustmentPairs.h"

#include <algorithm>

int StorePairValue(const AdjustmentPair& pair, CFilterParams& params, int value)
{
    return pair.field(params) = std::clamp(value, pair.low, pair.high);
}

const AdjustmentPair* FindPair(std::span<const AdjustmentPair> pairs, UINT id)
{
    const auto found =
        std::find_if(pairs.begin(), pairs.end(), [id](const AdjustmentPair& p) { return p.editId == id || p.sliderId == id; });
    return found == pairs.end() ? nullptr : &*found;
}
