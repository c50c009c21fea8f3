#pragma once
// CScreenPropertiesDlg: the angle and the frequency of one ink's halftone screen, each a
// number from 1 up, shown whole. The caller fills both, runs it and reads both back on OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"

class CScreenPropertiesDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1264;
    static constexpr UINT IDC_ANGLE = 4172;
    static constexpr UINT IDC_ANGLE_SPIN = 4170;
    static constexpr UINT IDC_FREQUENCY = 4168;
    static constexpr UINT IDC_FREQUENCY_SPIN = 4171;

    CScreenPropertiesDlg(double angle, double frequency, QWidget* parent = nullptr);
    static void InstallTemplates();

    // In: the screen's values; out on OK: the user's. Degrees and lines per inch.
    double m_angle;
    double m_frequency;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CEditUnit m_angleEdit;
    CEditUnit m_frequencyEdit;
};
