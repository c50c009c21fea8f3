#pragma once
// CFTHSLDlg: the Hue/Saturation/Lightness parameter page: the hue-range editor's controls under
// the preset list. Every change of a value, of a range's bounds or of a picked hue commits;
// choosing a range does not.
#include "src/filterdialogs/pages/FTFilterDlg.h"

#include <memory>

class CHueRangeEditor;

class CFTHSLDlg : public CFTFilterDlg {
public:
    static constexpr UINT IDD = 1446;

    CFTHSLDlg();
    ~CFTHSLDlg() override;
    static void InstallTemplates();

    CHueRangeEditor& GetEditor() const { return *m_editor; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowParams() override;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnRangeNotify(WPARAM, LPARAM lParam);

    std::unique_ptr<CHueRangeEditor> m_editor;
    DECLARE_MESSAGE_MAP()
};
