/*
 * Finds the changed panel's index once, at construction, and later applies the stored parameters
 * to whichever raw panel holds that index in the then current image.
 */
#include "src/corvane/engine/RawPanelUndo.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

namespace OndixCorvane {

UndoRawPlugin::UndoRawPlugin(Corvane& session, const CvnPlugin& panel, std::unique_ptr<CFilterParams> before,
                             std::unique_ptr<CFilterParams> after)
    : m_session(session), m_position(-1), m_before(std::move(before)), m_after(std::move(after))
{
    if (const PhotoResource* image = session.GetCurrentResource()) {
        const Profile& profile = image->GetProfile();
        for (int i = 0; i < profile.GetRawPluginCount(); ++i)
            if (profile.GetRawPlugin(i) == &panel) m_position = i;
    }
}

void UndoRawPlugin::PutBack(const CFilterParams& params)
{
    PhotoResource* image = m_session.GetCurrentResource();
    // -1 stands for a panel that was not found. The current image may also differ from the one at
    // construction and have fewer raw panels.
    if (!image || m_position < 0 || m_position >= image->GetProfile().GetRawPluginCount()) return;
    InUndoScope scope;
    if (!image->GetProfile().GetRawPlugin(m_position)->SetFilterParams(params)) return;
    m_session.ReloadRaw(&image->GetProfile(), false);
}

} // namespace OndixCorvane
