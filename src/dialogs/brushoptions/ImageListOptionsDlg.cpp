/*
 * Runs the options dialog of a picture brush on m_options. OnInitDialog sets up the order list and
 * the state of the save box, and DoDataExchange carries the numbers and the name in both
 * directions. The order and the save box are read back only when the controls are being saved.
 */
#include "src/dialogs/brushoptions/ImageListOptionsDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "src/dialogs/brushoptions/BrushOptionsStrings.h"

namespace {
constexpr int kIloPlainUnit = 12;
} // namespace

void CImageListOptionsDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Brush Options", {170, 120},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 50, 17}, "&Rows:", WS_VISIBLE},
         {IDC_ROWS, DlgItemKind::Edit, {55, 7, 95, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 25, 50, 33}, "&Columns:", WS_VISIBLE},
         {IDC_COLUMNS, DlgItemKind::Edit, {55, 23, 95, 35}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 41, 50, 49}, "&Spacing:", WS_VISIBLE},
         {IDC_SPACING, DlgItemKind::Edit, {55, 39, 95, 51}, ""},
         {0xFFFF, DlgItemKind::Static, {98, 41, 106, 49}, "%", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {7, 57, 50, 65}, "&Order:", WS_VISIBLE},
         {IDC_ORDER, DlgItemKind::DropDownList, {55, 55, 163, 67}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 73, 50, 81}, "&Name:", WS_VISIBLE},
         {IDC_NAME, DlgItemKind::Edit, {55, 71, 163, 83}, ""},
         {IDC_SAVE_DEFAULT, DlgItemKind::CheckBox, {7, 89, 100, 99}, "Save as &default"},
         {IDOK, DlgItemKind::DefPushButton, {59, 103, 109, 116}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {113, 103, 163, 116}, "Cancel"}}});
}

BOOL CImageListOptionsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (auto* order = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ORDER))) {
        for (UINT text : BrushOptionsStrings::kOrderNames) order->AddString(BrushOptionsStrings::Text(text));
        // m_options.order is a position in kOrderNames, so 1 selects "Randomly"; reordering that
        // table would change the meaning of the stored number.
        order->SetCurSel(m_options.order);
    }
    // The box stays visible but disabled when the caller does not allow saving.
    if (CWnd* save = GetDlgItem(IDC_SAVE_DEFAULT)) save->GetWidget()->setEnabled(m_options.allowSave);
    return true;
}

void CImageListOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_rows.DDX_Int(pDX, IDC_ROWS, m_options.rows, kIloPlainUnit, 0);
    // Each range check follows the exchange of its own field, because it tests the value that has
    // just been read. The upper limits for rows and columns come from the caller, while spacing
    // has a fixed one.
    m_rows.DDV_MinMax(pDX, m_options.rows, 1, m_options.maxRows);
    m_columns.DDX_Int(pDX, IDC_COLUMNS, m_options.columns, kIloPlainUnit, 0);
    m_columns.DDV_MinMax(pDX, m_options.columns, 1, m_options.maxColumns);
    m_spacing.DDX_Int(pDX, IDC_SPACING, m_options.spacing, kIloPlainUnit, 0);
    m_spacing.DDV_MinMax(pDX, m_options.spacing, 1, CImageListOptions::kMaxSpacing);
    DDX_Text(pDX, IDC_NAME, m_options.name);
    if (pDX->m_bSaveAndValidate) {
        // With nothing selected GetCurSel gives -1, and the earlier order is kept.
        if (auto* order = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ORDER)); order && order->GetCurSel() >= 0)
            m_options.order = order->GetCurSel();
        // DDX_Check works on an int, so the result goes through a local before it becomes the
        // flag.
        int save = 0;
        DDX_Check(pDX, IDC_SAVE_DEFAULT, save);
        m_options.saveAsDefault = save != 0;
    }
}
