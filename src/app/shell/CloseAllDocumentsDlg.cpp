/*
 * Shows the modified documents' titles in a modal dialog and turns its result into one of the
 * three Close All answers. The question object copies the titles out first, so the dialog never
 * touches the documents. The dialog's template must be installed before the first question.
 */
#include "src/app/shell/CloseAllDocumentsDlg.h"

#include "platform/common/OCVersionString.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/document/doc/TavrinDoc.h"

// The buttons' control ids are the answer codes themselves. Cancel has no entry here and is left
// to the base dialog.
BEGIN_MESSAGE_MAP(CloseAllDocumentsDlg, CDialog)
    ON_COMMAND(ICloseAllQuestion::kYes, &CloseAllDocumentsDlg::OnYes)
    ON_COMMAND(ICloseAllQuestion::kNo, &CloseAllDocumentsDlg::OnNo)
END_MESSAGE_MAP()

CloseAllDocumentsDlg::CloseAllDocumentsDlg(std::vector<std::string> titles, QWidget* parent)
    : CDialog(IDD, parent), m_titles(std::move(titles))
{
}

void CloseAllDocumentsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"%=ProductName%", {220, 130},
        {{0xFFFF, DlgItemKind::Static, {7, 7, 213, 15}, "&Save changes to the following items?", WS_VISIBLE},
         {IDC_DOCUMENTS, DlgItemKind::ListBox, {7, 18, 213, 102}, ""},
         {ICloseAllQuestion::kYes, DlgItemKind::DefPushButton, {53, 108, 103, 122}, "&Yes"},
         {ICloseAllQuestion::kNo, DlgItemKind::PushButton, {108, 108, 158, 122}, "&No"},
         {IDCANCEL, DlgItemKind::PushButton, {163, 108, 213, 122}, "&Cancel"}}});
}

BOOL CloseAllDocumentsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template's title is the placeholder "%=ProductName%", which is resolved only now, once
    // the base class has set up the window.
    setWindowTitle(QString::fromStdString(OCVersionString(windowTitle().toStdString()).str()));
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_DOCUMENTS)))
        for (const std::string& title : m_titles) list->AddString(title);
    return true;
}

int CCloseAllDocumentsQuestion::Ask(const std::vector<CTavrinDoc*>& modified)
{
    std::vector<std::string> titles;
    for (const CTavrinDoc* document : modified) titles.push_back(document->GetTitle());
    CWnd* main = AfxGetMainWnd();
    const int answer = int(CloseAllDocumentsDlg(std::move(titles), main ? main->GetWidget() : nullptr).DoModal());
    // Whatever is neither yes nor no counts as cancel, so an unexpected dialog result neither
    // saves nor discards.
    return answer == kYes || answer == kNo ? answer : kCancel;
}
