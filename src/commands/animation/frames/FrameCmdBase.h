#pragma once
// What the animation commands share: the document they act on when it is an animation, the
// command kind that keeps its one undo record in a field of its own, and the item a layer
// gets in a new frame.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <memory>

class CFrame;
class CLayer;

namespace AnimationFrames {
// The command's document when it is an animation, else null.
CTavrinDoc* AnimatedDocument(const CCmd& command);
// A visible item at the layer's position, opacity 100, blend mode 0, no effects, mask
// enabled and linked at (0, 0).
void AddPlainItem(CFrame& frame, const CLayer& layer);
// The frame becomes the document's current frame and the selection's only, current frame.
void MakeOnlySelected(CTavrinDoc& document, CFrame* frame);
} // namespace AnimationFrames

// Undo and Redo swap the one record for the inverse it gives back.
template <class Derived>
class COneRecordFrameCmd : public CParamCmd<Derived> {
public:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }

protected:
    void Keep(Kernel::CPtr<CUndoEvent> record) { m_record = std::move(record); }

private:
    void Swap()
    {
        if (m_record) m_record = m_record->Undo();
    }
    Kernel::CPtr<CUndoEvent> m_record;
};

// The parameter dialog of a command class, which the program installs once the dialog is part
// of it: it fills the command's values from the user and answers false on Cancel.
template <class Command>
class CCommandDialog {
public:
    using Editor = std::function<bool(Command&)>;
    static void Install(Editor editor) { Slot() = std::move(editor); }
    static bool IsInstalled() { return bool(Slot()); }
    // False without a dialog.
    static bool Run(Command& command) { return Slot() && Slot()(command); }

private:
    static Editor& Slot()
    {
        static Editor editor;
        return editor;
    }
};
