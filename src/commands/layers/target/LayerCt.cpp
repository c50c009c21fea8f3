/*
 * Connects layer menu items, shortcuts and Layers tab controls to the commands that work on the
 * active document. The message map pairs command IDs with a handler that acts and usually one that
 * enables, ticks or relabels the item. Acting handlers typically pass a new command object to
 * RunOnActiveDocument; update handlers judge the current state through a fresh LayerRules. Its doc
 * and active pointers are dereferenced only after one of its tests has passed, so the order within
 * the && chains matters. Document changes reach the tab through OnUpdate, and the tab pointer may
 * be null.
 */
#include "src/commands/layers/target/LayerCt.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/commands/layers/edit/FilterGroupCmds.h"
#include "src/commands/layers/edit/VectorMaskCmds.h"
#include "src/commands/layers/fill/SetLayerFillCmd.h"
#include "src/commands/layers/stack/LayerPropertiesCmds.h"
#include "src/commands/layers/stack/ConvertLayerCmds.h"
#include "src/commands/layers/stack/CreateLayerCmds.h"
#include "src/commands/layers/stack/DeleteLayerCmds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/layers/stack/LayerOrderCmd.h"
#include "src/commands/layers/stack/LayerToggleCmds.h"
#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/commands/layers/target/LayerRules.h"
#include "src/commands/layers/target/LayersTab.h"
#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/settings/Preferences.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/docview/TavrinView.h"

// Some update handlers serve several IDs, so editing one changes every item mapped to it: Move
// Down uses the rule of Send to Back, Group Layers that of New Group From Selected, and the mask
// button that of Reveal All and Hide All. The adjustment layer entries instantiate one template
// per ID, which lets a handler without arguments know which item was chosen. The RANGE entries
// cover all IDs between their two ends, so the numbering of the align, distribute and lock IDs
// must keep each family together and in order.
BEGIN_MESSAGE_MAP(CLayerCt, CBaseCt)
    ON_COMMAND(ID_LAYER_BRIGHTNESSCONTRAST, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_BRIGHTNESSCONTRAST>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_BRIGHTNESSCONTRAST, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_BRIGHTNESSCONTRAST>)
    ON_COMMAND(ID_LAYER_HUESATURATION, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_HUESATURATION>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_HUESATURATION, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_HUESATURATION>)
    ON_COMMAND(ID_LAYER_COLOURIZE, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_COLOURIZE>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_COLOURIZE, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_COLOURIZE>)
    ON_COMMAND(ID_LAYER_VIBRANCE, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_VIBRANCE>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_VIBRANCE, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_VIBRANCE>)
    ON_COMMAND(ID_LAYER_SELECTIVE_COLOUR, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_SELECTIVE_COLOUR>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_SELECTIVE_COLOUR, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_SELECTIVE_COLOUR>)
    ON_COMMAND(ID_LAYER_CHANNEL_MIXER, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_CHANNEL_MIXER>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_CHANNEL_MIXER, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_CHANNEL_MIXER>)
    ON_COMMAND(ID_LAYER_GRADIENT_MAP, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_GRADIENT_MAP>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_GRADIENT_MAP, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_GRADIENT_MAP>)
    ON_COMMAND(ID_LAYER_LENS_FILTER, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_LENS_FILTER>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_LENS_FILTER, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_LENS_FILTER>)
    ON_COMMAND(ID_LAYER_BLACK_AND_WHITE_FILM, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_BLACK_AND_WHITE_FILM>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_BLACK_AND_WHITE_FILM, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_BLACK_AND_WHITE_FILM>)
    ON_COMMAND(ID_LAYER_LEVELS, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_LEVELS>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_LEVELS, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_LEVELS>)
    ON_COMMAND(ID_LAYER_CURVES, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_CURVES>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_CURVES, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_CURVES>)
    ON_COMMAND(ID_LAYER_COLOURBALANCE, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_COLOURBALANCE>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_COLOURBALANCE, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_COLOURBALANCE>)
    ON_COMMAND(ID_LAYER_THRESHOLD, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_THRESHOLD>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_THRESHOLD, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_THRESHOLD>)
    ON_COMMAND(ID_LAYER_INVERT, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_INVERT>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_INVERT, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_INVERT>)
    ON_COMMAND(ID_LAYER_POSTERIZE, &CLayerCt::OnNewAdjustmentLayer<ID_LAYER_POSTERIZE>)
    ON_UPDATE_COMMAND_UI(ID_LAYER_POSTERIZE, &CLayerCt::OnUpdateNewAdjustmentLayer<ID_LAYER_POSTERIZE>)
    ON_COMMAND(ID_LAYERS_ARRANGE_BRINGTOFRONT, &CLayerCt::OnBringToTop)
    ON_COMMAND(ID_LAYERS_ARRANGE_SENDTOBACK, &CLayerCt::OnSendToBottom)
    ON_COMMAND(ID_LAYERS_ARRANGE_MOVEUP, &CLayerCt::OnMoveUp)
    ON_COMMAND(ID_LAYERS_ARRANGE_MOVEDOWN, &CLayerCt::OnMoveDown)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_ARRANGE_BRINGTOFRONT, &CLayerCt::OnUpdateBringToTop)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_ARRANGE_SENDTOBACK, &CLayerCt::OnUpdateSendToBottom)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_ARRANGE_MOVEUP, &CLayerCt::OnUpdateMoveUp)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_ARRANGE_MOVEDOWN, &CLayerCt::OnUpdateSendToBottom)
    ON_COMMAND(ID_LAYER_DUPLICATE, &CLayerCt::OnDuplicate)
    ON_COMMAND(ID_EDIT_LAYER_FILL, &CLayerCt::OnEditFill)
    ON_COMMAND(ID_EDIT_ADJUSTMENT_LAYER, &CLayerCt::OnEditAdjustmentLayer)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DUPLICATE, &CLayerCt::OnUpdateDuplicate)
    ON_COMMAND(ID_LAYER_DELETE, &CLayerCt::OnDelete)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DELETE, &CLayerCt::OnUpdateDelete)
    ON_COMMAND(ID_DELETE_HIDDEN_LAYERS, &CLayerCt::OnDeleteHidden)
    ON_UPDATE_COMMAND_UI(ID_DELETE_HIDDEN_LAYERS, &CLayerCt::OnUpdateDeleteHidden)
    ON_COMMAND(ID_NEW_LAYER_FROM_SELECTION_COPY, &CLayerCt::OnLayerFromSelectionCopy)
    ON_COMMAND(ID_NEW_LAYER_FROM_SELECTION_CUT, &CLayerCt::OnLayerFromSelectionCut)
    ON_UPDATE_COMMAND_UI(ID_NEW_LAYER_FROM_SELECTION_COPY, &CLayerCt::OnUpdateLayerFromSelection)
    ON_UPDATE_COMMAND_UI(ID_NEW_LAYER_FROM_SELECTION_CUT, &CLayerCt::OnUpdateLayerFromSelection)
    ON_COMMAND(ID_LAYER_TO_BACKGROUND, &CLayerCt::OnLayerToBackground)
    ON_UPDATE_COMMAND_UI(ID_LAYER_TO_BACKGROUND, &CLayerCt::OnUpdateLayerToBackground)
    ON_COMMAND(ID_CONVERT_TO_FILTER_LAYER, &CLayerCt::OnConvertToFilterLayer)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_TO_FILTER_LAYER, &CLayerCt::OnUpdateConvertToFilterLayer)
    ON_COMMAND(ID_LAYER_REVEAL_ALL, &CLayerCt::OnRevealAll)
    ON_COMMAND(ID_LAYER_HIDE_ALL, &CLayerCt::OnHideAll)
    ON_COMMAND(ID_LAYER_REVEAL_SELECTION, &CLayerCt::OnRevealSelection)
    ON_COMMAND(ID_LAYER_HIDE_SELECTION, &CLayerCt::OnHideSelection)
    ON_UPDATE_COMMAND_UI(ID_LAYER_REVEAL_ALL, &CLayerCt::OnUpdateAddMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_HIDE_ALL, &CLayerCt::OnUpdateAddMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_REVEAL_SELECTION, &CLayerCt::OnUpdateAddMaskFromSelection)
    ON_UPDATE_COMMAND_UI(ID_LAYER_HIDE_SELECTION, &CLayerCt::OnUpdateAddMaskFromSelection)
    ON_COMMAND(ID_LAYER_DELETE_MASK, &CLayerCt::OnDeleteMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DELETE_MASK, &CLayerCt::OnUpdateDeleteMask)
    ON_COMMAND(ID_LAYER_EDIT_MASK, &CLayerCt::OnEditMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_EDIT_MASK, &CLayerCt::OnUpdateEditMask)
    ON_COMMAND(ID_ADD_LAYER_MASK_BUTTON, &CLayerCt::OnAddMaskButton)
    ON_UPDATE_COMMAND_UI(ID_ADD_LAYER_MASK_BUTTON, &CLayerCt::OnUpdateAddMask)
    ON_COMMAND(ID_ADD_LAYER_DEPTH_MAP, &CLayerCt::OnAddDepthMap)
    ON_UPDATE_COMMAND_UI(ID_ADD_LAYER_DEPTH_MAP, &CLayerCt::OnUpdateAddDepthMap)
    ON_COMMAND(ID_LAYER_VIEW_MASK, &CLayerCt::OnViewMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_VIEW_MASK, &CLayerCt::OnUpdateViewMask)
    ON_COMMAND(ID_LAYER_DISABLE_MASK, &CLayerCt::OnDisableMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DISABLE_MASK, &CLayerCt::OnUpdateDisableMask)
    ON_COMMAND(ID_LAYER_PROPERTIES, &CLayerCt::OnLayerProperties)
    ON_UPDATE_COMMAND_UI(ID_LAYER_PROPERTIES, &CLayerCt::OnUpdateLayerProperties)
    ON_COMMAND(ID_LAYER_EFFECTS, &CLayerCt::OnLayerEffects)
    ON_UPDATE_COMMAND_UI(ID_LAYER_EFFECTS, &CLayerCt::OnUpdateLayerEffects)
    ON_COMMAND(ID_LAYER_DISABLE_EFFECTS, &CLayerCt::OnHideEffects)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DISABLE_EFFECTS, &CLayerCt::OnUpdateHideEffects)
    ON_CONTROL(EN_CHANGE, ILayersTab::kOpacityEdit, &CLayerCt::OnOpacityChanged)
    ON_COMMAND(ID_LAYERS_TAB_SMALL_THUMBNAILS, &CLayerCt::OnSmallThumbnails)
    ON_COMMAND(ID_LAYERS_TAB_LARGE_THUMBNAILS, &CLayerCt::OnLargeThumbnails)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_TAB_SMALL_THUMBNAILS, &CLayerCt::OnUpdateSmallThumbnails)
    ON_UPDATE_COMMAND_UI(ID_LAYERS_TAB_LARGE_THUMBNAILS, &CLayerCt::OnUpdateLargeThumbnails)
    ON_COMMAND(ID_LAYER_NEW, &CLayerCt::OnNewLayer)
    ON_UPDATE_COMMAND_UI(ID_LAYER_NEW, &CLayerCt::OnUpdateNewLayer)
    ON_COMMAND(ID_NEW_LAYER_GROUP, &CLayerCt::OnNewGroup)
    ON_UPDATE_COMMAND_UI(ID_NEW_LAYER_GROUP, &CLayerCt::OnUpdateNewGroup)
    ON_COMMAND(ID_NEW_LAYER_GROUP_FROM_SELECTED_LAYERS, &CLayerCt::OnNewGroupFromSelected)
    ON_UPDATE_COMMAND_UI(ID_NEW_LAYER_GROUP_FROM_SELECTED_LAYERS, &CLayerCt::OnUpdateNewGroupFromSelected)
    ON_COMMAND(ID_GROUP_LAYERS, &CLayerCt::OnGroupLayers)
    ON_UPDATE_COMMAND_UI(ID_GROUP_LAYERS, &CLayerCt::OnUpdateNewGroupFromSelected)
    ON_COMMAND(ID_LAYER_PROMOTE, &CLayerCt::OnPromote)
    ON_UPDATE_COMMAND_UI(ID_LAYER_PROMOTE, &CLayerCt::OnUpdatePromote)
    ON_COMMAND(ID_LAYER_RENDER, &CLayerCt::OnRasterize)
    ON_UPDATE_COMMAND_UI(ID_LAYER_RENDER, &CLayerCt::OnUpdateRasterize)
    ON_COMMAND(ID_LAYER_MERGE_MASK, &CLayerCt::OnMergeMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_MASK, &CLayerCt::OnUpdateMergeMask)
    ON_COMMAND(ID_LAYER_MERGE_DOWN, &CLayerCt::OnMergeDown)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_DOWN, &CLayerCt::OnUpdateMergeDown)
    ON_COMMAND(ID_LAYER_MERGE_VISIBLE, &CLayerCt::OnMergeVisible)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_VISIBLE, &CLayerCt::OnUpdateMergeVisible)
    ON_COMMAND(ID_MERGE_SELECTED_LAYERS, &CLayerCt::OnMergeSelected)
    ON_UPDATE_COMMAND_UI(ID_MERGE_SELECTED_LAYERS, &CLayerCt::OnUpdateMergeSelected)
    ON_COMMAND(ID_MERGE_LAYER_GROUP, &CLayerCt::OnMergeGroup)
    ON_UPDATE_COMMAND_UI(ID_MERGE_LAYER_GROUP, &CLayerCt::OnUpdateMergeGroup)
    ON_COMMAND(ID_LAYER_MERGE_ALL, &CLayerCt::OnMergeAll)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_ALL, &CLayerCt::OnUpdateMergeAll)
    ON_COMMAND_RANGE(ID_ALIGN_TOP, ID_ALIGN_RIGHT, &CLayerCt::OnAlign)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_TOP, ID_ALIGN_RIGHT, &CLayerCt::OnUpdateAlign)
    ON_COMMAND_RANGE(ID_DISTRIBUTE_TOP_EDGES, ID_DISTRIBUTE_RIGHT_EDGES, &CLayerCt::OnDistribute)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DISTRIBUTE_TOP_EDGES, ID_DISTRIBUTE_RIGHT_EDGES, &CLayerCt::OnUpdateDistribute)
    ON_COMMAND(ID_ADD_FILTER_GROUP, &CLayerCt::OnAddFilterGroup)
    ON_UPDATE_COMMAND_UI(ID_ADD_FILTER_GROUP, &CLayerCt::OnUpdateAddFilterGroup)
    ON_COMMAND(ID_CLEAR_LAYER_EFFECTS, &CLayerCt::OnClearEffects)
    ON_UPDATE_COMMAND_UI(ID_CLEAR_LAYER_EFFECTS, &CLayerCt::OnUpdateClearEffects)
    ON_COMMAND(ID_DESELECT_LAYERS, &CLayerCt::OnDeselectLayers)
    ON_UPDATE_COMMAND_UI(ID_DESELECT_LAYERS, &CLayerCt::OnUpdateDeselectLayers)
    ON_COMMAND(ID_VECTOR_MASK_REVEAL_ALL, &CLayerCt::OnVectorMaskRevealAll)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_REVEAL_ALL, &CLayerCt::OnUpdateAddVectorMask)
    ON_COMMAND(ID_VECTOR_MASK_HIDE_ALL, &CLayerCt::OnVectorMaskHideAll)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_HIDE_ALL, &CLayerCt::OnUpdateAddVectorMask)
    ON_COMMAND(ID_VECTOR_MASK_FROM_PATH, &CLayerCt::OnVectorMaskFromPath)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_FROM_PATH, &CLayerCt::OnUpdateVectorMaskFromPath)
    ON_COMMAND(ID_VECTOR_MASK_DELETE, &CLayerCt::OnVectorMaskDelete)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_DELETE, &CLayerCt::OnUpdateVectorMaskCommand)
    ON_COMMAND(ID_VECTOR_MASK_RASTERIZE, &CLayerCt::OnVectorMaskRasterize)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_RASTERIZE, &CLayerCt::OnUpdateVectorMaskCommand)
    ON_COMMAND(ID_VECTOR_MASK_ENABLE, &CLayerCt::OnVectorMaskEnable)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_ENABLE, &CLayerCt::OnUpdateVectorMaskEnable)
    ON_COMMAND(ID_VECTOR_MASK_LINK, &CLayerCt::OnVectorMaskLink)
    ON_UPDATE_COMMAND_UI(ID_VECTOR_MASK_LINK, &CLayerCt::OnUpdateVectorMaskLink)
    ON_COMMAND(ID_LINK_LAYERS, &CLayerCt::OnLinkLayers)
    ON_UPDATE_COMMAND_UI(ID_LINK_LAYERS, &CLayerCt::OnUpdateLinkLayers)
    ON_COMMAND(ID_UNLINK_LAYERS, &CLayerCt::OnUnlinkLayers)
    ON_UPDATE_COMMAND_UI(ID_UNLINK_LAYERS, &CLayerCt::OnUpdateUnlinkLayers)
    ON_COMMAND(ID_LAYER_LINK_MASK, &CLayerCt::OnLinkMask)
    ON_UPDATE_COMMAND_UI(ID_LAYER_LINK_MASK, &CLayerCt::OnUpdateLinkMask)
    ON_COMMAND_RANGE(ID_LOCK_TRANSPARENCY, ID_LOCK_ALL, &CLayerCt::OnLock)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LOCK_TRANSPARENCY, ID_LOCK_ALL, &CLayerCt::OnUpdateLock)
    ON_COMMAND(ID_COPY_LAYER_EFFECTS, &CLayerCt::OnCopyEffects)
    ON_UPDATE_COMMAND_UI(ID_COPY_LAYER_EFFECTS, &CLayerCt::OnUpdateCopyEffects)
    ON_COMMAND(ID_PASTE_LAYER_EFFECTS, &CLayerCt::OnPasteEffects)
    ON_UPDATE_COMMAND_UI(ID_PASTE_LAYER_EFFECTS, &CLayerCt::OnUpdatePasteEffects)
    ON_COMMAND(ID_SELECT_ALL_LAYERS, &CLayerCt::OnSelectAllLayers)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL_LAYERS, &CLayerCt::OnUpdateSelectAllLayers)
    ON_COMMAND(ID_SELECT_LINKED_LAYERS, &CLayerCt::OnSelectLinkedLayers)
    ON_UPDATE_COMMAND_UI(ID_SELECT_LINKED_LAYERS, &CLayerCt::OnUpdateSelectLinkedLayers)
    ON_COMMAND(ID_KEY_ALT_LEFT_BRACKET, &CLayerCt::OnSelectLayerAbove)
    ON_UPDATE_COMMAND_UI(ID_KEY_ALT_LEFT_BRACKET, &CLayerCt::OnUpdateSelectLayerAbove)
    ON_COMMAND(ID_KEY_ALT_RIGHT_BRACKET, &CLayerCt::OnSelectLayerBelow)
    ON_UPDATE_COMMAND_UI(ID_KEY_ALT_RIGHT_BRACKET, &CLayerCt::OnUpdateSelectLayerBelow)
    ON_COMMAND(ID_SELECT_TOP_LAYER, &CLayerCt::OnSelectTopLayer)
    ON_UPDATE_COMMAND_UI(ID_SELECT_TOP_LAYER, &CLayerCt::OnUpdateSelectTopOrBottom)
    ON_COMMAND(ID_SELECT_BOTTOM_LAYER, &CLayerCt::OnSelectBottomLayer)
    ON_UPDATE_COMMAND_UI(ID_SELECT_BOTTOM_LAYER, &CLayerCt::OnUpdateSelectTopOrBottom)
    ON_COMMAND(ID_HIDE_LAYERS, &CLayerCt::OnHideLayers)
    ON_UPDATE_COMMAND_UI(ID_HIDE_LAYERS, &CLayerCt::OnUpdateHideLayers)
    ON_COMMAND(ID_CLIP_TO_LAYER_BELOW, &CLayerCt::OnClipToLayerBelow)
    ON_UPDATE_COMMAND_UI(ID_CLIP_TO_LAYER_BELOW, &CLayerCt::OnUpdateClipToLayerBelow)
    ON_COMMAND(ID_UNGROUP_LAYERS, &CLayerCt::OnUngroupLayers)
    ON_CONTROL(CBN_SELCHANGE, ILayersTab::kBlendModeList, &CLayerCt::OnBlendModeChosen)
    ON_UPDATE_COMMAND_UI(ILayersTab::kBlendModeList, &CLayerCt::OnUpdateBlendModeList)
    ON_UPDATE_COMMAND_UI(ID_UNGROUP_LAYERS, &CLayerCt::OnUpdateUngroupLayers)
END_MESSAGE_MAP()

namespace {
// The two row heights also identify the chosen thumbnail size: the menu ticks compare the stored
// preference with them for equality. A stored height of 50, for example, would tick neither item.
constexpr int kSmallRows = 36;
constexpr int kLargeRows = 64;
// Setting a timer again under the same ID restarts its wait, so quick typing leads to one change.
// Typing 7 and then 5 after 100 ms fires once, 350 ms after the first key, with 75 in the field.
constexpr UINT kOpacityDelayMs = 250;
} // namespace

// The dynamic_cast yields null when the registered pane is not an ILayersTab, and m_tab then stays
// null for the life of this object. That is why OnUpdate and SetRowHeight test it before use.
CLayerCt::CLayerCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("layerct", 356);
    m_tab = dynamic_cast<ILayersTab*>(RegisterWithStudioTab(frame, ILayersTab::kPaneId, "layerct", 357));
}

// Adds a factory rather than an object: a target is built when the registry calls the lambda with
// a frame, and the unique_ptr hands its ownership to the caller. The lambda captures nothing, so
// it can outlive this function and serve more than one frame.
void RegisterLayerTargets(CommandTargetRegistry& registry)
{
    registry.Add(CLayerCt::kFramePosition, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CLayerCt>(frame); });
}

// --- Layers tab ---

void CLayerCt::OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint)
{
    // The base class sees the notification first and in every case, even when there is no tab or
    // no document and the rest is skipped.
    CBaseCt::OnUpdate(pSender, lHint, pHint);
    if (!m_tab) return;
    CTavrinDoc* document = GetActiveDocument();
    // Without a document the tab must be emptied here, or it would go on listing the layers of the
    // last one. The return also protects the document calls below.
    if (!document) {
        m_tab->ClearLayers();
        return;
    }
    // While a selection change is being previewed the tab is left untouched, so both its rows and
    // its opacity field keep what they last showed. This test has to follow the null check because
    // it reads the document.
    if (document->IsSelectionModifyPreview()) return;
    m_tab->OnDocumentUpdate(GetActiveView(), document, lHint, pHint);
    const CLayer* active = document->GetActiveLayer();
    // With no active layer the field falls back to 100, and the second argument is false. That
    // argument is also false in quick mask mode, although the value passed is still the active
    // layer's own opacity.
    m_tab->ShowOpacity(active ? active->GetOpacity() : 100, active && !document->IsQuickMask());
}

void CLayerCt::OnOpacityChanged()
{
    // The view applies the typed value once the user pauses.
    if (CTavrinView* view = GetActiveView()) view->SetTimer(CTavrinView::kOpacityTimer, kOpacityDelayMs);
}

// The preference is written first and regardless of the tab, so the choice is kept even when there
// is no tab to resize. The menu ticks read the preference, not the tab, and therefore agree with
// the last choice made here.
void CLayerCt::SetRowHeight(int height)
{
    GetPreferences().SetLayerTabItemHeight(height);
    if (m_tab) m_tab->SetRowHeight(height);
}

void CLayerCt::OnSmallThumbnails() { SetRowHeight(kSmallRows); }

void CLayerCt::OnLargeThumbnails() { SetRowHeight(kLargeRows); }

void CLayerCt::OnUpdateSmallThumbnails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPreferences().GetLayerTabItemHeight() == kSmallRows);
}

void CLayerCt::OnUpdateLargeThumbnails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetPreferences().GetLayerTabItemHeight() == kLargeRows);
}

// --- Arrange ---

void CLayerCt::OnBringToTop() { RunOnActiveDocument(new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToTop)); }

void CLayerCt::OnSendToBottom() { RunOnActiveDocument(new CLayerOrderCmd(nullptr, CLayerOrderCmd::ToBottom)); }

void CLayerCt::OnMoveUp() { RunOnActiveDocument(new CLayerOrderCmd(nullptr, CLayerOrderCmd::Up)); }

void CLayerCt::OnMoveDown() { RunOnActiveDocument(new CLayerOrderCmd(nullptr, CLayerOrderCmd::Down)); }

// Moving to the top needs a layer above the last selected one, and the background layer may not
// leave its place. With Background, 1 and 2 from bottom to top, selecting 1 enables the item,
// selecting 2 disables it because nothing follows, and selecting Background disables it through
// the last test.
void CLayerCt::OnUpdateBringToTop(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const CLayer* first = rules.FirstSelected();
    const CLayer* last = rules.LastSelected();
    pCmdUI->Enable(rules.D() && rules.P() && rules.S(1) && rules.doc->GetNextLayer(last) &&
                   !rules.doc->IsBackgroundLayer(first));
}

void CLayerCt::OnUpdateSendToBottom(CCmdUI* pCmdUI)
{
    // Also decides whether Move Down is enabled. The layer beneath the first selected one must
    // exist and must not be the background, since nothing may go below that. With Background, 1
    // and 2 from bottom to top, 2 can move down past 1, but 1 cannot because Background lies
    // directly beneath it.
    const LayerRules rules;
    // Stays null when the selection test fails, so the document is not touched in that case. The
    // check of below in the next statement then covers both a failed test and a layer that already
    // lies at the bottom.
    const CLayer* below = rules.S(1) ? rules.doc->GetPrevLayer(rules.FirstSelected()) : nullptr;
    pCmdUI->Enable(rules.D() && rules.P() && below && !rules.doc->IsBackgroundLayer(below));
}

void CLayerCt::OnUpdateMoveUp(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Leaves before the sort below, which goes through rules.doc and so must not run unless this
    // test has passed.
    if (!rules.S(1)) {
        pCmdUI->Enable(false);
        return;
    }
    // Sorts before the first and last selected layers are read, so that they are the lowest and
    // highest of the selection rather than the earliest and latest clicked. If the upper of two
    // layers was clicked first, the last entry would otherwise be the lower one, and the search
    // for a layer above would start from the wrong end.
    rules.doc->GetSelectedLayers().SortToDocumentOrder();
    pCmdUI->Enable(rules.doc->GetNextLayer(rules.LastSelected()) && rules.P() &&
                   !rules.doc->IsBackgroundLayer(rules.FirstSelected()));
}

// --- New layers and deletion ---

void CLayerCt::OnDuplicate() { RunOnActiveDocument(new CDuplicateLayerCmd); }

void CLayerCt::OnEditFill() { RunOnActiveDocument(new CSetLayerFillCmd); }

void CLayerCt::OnUpdateDuplicate(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.D() && rules.S(1));
}

// What gets deleted depends on what is being edited, not only on which layer is active. A vector
// mask under edit is tested before the switch and returns, so it takes precedence over whatever
// the edit target says. For the other cases the target selects the filter mask, height map, layer
// mask or the layer itself, and a target outside these four deletes nothing.
void CLayerCt::OnDelete()
{
    const LayerRules rules;
    if (!rules.L()) return;
    if (rules.IsVectorMaskEdited()) {
        RunOnActiveDocument(new DeleteVectorMaskCmd);
        return;
    }
    switch (rules.doc->GetEditTarget()) {
    case EditTarget::FilterMask:
        RunOnActiveDocument(new CDeleteFilterMaskCmd(0));
        break;
    case EditTarget::HeightMap:
        RunOnActiveDocument(new CDeleteHeightMapCmd);
        break;
    case EditTarget::LayerMask:
        RunOnActiveDocument(new CDeleteMaskCmd);
        break;
    case EditTarget::LayerPixels:
        RunOnActiveDocument(new CDeleteLayerCmd);
        break;
    default:
        break;
    }
}

// The last remaining layer cannot be deleted, only its masks.
void CLayerCt::OnUpdateDelete(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    if (!rules.P() || !rules.A()) {
        pCmdUI->Enable(false);
        return;
    }
    if (!rules.L()) {
        const CSelection& selection = rules.doc->GetSelectedLayers();
        // Becomes true as soon as one top-level layer is missing from the selection, for which
        // Find gives a negative index. With A, B and C at the top level, selecting A and B gives
        // true and selecting all three gives false. Layers inside groups are not visited by this
        // loop.
        bool someTopLevelUnselected = false;
        for (int i = 0; i < rules.doc->GetLayerCount(); ++i)
            someTopLevelUnselected = someTopLevelUnselected || selection.Find(rules.doc->GetLayer(i)) < 0;
        pCmdUI->Enable(rules.S(2) && someTopLevelUnselected);
        return;
    }
    const int target = rules.doc->GetEditTarget();
    // True when the active layer sits outside any group and has no neighbour on either side. A
    // layer alone inside a group does not count as the only one, because its group would remain in
    // the document after the deletion.
    const bool onlyLayer = !rules.active->GetParentGroup() && !rules.doc->GetPrevLayer(rules.active) &&
                           !rules.doc->GetNextLayer(rules.active);
    // These are the three mask cases of the switch in OnDelete. A new mask target has to be added
    // in both places, or the item would be disabled for a deletion that works, or enabled for one
    // that does nothing.
    const bool maskTarget =
        target == EditTarget::LayerMask || target == EditTarget::HeightMap || target == EditTarget::FilterMask;
    // Being the only layer blocks the deletion of the pixels alone; masks can go at any time. A
    // target that is neither a mask nor the layer pixels leaves the item disabled, matching the
    // empty default case in OnDelete.
    pCmdUI->Enable(rules.IsVectorMaskEdited() || maskTarget || (target == EditTarget::LayerPixels && !onlyLayer));
}

void CLayerCt::OnDeleteHidden() { RunOnActiveDocument(new CDeleteLayersCmd(CDeleteLayersCmd::Hidden)); }

void CLayerCt::OnUpdateDeleteHidden(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // The list stays empty when the first test fails, and the empty check then ends the condition
    // before rules.doc is dereferenced. Swapping the two halves of that condition would lose this
    // protection.
    std::vector<CLayer*> hidden;
    if (rules.D()) rules.doc->FindLayersByVisibility(hidden, false);
    pCmdUI->Enable(!hidden.empty() && LeavesATopLevelLayer(*rules.doc, hidden));
}

void CLayerCt::OnLayerFromSelectionCopy() { RunOnActiveDocument(new CCreateLayerFromSelectionCmd(false)); }

// The flag is the whole difference between the two commands: true cuts the selected pixels out of
// the source, false copies them. Both items share the update handler below.
void CLayerCt::OnLayerFromSelectionCut() { RunOnActiveDocument(new CCreateLayerFromSelectionCmd(true)); }

void CLayerCt::OnUpdateLayerFromSelection(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Groups are refused even when there is a selection. The group test comes last because it
    // reads the active layer, which needs the test before it.
    pCmdUI->Enable(rules.A() && rules.HasSelection() && rules.L() && !rules.active->IsGroup());
}

// --- Layer kinds ---

void CLayerCt::OnLayerToBackground() { RunOnActiveDocument(new CConvertLayerToBackgroundCmd); }

void CLayerCt::OnUpdateLayerToBackground(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // The last test looks at the bottom layer rather than the active one, because a document that
    // already has a background there cannot take a second. The item is then disabled whichever
    // layer is active. Adjustment layers cannot become the background either.
    pCmdUI->Enable(rules.L() && !rules.active->IsAdjustmentLayer() && rules.B() &&
                   !rules.doc->IsBackgroundLayer(rules.doc->GetBottomLayer()));
}

void CLayerCt::OnConvertToFilterLayer() { RunOnActiveDocument(new CConvertToFilterLayerCmd(nullptr, false)); }

void CLayerCt::OnUpdateConvertToFilterLayer(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.active->IsRasterLayer());
}

// --- Masks and effects ---

void CLayerCt::OnRevealAll() { RunOnActiveDocument(new CAddMaskCmd(true, false)); }

// The first argument of CAddMaskCmd chooses between revealing (true) and hiding (false), the
// second whether the selection shapes the mask. The four menu handlers here cover the four
// combinations, so Hide All is false, false and Hide Selection is false, true.
void CLayerCt::OnHideAll() { RunOnActiveDocument(new CAddMaskCmd(false, false)); }

void CLayerCt::OnRevealSelection() { RunOnActiveDocument(new CAddMaskCmd(true, true)); }

void CLayerCt::OnHideSelection() { RunOnActiveDocument(new CAddMaskCmd(false, true)); }

// Also serves the mask button of the tab, so a stricter condition here would disable that button
// as well as Reveal All and Hide All. The two commands that start from a selection have their own
// handler, which adds the selection test.
void CLayerCt::OnUpdateAddMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.B() && !rules.M());
}

void CLayerCt::OnUpdateAddMaskFromSelection(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.HasSelection() && rules.B() && !rules.M());
}

void CLayerCt::OnDeleteMask() { RunOnActiveDocument(new CDeleteMaskCmd); }

// Switches editing between the mask and the layer pixels.
void CLayerCt::OnEditMask()
{
    const LayerRules rules;
    if (!rules.D()) return;
    // Only the layer mask counts as editing the mask here. From any other target, such as the
    // height map, the command goes to the layer mask first, and a second call then goes to the
    // layer pixels, not back to the height map.
    const bool editingMask = rules.doc->GetEditTarget() == EditTarget::LayerMask;
    RunOnActiveDocument(new CSelectChannelCmd(editingMask ? EditTarget::LayerPixels : EditTarget::LayerMask, false, true));
}

void CLayerCt::OnUpdateDeleteMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.P() && rules.M());
}

void CLayerCt::OnUpdateEditMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.P() && rules.M());
    // The tick does not depend on the enabling tests above, only on the edit target. The first
    // test must stay in front because the target is read from the document.
    pCmdUI->SetCheck(rules.D() && rules.doc->GetEditTarget() == EditTarget::LayerMask ? 1 : 0);
}

// Alt held: a mask that hides; a selection gives the mask its shape.
void CLayerCt::OnAddMaskButton()
{
    const LayerRules rules;
    // GetKeyState returns a negative value while the key is down, so >= 0 means that Alt is up and
    // the new mask reveals. The key state is the one belonging to the message being handled, not
    // the state at some later moment.
    RunOnActiveDocument(new CAddMaskCmd(GetKeyState(VK_MENU) >= 0, rules.HasSelection()));
}

void CLayerCt::OnAddDepthMap() { RunOnActiveDocument(new CAddHeightMapCmd); }

void CLayerCt::OnUpdateAddDepthMap(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // A layer holds at most one height map through this command, so the item is disabled once
    // GetHeightMap returns one. Adjustment layers and groups are excluded altogether.
    pCmdUI->Enable(rules.L() && rules.B() && !rules.active->IsAdjustmentLayer() && !rules.active->IsGroup() &&
                   !rules.active->GetHeightMap());
}

// The active view shows the mask alone, or, when it did, the colour channels again.
void CLayerCt::OnViewMask()
{
    // Works directly on the view and runs no command on the document. The present channel
    // visibility serves as the toggle state, so no separate flag has to be kept in step with it.
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    if (!view) return;
    if (view->IsChannelVisible(EditTarget::LayerMask))
        view->SetChannelVisible(EditTarget::LayerPixels, true, true);
    else
        view->SetChannelVisible(EditTarget::LayerMask, true, true);
}

void CLayerCt::OnUpdateViewMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const bool enabled = rules.P() && rules.M();
    pCmdUI->Enable(enabled);
    // The view is looked up only when the item is enabled. A disabled item therefore gets a null
    // view and loses its tick, even if the mask channel is still shown.
    const CTavrinView* view = enabled ? CTavrinView::GetMDIActiveView() : nullptr;
    pCmdUI->SetCheck(view && view->IsChannelVisible(EditTarget::LayerMask) ? 1 : 0);
}

void CLayerCt::OnDisableMask()
{
    const LayerRules rules;
    // Passes the opposite of the current state, so one menu item both disables and enables the
    // mask. The test in front is what permits reading the active layer.
    if (rules.M()) RunOnActiveDocument(new CEnableMaskCmd(!rules.active->IsMaskEnabled()));
}

void CLayerCt::OnUpdateDisableMask(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    const bool enabled = rules.P() && rules.M();
    pCmdUI->Enable(enabled);
    // A disabled item falls back to the "disable" wording. The !enabled part also keeps the active
    // layer from being read when the tests above failed, so it must come first.
    const bool masked = !enabled || rules.active->IsMaskEnabled();
    // The text names what a click will do, not the present state: an enabled mask offers to
    // disable it. The c_str pointer is used within the same expression, because a temporary string
    // would be gone by the next statement.
    pCmdUI->SetText(LayerCommandStrings::Text(masked ? LayerCommandStrings::IDS_DISABLE_MASK_MENU
                                                     : LayerCommandStrings::IDS_ENABLE_MASK_MENU)
                        .c_str());
}

// The layer options dialog edits the active layer's name, blend mode, opacity and ranges.
void CLayerCt::OnLayerProperties() { RunOnActiveDocument(new CSetLayerPropertiesCmd); }

void CLayerCt::OnUpdateLayerProperties(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    pCmdUI->Enable(rules.L() && rules.B() && rules.A() && rules.P());
}

void CLayerCt::OnLayerEffects()
{
    const LayerRules rules;
    // The dialog is an optional hook, so it is tested before being called, and without one the
    // command does nothing. The hook receives the document rather than the layer and has to find
    // the active layer itself.
    if (rules.L() && !rules.active->IsGroup() && GetLayerCommandHooks().layerEffectsDialog)
        GetLayerCommandHooks().layerEffectsDialog(*rules.doc);
}

void CLayerCt::OnUpdateLayerEffects(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // Groups and the background layer leave the item disabled. Both of these tests need an active
    // layer and so follow the tests that guard it.
    pCmdUI->Enable(rules.P() && rules.L() && !rules.active->IsGroup() && !rules.doc->IsBackgroundLayer(rules.active));
}

void CLayerCt::OnHideEffects()
{
    const LayerRules rules;
    // Two states are involved: whether some effect is switched on, and whether the layer shows its
    // effects at all. The command flips only the second, so the individual effects keep their
    // settings while hidden and return unchanged.
    if (rules.L() && rules.active->IsAnyEffectEnabled())
        RunOnActiveDocument(new CEnableLayerEffectsCmd(!rules.active->GetEffectsEnabled()));
}

void CLayerCt::OnUpdateHideEffects(CCmdUI* pCmdUI)
{
    const LayerRules rules;
    // This has to stay true while the effects are hidden. If IsAnyEffectEnabled also took the
    // overall switch into account, hiding the effects would disable the very item that shows them
    // again.
    const bool enabled = rules.P() && rules.L() && rules.active->IsAnyEffectEnabled();
    pCmdUI->Enable(enabled);
    // As with the mask item, the wording is the action to come: visible effects offer "hide",
    // hidden ones "show". A disabled item reads "hide", and the active layer is then not
    // consulted.
    const bool shown = !enabled || rules.active->GetEffectsEnabled();
    pCmdUI->SetText(
        LayerCommandStrings::Text(shown ? LayerCommandStrings::IDS_HIDE_EFFECTS : LayerCommandStrings::IDS_SHOW_EFFECTS)
            .c_str());
}
