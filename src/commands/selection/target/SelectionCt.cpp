/*
 * Connects the selection menu to the commands that do the work. Most handlers build a new command
 * and pass it to RunOnActiveDocument; text selection, the overlay options and the marquee act
 * directly on the text, the preferences or the view. Update handlers decide whether an item is
 * enabled from the active document, the wand tool and the dialog hooks, and they are looked up
 * afresh at each call. The object keeps no selection state of its own, so switching documents
 * needs no notice here.
 */
#include "src/commands/selection/target/SelectionCt.h"

#include "platform/prosel/Prosel.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/base/SetPaintToSelectCmd.h"
#include "src/commands/selection/SelectionCommandIds.h"
#include "src/commands/selection/commands/ColourRangeCmd.h"
#include "src/commands/selection/commands/ModifySelectionCmds.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/commands/selection/commands/WholeSelectionCmds.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/ToolCommandIds.h"
#include "src/undo/records/UndoPaintOnSelection.h"
#include "src/util/region/Region.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/MagicWandSettings.h"
#include "src/view/toolbase/ToolManager.h"

// Pairs each menu id with a handler and an update handler. Several ids share an update handler
// where their conditions agree: the six commands that take a single amount use OnUpdateAmount, and
// Grow and Similar use OnUpdateWand. A new command needs both entries.
BEGIN_MESSAGE_MAP(CSelectionCt, CBaseCt)
    ON_COMMAND(ID_SELECT_SELECTALL, &CSelectionCt::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_SELECT_SELECTALL, &CSelectionCt::OnUpdateDocument)
    ON_COMMAND(ID_SELECT_DESELECT, &CSelectionCt::OnDeselect)
    ON_UPDATE_COMMAND_UI(ID_SELECT_DESELECT, &CSelectionCt::OnUpdateSelected)
    ON_COMMAND(ID_RESELECT_SELECTION, &CSelectionCt::OnReselect)
    ON_UPDATE_COMMAND_UI(ID_RESELECT_SELECTION, &CSelectionCt::OnUpdateReselect)
    ON_COMMAND(ID_SELECT_INVERT, &CSelectionCt::OnInvert)
    ON_UPDATE_COMMAND_UI(ID_SELECT_INVERT, &CSelectionCt::OnUpdateSelected)
    ON_COMMAND(ID_SELECTION_MODIFY, &CSelectionCt::OnModify)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_MODIFY, &CSelectionCt::OnUpdateModify)
    ON_COMMAND(ID_SELECTION_FEATHER, &CSelectionCt::OnFeather)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_FEATHER, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_SELECT_GROW, &CSelectionCt::OnGrow)
    ON_UPDATE_COMMAND_UI(ID_SELECT_GROW, &CSelectionCt::OnUpdateWand)
    ON_COMMAND(ID_SELECT_SIMILAR, &CSelectionCt::OnSimilar)
    ON_UPDATE_COMMAND_UI(ID_SELECT_SIMILAR, &CSelectionCt::OnUpdateWand)
    ON_COMMAND(ID_SELECTION_CONTRACT, &CSelectionCt::OnContract)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_CONTRACT, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_SELECTION_EXPAND, &CSelectionCt::OnExpand)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_EXPAND, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_SELECTION_BORDER, &CSelectionCt::OnBorder)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_BORDER, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_SELECTION_THRESHOLD, &CSelectionCt::OnThreshold)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_THRESHOLD, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_SELECTION_SMOOTH, &CSelectionCt::OnSmooth)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_SMOOTH, &CSelectionCt::OnUpdateAmount)
    ON_COMMAND(ID_CREATE_SELECTION_FROM_MASK, &CSelectionCt::OnCreateFromMask)
    ON_UPDATE_COMMAND_UI(ID_CREATE_SELECTION_FROM_MASK, &CSelectionCt::OnUpdateCreateFromMask)
    ON_COMMAND(ID_CREATE_SELECTION_FROM_LAYER_ALPHA, &CSelectionCt::OnCreateFromLayerAlpha)
    ON_UPDATE_COMMAND_UI(ID_CREATE_SELECTION_FROM_LAYER_ALPHA, &CSelectionCt::OnUpdateCreateFromLayerAlpha)
    ON_COMMAND(ID_SELECT_COLOUR_RANGE, &CSelectionCt::OnColourRange)
    ON_UPDATE_COMMAND_UI(ID_SELECT_COLOUR_RANGE, &CSelectionCt::OnUpdateColourRange)
    ON_COMMAND(ID_SELECT_LOADSELECTION, &CSelectionCt::OnLoadSelection)
    ON_UPDATE_COMMAND_UI(ID_SELECT_LOADSELECTION, &CSelectionCt::OnUpdateLoadSelection)
    ON_COMMAND(ID_SELECT_SAVESELECTION, &CSelectionCt::OnStoreSelection)
    ON_UPDATE_COMMAND_UI(ID_SELECT_SAVESELECTION, &CSelectionCt::OnUpdateStoreSelection)
    ON_COMMAND(ID_PAINT_ON_SELECTION, &CSelectionCt::OnPaintToSelect)
    ON_UPDATE_COMMAND_UI(ID_PAINT_ON_SELECTION, &CSelectionCt::OnUpdatePaintToSelect)
    ON_COMMAND(ID_PAINT_TO_SELECT_OPTIONS, &CSelectionCt::OnPaintToSelectOptions)
    ON_UPDATE_COMMAND_UI(ID_PAINT_TO_SELECT_OPTIONS, &CSelectionCt::OnUpdatePaintToSelectOptions)
    ON_COMMAND(ID_SELECT_HIDEMARQUEE, &CSelectionCt::OnShowMarquee)
    ON_UPDATE_COMMAND_UI(ID_SELECT_HIDEMARQUEE, &CSelectionCt::OnUpdateShowMarquee)
END_MESSAGE_MAP()

namespace {

// Null when no document is active, so callers test the result before using it.
CTavrinDoc* ActiveDocument()
{
    return CCmd::GetActiveDocument();
}

// A document is active and its selection is not empty.
bool SomethingSelected()
{
    const CTavrinDoc* document = ActiveDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    return selection && !selection->IsEmpty();
}

// The magic wand tool's settings, when the tool is registered.
const IMagicWandSettings* WandSettings()
{
    // Null also when the registered tool does not offer this interface, so callers have one check
    // for both cases.
    return dynamic_cast<const IMagicWandSettings*>(
        CToolManager::Instance().GetTool(IMagicWandSettings::kMagicWandTool));
}

} // namespace

CSelectionCt::CSelectionCt() { RegisterWithMainFrame("selectionct", 108); }

void RegisterSelectionTargets(CommandTargetRegistry& registry)
{
    // The frame is not used: handlers find their document when a command arrives, not when the
    // target is made.
    registry.Add(CSelectionCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CSelectionCt>(); });
}

// --- Whole selection ---

// While the text tool edits text, Select All selects all that text and takes no step.
void CSelectionCt::OnSelectAll()
{
    // Each link may be missing: no document, no text root or no current text selection. All of
    // them leave the pointer null, and Select All then applies to the canvas.
    const CTavrinDoc* document = ActiveDocument();
    const Prosel::CRoot* root = document ? document->GetTextRoot() : nullptr;
    Prosel::CSelection* text = root ? root->GetCurrentSelection() : nullptr;
    // A text selection alone is not enough. With another tool current, the user means the canvas
    // even if the text root still has a selection.
    if (!text || CToolManager::Instance().GetCurrentToolId() != int(ID_TOOL_TEXT)) {
        RunOnActiveDocument(new CSelectAllCmd);
        return;
    }
    // No command runs here, so nothing else would repaint the view, and the next line asks for it.
    text->SelectAll();
    if (CTavrinView* view = CTavrinView::GetMDIActiveView()) view->InvalidateDocRect(nullptr, false);
}

void CSelectionCt::OnDeselect() { RunOnActiveDocument(new CDeselectSelectionCmd); }

void CSelectionCt::OnReselect() { RunOnActiveDocument(new CReselectSelectionCmd); }

void CSelectionCt::OnInvert() { RunOnActiveDocument(new CInvertSelectionCmd); }

void CSelectionCt::OnUpdateDocument(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveDocument() != nullptr); }

void CSelectionCt::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(SomethingSelected()); }

// Depends on the remembered region and not on the present selection, so the item can be enabled
// while nothing is selected.
void CSelectionCt::OnUpdateReselect(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    pCmdUI->Enable(document && document->GetReselectRegion());
}

// --- Modify ---

void CSelectionCt::OnModify() { RunOnActiveDocument(new ModifySelectionCmd(0, 0, 0)); }

// The amount is a fixed 1, not read from a setting. The item is enabled only while numPixelsDialog
// is set, as for the other commands that take an amount.
void CSelectionCt::OnFeather() { RunOnActiveDocument(new CFeatherSelectionCmd(1)); }

void CSelectionCt::OnContract() { RunOnActiveDocument(new CContractSelectionCmd(1)); }

void CSelectionCt::OnExpand() { RunOnActiveDocument(new CExpandSelectionCmd(1)); }

void CSelectionCt::OnBorder() { RunOnActiveDocument(new CBorderSelectionCmd(1)); }

// Mask values run from 0 to 255, so 127 lies just below the middle.
void CSelectionCt::OnThreshold() { RunOnActiveDocument(new CThresholdSelectionCmd(127)); }

void CSelectionCt::OnSmooth() { RunOnActiveDocument(new CSmoothSelectionCmd(1)); }

// Tolerance and sampling are read from the wand at the moment of the call, so Grow follows the
// tool's present settings. Without the tool nothing runs.
void CSelectionCt::OnGrow()
{
    if (const IMagicWandSettings* wand = WandSettings())
        RunOnActiveDocument(new CGrowSelectionCmd(wand->GetTolerance(), wand->GetSampleMerged()));
}

void CSelectionCt::OnSimilar()
{
    if (const IMagicWandSettings* wand = WandSettings())
        RunOnActiveDocument(new CSelectSimilarCmd(wand->GetTolerance(), wand->GetSampleMerged()));
}

void CSelectionCt::OnUpdateModify(CCmdUI* pCmdUI)
{
    // The hook is part of the condition because a build or a test may leave the dialog unset.
    pCmdUI->Enable(SomethingSelected() && GetSelectionCommandHooks().modifySelectionDialog);
}

// Shared by Feather, Contract, Expand, Border, Threshold and Smooth: all need selected pixels and
// the dialog that asks for a number.
void CSelectionCt::OnUpdateAmount(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SomethingSelected() && GetSelectionCommandHooks().numPixelsDialog);
}

void CSelectionCt::OnUpdateWand(CCmdUI* pCmdUI) { pCmdUI->Enable(SomethingSelected() && WandSettings()); }

// --- Sources and stored selections ---

void CSelectionCt::OnCreateFromMask() { RunOnActiveDocument(new CCreateSelectionFromLayerMaskCmd); }

void CSelectionCt::OnCreateFromLayerAlpha() { RunOnActiveDocument(new CCreateSelectionFromLayerAlphaCmd); }

// The dialog is run here, before the command exists, so a cancelled or unusable choice creates no
// command at all.
void CSelectionCt::OnLoadSelection()
{
    CTavrinDoc* document = ActiveDocument();
    const auto& dialog = GetSelectionCommandHooks().loadSelectionDialog;
    if (!document || !dialog) return;
    LoadSelectionChoice choice;
    // Tells the dialog which of the open documents is the active one; the one chosen may be
    // another.
    choice.active = document;
    // The order matters: the document is tested for null before its channel count is read. With
    // two channels, indexes 0 and 1 pass and 2 returns.
    if (!dialog(choice) || !choice.document || choice.channelIndex < 0 ||
        choice.channelIndex >= choice.document->GetChannelCount())
        return;
    // Operations 0 to 3 pass through unchanged; anything else, such as -1 or 4, becomes 1.
    const DWORD mode = choice.operation >= 0 && choice.operation <= 3 ? DWORD(choice.operation) : 1;
    // The command takes a channel id and not a list index. Ids can repeat between documents, so
    // the chosen document is passed along with it.
    const int channelId = choice.document->GetChannel(choice.channelIndex)->GetChannelId();
    RunOnActiveDocument(new CLoadSelectionCmd(choice.document, channelId, mode));
}

// Unlike loading, the dialog for the name and the target is called by the command itself when it
// runs.
void CSelectionCt::OnStoreSelection() { RunOnActiveDocument(new CSaveSelectionCmd); }

void CSelectionCt::OnUpdateCreateFromMask(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    pCmdUI->Enable(layer && layer->GetMask());
}

void CSelectionCt::OnUpdateCreateFromLayerAlpha(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // A layer was found only if a document was, so the document needs no test of its own here. The
    // background layer is left out, and so is a layer without a bitmap.
    pCmdUI->Enable(layer && !document->IsBackgroundLayer(layer) && layer->GetBitmap());
}

void CSelectionCt::OnUpdateLoadSelection(CCmdUI* pCmdUI)
{
    bool someChannel = false;
    // A selection can be loaded from any open document, so one channel in any of them is enough.
    // An active document is still required, as it receives the result.
    if (ActiveDocument())
        for (const CTavrinDoc* document : OpenDocuments()) someChannel = someChannel || document->GetChannelCount() > 0;
    pCmdUI->Enable(someChannel && GetSelectionCommandHooks().loadSelectionDialog);
}

void CSelectionCt::OnUpdateStoreSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SomethingSelected() && GetSelectionCommandHooks().saveSelectionDialog);
}

void CSelectionCt::OnColourRange() { RunOnActiveDocument(new CColourRangeCmd); }

// Colours are ranged on 8-bit pixels of a layer that holds some, outside paint-to-select.
void CSelectionCt::OnUpdateColourRange(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    // The layer is tested first: it is null whenever the document is, which keeps the later
    // document calls from using a null pointer.
    pCmdUI->Enable(layer && !layer->IsGroup() && document->GetBitsPerChannel() == 8 && !document->IsQuickMask() &&
                   GetSelectionCommandHooks().colourRangeDialog);
}

// --- Paint to Select and the marquee ---

void CSelectionCt::OnPaintToSelect()
{
    // Asks for the opposite of the present mode, so the same menu item turns it on and off.
    if (const CTavrinDoc* document = ActiveDocument())
        RunOnActiveDocument(new CSetPaintToSelectCmd(!document->IsQuickMask()));
}

void CSelectionCt::OnUpdatePaintToSelect(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = ActiveDocument();
    pCmdUI->Enable(document != nullptr);
    // Set in both cases, so the check mark is cleared when no document is active.
    pCmdUI->SetCheck(document && document->IsQuickMask() ? 1 : 0);
}

// The preferences take the dialog's values; an overlay shown now takes them at once.
void CSelectionCt::OnPaintToSelectOptions()
{
    const auto& dialog = GetSelectionCommandHooks().paintToSelectOptionsDialog;
    if (!dialog) return;
    CPreferences& preferences = GetPreferences();
    // The dialog starts from the stored values: mode, opacity and colour, in the order of the
    // structure's members.
    PaintToSelectOptions options{preferences.GetPaintToSelectMode(), preferences.GetPaintToSelectOpacity(),
                                 preferences.GetPaintToSelectColour()};
    // Cancelling returns before any preference is written.
    if (!dialog(options)) return;
    preferences.SetPaintToSelectMode(options.mode);
    preferences.SetPaintToSelectOpacity(options.opacity);
    preferences.SetPaintToSelectColour(options.colour);
    CTavrinDoc* document = ActiveDocument();
    if (!document || !document->IsQuickMask()) return;
    // Comes after the three setters, since the look passed to the overlay has to hold the new
    // values.
    document->SetQuickMaskLook(PaintToSelectLook());
    if (CTavrinView* view = CTavrinView::GetMDIActiveView()) view->InvalidateDocRect(nullptr, false);
}

void CSelectionCt::OnUpdatePaintToSelectOptions(CCmdUI* pCmdUI)
{
    // Paint to Select need not be on: the options can be chosen beforehand and apply when it is
    // next turned on.
    pCmdUI->Enable(ActiveDocument() && GetSelectionCommandHooks().paintToSelectOptionsDialog);
}

// Changes only how the view draws the selection. No command runs, so there is no undo step and the
// selected pixels stay as they are.
void CSelectionCt::OnShowMarquee()
{
    CTavrinView* view = CTavrinView::GetMDIActiveView();
    if (!view) return;
    if (view->IsSelectionOutlineShown())
        view->HideSelectionOutline();
    else
        view->ShowSelectionOutline();
}

void CSelectionCt::OnUpdateShowMarquee(CCmdUI* pCmdUI)
{
    const CTavrinView* view = CTavrinView::GetMDIActiveView();
    pCmdUI->Enable(view != nullptr);
    // Checked while the outline is visible, although the id speaks of hiding it.
    pCmdUI->SetCheck(view && view->IsSelectionOutlineShown() ? 1 : 0);
}
