/*
 * Passes what happens in a filter panel on to its parent window. UpdatePreview asks for a preview
 * at once or starts a one-shot timer, whose OnTimer refreshes the controls and then asks. OK and
 * Cancel are forwarded as commands and do not close the panel; without a parent, requests and
 * commands are dropped. m_previewPending follows the timer, so the two must be set and cleared
 * together.
 */
#include "src/filterdialogs/panels/FilterDialog.h"

#include "platform/raster/filters/FilterParams.h"
#include "src/filters/FilterFactory.h"

#include <QKeyEvent>
#include <QResizeEvent>

IMPLEMENT_DYNAMIC(CFilterDialog, CObject)

BEGIN_MESSAGE_MAP(CFilterDialog, CLXBaseDialog)
    ON_WM_TIMER(&CFilterDialog::OnTimer)
END_MESSAGE_MAP()

namespace {
// The window framework keeps id 0 for "no timer".
constexpr UINT_PTR kFdPreviewTimer = 1;
}

CFilterDialog::CFilterDialog(UINT templateId, QWidget* parent) : CLXBaseDialog(templateId, parent) {}

CFilterDialog::~CFilterDialog() = default;

bool CFilterDialog::CreateChild(DWORD, const CPoint& topLeft, QWidget* parent)
{
    if (!Create(m_nIDTemplate, parent)) return false;
    move(topLeft.x, topLeft.y);
    return true;
}

std::string CFilterDialog::GetFilterName() const
{
    const CFilterParams* params = GetParams();
    return params ? GetFilterFactory().GetFilterName(params->GetType()) : std::string();
}

void CFilterDialog::RequestPreview()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(kPreviewRequest, 0, 0);
}

void CFilterDialog::StartPreviewTimer()
{
    // Restarts the wait on each call, so a burst gives one request: calls at 0, 200 and 400 ms
    // lead to a single preview at 900 ms.
    KillTimer(kFdPreviewTimer);
    SetTimer(kFdPreviewTimer, kPreviewDelayMs);
    m_previewPending = true;
}

void CFilterDialog::CancelPendingPreview()
{
    KillTimer(kFdPreviewTimer);
    m_previewPending = false;
}

void CFilterDialog::UpdatePreview(bool deferred, bool keepControls)
{
    if (!keepControls) UpdateData(false);
    if (deferred) StartPreviewTimer();
    else RequestPreview();
}

void CFilterDialog::OnTimer(UINT_PTR id)
{
    if (id != kFdPreviewTimer) return;
    KillTimer(kFdPreviewTimer);
    m_previewPending = false;
    // A change made with keepControls left the controls as they were; their values are shown now
    // that the changes have paused.
    UpdateData(false);
    RequestPreview();
}

void CFilterDialog::OnOK()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDOK, 0);
}

void CFilterDialog::OnCancel()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

void CFilterDialog::keyPressEvent(QKeyEvent* event)
{
    // A panel has no buttons of its own: Enter is the host's OK.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->modifiers()) {
        SendMessage(WM_COMMAND, IDOK, 0);
        return;
    }
    CLXBaseDialog::keyPressEvent(event);
}

void CFilterDialog::resizeEvent(QResizeEvent* event)
{
    CLXBaseDialog::resizeEvent(event);
    RzManageCtrl(event->size().width(), event->size().height());
}
