/*
 * Runs the guides dialog on a CGuidesDialogModel that OnInitDialog makes from the document. The
 * handlers change the model and then have ShowRows rebuild the list box, so list indexes match
 * model rows. The document is written only by ApplyGuides, which OnOK calls; the dialog opens
 * through a callback that RegisterGuidesDialog stores in CEditCt.
 */
#include "src/dialogs/guides/GuidesDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/target/EditCt.h"
#include "src/dialogs/guides/GuidesDialogModel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/guides/Guides.h"
#include "src/tools/view/GuideCmds.h"
#include "src/undo/core/CmdSession.h"
#include "src/util/units/UnitTable.h"

#include <charconv>
#include <string>

namespace {
constexpr const char* kEditGuides = "Edit Guides";
}

BEGIN_MESSAGE_MAP(CGuidesDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CGuidesDlg::IDC_VERTICAL, &CGuidesDlg::OnOrientation)
    ON_CONTROL(BN_CLICKED, CGuidesDlg::IDC_HORIZONTAL, &CGuidesDlg::OnOrientation)
    ON_CONTROL(CBN_SELCHANGE, CGuidesDlg::IDC_UNIT, &CGuidesDlg::OnUnit)
    ON_CONTROL(BN_CLICKED, CGuidesDlg::IDC_ADD, &CGuidesDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, CGuidesDlg::IDC_REMOVE, &CGuidesDlg::OnRemove)
END_MESSAGE_MAP()

CGuidesDlg::CGuidesDlg(CTavrinDoc& document) : CLXBaseDialog(IDD), m_document(document) {}

// Defined here because the header only declares CGuidesDialogModel, and destroying the unique_ptr
// needs the complete type.
CGuidesDlg::~CGuidesDlg() = default;

void CGuidesDlg::InstallTemplate()
{
    InstallDialogTemplate(IDD, {"Guides", {200, 150},
        {{IDC_LIST, DlgItemKind::ListBox, {7, 7, 110, 100}, ""},
         {IDC_VALUE, DlgItemKind::Edit, {7, 106, 70, 118}, ""},
         {IDC_ADD, DlgItemKind::PushButton, {74, 105, 110, 118}, "&Add"},
         {IDC_REMOVE, DlgItemKind::PushButton, {74, 123, 110, 136}, "&Remove"},
         {IDC_VERTICAL, DlgItemKind::RadioButton, {118, 45, 193, 55}, "&Vertical"},
         {IDC_HORIZONTAL, DlgItemKind::RadioButton, {118, 58, 193, 68}, "&Horizontal"},
         {IDC_UNIT, DlgItemKind::DropDownList, {118, 78, 193, 90}, ""},
         {IDOK, DlgItemKind::DefPushButton, {143, 7, 193, 21}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {143, 25, 193, 39}, "Cancel"}}});
}

BOOL CGuidesDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    m_model = std::make_unique<CGuidesDialogModel>(m_document, GetCurrentUnit());
    if (auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT))) {
        const auto& offered = CGuidesDialogModel::OfferedUnits();
        // The combo box is filled in the order of OfferedUnits, which OnUnit relies on to turn the
        // selection back into a unit.
        for (size_t i = 0; i < offered.size(); ++i) {
            units->AddString(GetUnitName(offered[i]));
            if (offered[i] == m_model->GetUnit()) units->SetCurSel(int(i));
        }
    }
    // Matches the model's starting orientation, kVertical.
    if (auto* vertical = dynamic_cast<CButton*>(GetDlgItem(IDC_VERTICAL))) vertical->SetCheck(BST_CHECKED);
    SetDlgItemText(IDC_VALUE, "0");
    ShowRows(-1);
    return true;
}

// Has to follow a change to the model's rows, unit or orientation; -1 leaves nothing selected.
void CGuidesDlg::ShowRows(int selected)
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!list) return;
    list->ResetContent();
    for (const std::string& row : m_model->GetRows()) list->AddString(row);
    if (selected >= 0) list->SetCurSel(selected);
}

void CGuidesDlg::OnOrientation()
{
    // Both radio buttons come here, so Horizontal alone is read and anything else means vertical.
    const auto* horizontal = dynamic_cast<CButton*>(GetDlgItem(IDC_HORIZONTAL));
    const bool isHorizontal = horizontal && horizontal->GetCheck() == BST_CHECKED;
    m_model->SetOrientation(isHorizontal ? CGuidesDialogModel::kHorizontal : CGuidesDialogModel::kVertical);
    ShowRows(-1);
}

void CGuidesDlg::OnUnit()
{
    const auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT));
    const auto& offered = CGuidesDialogModel::OfferedUnits();
    const int chosen = units ? units->GetCurSel() : -1;
    if (chosen >= 0 && chosen < int(offered.size())) m_model->SetUnit(offered[size_t(chosen)]);
    ShowRows(-1);
}

void CGuidesDlg::OnAdd()
{
    const std::string text = GetDlgItemText(IDC_VALUE);
    double value = 0;
    // from_chars ignores the locale and skips no blanks, and the whole text has to be used up: 2.5
    // is taken, while an empty text, "2,5" or "5 cm" adds nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return;
    // Add appends, so the new guide is the last row.
    if (m_model->Add(value)) ShowRows(int(m_model->GetRows().size()) - 1);
}

void CGuidesDlg::OnRemove()
{
    const auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!list || list->GetCurSel() < 0) return;
    ShowRows(m_model->Remove(list->GetCurSel()));
}

void CGuidesDlg::OnOK()
{
    CLXBaseDialog::OnOK();
    // The model belongs to the dialog object, not to its window, so the lists can still be read
    // after the base class has closed it.
    ApplyGuides(m_document, *m_model);
}

void CGuidesDlg::ApplyGuides(CTavrinDoc& document, const CGuidesDialogModel& lists)
{
    CmdSession session(&document, kEditGuides);
    for (const bool vertical : {true, false}) {
        // Deletes from the highest index down, because removing a guide moves the later ones: with
        // three guides the order is 2, 1, 0.
        for (int index = int(document.GetGuides(vertical).Positions().size()) - 1; index >= 0; --index)
            session.Execute(Kernel::CPtr<CCmd>(new DeleteGuideCmd(index, vertical)));
        for (const double position : lists.GetPositions(vertical))
            session.Execute(Kernel::CPtr<CCmd>(new AddGuideCmd(position, vertical)));
    }
}

void RegisterGuidesDialog()
{
    // The template has to be there before the first dialog is opened.
    CGuidesDlg::InstallTemplate();
    CEditCt::GuidesDialog() = [](CTavrinDoc& document) {
        CGuidesDlg dialog(document);
        dialog.DoModal();
    };
}
