/*
 * Moves one panel's mask between the two states recorded around a change. The constructor copies
 * both masks and notes the panel's index; Apply serves undo and redo alike, its first argument
 * being the state to reach and its second the state to leave. Masks are looked up in the profile
 * by name, because the record holds only copies.
 */
#include "src/corvane/engine/MaskUndo.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"

namespace OndixCorvane {

namespace {

Kernel::CPtr<CFilterParamsMask> CopyOf(const CFilterParamsMask* mask)
{
    return mask ? new CFilterParamsMask(*mask) : nullptr;
}

} // namespace

UndoMask::UndoMask(Corvane& session, const CvnPlugin& panel, const CFilterParamsMask* before,
                   const CFilterParamsMask* after, Operation operation)
    : m_session(session), m_filterType(panel.GetFilterType()), m_before(CopyOf(before)), m_after(CopyOf(after)),
      m_operation(operation)
{
    const PhotoResource* image = session.GetCurrentResource();
    m_position = image ? image->GetProfile().GetIndex(&panel) : -1;
}

void UndoMask::Apply(const Kernel::CPtr<CFilterParamsMask>& first, const Kernel::CPtr<CFilterParamsMask>& second,
                     bool undoing)
{
    PhotoResource* image = m_session.GetCurrentResource();
    Profile* profile = image ? &image->GetProfile() : nullptr;
    if (!profile || m_position < 0 || m_position >= profile->GetPluginCount()) return;
    CvnPlugin* panel = profile->GetPlugin(m_position);
    if (panel->GetFilterType() != m_filterType) return;
    InUndoScope scope;
    const auto profileMask = [&](const Kernel::CPtr<CFilterParamsMask>& like) {
        return like ? profile->GetMaskByID(like->GetName()) : nullptr;
    };
    switch (m_operation) {
    case Chosen: {
        const Kernel::CPtr<CFilterParamsMask> mask = profileMask(first);
        panel->SetMask(mask, bool(mask));
        break;
    }
    case AddedOrRemoved:
        if (undoing) {
            const Kernel::CPtr<CFilterParamsMask> mask = profileMask(first);
            // The panel leaves the added mask before the profile deletes it.
            panel->SetMask(mask, bool(mask));
            if (const Kernel::CPtr<CFilterParamsMask> added = profileMask(second)) profile->DeleteMask(added);
        } else {
            // The profile gets a fresh copy, so later edits to its mask leave the record's own
            // copy as it was.
            Kernel::CPtr<CFilterParamsMask> mask = first ? new CFilterParamsMask(*first) : new CFilterParamsMask;
            profile->AddMask(mask);
            panel->SetMask(mask, true);
        }
        break;
    case Changed:
        if (const Kernel::CPtr<CFilterParamsMask> mask = profileMask(second); mask && first) {
            // The rename needs the mask's present name, so it precedes the assignment. Undoing a
            // rename from "Sky" to "Cloud" finds "Cloud", renames it to "Sky", then copies the
            // recorded values into that same object.
            if (mask->GetName() != first->GetName()) profile->RenameMask(mask->GetName(), first->GetName());
            *mask = *first;
        }
        break;
    }
}

} // namespace OndixCorvane
