#pragma once
// Context menus whose entries are commands: the menu is tracked at a screen point and the
// chosen command goes to the main window, so the command targets handle it as a menu choice.
// Tests replace the tracking with a hook that answers the chosen command (0: none).
#include "platform/ui/core/MenuResource.h"

#include <QPoint>

#include <functional>
#include <vector>

class QWidget;

using CommandMenuHook = std::function<UINT(const std::vector<MenuItemDef>& items)>;

// Answers the command sent (0 when none was chosen or the menu is empty).
UINT TrackCommandMenu(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global);
// Answers the chosen entry's id and sends nothing: the caller acts on the choice. Entries are
// enabled as their items say. The same hook answers for it in tests.
UINT TrackChoiceMenu(const std::vector<MenuItemDef>& items, QWidget* owner, QPoint global);
// An empty hook restores the real menu.
void SetCommandMenuHook(CommandMenuHook hook);
