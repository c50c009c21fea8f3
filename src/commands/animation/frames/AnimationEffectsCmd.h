#pragma once
// CAnimationEffectsCmd: runs the animation effects dialog over the frames the user chose and
// takes the records of the changes it made as its own.
#include "src/commands/animation/frames/FrameCmdBase.h"

#include <functional>
#include <vector>

class CAnimationEffectsCmd : public CParamCmd<CAnimationEffectsCmd> {
    DECLARE_SERIAL(CAnimationEffectsCmd)
public:
    // The dialog: the document, the first and last frame indices (both the current frame's
    // when fewer than two are selected, -1 for a selection with gaps) and the list for its
    // records; false on Cancel.
    using Dialog = std::function<bool(CTavrinDoc&, int first, int last, std::vector<Kernel::CPtr<CUndoEvent>>&)>;

    CAnimationEffectsCmd() = default;
    static const CParamSchema<CAnimationEffectsCmd>& Schema();
    std::string GetDescription(int) const override;
    // NothingDone when the active layer is hidden in the current frame (with a message), on
    // Cancel, or without a dialog.
    int Do() override;

    // The program installs the dialog; none (empty) while it is not part of the program.
    static void InstallDialog(Dialog dialog);
    static bool IsDialogInstalled();
};
