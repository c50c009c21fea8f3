/*
 * Connects the controls of the gradient, flood fill and magic eraser bars to their tools in both
 * directions. A command handler reads the control and calls a setter on the tool; the matching
 * update handler reads the tool and shows its value in the control. The tool holds the settings,
 * so a change made elsewhere, such as by a preset, appears at the next update. Tools and controls
 * are looked up again on each call and may be absent. Several commands share a handler through id
 * ranges, so the order of those ids matters.
 */
#include "src/tools/fill/FillCts.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/fill/FillBar.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/fill/GradientBarSwatch.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/MagicEraserMt.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/ToolManager.h"
#include "src/view/gradients/GradientRect.h"

#include <cmath>
#include <optional>

namespace FS = FillToolStrings;

namespace {

// Gives null both when the manager has no tool for the id and when the tool is of another class,
// so callers need a single test.
template <class Tool>
Tool* FillTool(UINT id)
{
    return dynamic_cast<Tool*>(CToolManager::Instance().GetTool(int(id)));
}

// An absent edit gives no value rather than 0, since 0 is a setting the user may choose. Fractions
// are rounded to the nearest whole number, halves away from zero: 49.5 becomes 50.
std::optional<int> FillEditValue(UINT id)
{
    const auto* edit = dynamic_cast<const CXTPUnitEdit*>(FillBarControl(id));
    if (!edit) return std::nullopt;
    return int(std::lround(edit->GetValue()));
}

// A negative selection means that no mode is chosen, and it is reported like a missing control so
// that it never reaches the tool.
std::optional<int> SelectedBlendMode(UINT id)
{
    const auto* blend = dynamic_cast<const IBlendModeChoice*>(FillBarControl(id));
    if (!blend || blend->GetSelectedBlendMode() < 0) return std::nullopt;
    return blend->GetSelectedBlendMode();
}

// The mode is selected only when it differs, so repeated updates do not keep resetting the
// control.
void ShowBlendMode(UINT id, int mode)
{
    auto* blend = dynamic_cast<IBlendModeChoice*>(FillBarControl(id));
    if (blend && blend->GetSelectedBlendMode() != mode) blend->SelectBlendMode(mode);
}

} // namespace

// The toggle range runs from GradientReverse to GradientTransparency, and OnToggle takes any id
// but the first for transparency. No other command may be numbered between them. The update
// entries take one id each, so both are listed.
BEGIN_MESSAGE_MAP(CGradientFillCt, CBaseCt)
    ON_COMMAND(FS::GradientBlendCombo, &CGradientFillCt::OnBlend)
    ON_UPDATE_COMMAND_UI(FS::GradientBlendCombo, &CGradientFillCt::OnUpdateBlend)
    ON_COMMAND(FS::GradientOpacity, &CGradientFillCt::OnOpacity)
    ON_UPDATE_COMMAND_UI(FS::GradientOpacity, &CGradientFillCt::OnUpdateOpacity)
    ON_COMMAND(FS::GradientPreview, &CGradientFillCt::OnGradient)
    ON_UPDATE_COMMAND_UI(FS::GradientPreview, &CGradientFillCt::OnUpdateGradient)
    ON_COMMAND(FS::GradientTypeCombo, &CGradientFillCt::OnType)
    ON_UPDATE_COMMAND_UI(FS::GradientTypeCombo, &CGradientFillCt::OnUpdateType)
    ON_COMMAND_RANGE(FS::GradientReverse, FS::GradientTransparency, &CGradientFillCt::OnToggle)
    ON_UPDATE_COMMAND_UI(FS::GradientReverse, &CGradientFillCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::GradientTransparency, &CGradientFillCt::OnUpdateToggle)
END_MESSAGE_MAP()

CGradientFillCt::CGradientFillCt() { RegisterWithMainFrame("GradientFillCt", 90); }

void CGradientFillCt::OnBlend()
{
    CGradientFillMt* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    // The mode is an optional, so a mode numbered 0 still counts as chosen; testing the number
    // itself would drop it.
    if (const std::optional<int> mode = SelectedBlendMode(FS::GradientBlendCombo); tool && mode) tool->SetBlendMode(*mode);
}

// The update object is not used, because the control is found by its id and reached through the
// blend mode interface.
void CGradientFillCt::OnUpdateBlend(CCmdUI*)
{
    if (const auto* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL))
        ShowBlendMode(FS::GradientBlendCombo, tool->GetSettings().blendMode);
}

void CGradientFillCt::OnOpacity()
{
    CGradientFillMt* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    if (const std::optional<int> value = FillEditValue(FS::GradientOpacity); tool && value) tool->SetOpacity(*value);
}

void CGradientFillCt::OnUpdateOpacity(CCmdUI* pCmdUI)
{
    if (const auto* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL))
        ShowEditValue(pCmdUI, tool->GetSettings().opacity);
}

void CGradientFillCt::OnGradient()
{
    CGradientFillMt* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    const CGradientRect* swatch = GradientBarSwatch(FillBarControl(FS::GradientPreview));
    // Without a gradient in the swatch there is nothing to hand over, and the tool keeps the one
    // it has.
    if (!tool || !swatch || !swatch->GetGradient()) return;
    tool->SetGradient(*swatch->GetGradient());
    // The pointer is read back from the tool, not taken from the swatch. The next update then
    // finds it unchanged and does not load the swatch again with the gradient it has just
    // supplied.
    m_shownGradient = tool->GetGradient();
}

void CGradientFillCt::OnUpdateGradient(CCmdUI* pCmdUI)
{
    // The preview is enabled before the tool is looked up, so it stays enabled even when the tool
    // is missing.
    pCmdUI->Enable(true);
    const auto* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    CGradientRect* swatch = GradientBarSwatch(FillBarControl(FS::GradientPreview));
    if (!tool || !swatch) return;
    // Gradients are compared by address, not by content. The swatch is loaded when it is empty or
    // when the tool holds another gradient object than the one last noted.
    if (!swatch->GetGradient() || tool->GetGradient() != m_shownGradient) {
        swatch->SetGradient(tool->GetGradient());
        m_shownGradient = tool->GetGradient();
    }
    // These two are passed on at every update, because changing them does not give the tool
    // another gradient and so would not be noticed by the test above.
    swatch->SetReversed(tool->GetSettings().reverse);
    swatch->SetShowTransparency(tool->GetSettings().transparency);
}

void CGradientFillCt::OnType()
{
    CGradientFillMt* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    const auto* combo = dynamic_cast<const CXTPControlComboBox*>(FillBarControl(FS::GradientTypeCombo));
    // The fill type is the data of the item, not its row, so the list can be reordered freely. The
    // row is checked first because -1 stands for no selection.
    if (tool && combo && combo->GetCurSel() >= 0) tool->SetFillType(int(combo->GetItemData(combo->GetCurSel())));
}

void CGradientFillCt::OnUpdateType(CCmdUI* pCmdUI)
{
    if (const auto* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL))
        ShowComboData(pCmdUI, tool->GetSettings().fillType);
}

void CGradientFillCt::OnToggle(UINT id)
{
    CGradientFillMt* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    if (!tool) return;
    // The new state is the opposite of the tool's own setting, not of the button's check mark,
    // which merely follows at the next update.
    if (id == FS::GradientReverse) tool->SetReverse(!tool->GetSettings().reverse);
    else tool->SetTransparency(!tool->GetSettings().transparency);
}

void CGradientFillCt::OnUpdateToggle(CCmdUI* pCmdUI)
{
    const auto* tool = FillTool<CGradientFillMt>(ID_TOOL_GRADIENTFILL);
    if (!tool) return;
    const bool on = pCmdUI->m_nID == FS::GradientReverse ? tool->GetSettings().reverse : tool->GetSettings().transparency;
    pCmdUI->SetCheck(on ? 1 : 0);
}

// Opacity to tolerance and all layers to contiguous are id ranges with nothing else allowed
// between their ends. FloodAntialias lies apart from them and uses a range of one, because a range
// entry passes the id that OnToggle needs while a plain command entry does not.
BEGIN_MESSAGE_MAP(CFloodFillCt, CBaseCt)
    ON_COMMAND(FS::FloodBlendCombo, &CFloodFillCt::OnBlend)
    ON_UPDATE_COMMAND_UI(FS::FloodBlendCombo, &CFloodFillCt::OnUpdateBlend)
    ON_COMMAND_RANGE(FS::FloodOpacity, FS::FloodTolerance, &CFloodFillCt::OnEdit)
    ON_UPDATE_COMMAND_UI(FS::FloodOpacity, &CFloodFillCt::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(FS::FloodTolerance, &CFloodFillCt::OnUpdateEdit)
    ON_COMMAND_RANGE(FS::FloodAllLayers, FS::FloodContiguous, &CFloodFillCt::OnToggle)
    ON_COMMAND_RANGE(FS::FloodAntialias, FS::FloodAntialias, &CFloodFillCt::OnToggle)
    ON_UPDATE_COMMAND_UI(FS::FloodAllLayers, &CFloodFillCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::FloodContiguous, &CFloodFillCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::FloodAntialias, &CFloodFillCt::OnUpdateToggle)
    ON_COMMAND(FS::FloodSourceCombo, &CFloodFillCt::OnSource)
    ON_UPDATE_COMMAND_UI(FS::FloodSourceCombo, &CFloodFillCt::OnUpdateSource)
END_MESSAGE_MAP()

CFloodFillCt::CFloodFillCt() { RegisterWithMainFrame("FloodFillCt", 170); }

void CFloodFillCt::OnBlend()
{
    CFillMt* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    if (const std::optional<int> mode = SelectedBlendMode(FS::FloodBlendCombo); tool && mode) tool->SetBlendMode(*mode);
}

void CFloodFillCt::OnUpdateBlend(CCmdUI*)
{
    if (const auto* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL)) ShowBlendMode(FS::FloodBlendCombo, tool->GetSettings().blendMode);
}

void CFloodFillCt::OnEdit(UINT id)
{
    CFillMt* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    // The id selects the edit to read and, below, the setter to call, so the two cannot get out of
    // step.
    const std::optional<int> value = FillEditValue(id);
    if (!tool || !value) return;
    // Any id but FloodOpacity is taken for the tolerance; a command added to the range needs its
    // own branch here and in OnUpdateEdit.
    if (id == FS::FloodOpacity) tool->SetOpacity(*value);
    else tool->SetTolerance(*value);
}

void CFloodFillCt::OnUpdateEdit(CCmdUI* pCmdUI)
{
    const auto* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    if (!tool) return;
    const UINT id = pCmdUI->m_nID;
    ShowEditValue(pCmdUI, id == FS::FloodOpacity ? tool->GetSettings().opacity : tool->GetSettings().tolerance);
}

void CFloodFillCt::OnToggle(UINT id)
{
    CFillMt* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    if (!tool) return;
    const FloodFillToolSettings& s = tool->GetSettings();
    // Anti-aliasing is the fallback for the ids not named, and OnUpdateToggle tests in the same
    // order. Both have to change together, or a button would show another setting than the one it
    // flips.
    if (id == FS::FloodAllLayers) tool->SetSampleMerged(!s.sampleMerged);
    else if (id == FS::FloodContiguous) tool->SetContiguous(!s.contiguous);
    else tool->SetAntialiased(!s.antialiased);
}

void CFloodFillCt::OnUpdateToggle(CCmdUI* pCmdUI)
{
    const auto* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    if (!tool) return;
    const FloodFillToolSettings& s = tool->GetSettings();
    const UINT id = pCmdUI->m_nID;
    const bool on = id == FS::FloodAllLayers ? s.sampleMerged : id == FS::FloodContiguous ? s.contiguous : s.antialiased;
    pCmdUI->SetCheck(on ? 1 : 0);
}

void CFloodFillCt::OnSource()
{
    CFillMt* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    const auto* combo = dynamic_cast<const CXTPControlComboBox*>(FillBarControl(FS::FloodSourceCombo));
    // Here the row number itself is the fill source, unlike the gradient type, which uses item
    // data. The rows must therefore keep the order in which CFillMt::InitContextControl adds them:
    // foreground is 0 and pattern is 1.
    if (tool && combo && combo->GetCurSel() >= 0) tool->SetFillSource(combo->GetCurSel());
}

void CFloodFillCt::OnUpdateSource(CCmdUI*)
{
    const auto* tool = FillTool<CFillMt>(ID_TOOL_FLOODFILL);
    auto* combo = dynamic_cast<CXTPControlComboBox*>(FillBarControl(FS::FloodSourceCombo));
    // An open list is left alone so that the update does not move the selection while the user is
    // choosing.
    if (tool && combo && !combo->GetDroppedState() && combo->GetCurSel() != tool->GetFillSource())
        combo->SetCurSel(tool->GetFillSource());
}

// The second range spans all three toggles, so EraserContiguous has to be numbered between
// EraserAllLayers and EraserAntialias. In the edit range tolerance comes first, the reverse of the
// flood fill bar.
BEGIN_MESSAGE_MAP(CMagicEraserCt, CBaseCt)
    ON_COMMAND_RANGE(FS::EraserTolerance, FS::EraserOpacity, &CMagicEraserCt::OnEdit)
    ON_UPDATE_COMMAND_UI(FS::EraserTolerance, &CMagicEraserCt::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(FS::EraserOpacity, &CMagicEraserCt::OnUpdateEdit)
    ON_COMMAND_RANGE(FS::EraserAllLayers, FS::EraserAntialias, &CMagicEraserCt::OnToggle)
    ON_UPDATE_COMMAND_UI(FS::EraserAllLayers, &CMagicEraserCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::EraserContiguous, &CMagicEraserCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(FS::EraserAntialias, &CMagicEraserCt::OnUpdateToggle)
END_MESSAGE_MAP()

CMagicEraserCt::CMagicEraserCt() { RegisterWithMainFrame("MagicEraserCt", 256); }

void CMagicEraserCt::OnEdit(UINT id)
{
    CMagicEraserMt* tool = FillTool<CMagicEraserMt>(ID_TOOL_MAGICERASER);
    const std::optional<int> value = FillEditValue(id);
    // Both lookups are tested before either setter runs, so a command that arrives while the bar
    // is not showing the edit changes nothing.
    if (!tool || !value) return;
    // The edit keeps the value within its range.
    if (id == FS::EraserTolerance) tool->SetTolerance(*value);
    else tool->SetOpacity(*value);
}

void CMagicEraserCt::OnUpdateEdit(CCmdUI* pCmdUI)
{
    // Enabling comes before the tool lookup, so the edits stay usable even when there is no tool
    // to read a value from.
    pCmdUI->Enable(true);
    const auto* tool = FillTool<CMagicEraserMt>(ID_TOOL_MAGICERASER);
    if (!tool) return;
    const UINT id = pCmdUI->m_nID;
    ShowEditValue(pCmdUI, id == FS::EraserTolerance ? tool->GetTolerance() : tool->GetOpacity());
}

void CMagicEraserCt::OnToggle(UINT id)
{
    CMagicEraserMt* tool = FillTool<CMagicEraserMt>(ID_TOOL_MAGICERASER);
    if (!tool) return;
    // Each setting is flipped from the value the tool holds now, with anti-aliasing as the
    // fallback.
    if (id == FS::EraserAllLayers) tool->SetSampleMerged(!tool->GetSampleMerged());
    else if (id == FS::EraserContiguous) tool->SetContiguous(!tool->GetContiguous());
    else tool->SetAntialiased(!tool->GetAntialiased());
}

void CMagicEraserCt::OnUpdateToggle(CCmdUI* pCmdUI)
{
    const auto* tool = FillTool<CMagicEraserMt>(ID_TOOL_MAGICERASER);
    if (!tool) return;
    const UINT id = pCmdUI->m_nID;
    // The ids are tested in the same order as in OnToggle, so each check mark shows the setting
    // its button flips.
    const bool on = id == FS::EraserAllLayers ? tool->GetSampleMerged()
                    : id == FS::EraserContiguous ? tool->GetContiguous()
                                                 : tool->GetAntialiased();
    pCmdUI->SetCheck(on ? 1 : 0);
}
