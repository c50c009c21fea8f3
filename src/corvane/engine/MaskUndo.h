#pragma once
// UndoMask: a change to the mask of one panel of the current image's profile, recorded with
// copies of the mask before and after: a mask added or removed, a mask changed (outline or
// name), or another of the profile's masks chosen for the panel. As the panel records do, it
// keeps the panel's position and puts nothing back on a panel of another filter type there.
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/UndoStack.h"

namespace OndixCorvane {

class Corvane;

class UndoMask : public UndoBase {
public:
    enum Operation { AddedOrRemoved = 0, Changed = 1, Chosen = 2 };

    // before and after may be null (no mask); the panel is one of the current image's profile.
    UndoMask(Corvane& session, const CvnPlugin& panel, const CFilterParamsMask* before, const CFilterParamsMask* after,
             Operation operation);
    void Undo() override { Apply(m_before, m_after, true); }
    void Redo() override { Apply(m_after, m_before, false); }

private:
    void Apply(const Kernel::CPtr<CFilterParamsMask>& first, const Kernel::CPtr<CFilterParamsMask>& second, bool undoing);

    Corvane& m_session;
    int m_position;
    int m_filterType;
    Kernel::CPtr<CFilterParamsMask> m_before;
    Kernel::CPtr<CFilterParamsMask> m_after;
    Operation m_operation;
};

} // namespace OndixCorvane
