#pragma once
// CFilterBlendOptionsDlg: the "Blend Options" dialog of a filter layer's group or filter: a
// blend-mode list and an opacity edit. Each change is previewed on the layer 500 ms after the
// last one; Cancel gives the layer back as it was. The rules are CFilterBlendOptionsModel's.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/filterdialogs/blendoptions/FilterBlendOptionsModel.h"

#include <memory>

class CBlendModeCb;
class CFilterLayer;
class CTavrinDoc;

class CFilterBlendOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1460;
    static constexpr UINT IDC_BLEND_MODE = 4233;
    static constexpr UINT IDC_OPACITY = 4197;
    static constexpr UINT IDC_HELP = 1219;
    static constexpr UINT_PTR kPreviewTimer = 1; // a window timer id is never 0
    static constexpr UINT kPreviewPauseMs = 500;

    explicit CFilterBlendOptionsDlg(QWidget* parent = nullptr);
    ~CFilterBlendOptionsDlg() override;
    static void InstallTemplates();

    void SetTarget(CTavrinDoc* document, CFilterLayer* layer);
    // Set before DoModal; the blend mode and opacity are read after IDOK.
    int m_blendMode = 0;
    int m_opacity = 100;
    int m_group = -1;
    int m_item = -1;

    bool IsPreviewPending() const { return m_previewPending; }
    bool RemembersPosition() const override { return true; }
    UINT GetPositionSectionId() const override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    void OnBlendMode();
    void OnOpacity();
    void OnHelpButton();
    void OnTimer(UINT_PTR id);
    void RestartPreviewTimer();

    CTavrinDoc* m_document = nullptr;
    CFilterLayer* m_layer = nullptr;
    std::unique_ptr<CFilterBlendOptionsModel> m_model;
    CEditUnit m_opacityEdit;
    CBlendModeCb* m_blendModes = nullptr;
    bool m_previewPending = false;
    bool m_loading = false;
    DECLARE_MESSAGE_MAP()
};

// Makes the filter-layer blend options command run this dialog.
void RegisterFilterBlendOptionsDialog();
