/*
 * Puts recorded settings or a whole recorded profile back into whichever image is current when
 * undo or redo runs. Both records look the profile up anew each time and do nothing when no image
 * is current.
 */
#include "src/corvane/engine/PanelUndo.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

namespace OndixCorvane {

namespace {

Profile* CurrentProfile(Corvane& session)
{
    PhotoResource* image = session.GetCurrentResource();
    return image ? &image->GetProfile() : nullptr;
}

} // namespace

UndoPlugin::UndoPlugin(Corvane& session, const CvnPlugin& panel, std::unique_ptr<CFilterParams> before,
                       std::unique_ptr<CFilterParams> after)
    : m_session(session), m_filterType(panel.GetFilterType()), m_before(std::move(before)), m_after(std::move(after))
{
    const Profile* profile = CurrentProfile(session);
    m_position = profile ? profile->GetIndex(&panel) : -1;
}

void UndoPlugin::PutBack(const CFilterParams* params)
{
    Profile* profile = CurrentProfile(m_session);
    // The stack may have become shorter since the change was recorded, so the position is checked
    // before it is used.
    if (!profile || m_position < 0 || m_position >= profile->GetPluginCount()) return;
    CvnPlugin* panel = profile->GetPlugin(m_position);
    if (panel->GetFilterType() != m_filterType) return;
    InUndoScope scope;
    // Settings put back switch the panel on whatever their muted flag; none switch it off.
    if (params && !panel->SetFilterParams(*params)) return;
    // Reached with null settings too; settings the panel refuses return above and leave its
    // enabled state alone.
    panel->SetEnabled(params != nullptr);
}

void UndoProfile::PutBack(const Profile& profile)
{
    Profile* current = CurrentProfile(m_session);
    if (!current) return;
    InUndoScope scope;
    *current = profile;
    // The group is selected only after the profile is back, so the selection applies to the
    // restored panels.
    if (m_group != -1) m_session.SetCurrentGroup(m_group, true);
}

} // namespace OndixCorvane
