/*
 * Turns the owner window's toolbars into an editing surface for as long as the object lives, by
 * filtering the application's events. The filter finds the toolbar of the widget that was hit,
 * then sends presses through ControlAt and drags through OnDrop. Both paths finish by storing a
 * control in the command bars as the drag control. The context menu and the image editor take no
 * control as a parameter: they read that shared selection back, so it has to be set before they
 * are called.
 */
#include "platform/ui/bars/XTPCustomizeSession.h"

#include "platform/common/ResString.h"
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControlPopup.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "platform/ui/bars/XTPImageEditorDlg.h"
#include "platform/ui/bars/XTPImageGallery.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPToolBar.h"

#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <vector>

CXTPCustomizeSession::CXTPCustomizeSession(CXTPCommandBars& bars, QWidget* owner, QWidget* sheet,
                                           const CXTPImageGallery* gallery)
    : m_bars(bars), m_owner(owner), m_sheet(sheet), m_gallery(gallery)
{
    // The destructor undoes these three steps in reverse order, so the filter is never active
    // while the bars are outside customise mode.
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
    // mapTo needs the toolbar to be the target itself or one of its ancestors. For a child widget
    // at (40, 2) a point (5, 5) becomes (45, 7) on the toolbar.
    auto* toolBar = qobject_cast<QToolBar*>(bar.GetWidget());
    QAction* action = button && button->defaultAction() ? button->defaultAction()
                      : toolBar                         ? toolBar->actionAt(target->mapTo(toolBar, point))
                                                        : nullptr;
    if (!action) return nullptr;
    CXTPControls* controls = bar.GetControls();
    // Controls are matched by action pointer; an action that belongs to no control of this bar
    // gives null, just like an empty spot.
    for (int i = 0; i < controls->GetCount(); ++i)
        if (controls->GetAt(i)->GetAction() == action) return controls->GetAt(i);
    return nullptr;
}

bool CXTPCustomizeSession::OnDrop(CXTPToolBar& bar, QWidget* target, QEvent* event)
{
    // Drag-enter and drag-move events derive from QDropEvent, so the cast holds for all three
    // event types the filter passes in.
    auto* drop = static_cast<QDropEvent*>(event);
    const bool newMenu = drop->mimeData()->hasFormat(kNewMenuMimeType);
    if ((!newMenu && !drop->mimeData()->hasFormat(kCommandMimeType)) || !bar.IsCustomizable()) return false;
    if (event->type() != QEvent::Drop) {
        // Entering and moving only signal that the data is welcome; nothing is added until the
        // drop itself.
        drop->acceptProposedAction();
        return true;
    }
    CXTPControl* under = ControlAt(bar, target, drop->position().toPoint());
    const int index = under ? under->GetIndex() : -1;
    CXTPCommandBar* receiver = &bar;
    CXTPControl* added = nullptr;
    if (newMenu) {
        added = AddNewMenuControl(m_bars, *bar.GetControls(), index);
    } else {
        bool ok = false;
        const int id = QString::fromUtf8(drop->mimeData()->data(kCommandMimeType)).toInt(&ok);
        // Text that is no number fails through ok, and an id must lie in 1 to 65535: "65535"
        // passes, "0" and "70000" are refused before any control is created.
        if (!ok || id <= 0 || id > 0xFFFF) return false;
        // A command dropped on a new menu goes into the menu's popup, after its commands.
        const bool intoMenu = under && IsNewMenuControl(*under);
        // The cast is unchecked and relies on IsNewMenuControl having accepted the control. The
        // popup's bar then replaces the toolbar as receiver for both the insertion and the layout
        // below.
        if (intoMenu) receiver = static_cast<CXTPControlPopup*>(under)->GetCommandBar();
        added = receiver->GetControls()->Add(xtpControlButton, id, intoMenu ? -1 : index);
        if (added) added->LoadStrings(true);
    }
    if (!added) return false;
    receiver->RecalcLayout();
    // The new control becomes the selection, so the next customise command applies to what was
    // just dropped.
    m_bars.SetDragControl(added);
    drop->acceptProposedAction();
    return true;
}

void CXTPCustomizeSession::EditDragControlImage(QWidget* parent)
{
    CXTPControl* control = m_bars.GetDragControl();
    if (!control) return;
    // The first id that is not zero wins: custom icon, then icon, then command id. With 0, 0 and
    // 500 the image of 500 is edited.
    const int imageId = control->GetCustomIconId() ? control->GetCustomIconId() : control->GetIconId() ? control->GetIconId() : control->GetID();
    const QIcon icon = m_bars.GetImageManager()->GetIcon(UINT(imageId));
    CXTPImageEditorDlg editor(icon.isNull() ? QImage() : icon.pixmap(CXTPImageEditorDlg::kSize).toImage(), parent);
    if (editor.exec() == QDialog::Accepted) SetDragControlImage(m_bars, QIcon(QPixmap::fromImage(editor.GetImage())));
}

QMenu* CXTPCustomizeSession::MakeContextMenu(QWidget* parent)
{
    CXTPControl* control = m_bars.GetDragControl();
    if (!control) return nullptr;
    auto* menu = new QMenu(parent);
    // Read once, so that all entries of this menu are judged by the same clipboard state.
    const bool clipboardHasBitmap = ClipboardHasBitmap();
    // The commands in their groups.
    const std::vector<std::vector<UINT>> groups = {
        {XTP_ID_CUSTOMIZE_RESET, XTP_ID_CUSTOMIZE_DELETE},
        {XTP_ID_CUSTOMIZE_NAME},
        {XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE, XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE, XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE,
         XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE, XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE},
        {XTP_ID_CUSTOMIZE_DEFAULTSTYLE, XTP_ID_CUSTOMIZE_IMAGEANDTEXT, XTP_ID_CUSTOMIZE_TEXTONLY},
        {XTP_ID_CUSTOMIZE_BEGINAGROUP}};
    for (const auto& group : groups) {
        if (!menu->isEmpty()) menu->addSeparator();
        for (UINT id : group) {
            const XTPCustomizeCommandState state = GetCustomizeCommandState(id, control, clipboardHasBitmap);
            const QString text = QString::fromStdString(OCResString(id).str());
            if (id == XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE) {
                QMenu* images = menu->addMenu(text);
                images->setEnabled(state.enabled && m_gallery && m_gallery->GetCount() > 0);
                // Gallery ids start at 1, and the loop does not run without a gallery. The id is
                // captured by value because the loop variable is gone when an entry is clicked.
                for (int image = 1; m_gallery && image <= m_gallery->GetCount(); ++image)
                    connect(images->addAction(m_gallery->GetIcon(image), QString()), &QAction::triggered, this,
                            [this, image] { SetDragControlImage(m_bars, m_gallery->GetIcon(image)); });
                continue;
            }
            QAction* action = menu->addAction(text);
            action->setEnabled(state.enabled);
            // An entry is checkable only while its state is checked; the menu is built afresh on
            // each call, so no later change has to be tracked.
            action->setCheckable(state.checked);
            action->setChecked(state.checked);
            // Passing this as the context ends the connection with the session, since the menu
            // belongs to parent and may live longer.
            connect(action, &QAction::triggered, this, [this, id, parent] {
                if (id == XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE) {
                    EditDragControlImage(parent);
                    return;
                }
                if (id != XTP_ID_CUSTOMIZE_NAME) {
                    RunCustomizeCommand(id, m_bars);
                    return;
                }
                // The selection is read again at click time, as it need not be the control the
                // menu was built for; without one the input starts empty.
                CXTPControl* named = m_bars.GetDragControl();
                bool ok = false;
                const QString name = QInputDialog::getText(parent, QString(), QString::fromStdString(OCResString(id).str()),
                                                           QLineEdit::Normal, QString::fromStdString(named ? named->GetCaption() : ""), &ok);
                // Cancel runs nothing, while an empty name confirmed with OK is still passed on.
                if (ok) RunCustomizeCommand(id, m_bars, name.toStdString());
            });
        }
    }
    return menu;
}

bool CXTPCustomizeSession::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // isAncestorOf is true only within the same window. Menus and dialogs are windows of their
    // own, so they keep working even when the owner is their parent.
    if (!target || !m_owner || (target != m_owner && !m_owner->isAncestorOf(target))) return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The sheet is the timer's context, so the call is dropped if the sheet is destroyed
        // first. The lambda copies the pointer and does not touch the session.
        if (target == m_owner && m_sheet)
            QTimer::singleShot(0, m_sheet, [sheet = m_sheet] {
                sheet->activateWindow();
                sheet->setFocus();
            });
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        CXTPToolBar* bar = m_bars.FindToolBarOf(target);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a press selects; releases and double clicks are just swallowed. A press on an empty
        // part of a toolbar leaves the earlier selection in place.
        if (bar && event->type() == QEvent::MouseButtonPress)
            if (CXTPControl* control = ControlAt(*bar, target, mouse->position().toPoint())) {
                m_bars.SetDragControl(control);
                if (mouse->button() == Qt::RightButton)
                    if (QMenu* menu = MakeContextMenu(m_owner)) {
                        // popup returns at once, so the menu has to outlive this call and deletes
                        // itself on closing.
                        menu->setAttribute(Qt::WA_DeleteOnClose);
                        menu->popup(mouse->globalPosition().toPoint());
                    }
            }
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
