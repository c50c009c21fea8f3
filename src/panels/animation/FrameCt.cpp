/*
 * Links the animation user interface to the document's frames. A command id arrives through the
 * message map, its handler builds a frame command, and RunFrameCommand hands that to the active
 * document; Play and Stop are carried out directly instead. The update handlers take a fresh
 * FrameState each time and set availability, check marks and box texts from it. Document hints
 * take the other way, through OnUpdate to the frames strip. The tab pointer may be null, so code
 * that uses it tests it first.
 */
#include "src/panels/animation/FrameCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dock/DockFarm.h"
#include "src/commands/animation/AnimationCommandIds.h"
#include "src/commands/animation/frames/AnimationEffectsCmd.h"
#include "src/commands/animation/frames/FrameContentCmds.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/animation/frames/FrameSelectCmds.h"
#include "src/commands/animation/frames/TweenFramesCmd.h"
#include "src/commands/base/CmdRunner.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/document/hints/HintCodes.h"
#include "src/panels/animation/AnimationDialog.h"
#include "src/panels/animation/FramesListCtrl.h"
#include "src/settings/Preferences.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/StudioPaneHooks.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// Each ID_FRAME command is paired with an update handler except ID_FRAME_COLLAPSE. The two boxes
// report through EN_CHANGE, so their handlers run on text changes and not on a final confirmation.
BEGIN_MESSAGE_MAP(CFrameCt, CBaseCt)
    ON_COMMAND(ID_FRAME_NEW, &CFrameCt::OnNewFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_NEW, &CFrameCt::OnUpdateNewFrame)
    ON_COMMAND(ID_FRAME_DELETE, &CFrameCt::OnDeleteFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_DELETE, &CFrameCt::OnUpdateDeleteFrame)
    ON_COMMAND(ID_FRAME_EFFECTS, &CFrameCt::OnEffects)
    ON_UPDATE_COMMAND_UI(ID_FRAME_EFFECTS, &CFrameCt::OnUpdateEffects)
    ON_COMMAND(ID_FRAME_NEXT, &CFrameCt::OnNextFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_NEXT, &CFrameCt::OnUpdateNextFrame)
    ON_COMMAND(ID_FRAME_PREVIOUS, &CFrameCt::OnPreviousFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_PREVIOUS, &CFrameCt::OnUpdatePreviousFrame)
    ON_COMMAND(ID_FRAME_FIRST, &CFrameCt::OnFirstFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_FIRST, &CFrameCt::OnUpdateFirstFrame)
    ON_COMMAND(ID_FRAME_LAST, &CFrameCt::OnLastFrame)
    ON_UPDATE_COMMAND_UI(ID_FRAME_LAST, &CFrameCt::OnUpdateLastFrame)
    ON_COMMAND(ID_FRAME_PLAY, &CFrameCt::OnPlay)
    ON_UPDATE_COMMAND_UI(ID_FRAME_PLAY, &CFrameCt::OnUpdatePlay)
    ON_COMMAND(ID_FRAME_STOP, &CFrameCt::OnStop)
    ON_UPDATE_COMMAND_UI(ID_FRAME_STOP, &CFrameCt::OnUpdateStop)
    ON_COMMAND(ID_FRAME_TWEEN, &CFrameCt::OnTween)
    ON_UPDATE_COMMAND_UI(ID_FRAME_TWEEN, &CFrameCt::OnUpdateTween)
    ON_COMMAND(ID_FRAME_SELECT_ALL, &CFrameCt::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_FRAME_SELECT_ALL, &CFrameCt::OnUpdateSelectAll)
    ON_COMMAND(ID_FRAME_REVERSE, &CFrameCt::OnReverse)
    ON_UPDATE_COMMAND_UI(ID_FRAME_REVERSE, &CFrameCt::OnUpdateReverse)
    ON_COMMAND(ID_FRAME_FLATTEN, &CFrameCt::OnFlatten)
    ON_UPDATE_COMMAND_UI(ID_FRAME_FLATTEN, &CFrameCt::OnUpdateAlways)
    ON_COMMAND(ID_FRAME_UNIFY_LAYER, &CFrameCt::OnUnify)
    ON_UPDATE_COMMAND_UI(ID_FRAME_UNIFY_LAYER, &CFrameCt::OnUpdateUnify)
    ON_COMMAND(ID_FRAME_ADD_LAYER_TO_NEW, &CFrameCt::OnAddLayerToNewFrames)
    ON_UPDATE_COMMAND_UI(ID_FRAME_ADD_LAYER_TO_NEW, &CFrameCt::OnUpdateAddLayerToNewFrames)
    ON_COMMAND(ID_FRAME_FIXED_LOOP, &CFrameCt::OnFixedLoop)
    ON_UPDATE_COMMAND_UI(ID_FRAME_FIXED_LOOP, &CFrameCt::OnUpdateFixedLoop)
    ON_COMMAND(ID_FRAME_ENDLESS_LOOP, &CFrameCt::OnEndlessLoop)
    ON_UPDATE_COMMAND_UI(ID_FRAME_ENDLESS_LOOP, &CFrameCt::OnUpdateEndlessLoop)
    ON_COMMAND(ID_FRAME_COLLAPSE, &CFrameCt::OnCollapse)
    ON_CONTROL(EN_CHANGE, IDC_FRAME_DELAY, &CFrameCt::OnDelayChanged)
    ON_UPDATE_COMMAND_UI(IDC_FRAME_DELAY, &CFrameCt::OnUpdateDelay)
    ON_CONTROL(EN_CHANGE, IDC_FRAME_LOOP_COUNT, &CFrameCt::OnLoopCountChanged)
    ON_UPDATE_COMMAND_UI(IDC_FRAME_LOOP_COUNT, &CFrameCt::OnUpdateLoopCount)
END_MESSAGE_MAP()

namespace {
// What the update handlers ask of the active document.
struct FrameState {
    // Null without an active document, but set for a document that is not animated; the fields
    // below then keep their defaults.
    CTavrinDoc* document = nullptr;
    bool animation = false;
    bool playing = false;
    int frames = 0;
    // Stays -1 without an animation, so IsFirst is false then.
    int current = -1;

    FrameState() : document(GetActiveDocument())
    {
        // Stops before the frame queries, so the counts below are read from animated documents
        // only.
        if (!document || !document->IsAnimated()) return;
        animation = true;
        playing = document->IsAnimationPlaying();
        frames = document->GetFrameCount();
        current = document->GetCurrentFrameIndex();
    }
    // True only with a document present, so a handler that has tested it may use the document
    // pointer.
    bool Editable() const { return animation && !playing; }
    bool IsFirst() const { return current == 0; }
    // Without an animation this is true, as -1 equals 0 - 1; callers test Editable first and do
    // not rely on it alone.
    bool IsLast() const { return current == frames - 1; }
};

// Takes a command made with new and passes it on in a Kernel::CPtr, so the caller must not use or
// delete it afterwards. The commands started with interactive true are Effects, Tween, Flatten and
// Unify.
void RunFrameCommand(CCmd* command, bool interactive = false)
{
    command->SetInteractive(interactive);
    RunOnActiveDocument(Kernel::CPtr<CCmd>(command));
}

// Play and Stop run outside any session: neither undo nor macros see them.
void CallDirectly(CCmd&& command)
{
    // The command is a temporary that lives until this call returns, and no document is set on it
    // here.
    command.Do();
}

int NumberFromText(const std::string& text, int low, int high)
{
    // Reads the leading number, so "12ms" gives 12 and "abc" gives 0. The range is applied while
    // the value is still a long long; narrowing to int first could turn a huge entry into an
    // unrelated small number.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, low, high));
}
} // namespace

// The main frame registration does not depend on the tab; the tab's registration also yields the
// tab itself.
CFrameCt::CFrameCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("FrameCt", 40);
    // Null when no tab comes back or it is of another class; the target then still serves the
    // commands, without a strip to update or boxes to read.
    m_tab = dynamic_cast<CAnimationDialog*>(RegisterWithStudioTab(frame, CAnimationDialog::kPaneId, "FrameCt", 41));
    if (m_tab) SetAnimationPlayer(m_tab);
}

CFrameCt::~CFrameCt()
{
    // The player is cleared only while it is still this tab, so one set by someone else in the
    // meantime stays in place.
    if (m_tab && GetAnimationPlayer() == m_tab) SetAnimationPlayer(nullptr);
}

void RegisterAnimationTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    // Both entries store factories: neither the tab nor the target is built here, but when its
    // lambda is called.
    tabs.Add(CAnimationDialog::kPaneId, [] { return std::make_unique<CAnimationDialog>(); });
    targets.Add(CFrameCt::kFramePosition, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CFrameCt>(frame); });
}

int CFrameCt::DelayFromText(const std::string& text)
{
    // An empty box gives 0, the lowest delay, and "-5" is raised to 0 as well.
    return NumberFromText(text, 0, CSetFrameDelayCmd::kMaxDelay);
}

int CFrameCt::LoopCountFromText(const std::string& text)
{
    // The range starts at 1, so an empty box or "0" means one loop.
    return NumberFromText(text, 1, CSetLoopCountCmd::kMaxCount);
}

// Filters the document's hints before the strip sees them. The base class gets each hint first,
// whatever the tests below decide.
void CFrameCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    // Hints that arrive while the current tool is tracking are dropped here, not queued; the strip
    // catches up with a later hint.
    if (tool && tool->IsTracking()) return;
    CTavrinDoc* document = GetActiveDocument();
    // Going back to the document last passed on changes nothing in the strip, so its entries and
    // thumbnails are kept.
    if (lHint == Hint::ViewActivated && document == m_lastDocument) return;
    // Leaves m_lastDocument alone as well, so visiting a still image and returning to the same
    // animation does not count as a change.
    if (!document || !document->IsAnimated()) return;
    m_lastDocument = document;
    if (m_tab) m_tab->GetStrip().OnDocumentUpdate(document, int(lHint), pHint);
}

// --- Commands ---

void CFrameCt::OnNewFrame() { RunFrameCommand(new CDuplicateFrameCmd(GetPreferences().GetAddLayerToEachNewFrame())); }
void CFrameCt::OnDeleteFrame() { RunFrameCommand(new CDeleteFrameCmd); }
void CFrameCt::OnNextFrame() { RunFrameCommand(new CSelectNextFrameCmd); }
void CFrameCt::OnPreviousFrame() { RunFrameCommand(new CSelectPreviousFrameCmd); }
void CFrameCt::OnFirstFrame() { RunFrameCommand(new CSelectFirstFrameCmd); }
void CFrameCt::OnLastFrame() { RunFrameCommand(new CSelectLastFrameCmd); }
// Interactive, as are Tween, Flatten and Unify below, in contrast to the plain selection and list
// commands.
void CFrameCt::OnEffects() { RunFrameCommand(new CAnimationEffectsCmd, true); }
void CFrameCt::OnTween() { RunFrameCommand(new CTweenFramesCmd, true); }
void CFrameCt::OnSelectAll() { RunFrameCommand(new CSelectAllFramesCmd); }
void CFrameCt::OnReverse() { RunFrameCommand(new CReverseFramesCmd); }
void CFrameCt::OnFlatten() { RunFrameCommand(new CFlattenFramesCmd, true); }
void CFrameCt::OnUnify() { RunFrameCommand(new CUnifyLayerAcrossFramesCmd, true); }

void CFrameCt::OnPlay()
{
    // The document is tested here because the direct call does not pass through
    // RunOnActiveDocument.
    if (GetActiveDocument()) CallDirectly(CPlayAnimationCmd());
}

void CFrameCt::OnStop()
{
    if (GetActiveDocument()) CallDirectly(CStopAnimationCmd());
}

void CFrameCt::OnAddLayerToNewFrames()
{
    // A preference and not a document change, so no command is run; OnNewFrame reads it each time
    // it makes a frame.
    CPreferences& preferences = GetPreferences();
    preferences.SetAddLayerToEachNewFrame(!preferences.GetAddLayerToEachNewFrame());
}

// The bottom docking field collapses, or a collapsed one takes its height back.
void CFrameCt::OnCollapse()
{
    // The hook may be unset, in which case the command does nothing.
    if (const auto& toggle = GetStudioPaneHooks().toggleField) toggle(OUI::Dock::kFieldBottom);
}

void CFrameCt::OnFixedLoop()
{
    // Passes the count the document already holds, where OnEndlessLoop passes kForever.
    if (CTavrinDoc* document = GetActiveDocument()) RunFrameCommand(new CSetLoopCountCmd(document->GetLoopCount()));
}

void CFrameCt::OnEndlessLoop() { RunFrameCommand(new CSetLoopCountCmd(CSetLoopCountCmd::kForever)); }

// Compares the box with the current frame before acting, so a text written by OnUpdateDelay, which
// equals the frame's delay, starts no command.
void CFrameCt::OnDelayChanged()
{
    CTavrinDoc* document = GetActiveDocument();
    const CFrame* current = document ? document->GetCurrentFrame() : nullptr;
    // Without the tab there is no box to read, and without a current frame no delay to compare
    // with.
    if (!m_tab || !current) return;
    const int delay = DelayFromText(m_tab->GetDelayBox().GetWindowText());
    if (delay == int(current->GetDelay())) return;
    RunFrameCommand(new CSetFrameDelayCmd(delay));
}

void CFrameCt::OnLoopCountChanged()
{
    CTavrinDoc* document = GetActiveDocument();
    if (!m_tab || !document) return;
    const int count = LoopCountFromText(m_tab->GetLoopBox().GetWindowText());
    // Same guard as for the delay: the count written by OnUpdateLoopCount comes back equal and is
    // ignored.
    if (count == document->GetLoopCount()) return;
    RunFrameCommand(new CSetLoopCountCmd(count));
}

// --- Updates ---

void CFrameCt::OnUpdateNewFrame(CCmdUI* pCmdUI) { pCmdUI->Enable(FrameState().Editable()); }

void CFrameCt::OnUpdateDeleteFrame(CCmdUI* pCmdUI)
{
    const FrameState state;
    // The last remaining frame cannot be deleted.
    pCmdUI->Enable(state.Editable() && state.frames > 1);
}

// Available once the animation effects dialog is part of the program, for a layer of pixels.
void CFrameCt::OnUpdateEffects(CCmdUI* pCmdUI)
{
    const FrameState state;
    const CLayer* layer = state.document ? state.document->GetActiveLayer() : nullptr;
    // The layer test precedes GetBitmap because there may be no active layer.
    pCmdUI->Enable(state.Editable() && layer && layer->GetBitmap() && CAnimationEffectsCmd::IsDialogInstalled());
}

void CFrameCt::OnUpdateNextFrame(CCmdUI* pCmdUI)
{
    const FrameState state;
    // At the last frame the button goes dead instead of wrapping round, unlike playback, which
    // carries on past the last frame.
    pCmdUI->Enable(state.Editable() && state.frames > 1 && !state.IsLast());
}

void CFrameCt::OnUpdatePreviousFrame(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.Editable() && state.frames > 1 && !state.IsFirst());
}

void CFrameCt::OnUpdateFirstFrame(CCmdUI* pCmdUI)
{
    const FrameState state;
    // No frame count test is needed: a single frame is both first and last, which turns off this
    // command and Last Frame alike.
    pCmdUI->Enable(state.Editable() && !state.IsFirst());
}

void CFrameCt::OnUpdateLastFrame(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.Editable() && !state.IsLast());
}

void CFrameCt::OnUpdatePlay(CCmdUI* pCmdUI)
{
    const FrameState state;
    // Needs at least two frames, and is off during playback, when Stop takes over.
    pCmdUI->Enable(state.Editable() && state.frames > 1);
}

void CFrameCt::OnUpdateStop(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.animation && state.playing);
}

// Tween asks for its values: available once the tween dialog is part of the program.
void CFrameCt::OnUpdateTween(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.animation && state.frames > 1 && CTweenFramesCmd::Dialog::IsInstalled());
}

void CFrameCt::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.Editable() && state.frames > 1);
}

void CFrameCt::OnUpdateReverse(CCmdUI* pCmdUI)
{
    const FrameState state;
    // Counts selected frames, not the frames of the animation: with ten frames and one selected
    // there is nothing to reverse. Editable comes first because it guarantees the document
    // pointer.
    pCmdUI->Enable(state.Editable() && state.document->GetFrameSelection().GetCount() > 1);
}

// Leaves the item untouched, so no document state is consulted for Flatten.
void CFrameCt::OnUpdateAlways(CCmdUI*) {}

// Depends on the dialog being installed and not on the document's state.
void CFrameCt::OnUpdateUnify(CCmdUI* pCmdUI) { pCmdUI->Enable(CUnifyLayerAcrossFramesCmd::Dialog::IsInstalled()); }

void CFrameCt::OnUpdateAddLayerToNewFrames(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FrameState().animation);
    // The mark shows the preference, so it is right even while the entry is disabled for lack of
    // an animation.
    pCmdUI->SetCheck(GetPreferences().GetAddLayerToEachNewFrame() ? 1 : 0);
}

void CFrameCt::OnUpdateFixedLoop(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.animation);
    // This mark and the one of Endless Loop are opposites within an animation; without one, both
    // are off.
    pCmdUI->SetCheck(state.animation && !state.document->IsLoopForever() ? 1 : 0);
}

void CFrameCt::OnUpdateEndlessLoop(CCmdUI* pCmdUI)
{
    const FrameState state;
    pCmdUI->Enable(state.animation);
    pCmdUI->SetCheck(state.animation && state.document->IsLoopForever() ? 1 : 0);
}

void CFrameCt::OnUpdateDelay(CCmdUI* pCmdUI)
{
    const FrameState state;
    // Locked during playback, when the current frame, and with it the delay shown, keeps changing.
    pCmdUI->Enable(state.document && !state.playing);
    // Without an animation or a current frame the box keeps the text it has.
    if (const CFrame* frame = state.animation ? state.document->GetCurrentFrame() : nullptr)
        pCmdUI->SetText(std::to_string(int(frame->GetDelay())).c_str());
}

void CFrameCt::OnUpdateLoopCount(CCmdUI* pCmdUI)
{
    const FrameState state;
    // An endless loop has no use for a count, so the box is locked then; playback does not lock
    // it.
    pCmdUI->Enable(state.document && !(state.animation && state.document->IsLoopForever()));
    if (state.animation) pCmdUI->SetText(std::to_string(state.document->GetLoopCount()).c_str());
}
