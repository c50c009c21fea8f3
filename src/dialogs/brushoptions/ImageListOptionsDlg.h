#pragma once
// CImageListOptionsDlg: "Brush Options" of a picture brush: rows, columns, spacing, the order
// in which cells are painted, the name, and whether to save the brush as its file's default.
// The caller sets the options, runs the dialog and reads them back after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/galleries/picturebrushes/ImageListOptions.h"

class CImageListOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 556;
    static constexpr UINT IDC_ROWS = 1368;
    static constexpr UINT IDC_COLUMNS = 1369;
    static constexpr UINT IDC_SPACING = 1408;
    static constexpr UINT IDC_ORDER = 1409;
    static constexpr UINT IDC_NAME = 1410;
    static constexpr UINT IDC_SAVE_DEFAULT = 1177;

    CImageListOptionsDlg() : CLXBaseDialog(IDD) {}
    static void InstallTemplate();

    CImageListOptions m_options;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CEditUnit m_rows;
    CEditUnit m_columns;
    CEditUnit m_spacing;
};
