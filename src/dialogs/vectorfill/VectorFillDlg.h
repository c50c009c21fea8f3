#pragma once
// CVectorFillDlg: the "Edit Fill" dialog of a vector layer: the fill type, its colour or
// gradient in a well, and Reverse and Transparency for gradients. The model puts every change
// on the layer as it is made; the caller takes the chosen fill after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/vectorfill/VectorFillDialogModel.h"

class CColourRect;
class CGradientRect;

class CVectorFillDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 713;
    static constexpr UINT IDC_TYPE = 1687;
    static constexpr UINT IDC_COLOUR = 1425;
    static constexpr UINT IDC_GRADIENT = 1654;
    static constexpr UINT IDC_REVERSE = 4227;
    static constexpr UINT IDC_TRANSPARENCY = 4228;

    CVectorFillDlg(CTavrinDoc& document, CVectorLayer& layer, const CFill* given);
    ~CVectorFillDlg() override;
    static void InstallTemplate();

    CVectorFillDialogModel& GetModel() { return m_model; }
    // After OK: the chosen fill, for the caller.
    std::unique_ptr<CFill> TakeChosenFill();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnTypeChosen();
    void OnColourChanged();
    void OnGradientChanged();
    void OnReverseClicked();
    void OnTransparencyClicked();
    // Shows the well of the fill's kind and enables the check boxes for gradients.
    void ShowFill();
    bool IsChecked(UINT id);
    DECLARE_MESSAGE_MAP()

    CVectorFillDialogModel m_model;
    const CFill* m_given;
    std::unique_ptr<CFill> m_chosen;
    CColourRect* m_colourWell = nullptr;
    CGradientRect* m_gradientWell = nullptr;
};

// Installs the dialog's template and makes it the layer commands' fill dialog.
void RegisterVectorFillDialog();
