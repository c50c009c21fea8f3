#pragma once
// CAdjustmentFilterDlg: the base of the modal adjustment dialogs (Levels, Curves and the
// others). The dialog edits its own copy of one adjustment's parameters while the document
// renders a target object (the temporary adjustment layer's); CAdjustmentPreview keeps the
// rules of how the two meet. While it is open the document view keeps its mouse, wheel and
// keys, so the Pan and Zoom tools and the pickers work on the document; the pickers call back
// through the virtual operations below.
#include "platform/afx/Object.h"
#include "platform/kernel/RefCount.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/tools/pickup/AdjustmentPickers.h"

#include <initializer_list>
#include <memory>

class CAdjustmentPreview;
class CFilterParams;
class CTavrinDoc;
class LockedBitmap;
class QTimer;

// A CObject too, so that the filter factory can name a member's run-time class and make it.
class CAdjustmentFilterDlg : public CLXBaseDialog, public CObject, public IAdjustmentPickTarget {
    DECLARE_DYNAMIC(CAdjustmentFilterDlg)
public:
    // Controls every member's template has.
    static constexpr UINT IDC_HELP = 1219;
    static constexpr UINT IDC_PAN = 1220;
    static constexpr UINT IDC_ZOOM = 1221;
    static constexpr UINT IDC_PREVIEW = 1453;
    static constexpr UINT IDC_RESTORE = 1826;
    // Edit targets of the pickers (the document's).
    static constexpr int kTargetLayer = -1;

    explicit CAdjustmentFilterDlg(UINT templateId, QWidget* parent = nullptr);
    ~CAdjustmentFilterDlg() override;

    // The object the document renders; the dialog's parameters become a copy of it.
    void SetTarget(CFilterParams* target);
    // False: turning the preview off shows the document without the adjustment.
    void SetInitialVisible(bool show);

    CTavrinDoc* m_document = nullptr;
    QWidget* m_view = nullptr;
    // Histograms, automatic adjustments and pickers read the document's edit bitmap; else the
    // picture below the active layer.
    bool m_useEditBitmap = false;

    virtual CFilterParams* GetParams() = 0;
    // Picker call-backs besides the adjustment pickers': edit target and packed RGB colour
    // (red in the low byte).
    virtual void OnPickGreyPoint(int, DWORD) {}
    virtual void OnPickColour(DWORD) {}
    virtual void OnAddColour(DWORD) {}
    virtual void OnSubtractColour(DWORD) {}
    // Runs each time the parameters were pushed into the target, before the views redraw.
    virtual void RefreshPreview() {}

    bool RemembersPosition() const override { return true; }
    CAdjustmentPreview& Preview();
    // The source of histograms and automatic adjustments: the edit bitmap, or the picture
    // below the active layer; null without one.
    Kernel::CPtr<LockedBitmap> GetSourceBitmap() const;
    // A change waits for the debounce to reach the document.
    bool IsPreviewPending() const;
    // The tool current when the dialog opened (selected again at OK and Cancel).
    int GetSavedTool() const { return m_savedTool; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int RunModalLoop() override;
    // After every change of the dialog's parameters.
    void ParamsChanged();
    // The adjustment pickers of the ids pick for this dialog until it goes; the one to select
    // (none: 0) becomes the current tool, so that a click on the picture picks at once.
    void BindPickers(std::initializer_list<UINT> pickerIds, UINT select);

private:
    void OnPan();
    void OnZoom();
    void OnPreviewClicked();
    void OnHelpButton();
    void UpdateDocument();
    void TrackView();

    std::unique_ptr<CAdjustmentPreview> m_preview;
    QTimer* m_previewTimer;
    QTimer* m_viewTimer;
    int m_savedTool = 0;
    DECLARE_MESSAGE_MAP()
};
