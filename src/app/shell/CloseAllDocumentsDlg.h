#pragma once
// CloseAllDocumentsDlg: the one question Close All asks about the changed documents, listing
// their titles in order; Yes (6) saves them, No (7) discards them, Cancel (2) keeps all open.
#include "platform/ui/dialog/Dialog.h"
#include "src/app/shell/CloseAllDocuments.h"

#include <string>
#include <vector>

class CloseAllDocumentsDlg : public CDialog {
public:
    static constexpr UINT IDD = 1462;
    static constexpr UINT IDC_DOCUMENTS = 1708;

    CloseAllDocumentsDlg(std::vector<std::string> titles, QWidget* parent);
    static void InstallTemplates();

protected:
    BOOL OnInitDialog() override;

private:
    void OnYes() { EndDialog(ICloseAllQuestion::kYes); }
    void OnNo() { EndDialog(ICloseAllQuestion::kNo); }
    DECLARE_MESSAGE_MAP()

    std::vector<std::string> m_titles;
};

// The question as that dialog over the main window.
class CCloseAllDocumentsQuestion : public ICloseAllQuestion {
public:
    int Ask(const std::vector<CTavrinDoc*>& modified) override;
};
