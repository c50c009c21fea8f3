#pragma once
// CXTPToolBar: a toolbar docked at an edge of the frame (or floating); CXTPMenuBar: the
// frame's menu bar, a toolbar of menu popups loaded from a menu resource.
#include "platform/ui/bars/XTPCommandBar.h"

class CXTPToolBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPToolBar)
public:
    CXTPToolBar();

    // A shown toolbar follows its widget, which the user can also hide and show.
    bool IsVisible() const override;

    // Whether the user may customise the bar (add, move and remove its buttons).
    void EnableCustomization(bool enable) { m_customizable = enable; }
    bool IsCustomizable() const { return m_customizable; }

protected:
    explicit CXTPToolBar(int barType);
    QWidget* CreateWidget() override;
    void Rebuild(QWidget* widget) override;

private:
    bool m_customizable = true;
    std::vector<QAction*> m_separators; // owned by the widget, made afresh on each rebuild
};

class CXTPMenuBar : public CXTPToolBar {
    DECLARE_DYNCREATE(CXTPMenuBar)
public:
    CXTPMenuBar();

    // Replaces the bar's menus by those of a menu resource; false when it is not installed.
    bool LoadMenuBar(UINT menuId);

protected:
    QWidget* CreateWidget() override;
    void Rebuild(QWidget* widget) override;
};
