#pragma once
// CCanvasSizeDlg: the Canvas Size dialog. The new width and height in a chosen unit, absolute
// or relative, the current size beside them, and the anchor control that says where the old
// picture stays. The rules are CanvasSizeModel's.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/imagesize/CanvasSizeModel.h"

class CCanvasSizeCtrl;
class CTavrinDoc;

class CCanvasSizeDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 267;
    static constexpr UINT IDC_NEW_WIDTH = 1123;
    static constexpr UINT IDC_NEW_HEIGHT = 1125;
    static constexpr UINT IDC_UNIT = 1304;
    static constexpr UINT IDC_RELATIVE = 1611;
    static constexpr UINT IDC_ANCHOR_PLACE = 1281;
    static constexpr UINT IDC_CURRENT_WIDTH = 1282;
    static constexpr UINT IDC_CURRENT_HEIGHT = 1283;
    static constexpr UINT IDC_ANCHOR = 172;

    CCanvasSizeDlg(CSize size, CTavrinDoc* document, QWidget* parent = nullptr);
    static void InstallTemplates();

    // Set before DoModal: the anchor cell (row × 3 + column) and whether the size is relative.
    int m_anchor = 4;
    bool m_relative = false;
    CanvasSizeModel m_canvas;
    CCanvasSizeCtrl* GetAnchorControl() const { return m_anchorControl; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void OnSizeEdited();
    void OnUnit();
    void OnRelative();
    void Show();
    DECLARE_MESSAGE_MAP()

    CTavrinDoc* m_document;
    CSize m_size;
    CEditUnit m_width, m_height;
    CCanvasSizeCtrl* m_anchorControl = nullptr;
};

// Makes the canvas size command open this dialog.
void RegisterCanvasSizeDialog();
