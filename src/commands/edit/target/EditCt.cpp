/*
 * Connects the Edit menu's entries to the commands that do the work and decides when each entry is
 * enabled. A handler builds a command and runs it on the active document, or without one where the
 * result goes elsewhere; undo and redo act on the existing steps instead. The update handlers take
 * a fresh snapshot of the active document and layer on each call and keep no state between calls.
 * The Guides and Cutout Studio entries also depend on hooks installed from outside, and stay
 * greyed until those are set.
 */
#include "src/commands/edit/target/EditCt.h"

#include "platform/ui/core/AfxCommandIds.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/VirtualKeys.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/edit/clipboard/ClipboardCmds.h"
#include "src/commands/edit/clipboard/TextClipboard.h"
#include "src/commands/edit/paint/DefineBrushCmd.h"
#include "src/commands/edit/paint/ExtractCmd.h"
#include "src/commands/edit/paint/FillCmds.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/vector/Path.h"
#include "src/importexport/clipboard/ClipboardOffer.h"
#include "src/tools/select/SelectionBrushBaseMt.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"
#include "src/view/toolbase/ToolManager.h"

// Each command id has two entries, one to run it and one to update its menu item. A new command
// needs both for its enabled state to follow the rules below.
BEGIN_MESSAGE_MAP(CEditCt, CBaseCt)
    ON_COMMAND(ID_EDIT_UNDO, &CEditCt::OnUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CEditCt::OnUpdateUndo)
    ON_COMMAND(ID_EDIT_REDO, &CEditCt::OnRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CEditCt::OnUpdateRedo)
    ON_COMMAND(ID_EDIT_CLEAR, &CEditCt::OnClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CEditCt::OnUpdateClear)
    ON_COMMAND(ID_EDIT_COPY, &CEditCt::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CEditCt::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_COPY_MERGED, &CEditCt::OnCopyMerged)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_MERGED, &CEditCt::OnUpdateCopyMerged)
    ON_COMMAND(ID_EDIT_CUT, &CEditCt::OnCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CEditCt::OnUpdateCut)
    ON_COMMAND(ID_EDIT_PASTE_ASNEWIMAGE, &CEditCt::OnPasteAsNewImage)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_ASNEWIMAGE, &CEditCt::OnUpdatePasteAsNewImage)
    ON_COMMAND(ID_EDIT_PASTE_ASNEWLAYER, &CEditCt::OnPasteAsNewLayer)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_ASNEWLAYER, &CEditCt::OnUpdatePasteAsNewLayer)
    ON_COMMAND(ID_EDIT_PASTE_INTOSELECTION, &CEditCt::OnPasteIntoSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_INTOSELECTION, &CEditCt::OnUpdatePasteIntoSelection)
    ON_COMMAND(ID_EDIT_FILL, &CEditCt::OnFill)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FILL, &CEditCt::OnUpdateFill)
    ON_COMMAND(ID_STROKE, &CEditCt::OnOutline)
    ON_UPDATE_COMMAND_UI(ID_STROKE, &CEditCt::OnUpdateOutline)
    ON_COMMAND(ID_CREATE_PATTERN, &CEditCt::OnCreatePattern)
    ON_UPDATE_COMMAND_UI(ID_CREATE_PATTERN, &CEditCt::OnUpdateCreatePattern)
    ON_COMMAND(ID_EDIT_GUIDES, &CEditCt::OnGuides)
    ON_UPDATE_COMMAND_UI(ID_EDIT_GUIDES, &CEditCt::OnUpdateGuides)
    ON_COMMAND(ID_EDIT_EXTRACT, &CEditCt::OnExtract)
    ON_UPDATE_COMMAND_UI(ID_EDIT_EXTRACT, &CEditCt::OnUpdateExtract)
END_MESSAGE_MAP()

namespace {

// What the update rules read of the active document, afresh each time.
struct EditRules {
    EditRules() : doc(CCmd::GetActiveDocument()), layer(doc ? doc->GetActiveLayer() : nullptr) {}

    // Must stay declared before layer: members are initialised in declaration order, and layer's
    // initialiser reads doc.
    CTavrinDoc* doc;
    CLayer* layer;

    bool D() const { return doc != nullptr; }
    bool L() const { return layer != nullptr; }
    // Without a document this answers LayerPixels, so a test of the target proves nothing about a
    // document or layer being there. The update handlers pair it with L() or D() for that reason.
    int T() const { return doc ? doc->GetEditTarget() : EditTarget::LayerPixels; }
    // False without a layer as well as for a locked one, so a true answer also means that layer is
    // not null.
    bool U() const { return layer && !layer->ArePixelsLocked(); }
    // False without a document too, so one test covers both reasons for greying an item.
    bool A() const { return doc && !doc->IsAnimationPlaying(); }
    bool Raster() const { return layer && layer->IsRasterLayer(); }
    // The clipboard offers the program's own format or another program's picture; the
    // transparent DIB alone does not count.
    static bool C() { return ClipboardOffers(ClipboardKind::Own) || ClipboardOffers(ClipboardKind::Picture); }
};

// Enables the undo or redo item for the step it would take, named in its text.
void UpdateStepItem(CCmdUI* pCmdUI, const OCCmd* step, UINT verbId, UINT shortcutId)
{
    // A null step greys the item and leaves the bare verb with its shortcut, so a description from
    // an earlier step does not linger in the menu.
    pCmdUI->Enable(step != nullptr);
    const std::string text = step ? CEditCt::StepText(verbId, step->GetDescription(0), shortcutId)
                                  : EditCommandStrings::Text(verbId) + EditCommandStrings::Text(shortcutId);
    pCmdUI->SetText(text.c_str());
}

} // namespace

CEditCt::CEditCt() { RegisterWithMainFrame("editct", 81); }

void RegisterEditTargets(CommandTargetRegistry& registry)
{
    // The target is created when the registry calls this function, not at registration. The frame
    // passed in is not used.
    registry.Add(CEditCt::kFramePosition, [](CXTPMDIFrameWnd&) { return std::make_unique<CEditCt>(); });
}

std::string CEditCt::StepText(UINT verbId, const std::string& description, UINT shortcutId)
{
    std::string text = EditCommandStrings::Text(verbId) + ' ' + description;
    // Starts at 1 to keep the verb's own leading ampersand, which marks the menu's access key. A
    // doubled ampersand shows as a plain one: "&Undo Cut & Paste" becomes "&Undo Cut && Paste".
    // Inserting moves the original one place on, so i++ steps onto it and the loop's ++i past it;
    // without that the loop would double the same character for ever.
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '&') text.insert(i++, 1, '&');
    return text + EditCommandStrings::Text(shortcutId);
}

// --- Undo and redo ---

void CEditCt::OnUndo()
{
    const EditRules rules;
    LumivexCmdStack* stack = GetCommandStack(rules.doc);
    if (!stack) return;
    // A selection brush may hold a step that is still open. If it takes that back, the undo is
    // finished and the stack must not be touched, or one key press would undo two things. With
    // another tool, or none, the cast gives null and the stack is used.
    if (auto* brush = dynamic_cast<CSelectionBrushBaseMt*>(CToolManager::Instance().GetCurrentTool());
        brush && brush->TakeBackOpenStep())
        return;
    // The edit bracket is opened only after the early returns, so each BeginEdit meets its
    // EndEdit.
    rules.doc->BeginEdit();
    stack->Undo();
    rules.doc->EndEdit();
}

void CEditCt::OnRedo()
{
    const EditRules rules;
    if (!rules.D()) return;
    rules.doc->BeginEdit();
    rules.doc->Redo();
    rules.doc->EndEdit();
}

void CEditCt::OnUpdateUndo(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // No document or a playing animation greys the item; its text is left as it was.
    if (!rules.A()) {
        pCmdUI->Enable(false);
        return;
    }
    const LumivexCmdStack* stack = GetCommandStack(rules.doc);
    // CanUndo is asked before GetUndo, and a null step stands for nothing to undo.
    UpdateStepItem(pCmdUI, stack && stack->CanUndo(0) ? stack->GetUndo(0) : nullptr, EditCommandStrings::IDS_UNDO,
                   EditCommandStrings::IDS_UNDO_SHORTCUT);
}

void CEditCt::OnUpdateRedo(CCmdUI* pCmdUI)
{
    const EditRules rules;
    if (!rules.D()) {
        pCmdUI->Enable(false);
        return;
    }
    const LumivexCmdStack* stack = GetCommandStack(rules.doc);
    UpdateStepItem(pCmdUI, stack && stack->CanRedo(0) ? stack->GetRedo(0) : nullptr, EditCommandStrings::IDS_REDO,
                   EditCommandStrings::IDS_REDO_SHORTCUT);
}

// --- Clear, copy, cut ---

void CEditCt::OnClear()
{
    // When the tool reports the key as handled, for instance to delete something of its own, no
    // delete command runs and the document's pixels are left alone.
    if (CToolManager::Instance().OnKeyDown(VK_DELETE, 1, 0)) return;
    RunOnActiveDocument(new CDeleteCmd);
}

void CEditCt::OnUpdateClear(CCmdUI* pCmdUI)
{
    const EditRules rules;
    const CPath* path = rules.D() ? rules.doc->GetActivePath() : nullptr;
    // A path with items is enough by itself, even without an active layer. Otherwise the layer
    // must be raster, or a layer or filter mask must be the edit target.
    pCmdUI->Enable((rules.L() && (rules.Raster() || rules.T() == EditTarget::LayerMask ||
                                  rules.T() == EditTarget::FilterMask)) ||
                   (path && path->HasItems()));
}

void CEditCt::OnCopy() { RunOnActiveDocument(new CCopyToClipboardCmd(false)); }

void CEditCt::OnUpdateCopy(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // Adjustment layers and groups can be copied from only while their mask is the edit target.
    pCmdUI->Enable(rules.L() && (!(rules.layer->IsAdjustmentLayer() || rules.layer->IsGroup()) ||
                                 rules.T() == EditTarget::LayerMask));
}

void CEditCt::OnCopyMerged() { RunOnActiveDocument(new CCopyToClipboardCmd(true)); }

void CEditCt::OnUpdateCopyMerged(CCmdUI* pCmdUI)
{
    const EditRules rules;
    pCmdUI->Enable(rules.D() && rules.doc->GetLayerCount() > 1);
}

void CEditCt::OnCut()
{
    // The copy must come first, because the clear removes what it reads. Going through OnClear
    // also gives the current tool its chance at the Delete key.
    OnCopy();
    OnClear();
}

void CEditCt::OnUpdateCut(CCmdUI* pCmdUI)
{
    const EditRules rules;
    pCmdUI->Enable(rules.L() && (rules.Raster() || rules.T() == EditTarget::LayerMask));
}

// --- Paste ---

void CEditCt::OnPasteAsNewImage() { RunWithoutDocument(new CPasteCmd(CPasteCmd::AsNewImage)); }

// Needs no open document, as the command makes a new image and runs without one.
void CEditCt::OnUpdatePasteAsNewImage(CCmdUI* pCmdUI) { pCmdUI->Enable(EditRules::C()); }

void CEditCt::OnPasteAsNewLayer() { RunOnActiveDocument(new CPasteCmd(CPasteCmd::AsNewLayer)); }

void CEditCt::OnUpdatePasteAsNewLayer(CCmdUI* pCmdUI)
{
    const EditRules rules;
    pCmdUI->Enable(rules.D() && EditRules::C());
}

void CEditCt::OnPasteIntoSelection() { RunOnActiveDocument(new CPasteCmd(CPasteCmd::IntoSelection)); }

void CEditCt::OnUpdatePasteIntoSelection(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // While text with a selection is being edited, the clipboard's text decides alone; the layer,
    // region and picture rules below do not apply.
    if (rules.D() && EditedTextSelection(*rules.doc)) {
        pCmdUI->Enable(ClipboardHasText());
        return;
    }
    const CRegion* selection = rules.doc ? rules.doc->GetSelectionRegion() : nullptr;
    // The mask test applies to all three layer kinds: a group, vector or adjustment layer is
    // refused unless its mask is the edit target.
    const bool wrongLayer = rules.L() && (rules.layer->IsGroup() || rules.layer->IsVectorLayer() ||
                                          rules.layer->IsAdjustmentLayer()) && rules.T() != EditTarget::LayerMask;
    pCmdUI->Enable(rules.L() && selection && !selection->IsEmpty() && !wrongLayer && EditRules::C());
}

// --- Fill and outline: each shows its dialog, opening with the last choice ---

void CEditCt::OnFill()
{
    const FillChoice last = LoadLastFillChoice();
    Kernel::CPtr<CCmd> fill(
        new CFillCmd(last.fillType, last.blendMode, last.opacity, last.preserveTransparency, last.colour));
    // Without this flag the command would fill at once with the last choice and show no dialog.
    fill->SetInteractive(true);
    RunOnActiveDocument(fill);
}

void CEditCt::OnUpdateFill(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // A layer that is not raster can still be filled when something other than its pixels, such as
    // a mask, is the target. A pixel lock rules out both cases.
    pCmdUI->Enable(rules.L() && (rules.Raster() || rules.T() != EditTarget::LayerPixels) && rules.U());
}

void CEditCt::OnOutline()
{
    Kernel::CPtr<CCmd> outline(new CStrokeCmd);
    outline->SetInteractive(true);
    RunOnActiveDocument(outline);
}

void CEditCt::OnUpdateOutline(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // The order matters: D() guards the call through doc, and L() comes before the calls through
    // layer. A vector layer is refused only when its pixels are the target, a filter layer in any
    // case.
    pCmdUI->Enable(rules.D() && rules.doc->GetEditBitmap() && rules.L() && rules.U() &&
                   !(rules.layer->IsVectorLayer() && rules.T() == EditTarget::LayerPixels) &&
                   !rules.layer->IsFilterLayer() && rules.T() != EditTarget::AlphaChannel && rules.A());
}

// --- Create Pattern ---

// The pattern goes to the gallery: no undo step on the document.
void CEditCt::OnCreatePattern() { RunWithoutDocument(new CCreatePatternCmd); }

void CEditCt::OnUpdateCreatePattern(CCmdUI* pCmdUI) { pCmdUI->Enable(EditRules().D()); }

// --- Guides ---

std::function<void(CTavrinDoc&)>& CEditCt::GuidesDialog()
{
    // Starts empty, which is what greys the menu entry. The caller installs the dialog by
    // assigning through the returned reference.
    static std::function<void(CTavrinDoc&)> dialog;
    return dialog;
}

void CEditCt::OnGuides()
{
    const EditRules rules;
    if (rules.D() && GuidesDialog()) GuidesDialog()(*rules.doc);
}

void CEditCt::OnUpdateGuides(CCmdUI* pCmdUI) { pCmdUI->Enable(EditRules().D() && bool(GuidesDialog())); }

// --- Cutout Studio ---

void CEditCt::OnExtract() { RunOnActiveDocument(Kernel::CPtr<CCmd>(new CExtractCmd)); }

void CEditCt::OnUpdateExtract(CCmdUI* pCmdUI)
{
    const EditRules rules;
    // L() comes first because later terms read the layer. It also covers doc, since a layer is
    // only ever found through a document.
    pCmdUI->Enable(rules.L() && rules.U() && !rules.layer->IsAdjustmentLayer() && rules.Raster() &&
                   rules.doc->GetBitsPerChannel() != 16 && bool(GetExtractCommandHooks().createCutoutTool));
}
