#pragma once
// CNewImageDlg: the New Image dialog. The document-size presets by category, the size in a
// chosen unit, the resolution per inch or per centimetre, colour mode, bit depth, background
// and animation, and the Document Sizes menu that edits the presets. The rules are
// CNewImageModel's; the caller fills m_image, runs the dialog and reads m_image after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/newimage/NewImageModel.h"

class CComboBox;
class CGalleryManager;

class CNewImageDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 130;
    static constexpr UINT IDC_CATEGORY = 1407;
    static constexpr UINT IDC_MENU_BUTTON = 12941;
    static constexpr UINT IDC_SIZE = 1736;
    static constexpr UINT IDC_WIDTH = 1000;
    static constexpr UINT IDC_HEIGHT = 1003;
    static constexpr UINT IDC_SIZE_UNIT = 1294;
    static constexpr UINT IDC_RESOLUTION = 1008;
    static constexpr UINT IDC_RESOLUTION_UNIT = 1292;
    static constexpr UINT IDC_COLOUR_MODE = 1686;
    static constexpr UINT IDC_BIT_DEPTH = 2143;
    static constexpr UINT IDC_BACKGROUND = 1252;
    static constexpr UINT IDC_ANIMATION = 1175;
    // The Document Sizes menu.
    static constexpr UINT ID_ADD_CATEGORY = 218;
    static constexpr UINT ID_DELETE_CATEGORY = 219;
    static constexpr UINT ID_EDIT_CATEGORY = 12647;
    static constexpr UINT ID_ADD_SIZE = 12642;
    static constexpr UINT ID_DELETE_SIZE = 12643;
    static constexpr UINT ID_EDIT_SIZE = 12651;

    explicit CNewImageDlg(QWidget* parent = nullptr);
    CNewImageDlg(CGalleryManager& gallery, QWidget* parent);
    static void InstallTemplates();

    CNewImageModel m_image;
    // Whether a Document Sizes menu entry is enabled now.
    bool IsMenuEntryEnabled(UINT id) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnCategory();
    void OnSize();
    void OnSizeUnit();
    void OnResolutionUnit();
    void OnWidth();
    void OnHeight();
    void OnResolution();
    void OnBackground();
    void OnMenuButton();
    void OnMenuCommand(UINT id);
    void ShowLists();
    void ShowValues();
    CComboBox* List(UINT id) const;
    DECLARE_MESSAGE_MAP()

    CEditUnit m_width, m_height, m_resolution;
    double m_readWidth = 0, m_readHeight = 0, m_readResolution = 0;
};

// Makes the document's new step and File New use this dialog.
void RegisterNewImageDialog();
