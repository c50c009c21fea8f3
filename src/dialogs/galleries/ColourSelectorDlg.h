#pragma once
// ColourSelectorDlg: the modal "Colour Selector". The user picks a colour in an HSL colour box
// or from the swatch palette, or types RGB, HSL or hexadecimal values; "New" shows the choice
// beside "Old". Every new colour goes at once to the tracking window (message 33768), so the
// opener can show it before the dialog closes; the opener reads GetNewColour after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/galleries/ColourSelectorModel.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"

class CComboBox;
class CSwatchesGalleryWnd;
class HSLColourBoxCtrl;

// A colour pushed by the colour selector to the window that tracks it; wParam the colour.
constexpr UINT WM_COLOUR_SELECTOR_PUSH = 33768;

class ColourSelectorDlg : public CLXBaseDialog, public CGalleryCategoryObserver {
public:
    static constexpr UINT IDD = 1482;
    static constexpr UINT IDC_BOX = 1000, IDC_NEW = 1008, IDC_OLD = 1010, IDC_HEX = 1007;
    static constexpr UINT IDC_RED = 1097, IDC_GREEN = 1098, IDC_BLUE = 1100;
    static constexpr UINT IDC_HUE = 1017, IDC_SATURATION = 1021, IDC_LIGHTNESS = 1353;
    static constexpr UINT IDC_PALETTE = 2270, IDC_GROUPS = 2269;
    static constexpr UINT IDC_BOX_MODE = 2271, IDC_PALETTE_MODE = 2272, IDC_ADD_SWATCH = 1827;
    static constexpr UINT IDC_DELETE_SWATCH = 1220, IDC_RESTORE = 1826, IDC_MENU = 12941;

    ColourSelectorDlg(COLORREF colour, QWidget* parent = nullptr);
    ~ColourSelectorDlg() override;

    static void InstallTemplates();

    COLORREF GetNewColour() const { return m_model.GetNew(); }
    COLORREF GetOldColour() const { return m_model.GetOld(); }
    void SetRGB(COLORREF colour);
    // Receives message 33768 with every new colour; none by default.
    CWnd* m_trackingWnd = nullptr;
    HSLColourBoxCtrl* GetBox() const { return m_box; }
    CSwatchesGalleryWnd* GetPalette() const { return m_palette; }
    bool IsPaletteMode() const { return m_paletteMode; }

    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void WriteTexts();
    void ReadTexts();
    void OnRGBChanged();
    void OnHSLChanged();
    void OnHexChanged();
    LRESULT OnBoxPicked(WPARAM, LPARAM lParam);
    void OnPaletteClicked();
    void OnPaletteGroupChanged();
    void OnGroupChosen();
    void OnRestore();
    void OnAddSwatch();
    void OnDeleteSwatch();
    void OnMenu();
    void OnBoxMode() { SetPaletteMode(false); }
    void OnPaletteMode() { SetPaletteMode(true); }
    void SetPaletteMode(bool palette);
    void FillGroups() override;
    void Track(COLORREF colour);

    CColourSelectorModel m_model;
    HSLColourBoxCtrl* m_box = nullptr;
    CSwatchesGalleryWnd* m_palette = nullptr;
    bool m_paletteMode = false;
    bool m_observing = false;
    bool m_writing = false; // texts being written: their change notifications are ours
    DECLARE_MESSAGE_MAP()
};
