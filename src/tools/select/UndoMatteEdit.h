#pragma once
// CUndoMatteEdit (type 50): a border refinement or a set-as stroke of the Smart Selection Brush.
// Besides the selection it holds the brush's matte state before the step (the user's marks, the
// matte's cells and their colours and alpha) and the generation of the brush's session. Undone,
// it restores the selection and hands that state to the brush, which takes it only while its
// session is still that generation, giving the state it held to the inverse record.
#include "src/smartselect/MattingEstimate.h"
#include "src/smartselect/Trimap.h"
#include "src/undo/records/UndoSelection.h"

#include <memory>

// The matte state of the brush: the marks and the matte may be null.
struct MatteState {
    std::unique_ptr<Trimap> marks, matte;
    MatteResult result;
};

class CUndoMatteEdit : public CUndoSelectionEdit {
    DECLARE_SERIAL(CUndoMatteEdit)
public:
    CUndoMatteEdit() = default;
    explicit CUndoMatteEdit(CTavrinDoc* document) : CUndoSelectionEdit(document) {}

    void SetGeneration(int generation) { m_tag = generation; }
    // Keeps copies.
    void CaptureState(const Trimap* marks, const Trimap* matte, const MatteResult& result);
    const MatteState& GetState() const { return m_state; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The selection part, schema 10, the marks and the matte (trimaps or null), the count of
    // matte entries and each as alpha and the foreground and background colours. A count other
    // than the matte's label-0 cells, or a state of another class, raises the archive error.
    void Serialize(CArchive& ar) override;

private:
    MatteState m_state;
};
