/*
 * Builds a QMenu from item definitions, runs it at a screen point and reports the id picked. Both
 * public tracking calls share TrackMenuItems, where an installed hook takes the menu's place; they
 * differ in how entries are enabled and in whether the id is then sent to the main window. The id
 * 0 stands for no choice throughout.
 */
#include "platform/ui/CommandMenu.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/core/WinMessages.h"

#include <QMenu>

namespace {
CommandMenuHook& MenuHook()
{
    static CommandMenuHook hook;
    return hook;
}

// Entries are enabled as the command targets say, or, for a choice menu, as the items say.
void AddItems(QMenu& menu, const std::vector<MenuItemDef>& items, UINT& chosen, bool fromTargets)
{
    for (const MenuItemDef& item : items) {
        switch (item.kind) {
        case MenuItemDef::Kind::Separator: menu.addSeparator(); break;
        case MenuItemDef::Kind::Popup: AddItems(*menu.addMenu(QString::fromStdString(item.text)), item.items, chosen, fromTargets); break;
        case MenuItemDef::Kind::Command: {
            const UINT id = item.id;
            // Qt would read '&' as a mnemonic mark, so it is dropped. The lambda writes to chosen
            // by reference, which holds because TrackMenuItems keeps that variable until exec has
            // returned.
            QAction* action = menu.addAction(QString::fromStdString(item.text).remove('&'), [&chosen, id] { chosen = id; });
            if (!fromTargets) {
                action->setEnabled(item.enabled);
                break;
            }
            // A command that no target handles or enables shows disabled.
            CCmdUI state(id);
            if (CWnd* main = AfxGetMainWnd()) state.DoUpdate(main, true);
            action->setEnabled(state.IsEnabled());
            break;
        }
        }
    }
}
} // namespace

void SetCommandMenuHook(CommandMenuHook hook) { MenuHook() = std::move(hook); }

namespace {
UINT TrackMenuItems(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global, bool fromTargets)
{
    if (items.empty()) return 0;
    if (MenuHook()) return MenuHook()(items);
    UINT chosen = 0;
    QMenu menu(owner);
    AddItems(menu, items, chosen, fromTargets);
    // exec blocks until the menu closes; a dismissed menu triggers no action and leaves chosen at
    // 0.
    menu.exec(global);
    return chosen;
}
} // namespace

UINT TrackChoiceMenu(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global)
{
    return TrackMenuItems(items, owner, global, false);
}

UINT TrackCommandMenu(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global)
{
    const UINT chosen = TrackMenuItems(items, owner, global, true);
    if (chosen == 0) return 0;
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), CMD_FROM_MENU), 0);
    return chosen;
}
