/*
 * Links the controls of the crop options bar to the crop tool. Command handlers copy a control's
 * value into the tool, and update handlers copy the tool's state back to the controls. The tool
 * alone holds the settings, so choosing a preset reaches the width, height and unit boxes through
 * it. Tool and controls are looked up on each call and may be null. Update handlers leave an open
 * list or a focused edit box alone, so they do not disturb the user's input.
 */
#include "src/tools/transform/CropCt.h"

#include "platform/ui/bars/XTPControlWidgets.h"
#include "platform/ui/bars/XTPUnitEdit.h"
#include "platform/ui/core/CmdUI.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/transform/CropMt.h"
#include "src/tools/transform/TransformBar.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <cmath>

namespace TS = TransformToolStrings;

namespace {

CCropMt* CropTool() { return dynamic_cast<CCropMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_CROP))); }

CXTPControlComboBox* CropCombo(UINT id) { return dynamic_cast<CXTPControlComboBox*>(TransformBarControl(id)); }
CXTPUnitEdit* CropEdit(UINT id) { return dynamic_cast<CXTPUnitEdit*>(TransformBarControl(id)); }

// Entries are found by their data, not by a fixed row, because the custom entry comes and goes.
// Gives -1 if no row has the data.
int CropRowOf(const CXTPControlComboBox& combo, int data)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (int(combo.GetItemData(i)) == data) return i;
    return -1;
}

bool IsUnconstrained(const CropSize& size) { return size.width == 0 && size.height == 0; }

} // namespace

// Width and height share one range, so an id lying between them would also reach OnSizeEdit. The
// toggles use ranges of one id so that OnToggle is told which was pressed.
BEGIN_MESSAGE_MAP(CCropCt, CBaseCt)
    ON_COMMAND(TS::CropSizeCombo, &CCropCt::OnSizeBox)
    ON_UPDATE_COMMAND_UI(TS::CropSizeCombo, &CCropCt::OnUpdateSizeBox)
    ON_COMMAND_RANGE(TS::CropWidth, TS::CropHeight, &CCropCt::OnSizeEdit)
    ON_UPDATE_COMMAND_UI(TS::CropWidth, &CCropCt::OnUpdateSizeEdit)
    ON_UPDATE_COMMAND_UI(TS::CropHeight, &CCropCt::OnUpdateSizeEdit)
    ON_COMMAND(TS::CropUnitCombo, &CCropCt::OnUnit)
    ON_UPDATE_COMMAND_UI(TS::CropUnitCombo, &CCropCt::OnUpdateUnit)
    ON_COMMAND_RANGE(TS::CropShading, TS::CropShading, &CCropCt::OnToggle)
    ON_COMMAND_RANGE(TS::CropDestructive, TS::CropDestructive, &CCropCt::OnToggle)
    ON_COMMAND_RANGE(TS::CropThirds, TS::CropThirds, &CCropCt::OnToggle)
    ON_UPDATE_COMMAND_UI(TS::CropShading, &CCropCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(TS::CropDestructive, &CCropCt::OnUpdateToggle)
    ON_UPDATE_COMMAND_UI(TS::CropThirds, &CCropCt::OnUpdateToggle)
    ON_COMMAND(TS::CropOpacity, &CCropCt::OnOpacity)
    ON_UPDATE_COMMAND_UI(TS::CropOpacity, &CCropCt::OnUpdateOpacity)
    ON_COMMAND(TS::CropApply, &CCropCt::OnApply)
    ON_COMMAND(TS::CropCancel, &CCropCt::OnCancel)
    ON_UPDATE_COMMAND_UI(TS::CropApply, &CCropCt::OnUpdateApply)
    ON_UPDATE_COMMAND_UI(TS::CropCancel, &CCropCt::OnUpdateApply)
END_MESSAGE_MAP()

CCropCt::CCropCt() { RegisterWithMainFrame("CropCt", 40); }

// The result is the item data of a size box entry, not its row: a preset's index or one of the two
// special values.
int CCropCt::SizeBoxItem(const CropSize& size)
{
    if (IsUnconstrained(size)) return kUnconstrainedItem;
    const int preset = FindCropPreset(size);
    return preset >= 0 ? preset : kCustomItem;
}

void CCropCt::OnSizeBox()
{
    CCropMt* tool = CropTool();
    const CXTPControlComboBox* combo = CropCombo(TS::CropSizeCombo);
    if (!tool || !combo || combo->GetCurSel() < 0) return;
    const int item = int(combo->GetItemData(combo->GetCurSel()));
    // The custom entry matches neither branch, so choosing it leaves the tool's size as it is.
    if (item == kUnconstrainedItem) {
        tool->SetFixedSize(0, 0);
    } else if (item >= 0 && item < int(CropPresetSizes().size())) {
        const CropSize& size = CropPresetSizes()[size_t(item)];
        tool->SetFixedSize(size.width, size.height);
        tool->SetUnit(size.unit);
    }
}

void CCropCt::OnUpdateSizeBox(CCmdUI*)
{
    const CCropMt* tool = CropTool();
    CXTPControlComboBox* combo = CropCombo(TS::CropSizeCombo);
    if (!tool || !combo || combo->GetDroppedState()) return;
    const int item = SizeBoxItem(tool->GetFixedSize());
    const int custom = CropRowOf(*combo, kCustomItem);
    // The custom row is in the list only while the tool's size is neither a preset nor
    // unconstrained.
    if (item != kCustomItem && custom >= 0) combo->DeleteString(custom);
    if (item == kCustomItem && custom < 0) combo->SetItemData(combo->AddString(TS::Text(TS::Custom)), std::uintptr_t(kCustomItem));
    // Looked up after the deletion or addition above, since either can move the rows.
    const int row = CropRowOf(*combo, item);
    if (combo->GetCurSel() != row) combo->SetCurSel(row);
}

void CCropCt::OnSizeEdit(UINT id)
{
    CCropMt* tool = CropTool();
    const CXTPUnitEdit* edit = CropEdit(id);
    if (!tool || !edit) return;
    // The lower limit also keeps a typed 0 from reaching the tool, where two zeros mean
    // unconstrained: 0 becomes 1 and 5000 becomes 1000.
    const double value = std::clamp(edit->GetValue(), 1.0, 1000.0);
    const CropSize size = tool->GetFixedSize();
    if (id == TS::CropWidth) tool->SetFixedSize(value, size.height);
    else tool->SetFixedSize(size.width, value);
}

void CCropCt::OnUpdateSizeEdit(CCmdUI* pCmdUI)
{
    const CCropMt* tool = CropTool();
    if (!tool) return;
    const CropSize size = tool->GetFixedSize();
    pCmdUI->Enable(!IsUnconstrained(size));
    CXTPUnitEdit* edit = CropEdit(pCmdUI->m_nID);
    // An unconstrained size leaves the disabled box with its last number rather than 0. While the
    // box has focus, a clamped value is not written back, so an entry of 5000 changes to 1000 only
    // after focus leaves.
    if (!edit || IsUnconstrained(size) || edit->HasFocus()) return;
    const double value = pCmdUI->m_nID == TS::CropWidth ? size.width : size.height;
    if (edit->GetValue() != value) edit->SetValue(value);
}

void CCropCt::OnUnit()
{
    CCropMt* tool = CropTool();
    const CXTPControlComboBox* combo = CropCombo(TS::CropUnitCombo);
    if (tool && combo && combo->GetCurSel() >= 0) tool->SetUnit(int(combo->GetItemData(combo->GetCurSel())));
}

void CCropCt::OnUpdateUnit(CCmdUI* pCmdUI)
{
    const CCropMt* tool = CropTool();
    if (!tool) return;
    // A unit has no meaning without a size, so the box is disabled when unconstrained.
    pCmdUI->Enable(!IsUnconstrained(tool->GetFixedSize()));
    CXTPControlComboBox* combo = CropCombo(TS::CropUnitCombo);
    if (!combo || combo->GetDroppedState()) return;
    const int row = CropRowOf(*combo, tool->GetFixedSize().unit);
    if (combo->GetCurSel() != row) combo->SetCurSel(row);
}

void CCropCt::OnToggle(UINT id)
{
    CCropMt* tool = CropTool();
    if (!tool) return;
    // The message map sends just three ids here, so the last branch is the thirds grid.
    if (id == TS::CropShading) tool->SetShade(!tool->GetShade());
    else if (id == TS::CropDestructive) tool->SetDestructive(!tool->GetDestructive());
    else tool->SetThirdsGrid(!tool->GetThirdsGrid());
}

void CCropCt::OnUpdateToggle(CCmdUI* pCmdUI)
{
    const CCropMt* tool = CropTool();
    if (!tool) return;
    const UINT id = pCmdUI->m_nID;
    const bool on = id == TS::CropShading ? tool->GetShade()
                    : id == TS::CropDestructive ? tool->GetDestructive()
                                                : tool->GetThirdsGrid();
    pCmdUI->SetCheck(on ? 1 : 0);
}

void CCropCt::OnOpacity()
{
    CCropMt* tool = CropTool();
    const CXTPUnitEdit* edit = CropEdit(TS::CropOpacity);
    // Rounds to the nearest whole number, so 49.6 becomes 50. OnUpdateOpacity writes the tool's
    // value back once the box loses focus.
    if (tool && edit) tool->SetShadingOpacity(int(std::lround(edit->GetValue())));
}

void CCropCt::OnUpdateOpacity(CCmdUI*)
{
    const CCropMt* tool = CropTool();
    CXTPUnitEdit* edit = CropEdit(TS::CropOpacity);
    if (tool && edit && !edit->HasFocus() && edit->GetValue() != tool->GetShadingOpacity())
        edit->SetValue(tool->GetShadingOpacity());
}

void CCropCt::OnApply()
{
    if (CCropMt* tool = CropTool()) tool->ApplyCrop();
}

void CCropCt::OnCancel()
{
    if (CCropMt* tool = CropTool()) tool->CancelTracking();
}

void CCropCt::OnUpdateApply(CCmdUI* pCmdUI)
{
    const CCropMt* tool = CropTool();
    // Serves both Apply and Cancel. Unlike the other update handlers it does not return early
    // without a tool, but disables the buttons, as it does for an empty crop rectangle.
    pCmdUI->Enable(tool && !tool->GetCropRect().IsRectEmpty());
}
