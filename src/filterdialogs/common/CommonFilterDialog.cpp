/*
 * Hosts a filter's parameter panel with a preview pane, tool buttons, OK and Cancel, and returns
 * the chosen parameters. Panel changes go to the session; its workers' notices come back queued to
 * the dialog, and the pane is redrawn when the session reports a changed preview. Either
 * m_filterPanel, the filter's own panel, or m_panel, one built from the parameters, is set, never
 * both. RunCommonFilterDialog keeps the order: construct, set the view, Open, run, then copy the
 * outcome while the dialog still exists.
 */
#include "src/filterdialogs/common/CommonFilterDialog.h"
#include "src/filterdialogs/common/ViewInputModalLoop.h"

#include "src/filters/FilterDialogSettings.h"
#include "src/filters/FilterFactory.h"
#include "src/filters/FilterDialogPlacement.h"
#include "src/filterdialogs/common/CommonPreviewDialog.h"
#include "src/filterdialogs/common/SchemaParamsPanel.h"
#include "src/filterdialogs/panels/FilterDialog.h"

#include "platform/ui/WinApp.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/controls/DialogButtonImages.h"

#include <QCheckBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

CCommonFilterDialog::CCommonFilterDialog(CTavrinDoc& doc, const CFilterParams& params, QWidget* mainWindow)
    : m_session(std::make_unique<CCommonFilterSession>(doc, params, &m_notices)),
      m_pane(new CCommonPreviewDialog(this)),
      m_previewCheck(new QCheckBox("Preview", this)), m_restore(new FlexiDlgButton(this)),
      m_help(new FlexiDlgButton(this)), m_zoom(new FlexiDlgButton(this)), m_pan(new FlexiDlgButton(this)),
      m_paneButton(new QToolButton(this)), m_mainWindow(mainWindow)
{
    // The flags are passed along because Qt's one-argument setParent resets them, which would
    // embed the dialog in the main window as a plain child.
    setParent(mainWindow, windowFlags());
    // The Zoom Tool is current while the dialog is open, and Space does not switch to panning;
    // both come back at the end. Taken before the panel is made, so that a panel with a tool
    // of its own selects it.
    m_toolBefore = CToolManager::Instance().GetCurrentToolId();
    // Also updates the look of m_zoom and m_pan, so both buttons must exist by now.
    SelectTool(ID_TOOL_ZOOM);
    CToolManager::Instance().SetSpacePans(false);
    m_toolsTaken = true;
    m_paneButton->setText("Pane");
    m_paneButton->setToolTip("Show or hide the preview pane");
    m_paneButton->setCheckable(true);
    setWindowTitle(QString::fromStdString(GetFilterFactory().GetFilterName(params.GetType())));
    // Checked before its signal is connected, so this does not reach the session.
    m_previewCheck->setChecked(true);
    m_restore->SetImages(DialogButtonImages::Restore(), 0);
    m_restore->setToolTip("Restore default settings");
    m_help->SetImages(DialogButtonImages::Help(), 0);
    m_help->setToolTip("Help");
    m_zoom->SetImages(DialogButtonImages::Zoom(), 0);
    m_zoom->setToolTip("Zoom Tool");
    m_pan->SetImages(DialogButtonImages::Pan(), 0);
    m_pan->setToolTip("Pan Tool");
    for (FlexiDlgButton* button : {m_zoom, m_pan, m_restore, m_help}) button->setFixedSize(22, 22);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_previewCheck);
    row->addWidget(m_zoom);
    row->addWidget(m_pan);
    row->addWidget(m_restore);
    row->addWidget(m_paneButton);
    row->addWidget(m_help);
    row->addStretch(1);
    row->addWidget(buttons);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_pane, 1);
    layout->addWidget(MakePanel(params));
    layout->addWidget(separator);
    layout->addLayout(row);

    connect(buttons, &QDialogButtonBox::accepted, this, &CCommonFilterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCommonFilterDialog::reject);
    connect(m_previewCheck, &QCheckBox::toggled, this, [this](bool on) { m_session->SetPreview(on); });
    connect(m_restore, &FlexiDlgButton::clicked, this, [this] { OnRestore(); });
    connect(m_help, &FlexiDlgButton::clicked, this, [this] { OnHelp(); });
    connect(m_zoom, &FlexiDlgButton::clicked, this, [this] { SelectTool(ID_TOOL_ZOOM); });
    connect(m_pan, &FlexiDlgButton::clicked, this, [this] { SelectTool(ID_TOOL_PAN); });
    connect(m_paneButton, &QToolButton::toggled, this, [this](bool shown) { ShowPane(shown); });
    auto* progress = new QTimer(this);
    // Polled 20 times a second, because the current tool can also change without a click on the
    // dialog's buttons.
    connect(progress, &QTimer::timeout, this, [this] {
        m_session->ReportWholeImageProgress();
        UpdateToolButtons();
    });
    progress->start(50);
    m_session->onPreviewChanged = [this] { ShowPreview(); };
    LoadViewAccelerators();
}

// Uses the panel class registered for the filter type. With no class, one that is not a
// CFilterDialog, or a panel window that cannot be created, it falls back to the schema panel, and
// the unique_ptr disposes of the unused object.
QWidget* CCommonFilterDialog::MakePanel(const CFilterParams& params)
{
    const CRuntimeClass* panelClass = GetFilterFactory().GetDialogClass(params.GetType());
    std::unique_ptr<CObject> made(panelClass ? panelClass->CreateObject() : nullptr);
    if (auto* panel = dynamic_cast<CFilterDialog*>(made.get())) {
        // Given before the window is created, so its initialisation already finds these values.
        panel->SetParams(params);
        if (panel->CreateChild(0, CPoint(0, 0), this)) {
            made.release(); // the dialog's child from now on
            m_filterPanel = panel;
            m_filterPanel->show();
            return m_filterPanel;
        }
    }
    m_panel = new CSchemaParamsPanel(params, this);
    // This panel reports through a callback, while a filter's own panel sends kPreviewRequest,
    // which WindowProc handles.
    m_panel->onChanged = [this](const CFilterParams& changed) { m_session->SetParams(changed); };
    return m_panel;
}

void CCommonFilterDialog::OnRestore()
{
    m_session->Restore();
    if (m_panel) {
        m_panel->SetParams(m_session->GetParams());
        return;
    }
    m_filterPanel->SetParams(m_session->GetParams());
    // A filter's own panel holds its values apart from its controls: they are set first, then
    // written to the controls, and the preview request then brings them back to the session
    // through WindowProc.
    m_filterPanel->UpdateData(false);
    m_filterPanel->RequestPreview();
}

LRESULT CCommonFilterDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The session is tested too, because the destructor resets it while the panel, a child window,
    // may still exist.
    if (message == CFilterDialog::kPreviewRequest && m_filterPanel && m_session) {
        if (const CFilterParams* params = m_filterPanel->GetParams()) m_session->SetParams(*params);
        return 0;
    }
    return CLXBaseDialog::WindowProc(message, wParam, lParam);
}

CCommonFilterDialog::~CCommonFilterDialog()
{
    // The workers post to this window: they end before it goes.
    m_session.reset();
    GiveBackTools();
}

// Reached from OnOK, OnCancel and the destructor, which also covers a dialog that never opened.
// The flag lets the first call alone act, so a tool picked after closing is not replaced when the
// object is destroyed.
void CCommonFilterDialog::GiveBackTools()
{
    if (!m_toolsTaken) return;
    m_toolsTaken = false;
    CToolManager::Instance().SetSpacePans(true);
    CToolManager::Instance().SelectTool(m_toolBefore);
}

bool CCommonFilterDialog::Open()
{
    if (!m_session->Open()) return false;
    const bool paneShown = m_panel ? FilterDialogSettings::LoadPaneShown(m_panel->GetPositionSectionId(), m_panel->RestoresPreviewPane())
                                   : FilterDialogSettings::LoadPaneShown(m_filterPanel->GetPositionSectionId(),
                                                                         m_filterPanel->RestoresPreviewPane());
    m_paneButton->setChecked(paneShown);
    // Called directly because setChecked signals only a change: the button starts unchecked, so a
    // remembered hidden pane would raise no toggled signal and the pane would stay visible.
    ShowPane(paneShown);
    ShowPreview();
    const CRect centre = m_session->GetRenderRect();
    m_pane->GetPreviewWnd()->CentreOn(QPoint(centre.CenterPoint().x, centre.CenterPoint().y));
    return true;
}

void CCommonFilterDialog::showEvent(QShowEvent* event)
{
    CLXBaseDialog::showEvent(event);
    // Qt can send further show events to a window, and those must not move it back from where the
    // user put it.
    if (m_placed || !m_mainWindow) return;
    // First shown: where it was last closed, kept on the screen it was on (the main window's
    // when that screen is gone), else centred over the main window, at the size laid out.
    m_placed = true;
    const QRect frame = frameGeometry();
    const CSize size(frame.width(), frame.height());
    if (const std::optional<CPoint> remembered = FilterDialogSettings::LoadPosition()) {
        // Null when the remembered point lies on no present screen.
        QScreen* screen = QGuiApplication::screenAt(QPoint(remembered->x, remembered->y));
        if (!screen) screen = m_mainWindow->screen();
        // The right and bottom edges are built from left plus width and top plus height, because
        // QRect's right() is one less. For a work area from 0 that is 1920 wide, right() gives
        // 1919 while the CRect needs 1920.
        const QRect work = screen->availableGeometry();
        const CPoint kept = FilterDialogPlacement::KeptInside(
            *remembered, size, CRect(work.left(), work.top(), work.left() + work.width(), work.top() + work.height()));
        move(kept.x, kept.y);
        return;
    }
    const QRect main = m_mainWindow->frameGeometry();
    const CPoint centred = FilterDialogPlacement::Centred(
        CRect(main.left(), main.top(), main.left() + main.width(), main.top() + main.height()), size);
    move(centred.x, centred.y);
}

int CCommonFilterDialog::RunModal()
{
    OfferToRunHook();
    return RunModalWithViewInput(*this, m_mainWindow, m_view);
}

// Passes on finished tiles and finished renders and drops other messages. The call is queued, so
// the session handles it on the dialog's thread, and Qt discards it if the dialog is destroyed
// first. The session is tested on delivery, not on posting, since it may be gone by then.
void CCommonFilterDialog::WorkerNotices::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != OCWorkerThread::kNotifyMessage) return;
    if (wParam != CFilterBitmapThread::kTileFinished && wParam != CFilterBitmapThread::kRenderFinished) return;
    auto* worker = reinterpret_cast<CFilterBitmapThread*>(lParam);
    CCommonFilterDialog* dialog = &m_dialog;
    QMetaObject::invokeMethod(
        dialog, [dialog, wParam, worker] { if (dialog->m_session) dialog->m_session->OnNotify(wParam, worker); },
        Qt::QueuedConnection);
}

void CCommonFilterDialog::ShowPreview()
{
    m_pane->SetBitmaps(m_session->GetPreviewResult(), m_session->GetSource());
}

void CCommonFilterDialog::ShowPane(bool shown)
{
    m_pane->setVisible(shown);
    // Comes after the visibility change, so the window is sized to the layout with or without the
    // pane.
    adjustSize();
}

void CCommonFilterDialog::OnHelp() const
{
    constexpr UINT kHelpContext = 1; // the framework's help command for a context topic
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(DWORD_PTR(GetFilterFactory().GetHelpId(m_session->GetParams().GetType())), kHelpContext);
}

void CCommonFilterDialog::SelectTool(int id)
{
    CToolManager::Instance().SelectTool(id);
    // Shows the new state at once and does not wait for the next timer tick.
    UpdateToolButtons();
}

// Goes by the tool manager's current tool and not by the last click, so neither button is pressed
// while a third tool is current.
void CCommonFilterDialog::UpdateToolButtons()
{
    const int current = CToolManager::Instance().GetCurrentToolId();
    m_zoom->SetPressed(current == int(ID_TOOL_ZOOM));
    m_pan->SetPressed(current == int(ID_TOOL_PAN));
}

void CCommonFilterDialog::SaveSettings() const
{
    const UINT section = m_panel ? m_panel->GetPositionSectionId() : m_filterPanel->GetPositionSectionId();
    // The pane's state is stored under the filter's section, but the position takes no section and
    // is shared between the filters.
    FilterDialogSettings::SavePaneShown(section, m_paneButton->isChecked());
    // The frame's corner is stored because move() in showEvent places the frame, not the client
    // area.
    const QPoint topLeft = frameGeometry().topLeft();
    FilterDialogSettings::SavePosition(CPoint(topLeft.x(), topLeft.y()));
}

void CCommonFilterDialog::OnOK()
{
    // A change whose preview has not started yet is applied as it stands: its deferred preview
    // is dropped, and the session leaves the render to the command.
    if (m_filterPanel) {
        m_filterPanel->CancelPendingPreview();
        // Just the filter's own panel can hold back a change; the schema panel's callback has
        // already given its changes to the session.
        if (const CFilterParams* latest = m_filterPanel->GetParams()) m_session->SetFinalParams(*latest);
    }
    m_result = m_session->Accept();
    // Saved while the window is still open, as the position is read from its frame.
    SaveSettings();
    GiveBackTools();
    CLXBaseDialog::OnOK();
}

void CCommonFilterDialog::OnCancel()
{
    m_session->Cancel();
    // Position and pane state are remembered after Cancel as well; only the parameters are given
    // up.
    SaveSettings();
    GiveBackTools();
    CLXBaseDialog::OnCancel();
}

// Returns the default outcome, not accepted, when the session cannot open or the dialog ends with
// something other than OK.
CFilterDialogOutcome RunCommonFilterDialog(CTavrinDoc& doc, const CFilterParams& params, QWidget* mainWindow,
                                           QWidget* view, const std::function<void(CCommonFilterDialog&)>& testHook)
{
    CFilterDialogOutcome outcome;
    CCommonFilterDialog dialog(doc, params, mainWindow);
    dialog.SetView(view);
    if (!dialog.Open()) return outcome;
    // Runs once the modal loop handles events. The hook can be captured by reference because this
    // function does not return before that loop ends.
    if (testHook) QTimer::singleShot(0, &dialog, [&dialog, &testHook] { testHook(dialog); });
    if (dialog.RunModal() != IDOK) return outcome;
    outcome.accepted = true;
    // Cloned because the dialog and its session are destroyed when this function returns, while
    // the outcome lives on.
    outcome.params = dialog.GetParams().Clone();
    outcome.result = dialog.GetResult();
    return outcome;
}
