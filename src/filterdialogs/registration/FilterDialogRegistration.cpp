/*
 * Connects the filter dialogs to the commands that open them. Dialog templates are installed,
 * dialog classes are named in the filter factory by filter kind, and lambdas are put into the
 * hooks of the effect, selection, calculations and filter layer commands. Nothing is opened here:
 * each lambda looks up the active view or main window when a command calls it, so registration can
 * run before any document exists, but must come before the first such command. The filter layer
 * editor goes through the effect hooks as well, so a hook that is replaced changes both routes.
 */
#include "src/filterdialogs/registration/FilterDialogRegistration.h"

#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/commands/edit/effect/EffectFilterHooks.h"
#include "src/commands/image/colour/CalculationsCmd.h"
#include "src/commands/image/target/CorvaneEditing.h"
#include "src/commands/layers/stack/FilterLayerParamsCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/filterdialogs/autooptions/AutoColourOptionsDlg.h"
#include "src/filterdialogs/base/AdjustmentDialogRun.h"
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/balance/ColourBalanceDialog.h"
#include "src/filterdialogs/calculations/CalculationsDialog.h"
#include "src/filterdialogs/blendoptions/FilterBlendOptionsDlg.h"
#include "src/filterdialogs/curves/CurvesDialog.h"
#include "src/filterdialogs/family/FamilyDialogs.h"
#include "src/filterdialogs/family/TableDialogs.h"
#include "src/filterdialogs/hue/AdjustHSVDialog.h"
#include "src/filterdialogs/levels/LevelsDialog.h"
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/filterdialogs/custom/CustomDialog.h"
#include "src/filterdialogs/focus/DepthOfFieldDlg.h"
#include "src/filterdialogs/lighting/LightingDialog.h"
#include "src/filterdialogs/replacecolour/ColourRangeDialog.h"
#include "src/filterdialogs/replacecolour/ReplaceColourDialog.h"
#include "src/filterdialogs/shear/ShearFilterDlg.h"
#include "src/filters/FilterFactory.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/toolbase/ActiveView.h"
#include "platform/ui/WinApp.h"

void RegisterFilterDialogs()
{
    GetEffectFilterHooks().filterDialog = [](CTavrinDoc& document, const CFilterParams& params) {
        // The main window is looked up at each call and may be missing, in which case the dialog
        // gets a null parent.
        CWnd* main = AfxGetMainWnd();
        CFilterDialogOutcome outcome = RunCommonFilterDialog(document, params, main ? main->GetWidget() : nullptr, GetActiveView());
        // Only the parameters are moved out of the outcome, so its result can still be read after
        // them.
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), outcome.result};
    };
    // An adjustment of its own kind needs two steps, its template installed and its class named in
    // the factory under that kind. Leaving out the second means that the factory has no class set
    // here for the kind.
    AutoColourAdjustmentOptionsDlg::InstallTemplate();
    CLevelsDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::Levels, RUNTIME_CLASS(CLevelsDialog));
    CCurvesDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::Curves, RUNTIME_CLASS(CCurvesDialog));
    CColourBalanceDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::ColourBalance, RUNTIME_CLASS(CColourBalanceDialog));
    RegisterPairsDialogs();
    RegisterTableDialogs();
    RegisterCalculationsDialog();
    // The parameters come by non-const reference and the answer of the runner is passed straight
    // on, while the adjustment hook further down takes them as const and hands back a new set.
    CalculationsCmd::Dialog() = [](CTavrinDoc& document, CFilterParams& params) {
        return RunAdjustmentDialogOn(document, params, GetActiveView());
    };
    CAdjustHSVDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::HSL, RUNTIME_CLASS(CAdjustHSVDialog));
    RegisterFilterBlendOptionsDialog();
    RegisterFilterPanels();
    CCustomDialog::InstallTemplate();
    GetFilterFactory().SetDialogClass(FilterType::Custom, RUNTIME_CLASS(CCustomDialog));
    CShearFilterDlg::InstallTemplate();
    GetFilterFactory().SetDialogClass(FilterType::Shear, RUNTIME_CLASS(CShearFilterDlg));
    CDepthOfFieldDlg::InstallTemplate();
    GetFilterFactory().SetDialogClass(FilterType::DepthOfField, RUNTIME_CLASS(CDepthOfFieldDlg));
    CLightingDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::Lighting, RUNTIME_CLASS(CLightingDialog));
    CReplaceColourDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::ReplaceColour, RUNTIME_CLASS(CReplaceColourDialog));
    // This dialog gets a template but no factory entry, since the selection command's hook below
    // creates it directly and no filter kind leads to it from here.
    CColourRangeDialog::InstallTemplate();
    GetSelectionCommandHooks().colourRangeDialog = [](CTavrinDoc& document, CReplaceColourParams& params) {
        CColourRangeDialog dialog;
        AdjustmentDialogOutcome outcome = RunAdjustmentDialogWith(dialog, document, params, GetActiveView());
        // The caller's parameters are overwritten only when the outcome carries a set of this
        // class; otherwise they stay as they were. Whether the user accepted is told by the return
        // value alone.
        if (const auto* chosen = dynamic_cast<const CReplaceColourParams*>(outcome.params.get())) params = *chosen;
        return outcome.accepted;
    };
    GetEffectFilterHooks().adjustmentDialog = [](CTavrinDoc& document, const CFilterParams& params) {
        AdjustmentDialogOutcome outcome = RunAdjustmentDialog(document, params, GetActiveView());
        // The null stands where the common filter dialog returns its result, so a caller must be
        // ready to have the new parameters alone.
        return EffectEditorOutcome{outcome.accepted, std::move(outcome.params), nullptr};
    };
    GetEffectFilterHooks().photoWorkspace = [](CTavrinDoc& document, const CFilterParams& params) {
        const CLayer* layer = document.GetActiveLayer();
        const LockedBitmap* image = layer ? CorvaneImageOf(*layer) : nullptr;
        // Without an active layer, or with one that yields no image, no session is started and the
        // caller gets a default outcome.
        return image ? EditInCorvaneSession(document, *image, params) : EffectEditorOutcome{};
    };
    // A filter layer's filter is edited in the same editors as the effect command's; a session
    // works on the layer's source (after its Quenvel corrections).
    CSetFilterLayerParamsCmd::SetEditor([](CTavrinDoc& document, CFilterLayer& layer, int group, int item, int kind,
                                           const CFilterParams* start, std::unique_ptr<CFilterParams>& edited) {
        // Parameters handed in win over those stored in the layer. Both may be missing, and the
        // two branches below treat that differently. In either branch, edited is written only on
        // the way to Done, so a caller finds it untouched after Cancelled or NothingDone.
        const CFilterParams* params = start ? start : layer.GetFilterParams(group, item);
        const EffectFilterHooks& hooks = GetEffectFilterHooks();
        // The hooks are read now and not at registration, so one that is set later still counts.
        // The last arm makes the expression yield a temporary, whose life the const reference
        // extends. A kind that matches neither arm gives an empty editor and ends as NothingDone
        // below.
        const auto& editor = kind == FilterEditor::AdjustmentDialog ? hooks.adjustmentDialog
                             : kind == FilterEditor::FilterPanel    ? hooks.filterDialog
                                                                    : nullptr;
        if (kind == FilterEditor::PhotoWorkspace) {
            const LockedBitmap* image = CorvaneImageOf(layer);
            if (!image) return int(CmdResult::NothingDone);
            // A session can start from nothing, so missing parameters are replaced by an empty
            // composite filter. The dialogs below have no such start and give up instead.
            const CCompositeFilterParams empty;
            EffectEditorOutcome outcome = EditInCorvaneSession(document, *image, params ? *params : empty);
            if (!outcome.accepted) return int(CmdResult::Cancelled);
            // A session that gives nothing back keeps the earlier parameters.
            if (outcome.params) edited = std::move(outcome.params);
            else if (params) edited = params->Clone();
            else return int(CmdResult::NothingDone);
            return int(CmdResult::Done);
        }
        // Both are tested together before the call, because the parameters are dereferenced for
        // it.
        if (!params || !editor) return int(CmdResult::NothingDone);
        EffectEditorOutcome outcome = editor(document, *params);
        if (!outcome.accepted) return int(CmdResult::Cancelled);
        // An editor may accept without returning a set. The starting parameters are then cloned,
        // since edited must own its object and params may belong to the layer.
        edited = outcome.params ? std::move(outcome.params) : params->Clone();
        return int(CmdResult::Done);
    });
}
