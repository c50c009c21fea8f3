#pragma once
// CLayerCt: the command target of the Layers menu. Each entry builds one layer command and
// runs it on the active document as one undo step; each update rule reads the active document
// afresh. Entries whose commands or dialogs do not exist yet have no handler and stay
// disabled. The Layers tab's controls reach it through the tab's broadcast, and it keeps the
// tab's tree and opacity edit in step with the active document.
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

class CLayer;
class CTavrinDoc;
class CXTPMDIFrameWnd;
class ILayersTab;

class CLayerCt : public CBaseCt {
public:
    // The target's place in the main frame's list of command targets (counted from 0).
    static constexpr int kFramePosition = 3;

    // Joins the main frame's broadcast ("layerct", line 356 when it is missing) and the Layers
    // tab's (line 357).
    explicit CLayerCt(CXTPMDIFrameWnd& frame);

    // Passes every update to the Layers tab and loads its opacity edit.
    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;

private:
    // --- Arrange ---
    void OnBringToTop();
    void OnSendToBottom();
    void OnMoveUp();
    void OnMoveDown();
    void OnUpdateBringToTop(CCmdUI* pCmdUI);
    void OnUpdateSendToBottom(CCmdUI* pCmdUI);
    void OnUpdateMoveUp(CCmdUI* pCmdUI);

    // --- New layers and deletion ---
    void OnDuplicate();
    void OnEditFill();
    void OnEditAdjustmentLayer();
    void OnUpdateDuplicate(CCmdUI* pCmdUI);
    void OnDelete();
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnDeleteHidden();
    void OnUpdateDeleteHidden(CCmdUI* pCmdUI);
    void OnLayerFromSelectionCopy();
    void OnLayerFromSelectionCut();
    void OnUpdateLayerFromSelection(CCmdUI* pCmdUI);

    // --- Layer kinds ---
    void OnLayerToBackground();
    void OnUpdateLayerToBackground(CCmdUI* pCmdUI);
    void OnConvertToFilterLayer();
    void OnUpdateConvertToFilterLayer(CCmdUI* pCmdUI);

    // --- Masks and effects ---
    void OnRevealAll();
    void OnHideAll();
    void OnRevealSelection();
    void OnHideSelection();
    void OnUpdateAddMask(CCmdUI* pCmdUI);
    void OnUpdateAddMaskFromSelection(CCmdUI* pCmdUI);
    void OnDeleteMask();
    void OnEditMask();
    void OnUpdateDeleteMask(CCmdUI* pCmdUI);
    void OnUpdateEditMask(CCmdUI* pCmdUI);
    void OnAddMaskButton();
    void OnAddDepthMap();
    void OnUpdateAddDepthMap(CCmdUI* pCmdUI);
    void OnViewMask();
    void OnUpdateViewMask(CCmdUI* pCmdUI);
    void OnDisableMask();
    void OnUpdateDisableMask(CCmdUI* pCmdUI);
    void OnLayerProperties();
    void OnUpdateLayerProperties(CCmdUI* pCmdUI);
    void OnLayerEffects();
    void OnUpdateLayerEffects(CCmdUI* pCmdUI);
    void OnHideEffects();
    void OnUpdateHideEffects(CCmdUI* pCmdUI);

    // --- New layers, groups, kinds, merging, arranging and effects (LayerCtEdit.cpp) ---
    // The New Adjustment Layer entries: one handler and one rule per id.
    template <UINT id>
    void OnNewAdjustmentLayer() { NewAdjustmentLayer(id); }
    template <UINT id>
    void OnUpdateNewAdjustmentLayer(CCmdUI* pCmdUI) { UpdateNewAdjustmentLayer(id, pCmdUI); }
    static void NewAdjustmentLayer(UINT id);
    static void UpdateNewAdjustmentLayer(UINT id, CCmdUI* pCmdUI);
    void OnNewLayer();
    void OnUpdateNewLayer(CCmdUI* pCmdUI);
    void OnNewGroup();
    void OnNewGroupFromSelected();
    void OnGroupLayers();
    void OnUpdateNewGroup(CCmdUI* pCmdUI);
    void OnUpdateNewGroupFromSelected(CCmdUI* pCmdUI);
    void OnPromote();
    void OnUpdatePromote(CCmdUI* pCmdUI);
    void OnRasterize();
    void OnUpdateRasterize(CCmdUI* pCmdUI);
    void OnMergeMask();
    void OnUpdateMergeMask(CCmdUI* pCmdUI);
    void OnMergeDown();
    void OnUpdateMergeDown(CCmdUI* pCmdUI);
    void OnMergeVisible();
    void OnUpdateMergeVisible(CCmdUI* pCmdUI);
    void OnMergeSelected();
    void OnUpdateMergeSelected(CCmdUI* pCmdUI);
    void OnMergeGroup();
    void OnUpdateMergeGroup(CCmdUI* pCmdUI);
    void OnMergeAll();
    void OnUpdateMergeAll(CCmdUI* pCmdUI);

    void OnAlign(UINT id);
    void OnUpdateAlign(CCmdUI* pCmdUI);
    void OnDistribute(UINT id);
    void OnUpdateDistribute(CCmdUI* pCmdUI);
    void OnAddFilterGroup();
    void OnUpdateAddFilterGroup(CCmdUI* pCmdUI);
    void OnClearEffects();
    void OnUpdateClearEffects(CCmdUI* pCmdUI);
    void OnDeselectLayers();
    void OnUpdateDeselectLayers(CCmdUI* pCmdUI);
    void OnVectorMaskRevealAll();
    void OnVectorMaskHideAll();
    void OnUpdateAddVectorMask(CCmdUI* pCmdUI);
    void OnVectorMaskFromPath();
    void OnUpdateVectorMaskFromPath(CCmdUI* pCmdUI);
    void OnVectorMaskDelete();
    void OnVectorMaskRasterize();
    void OnUpdateVectorMaskCommand(CCmdUI* pCmdUI);
    void OnVectorMaskEnable();
    void OnUpdateVectorMaskEnable(CCmdUI* pCmdUI);
    void OnVectorMaskLink();
    void OnUpdateVectorMaskLink(CCmdUI* pCmdUI);

    // --- Layers tab ---
    void OnOpacityChanged();
    void OnSmallThumbnails();
    void OnLargeThumbnails();
    void OnUpdateSmallThumbnails(CCmdUI* pCmdUI);
    void OnUpdateLargeThumbnails(CCmdUI* pCmdUI);
    void SetRowHeight(int height);

    // --- Links, locks, copied effects (LayerCtLinks.cpp) ---
    void OnLinkLayers();
    void OnUnlinkLayers();
    void OnUpdateLinkLayers(CCmdUI* pCmdUI);
    void OnUpdateUnlinkLayers(CCmdUI* pCmdUI);
    void OnLinkMask();
    void OnUpdateLinkMask(CCmdUI* pCmdUI);
    void OnLock(UINT id);
    void OnUpdateLock(CCmdUI* pCmdUI);
    void OnCopyEffects();
    void OnUpdateCopyEffects(CCmdUI* pCmdUI);
    void OnPasteEffects();
    void OnUpdatePasteEffects(CCmdUI* pCmdUI);

    // --- Selecting layers (LayerCtSelect.cpp) ---
    void OnSelectAllLayers();
    void OnUpdateSelectAllLayers(CCmdUI* pCmdUI);
    void OnSelectLinkedLayers();
    void OnUpdateSelectLinkedLayers(CCmdUI* pCmdUI);
    void OnSelectLayerAbove();
    void OnUpdateSelectLayerAbove(CCmdUI* pCmdUI);
    void OnSelectLayerBelow();
    void OnUpdateSelectLayerBelow(CCmdUI* pCmdUI);
    void OnSelectTopLayer();
    void OnSelectBottomLayer();
    void OnUpdateSelectTopOrBottom(CCmdUI* pCmdUI);

    // --- Visibility and ungrouping (LayerCtVisibility.cpp) ---
    void OnHideLayers();
    void OnUpdateHideLayers(CCmdUI* pCmdUI);
    void OnClipToLayerBelow();
    void OnUpdateClipToLayerBelow(CCmdUI* pCmdUI);
    void OnUngroupLayers();
    void OnBlendModeChosen();
    void OnUpdateBlendModeList(CCmdUI* pCmdUI);
    void OnUpdateUngroupLayers(CCmdUI* pCmdUI);

    ILayersTab* m_tab = nullptr;
    DECLARE_MESSAGE_MAP()
};

// Files the layer target under its place in the frame's list.
void RegisterLayerTargets(CommandTargetRegistry& registry);
