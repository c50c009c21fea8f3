#pragma once
// CFrameCt: the command target behind the Animation tab. It turns the tab's buttons, its delay
// and loop boxes and the frame menus into frame commands, decides when each is available, keeps
// the boxes in step with the document and passes the animation's updates to the frames strip.
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <string>

class CAnimationDialog;
class CTavrinDoc;
class CXTPMDIFrameWnd;

class CFrameCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 44;

    // Joins the main frame's broadcast and the Animation tab's ("FrameCt", lines 40 and 41) and
    // makes the tab the program's animation player.
    explicit CFrameCt(CXTPMDIFrameWnd& frame);
    ~CFrameCt() override;

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

    // A box's text as a number: what cannot be read counts as 0; kept in the box's range.
    static int DelayFromText(const std::string& text);
    static int LoopCountFromText(const std::string& text);

private:
    void OnNewFrame();
    void OnDeleteFrame();
    void OnNextFrame();
    void OnPreviousFrame();
    void OnFirstFrame();
    void OnLastFrame();
    void OnPlay();
    void OnStop();
    void OnEffects();
    void OnTween();
    void OnSelectAll();
    void OnReverse();
    void OnFlatten();
    void OnUnify();
    void OnAddLayerToNewFrames();
    void OnCollapse();
    void OnFixedLoop();
    void OnEndlessLoop();
    void OnDelayChanged();
    void OnLoopCountChanged();

    void OnUpdateNewFrame(CCmdUI* pCmdUI);
    void OnUpdateDeleteFrame(CCmdUI* pCmdUI);
    void OnUpdateEffects(CCmdUI* pCmdUI);
    void OnUpdateNextFrame(CCmdUI* pCmdUI);
    void OnUpdatePreviousFrame(CCmdUI* pCmdUI);
    void OnUpdateFirstFrame(CCmdUI* pCmdUI);
    void OnUpdateLastFrame(CCmdUI* pCmdUI);
    void OnUpdatePlay(CCmdUI* pCmdUI);
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnUpdateTween(CCmdUI* pCmdUI);
    void OnUpdateSelectAll(CCmdUI* pCmdUI);
    void OnUpdateReverse(CCmdUI* pCmdUI);
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateUnify(CCmdUI* pCmdUI);
    void OnUpdateAddLayerToNewFrames(CCmdUI* pCmdUI);
    void OnUpdateFixedLoop(CCmdUI* pCmdUI);
    void OnUpdateEndlessLoop(CCmdUI* pCmdUI);
    void OnUpdateDelay(CCmdUI* pCmdUI);
    void OnUpdateLoopCount(CCmdUI* pCmdUI);

    CAnimationDialog* m_tab = nullptr;
    CTavrinDoc* m_lastDocument = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the tab under its pane id and the target under its place.
void RegisterAnimationTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
