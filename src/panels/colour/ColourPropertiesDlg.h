#pragma once
// CColourPropertiesDlg: the Colour tab. It shows the foreground and background wells, swap
// and reset buttons, the colour-mode combo, up to four channel rows (label, slider, edit) or,
// in two modes, a colour wheel or box, and the colour bar. The wells select which colour the
// rows edit; after every change the tab broadcasts command 108, on which its command target
// stores both colours in the preferences.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/panels/colour/ColourPane.h"
#include "src/panels/colour/ColourTabModel.h"

class CColourRect;
class CColourSwatchWnd;
class CColourTabSlider;
class CComboBox;
class CEdit;
class CStatic;
class FlexiDlgButton;
namespace OndixUiGdi {
class ColourPickerCtrl;
}

class CColourPropertiesDlg : public LXDockDialogBase, public IColourPane {
public:
    static constexpr int kPaneId = 108;
    static constexpr UINT kTemplateId = 264;
    static constexpr UINT IDC_FOREGROUND = 1987, IDC_BACKGROUND = 1988, IDC_MODE = 1686, IDC_BAR = 109;
    static constexpr UINT IDC_WHEEL = 2415, IDC_BOX = 2416, IDC_SWAP = 137, IDC_RESET = 1856;
    static constexpr UINT kSliderIds[4] = {1004, 1240, 1241, 1096};
    static constexpr UINT kLabelIds[4] = {1244, 1245, 1246, 1247};
    static constexpr UINT kEditIds[4] = {2206, 2207, 2208, 2209};

    CColourPropertiesDlg();
    ~CColourPropertiesDlg() override;

    // Stores the mode and shows its rows, wheel or box; the colours stay as they are.
    void SetMode(int mode);
    int GetChannelModel() const { return m_model.GetChannelModel(); }
    const CColourTabModel& GetModel() const { return m_model; }
    CColourSwatchWnd& GetBar() const { return *m_bar; }
    CColourRect& GetWell(bool foreground) const { return *(foreground ? m_foreground : m_background); }

    int GetPaneNumber() const override { return 19; }
    const std::vector<MenuItemDef>* GetPaneMenu() const override;

    // IColourPane, for the command target.
    int GetColourModel() const override { return m_model.GetMode(); }
    void SetColourModel(int mode) override { SetMode(mode); }
    COLORREF GetForeground() const override { return m_model.foreground; }
    COLORREF GetBackground() const override { return m_model.background; }
    void ShowColours(COLORREF foreground, COLORREF background) override;
    int GetBarKind() const override;
    void SetBarKind(int kind) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    // The channel values of both colours (the other first), the controls, then command 108.
    void Refresh();
    void WriteControls();
    void UpdateSliders();
    void Changed();
    void OnSlider(UINT id);
    void OnEdit(UINT id);
    void OnWellClicked(bool foreground);
    void OnWellChanged(bool foreground);
    void OnModeChosen();
    LRESULT OnColourMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnPickerNotify(WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    CColourTabModel m_model;
    CColourRect* m_foreground;
    CColourRect* m_background;
    FlexiDlgButton* m_swap;
    FlexiDlgButton* m_reset;
    CComboBox* m_mode;
    CColourTabSlider* m_sliders[4];
    CStatic* m_labels[4];
    CEdit* m_edits[4];
    CColourSwatchWnd* m_bar;
    OndixUiGdi::ColourPickerCtrl* m_wheel;
    OndixUiGdi::ColourPickerCtrl* m_box;
    bool m_writing = false; // controls being written: their notifications are ours
    DECLARE_MESSAGE_MAP()
};

void RegisterColourTab(StudioTabRegistry& tabs);
