#pragma once
// CUndoPaintSelectionEdit (type 49): a Smart Selection Brush stroke. Besides the selection it
// holds the changes the stroke made to the brush's stroke lists (its own entry, the pixels it
// took from earlier strokes) and the generation of the brush's session they were made in.
// Undone, it restores the selection and hands the lists' earlier states to the brush, which
// takes them only while its session is still that generation; the inverse record holds the
// later states for the redo.
#include "src/smartselect/PaintSelectionSession.h"
#include "src/undo/records/UndoSelection.h"

#include <vector>

class CUndoPaintSelectionEdit : public CUndoSelectionEdit {
    DECLARE_SERIAL(CUndoPaintSelectionEdit)
public:
    CUndoPaintSelectionEdit() = default;
    explicit CUndoPaintSelectionEdit(CTavrinDoc* document) : CUndoSelectionEdit(document) {}

    void SetGeneration(int generation) { m_tag = generation; }
    void AddChanges(std::vector<StrokeListChange> changes);
    const std::vector<StrokeListChange>& GetChanges() const { return m_changes; }

    Kernel::CPtr<CUndoEvent> Undo() override;
    std::int64_t GetMemorySize() const override;
    // The selection part, schema 10, the count of changes, each as list flag (one byte),
    // index (32 bits) and its two states (trimaps or null). Reading a state of another class,
    // a negative index or a count the archive cannot hold raises the archive error.
    void Serialize(CArchive& ar) override;

private:
    std::vector<StrokeListChange> m_changes;
};
