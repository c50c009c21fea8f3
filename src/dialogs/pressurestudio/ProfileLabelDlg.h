#pragma once
// CProfileLabelDlg: asks for the description under which the shown response curve is saved
// as a profile.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CProfileLabelDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1455;
    static constexpr UINT IDC_LABEL = 2459;

    // The label is shown, and on OK holds the user's.
    CProfileLabelDlg(std::string& label, QWidget* parent = nullptr);
    static void InstallTemplates();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::string& m_label;
};
