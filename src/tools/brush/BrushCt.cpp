/*
 * Connects the brush option bar to the current brush tool. A command handler reads its control,
 * brings a typed number into range and hands it to the tool; the matching update handler shows the
 * tool's value in the control again, so the tool stays the one source of the setting. Handlers for
 * special controls ask for a particular tool class and do nothing when another is current. Size
 * goes to the brush tip instead of the tool, with the drawn cursor outline hidden while the
 * diameter changes.
 */
#include "src/tools/brush/BrushCt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/CmdUI.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/document/brushes/CloneBrush.h"
#include "src/drawingengine/viruv/PatternBrush.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/brush/BrushControls.h"
#include "src/tools/brush/BrushSizeSteps.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/brush/CloneTools.h"
#include "src/tools/brush/PaintTools.h"
#include "src/tools/brush/RetouchTools.h"
#include "src/tools/brush/ScratchRemoverMt.h"
#include "src/tools/brush/ToneTools.h"
#include "src/view/toolbase/BlendModeChoice.h"
#include "src/view/toolbase/PatternWellChoice.h"
#include "src/view/toolbase/ToolHostFrame.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <optional>
#include <cmath>

namespace {

// Casts the current tool to the class asked for. The result is null both when no tool is current
// and when it is of another class, so one test covers both cases.
template <class Tool = CBrushMt>
Tool* CurrentBrushTool()
{
    return dynamic_cast<Tool*>(CToolManager::Instance().GetCurrentTool());
}

// Enables a pattern swatch of the bar and has it show the pattern when it shows another.
void ShowSwatchPattern(CCmdUI* pCmdUI, Kernel::CBaseBitmap* pattern)
{
    pCmdUI->Enable(true);
    IPatternWell* swatch = PatternSwatchOf(CXTPControl::FromUI(pCmdUI));
    // Update handlers run again and again, so the swatch is given a pattern only when the pointer
    // differs from the one it shows.
    if (swatch && swatch->GetShownPattern() != pattern) swatch->ShowPattern(pattern);
}

// The pattern the swatch of the bar shows, when there is the swatch.
std::optional<Kernel::CBaseBitmap*> ChosenSwatchPattern(UINT id)
{
    // Two kinds of nothing are kept apart: an empty optional means there is no swatch, while a
    // null pointer inside it means the swatch shows no pattern.
    const IPatternWell* swatch = PatternSwatchOf(BarControl(id));
    if (!swatch) return std::nullopt;
    return swatch->GetShownPattern();
}

} // namespace

// The stylus switches share one handler through a range, which relies on their two ids being
// adjacent, 4216 and 4217. The size shortcuts and the tablet size steps end in the same handlers.
BEGIN_MESSAGE_MAP(CBrushCt, CBaseCt)
    ON_COMMAND(ID_BRUSH_BLEND_MODE, &CBrushCt::OnBlendMode)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_BLEND_MODE, &CBrushCt::OnUpdateBlendMode)
    ON_COMMAND(ID_BRUSH_OPACITY, &CBrushCt::OnOpacity)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_OPACITY, &CBrushCt::OnUpdateOpacity)
    ON_COMMAND(ID_BRUSH_FLOW, &CBrushCt::OnFlow)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_FLOW, &CBrushCt::OnUpdateFlow)
    ON_COMMAND(ID_BRUSH_SIZE, &CBrushCt::OnSize)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_SIZE, &CBrushCt::OnUpdateSize)
    ON_COMMAND(ID_BRUSH_AIRBRUSH, &CBrushCt::OnAirbrush)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_AIRBRUSH, &CBrushCt::OnUpdateAirbrush)
    ON_COMMAND(ID_BRUSH_USE_ALL_LAYERS, &CBrushCt::OnUseAllLayers)
    ON_UPDATE_COMMAND_UI(ID_BRUSH_USE_ALL_LAYERS, &CBrushCt::OnUpdateUseAllLayers)
    ON_COMMAND_RANGE(ID_BRUSH_STYLUS_SIZE, ID_BRUSH_STYLUS_OPACITY, &CBrushCt::OnStylus)
    ON_UPDATE_COMMAND_UI_RANGE(ID_BRUSH_STYLUS_SIZE, ID_BRUSH_STYLUS_OPACITY, &CBrushCt::OnUpdateStylus)
    ON_COMMAND(ID_ERASER_HARD_EDGE, &CBrushCt::OnHardEdge)
    ON_UPDATE_COMMAND_UI(ID_ERASER_HARD_EDGE, &CBrushCt::OnUpdateHardEdge)
    ON_COMMAND(ID_TONE_RANGE, &CBrushCt::OnToneRange)
    ON_UPDATE_COMMAND_UI(ID_TONE_RANGE, &CBrushCt::OnUpdateToneRange)
    ON_COMMAND(ID_TONE_EXPOSURE, &CBrushCt::OnExposure)
    ON_UPDATE_COMMAND_UI(ID_TONE_EXPOSURE, &CBrushCt::OnUpdateExposure)
    ON_COMMAND(ID_CLONE_ALIGNED, &CBrushCt::OnCloneAligned)
    ON_UPDATE_COMMAND_UI(ID_CLONE_ALIGNED, &CBrushCt::OnUpdateCloneAligned)
    ON_COMMAND(ID_PATTERN_ALIGNED, &CBrushCt::OnPatternAligned)
    ON_UPDATE_COMMAND_UI(ID_PATTERN_ALIGNED, &CBrushCt::OnUpdatePatternAligned)
    ON_COMMAND(ID_SCRATCH_USE_PATTERN, &CBrushCt::OnUsePattern)
    ON_UPDATE_COMMAND_UI(ID_SCRATCH_USE_PATTERN, &CBrushCt::OnUpdateUsePattern)
    ON_COMMAND(ID_PATTERN_SWATCH, &CBrushCt::OnPatternSwatch)
    ON_UPDATE_COMMAND_UI(ID_PATTERN_SWATCH, &CBrushCt::OnUpdatePatternSwatch)
    ON_COMMAND(ID_SCRATCH_PATTERN_SWATCH, &CBrushCt::OnScratchPatternSwatch)
    ON_UPDATE_COMMAND_UI(ID_SCRATCH_PATTERN_SWATCH, &CBrushCt::OnUpdateScratchPatternSwatch)
    ON_COMMAND(ID_INCREASE_BRUSH_SIZE, &CBrushCt::OnSizeUp)
    ON_COMMAND(ID_TOUCH_SIZE_UP, &CBrushCt::OnSizeUp)
    ON_COMMAND(ID_DECREASE_BRUSH_SIZE, &CBrushCt::OnSizeDown)
    ON_COMMAND(ID_TOUCH_SIZE_DOWN, &CBrushCt::OnSizeDown)
    ON_COMMAND(ID_TOUCH_FLOW_UP, &CBrushCt::OnFlowUp)
    ON_COMMAND(ID_TOUCH_FLOW_DOWN, &CBrushCt::OnFlowDown)
END_MESSAGE_MAP()

CBrushCt::CBrushCt() { RegisterWithMainFrame("brushct", 126); }

// Declines the size box before the message map is searched. The code is not looked at, so both the
// command and the update of the box pass on to other targets; a map entry would have claimed them
// even if its handler did nothing.
bool CBrushCt::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Other tools' bars have a size box of the same id: without a brush tool it is theirs.
    if (nID == ID_BRUSH_SIZE && !CurrentBrushTool()) return false;
    return CBaseCt::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- Blend mode, opacity, flow, size ---

void CBrushCt::OnBlendMode()
{
    const auto* choice = dynamic_cast<const IBlendModeChoice*>(BarControl(ID_BRUSH_BLEND_MODE));
    CBrushMt* tool = CurrentBrushTool();
    if (!choice || !tool) return;
    // A negative mode is not passed on, so the tool keeps the one it has.
    if (const int mode = choice->GetSelectedBlendMode(); mode >= 0) tool->SetBlendMode(mode);
}

void CBrushCt::OnUpdateBlendMode(CCmdUI* pCmdUI)
{
    const CBrushMt* tool = CurrentBrushTool();
    if (!tool) return;
    // The smudge tool is a brush tool too, but its blend mode cannot be chosen, so the control is
    // greyed before anything else is shown in it.
    if (CurrentBrushTool<CSmudgeMt>()) return pCmdUI->Enable(false);
    CXTPControl* control = CXTPControl::FromUI(pCmdUI);
    const auto* combo = dynamic_cast<CXTPControlComboBox*>(control);
    // While the list is open the selection is left alone; otherwise an update would pull it back
    // to the tool's mode as the user moves through the entries.
    if (combo && combo->GetDroppedState()) return;
    pCmdUI->Enable(true);
    auto* choice = dynamic_cast<IBlendModeChoice*>(control);
    // Selecting only on a difference spares the control needless work at each update.
    if (choice && choice->GetSelectedBlendMode() != tool->GetBlendMode()) choice->SelectBlendMode(tool->GetBlendMode());
}

void CBrushCt::OnOpacity()
{
    CBrushMt* tool = CurrentBrushTool();
    // Opacity is a percentage, so a typed 150 is stored as 100 and a negative number as 0.
    if (const auto value = BarEditValue(ID_BRUSH_OPACITY); tool && value) tool->SetOpacity(std::clamp(*value, 0, 100));
}

void CBrushCt::OnUpdateOpacity(CCmdUI* pCmdUI)
{
    if (const CBrushMt* tool = CurrentBrushTool()) ShowEditValue(pCmdUI, tool->GetOpacity());
}

void CBrushCt::OnFlow()
{
    CBrushMt* tool = CurrentBrushTool();
    if (const auto value = BarEditValue(ID_BRUSH_FLOW); tool && value) tool->SetFlow(std::clamp(*value, 0, 100));
}

void CBrushCt::OnUpdateFlow(CCmdUI* pCmdUI)
{
    if (const CBrushMt* tool = CurrentBrushTool()) ShowEditValue(pCmdUI, tool->GetFlow());
}

void CBrushCt::OnSize()
{
    CBrushMt* tool = CurrentBrushTool();
    VirUVBrushTip* tip = tool ? tool->GetBrushTip() : nullptr;
    const auto value = BarEditValue(ID_BRUSH_SIZE);
    // Leaving here, before the outline is hidden, keeps the hide and show calls below in pairs.
    if (!tip || !value) return;
    // The outline is drawn by exclusive or, so it has to be removed at the old diameter; after the
    // change the second drawing would no longer match the first and traces would stay on the view.
    CToolManager::Instance().HideFeedback();
    // The tip takes diameters from 1 to 1000, so a typed 0 gives 1.
    tip->SetDiameter(std::clamp(*value, 1, 1000));
    if (CXTPControl* preview = BarControl(ID_BRUSH_TIP_PREVIEW)) preview->RedrawParent();
    // The tool hears of the change after the tip has its new diameter and before the outline is
    // drawn again.
    tool->OnBrushTipChanged();
    CToolManager::Instance().ShowFeedback();
}

void CBrushCt::OnUpdateSize(CCmdUI* pCmdUI)
{
    const CBrushMt* tool = CurrentBrushTool();
    // The number comes from the tip itself, so a tip replaced elsewhere shows its own diameter
    // here.
    if (const VirUVBrushTip* tip = tool ? tool->GetBrushTip() : nullptr) ShowEditValue(pCmdUI, tip->GetDiameter());
}

void CBrushCt::OnSizeUp()
{
    // The next step is worked out from the number in the edit, not from the tip, and is written
    // back to the edit.
    if (const auto size = BarEditValue(ID_BRUSH_SIZE); size && CurrentBrushTool()) StepBarEdit(ID_BRUSH_SIZE, NextBrushSizeUp(*size));
}

void CBrushCt::OnSizeDown()
{
    if (const auto size = BarEditValue(ID_BRUSH_SIZE); size && CurrentBrushTool())
        StepBarEdit(ID_BRUSH_SIZE, NextBrushSizeDown(*size));
}

void CBrushCt::OnFlowUp()
{
    // No limit is applied here: at 100 the step asks for 101, and OnFlow clamps what it reads from
    // the edit.
    if (const auto flow = BarEditValue(ID_BRUSH_FLOW); flow && CurrentBrushTool()) StepBarEdit(ID_BRUSH_FLOW, *flow + 1);
}

void CBrushCt::OnFlowDown()
{
    if (const auto flow = BarEditValue(ID_BRUSH_FLOW); flow && CurrentBrushTool()) StepBarEdit(ID_BRUSH_FLOW, *flow - 1);
}

// --- Switches ---

void CBrushCt::OnAirbrush()
{
    // The button carries no state of its own; the click inverts the tool's value and
    // OnUpdateAirbrush sets the check from it.
    if (CBrushMt* tool = CurrentBrushTool()) tool->SetAirbrush(!tool->GetAirbrush());
}

void CBrushCt::OnUpdateAirbrush(CCmdUI* pCmdUI)
{
    if (const CBrushMt* tool = CurrentBrushTool()) pCmdUI->SetCheck(tool->GetAirbrush() ? 1 : 0);
}

void CBrushCt::OnUseAllLayers()
{
    if (CBrushMt* tool = CurrentBrushTool()) tool->SetUseAllLayers(!tool->GetUseAllLayers());
}

void CBrushCt::OnUpdateUseAllLayers(CCmdUI* pCmdUI)
{
    if (const CBrushMt* tool = CurrentBrushTool()) pCmdUI->SetCheck(tool->GetUseAllLayers() ? 1 : 0);
}

void CBrushCt::OnStylus(UINT id)
{
    // The two constants are bit numbers, not masks, hence the shifts. The range holds two ids, so
    // anything but size means opacity.
    const int bit = id == ID_BRUSH_STYLUS_SIZE ? CBrushMt::kStylusSize : CBrushMt::kStylusOpacity;
    // Passes the opposite of the present state. With bit 1 and flags 2, the test 2 & 2 is not 0,
    // so the flag is turned off.
    if (CBrushMt* tool = CurrentBrushTool()) tool->SetStylusFlag(bit, (tool->GetStylusFlags() & (1 << bit)) == 0);
}

void CBrushCt::OnUpdateStylus(CCmdUI* pCmdUI)
{
    const int bit = pCmdUI->m_nID == ID_BRUSH_STYLUS_SIZE ? CBrushMt::kStylusSize : CBrushMt::kStylusOpacity;
    if (const CBrushMt* tool = CurrentBrushTool()) pCmdUI->SetCheck((tool->GetStylusFlags() >> bit) & 1);
}

void CBrushCt::OnHardEdge()
{
    // Another brush tool fails the cast, so a click there leaves the eraser's setting alone.
    if (auto* eraser = CurrentBrushTool<CEraserMt>()) eraser->SetHardEdge(!eraser->GetHardEdge());
}

void CBrushCt::OnUpdateHardEdge(CCmdUI* pCmdUI)
{
    if (const auto* eraser = CurrentBrushTool<CEraserMt>()) pCmdUI->SetCheck(eraser->GetHardEdge() ? 1 : 0);
}

// --- Tone tools ---

void CBrushCt::OnToneRange()
{
    auto* tone = CurrentBrushTool<CToneMt>();
    // The range is stored as the position in the list, so tool and list must agree on the order of
    // entries.
    if (const auto index = BarComboIndex(ID_TONE_RANGE); tone && index) tone->SetRange(*index);
}

void CBrushCt::OnUpdateToneRange(CCmdUI* pCmdUI)
{
    if (const auto* tone = CurrentBrushTool<CToneMt>()) ShowComboIndex(pCmdUI, tone->GetRange());
}

void CBrushCt::OnExposure()
{
    auto* tone = CurrentBrushTool<CToneMt>();
    // Exposure is held between 0 and 100, like opacity and flow.
    if (const auto value = BarEditValue(ID_TONE_EXPOSURE); tone && value) tone->SetExposure(std::clamp(*value, 0, 100));
}

void CBrushCt::OnUpdateExposure(CCmdUI* pCmdUI)
{
    if (const auto* tone = CurrentBrushTool<CToneMt>()) ShowEditValue(pCmdUI, tone->GetExposure());
}

// --- Clone and pattern tools ---

void CBrushCt::OnCloneAligned()
{
    if (auto* clone = CurrentBrushTool<CCloneMt>()) clone->SetAligned(!clone->GetAligned());
}

void CBrushCt::OnUpdateCloneAligned(CCmdUI* pCmdUI)
{
    if (const auto* clone = CurrentBrushTool<CCloneMt>()) pCmdUI->SetCheck(clone->GetAligned() ? 1 : 0);
}

void CBrushCt::OnPatternAligned()
{
    if (auto* pattern = CurrentBrushTool<CPatternBrushMt>()) pattern->SetAligned(!pattern->GetAligned());
}

void CBrushCt::OnUpdatePatternAligned(CCmdUI* pCmdUI)
{
    if (const auto* pattern = CurrentBrushTool<CPatternBrushMt>()) pCmdUI->SetCheck(pattern->GetAligned() ? 1 : 0);
}

void CBrushCt::OnUsePattern()
{
    if (auto* scratch = CurrentBrushTool<CScratchRemoverMt>()) scratch->SetUsePattern(!scratch->GetUsePattern());
}

void CBrushCt::OnUpdateUsePattern(CCmdUI* pCmdUI)
{
    if (const auto* scratch = CurrentBrushTool<CScratchRemoverMt>()) pCmdUI->SetCheck(scratch->GetUsePattern() ? 1 : 0);
}

void CBrushCt::OnPatternSwatch()
{
    auto* tool = CurrentBrushTool<CPatternBrushMt>();
    // The test asks whether there is a swatch, not whether it shows a pattern, so a null pattern
    // can reach the tool.
    if (const auto pattern = ChosenSwatchPattern(ID_PATTERN_SWATCH); tool && pattern) tool->SetPattern(*pattern);
}

void CBrushCt::OnUpdatePatternSwatch(CCmdUI* pCmdUI)
{
    if (const auto* tool = CurrentBrushTool<CPatternBrushMt>()) ShowSwatchPattern(pCmdUI, tool->GetPattern());
}

void CBrushCt::OnScratchPatternSwatch()
{
    auto* scratch = CurrentBrushTool<CScratchRemoverMt>();
    if (const auto pattern = ChosenSwatchPattern(ID_SCRATCH_PATTERN_SWATCH); scratch && pattern)
        scratch->SetPattern(*pattern);
}

void CBrushCt::OnUpdateScratchPatternSwatch(CCmdUI* pCmdUI)
{
    // With the pattern option off the swatch is shown empty, while the tool keeps its pattern; it
    // appears again when the option is turned on.
    if (const auto* scratch = CurrentBrushTool<CScratchRemoverMt>())
        ShowSwatchPattern(pCmdUI, scratch->GetUsePattern() ? scratch->GetPattern() : nullptr);
}
