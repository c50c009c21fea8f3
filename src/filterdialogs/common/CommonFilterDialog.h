#pragma once
// CCommonFilterDialog: the modal dialog in which a filter is set up: its panel, the preview
// pane, the Preview switch, Restore, OK and Cancel. The rules are CCommonFilterSession's; this
// window passes the workers' notifications to it on the user-interface thread.
#include "platform/common/OCWorkerThread.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/filters/CommonFilterSession.h"

#include <functional>
#include <memory>

class CCommonPreviewDialog;
class CFilterDialog;
class FlexiDlgButton;
class CSchemaParamsPanel;
class CTavrinDoc;
class QCheckBox;
class QToolButton;

class CCommonFilterDialog : public CLXBaseDialog {
public:
    CCommonFilterDialog(CTavrinDoc& doc, const CFilterParams& params, QWidget* mainWindow);
    ~CCommonFilterDialog() override;

    // Shows the pane as the panel's registry section remembers (hidden when it does not) and
    // starts the first render; false when the document has nothing to filter.
    bool Open();
    // The document view, which keeps taking mouse, wheel and keys while the dialog is open.
    void SetView(QWidget* view) { m_view = view; }
    // Shows the dialog and runs its own loop until OK or Cancel: the main window's input is
    // held back, except the document view's. Answers IDOK or IDCANCEL.
    int RunModal();

    const CFilterParams& GetParams() const { return m_session->GetParams(); }
    // After OK: the finished render, or null when it did not complete.
    Kernel::CPtr<LockedBitmap> GetResult() const { return m_result; }

    CCommonFilterSession& GetSession() { return *m_session; }
    // The editor of a kind without a panel of its own (else null).
    CSchemaParamsPanel* GetPanel() const { return m_panel; }
    // The kind's own panel, when the filter factory names one (else null).
    CFilterDialog* GetFilterPanel() const { return m_filterPanel; }
    CCommonPreviewDialog* GetPreviewPane() const { return m_pane; }
    QCheckBox* GetPreviewCheck() const { return m_previewCheck; }
    FlexiDlgButton* GetRestoreButton() const { return m_restore; }
    // Opens the application's help at the filter's topic.
    FlexiDlgButton* GetHelpButton() const { return m_help; }
    // Select the Zoom and Pan Tools; each shows pressed while its tool is the current one.
    FlexiDlgButton* GetZoomButton() const { return m_zoom; }
    FlexiDlgButton* GetPanButton() const { return m_pan; }
    // Shows or hides the preview pane (command 2260).
    QToolButton* GetPaneButton() const { return m_paneButton; }

    // OK and Cancel, as their buttons.
    void accept() override { OnOK(); }
    using CLXBaseDialog::reject;

protected:
    void OnOK() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;
    // Takes the panel's preview requests.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Takes the workers' notifications on their threads and queues them for the dialog's.
    class WorkerNotices : public OCNotifyWindow {
    public:
        explicit WorkerNotices(CCommonFilterDialog& dialog) : m_dialog(dialog) {}
        void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CCommonFilterDialog& m_dialog;
    };

    // The kind's panel from the factory's dialog class, or the schema panel; added to the layout.
    QWidget* MakePanel(const CFilterParams& params);
    void OnRestore();
    void ShowPreview();
    void ShowPane(bool shown);
    void OnHelp() const;
    void SelectTool(int id);
    void UpdateToolButtons();
    // The dialog's place and the pane's state, kept at OK and Cancel.
    void SaveSettings() const;

    WorkerNotices m_notices{*this};
    std::unique_ptr<CCommonFilterSession> m_session;
    CCommonPreviewDialog* m_pane;
    CSchemaParamsPanel* m_panel = nullptr;
    CFilterDialog* m_filterPanel = nullptr;
    QCheckBox* m_previewCheck;
    FlexiDlgButton* m_restore;
    FlexiDlgButton* m_help;
    FlexiDlgButton* m_zoom;
    FlexiDlgButton* m_pan;
    // The tool that was current when the dialog opened, and Space-for-Pan, back as they were.
    void GiveBackTools();

    int m_toolBefore = 0; // the current tool when the dialog opened
    bool m_toolsTaken = false;
    QToolButton* m_paneButton;
    QWidget* m_mainWindow;
    QWidget* m_view = nullptr;
    Kernel::CPtr<LockedBitmap> m_result;
    bool m_placed = false;
};

// What the opening command gets back.
struct CFilterDialogOutcome {
    bool accepted = false;
    std::unique_ptr<CFilterParams> params;  // the parameters chosen (after OK)
    Kernel::CPtr<LockedBitmap> result;      // the finished render, or null: the command renders
};

// Runs the dialog for the parameters over the document's edit target, as the filter commands
// open it, with the document view (may be null) still taking input. The test hook, when given,
// runs once the dialog's loop has started.
CFilterDialogOutcome RunCommonFilterDialog(CTavrinDoc& doc, const CFilterParams& params, QWidget* mainWindow,
                                           QWidget* view = nullptr,
                                           const std::function<void(CCommonFilterDialog&)>& testHook = {});
