#pragma once
// AutoColourAdjustmentOptionsDlg: the options of the automatic levels and contrast that
// Curves and Levels run: the method and the clip percentages for blacks and whites (0 to 10;
// a value outside keeps the dialog open). The caller fills m_options before DoModal and reads
// them after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/settings/Preferences.h"

#include <optional>

class AutoColourAdjustmentOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1474;
    static constexpr UINT IDC_AUTO_LEVELS = 4202, IDC_AUTO_CONTRAST = 4203;
    static constexpr UINT IDC_BLACKS = 1725, IDC_WHITES = 1025;
    static constexpr UINT IDC_BLACKS_SPIN = 4083, IDC_WHITES_SPIN = 4084;

    explicit AutoColourAdjustmentOptionsDlg(QWidget* parent = nullptr);
    static void InstallTemplate();

    AutoColourOptions m_options;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CEditUnit m_blacks;
    CEditUnit m_whites;
};

// Alt held: the options dialog over the stored options, which OK stores; else the stored
// options. None when the dialog was cancelled.
std::optional<AutoColourOptions> ChooseAutoColourOptions(CWnd* parent, bool altHeld);
