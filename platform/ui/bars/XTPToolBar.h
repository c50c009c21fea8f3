#pragma once
// CXTPToolBar: a toolbar docked at an edge of the frame (or floating); CXTPMenuBar: the
// frame's menu bar, a toolbar of menu popups loaded from a menu resource.
#include "platform/ui/bars/XTPCommandBar.h"

#include <memory>
#include <vector>

class CXTPToolBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPToolBar)
public:
    CXTPToolBar();

    // A shown toolbar follows its widget, which the user can also hide and show.
    bool IsVisible() const override;

    // Whether the user may customise the bar (add, move and remove its buttons).
    void EnableCustomization(bool enable) { m_customizable = enable; }
    bool IsCustomizable() const { return m_customizable; }
    // Whether the user may hide the bar.
    void SetCloseable(bool closeable) { m_closeable = closeable; }
    bool IsCloseable() const { return m_closeable; }
    // A built-in bar is one of the program's own: its title and controls as they are now are
    // kept, so Reset brings them back; only bars the user made can be renamed and deleted.
    void SetBuiltIn();
    bool IsBuiltIn() const { return m_builtIn; }
    // Back to the built-in title and controls; nothing for a bar the user made.
    void Reset();

protected:
    explicit CXTPToolBar(int barType);
    QWidget* CreateWidget() override;
    void Rebuild(QWidget* widget) override;

private:
    bool m_customizable = true;
    bool m_closeable = true;
    bool m_builtIn = false;
    std::string m_builtInTitle;
    std::vector<std::unique_ptr<CXTPControl>> m_builtInControls;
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
