// The filter stack's new mask group: the group is added, recorded and shown.
#include "src/corvane/workspace/FilterStack.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

namespace OndixCorvane {

void FilterStack::OnNewGroup(const Kernel::CPtr<CFilterParamsMask>& mask, int savedGroup)
{
    Profile* working = GetProfile();
    const LockedBitmap* image = m_resource ? m_resource->GetOriginalImage() : nullptr;
    if (!working || !mask || !image) return;
    // The undo step needs the profile without the new group, so the copy is made before AddGroup
    // changes the working one.
    const Profile before(*working);
    working->AddGroup(mask->GetName(), mask, m_session.GetUISettings().m_pDefaultParams, CSize(image->Width(), image->Height()),
                      image->GetColourOrder());
    // The index belongs to the old profile: with three groups, 0 to 2 stand, while -1 or 3 becomes
    // 0.
    if (savedGroup < 0 || savedGroup >= before.GetNumGroups()) savedGroup = 0;
    AddProfileUndo(before, savedGroup);
    ClearUndoCache();
    m_oldParams.clear();
    // The current panel and the hosts go before the group changes; new hosts are made once it is
    // selected.
    m_host.SetCurrentPanel(nullptr);
    m_host.DestroyHosts();
    m_session.SetCurrentGroup(working->GetNumGroups() - 1, true);
    ClearCache();
    m_host.CreateHosts();
    InitOldParams();
}

} // namespace OndixCorvane
