/*
 * Runs the galleries' small name dialogs from one table. The kind given to the constructor picks
 * the template and the edit's id; DoDataExchange moves m_name in and out of that edit, and OnOK
 * decides whether the dialog may close. InstallTemplates must have run before a dialog is opened.
 */
#include "src/dialogs/galleries/GalleryGroupDlg.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/galleries/core/GalleryStrings.h"

namespace {

// Ties a kind of question to its dialog. Template ids must differ between entries, whereas edit
// ids may repeat because each is looked up within its own dialog.
struct NameDialogTemplate {
    GalleryNameDialog kind;
    UINT templateId;
    UINT editId;
    const char* caption;
    const char* label;
};

// "Category" has to stay first, as TemplateOf falls back to entry 0.
constexpr NameDialogTemplate kNameDialogs[] = {
    {GalleryNameDialog::Category, 671, 1635, "Category", "&Name"},
    {GalleryNameDialog::NewBrush, 27157, 1635, "New Brush", "&Name"},
    {GalleryNameDialog::DocumentSize, 1194, 1410, "Document Size Preset", "&Name:"},
    {GalleryNameDialog::SwatchName, 1135, 1410, "Colour Swatch Name", "&Name:"},
    {GalleryNameDialog::ToolPreset, 27158, 1410, "Tool Preset Name", "&Name:"},
    {GalleryNameDialog::NewTemplate, 800, 1823, "New Template", "&Name:"},
};

// A kind without an entry, such as NewMacro, gets the "Category" template, but OnOK still compares
// the real kind and so does not demand a name for it.
const NameDialogTemplate& TemplateOf(GalleryNameDialog kind)
{
    for (const NameDialogTemplate& entry : kNameDialogs)
        if (entry.kind == kind) return entry;
    return kNameDialogs[0];
}

} // namespace

// The base is constructed before m_kind, so the template id must come from the parameter, not from
// the member.
CGalleryGroupDlg::CGalleryGroupDlg(GalleryNameDialog kind, QWidget* parent)
    : CLXBaseDialog(TemplateOf(kind).templateId, parent), m_kind(kind)
{
}

void CGalleryGroupDlg::InstallTemplates()
{
    for (const NameDialogTemplate& entry : kNameDialogs)
        InstallDialogTemplate(entry.templateId, {entry.caption, {186, 50},
                                                 {{0xFFFF, DlgItemKind::Static, {7, 9, 45, 19}, entry.label},
                                                  {entry.editId, DlgItemKind::Edit, {50, 7, 179, 19}, ""},
                                                  {IDOK, DlgItemKind::DefPushButton, {74, 29, 124, 43}, "OK"},
                                                  {IDCANCEL, DlgItemKind::PushButton, {129, 29, 179, 43}, "Cancel"}}});
}

UINT CGalleryGroupDlg::TemplateId(GalleryNameDialog kind) { return TemplateOf(kind).templateId; }

UINT CGalleryGroupDlg::EditId(GalleryNameDialog kind) { return TemplateOf(kind).editId; }

void CGalleryGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    // Works both ways: m_name fills the edit when the dialog is set up, and UpdateData(true) reads
    // the edit back.
    DDX_Text(pDX, EditId(m_kind), m_name);
}

BOOL CGalleryGroupDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(EditId(m_kind)))) {
        edit->setFocus();
        // 0 to -1 selects the whole text, so typing replaces the suggested name.
        edit->SetSel(0, -1);
    }
    // False tells the dialog code that the focus has been set here and must not be moved to the
    // first control.
    return false;
}

void CGalleryGroupDlg::OnOK()
{
    if (!UpdateData(true)) return;
    // Returning before the base OnOK keeps the dialog open. The other kinds accept an empty name.
    if (m_kind == GalleryNameDialog::Category && m_name.empty()) {
        OCShowMessage(OCMessageKind::Information, GalleryStrings::Text(GalleryStrings::IDS_ENTER_NAME));
        if (CWnd* edit = GetDlgItem(EditId(m_kind))) edit->GetWidget()->setFocus();
        return;
    }
    CLXBaseDialog::OnOK();
}
