/*
 * Walks the panels once in order, so a panel's effects go to whichever composite is the request's
 * current one after the latest group start.
 */
#include "src/corvane/engine/ProfileEffects.h"

#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/Profile.h"

namespace OndixCorvane {

void AddProfileEffects(EffectFilter& request, const Profile& profile, CSize size, const O2DLtScale& scale, bool preview)
{
    bool groupMasked = false;
    for (int i = 0; i < profile.GetPluginCount(); ++i) {
        CvnPlugin* panel = profile.GetPlugin(i);
        const Kernel::CPtr<Kernel::CBaseBitmap> mask =
            panel->GetMask() ? profile.GetMaskCache(panel->GetMask()->GetName(), preview, size, &scale) : nullptr;
        if (panel->IsFirstInGroup()) {
            groupMasked = mask != nullptr;
            request.StartGroup();
            request.GetComposite()->SetMask(mask);
        }
        // Tested only after the group start, so a switched-off first panel still opens its group
        // and sets the mask for the panels behind it.
        if (!panel->IsEnabled()) continue;
        // A composite of its own keeps this mask off the neighbouring panels; it is dropped when
        // AddEffects returns false.
        if (mask && !groupMasked) {
            auto masked = std::make_unique<CCompositeEffectFilter>();
            if (!panel->AddEffects(*masked, scale)) continue;
            masked->SetMask(mask);
            request.GetComposite()->AddFilter(std::move(masked));
        } else {
            panel->AddEffects(*request.GetComposite(), scale);
        }
    }
    request.EndGroup();
}

} // namespace OndixCorvane
