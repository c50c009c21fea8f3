#pragma once
// The session's own undo: records of crop, spot and red-eye states, and a stack of undo and redo
// lists. A tool mode collects its edits on a stack of its own (Corvane::StartToolUndo).
#include "src/corvane/engine/Crop.h"
#include "src/corvane/engine/RedEyeModel.h"
#include "src/corvane/engine/SpotModel.h"

#include <memory>
#include <vector>

namespace OndixCorvane {

class Corvane;

class UndoBase {
public:
    virtual ~UndoBase() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // True while a record puts a state back, so that the change it makes records nothing.
    static bool IsInUndo() { return s_bInUndo; }

protected:
    // Marks the record's putting back for its lifetime.
    class InUndoScope {
    public:
        InUndoScope() : m_previous(s_bInUndo) { s_bInUndo = true; }
        ~InUndoScope() { s_bInUndo = m_previous; }
        InUndoScope(const InUndoScope&) = delete;
        InUndoScope& operator=(const InUndoScope&) = delete;

    private:
        bool m_previous;
    };

private:
    static inline bool s_bInUndo = false;
};

class UndoStack {
public:
    // Clears the redo list, then appends.
    void AddUndo(std::unique_ptr<UndoBase> record);
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    const std::vector<std::unique_ptr<UndoBase>>& GetUndoList() const { return m_undo; }

private:
    std::vector<std::unique_ptr<UndoBase>> m_undo;
    std::vector<std::unique_ptr<UndoBase>> m_redo;
};

// Gives the session's current image a state an undo record kept.
void ApplyState(Corvane& session, const Crop& crop);
void ApplyState(Corvane& session, const Spot& spot);
void ApplyState(Corvane& session, const RedEyeReduction& redEye);

// A state of the current image before and after an edit: undo gives the session the one
// before, redo the one after.
template <class State>
class UndoState : public UndoBase {
public:
    UndoState(Corvane& session, const State& before, const State& after) : m_session(session), m_before(before), m_after(after) {}
    void Undo() override
    {
        InUndoScope scope;
        ApplyState(m_session, m_before);
    }
    void Redo() override
    {
        InUndoScope scope;
        ApplyState(m_session, m_after);
    }

private:
    Corvane& m_session;
    State m_before;
    State m_after;
};

using UndoCrop = UndoState<Crop>;
using UndoSpot = UndoState<Spot>;
using UndoRedEye = UndoState<RedEyeReduction>;

} // namespace OndixCorvane
