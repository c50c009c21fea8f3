#pragma once
// The Adjustments tab's dock as the docking farm has it: the pane that hosts the tab, its
// shed (the panes tabbed together with it) and the farm.
#include "src/panels/adjustments/FiltersTabLayout.h"

class QWidget;
namespace OUI::Dock {
class Pane;
}

class CPaneFiltersTabDock : public IFiltersTabDock {
public:
    explicit CPaneFiltersTabDock(QWidget& tab) : m_tab(tab) {}

    bool HasPane() const override;
    bool IsTabVisible() const override;
    bool IsShedOpen() const override;
    bool IsPaneShown() const override;
    bool IsPaneWindowVisible() const override;
    bool HasDockFrame() const override { return HasPane(); }
    bool IsCurrentInShed() const override { return IsPaneShown(); }
    void MakeCurrentInShed() override;
    bool IsShedCollapsed() const override { return !IsShedOpen(); }
    void ExpandShed() override;
    bool IsTabHidden() const override;
    void ShowTab() override;
    bool IsFloating() const override;
    bool IsFloatingFrameHidden() const override { return IsTabHidden(); }
    void ShowFloatingFrame() override { ShowTab(); }
    bool IsMinimised() const override { return false; }
    void RestorePane() override {}
    void UpdateLayout() override;
    void SetResizable() override;
    void SetPaneSize(CSize size) override;
    CSize GetPaneSize() const override;
    void SetLeastWidth(int width) override;
    bool ModifierHeld() const override;

private:
    OUI::Dock::Pane* FindPane() const;

    QWidget& m_tab;
};
