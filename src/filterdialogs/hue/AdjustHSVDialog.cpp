/*
 * Hosts a CHueRangeEditor in an adjustment dialog. Commands, scrolls and range-bar notices are
 * passed to the editor, which writes straight into m_params and reports through the callback that
 * calls ParamsChanged. Opening needs a fixed order: the editor prepares its pairs, the base class
 * runs its initialisation, and only then are the bars and swatches created.
 */
#include "src/filterdialogs/hue/AdjustHSVDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

IMPLEMENT_DYNCREATE(CAdjustHSVDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CAdjustHSVDialog, CAdjustmentFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CAdjustHSVDialog::OnHScroll)
    ON_MESSAGE(WM_NOTIFY, &CAdjustHSVDialog::OnRangeNotify)
    ON_COMMAND(CAdjustmentFilterDlg::IDC_RESTORE, &CAdjustHSVDialog::OnReset)
END_MESSAGE_MAP()

CAdjustHSVDialog::CAdjustHSVDialog()
    : CAdjustmentFilterDlg(IDD), m_editor(std::make_unique<CHueRangeEditor>(*this, m_params, [this] { ParamsChanged(); }))
{
}

CAdjustHSVDialog::~CAdjustHSVDialog() = default;

UINT CAdjustHSVDialog::GetPositionSectionId() const { return FilterDialogStrings::IDS_SECTION_HSL; }

void CAdjustHSVDialog::InstallTemplates()
{
    std::vector<DlgItemTemplate> items;
    // The editor's controls start at 7 and end at 166, which makes the dialog 166 + 7 = 173 units
    // high.
    const int bottom = CHueRangeEditor::AppendTemplateItems(items, 7, 7, 230);
    AppendAdjustmentCommonItems(items, 240, bottom);
    InstallDialogTemplate(IDD, {"Hue/Saturation/Lightness", {297, bottom + 7}, std::move(items)});
}

BOOL CAdjustHSVDialog::OnInitDialog()
{
    m_editor->PrepareControls();
    CAdjustmentFilterDlg::OnInitDialog();
    m_editor->CreateControls();
    SelectRange(0);
    BindPickers({ID_TOOL_HSL_DROPPER}, 0);
    return true;
}

void CAdjustHSVDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    m_editor->DoDataExchange(pDX);
}

void CAdjustHSVDialog::SelectRange(int range)
{
    // The hue picker works on a colour range only.
    if (range == 0) CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
    m_editor->SelectRange(range);
}

bool CAdjustHSVDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    // The hue picker works on a colour range only.
    if (CHueRangeEditor::ClickedRange(id, code) == 0) CToolManager::Instance().SelectTool(int(ID_TOOL_PAN));
    // The editor is asked first; the base class sees only the commands the editor does not claim.
    return m_editor->OnCommand(id, code) || CAdjustmentFilterDlg::OnCommand(wParam, lParam);
}

LRESULT CAdjustHSVDialog::OnHScroll(WPARAM, LPARAM)
{
    m_editor->OnHScroll();
    return 0;
}

LRESULT CAdjustHSVDialog::OnRangeNotify(WPARAM, LPARAM lParam)
{
    m_editor->OnNotify(lParam);
    return 0;
}

void CAdjustHSVDialog::OnReset()
{
    // The editor refers to these same parameters, so they are reset in place. SelectRange then
    // reloads the controls but reports nothing, hence the separate ParamsChanged.
    m_params.Reset();
    SelectRange(0);
    ParamsChanged();
}
