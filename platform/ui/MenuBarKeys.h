#pragma once
// Menus by keyboard: Alt and the underlined letter of a menu bar title open that menu, as a
// click on the title does, and no program shortcut acts while a menu holds the keys.
class QKeyEvent;
class QWidget;

// Whether the key, typed in the active window, is Alt and a letter that one of the window's
// menu bar titles underlines.
bool IsMenuBarMnemonic(const QKeyEvent& key);
// Opens the menu whose title the key names; false when it names none.
bool OpenMenuBarMenu(const QKeyEvent& key);
// Whether keys typed at receiver belong to a menu: a menu is open, or the menu bar has them.
bool MenuHoldsKeys(const QWidget* receiver);
