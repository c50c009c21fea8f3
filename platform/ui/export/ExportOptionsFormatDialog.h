#pragma once
// OndixUiGdi::ExportOptionsFormatDialog: the settings of one export format in a dialog of
// their own: the standard page, then each page the program added that handles the settings.
// OK writes the pages' settings into the settings given; Cancel leaves them.
#include "platform/ui/export/ExportOptionsSubDialog.h"
#include "platform/ui/export/ExportStandardOptionsPage.h"

#include <memory>
#include <vector>

namespace OndixUiGdi {

class ExportOptionsFormatDialog : public CDialog {
public:
    using Info = OndixGDI::Filter::tagExportInfo;
    static constexpr UINT IDD = 10233;
    static constexpr UINT IDC_PAGES = 1001;

    explicit ExportOptionsFormatDialog(QWidget* parent = nullptr);
    ~ExportOptionsFormatDialog() override;
    // The templates of the dialog and its standard page.
    static void InstallTemplates();

    // The settings the pages show; OK writes the pages back into them, Cancel leaves them.
    // They are the caller's (a subclass keeps its own settings for the program's pages).
    void SetCurrentOptions(Info& options) { m_options = &options; }
    // A page of the program's, shown when it handles the settings.
    void AddPage(std::unique_ptr<ExportOptionsSubDialog> page) { m_pages.push_back(std::move(page)); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    Info m_noOptions;
    Info* m_options = &m_noOptions;
    ExportStandardOptionsPage m_standard;
    std::vector<std::unique_ptr<ExportOptionsSubDialog>> m_pages;
    std::vector<ExportOptionsSubDialog*> m_shown;
};

} // namespace OndixUiGdi
