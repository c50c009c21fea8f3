/*
 * Puts a CFillWell on screen as a widget and connects it to the dialog messages. The well decides
 * whether a picked colour or gradient is accepted; only then does FillChanged repaint and notify
 * the parent. SetFill, being the program's own change, repaints without notifying.
 */
#include "src/dialogs/controls/FillRect.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/settings/Preferences.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// One runner serves all wells. As a function-local static it is constructed on first use, whatever
// the order of static initialisation.
CFillRect::ClickRunner& InstalledRunner()
{
    static CFillRect::ClickRunner runner;
    return runner;
}
} // namespace

void CFillRect::SetClickRunner(ClickRunner runner) { InstalledRunner() = std::move(runner); }

CFillRect::CFillRect(QWidget* parent) : QWidget(parent), CWnd(this) { setWindowTitle(QStringLiteral("Fill Rect")); }

void CFillRect::Create(const CRect& rect, QWidget* parent, UINT id)
{
    setParent(parent);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(id);
    show();
}

void CFillRect::SetFill(const CFill* fill)
{
    m_well.SetFill(fill);
    update();
}

void CFillRect::TakeGradient(const Kernel::CGradient& gradient)
{
    if (m_well.TakeGradient(gradient)) FillChanged();
}

void CFillRect::FillChanged()
{
    update();
    NotifyParent(*this, EN_CHANGE);
}

void CFillRect::paintEvent(QPaintEvent* event)
{
    if (event->rect().isEmpty()) return;
    const CPreferences& preferences = GetPreferences();
    const QImage picture =
        m_well.Picture(size(), isEnabled(), preferences.GetCheckerColour1(), preferences.GetCheckerColour2());
    // A null picture means there is nothing to draw, such as no fill or a bitmap fill.
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawImage(event->rect(), picture, event->rect());
}

void CFillRect::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // An empty std::function would throw when called, so it is tested first.
    if (event->button() == Qt::LeftButton && GetFill() && InstalledRunner()) InstalledRunner()(*this);
}

bool CFillRect::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_FILL_COLOUR_PICKED) return CWnd::OnWndMsg(message, wParam, lParam, result);
    // Picking the colour already shown sends no EN_CHANGE, but the message still counts as
    // handled.
    if (m_well.TakeColour(DWORD(wParam))) FillChanged();
    *result = 0;
    return true;
}
