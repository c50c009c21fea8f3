#pragma once
// CExposureTimeDlg: "Exposure Value" entry of one source (template 1237): the caption names the
// file, the edit starts with the shown value, wholly selected. On OK the value is the text read
// as a number; text that does not start with one gives 0.
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CExposureTimeDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1237;
    static constexpr UINT IDC_VALUE = 2166;

    CExposureTimeDlg(std::string text, std::string fileName, QWidget* parent);

    double GetValue() const { return m_value; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    std::string m_text;
    std::string m_fileName;
    double m_value = 0;
};
