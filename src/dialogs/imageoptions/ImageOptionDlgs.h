#pragma once
// Two small dialogs of the Image menu's commands: Rotate (a preset or custom angle, the
// direction and what turns) and Duplicate Image (the new document's name and whether the
// layers are merged).
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/imageoptions/RotateModel.h"

#include <string>

class CTavrinDoc;

class CRotateDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 350;
    static constexpr UINT IDC_ANGLE = 2105;
    static constexpr UINT IDC_PRESETS[] = {1295, 1296, 1297, 1298};
    static constexpr UINT IDC_TARGETS[] = {1299, 1300, 1301, 1302};
    static constexpr UINT IDC_CLOCKWISE = 1303;
    static constexpr UINT IDC_ANTICLOCKWISE = 2045;

    explicit CRotateDlg(CTavrinDoc& document);
    static void InstallTemplates();

    // In: the angle in degrees and the target; out on OK: the anti-clockwise angle and target.
    double m_angle = 0;
    int m_target = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnAngleTyped();
    void Check(UINT id, bool on);
    bool IsChecked(UINT id) const;
    DECLARE_MESSAGE_MAP()

    CTavrinDoc& m_document;
    RotateModel m_rotate;
    CEditUnit m_angleEdit;
};

class CDuplicateOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 739;
    static constexpr UINT IDC_SOURCE = 1728;
    static constexpr UINT IDC_NAME = 1729;
    static constexpr UINT IDC_MERGED = 1177;

    CDuplicateOptionsDlg();
    static void InstallTemplates();

    std::string m_sourceName;
    std::string m_name;
    int m_merged = 0;
    bool m_mergedEnabled = true;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Makes the rotate and duplicate image commands open these dialogs.
void RegisterImageOptionDialogs();
