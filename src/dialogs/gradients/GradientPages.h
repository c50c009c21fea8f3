#pragma once
// The gradient dialog's properties pages: CGradientSolidDlg edits a stop gradient (stop bar,
// smoothness, the selected stop's opacity, colour and location); CGradientSplineDlg is the
// empty page of a spline gradient. A page tells its parent of every change (message 32909).
#include "platform/kernel/Gradient.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/SliderEdit.h"

class CColourRect;
class CGradientStopsWnd;

class CGradientSubDlg : public CLXBaseDialog {
public:
    using CLXBaseDialog::CLXBaseDialog;
    // The gradient the page edits, or null.
    virtual Kernel::CGradient* GetGradient() const = 0;
    // Keeps the gradient when it is the page's kind, else none.
    virtual void SetGradient(Kernel::CGradient* gradient) = 0;
    void NotifyParent();
};

class CGradientSolidDlg : public CGradientSubDlg {
public:
    static constexpr UINT IDD = 3155;
    static constexpr UINT IDC_SMOOTH_SLIDER = 1651, IDC_SMOOTH_EDIT = 1030, IDC_STOPS = 1239;
    static constexpr UINT IDC_OPACITY_LABEL = 1655, IDC_OPACITY = 1027, IDC_OPACITY_LOCATION_LABEL = 1656,
                          IDC_OPACITY_LOCATION = 1028, IDC_OPACITY_DELETE = 1219;
    static constexpr UINT IDC_COLOUR_LABEL = 1657, IDC_COLOUR = 1653, IDC_COLOUR_LOCATION_LABEL = 1658,
                          IDC_COLOUR_LOCATION = 1029, IDC_COLOUR_DELETE = 1220;

    CGradientSolidDlg();
    ~CGradientSolidDlg() override;

    Kernel::CGradient* GetGradient() const override { return m_gradient.get(); }
    void SetGradient(Kernel::CGradient* gradient) override;
    CGradientStopsWnd* GetStopBar() const { return m_stops; }
    CColourRect* GetColourWell() const { return m_well; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void UpdateFromSelection();
    void WriteFields();
    void OnOpacityChanged();
    void OnOpacityLocationChanged() { OnLocationChanged(IDC_OPACITY_LOCATION); }
    void OnColourLocationChanged() { OnLocationChanged(IDC_COLOUR_LOCATION); }
    void OnLocationChanged(UINT id);
    void OnColourChanged();
    void OnSmoothnessEdited();
    LRESULT OnSmoothnessScrolled(WPARAM, LPARAM);
    void TakeSmoothness(double value);
    void OnDelete();
    void OnStopsSelection() { UpdateFromSelection(); }
    LRESULT OnStopsChanged(WPARAM, LPARAM);
    void Enable(UINT id, bool enable);

    Kernel::CPtr<Kernel::CGradientSolid> m_gradient;
    CGradientStopsWnd* m_stops = nullptr;
    CColourRect* m_well = nullptr;
    CSliderEdit m_smoothness;
    std::string m_opacityText, m_opacityLocationText, m_colourLocationText;
    bool m_writing = false; // the fields are being written: their change notifications are ours
    DECLARE_MESSAGE_MAP()
};

class CGradientSplineDlg : public CGradientSubDlg {
public:
    static constexpr UINT IDD = 3156;
    CGradientSplineDlg() : CGradientSubDlg(IDD) {}
    Kernel::CGradient* GetGradient() const override { return m_gradient.get(); }
    void SetGradient(Kernel::CGradient* gradient) override
    {
        m_gradient = dynamic_cast<Kernel::CGradientSpline*>(gradient);
    }

private:
    Kernel::CPtr<Kernel::CGradientSpline> m_gradient;
};

// Installs the two pages' templates.
void InstallGradientPageTemplates();
