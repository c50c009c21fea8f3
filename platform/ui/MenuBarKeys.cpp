/*
 * Finds the menu bar title that Alt and a letter name in the active window, and reports it or
 * opens its menu. Both public key functions share one lookup, so they agree on which keys count.
 * The message pump asks IsMenuBarMnemonic at the shortcut override, then calls OpenMenuBarMenu at
 * the key press.
 */
#include "platform/ui/MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The title action of the active window's shown menu bar that the key names, if any.
QAction* TitleNamedBy(const QKeyEvent& key, QMenuBar** bar)
{
    // The modifiers must be Alt alone: Alt+Shift+F names no title.
    if (key.modifiers() != Qt::AltModifier || key.key() < Qt::Key_A || key.key() > Qt::Key_Z) return nullptr;
    QWidget* window = QApplication::activeWindow();
    if (!window || QApplication::activePopupWidget()) return nullptr;
    const QKeySequence typed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    for (QMenuBar* menuBar : window->findChildren<QMenuBar*>()) {
        // The search goes through all descendants, so a menu bar in a child dialog turns up too
        // and is skipped here.
        if (!menuBar->isVisible() || menuBar->window() != window) continue;
        for (QAction* action : menuBar->actions())
            if (action->isVisible() && action->isEnabled() && action->menu() &&
                QKeySequence::mnemonic(action->text()) == typed) {
                *bar = menuBar;
                return action;
            }
    }
    return nullptr;
}

} // namespace

bool IsMenuBarMnemonic(const QKeyEvent& key)
{
    QMenuBar* bar = nullptr;
    return TitleNamedBy(key, &bar) != nullptr;
}

bool OpenMenuBarMenu(const QKeyEvent& key)
{
    QMenuBar* bar = nullptr;
    QAction* title = TitleNamedBy(key, &bar);
    if (!title) return false;
    bar->setActiveAction(title);
    return true;
}

bool MenuHoldsKeys(const QWidget* receiver)
{
    // Another kind of popup, such as a combo box list, does not count as a menu; a null receiver
    // is simply no menu bar.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) || qobject_cast<const QMenuBar*>(receiver);
}
