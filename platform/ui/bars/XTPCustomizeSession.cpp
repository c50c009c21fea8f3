#include "platform/ui/bars/XTPCustomizeSession.h"

#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

CXTPCustomizeSession::CXTPCustomizeSession(CXTPCommandBars& bars, QWidget* owner) : m_bars(bars), m_owner(owner)
{
    m_bars.SetCustomizeMode(true);
    SetToolBarsAcceptDrops(true);
    qApp->installEventFilter(this);
}

CXTPCustomizeSession::~CXTPCustomizeSession()
{
    qApp->removeEventFilter(this);
    SetToolBarsAcceptDrops(false);
    m_bars.SetCustomizeMode(false);
}

void CXTPCustomizeSession::SetToolBarsAcceptDrops(bool accept)
{
    for (int i = 0; i < m_bars.GetCount(); ++i)
        if (QWidget* widget = m_bars.GetAt(i)->GetWidget()) widget->setAcceptDrops(accept);
}

CXTPControl* CXTPCustomizeSession::ControlAt(CXTPToolBar& bar, QWidget* target, QPoint point)
{
    // A button knows its action; elsewhere the toolbar finds the action under the point.
    auto* button = qobject_cast<QToolButton*>(target);
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    QAction* action = button && button->defaultAction() ? button->defaultAction()
                      : toolBar                         ? toolBar->actionAt(target->mapTo(toolBar, point))
                                                        : nullptr;
    if (!action) return nullptr;
    CXTPControls* controls = bar.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i)
        if (controls->GetAt(i)->GetAction() == action) return controls->GetAt(i);
    return nullptr;
}

bool CXTPCustomizeSession::OnDrop(CXTPToolBar& bar, QWidget* target, QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasFormat(kCommandMimeType) || !bar.IsCustomizable()) return false;
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return true;
    }
    bool ok = false;
    const int id = QString::fromUtf8(drop->mimeData()->data(kCommandMimeType)).toInt(&ok);
    if (!ok || id <= 0 || id > 0xFFFF) return false;
    CXTPControl* before = ControlAt(bar, target, drop->position().toPoint());
    CXTPControl* added = bar.GetControls()->Add(xtpControlButton, id, before ? before->GetIndex() : -1);
    if (!added) return false;
    added->LoadStrings(true);
    bar.RecalcLayout();
    m_bars.SetDragControl(added);
    drop->acceptProposedAction();
    return true;
}

bool CXTPCustomizeSession::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !m_owner || (target != m_owner && !m_owner->isAncestorOf(target))) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        CXTPToolBar* bar = m_bars.FindToolBarOf(target);
        if (bar && event->type() == QEvent::MouseButtonPress)
            if (CXTPControl* control = ControlAt(*bar, target, static_cast<QMouseEvent*>(event)->position().toPoint()))
                m_bars.SetDragControl(control);
        return true; // nothing in the frame runs while its bars are customised
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: return true; // no shortcut of the frame runs either
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (CXTPToolBar* bar = m_bars.FindToolBarOf(target)) return OnDrop(*bar, target, event);
        return false;
    default: return false;
    }
}
