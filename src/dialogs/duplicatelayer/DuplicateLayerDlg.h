#pragma once
// CDuplicateLayerDlg: where Duplicate Layer puts its copies. It names the layer duplicated,
// takes the copy's name ("As:", only when one layer is copied) and lists the open documents
// followed by "New"; the new document's "Name:" is asked only while "New" is chosen.
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/dialogs/base/LXBaseDialog.h"

#include <vector>

class CDuplicateLayerDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1088;
    static constexpr UINT IDC_SOURCE = 1728;
    static constexpr UINT IDC_NAME = 1729;
    static constexpr UINT IDC_DOCUMENT = 1625;
    static constexpr UINT IDC_NEW_NAME = 1410;

    // The choice is shown, and on OK holds the user's; the documents are listed in order.
    CDuplicateLayerDlg(DuplicateLayerChoice& choice, std::vector<CTavrinDoc*> documents);
    static void InstallTemplates();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnDocumentChanged();
    DECLARE_MESSAGE_MAP()

    DuplicateLayerChoice& m_choice;
    std::vector<CTavrinDoc*> m_documents;
};

// Makes Duplicate Layer open the dialog over the open documents.
void RegisterDuplicateLayerDialog();
