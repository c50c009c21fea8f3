#pragma once
// CLayerEffectsDlg: the Layer Effects dialog over CLayerEffectsDialogModel. The list shows the
// pages and sub-pages, indented, with the check boxes that switch them; the selected page's
// controls are rows of a label and an edit (with a trackbar where the row has steps), a list,
// a check box, radio buttons or a colour well, beside them the colour well and the blend-mode
// list (on the stroke page the gradient and pattern swatches its fill type uses), the angle
// control beside an angle, the light position circle, on the lighting page a tab per point
// light with Add and Delete, and on the 3-D bump map page the curve editor of its contour
// (three curves with the channel they edit when the contour is in colours), the selected
// knot's input and output and the contour gallery to pick curves from; an up-down control beside a row's edit where the
// row has one; the preview waits on timer 0 as the model asks.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/layereffects/LayerEffectsDialogModel.h"

#include <QElapsedTimer>

class CBlendModeCb;
class CCirclePosCtrl;
class CColourGalleryWnd;
class CColourRect;
class CGradientRect;
class CLayerEffectsLb;
class CPatternRect;
class CSplineWnd;
class OUIPopupAngleCtrl;
class QTabBar;

class CLayerEffectsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 580;
    static constexpr UINT IDC_LIST = 1413;
    static constexpr UINT IDC_PAGE = 1414;
    static constexpr UINT IDC_AUTOMATIC = 1066;
    static constexpr UINT IDC_MANUAL = 1219;
    static constexpr UINT IDC_HELP = 1220;
    static constexpr UINT IDC_COLOUR = 1035;
    static constexpr UINT IDC_BLEND_MODE = 4233;
    static constexpr UINT IDC_GRADIENT = 1654;
    static constexpr UINT IDC_PATTERN = 1659;
    static constexpr UINT IDC_ANGLE = 1348;
    static constexpr UINT IDC_POSITION = 1037;
    static constexpr UINT IDC_COLOUR_LABEL = 5300;
    static constexpr UINT IDC_BLEND_MODE_LABEL = 5301;
    static constexpr UINT IDC_FIRST_LABEL = 5100;
    static constexpr UINT IDC_FIRST_EDIT = 5200;
    static constexpr UINT IDC_FIRST_CHOICE = 5400;
    static constexpr UINT IDC_FIRST_CHECK = 5500;
    // The radio buttons of a row: IDC_FIRST_RADIO + row * kRadiosPerRow + choice.
    static constexpr UINT IDC_FIRST_RADIO = 5600;
    static constexpr int kRadiosPerRow = 3;
    static constexpr UINT IDC_FIRST_SLIDER = 5700;
    static constexpr UINT IDC_FIRST_WELL = 5800;
    static constexpr UINT IDC_FIRST_SPIN = 6000;
    static constexpr UINT IDC_LIGHTS = 1531;
    static constexpr UINT IDC_ADD_LIGHT = 5901;
    static constexpr UINT IDC_DELETE_LIGHT = 5902;
    static constexpr UINT IDC_CONTOUR = 5903;
    static constexpr UINT IDC_CONTOUR_LABEL = 5904;
    static constexpr UINT IDC_KNOT_INPUT = 5905;
    static constexpr UINT IDC_KNOT_OUTPUT = 5906;
    static constexpr UINT IDC_KNOT_INPUT_LABEL = 5907;
    static constexpr UINT IDC_KNOT_OUTPUT_LABEL = 5908;
    static constexpr UINT IDC_CONTOUR_CHANNEL = 1594;
    static constexpr UINT IDC_CONTOUR_CHANNEL_LABEL = 5909;
    static constexpr UINT IDC_CONTOUR_GALLERY = 5910;
    static constexpr int kRows = 12;
    // The application's help topic of the dialog.
    static constexpr DWORD_PTR kHelpTopic = 52;

    CLayerEffectsDlg(CTavrinDoc& document, bool automatic);
    static void InstallTemplate();

    CLayerEffectsDialogModel& GetModel() { return m_model; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSelChange();
    // The list's check boxes and the rows' up-down controls.
    LRESULT OnNotifyMessage(WPARAM, LPARAM lParam);
    // An up-down control stepped its row's value.
    void OnUpDown(int row, int delta);
    LRESULT OnAngleChanging(WPARAM, LPARAM);
    LRESULT OnAngleChanged(WPARAM, LPARAM);
    void OnAutomatic();
    void OnManual();
    void OnHelp();
    void OnTimer(UINT_PTR id);
    void OnBlendMode();
    // The colour well, the gradient or the pattern swatch changed.
    void OnSwatch(UINT id);
    // A row's edit, list or check box changed.
    void OnEdit(int row);
    void OnChoice(int row);
    void OnCheck(int row);
    void OnRadio(int row, int choice);
    void OnPosition(bool released);
    LRESULT OnHScroll(WPARAM, LPARAM lParam);
    void OnLightTab(int light);
    void OnAddLight();
    void OnDeleteLight();
    // Refills the blend-mode list when the page offers other modes.
    void ShowBlendModes(const BlendModeOptions& options);
    // The row's edit text from the model's value.
    void ShowNumber(int row);
    void ShowLights();
    // The contour's knot edits: shown while one knot of the edited curves is selected, in percent.
    int SelectedKnot(int& curve) const;
    void ShowKnot();
    void OnKnotEdit();
    void ShowKnotAndRefresh();
    // The curve editor shows the contour, the curves the page edits active; a curve is
    // rebuilt only when its knots change, which drops the knot selection. The gallery holds
    // the entries of the contour's form and selects the one equal to it.
    void ShowContour(const std::vector<Kernel::CSpline>& curves);
    std::vector<Kernel::CSpline> ShownContour() const;
    void OnContourChannel();
    // An entry picked in the contour gallery becomes the contour.
    void OnContourGallery();
    void ShowPage();
    // The angle control and the light position circle, from the page's values.
    void ShowDials();
    void Refresh();
    long long Now() const { return m_clock.elapsed(); }
    DECLARE_MESSAGE_MAP()

    static constexpr UINT_PTR kPreviewTimer = 1; // a window timer id is never 0

    // Takes the preview workers' notifications on their threads and queues them for the
    // dialog's; made before the model, whose workers post to it until they end.
    class PreviewNotices : public OCNotifyWindow {
    public:
        explicit PreviewNotices(CLayerEffectsDlg& dialog) : m_dialog(dialog) {}
        void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CLayerEffectsDlg& m_dialog;
    };

    PreviewNotices m_notices{*this};
    CLayerEffectsDialogModel m_model;
    CLayerEffectsLb* m_list = nullptr;
    CColourRect* m_colour = nullptr;
    CBlendModeCb* m_blendMode = nullptr;
    CGradientRect* m_gradient = nullptr;
    CPatternRect* m_pattern = nullptr;
    OUIPopupAngleCtrl* m_angle = nullptr;
    CCirclePosCtrl* m_position = nullptr;
    QTabBar* m_lights = nullptr;
    CSplineWnd* m_contour = nullptr;
    CColourGalleryWnd* m_contourGallery = nullptr;
    bool m_galleryFilled = false;
    QElapsedTimer m_clock;
    bool m_filling = false;
};

// Installs the dialog's template and the Layers > Effects hook.
void RegisterLayerEffectsDialog();
