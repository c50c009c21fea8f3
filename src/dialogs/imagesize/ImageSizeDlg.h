/*
 * Connects the edits, unit lists, check boxes and slider of a dialog to one ImageSizeModel. Each
 * handler of an edit passes a pointer to a model step to Edited or Typed, so the five values share
 * the same two paths. The outcome stays in the public m_size, which callers read once the dialog
 * has closed.
 */
#pragma once
// CImageSizeDlg: the Image Size dialog. The pixel size, the print size and the resolution,
// each with its unit; "Resize layers", "Maintain aspect ratio" and the resampling slider from
// speed to quality. The rules are ImageSizeModel's; the dialog shows them.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/imagesize/ImageSizeModel.h"

class CComboBox;
class CSliderCtrlEx;

class CImageSizeDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 265;
    static constexpr UINT IDC_PIXEL_WIDTH = 1107;
    static constexpr UINT IDC_PIXEL_HEIGHT = 1031;
    static constexpr UINT IDC_PIXEL_UNIT = 1294;
    static constexpr UINT IDC_PRINT_WIDTH = 1109;
    static constexpr UINT IDC_PRINT_HEIGHT = 1032;
    static constexpr UINT IDC_PRINT_UNIT = 1291;
    static constexpr UINT IDC_RESOLUTION = 1008;
    static constexpr UINT IDC_RESOLUTION_UNIT = 1292;
    static constexpr UINT IDC_RESIZE_LAYERS = 1293;
    static constexpr UINT IDC_KEEP_ASPECT = 1177;
    static constexpr UINT IDC_METHOD_NAME = 1306;
    static constexpr UINT IDC_METHOD_SLIDER = 1004;
    static constexpr UINT IDC_METHOD_GROUP = 1308;
    static constexpr UINT IDC_RESET = 1826;

    CImageSizeDlg(CSize size, double resolution, QWidget* parent = nullptr);
    static void InstallTemplates();

    // Public because callers take the result from here after DoModal: the new size, the
    // resolution, the method and whether the layers are resized.
    ImageSizeModel m_size;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // These five handlers differ only in the model step they pass, so whatever surrounds a step is
    // written once, in Edited.
    void OnPixelWidth() { Edited(&ImageSizeModel::PixelWidthChanged); }
    void OnPixelHeight() { Edited(&ImageSizeModel::PixelHeightChanged); }
    void OnPrintWidth() { Edited(&ImageSizeModel::PrintWidthChanged); }
    void OnPrintHeight() { Edited(&ImageSizeModel::PrintHeightChanged); }
    void OnResolution() { Edited(&ImageSizeModel::ResolutionChanged); }
    // The id tells Typed which edit the user is in. Digits typed there have to stay as typed while
    // the linked edits change: after 2, 20 and 200 the width edit still reads exactly that.
    void OnPixelWidthTyped() { Typed(IDC_PIXEL_WIDTH, &ImageSizeModel::PixelWidthChanged); }
    void OnPixelHeightTyped() { Typed(IDC_PIXEL_HEIGHT, &ImageSizeModel::PixelHeightChanged); }
    void OnPrintWidthTyped() { Typed(IDC_PRINT_WIDTH, &ImageSizeModel::PrintWidthChanged); }
    void OnPrintHeightTyped() { Typed(IDC_PRINT_HEIGHT, &ImageSizeModel::PrintHeightChanged); }
    void OnResolutionTyped() { Typed(IDC_RESOLUTION, &ImageSizeModel::ResolutionChanged); }
    void Typed(UINT id, void (ImageSizeModel::*step)());
    void OnPixelUnit();
    void OnPrintUnit();
    void OnResolutionUnit();
    void OnKeepAspect();
    void OnResizeLayers();
    void OnReset();
    LRESULT OnHScroll(WPARAM, LPARAM);
    void Edited(void (ImageSizeModel::*step)());
    void SelectUnits();
    void Show();
    void EnableResampling();
    CComboBox* List(UINT id) const;
    DECLARE_MESSAGE_MAP()

    CEditUnit m_pixelWidth, m_pixelHeight, m_printWidth, m_printHeight, m_resolution;
    // Null until it is assigned, so code that can run earlier has to check it.
    CSliderCtrlEx* m_slider = nullptr;
};

// Makes the image size command open this dialog.
void RegisterImageSizeDialog();
