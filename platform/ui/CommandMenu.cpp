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

void AddItems(QMenu& menu, const std::vector<MenuItemDef>& items, UINT& chosen)
{
    for (const MenuItemDef& item : items) {
        switch (item.kind) {
        case MenuItemDef::Kind::Separator: menu.addSeparator(); break;
        case MenuItemDef::Kind::Popup: AddItems(*menu.addMenu(QString::fromStdString(item.text)), item.items, chosen); break;
        case MenuItemDef::Kind::Command: {
            const UINT id = item.id;
            QAction* action = menu.addAction(QString::fromStdString(item.text).remove('&'), [&chosen, id] { chosen = id; });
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

UINT TrackCommandMenu(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global)
{
    if (items.empty()) return 0;
    UINT chosen = 0;
    if (MenuHook()) {
        chosen = MenuHook()(items);
    } else {
        QMenu menu(owner);
        AddItems(menu, items, chosen);
        menu.exec(global);
    }
    if (chosen == 0) return 0;
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen), CMD_FROM_MENU), 0);
    return chosen;
}
