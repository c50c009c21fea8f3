#pragma once
// CFilterDialog: the base of every filter panel, the filter-specific part of a filter dialog.
// A host (the common filter dialog) creates the panel by run-time class, gives it parameters
// with SetParams, places it with CreateChild and reads GetParams. The panel writes every change
// into its parameter object at once and asks its parent for a new preview with
// kPreviewRequest, at once or 500 ms after the last change. Enter and Escape in its controls
// reach the host as IDOK and IDCANCEL.
#include "platform/ui/OUIResizeDlgUtils.h"
#include "platform/afx/Object.h"
#include "src/dialogs/base/LXBaseDialog.h"

#include <string>

class CFilterParams;

class CFilterDialog : public CLXBaseDialog, public CObject, public OUIResizeDlgUtils {
    DECLARE_DYNAMIC(CFilterDialog)
public:
    // Panel to host: the parameters changed, render a new preview.
    static constexpr UINT kPreviewRequest = 32998;
    static constexpr UINT kPreviewDelayMs = 500;

    explicit CFilterDialog(UINT templateId, QWidget* parent = nullptr);
    ~CFilterDialog() override;

    // Replaces the panel's parameters by a clone of an object of its class; others are ignored.
    virtual void SetParams(const CFilterParams&) {}
    // The panel's parameters (still the panel's); null until it has some.
    virtual CFilterParams* GetParams() const { return nullptr; }
    // Builds the panel from its template as a hidden child of the parent and moves it to the
    // point without resizing it; the style is the template's. False without a template.
    virtual bool CreateChild(DWORD style, const CPoint& topLeft, QWidget* parent);
    // Whether the host restores the preview pane's remembered visibility.
    virtual bool RestoresPreviewPane() const { return true; }
    // The factory's name of the parameters' kind; empty without parameters.
    std::string GetFilterName() const;

    void RequestPreview();
    // Asks for the preview 500 ms after the last call.
    void StartPreviewTimer();
    // Shows the values (unless keepControls), then asks at once or deferred.
    void UpdatePreview(bool deferred, bool keepControls);
    bool IsPreviewPending() const { return m_previewPending; }
    // Drops a deferred preview request: the host takes the parameters as they stand.
    void CancelPendingPreview();

protected:
    void OnOK() override;
    void OnCancel() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnTimer(UINT_PTR id);

private:
    bool m_previewPending = false;
    DECLARE_MESSAGE_MAP()
};
