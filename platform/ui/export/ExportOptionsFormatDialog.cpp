/*
 * Shows one settings record through stacked pages: OnInitDialog picks, creates and loads them, and
 * OnOK has the same pages write back. SetCurrentOptions and AddPage must be called before the
 * dialog initialises, as pages are chosen only then.
 */
#include "platform/ui/export/ExportOptionsFormatDialog.h"

#include <QVBoxLayout>

namespace OndixUiGdi {

ExportOptionsFormatDialog::ExportOptionsFormatDialog(QWidget* parent) : CDialog(IDD, parent) {}

ExportOptionsFormatDialog::~ExportOptionsFormatDialog() = default;

void ExportOptionsFormatDialog::InstallTemplates()
{
    ExportStandardOptionsPage::InstallTemplate();
    InstallDialogTemplate(IDD, {"Options", {210, 110},
        {{IDC_PAGES, DlgItemKind::Placeholder, {4, 4, 206, 84}, ""},
         {IDOK, DlgItemKind::DefPushButton, {100, 90, 150, 104}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {156, 90, 206, 104}, "Cancel"}}});
}

BOOL ExportOptionsFormatDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The pages stack where the template keeps their place.
    auto* host = new QWidget(this);
    host->setGeometry(GetDlgItem(IDC_PAGES)->GetWidget()->geometry());
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<ExportOptionsSubDialog*> pages = {&m_standard};
    // The standard page is shown without being asked; only added pages are tested.
    for (const auto& page : m_pages)
        if (page->HandlesOptions(*m_options)) pages.push_back(page.get());
    for (ExportOptionsSubDialog* page : pages) {
        if (!page->CreateIn(host)) continue;
        page->SetOptions(*m_options);
        page->setMinimumSize(page->size());
        layout->addWidget(page);
        // Only pages that were created are remembered, so OnOK does not read one without controls.
        m_shown.push_back(page);
    }
    layout->addStretch(1);
    host->show();
    return true;
}

void ExportOptionsFormatDialog::OnOK()
{
    // Pages write in the order shown, so a later page wins where two set the same field.
    for (const ExportOptionsSubDialog* page : m_shown) page->GetOptions(*m_options);
    CDialog::OnOK();
}

} // namespace OndixUiGdi
