#pragma once
// CProfileManagerDlg: the stored response profiles as curves with their labels; "Load
// Profile" picks the selected one (or a double click), "Delete Profile" removes it from the
// stored profiles at once.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/pressurestudio/ProfileList.h"

class CProfileManagerDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1453;
    static constexpr UINT IDC_LIST = 2233;
    static constexpr UINT IDC_DELETE = 2418;

    explicit CProfileManagerDlg(QWidget* parent = nullptr);
    static void InstallTemplates();
    // The profile picked on OK, -1 for none.
    int GetSelectedIndex() const { return m_selected; }
    CPressureProfileList& GetList() { return m_list; }

    // After deleting entry removed from a list now count long: the entry to select, -1 for none.
    static int SelectionAfterDelete(int removed, int count);

protected:
    BOOL OnInitDialog() override;

private:
    void OnSelectionChanged();
    void OnDoubleClicked();
    void OnDeleteProfile();
    DECLARE_MESSAGE_MAP()

    CPressureProfileList m_list;
    int m_selected = -1;
};
