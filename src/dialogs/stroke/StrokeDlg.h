#pragma once
// CStrokeDlg: the "Outline" dialog of the stroke-selection command: width, colour (the
// foreground, background or a custom colour from the well), alignment, blend mode, opacity
// and "Preserve Transparency", which Behind and Clear switch off. The caller sets the model,
// runs the dialog and reads the model back after OK; the dialog changes no document.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/stroke/StrokeDialogModel.h"

class CColourRect;

class CStrokeDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1167;
    static constexpr UINT IDC_WIDTH = 1000;
    static constexpr UINT IDC_WIDTH_SPIN = 1001;
    static constexpr UINT IDC_COLOUR_SOURCE = 2098;
    static constexpr UINT IDC_WELL = 1653;
    static constexpr UINT IDC_OUTSIDE = 1295;
    static constexpr UINT IDC_CENTRE = 1296;
    static constexpr UINT IDC_INSIDE = 1297;
    static constexpr UINT IDC_BLEND_MODE = 1364;
    static constexpr UINT IDC_OPACITY = 4197;
    static constexpr UINT IDC_OPACITY_SPIN = 1723;
    static constexpr UINT IDC_PRESERVE = 1177;

    CStrokeDlg();
    static void InstallTemplate();

    CStrokeDialogModel m_stroke;

    CColourRect* GetWell() const { return m_well; }
    bool RemembersPosition() const override { return true; }
    UINT GetPositionSectionId() const override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Gives the caller back what it set.
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBlendModeChanged();
    void OnColourSourceChanged();
    void OnWellChanged();
    void OnPreserveClicked();
    void ApplyBlendModeRule();
    DECLARE_MESSAGE_MAP()

    CBlendModeCb* m_blendModes = nullptr;
    CColourRect* m_well = nullptr;
    CEditUnit m_width;
    CEditUnit m_opacity;
    CStrokeDialogModel m_given;
};

// Installs the Outline dialog's template.
void RegisterStrokeDialog();
