/*
 * Sets up the controls of the brush option bars and moves values between them and the tools. The
 * setup functions work on a toolbar's create request and leave requests for other ids alone. The
 * Bar functions look a control up by id on the host frame at each call, so no control pointer is
 * kept here, while the Show functions take the control from the update object. A control that is
 * missing or of another type gives null, no value or no action.
 */
#include "src/tools/brush/BrushToolBar.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/CmdUI.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/view/toolbase/BarWidgetHolder.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/PatternWellChoice.h"
#include "src/view/toolbase/ToolHostFrame.h"

#include <QFrame>

#include <algorithm>
#include <cmath>

namespace {

struct TbTips {
    UINT control;
    UINT tip;
    UINT description;
};

// One row per control id. The two aligned boxes share both texts, and the two stylus boxes share a
// tooltip but not a description.
constexpr TbTips kTbTips[] = {
    {ID_CLONE_ALIGNED, BrushToolStrings::AlignedTip, BrushToolStrings::AlignedDescription},
    {ID_PATTERN_ALIGNED, BrushToolStrings::AlignedTip, BrushToolStrings::AlignedDescription},
    {ID_BRUSH_USE_ALL_LAYERS, BrushToolStrings::AllLayersTip, BrushToolStrings::AllLayersDescription},
    {ID_BRUSH_AIRBRUSH, BrushToolStrings::AirbrushTip, BrushToolStrings::AirbrushDescription},
    {ID_ERASER_HARD_EDGE, BrushToolStrings::HardEdgeTip, BrushToolStrings::HardEdgeDescription},
    {ID_BGERASER_PROTECT, BrushToolStrings::ProtectTip, BrushToolStrings::ProtectDescription},
    {ID_BRUSH_STYLUS_SIZE, BrushToolStrings::PenTabletTip, BrushToolStrings::StylusSizeDescription},
    {ID_BRUSH_STYLUS_OPACITY, BrushToolStrings::PenTabletTip, BrushToolStrings::StylusOpacityDescription},
    {ID_SCRATCH_USE_PATTERN, BrushToolStrings::UsePatternTip, BrushToolStrings::UsePatternDescription},
};

constexpr int kTbPreviewSide = 20;

// Adding a half before the floor sends halves upwards for either sign: 2.5 gives 3 and -2.5 gives
// -2.
int TbRounded(double value) { return int(std::floor(value + 0.5)); }

CXTPUnitEdit* TbEdit(UINT id) { return dynamic_cast<CXTPUnitEdit*>(BarControl(id)); }

} // namespace

void AddBarControls(CBaseMt& tool, std::span<const int> ids)
{
    for (int id : ids) tool.AddContextControl(id);
}

void SetBrushControlTips(XTPCreateControlRequest* request)
{
    if (!request || !request->pControl) return;
    const auto row = std::find_if(std::begin(kTbTips), std::end(kTbTips),
                                  [&](const TbTips& tips) { return int(tips.control) == request->nID; });
    // A control without a row keeps the tooltip and description it already has.
    if (row == std::end(kTbTips)) return;
    request->pControl->SetTooltip(BrushToolStrings::Text(row->tip));
    request->pControl->SetDescription(BrushToolStrings::Text(row->description));
}

bool CreateBrushWell(XTPCreateControlRequest* request)
{
    if (!request || (request->nID != int(ID_BRUSH_TIP_PREVIEW) && request->nID != int(ID_PATTERN_SWATCH) &&
                     request->nID != int(ID_SCRATCH_PATTERN_SWATCH)))
        return false;
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);
    frame->setFixedSize(kTbPreviewSide, kTbPreviewSide);
    auto* custom = new CXTPControlCustom;
    custom->SetControl(frame);
    request->pControl = custom;
    return true;
}

bool CreatePatternSwatch(XTPCreateControlRequest* request, UINT id)
{
    if (!request || request->nID != int(id)) return false;
    // The id is captured by value, so the lambda does not depend on this call's parameters.
    return CreateHeldBarControl(request, [id](QWidget* holder) {
        QWidget* swatch = PatternWellMaker::Make(holder, id);
        if (swatch) swatch->setFixedSize(kTbPreviewSide, kTbPreviewSide);
        return swatch;
    });
}

IPatternWell* PatternSwatchOf(CXTPControl* control) { return dynamic_cast<IPatternWell*>(HeldBarWidget(control)); }

CXTPControl* BarControl(UINT id)
{
    IToolHostFrame* host = GetToolHostFrame();
    return host ? host->FindContextToolbarControl(int(id)) : nullptr;
}

std::optional<int> BarEditValue(UINT id)
{
    const CXTPUnitEdit* edit = TbEdit(id);
    if (!edit) return std::nullopt;
    return TbRounded(edit->GetValue());
}

void StepBarEdit(UINT id, int value)
{
    // The true commits the value. ShowEditValue calls SetValue without it, because there the value
    // comes from the tool and is only being shown.
    if (CXTPUnitEdit* edit = TbEdit(id)) edit->SetValue(value, true);
}

std::optional<int> BarComboIndex(UINT id)
{
    const auto* combo = dynamic_cast<const CXTPControlComboBox*>(BarControl(id));
    // A negative index means that nothing is selected, which must not reach a caller as a list
    // position.
    if (!combo || combo->GetCurSel() < 0) return std::nullopt;
    return combo->GetCurSel();
}

void ShowEditValue(CCmdUI* pCmdUI, int value)
{
    pCmdUI->Enable(true);
    auto* edit = dynamic_cast<CXTPUnitEdit*>(CXTPControl::FromUI(pCmdUI));
    // The comparison uses the rounded value, so an edit holding 12.4 counts as showing 12 and
    // keeps its fraction. The focus test protects a number that is still being typed.
    if (!edit || edit->HasFocus() || TbRounded(edit->GetValue()) == value) return;
    edit->SetValue(value);
}

// Unlike ShowEditValue, this does not enable the control; a caller that needs it enabled must do
// so itself.
void ShowComboIndex(CCmdUI* pCmdUI, int index)
{
    auto* combo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
    if (!combo || combo->GetDroppedState() || combo->GetCurSel() == index) return;
    combo->SetCurSel(index);
}

void FillBarCombo(XTPCreateControlRequest* request, UINT id, std::initializer_list<UINT> texts,
                  const OCResourceModule* module)
{
    auto* combo = request ? dynamic_cast<CXTPControlComboBox*>(request->pControl) : nullptr;
    // A null request gives a null combo, so the first test also guards the read of nID.
    if (!combo || request->nID != int(id)) return;
    // Emptying the list first keeps a second fill from appending the texts again. Sizing and
    // selecting come after the loop because both need the strings in place.
    combo->ResetContent();
    for (UINT text : texts) combo->AddString(OCResString(text, module ? module : BrushToolStrings::Module()).str());
    SizeComboToContents(combo);
    combo->SetCurSel(0);
}
