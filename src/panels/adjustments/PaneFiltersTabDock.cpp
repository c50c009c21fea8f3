/*
 * Answers the layout's questions by finding the pane around the tab and asking that pane or its
 * farm. Nothing is cached: each query or action that needs the pane walks up the parent widgets
 * again, so it follows the tab when it is moved to another pane. Without a pane the queries give
 * false or a default size and the actions do nothing.
 */
#include "src/panels/adjustments/PaneFiltersTabDock.h"

#include "platform/ui/KeyboardHook.h"
#include "platform/ui/core/VirtualKeys.h"
#include "platform/ui/dock/DockFarm.h"
#include "platform/ui/dock/DockPane.h"

#include <QWidget>

OUI::Dock::Pane* CPaneFiltersTabDock::FindPane() const
{
    // The nearest pane decides. If it has no farm the result is null, so callers may use GetFarm()
    // without checking it.
    for (QWidget* w = m_tab.parentWidget(); w; w = w->parentWidget())
        if (auto* pane = dynamic_cast<OUI::Dock::Pane*>(w)) return pane->GetFarm() ? pane : nullptr;
    return nullptr;
}

bool CPaneFiltersTabDock::HasPane() const { return FindPane() != nullptr; }

bool CPaneFiltersTabDock::IsTabVisible() const { return m_tab.isVisible(); }

bool CPaneFiltersTabDock::IsShedOpen() const
{
    OUI::Dock::Pane* pane = FindPane();
    // No pane counts as not open, which makes IsShedCollapsed() true in that case.
    return pane && !pane->GetFarm()->IsShedCollapsed(pane);
}

bool CPaneFiltersTabDock::IsPaneShown() const
{
    OUI::Dock::Pane* pane = FindPane();
    // The pane counts as shown when it is the one its farm reports as active for its shed.
    return pane && pane->GetFarm()->GetActivePane(pane) == pane;
}

bool CPaneFiltersTabDock::IsPaneWindowVisible() const
{
    OUI::Dock::Pane* pane = FindPane();
    return pane && pane->isVisible();
}

void CPaneFiltersTabDock::MakeCurrentInShed()
{
    if (OUI::Dock::Pane* pane = FindPane()) pane->GetFarm()->ActivatePane(pane);
}

void CPaneFiltersTabDock::ExpandShed()
{
    OUI::Dock::Pane* pane = FindPane();
    if (pane && pane->widget()) pane->widget()->show();
}

bool CPaneFiltersTabDock::IsTabHidden() const
{
    OUI::Dock::Pane* pane = FindPane();
    return pane && !pane->GetFarm()->IsPaneVisible(pane);
}

void CPaneFiltersTabDock::ShowTab()
{
    if (OUI::Dock::Pane* pane = FindPane()) pane->GetFarm()->SetPaneVisible(pane, true);
}

bool CPaneFiltersTabDock::IsFloating() const
{
    OUI::Dock::Pane* pane = FindPane();
    return pane && pane->isFloating();
}

void CPaneFiltersTabDock::UpdateLayout()
{
    if (OUI::Dock::Pane* pane = FindPane()) pane->GetFarm()->UpdateLayout();
}

void CPaneFiltersTabDock::SetResizable()
{
    if (OUI::Dock::Pane* pane = FindPane()) pane->SetFixedSize(false);
}

void CPaneFiltersTabDock::SetPaneSize(CSize size)
{
    if (OUI::Dock::Pane* pane = FindPane()) pane->SetSize(size, size, size);
}

CSize CPaneFiltersTabDock::GetPaneSize() const
{
    OUI::Dock::Pane* pane = FindPane();
    return pane ? CSize(pane->width(), pane->height()) : CSize();
}

// The pane's content follows the tab's least width, and the window keeps the column to it.
void CPaneFiltersTabDock::SetLeastWidth(int width) { m_tab.setMinimumWidth(width); }

// GetKeyState sets the high bit of its short result while the key is down, so a held key reads as
// negative.
bool CPaneFiltersTabDock::ModifierHeld() const { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }
