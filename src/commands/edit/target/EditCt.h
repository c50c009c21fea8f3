#pragma once
// CEditCt: the command target of the Edit menu. Undo and Redo act on the active document's
// command stack and name the step they would undo or redo; Clear first lets the current tool
// handle the Delete key; Cut is a copy followed by a clear; the paste entries take what the
// clipboard offers. Entries whose dialogs do not exist yet have no handler and stay disabled.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <functional>
#include <string>

class CTavrinDoc;

class CEditCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 22;

    // Joins the main frame's broadcast ("editct", line 81 when it is missing).
    CEditCt();

    // "&Undo" or "&Redo", a space and the step's description with its ampersands doubled, then
    // the shortcut text.
    static std::string StepText(UINT verbId, const std::string& description, UINT shortcutId);

    // Runs the Guides dialog for a document; installed by the dialogs (Guides is greyed
    // without it).
    static std::function<void(CTavrinDoc&)>& GuidesDialog();

private:
    void OnFill();
    void OnUpdateFill(CCmdUI* pCmdUI);
    void OnOutline();
    void OnUpdateOutline(CCmdUI* pCmdUI);
    void OnGuides();
    void OnUpdateGuides(CCmdUI* pCmdUI);
    // Cutout Studio on the active raster layer of an 8-bit document.
    void OnExtract();
    void OnUpdateExtract(CCmdUI* pCmdUI);
    void OnCreatePattern();
    void OnUpdateCreatePattern(CCmdUI* pCmdUI);
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnUpdateRedo(CCmdUI* pCmdUI);
    void OnClear();
    void OnUpdateClear(CCmdUI* pCmdUI);
    void OnCopy();
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnCopyMerged();
    void OnUpdateCopyMerged(CCmdUI* pCmdUI);
    void OnCut();
    void OnUpdateCut(CCmdUI* pCmdUI);
    void OnPasteAsNewImage();
    void OnUpdatePasteAsNewImage(CCmdUI* pCmdUI);
    void OnPasteAsNewLayer();
    void OnUpdatePasteAsNewLayer(CCmdUI* pCmdUI);
    void OnPasteIntoSelection();
    void OnUpdatePasteIntoSelection(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// Files the edit target under its place in the frame's list.
void RegisterEditTargets(CommandTargetRegistry& registry);
