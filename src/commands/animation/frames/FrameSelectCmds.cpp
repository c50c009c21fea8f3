/*
 * Changes which frames are selected and which one is current, and starts or stops playback.
 * Selecting deals with two things that have to agree, the document's current frame and its frame
 * selection, and then tells the views through a hint; MakeOnlySelected sets both when a single
 * frame is to remain. Playing first runs the command that selects the first frame and then hands
 * the document to the registered player. None of the Do methods here adds an undo record of its
 * own.
 */
#include "src/commands/animation/frames/FrameSelectCmds.h"

#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/HintCodes.h"

#include <algorithm>

IMPLEMENT_SERIAL(CSelectFrameCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CSelectAllFramesCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectFirstFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectLastFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectNextFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSelectPreviousFrameCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPlayAnimationCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CStopAnimationCmd, CCmd, VERSIONABLE_SCHEMA | 10)

using AnimationCommandStrings::Text;

namespace {
IAnimationPlayer* g_animationPlayer = nullptr;

// The document when it is an animation with frames to step through.
CTavrinDoc* SelectableDocument(const CCmd& command)
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(command);
    // At least one frame is required so that the step command's last index is not negative and its
    // target frame exists.
    return document && document->GetFrameCount() > 0 ? document : nullptr;
}
} // namespace

// The pointer is stored as it is and not deleted here, so whoever registers a player has to keep
// it alive until another one or null is set.
void SetAnimationPlayer(IAnimationPlayer* player) { g_animationPlayer = player; }

IAnimationPlayer* GetAnimationPlayer() { return g_animationPlayer; }

// --- Select Frame ---

const CParamSchema<CSelectFrameCmd>& CSelectFrameCmd::Schema()
{
    static const CParamSchema<CSelectFrameCmd> schema(11, {
        ParamField<&CSelectFrameCmd::m_mode>("Mode", 0).Range(0, 3).Since(11),
        ParamField<&CSelectFrameCmd::m_index>("Index", 0),
    });
    return schema;
}

std::string CSelectFrameCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_SELECT_FRAME);
}

int CSelectFrameCmd::Do()
{
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document) return CmdResult::NothingDone;
    CFrame* frame = document->GetFrame(m_index);
    if (!frame) return CmdResult::NothingNeeded;
    // In the modes other than Only, naming the current frame changes nothing, so it cannot be
    // taken out of the selection this way. Only goes on, since it may still have to drop other
    // selected frames.
    if (m_mode != Only && m_index == document->GetCurrentFrameIndex()) return CmdResult::NothingNeeded;
    // Quick mask is left before the selection changes. The helper command runs directly, outside a
    // session, so its document is set by hand before Do.
    if (document->IsQuickMask()) {
        CSetPaintToSelectCmd leave(false);
        leave.SetDocument(document);
        leave.Do();
    }
    document->BeginEdit();
    CFrameSelection& selection = document->GetFrameSelection();
    switch (m_mode) {
    case Add:
        selection.AddFrame(frame, false);
        break;
    case Remove:
        selection.RemoveFrame(frame);
        break;
    case Range:
        SelectRange(*document, frame);
        break;
    default:
        AnimationFrames::MakeOnlySelected(*document, frame);
        break;
    }
    document->UpdateAllViews(nullptr, Hint::CurrentFrameChanged);
    document->EndEdit();
    return CmdResult::Done;
}

void CSelectFrameCmd::SelectRange(CTavrinDoc& document, CFrame* frame)
{
    CFrameSelection& selection = document.GetFrameSelection();
    // Without a current frame the clicked frame is the anchor.
    CFrame* anchor = selection.GetCurrentFrame();
    if (selection.GetCount() == 0 || !anchor) {
        AnimationFrames::MakeOnlySelected(document, frame);
        return;
    }
    if (anchor == frame) return;
    const int from = document.GetFrameIndex(anchor);
    const int to = document.GetFrameIndex(frame);
    // The anchor goes back in first, marked current, and the rest join without taking that over.
    // With the anchor at 5 and frame 2 clicked, the loop runs from 2 to 5 and frame 5 stays
    // current. The loop passes the anchor a second time.
    selection.Clear();
    selection.AddFrame(anchor, true);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) selection.AddFrame(document.GetFrame(i), false);
    document.SetCurrentFrame(anchor);
}

// --- Select All ---

const CParamSchema<CSelectAllFramesCmd>& CSelectAllFramesCmd::Schema()
{
    static const CParamSchema<CSelectAllFramesCmd> schema(10, {});
    return schema;
}

std::string CSelectAllFramesCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_SELECT_ALL_FRAMES);
}

int CSelectAllFramesCmd::Do()
{
    CTavrinDoc* document = SelectableDocument(*this);
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    // Adding with false selects a frame without making it current; frames already selected are
    // passed again.
    for (int i = 0; i < document->GetFrameCount(); ++i) document->GetFrameSelection().AddFrame(document->GetFrame(i), false);
    document->UpdateAllViews(nullptr, Hint::FramesChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- First, last, next, previous ---

std::string CStepFrameCmd::GetDescription(int) const
{
    switch (m_step) {
    case First: return Text(AnimationCommandStrings::IDS_SELECT_FIRST_FRAME);
    case Last: return Text(AnimationCommandStrings::IDS_SELECT_LAST_FRAME);
    case Next: return Text(AnimationCommandStrings::IDS_SELECT_NEXT_FRAME);
    default: return Text(AnimationCommandStrings::IDS_SELECT_PREVIOUS_FRAME);
    }
}

int CStepFrameCmd::Do()
{
    CTavrinDoc* document = SelectableDocument(*this);
    if (!document) return CmdResult::NothingDone;
    const int last = document->GetFrameCount() - 1;
    const int current = document->GetCurrentFrameIndex();
    int target = 0;
    switch (m_step) {
    case First: target = 0; break;
    case Last: target = last; break;
    // Both directions wrap around. With four frames last is 3: Next from 3 gives 0, and Previous
    // from 0 gives 3.
    case Next: target = current + 1 > last ? 0 : current + 1; break;
    case Previous: target = current - 1 < 0 ? last : current - 1; break;
    }
    document->BeginEdit();
    AnimationFrames::MakeOnlySelected(*document, document->GetFrame(target));
    document->UpdateAllViews(nullptr, Hint::CurrentFrameChanged);
    document->EndEdit();
    return CmdResult::Done;
}

// --- Play, Stop ---

std::string CPlayAnimationCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_PLAY_ANIMATION);
}

int CPlayAnimationCmd::Do()
{
    CTavrinDoc* document = SelectableDocument(*this);
    if (!document) return CmdResult::NothingDone;
    // Playback starts from the first frame, and this also drops the rest of the selection. Without
    // a player the command still answers Done, with that frame selected.
    CSelectFirstFrameCmd first;
    first.SetDocument(document);
    first.Do();
    if (IAnimationPlayer* player = GetAnimationPlayer()) player->StartPlaying(*document);
    return CmdResult::Done;
}

std::string CStopAnimationCmd::GetDescription(int) const
{
    return Text(AnimationCommandStrings::IDS_STOP_ANIMATION);
}

int CStopAnimationCmd::Do()
{
    // Unlike playing, stopping does not ask for frames, so the playing flag is cleared even on an
    // animation that has none.
    CTavrinDoc* document = AnimationFrames::AnimatedDocument(*this);
    if (!document) return CmdResult::NothingDone;
    document->SetAnimationPlaying(false);
    if (IAnimationPlayer* player = GetAnimationPlayer()) player->StopPlaying();
    return CmdResult::Done;
}
