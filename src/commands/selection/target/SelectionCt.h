#pragma once
// CSelectionCt: the command target of the Select menu. Each entry builds one selection command
// and runs it on the active document as one undo step, or shows one of the small option
// dialogs; each update rule reads the active document afresh. An entry whose dialog is not
// installed, or whose tool is not registered, stays disabled.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CSelectionCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 6;

    // Joins the main frame's broadcast ("selectionct", line 108 when it is missing).
    CSelectionCt();

private:
    // --- Whole selection ---
    void OnSelectAll();
    void OnDeselect();
    void OnReselect();
    void OnInvert();
    void OnUpdateDocument(CCmdUI* pCmdUI);
    void OnUpdateSelected(CCmdUI* pCmdUI);
    void OnUpdateReselect(CCmdUI* pCmdUI);

    // --- Modify ---
    void OnModify();
    void OnFeather();
    void OnContract();
    void OnExpand();
    void OnBorder();
    void OnThreshold();
    void OnSmooth();
    void OnGrow();
    void OnSimilar();
    void OnUpdateModify(CCmdUI* pCmdUI);
    void OnUpdateAmount(CCmdUI* pCmdUI);
    void OnUpdateWand(CCmdUI* pCmdUI);

    // --- Sources and stored selections ---
    void OnCreateFromMask();
    void OnCreateFromLayerAlpha();
    void OnLoadSelection();
    void OnStoreSelection();
    void OnUpdateCreateFromMask(CCmdUI* pCmdUI);
    void OnUpdateCreateFromLayerAlpha(CCmdUI* pCmdUI);
    void OnUpdateLoadSelection(CCmdUI* pCmdUI);
    void OnUpdateStoreSelection(CCmdUI* pCmdUI);
    void OnColourRange();
    void OnUpdateColourRange(CCmdUI* pCmdUI);

    // --- Paint to Select and the marquee ---
    void OnPaintToSelect();
    void OnUpdatePaintToSelect(CCmdUI* pCmdUI);
    void OnPaintToSelectOptions();
    void OnUpdatePaintToSelectOptions(CCmdUI* pCmdUI);
    void OnShowMarquee();
    void OnUpdateShowMarquee(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// Files the selection target under its place in the frame's list.
void RegisterSelectionTargets(CommandTargetRegistry& registry);
