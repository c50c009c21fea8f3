/*
 * Hands the animation effects work to a dialog installed from outside and turns what comes back
 * into one undoable step. Do checks that the active layer has a visible item in the current frame,
 * works out the frame range and lets the dialog run over the document; the dialog's undo records
 * then become this command's own events. The installed dialog sits in one slot shared by all
 * instances of the command.
 */
#include "src/commands/animation/frames/AnimationEffectsCmd.h"

#include "platform/common/OCMessage.h"
#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CAnimationEffectsCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
CAnimationEffectsCmd::Dialog& EffectsDialog()
{
    static CAnimationEffectsCmd::Dialog dialog;
    return dialog;
}
} // namespace

const CParamSchema<CAnimationEffectsCmd>& CAnimationEffectsCmd::Schema()
{
    static const CParamSchema<CAnimationEffectsCmd> schema(10, {});
    return schema;
}

std::string CAnimationEffectsCmd::GetDescription(int) const
{
    return AnimationCommandStrings::Text(AnimationCommandStrings::IDS_ANIMATION_EFFECT);
}

void CAnimationEffectsCmd::InstallDialog(Dialog dialog) { EffectsDialog() = std::move(dialog); }

bool CAnimationEffectsCmd::IsDialogInstalled() { return bool(EffectsDialog()); }

int CAnimationEffectsCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CFrame* current = document ? document->GetCurrentFrame() : nullptr;
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    if (!current || !layer) return CmdResult::NothingDone;
    const FrameItem* item = current->GetItem(*layer);
    if (!item || !item->m_visible) {
        OCShowMessage(OCMessageKind::Warning, AnimationCommandStrings::Text(AnimationCommandStrings::IDS_EFFECT_LAYER_HIDDEN));
        return CmdResult::NothingDone;
    }
    CFrameSelection& selection = document->GetFrameSelection();
    // With fewer than two frames selected, the current frame's index serves as both ends.
    // Selecting frames 2, 3 and 4 gives 2 and 4; selecting just 2 and 4 leaves a gap and gives -1
    // for both.
    int first = document->GetCurrentFrameIndex();
    int last = first;
    if (selection.GetCount() >= 2) {
        const bool contiguous = selection.IsContiguous();
        first = contiguous ? document->GetFrameIndex(selection.GetFirstFrame()) : -1;
        last = contiguous ? document->GetFrameIndex(selection.GetLastFrame()) : -1;
    }
    std::vector<Kernel::CPtr<CUndoEvent>> records;
    // A false answer drops the records gathered so far, so a dialog that cancels has to leave the
    // document as it found it.
    if (!EffectsDialog() || !EffectsDialog()(*document, first, last, records)) return CmdResult::NothingDone;
    for (const Kernel::CPtr<CUndoEvent>& record : records) AddUndoEvent(record.get());
    document->SetCurrentFrame(document->GetCurrentFrame());
    document->BeginEdit();
    document->SetModifiedAndUpdateAll(Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}
