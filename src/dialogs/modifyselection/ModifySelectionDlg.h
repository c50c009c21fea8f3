#pragma once
// The modify-selection dialogs: "Modify Selection" (feather, smooth, contract or expand) and
// "Number of pixels" (one amount of one kind). Both show their change on the document's
// selection 500 ms after the last change, computed on a worker, and put the saved selection
// back on OK and Cancel, since the command applies the amounts itself. The preview list sets
// how the view shows the selection; "Options" edits the overlay.
#include "platform/ui/WndNotifyWindow.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/modifyselection/ModifySelectionPreview.h"

#include <memory>
#include <string>
#include <vector>

class CTavrinDoc;
class CTavrinView;
class RgnOp;

class CModifySelectionDlgBase : public CLXBaseDialog {
public:
    static constexpr UINT IDC_PREVIEW_STYLE = 1818;
    static constexpr UINT IDC_OPTIONS = 3010;
    static constexpr UINT_PTR kPreviewTimer = 1; // a window timer id is never 0
    static constexpr UINT kPreviewDelayMs = 500;

    CModifySelectionDlgBase(UINT templateId, CTavrinDoc* document, CTavrinView* view);
    ~CModifySelectionDlgBase() override;

    CModifySelectionPreview* GetPreview() const { return m_preview.get(); }
    // What the preview timer does: the values shown and a new preview started.
    void OnPreviewTimer();
    bool RemembersPosition() const override { return true; }
    UINT GetPositionSectionId() const override;

protected:
    struct Pair {
        CSliderEdit* control;
        UINT editId, sliderId;
        int* value;
        int minimum, maximum;
    };
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The operation the current values ask for; null or an empty composite for none.
    virtual std::unique_ptr<RgnOp> MakeOperation() const = 0;
    std::vector<Pair> m_pairs;

private:
    LRESULT OnHScroll(WPARAM, LPARAM);
    LRESULT OnWorkerNotice(WPARAM code, LPARAM worker);
    void OnTimer(UINT_PTR id);
    void OnPreviewStyle();
    void OnOptions();
    void RestartTimer();
    DECLARE_MESSAGE_MAP()

    CTavrinDoc* m_document;
    CTavrinView* m_view;
    CWndNotifyWindow m_notify;
    std::unique_ptr<CModifySelectionPreview> m_preview;
    bool m_loading = false;
};

class CModifySelectionDlg : public CModifySelectionDlgBase {
public:
    static constexpr UINT IDD = 1451;
    static constexpr UINT IDC_FEATHER = 140, IDC_FEATHER_SLIDER = 189;
    static constexpr UINT IDC_SMOOTH = 141, IDC_SMOOTH_SLIDER = 1651;
    static constexpr UINT IDC_EXPAND = 142, IDC_EXPAND_SLIDER = 191;

    CModifySelectionDlg(CTavrinDoc* document, CTavrinView* view);
    static void InstallTemplates();

    int m_feather = 0;
    int m_smooth = 0;
    int m_expand = 0; // negative contracts

protected:
    std::unique_ptr<RgnOp> MakeOperation() const override;

private:
    CSliderEdit m_featherPair, m_smoothPair, m_expandPair;
};

class CNumPixelsDlg : public CModifySelectionDlgBase {
public:
    static constexpr UINT IDD = 256;
    static constexpr UINT IDC_LABEL = 1087;
    static constexpr UINT IDC_AMOUNT = 1029, IDC_AMOUNT_SLIDER = 2236;

    CNumPixelsDlg(CTavrinDoc* document, CTavrinView* view);
    static void InstallTemplates();

    std::string m_caption;
    std::string m_label;
    int m_amount = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    // 0 feather, 1 contract, 2 expand, 3 smooth, 4 threshold, 5 border; others preview nothing.
    int m_kind = 0;

protected:
    BOOL OnInitDialog() override;
    std::unique_ptr<RgnOp> MakeOperation() const override;

private:
    CSliderEdit m_amountPair;
};

// Makes the selection commands open these dialogs and the paint-to-select options.
void RegisterModifySelectionDialogs();
