/*
 * Moves or widens a dialog's controls as its width changes; heights stay as they were. RzInit
 * comes first, since it sets the dialog and the starting width and drops earlier entries;
 * RzAddControl then records starting rectangles for RzManageCtrl.
 */
#include "platform/ui/OUIResizeDlgUtils.h"

#include "platform/ui/Wnd.h"

#include <QWidget>

#include <algorithm>

namespace {
QWidget* RzChild(CWnd* dialog, UINT id)
{
    if (!dialog) return nullptr;
    for (QWidget* child : dialog->GetWidget()->findChildren<QWidget*>()) {
        const CWnd* window = dynamic_cast<const CWnd*>(child);
        if (window && window->GetWidget() == child && window->GetDlgCtrlID() == id) return child;
    }
    return nullptr;
}
} // namespace

void OUIResizeDlgUtils::RzInit(CWnd* dialog, bool)
{
    m_dialog = dialog;
    m_entries.clear();
    CRect client;
    if (dialog) dialog->GetClientRect(&client);
    m_initialSize = CSize(client.Width(), client.Height());
}

bool OUIResizeDlgUtils::RzAddControl(UINT id, DWORD flags, DWORD)
{
    const QWidget* control = RzChild(m_dialog, id);
    if (!control) return false;
    const QRect r = control->geometry();
    // QRect::right() is one less than left + width, so the edges are computed: left 10 and width
    // 80 give right 90.
    m_entries.push_back({id, flags, CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height())});
    return true;
}

void OUIResizeDlgUtils::RzManageCtrl(int width, int)
{
    const int grown = width - m_initialSize.cx;
    for (const Entry& entry : m_entries) {
        QWidget* control = RzChild(m_dialog, entry.id);
        if (!control) continue;
        // Starting from the first rectangle keeps repeated resizes from adding up.
        CRect r = entry.initial;
        // Stretching wins over moving. With 40 pixels gained, 10..90 becomes 10..130 stretched or
        // 50..130 moved.
        if (entry.flags & kRzStretch) r.right = std::max(r.left + 1, r.right + grown);
        else if (entry.flags & kRzRight) r.OffsetRect(grown, 0);
        control->setGeometry(r.left, r.top, r.Width(), r.Height());
    }
}
