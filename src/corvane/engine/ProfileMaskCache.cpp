// The profile's named masks turned into pixels for renders, and replaced in place.
#include "src/corvane/engine/Profile.h"

#include <algorithm>

namespace OndixCorvane {

void Profile::UpdateMask(const std::string& name, const CFilterParamsMask& from)
{
    const auto found = m_masks.find(name);
    if (found == m_masks.end()) return;
    Kernel::CPtr<CFilterParamsMask> mask = found->second;
    *mask = from;
    if (from.GetName() != name) {
        m_masks.erase(found);
        m_masks[from.GetName()] = mask;
        std::replace(m_groupNames.begin(), m_groupNames.end(), name, from.GetName());
    }
}

Kernel::CPtr<Kernel::CBaseBitmap> Profile::GetMaskCache(const std::string& name, bool preview, CSize size,
                                                        const O2DLtBase* transform) const
{
    const Kernel::CPtr<CFilterParamsMask> mask = GetMaskByID(name);
    if (!mask) return nullptr;
    const O2DLtGeneral through = transform ? O2DLtGeneral(*transform) : O2DLtGeneral();
    CachedMask& cached = m_maskCaches[preview ? 1 : 0][name];
    // The mask object is shared and edited in place: the record it was made from tells.
    if (!cached.bitmap || !cached.record.IsEqual(*mask) || cached.size != size || !(cached.transform == through)) {
        cached.record = *mask;
        cached.size = size;
        cached.transform = through;
        cached.bitmap = mask->GenerateMask(size.cx, size.cy, &through);
    }
    return cached.bitmap;
}

} // namespace OndixCorvane
