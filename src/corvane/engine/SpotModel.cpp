/*
 * Empties the spot list for a new image and removes single spots by index.
 */
#include "src/corvane/engine/SpotModel.h"

#include <algorithm>

namespace OndixCorvane {

void Spot::Init(CSize imageSize)
{
    m_spots.clear();
    // Half the height: 120 rows allow 60, 1000 rows stop at 100, one row still gives 1.
    m_maximumSize = std::clamp(int(imageSize.cy / 2), kMinimumSize, kMaximumSize);
}

bool Spot::DetachSpot(size_t index)
{
    if (index >= m_spots.size()) return false;
    m_spots.erase(m_spots.begin() + std::ptrdiff_t(index));
    return true;
}

} // namespace OndixCorvane
