#pragma once
// CImageCt: the command target of the Image, Adjust and Effects menus. Each adjustment and
// effect entry starts its filter through the effect command, which opens the filter's editor;
// Last Effect applies the last filter again without one. Every handler works on the active
// document and runs its command as one undo step. Entries whose editors or commands do not
// exist yet stay disabled.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <memory>

class CFilterParams;

class CImageCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 1;

    // Joins the main frame's broadcast ("ImageCT", line 431 when it is missing).
    CImageCt();

    // Runs the filter on the active document's edit target through its editor; without a
    // document the parameters are dropped.
    static void ApplyEffectFilter(std::unique_ptr<CFilterParams> params);

    // The starting angle Rotate Custom proposes for a line measured at the angle (hundredths of
    // a degree, 0 to 35999, anticlockwise from the x axis on screen): the smallest turn either
    // way that makes the line horizontal or vertical.
    static int FoldMeasuredAngle(int angle);
    // Whether photo-workspace sessions can run (a workspace is installed).
    static bool HasPhotoWorkspace();

    // The adjustment and effect entries answer through their table, beside the message map.
    bool OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    // --- Flip and rotate ---
    void OnFlipImageHorizontal();
    void OnFlipImageVertical();
    void OnFlipLayersHorizontal();
    void OnFlipLayersVertical();
    void OnFlipSelectionHorizontal();
    void OnFlipSelectionVertical();
    void OnFlipPathHorizontal();
    void OnFlipPathVertical();
    void OnRotateSelection(UINT commandId);
    void OnRotateImage(UINT commandId);
    void OnRotateLayers(UINT commandId);
    void OnRotateCustom();
    void OnUpdateNotPlaying(CCmdUI* pCmdUI);
    void OnUpdateLayers(CCmdUI* pCmdUI);
    void OnUpdateSelection(CCmdUI* pCmdUI);
    void OnUpdatePath(CCmdUI* pCmdUI);
    void OnUpdateRotateCustom(CCmdUI* pCmdUI);

    // --- Image size, canvas size, crop ---
    void OnImageSize();
    void OnUpdateImageSize(CCmdUI* pCmdUI);
    void OnCanvasSize();
    void OnUpdateCanvasSize(CCmdUI* pCmdUI);
    void OnCrop();
    void OnUpdateCrop(CCmdUI* pCmdUI);
    void OnRevealAll();
    void OnUpdateRevealAll(CCmdUI* pCmdUI);

    // --- Colour ---
    void OnColourMode(UINT commandId);
    void OnUpdateColourMode(CCmdUI* pCmdUI);
    void OnAutoLevels();
    void OnAutoContrast();

    // --- Duplicate ---
    void OnCalculations();
    void OnUpdateCalculations(CCmdUI* pCmdUI);
    void OnDuplicate();
    void OnUpdateDuplicate(CCmdUI* pCmdUI);

    // --- Adjustments and effects ---
    void OnLaunchEffect(UINT commandId);
    void OnUpdateFilterCommand(CCmdUI* pCmdUI);
    void OnUpdateRemoveMatte(CCmdUI* pCmdUI);
    void OnLastEffect();
    void OnUpdateLastEffect(CCmdUI* pCmdUI);

    // --- Photo-workspace sessions (CorvaneSessions.cpp) ---
    void OnQuenvel();
    void OnUpdateQuenvel(CCmdUI* pCmdUI);
    void OnFilterGallery();
    void OnUpdateFilterGallery(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// Files the image target under its place in the frame's list.
void RegisterImageTargets(CommandTargetRegistry& registry);
