#pragma once
// Undo records of the filter stack: one panel's settings, and the whole profile of the
// current image. Records keep the panel's position, not the panel: the stack's panels are
// rebuilt as profiles change, and a record whose position holds no panel of the recorded
// filter type any more puts nothing back.
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/UndoStack.h"

#include <memory>

class CFilterParams;

namespace OndixCorvane {

class Corvane;

class UndoPlugin : public UndoBase {
public:
    // The panel's settings before and after a change (either may be null: the panel was off);
    // the panel is one of the current image's profile.
    UndoPlugin(Corvane& session, const CvnPlugin& panel, std::unique_ptr<CFilterParams> before,
               std::unique_ptr<CFilterParams> after);
    void Undo() override { PutBack(m_before.get()); }
    void Redo() override { PutBack(m_after.get()); }
    // While one fader keeps moving its record only follows the newest settings.
    void SetAfter(std::unique_ptr<CFilterParams> after) { m_after = std::move(after); }
    int GetPosition() const { return m_position; }

private:
    void PutBack(const CFilterParams* params);

    Corvane& m_session;
    int m_position;
    int m_filterType;
    std::unique_ptr<CFilterParams> m_before;
    std::unique_ptr<CFilterParams> m_after;
};

class UndoProfile : public UndoBase {
public:
    // A group's edit (group not -1) selects that group again when it is undone or redone.
    UndoProfile(Corvane& session, const Profile& before, const Profile& after, int group = -1)
        : m_session(session), m_before(before), m_after(after), m_group(group)
    {
    }
    void Undo() override { PutBack(m_before); }
    void Redo() override { PutBack(m_after); }

private:
    void PutBack(const Profile& profile);

    Corvane& m_session;
    Profile m_before;
    Profile m_after;
    int m_group;
};

} // namespace OndixCorvane
